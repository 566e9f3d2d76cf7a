/*
 * Tests SentenceView's layout with LengthDelegate, whose size hints make each item 10 pixels wide
 * per character, so every expected position is a plain sum over the texts. init builds a fresh
 * model, view and delegate and shows the view before each test; cleanup deletes the view, which
 * owns the delegate as its parent, before the model.
 */
#include "documents/sentenceview.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Items as wide as their text is long, ten pixels a character.
class LengthDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Counted up in sizeHint through const_cast, since that method is const; a test resets it to
    // zero before the step it measures.
    int measured = 0;   // how many items were measured

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        ++const_cast<LengthDelegate *>(this)->measured;
        // For example abc gives 3 × 10 = 30 pixels, 10 high.
        return QSize(10 * index.data().toString().size(), 10);
    }
};

} // namespace

// The sentence view's own layout: items side by side, as wide as their size
// hints, following the model row by row.
class tst_SentenceView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutFollowsTheModel_data();
    void layoutFollowsTheModel();
    void appendMeasuresOnlyTheNewRow();
    void scrollToShowsTheItem();
    void arrowKeysMoveAlongTheRow();

private:
    QStringListModel *model = nullptr;
    SentenceView *view = nullptr;
    LengthDelegate *delegate = nullptr;
};

void tst_SentenceView::init()
{
    model = new QStringListModel;
    view = new SentenceView;
    delegate = new LengthDelegate(view);
    view->setItemDelegate(delegate);
    view->setModel(model);
    view->resize(300, 120);
    view->show();
    // Waiting for exposure gives the view a real viewport size before any layout is checked.
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void tst_SentenceView::cleanup()
{
    delete view;
    delete model;
}

void tst_SentenceView::layoutFollowsTheModel_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {3u, 11u, 4242u})
        QTest::addRow("seed-%u", seed) << seed;
}

// Random inserts, removals, changes and resets, compared after every step
// with the positions a plain sum of the texts' lengths gives.
void tst_SentenceView::layoutFollowsTheModel()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QStringList expected;
    // One to seven x characters, since the upper bound is exclusive: widths from 10 to 70 pixels.
    auto text = [&random] { return QString(random.bounded(1, 8), QLatin1Char('x')); };

    for (int step = 0; step < 1500; ++step) {
        const int size = expected.size();
        const int operation = random.bounded(100);
        if (operation < 40) {
            const int row = random.bounded(size + 1);
            model->insertRows(row, 1);
            const QString value = text();
            model->setData(model->index(row, 0), value);
            expected.insert(row, value);
        } else if (operation < 65 && size > 0) {
            const int row = random.bounded(size);
            // One or two rows, clipped so the removal never runs past the last row.
            const int count = std::min(size - row, random.bounded(1, 3));
            model->removeRows(row, count);
            for (int i = 0; i < count; ++i)
                expected.removeAt(row);
        } else if (operation < 95 && size > 0) {
            const int row = random.bounded(size);
            const QString value = text();
            model->setData(model->index(row, 0), value);
            expected[row] = value;
        } else {
            for (QString &value : expected)
                value = text();
            model->setStringList(expected);
        }

        // Positions are in viewport coordinates, so row 0 is expected at minus the scroll offset.
        int x = -view->horizontalScrollBar()->value();
        for (int row = 0; row < expected.size(); ++row) {
            const QRect rect = view->visualRect(model->index(row, 0));
            QCOMPARE(rect.left(), x);
            QCOMPARE(rect.width(), 10 * expected.at(row).size());
            x += rect.width();
        }
        // contentsWidth is the total in content coordinates: the last x with the offset added
        // back.
        QCOMPARE(view->contentsWidth(), x + view->horizontalScrollBar()->value());
        if (!expected.isEmpty()) {
            const int row = random.bounded(int(expected.size()));
            const QRect rect = view->visualRect(model->index(row, 0));
            // Scrolls so the chosen item starts at the left edge, never below 0; the scroll bar
            // may clamp this near the end, so the hit test runs only while the item's left is
            // inside the viewport.
            view->horizontalScrollBar()->setValue(std::max(0, rect.left() + view->horizontalScrollBar()->value()));
            const QRect shown = view->visualRect(model->index(row, 0));
            if (shown.left() < view->viewport()->width())
                QCOMPARE(view->indexAt(shown.center()).row(), row);
        }
    }
}

// Before, every new sentence had the whole list measured again.
void tst_SentenceView::appendMeasuresOnlyTheNewRow()
{
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("abc");
    model->setStringList(many);
    delegate->measured = 0;
    // 500 items of abc take 30 pixels each; one appended abcdef adds 60, giving 15060, with at
    // most two sizeHint calls.
    model->insertRows(500, 1);
    model->setData(model->index(500, 0), QStringLiteral("abcdef"));
    QVERIFY2(delegate->measured <= 2, qPrintable(QString::number(delegate->measured)));
    QCOMPARE(view->contentsWidth(), 500 * 30 + 60);
}

void tst_SentenceView::scrollToShowsTheItem()
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QStringLiteral("abcd");
    model->setStringList(many);
    const QModelIndex last = model->index(99, 0);
    // 100 items of 40 pixels are far wider than the 300-pixel view, so the last item must be
    // scrolled in and end on the viewport's last pixel column.
    view->scrollTo(last);
    const QRect rect = view->visualRect(last);
    QVERIFY(rect.left() >= 0);
    QCOMPARE(rect.right(), view->viewport()->width() - 1);
    view->scrollTo(model->index(0, 0));
    QCOMPARE(view->visualRect(model->index(0, 0)).left(), 0);
}

void tst_SentenceView::arrowKeysMoveAlongTheRow()
{
    model->setStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    view->setFocus();
    view->setCurrentIndex(model->index(0, 0));
    // Right moves one item along; Right at the last item and Left at the first both leave the
    // current row where it is.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->currentIndex().row(), 0);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(view->currentIndex().row(), 0);
}

QTEST_MAIN(tst_SentenceView)
#include "tst_sentenceview.moc"
