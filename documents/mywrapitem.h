#pragma once

#include <QItemDelegate>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QListView;

// Measures and paints the sentence items of a document window's two list
// views as vertical text: Mongolian turned a quarter turn clockwise, Chinese
// as a column of one character per line. Item i of both views gets the same
// width: the number of columns the Mongolian sentence of row i needs, measured
// by the source view's delegate (kind 1) and read by the translation view's
// delegate (kind 2).
class MyWrapItem : public QItemDelegate
{
    Q_OBJECT

public:
    MyWrapItem(int kind, QObject *parent, QListView *partnerView, QAbstractItemModel *partnerModel);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Stores the column count of a row, growing the table in steps of 100 rows.
    void setColumnCount(int row, int count) const;
    // The stored count of a row; 0 for rows never measured or beyond the table.
    int columnCount(int row) const;
    int columnCountsCapacity() const { return columnCounts.size(); }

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
    int scrollBarAllowance(const QListView *view) const;

    // Per row, the columns that row needs (kind 1 only). sizeHint() is const
    // but records what it measured, hence mutable. Its size is the capacity.
    mutable QVector<int> columnCounts;
    QListView *partnerView;
    QAbstractItemModel *partnerModel;
};
