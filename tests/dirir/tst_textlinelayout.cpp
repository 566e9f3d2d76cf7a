#include "dirir/views/textlinelayout.h"

#include <QFont>
#include <QFontInfo>
#include <QRandomGenerator>
#include <QTextLayout>
#include <QtTest>

#include <memory>

using namespace dirir;

// Long lines laid out piece by piece against one QTextLayout over the whole
// line: the same visual lines, once the seams are refined away.
class TestTextLineLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void shortLineIsOnePiece();
    void longLineMatchesOneLayout_data();
    void longLineMatchesOneLayout();
    void editAtTheEndLaysOutLittle();
    void editInTheMiddleMakesASeamThatRefineRemoves();
    void columnsAndVisualLines();
    void pendingEditsAreTakenTogether();
    void randomEditsMatchOneLayout();

private:
    TextLineLayout::Factory factory();
    /// The start column of every visual line of one layout over the whole text.
    QVector<int> plainStarts() const;
    QVector<int> starts(const TextLineLayout& layout) const;
    /// Replaces [column, column + removed) of text by inserted and tells layout.
    void edit(TextLineLayout& layout, int column, int removed, const QString& inserted);
    void checkCovers(const TextLineLayout& layout) const;

    QFont font;
    QString text;
    int width = 300;
    int laidOut = 0; ///< characters the factory laid out
};

void TestTextLineLayout::initTestCase()
{
    font = QFont(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    if (!QFontInfo(font).fixedPitch()) {
        QSKIP("needs a monospaced font");
    }
}

void TestTextLineLayout::init()
{
    text.clear();
    width = 300;
    laidOut = 0;
}

TextLineLayout::Factory TestTextLineLayout::factory()
{
    return [this](int origin, int length) {
        laidOut += length;
        auto layout = std::make_shared<QTextLayout>(text.mid(origin, length), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
        }
        layout->endLayout();
        return layout;
    };
}

QVector<int> TestTextLineLayout::plainStarts() const
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QVector<int> result;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        result << line.textStart();
    }
    layout.endLayout();
    return result;
}

QVector<int> TestTextLineLayout::starts(const TextLineLayout& layout) const
{
    QVector<int> result;
    for (int i = 0; i < layout.visualLineCount(); ++i) {
        result << layout.visualLine(i).start;
    }
    return result;
}

void TestTextLineLayout::edit(TextLineLayout& layout, int column, int removed, const QString& inserted)
{
    text.replace(column, removed, inserted);
    layout.edit(column, removed, inserted.size());
}

// The visual lines follow each other without gap or overlap, cover the whole
// line, and each one shows the text of its columns.
void TestTextLineLayout::checkCovers(const TextLineLayout& layout) const
{
    QCOMPARE(layout.length(), text.size());
    int expected = 0;
    for (int i = 0; i < layout.visualLineCount(); ++i) {
        const TextLineLayout::VisualLine line = layout.visualLine(i);
        QCOMPARE(line.start, expected);
        QVERIFY(line.end >= line.start);
        QCOMPARE(line.layout->text().mid(line.start - line.origin, line.end - line.start),
                 text.mid(line.start, line.end - line.start));
        expected = line.end;
    }
    QCOMPARE(expected, text.size());
}

void TestTextLineLayout::shortLineIsOnePiece()
{
    text = QStringLiteral("some words that wrap in a narrow view");
    width = 60;
    TextLineLayout layout;
    layout.build(text.size(), factory());
    QCOMPARE(layout.pieceCount(), 1);
    QVERIFY(layout.singleLayout());
    QCOMPARE(starts(layout), plainStarts());
    // An edit of a short line lays the whole line out again.
    edit(layout, 5, 0, QStringLiteral("more "));
    layout.update(factory());
    QCOMPARE(starts(layout), plainStarts());
    text.clear();
    TextLineLayout empty;
    empty.build(0, factory());
    QCOMPARE(empty.visualLineCount(), 1);
}

void TestTextLineLayout::longLineMatchesOneLayout_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("repeat");

    QTest::addRow("chinese-sentences") << QString::fromUtf8("会议将在下午三点准时开始，") << 1000;
    QTest::addRow("words-and-commas") << QStringLiteral("herders, meeting today, ") << 800;
    QTest::addRow("one-long-word") << QString(50, QLatin1Char('x')) << 200;
}

void TestTextLineLayout::longLineMatchesOneLayout()
{
    QFETCH(QString, unit);
    QFETCH(int, repeat);
    text = unit.repeated(repeat);
    TextLineLayout layout;
    layout.build(text.size(), factory());
    QVERIFY(layout.pieceCount() > 1);
    QVERIFY(!layout.hasSeams());
    QCOMPARE(starts(layout), plainStarts());
    checkCovers(layout);
}

