/*
 * Renders a fixed set of named icons into square images. A static table maps each file name to a
 * member drawing function and a disabled flag; names() lists it in order, and render() finds a
 * name, prepares a transparent image, scales the painter from the 96-unit design grid to the pixel
 * size and calls the drawing function. The drawing functions compose shapes from IconStyle's fills
 * and lines and a few local helpers, and every direct pen or brush change sits between save() and
 * restore(), so each step starts from the painter state that render() set up. Disabled entries
 * reuse an enabled drawing and pass the result through IconStyle::disabled.
 */
#include "iconpainter.h"

#include "iconstyle.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <QtMath>

namespace icons {

namespace {

// A sentence of the document: a rounded row with one text line in it.
void drawRow(QPainter &painter, const QRectF &rect, const Tone &tone, const QColor &text,
             qreal textFraction)
{
    // The row has corner radius 5, and its text line starts 8 units in. The line covers
    // `textFraction` of the width left after an 8-unit margin at each end. Example: rect x 6,
    // width 72, fraction 0.8 gives left 14 and right 14 + 56 × 0.8 = 58.8, on the row's vertical
    // centre.
    IconStyle::drawShape(painter, IconStyle::roundedRect(rect, 5.0), tone);
    const qreal left = rect.left() + 8.0;
    const qreal right = left + (rect.width() - 16.0) * textFraction;
    IconStyle::drawLine(painter, QLineF(left, rect.center().y(), right, rect.center().y()), text);
}

Tone selectedRow()
{
    // A pale blue fill with the blue outline, for rows drawn as highlighted in the translate and
    // selection icons.
    return {QColor(0xe3, 0xf0, 0xfe), QColor(0xc6, 0xdf, 0xfb), IconStyle::blue().line};
}

void drawPlus(QPainter &painter, const QPointF &c, qreal arm)
{
    // Each stroke runs `arm` units either side of the centre, so arm 9 gives an 18-unit plus, in a
    // 5-unit pen that is heavier than kStroke.
    IconStyle::drawLine(painter, QLineF(c.x() - arm, c.y(), c.x() + arm, c.y()), IconStyle::white(), 5.0);
    IconStyle::drawLine(painter, QLineF(c.x(), c.y() - arm, c.x(), c.y() + arm), IconStyle::white(), 5.0);
}

void drawCross(QPainter &painter, const QPointF &c, qreal arm)
{
    IconStyle::drawLine(painter, QLineF(c.x() - arm, c.y() - arm, c.x() + arm, c.y() + arm), IconStyle::white(), 5.0);
    IconStyle::drawLine(painter, QLineF(c.x() - arm, c.y() + arm, c.x() + arm, c.y() - arm), IconStyle::white(), 5.0);
}

// An open arrow head (a chevron) whose point is `tip`, pointing along `angle`
// degrees (0 = right, 90 = down).
void drawChevron(QPainter &painter, const QPointF &tip, qreal angle, qreal size, const QColor &color,
                 qreal width)
{
    const qreal rad = qDegreesToRadians(angle);
    const qreal spread = qDegreesToRadians(45.0);
    // Both arm ends lie `size` back from the tip, at 45° either side of the pointing direction.
    // Example: angle 0 and size 7 give a ≈ tip + (−4.95, +4.95) and b ≈ tip + (−4.95, −4.95), so
    // the arms open to the left of a right-pointing tip.
    const QPointF a = tip - QPointF(qCos(rad - spread), qSin(rad - spread)) * size;
    const QPointF b = tip - QPointF(qCos(rad + spread), qSin(rad + spread)) * size;
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(tip);
    path.lineTo(b);
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// A soft white sheen over the upper part of a glossy shape.
void drawGloss(QPainter &painter, const QRectF &rect)
{
    // The sheen goes from white at alpha 150 at the top of `rect` to fully transparent at its
    // bottom, and it is drawn as an ellipse with no outline.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, QColor(255, 255, 255, 150));
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(rect);
    painter.restore();
}

} // namespace

const std::vector<IconPainter::Entry> &IconPainter::entries()
{
    // The table is built once, on the first call. Its order is both the order of names() and the
    // search order of render(). The Run1 and Stop1 entries reuse the record and stop drawings with
    // the disabled flag set.
    static const std::vector<Entry> table = {
        {"Application.png", &IconPainter::application, false},
        {"New.png", &IconPainter::newDocument, false},
        {"Open.png", &IconPainter::open, false},
        {"Save.png", &IconPainter::save, false},
        {"cut.png", &IconPainter::cut, false},
        {"copy.png", &IconPainter::copy, false},
        {"paste.png", &IconPainter::paste, false},
        {"Run.png", &IconPainter::record, false},
        {"Run1.png", &IconPainter::record, true},
        {"Stop.png", &IconPainter::stop, false},
        {"Stop1.png", &IconPainter::stop, true},
        {"Right.png", &IconPainter::translateSelection, false},
        {"Pause.png", &IconPainter::translateAll, false},
        {"AddUp.png", &IconPainter::addUp, false},
        {"AddDown.png", &IconPainter::addDown, false},
        {"Delete.png", &IconPainter::deleteRow, false},
        {"clear.png", &IconPainter::clear, false},
        {"ico001.png", &IconPainter::chineseToMongolian, false},
        {"ico002.png", &IconPainter::mongolianToChinese, false},
    };
    return table;
}

IconPainter::IconPainter(int size)
    : m_size(size)
{
}

QStringList IconPainter::names()
{
    QStringList result;
    for (const Entry &entry : entries())
        result << QString::fromLatin1(entry.name);
    return result;
}

QImage IconPainter::render(const QString &name) const
{
    for (const Entry &entry : entries()) {
        // This is a linear search, so if two entries had the same name, the first one would always
        // win.
        if (name != QLatin1String(entry.name))
            continue;
        QImage image(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform);
            // One factor for both axes maps design units to pixels; size 48 gives 0.5, so the
            // 96-unit grid fills the image. kGrid is a qreal, so this is not an integer division.
            painter.scale(m_size / IconStyle::kGrid, m_size / IconStyle::kGrid);
            (this->*entry.draw)(painter);
        }
        return entry.disabled ? IconStyle::disabled(image) : image;
    }
    // An unknown name falls through the loop and yields a null image.
    return QImage();
}

void IconPainter::application(QPainter &painter) const
{
    // A speech bubble holding a microphone: dictation.
    QPainterPath bubble = IconStyle::roundedRect(QRectF(6, 6, 74, 60), 18.0);
    QPainterPath tail;
    tail.moveTo(20, 56);
    tail.lineTo(14, 82);
    tail.lineTo(42, 62);
    tail.closeSubpath();
    // United into one path, the bubble and tail get a single outline with no seam where they meet.
    IconStyle::drawShape(painter, bubble.united(tail), IconStyle::blue());

    const QColor white = IconStyle::white();
    painter.save();
    painter.setPen(QPen(white, IconStyle::kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(white);
    painter.drawRoundedRect(QRectF(36, 14, 14, 26), 7, 7);
    painter.setBrush(Qt::NoBrush);
    QPainterPath cradle;
    const QRectF arc(29, 22, 28, 26);
    // The arc starts at 180° and sweeps 180° more, counter-clockwise as Qt counts angles, so it
    // traces the lower half of `arc`: the U-shaped stand under the microphone head.
    cradle.arcMoveTo(arc, 180);
    cradle.arcTo(arc, 180, 180);
    painter.drawPath(cradle);
    painter.drawLine(QPointF(43, 48), QPointF(43, 55));
    painter.drawLine(QPointF(35, 55), QPointF(51, 55));
    painter.restore();

    // The badge: translation, one arrow each way.
    const QPointF c(70, 70);
    IconStyle::drawBadge(painter, c, 21.0, IconStyle::amber());
    const QColor arrow = IconStyle::amber().line;
    // The upper arrow points right, with its chevron at the right end. The lower arrow points
    // left, with its chevron at the left end.
    IconStyle::drawLine(painter, QLineF(59, 64, 80, 64), arrow);
    drawChevron(painter, QPointF(80, 64), 0, 7, arrow, IconStyle::kStroke);
    IconStyle::drawLine(painter, QLineF(60, 76, 81, 76), arrow);
    drawChevron(painter, QPointF(60, 76), 180, 7, arrow, IconStyle::kStroke);
}

void IconPainter::newDocument(QPainter &painter) const
{
    IconStyle::drawPage(painter, QRectF(16, 6, 58, 80), 5);
    IconStyle::drawBadge(painter, QPointF(70, 70), 19.0, IconStyle::green());
    drawPlus(painter, QPointF(70, 70), 9.0);
}

void IconPainter::open(QPainter &painter) const
{
    // The back panel uses a darker amber gradient than the front flap, so that the two layers stay
    // apart.
    const Tone folderBack{QColor(0xf6, 0xbf, 0x4c), QColor(0xdc, 0x93, 0x16), IconStyle::amber().line};
    QPainterPath back;
    back.moveTo(8, 16);
    back.lineTo(34, 16);
    back.lineTo(42, 24);
    back.lineTo(82, 24);
    back.lineTo(82, 82);
    back.lineTo(8, 82);
    back.closeSubpath();
    IconStyle::drawShape(painter, back, folderBack);

    // The page is drawn after the back and before the front, so it appears to sit inside the
    // folder.
    IconStyle::drawPage(painter, QRectF(20, 30, 52, 40), 2);

    QPainterPath front;
    front.moveTo(24, 44);
    front.lineTo(92, 44);
    front.lineTo(82, 82);
    front.lineTo(8, 82);
    front.closeSubpath();
    IconStyle::drawShape(painter, front, IconStyle::amber());
}

void IconPainter::save(QPainter &painter) const
{
    QPainterPath body;
    body.moveTo(14, 10);
    body.lineTo(72, 10);
    body.lineTo(86, 24);
    body.lineTo(86, 82);
    // Each quadTo rounds a corner by 4 units, and the diagonal from (72,10) to (86,24) cuts the
    // top-right corner off.
    body.quadTo(86, 86, 82, 86);
    body.lineTo(14, 86);
    body.quadTo(10, 86, 10, 82);
    body.lineTo(10, 14);
    body.quadTo(10, 10, 14, 10);
    body.closeSubpath();
    IconStyle::drawShape(painter, body, IconStyle::blue());

    // The metal shutter with its window, and the paper label.
    IconStyle::drawShape(painter, IconStyle::roundedRect(QRectF(26, 10, 40, 26), 3.0), IconStyle::metal());
    IconStyle::drawShape(painter, IconStyle::roundedRect(QRectF(52, 15, 8, 16), 2.0), IconStyle::slate());
    IconStyle::drawShape(painter, IconStyle::roundedRect(QRectF(22, 48, 52, 32), 4.0), IconStyle::paper());
    IconStyle::drawLine(painter, QLineF(31, 58, 65, 58), IconStyle::ink());
    IconStyle::drawLine(painter, QLineF(31, 68, 55, 68), IconStyle::ink());
}

void IconPainter::cut(QPainter &painter) const
{
    // Two blades crossing at the pivot, each ending in a ring handle.
    auto blade = [&painter](const QPointF &tip, const QPointF &root) {
        const QLineF axis(tip, root);
        const QPointF unit = (root - tip) / axis.length();
        const QPointF normal(-unit.y(), unit.x());
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(tip + unit * axis.length() * 0.55 + normal * 9.0);
        path.lineTo(root + normal * 5.0);
        path.lineTo(root - normal * 5.0);
        path.lineTo(tip + unit * axis.length() * 0.55 - normal * 4.0);
        path.closeSubpath();
        IconStyle::drawShape(painter, path, IconStyle::metal());
    };
    blade(QPointF(30, 6), QPointF(62, 64));
    blade(QPointF(66, 6), QPointF(34, 64));

    auto ring = [&painter](const QPointF &centre) {
        QPainterPath path = IconStyle::circle(centre, 15.0);
        path.addEllipse(centre, 7.5, 7.5);
        // With odd-even filling, the inner circle of radius 7.5 becomes a hole, leaving a ring 7.5
        // units thick.
        path.setFillRule(Qt::OddEvenFill);
        IconStyle::drawShape(painter, path, IconStyle::red());
    };
    ring(QPointF(28, 76));
    ring(QPointF(68, 76));

    // The pivot covers the point where the two blade axes cross, at x = 48 and y ≈ 38.6.
    IconStyle::drawShape(painter, IconStyle::circle(QPointF(48, 38.5), 4.5), IconStyle::slate());
}

void IconPainter::copy(QPainter &painter) const
{
    IconStyle::drawPage(painter, QRectF(10, 6, 50, 62), 4);
    // The second page is drawn later, so it overlaps the first one from the lower right.
    IconStyle::drawPage(painter, QRectF(36, 28, 50, 62), 4, IconStyle::blue().bottom);
}

void IconPainter::paste(QPainter &painter) const
{
    IconStyle::drawShape(painter, IconStyle::roundedRect(QRectF(10, 12, 60, 78), 6.0), IconStyle::wood());
    QPainterPath clip = IconStyle::roundedRect(QRectF(24, 6, 32, 16), 5.0);
    IconStyle::drawShape(painter, clip, IconStyle::metal());
    IconStyle::drawLine(painter, QLineF(34, 13, 46, 13), IconStyle::slate().bottom);
    IconStyle::drawPage(painter, QRectF(38, 32, 50, 58), 4, IconStyle::blue().bottom);
}

void IconPainter::record(QPainter &painter) const
{
    // Record and stop share the bezel, and their disabled forms come from the table flag, not from
    // separate drawings.
    IconStyle::drawBezel(painter);
    IconStyle::drawShape(painter, IconStyle::circle(QPointF(48, 48), 23.0), IconStyle::red());
    drawGloss(painter, QRectF(34, 29, 28, 16));
}

void IconPainter::stop(QPainter &painter) const
{
    IconStyle::drawBezel(painter);
    IconStyle::drawShape(painter, IconStyle::roundedRect(QRectF(29, 29, 38, 38), 6.0), IconStyle::blue());
    drawGloss(painter, QRectF(33, 31, 30, 14));
}

void IconPainter::translateSelection(QPainter &painter) const
{
    drawRow(painter, QRectF(6, 10, 72, 20), IconStyle::paper(), IconStyle::ink(), 0.8);
    drawRow(painter, QRectF(6, 38, 72, 20), selectedRow(), IconStyle::blue().bottom, 0.7);
    IconStyle::drawBadge(painter, QPointF(70, 70), 20.0, IconStyle::blue());
    IconStyle::drawLine(painter, QLineF(59, 70, 80, 70), IconStyle::white(), 5.0);
    drawChevron(painter, QPointF(81, 70), 0, 9, IconStyle::white(), 5.0);
}

void IconPainter::translateAll(QPainter &painter) const
{
    drawRow(painter, QRectF(6, 6, 72, 20), selectedRow(), IconStyle::blue().bottom, 0.8);
    drawRow(painter, QRectF(6, 32, 72, 20), selectedRow(), IconStyle::blue().bottom, 0.6);
    drawRow(painter, QRectF(6, 58, 50, 20), selectedRow(), IconStyle::blue().bottom, 0.7);
    IconStyle::drawBadge(painter, QPointF(70, 70), 20.0, IconStyle::blue());
    drawChevron(painter, QPointF(69, 70), 0, 10, IconStyle::white(), 5.0);
    drawChevron(painter, QPointF(81, 70), 0, 10, IconStyle::white(), 5.0);
}

void IconPainter::insertRow(QPainter &painter, bool above) const
{
    // The rows sit on a 30-unit pitch. Above: the new row is at 8, and the existing rows are at 38
    // and 68. Below: the existing rows are at 8 and 38, and the new row is at 68.
    const qreal newY = above ? 8 : 68;
    const qreal firstY = above ? 38 : 8;
    drawRow(painter, QRectF(6, firstY, 74, 20), IconStyle::paper(), IconStyle::ink(), 0.8);
    drawRow(painter, QRectF(6, firstY + 30, 74, 20), IconStyle::paper(), IconStyle::ink(), 0.55);

    // The blank new row: dashed, empty, waiting for its sentence.
    painter.save();
    QPen dashed(IconStyle::green().line, IconStyle::kStroke, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // The dash pattern is in units of the pen width, so the 4-unit pen gives 3-unit dashes and
    // 7-unit gaps, before the round caps lengthen each dash.
    dashed.setDashPattern({0.75, 1.75});
    painter.setPen(dashed);
    painter.setBrush(QColor(0xe6, 0xf7, 0xec));
    painter.drawRoundedRect(QRectF(6, newY, 74, 20), 5, 5);
    painter.restore();

    // The badge centre sits on the new row's vertical middle, near its right end.
    const QPointF c(72, newY + 10);
    IconStyle::drawBadge(painter, c, 17.0, IconStyle::green());
    drawPlus(painter, c, 8.0);
}

void IconPainter::addUp(QPainter &painter) const
{
    insertRow(painter, true);
}

void IconPainter::addDown(QPainter &painter) const
{
    insertRow(painter, false);
}

void IconPainter::deleteRow(QPainter &painter) const
{
    const Tone doomed{QColor(0xff, 0xe8, 0xe6), QColor(0xfb, 0xcc, 0xc8), IconStyle::red().line};
    drawRow(painter, QRectF(6, 8, 74, 20), IconStyle::paper(), IconStyle::ink(), 0.8);
    drawRow(painter, QRectF(6, 38, 74, 20), doomed, IconStyle::red().bottom, 0.65);
    drawRow(painter, QRectF(6, 68, 74, 20), IconStyle::paper(), IconStyle::ink(), 0.55);
    const QPointF c(72, 48);
    IconStyle::drawBadge(painter, c, 18.0, IconStyle::red());
    drawCross(painter, c, 7.0);
}

void IconPainter::clear(QPainter &painter) const
{
    // A sentence row whose text is half wiped away by the eraser on it.
    drawRow(painter, QRectF(6, 64, 80, 22), IconStyle::paper(), IconStyle::ink(), 0.3);

    painter.save();
    // After the translate and rotate, the eraser's own coordinates are centred on (58,42) and
    // tilted 40° counter-clockwise on screen.
    painter.translate(58, 42);
    painter.rotate(-40);
    const QRectF body(-34, -15, 68, 30);
    IconStyle::drawShape(painter, IconStyle::roundedRect(body, 6.0), IconStyle::pink());
    QPainterPath sleeve;
    sleeve.addRect(QRectF(-6, -15, 40, 30));
    // Clipping the right part of the body (x from −6 to 34) to the rounded outline makes the
    // sleeve's outer corners follow the body's curve.
    sleeve = sleeve.intersected(IconStyle::roundedRect(body, 6.0));
    IconStyle::drawShape(painter, sleeve, IconStyle::blue());
    drawGloss(painter, QRectF(-30, -13, 60, 12));
    painter.restore();
}

void IconPainter::drawGlyphs(QPainter &painter, const QRectF &card, bool chinese, const QColor &color) const
{
    QFont font(chinese ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans Mongolian"));
    // The large pixel size only fixes the outline's detail, because the path is rescaled below to
    // fit `card`.
    font.setPixelSize(100);
    if (chinese)
        font.setWeight(QFont::Bold);
    QPainterPath path;
    // 汉 for Chinese; ᠮᠣᠩ (the start of "Mongol") for Mongolian.
    path.addText(0, 0, font, chinese ? QString(QChar(0x6c49))
                                     : QString::fromUtf16(u"\u182e\u1823\u1829"));
    if (!chinese)
        path = QTransform().rotate(90).map(path); // Mongolian runs in columns

    const QRectF box = path.boundingRect();
    const QRectF &room = card;
    // The smaller of the two ratios is used, so the whole glyph fits inside `card` with its
    // proportions kept. Example: a box 200 wide and 100 tall in a 40 × 60 room gives min(0.2, 0.6)
    // = 0.2.
    const qreal scale = qMin(room.width() / box.width(), room.height() / box.height());
    // Points go through these steps in reverse order: the box centre moves to the origin, is
    // scaled, and then lands on the room's centre.
    QTransform place;
    place.translate(room.center().x(), room.center().y());
    place.scale(scale, scale);
    place.translate(-box.center().x(), -box.center().y());
    path = place.map(path);

    painter.save();
    painter.setBrush(color);
    // Noto Sans Mongolian has no bold face: a thin outline in the fill colour
    // gives both scripts the same weight.
    painter.setPen(chinese ? Qt::NoPen : QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

void IconPainter::languagePair(QPainter &painter, bool chineseFirst) const
{
    // Tall cards, because the Mongolian word stands upright in a column.
    const QRectF source(6, 4, 46, 60);
    const QRectF target(44, 30, 46, 60);
    IconStyle::drawShape(painter, IconStyle::roundedRect(target, 8.0), IconStyle::paper());
    // The target glyphs only use the part of the target card not covered by the source card.
    // Source right 52, target right 90 and top 30 give (52, 30, 38, 60); after the adjustment,
    // that is x 55 to 83 and y 39 to 81.
    drawGlyphs(painter, QRectF(source.right(), target.top(), target.right() - source.right(), target.height())
                            .adjusted(3, 9, -7, -9),
               !chineseFirst, IconStyle::slate().bottom);
    // The source card is drawn after the target card, so it overlaps it in front.
    IconStyle::drawShape(painter, IconStyle::roundedRect(source, 8.0), IconStyle::blue());
    drawGlyphs(painter, source.adjusted(8, 10, -8, -10), chineseFirst, IconStyle::white());

    // The bent arrow from the source card over to the target card.
    painter.save();
    painter.setPen(QPen(IconStyle::slate().bottom, IconStyle::kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(60, 11);
    arrow.quadTo(78, 11, 78, 22);
    painter.drawPath(arrow);
    painter.restore();
    // The curve ends at (78,22), and the chevron tip sits one unit below it, pointing straight
    // down (90°).
    drawChevron(painter, QPointF(78, 23), 90, 7, IconStyle::slate().bottom, IconStyle::kStroke);
}

void IconPainter::chineseToMongolian(QPainter &painter) const
{
    // The source card shows the Chinese glyph, and the target card shows the Mongolian column.
    languagePair(painter, true);
}

void IconPainter::mongolianToChinese(QPainter &painter) const
{
    languagePair(painter, false);
}

} // namespace icons
