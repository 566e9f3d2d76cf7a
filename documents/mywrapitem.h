#pragma once

#include <QHash>
#include <QItemDelegate>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;

// Measures and paints the sentence items of a document window's two list
// views as vertical text: Mongolian turned a quarter turn clockwise, Chinese
// as a column of one character per line. Item i of both views gets the same
// width: the number of columns the Mongolian sentence of row i needs. The
// source view's delegate (kind 1) measures it, for both views: the
// translation view's delegate (kind 2) asks it.
//
// A measurement is kept per Mongolian text for as long as the measuring
// view's font and column height stay the same, so a long document is not
// measured again when one sentence arrives; clearMeasurements() drops them
// (fonts, colours or layout changed).
class MyWrapItem : public QItemDelegate
{
    Q_OBJECT

public:
    MyWrapItem(int kind, QObject *parent, QAbstractItemView *partnerView, QAbstractItemModel *partnerModel);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Stores the column count of a row, growing the table in steps of 100 rows.
    void setColumnCount(int row, int count) const;
    // The stored count of a row; 0 for rows never measured or beyond the table.
    int columnCount(int row) const;
    int columnCountsCapacity() const { return columnCounts.size(); }

    // Columns the Mongolian `text` needs in `view` (its font and column
    // height), from the kept measurements when there is one.
    int measuredColumns(const QString &text, const QAbstractItemView *view) const;
    void clearMeasurements() const;
    int keptMeasurements() const { return measurements.size(); }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where a row's text is empty, the state it is in (a translation that
    // failed or is on its way), drawn muted; also its tool tip. Empty for
    // nothing.
    std::function<QString(int row)> placeholder;

    // True when this delegate draws Chinese, false for Mongolian; follows the
    // recognition language at the time of the call.
    bool isChinese() const;

    // Columns a sentence needs in a column of height columnHeight (pixels),
    // words separated by single spaces, each as wide as `width` says.
    // Never less than 1.
    static int countColumns(const QString &text, const std::function<qreal(const QString &)> &width,
                            int spaceWidth, int columnHeight);

    int kind;
    int columnStep = 0;   // pixels between column starts; the width unit of an item
    int lineWidth = 0;    // pixels: width of one line (one character) of Chinese text

private:
    void drawVerticalText(QPainter *painter, const QStyleOptionViewItem &option,
                          const QRect &rect, const QString &text) const;
    void drawPlaceholder(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                         const QString &text) const;
    int scrollBarAllowance(const QAbstractItemView *view) const;

    // Per row, the columns that row needs (kind 1 only). sizeHint() is const
    // but records what it measured, hence mutable. Its size is the capacity.
    mutable QVector<int> columnCounts;
    // Columns per Mongolian text, valid for the font and column height of
    // measurementsKey; const measuring fills them, hence mutable.
    mutable QHash<QString, int> measurements;
    mutable QString measurementsKey;
    // Widths of single words in the font of wordWidthsFont: sentences share
    // most of their words, and a new column height needs no new widths.
    mutable QHash<QString, qreal> wordWidths;
    mutable QString wordWidthsFont;
    QAbstractItemView *partnerView;
    QAbstractItemModel *partnerModel;
};