// Typing at the end of a long line (where dictation and typing go) lays out
// only the last lines.
void TestTextLineLayout::editAtTheEndLaysOutLittle()
{
    text = QString::fromUtf8("会议将在下午三点准时开始，").repeated(2000);
    TextLineLayout layout;
    layout.build(text.size(), factory());
    for (int i = 0; i < 20; ++i) {
        laidOut = 0;
        edit(layout, text.size(), 0, QString::fromUtf8("好"));
        layout.update(factory());
        QVERIFY2(laidOut <= 3000, qPrintable(QString::number(laidOut)));
    }
    QVERIFY(!layout.hasSeams());
    QCOMPARE(starts(layout), plainStarts());
}

// In Chinese every later line break moves by one character after an
// insertion; the edit stops after a few windows and refine() goes on.
void TestTextLineLayout::editInTheMiddleMakesASeamThatRefineRemoves()
{
    text = QString::fromUtf8("会议将在下午三点准时开始").repeated(2000);
    TextLineLayout layout;
    layout.build(text.size(), factory());
    laidOut = 0;
    edit(layout, 1000, 0, QString::fromUtf8("好"));
    layout.update(factory());
    QVERIFY2(laidOut < 8000, qPrintable(QString::number(laidOut)));
    QVERIFY(layout.hasSeams());
    checkCovers(layout);
    int steps = 0;
    while (layout.refine(factory())) {
        checkCovers(layout);
        ++steps;
        QVERIFY(steps < 1000);
    }
    QVERIFY(steps > 1);
    QCOMPARE(starts(layout), plainStarts());
}

void TestTextLineLayout::columnsAndVisualLines()
{
    text = QString(10000, QLatin1Char('x'));
    TextLineLayout layout;
    layout.build(text.size(), factory());
    const QVector<int> expected = plainStarts();
    QCOMPARE(layout.visualLineCount(), expected.size());
    const int perLine = expected.at(1);
    // A wrap point belongs to the line that starts there.
    QCOMPARE(layout.visualLineForColumn(perLine), 1);
    QCOMPARE(layout.visualLineForColumn(perLine - 1), 0);
    QCOMPARE(layout.visualLineForColumn(text.size()), expected.size() - 1);
    QCOMPARE(layout.visualLineForColumn(5 * perLine + 3), 5);
    QCOMPARE(layout.xForColumn(5 * perLine + 3), layout.xForColumn(3));
    QCOMPARE(layout.columnAt(5, layout.xForColumn(3)), 5 * perLine + 3);
    // Far along a wrapped visual line: before its last character.
    QCOMPARE(layout.columnAt(5, 100000), 6 * perLine - 1);
    QCOMPARE(layout.columnAt(expected.size() - 1, 100000), text.size());
}

void TestTextLineLayout::pendingEditsAreTakenTogether()
{
    text = QStringLiteral("word ").repeated(3000);
    TextLineLayout layout;
    layout.build(text.size(), factory());
    edit(layout, 100, 0, QStringLiteral("ab"));
    edit(layout, 5000, 10, QString());
    edit(layout, 50, 3, QStringLiteral("long inserted words "));
    QVERIFY(layout.hasPendingEdit());
    layout.update(factory());
    QVERIFY(!layout.hasPendingEdit());
    checkCovers(layout);
    while (layout.refine(factory())) {
    }
    QCOMPARE(starts(layout), plainStarts());
}

// Random edits of random size anywhere, some updated one by one and some
// together, some refined; after a full refinement the lines are those of
// one layout.
void TestTextLineLayout::randomEditsMatchOneLayout()
{
    const QStringList pieces = {QString::fromUtf8("会议"), QStringLiteral("x"), QStringLiteral("word "),
                                QString::fromUtf8("，"), QStringLiteral(" "), QString(70, QLatin1Char('y')),
                                QString::fromUtf8("草原生态保护和牧区的发展")};
    for (quint32 seed : {11u, 12u, 13u, 14u}) {
        QRandomGenerator random(seed);
        text.clear();
        for (int i = 0; i < 900; ++i) {
            text += pieces.at(random.bounded(pieces.size()));
        }
        width = 200 + random.bounded(300);
        TextLineLayout layout;
        layout.build(text.size(), factory());
        for (int step = 0; step < 300; ++step) {
            const int action = random.bounded(10);
            const int column = random.bounded(text.size() + 1);
            if (action < 4) {
                edit(layout, column, 0, pieces.at(random.bounded(pieces.size())));
            } else if (action < 7) {
                edit(layout, column, random.bounded(std::min(text.size() - column, 200) + 1), QString());
            } else if (action < 9) {
                edit(layout, column, random.bounded(std::min(text.size() - column, 20) + 1),
                     pieces.at(random.bounded(pieces.size())));
            } else {
                layout.refine(factory());
            }
            if (random.bounded(3) != 0) {
                layout.update(factory());
                checkCovers(layout);
            }
        }
        layout.update(factory());
        checkCovers(layout);
        while (layout.refine(factory())) {
        }
        QCOMPARE(starts(layout), plainStarts());
    }
}

QTEST_MAIN(TestTextLineLayout)
#include "tst_textlinelayout.moc"
