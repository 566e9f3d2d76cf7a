/*
 * Implements the shared palette and drawing helpers used by every icon. Each tone function builds
 * a fresh Tone of gradient top, gradient bottom and outline colour. drawShape is the one filling
 * routine: it fills with a vertical gradient over the path's bounds and outlines it at kStroke.
 * The path builders feed drawPage, drawBadge and drawBezel, and disabled() post-processes a
 * finished image pixel by pixel.
 */
#include "iconstyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace icons {

Tone IconStyle::blue() { return {QColor(0x5a, 0xa8, 0xf7), QColor(0x1f, 0x6f, 0xd6), QColor(0x16, 0x4c, 0x94)}; }
Tone IconStyle::red() { return {QColor(0xff, 0x6b, 0x5e), QColor(0xd7, 0x26, 0x1b), QColor(0x92, 0x1a, 0x12)}; }
Tone IconStyle::green() { return {QColor(0x5f, 0xd0, 0x8a), QColor(0x23, 0xa0, 0x55), QColor(0x17, 0x69, 0x3a)}; }
Tone IconStyle::amber() { return {QColor(0xff, 0xd9, 0x7a), QColor(0xf4, 0xae, 0x2b), QColor(0xa8, 0x70, 0x0f)}; }
Tone IconStyle::paper() { return {QColor(0xff, 0xff, 0xff), QColor(0xe6, 0xeb, 0xf2), QColor(0x5c, 0x6b, 0x7e)}; }
Tone IconStyle::metal() { return {QColor(0xf1, 0xf4, 0xf7), QColor(0xb3, 0xbd, 0xc8), QColor(0x5c, 0x6b, 0x7e)}; }
Tone IconStyle::wood() { return {QColor(0xdb, 0xa7, 0x66), QColor(0xb0, 0x74, 0x2c), QColor(0x74, 0x48, 0x15)}; }
Tone IconStyle::pink() { return {QColor(0xff, 0xa4, 0xb8), QColor(0xe8, 0x65, 0x85), QColor(0xa3, 0x3a, 0x55)}; }
Tone IconStyle::slate() { return {QColor(0x70, 0x81, 0x97), QColor(0x46, 0x55, 0x6a), QColor(0x2f, 0x3a, 0x4a)}; }
QColor IconStyle::ink() { return QColor(0x8a, 0x98, 0xab); }
QColor IconStyle::white() { return QColor(0xff, 0xff, 0xff); }

