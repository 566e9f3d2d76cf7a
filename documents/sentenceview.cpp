/*
 * Shows a list model's rows as items placed left to right, each as tall as the viewport and as
 * wide as its delegate's size hint, scrolled only horizontally. Each row's width is kept in
 * m_widths and the running sums in m_ends. Inserts, removals and data changes, in this model or
 * one passed to followWidthsOf, measure only the touched rows and recompute sums from the first of
 * them; contentsChanged then resets the scroll range and repaints from that row rightwards.
 * Painting, hit testing and selection find rows by binary search over m_ends, and doItemsLayout
 * measures every row again.
 */
#include "documents/sentenceview.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
// Pixels moved by one click of a scroll bar arrow.
constexpr int scrollStep = 20;
} // namespace

SentenceView::SentenceView(QWidget *parent)
    : QAbstractItemView(parent)
{
    // Always there: a scroll bar that came and went would change the height
    // of a column, and with it the width of every item.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every item is exactly the viewport's height, so there is nothing to scroll vertically and
    // verticalOffset stays 0.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items differ in width, so the bar's value is a content x position in pixels, which
    // horizontalOffset reads directly.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SentenceView::setModel(QAbstractItemModel *model)
{
    QAbstractItemView::setModel(model);
    // Widths are measured at once so that every row has an entry before the first paint or hit
    // test.
    doItemsLayout();
}

void SentenceView::followWidthsOf(QAbstractItemModel *other)
{
    connect(other, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Only row numbers are used, clipped to the rows this view knows: a change to rows
                // 5..9 with 7 widths remeasures 5..6.
                const int first = topLeft.row();
                const int last = std::min(bottomRight.row(), int(m_widths.size()) - 1);
                if (first < 0 || first > last)
                    return;
                // A changed width moves everything behind it; otherwise only the items in the
                // range are repainted, since their look may follow the other model's data.
                if (remeasure(first, last))
                    contentsChanged(first);
                else
                    viewport()->update(visualRect(model()->index(first, 0, rootIndex()))
                                           .united(visualRect(model()->index(last, 0, rootIndex()))));
            });
}

int SentenceView::measure(int row, const QStyleOptionViewItem &option) const
{
    const QModelIndex index = model()->index(row, 0, rootIndex());
    QAbstractItemDelegate *delegate = itemDelegate(index);
    if (!delegate)
        return 0;
    // A negative hint counts as 0; a zero-width row is never hit by rowAtContentX, because its end
    // equals the previous end.
    return std::max(0, delegate->sizeHint(option, index).width());
}

// Sums continue from the end of row from-1. With widths 30, 20, 50 and from 1: end starts at 30,
// then m_ends[1] is 50 and m_ends[2] is 100.
void SentenceView::updateEnds(int from)
{
    m_ends.resize(m_widths.size());
    int end = from > 0 && from <= m_ends.size() ? m_ends.at(from - 1) : 0;
    for (int row = std::max(from, 0); row < m_widths.size(); ++row) {
        end += m_widths.at(row);
        m_ends[row] = end;
    }
}

bool SentenceView::remeasure(int first, int last)
{
    // The style options are taken once for the whole range; the sums are redone only when some
    // width actually changed.
    const QStyleOptionViewItem option = viewOptions();
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        const int width = measure(row, option);
        if (width != m_widths.at(row)) {
            m_widths[row] = width;
            changed = true;
        }
    }
    if (changed)
        updateEnds(first);
    return changed;
}

// Only what lies from `row` on can look different; usually that is out of
// sight (an append) or one item.
void SentenceView::contentsChanged(int row)
{
    // The scroll range is fitted to the new contents width first, which can also clamp the bar's
    // value.
    updateGeometries();
    // A row past the end, as after removing the last rows, starts where the contents now end. With
    // startOf(row) 400 and offset 300, left is 100.
    const int left = (row < m_widths.size() ? startOf(row) : contentsWidth()) - horizontalOffset();
    // Items from `row` on start at or beyond the right edge, so nothing visible changed.
    if (left < viewport()->width())
        viewport()->update(QRect(std::max(left, 0), 0, viewport()->width(), viewport()->height()));
}

void SentenceView::doItemsLayout()
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const QStyleOptionViewItem option = viewOptions();
    m_widths.fill(0, rows);
    for (int row = 0; row < rows; ++row)
        m_widths[row] = measure(row, option);
    updateEnds(0);
    // Remembered so that resizeEvent measures again only when the height, not the width, changes.
    m_measuredHeight = viewport()->height();
    QAbstractItemView::doItemsLayout(); // geometries and a repaint
}

void SentenceView::reset()
{
    QAbstractItemView::reset();
    doItemsLayout();
}

void SentenceView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Only rows directly under the root, inserted within 0..size(); the new widths are measured
    // before the base class and the repaint use them.
    if (parent == rootIndex() && start >= 0 && start <= m_widths.size() && end >= start) {
        const QStyleOptionViewItem option = viewOptions();
        m_widths.insert(start, end - start + 1, 0);
        for (int row = start; row <= end; ++row)
            m_widths[row] = measure(row, option);
        updateEnds(start);
    }
    QAbstractItemView::rowsInserted(parent, start, end);
    contentsChanged(start);
}

void SentenceView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The rows are dropped while the model still holds them, so the arrays already have the
    // model's new row count when the removal completes.
    if (parent == rootIndex() && start >= 0 && end < m_widths.size() && end >= start) {
        m_widths.remove(start, end - start + 1);
        updateEnds(start);
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    contentsChanged(start);
}

