#include "app/globals.h"
#include "documents/lineeditorcreator.h"
#include "documents/mywrapitem.h"

#include <QListView>
#include <QStringListModel>
#include <QTest>

class tst_MyWrapItem : public QObject
{
    Q_OBJECT

private slots:
    void countColumns_data();
    void countColumns();
    void columnTableGrowsInSteps();
    void translationViewTakesSourceMeasurement();
    void measurementsFollowTheFont();
    void editorFontIsTenPointsLarger();
};

void tst_MyWrapItem::countColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columnHeight");
    QTest::addColumn<int>("columns");

    // Every character is 10 pixels wide, a space 5.
    QTest::addRow("empty-text-is-one-column") << QString() << 100 << 1;
    QTest::addRow("one-short-word") << QStringLiteral("aaa") << 100 << 1;
    // The third word would end at 100, which is not below the height.
    QTest::addRow("four-words-of-30") << QStringLiteral("aaa bbb ccc ddd") << 100 << 2;
    QTest::addRow("word-longer-than-a-column") << QStringLiteral("aaaaaaaaaaaaaaa") << 100 << 2;
    QTest::addRow("word-of-three-heights") << QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaa") << 100 << 3;
    QTest::addRow("double-space-keeps-empty-word") << QStringLiteral("aaaa  bbbb") << 100 << 1;
    QTest::addRow("no-usable-height-one-column-per-word") << QStringLiteral("aa bb cc") << 0 << 3;
}

void tst_MyWrapItem::countColumns()
{
    QFETCH(QString, text);
    QFETCH(int, columnHeight);
    QFETCH(int, columns);
    const auto width = [](const QString &word) { return qreal(10 * word.size()); };
    QCOMPARE(MyWrapItem::countColumns(text, width, 5, columnHeight), columns);
}

void tst_MyWrapItem::columnTableGrowsInSteps()
{
    QListView view;
    MyWrapItem delegate(1, &view, nullptr, nullptr);
    QCOMPARE(delegate.columnCountsCapacity(), 0);
    delegate.setColumnCount(250, 4);
    QCOMPARE(delegate.columnCountsCapacity(), 300);
    QCOMPARE(delegate.columnCount(250), 4);
    QCOMPARE(delegate.columnCount(0), 0);
    QCOMPARE(delegate.columnCount(249), 0);
    QCOMPARE(delegate.columnCount(1000), 0);
    delegate.setColumnCount(99, 2);
    QCOMPARE(delegate.columnCountsCapacity(), 300);
}

// Both views' items of a row are as wide as its Mongolian sentence needs,
// measured once, by the source view's delegate. Before, the translation view
// read a per-row table of the source view, so its rows were 0 wide until the
// source view had been laid out, and off by one after a row was inserted.
void tst_MyWrapItem::translationViewTakesSourceMeasurement()
{
    recognitionLanguage = 1; // Mongolian source: kind 1 measures its own text
    QStringListModel sources({QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ"), QStringLiteral("ᠰᠠᠢᠨ")});
    QStringListModel translations({QStringLiteral("蒙古语"), QStringLiteral("好")});
    QListView view1;
    QListView view2;
    view1.setModel(&sources);
    view2.setModel(&translations);
    view1.resize(300, 200);
    view2.resize(300, 200);
    view1.show();
    view2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view1));
    auto *delegate1 = new MyWrapItem(1, &view1, &view2, &translations);
    auto *delegate2 = new MyWrapItem(2, &view2, &view1, &sources);
    view1.setItemDelegate(delegate1);
    view2.setItemDelegate(delegate2);
    delegate1->columnStep = delegate2->columnStep = 20;
    delegate1->clearMeasurements();

    const QStyleOptionViewItem option;
    QCOMPARE(delegate2->sizeHint(option, translations.index(1, 0)).width(), 20);
    const QSize measured = delegate1->sizeHint(option, sources.index(1, 0));
    QCOMPARE(measured.width(), 20);
    QCOMPARE(measured.height(), view1.viewport()->height());
    QCOMPARE(delegate1->keptMeasurements(), 1); // one text, measured once for both
    recognitionLanguage = 0;
}

// A measurement is kept for its font and column height: a larger font gives
// the same text more columns, not the kept count.
void tst_MyWrapItem::measurementsFollowTheFont()
{
    QStringListModel sentences({QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ ᠪᠢᠴᠢᠭ ᠣᠷᠴᠢᠭᠤᠯᠬᠤ ᠬᠥᠭᠵᠢᠯ")});
    QListView view;
    view.setModel(&sentences);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *delegate = new MyWrapItem(1, &view, nullptr, nullptr); // kind 1, Mongolian with language 1
    recognitionLanguage = 1;
    view.setItemDelegate(delegate);
    const int small = delegate->measuredColumns(sentences.stringList().first(), &view);
    QCOMPARE(delegate->measuredColumns(sentences.stringList().first(), &view), small);
    QFont font = view.font();
    font.setPointSize(font.pointSize() * 4);
    view.setFont(font);
    const int large = delegate->measuredColumns(sentences.stringList().first(), &view);
    QVERIFY2(large > small, qPrintable(QStringLiteral("%1 columns, then %2").arg(small).arg(large)));
    recognitionLanguage = 0;
}

void tst_MyWrapItem::editorFontIsTenPointsLarger()
{
    QWidget parent;
    QFont font = parent.font();
    font.setPointSize(12);
    parent.setFont(font);
    LineEditorCreator editor(&parent);
    QCOMPARE(editor.font().pointSize(), 22);
    QCOMPARE(QByteArray(LineEditorCreator::staticMetaObject.userProperty().name()), QByteArray("text"));
}

QTEST_MAIN(tst_MyWrapItem)
#include "tst_mywrapitem.moc"
