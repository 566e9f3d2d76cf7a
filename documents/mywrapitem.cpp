#include "documents/mywrapitem.h"

#include "app/globals.h"

#include <QAbstractItemView>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

// Every measurement is logged; off unless QT_LOGGING_RULES enables it, since
// a long document measures thousands of items on each layout.
Q_LOGGING_CATEGORY(lcWrapItem, "veldrin.wrapitem", QtWarningMsg)

namespace {
constexpr int columnTableStep = 100;
// Room left below the text of a column when painting and when measuring.
constexpr int paintBottomMargin = 20;
constexpr int measureBottomMargin = 15;
} // namespace

MyWrapItem::MyWrapItem(int kind, QObject *parent, QAbstractItemView *partnerView,
                       QAbstractItemModel *partnerModel)
    : QItemDelegate(parent)
    , kind(kind)
    , partnerView(partnerView)
    , partnerModel(partnerModel)
{
}

bool MyWrapItem::isChinese() const
{
    return (recognitionLanguage == 0 && kind == 1) || (recognitionLanguage == 1 && kind == 2);
}

void MyWrapItem::setColumnCount(int row, int count) const
{
    if (row < 0)
        return;
    int capacity = columnCounts.size();
    while (capacity <= row)
        capacity += columnTableStep;
    if (capacity != columnCounts.size())
        columnCounts.resize(capacity); // new entries are 0
    columnCounts[row] = count;
}

int MyWrapItem::columnCount(int row) const
{
    return row >= 0 && row < columnCounts.size() ? columnCounts.at(row) : 0;
}

int MyWrapItem::scrollBarAllowance(const QAbstractItemView *view) const
{
    const QScrollBar *bar = view->horizontalScrollBar();
    return bar && bar->isVisible() ? bar->height() : 0;
}

void MyWrapItem::paint(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const
{
    painter->save();
    const QStyleOptionViewItem opt = setOptions(index, option);
    const QString text = index.data(Qt::DisplayRole).toString();

    QRect checkRect;
    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (checkState.isValid())
        checkRect = doCheck(opt, opt.rect, checkState);
    QRect decorationRect;
    QRect textRect;
    doLayout(opt, &checkRect, &decorationRect, &textRect, false);

    // Both colours are opaque whatever alpha the settings hold.
    if (index.row() % 2 == 0)
        painter->fillRect(textRect, QColor(QRgb(uint(listBackColor))));
    if ((opt.state & QStyle::State_Selected) && textRect.isValid())
        painter->fillRect(textRect, QColor(QRgb(uint(listSelColor))));

    const QString shownState = text.isEmpty() && placeholder ? placeholder(index.row()) : QString();
    if (shownState.isEmpty())
        drawVerticalText(painter, opt, textRect, text);
    else
        drawPlaceholder(painter, opt, textRect, shownState);
    painter->restore();
}

// Muted, in one column running downwards like the text itself, cut to the
// column's height: it stands where the translation will stand.
void MyWrapItem::drawPlaceholder(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                 const QString &text) const
{
    const auto *ownView = qobject_cast<const QAbstractItemView *>(parent());
    const int b = ownView ? scrollBarAllowance(ownView) : 0;
    const int columnHeight = std::max(0, rect.height() - b - paintBottomMargin);
    const QFontMetrics metrics(option.font);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
    painter->translate(rect.topLeft());
    painter->translate(std::min(rect.width(), std::max(columnStep, metrics.height())), 0);
    painter->rotate(90);
    painter->drawText(QPointF(0, metrics.ascent()), metrics.elidedText(text, Qt::ElideRight, columnHeight));
}

bool MyWrapItem::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                           const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && placeholder && index.isValid()
        && index.data(Qt::DisplayRole).toString().isEmpty()) {
        const QString shownState = placeholder(index.row());
        if (!shownState.isEmpty()) {
            QToolTip::showText(event->globalPos(), shownState, view);
            return true;
        }
    }
    return QItemDelegate::helpEvent(event, view, option, index);
}