void SentenceView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QVector<int> &roles)
{
    // The base class repaints the changed items; a width that changed moves
    // everything behind them.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // Changes under another parent do not touch any width here.
    if (topLeft.parent() != rootIndex())
        return;
    const int first = std::max(topLeft.row(), 0);
    const int last = std::min(bottomRight.row(), int(m_widths.size()) - 1);
    if (first <= last && remeasure(first, last))
        contentsChanged(first);
}

int SentenceView::rowAtContentX(int x) const
{
    if (x < 0)
        return -1;
    // The first end greater than x marks the item whose half-open span contains x. With ends 30,
    // 50, 100: x 30 gives row 1, x 100 gives -1.
    const auto it = std::upper_bound(m_ends.cbegin(), m_ends.cend(), x);
    return it == m_ends.cend() ? -1 : int(it - m_ends.cbegin());
}

QRect SentenceView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= m_widths.size())
        return QRect();
    const int row = index.row();
    // Viewport coordinates: the content start shifted left by the scroll offset.
    return QRect(startOf(row) - horizontalOffset(), 0, m_widths.at(row), viewport()->height());
}

QModelIndex SentenceView::indexAt(const QPoint &point) const
{
    // Points above or below the item strip hit nothing.
    if (!model() || point.y() < 0 || point.y() >= viewport()->height())
        return QModelIndex();
    const int row = rowAtContentX(point.x() + horizontalOffset());
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

void SentenceView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.row() >= m_widths.size())
        return;
    const int start = startOf(index.row());
    const int end = m_ends.at(index.row());
    const int width = viewport()->width();
    QScrollBar *bar = horizontalScrollBar();
    int value = bar->value();
    switch (hint) {
    case PositionAtTop:
        value = start;
        break;
    case PositionAtBottom:
        value = end - width;
        break;
    case PositionAtCenter:
        value = (start + end - width) / 2;
        break;
    case EnsureVisible:
        if (start < value)
            value = start;
        else if (end > value + width)
            value = std::min(start, end - width);
        break;
    }
    bar->setValue(value);
}

QModelIndex SentenceView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = m_widths.size();
    if (!model() || rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    // Number of item boundaries across the viewport, at least 1; this is the step of Page Up and
    // Page Down.
    const int visible = std::max(1, rowAtContentX(horizontalOffset() + viewport()->width() - 1)
                                        - rowAtContentX(horizontalOffset()));
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        --row;
        break;
    case MoveRight:
    case MoveNext:
        ++row;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MovePageUp:
        row -= visible;
        break;
    case MovePageDown:
        row += visible;
        break;
    case MoveUp:
    // All items lie in one line, so vertical moves keep the current row.
    case MoveDown:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int SentenceView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int SentenceView::verticalOffset() const
{
    return 0;
}

bool SentenceView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void SentenceView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const QRect area = rect.normalized();
    // The rectangle's x range is converted to content positions; its y range is ignored.
    int first = rowAtContentX(std::max(0, area.left() + horizontalOffset()));
    int last = rowAtContentX(area.right() + horizontalOffset());
    // A rectangle starting right of every item selects nothing.
    if (first < 0)
        return;
    // A rectangle reaching past the last item selects through the last row.
    if (last < 0)
        last = int(m_widths.size()) - 1;
    QItemSelection selection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion SentenceView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    // Each range becomes one full-height rectangle from its top row's start to its bottom row's
    // end; ranges of another parent or beyond the known rows are skipped.
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex() || range.bottom() >= m_widths.size())
            continue;
        const int left = startOf(range.top()) - horizontalOffset();
        const int right = m_ends.at(range.bottom()) - horizontalOffset();
        region += QRect(left, 0, right - left, viewport()->height());
    }
    return region;
}

void SentenceView::updateGeometries()
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setSingleStep(scrollStep);
    bar->setPageStep(viewport()->width());
    // The largest offset shows the last item at the right edge: 2000 pixels of contents in a
    // 600-pixel viewport give 0..1400.
    bar->setRange(0, std::max(0, contentsWidth() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void SentenceView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // Widths depend on the height of a column: measure again, once the
    // resizing has settled.
    if (viewport()->height() != m_measuredHeight)
        scheduleDelayedItemsLayout();
}

void SentenceView::scrollContentsBy(int dx, int dy)
{
    // The viewport's pixels are moved and only the uncovered strip is repainted.
    viewport()->scroll(dx, dy);
}

void SentenceView::paintEvent(QPaintEvent *event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    const QStyleOptionViewItem base = viewOptions();
    const QRect area = event->rect();
    const int offset = horizontalOffset();
    // The first item under the exposed area is found by binary search.
    int row = rowAtContentX(std::max(0, area.left() + offset));
    if (row < 0)
        return;
    const QModelIndex current = currentIndex();
    const QItemSelectionModel *selection = selectionModel();
    const bool focus = hasFocus() && current.isValid();
    // Painting stops at the first item starting beyond the exposed area, so the cost follows the
    // number of visible items, not the document's size.
    for (; row < m_widths.size() && startOf(row) - offset <= area.right(); ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem option = base;
        option.rect = QRect(startOf(row) - offset, 0, m_widths.at(row), viewport()->height());
        if (selection && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        if (state() == EditingState && index == current)
            option.state |= QStyle::State_Editing;
        itemDelegate(index)->paint(&painter, option, index);
    }
}