void IconStyle::drawShape(QPainter &painter, const QPainterPath &path, const Tone &tone)
{
    const QRectF bounds = path.boundingRect();
    // The gradient spans the path's own bounding box, so every shape gets the full top-to-bottom
    // range wherever it sits; a 20-unit row shades as fully as a whole page.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0.0, tone.top);
    gradient.setColorAt(1.0, tone.bottom);
    // Saving and restoring the painter leaves the caller's pen and brush as they were.
    painter.save();
    painter.setBrush(gradient);
    painter.setPen(QPen(tone.line, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

void IconStyle::drawLine(QPainter &painter, const QLineF &line, const QColor &color, qreal width)
{
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(line);
    painter.restore();
}

QPainterPath IconStyle::roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath IconStyle::circle(const QPointF &centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath IconStyle::page(const QRectF &rect, qreal fold)
{
    // The three unfolded corners are rounded by 3 units, with each quadTo using the rectangle
    // corner as its control point.
    const qreal r = 3.0;
    QPainterPath path;
    path.moveTo(rect.left() + r, rect.top());
    path.lineTo(rect.right() - fold, rect.top());
    path.lineTo(rect.right(), rect.top() + fold);
    path.lineTo(rect.right(), rect.bottom() - r);
    path.quadTo(rect.right(), rect.bottom(), rect.right() - r, rect.bottom());
    path.lineTo(rect.left() + r, rect.bottom());
    path.quadTo(rect.left(), rect.bottom(), rect.left(), rect.bottom() - r);
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.left(), rect.top(), rect.left() + r, rect.top());
    path.closeSubpath();
    return path;
}

void IconStyle::drawPage(QPainter &painter, const QRectF &rect, int lines, const QColor &lineColor)
{
    // The fold is 30% of the shorter side; a 58 × 80 page folds by 17.4 units.
    const qreal fold = qMin(rect.width(), rect.height()) * 0.3;
    drawShape(painter, page(rect, fold), paper());

    // The folded corner: a small triangle a shade darker than the page.
    QPainterPath corner;
    corner.moveTo(rect.right() - fold, rect.top());
    corner.lineTo(rect.right() - fold, rect.top() + fold);
    corner.lineTo(rect.right(), rect.top() + fold);
    corner.closeSubpath();
    drawShape(painter, corner, {QColor(0xd5, 0xdc, 0xe6), QColor(0xc3, 0xcc, 0xd8), paper().line});

    // Text lines below the fold, the last one shorter like the end of a paragraph.
    const qreal left = rect.left() + 9.0;
    const qreal right = rect.right() - 9.0;
    const qreal step = 9.0;
    // Text lines start 8 units below the fold, 9 apart. The loop stops after `lines` lines or once
    // a line would fall within 6 units of the bottom. Example: rect (16, 6, 58, 80) has fold 17.4,
    // so five lines fall at y 31.4 to 67.4.
    qreal y = rect.top() + fold + 8.0;
    for (int i = 0; i < lines && y < rect.bottom() - 6.0; ++i, y += step) {
        // Only the last of several lines is cut to 60% of the width; a single line stays full
        // length.
        const qreal end = (i == lines - 1 && lines > 1) ? left + (right - left) * 0.6 : right;
        drawLine(painter, QLineF(left, y, end, y), lineColor);
    }
}

void IconStyle::drawBadge(QPainter &painter, const QPointF &centre, qreal radius, const Tone &tone)
{
    drawShape(painter, circle(centre, radius), tone);
}

void IconStyle::drawBezel(QPainter &painter)
{
    const QPointF centre(kGrid / 2, kGrid / 2);
    drawShape(painter, circle(centre, 40.0),
              {QColor(0xfb, 0xfc, 0xfd), QColor(0xc9, 0xd1, 0xdb), paper().line});
    // A faint inner ring gives the face a pressed-in rim.
    painter.save();
    painter.setPen(QPen(QColor(0xa9, 0xb4, 0xc2), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 33.0, 33.0);
    painter.restore();
}

QPainterPath IconStyle::arrowRight(const QRectF &rect, qreal headLength, qreal shaftWidth)
{
    const qreal midY = rect.center().y();
    const qreal neck = rect.right() - headLength;
    QPainterPath path;
    path.moveTo(rect.left(), midY - shaftWidth / 2);
    path.lineTo(neck, midY - shaftWidth / 2);
    path.lineTo(neck, rect.top());
    path.lineTo(rect.right(), midY);
    path.lineTo(neck, rect.bottom());
    path.lineTo(neck, midY + shaftWidth / 2);
    path.lineTo(rect.left(), midY + shaftWidth / 2);
    path.closeSubpath();
    return path;
}

QImage IconStyle::disabled(const QImage &image)
{
    // Converting to non-premultiplied ARGB lets qGray and qAlpha read true colour values and qRgba
    // write them back directly.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            // Grey by luminance, pulled towards a light grey so that the
            // disabled form has little contrast left.
            const int luminance = qGray(pixel);
            // The grey is an 11:9 mix of luminance and 180: luminance 0 gives 81, and luminance
            // 255 gives 221.
            const int grey = (luminance * 11 + 0xb4 * 9) / 20;
            // Blue gets 4 more than red and green, capped at 255. Alpha drops to three fifths, so
            // 255 becomes 153.
            line[x] = qRgba(grey, grey, grey + 4 > 255 ? 255 : grey + 4, qAlpha(pixel) * 3 / 5);
        }
    }
    return result;
}

} // namespace icons
