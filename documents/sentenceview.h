#pragma once

#include <QAbstractItemView>
#include <QVector>

// One side of a document window: the sentences of a list model as items
// side by side from left to right, each as high as the view and as wide as
// its delegate's size hint says (MyWrapItem: the columns of the row's
// Mongolian sentence), scrolled horizontally.
//
// Built for documents of a hundred thousand sentences that grow while the
// user speaks: the view keeps every item's width and where it ends, so an
// inserted, removed or changed row is measured alone and only the positions
// behind it move (an append touches nothing else); painting and hit testing
// find the visible items by binary search. Everything is measured again only
// when the view's height, the fonts or the model as a whole change.
class SentenceView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit SentenceView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // Rows of `model` whose data change are measured again here too: the
    // source side's widths come from the translations' Mongolian text.
    void followWidthsOf(QAbstractItemModel *model);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

    // Sum of every item's width, in pixels.
    int contentsWidth() const { return m_ends.isEmpty() ? 0 : m_ends.last(); }

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    int measure(int row, const QStyleOptionViewItem &option) const;
    // Widths of rows first..last measured again, positions from `first` on;
    // true when a width changed.
    bool remeasure(int first, int last);
    void updateEnds(int from);
    int startOf(int row) const { return row == 0 ? 0 : m_ends.at(row - 1); }
    // The row whose item covers content position x; -1 outside every item.
    int rowAtContentX(int x) const;
    // After rows from `row` on changed: scroll range and repaint.
    void contentsChanged(int row);

    // Invariants: m_widths and m_ends have one entry per row of the model;
    // m_ends[i] is the sum of m_widths[0..i].
    QVector<int> m_widths;
    QVector<int> m_ends;
    int m_measuredHeight = -1;   // viewport height the widths were measured for
};
