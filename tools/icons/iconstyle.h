#ifndef VELDRIN_TOOLS_ICONS_ICONSTYLE_H
#define VELDRIN_TOOLS_ICONS_ICONSTYLE_H

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace icons {

// One colour family of the set: a fill runs from `top` to `bottom`, its
// outline is drawn in `line`.
struct Tone
{
    QColor top;
    QColor bottom;
    QColor line;
};

// The shared look of every icon: one palette, one stroke weight, one way to
// fill and outline a shape. All coordinates are in a 96 × 96 design grid.
class IconStyle
{
public:
    static constexpr qreal kGrid = 96.0;
    // Outlines and line work alike: 2 px when the icon is shown at 48 × 48.
    static constexpr qreal kStroke = 4.0;

    static Tone blue();
    static Tone red();
    static Tone green();
    static Tone amber();
    static Tone paper();
    static Tone metal();
    static Tone wood();
    static Tone pink();
    static Tone slate();
    static QColor ink();       // text lines on paper
    static QColor white();

    // Fills `path` with the tone's vertical gradient and outlines it.
    static void drawShape(QPainter &painter, const QPainterPath &path, const Tone &tone);
    // A round-capped line in the set's stroke weight (or `width`).
    static void drawLine(QPainter &painter, const QLineF &line, const QColor &color,
                         qreal width = kStroke);

    static QPainterPath roundedRect(const QRectF &rect, qreal radius);
    static QPainterPath circle(const QPointF &centre, qreal radius);
    // A page whose top-right corner is folded over by `fold` units.
    static QPainterPath page(const QRectF &rect, qreal fold);
    // A page with its fold and `lines` text lines.
    static void drawPage(QPainter &painter, const QRectF &rect, int lines,
                         const QColor &lineColor = ink());
    // A round badge in `tone` for a white plus, cross or arrow on top.
    static void drawBadge(QPainter &painter, const QPointF &centre, qreal radius,
                          const Tone &tone);
    // A glossy button face: a light bezel ring around a coloured centre.
    static void drawBezel(QPainter &painter);

    // A block arrow pointing right that fills `rect`: the head takes
    // `headLength` units, the shaft is `shaftWidth` thick.
    static QPainterPath arrowRight(const QRectF &rect, qreal headLength, qreal shaftWidth);

    // The disabled form of an icon: grey, paler and half transparent, so that
    // it reads as unavailable next to its active form.
    static QImage disabled(const QImage &image);
};

} // namespace icons

#endif // VELDRIN_TOOLS_ICONS_ICONSTYLE_H