// Chinese: lines one character wide, stacked downwards and wrapped into the
// next column when the column is full. Mongolian: lines as long as the usable
// column height, laid out upwards (line k at y = -k * columnStep) and then
// turned a quarter turn clockwise, so that each line runs downwards and the
// lines follow each other from left to right.
void MyWrapItem::drawVerticalText(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QRect &rect, const QString &text) const
{
    const auto *ownView = qobject_cast<const QAbstractItemView *>(parent());
    const int b = ownView ? scrollBarAllowance(ownView) : 0;
    const int columnHeight = rect.height() - b - paintBottomMargin;

    QTextLayout layout(text, option.font);
    layout.beginLayout();
    if (isChinese()) {
        qreal x = 0;
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(x, y));
            const qreal next = y + line.height();
            if (next >= columnHeight) {
                x += columnStep;
                y = 0;
            } else {
                y = next;
            }
        }
        layout.endLayout();
        layout.draw(painter, rect.topLeft());
        return;
    }

    int k = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++k) {
        line.setLineWidth(columnHeight);
        line.setPosition(QPointF(0, -k * columnStep));
    }
    layout.endLayout();
    painter->translate(rect.topLeft());
    painter->translate(rect.width(), 0);
    painter->rotate(90);
    painter->translate(0, rect.width());
    layout.draw(painter, QPointF(0, -columnStep));
}

// Words are placed into columns of height columnHeight one after another. A
// word that does not fit closes the column and is carried: the next column
// then accepts it against two (three, ...) column heights, so a word longer
// than a column still ends up placed and counts the columns it covers.
int MyWrapItem::countColumns(const QString &text, const std::function<qreal(const QString &)> &width,
                             int spaceWidth, int columnHeight)
{
    QStringList words = text.split(QLatin1Char(' '));
    if (columnHeight < 1) {
        // No usable height: nothing ever fits, so give every word a column
        // instead of counting for ever.
        return std::max(1, int(words.size()));
    }
    int count = 0;
    int carry = 0;
    int next = 0;
    while (next < words.size()) {
        ++count;
        qreal used = 0;
        int span = carry;
        while (next < words.size()) {
            const qreal wordWidth = width(words.at(next));
            if (qreal(span + 1) * columnHeight > used + wordWidth) {
                used += wordWidth + spaceWidth;
                ++next;
                span = 0;
                carry = 0;
            } else {
                ++carry;
                break;
            }
        }
    }
    return std::max(count, 1);
}

void MyWrapItem::clearMeasurements() const
{
    measurements.clear();
    measurementsKey.clear();
    wordWidths.clear();
    wordWidthsFont.clear();
}

int MyWrapItem::measuredColumns(const QString &text, const QAbstractItemView *view) const
{
    const int viewportHeight = view->viewport()->height();
    const int columnHeight = viewportHeight - scrollBarAllowance(view) - measureBottomMargin;
    const QString fontKey = view->font().key();
    const QString key = fontKey + QLatin1Char('|') + QString::number(columnHeight);
    if (key != measurementsKey) {
        measurements.clear();
        measurementsKey = key;
    }
    const auto kept = measurements.constFind(text);
    if (kept != measurements.constEnd())
        return kept.value();
    if (fontKey != wordWidthsFont) {
        wordWidths.clear();
        wordWidthsFont = fontKey;
    }
    const QFontMetricsF metrics(view->font());
    const auto width = [this, &metrics](const QString &word) {
        auto known = wordWidths.constFind(word);
        if (known == wordWidths.constEnd())
            known = wordWidths.insert(word, metrics.horizontalAdvance(word));
        return known.value();
    };
    const int count = countColumns(text, width, int(width(QStringLiteral(" "))), columnHeight);
    measurements.insert(text, count);
    return count;
}

QSize MyWrapItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *ownView = qobject_cast<const QAbstractItemView *>(parent());
    const QAbstractItemView *measuredView = isChinese() ? partnerView : ownView;
    if (!measuredView)
        return QItemDelegate::sizeHint(option, index);

    QString text;
    if (isChinese()) {
        if (partnerModel)
            text = partnerModel->index(index.row(), 0).data(Qt::DisplayRole).toString();
    } else {
        text = index.data(Qt::DisplayRole).toString();
    }
    text = text.trimmed();

    const int viewportHeight = measuredView->viewport()->height();
    if (viewportHeight == 0)
        return QItemDelegate::sizeHint(option, index);

    int count = 1;
    if (kind == 1) {
        count = measuredColumns(text, measuredView);
        setColumnCount(index.row(), count);
    } else if (partnerView) {
        // The source view's delegate measures for both views, so the items
        // of a row are as wide on both sides from the start.
        if (const auto *partner = qobject_cast<const MyWrapItem *>(partnerView->itemDelegate()))
            count = partner->measuredColumns(text, measuredView);
    }
    qCDebug(lcWrapItem) << "sizeHint str:" << text << " times:" << count;
    return QSize(columnStep * count, viewportHeight);
}
