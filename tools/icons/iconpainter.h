#ifndef VELDRIN_TOOLS_ICONS_ICONPAINTER_H
#define VELDRIN_TOOLS_ICONS_ICONPAINTER_H

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPointF;
class QRectF;

namespace icons {

// Paints every icon of the program by its resource file name.
class IconPainter
{
public:
    // `size` is the edge of the square image in pixels; the drawing is
    // scaled from the 96 × 96 design grid.
    explicit IconPainter(int size);

    // The file names, as the program loads them from ":/images".
    static QStringList names();
    // A null image when `name` is not one of names().
    QImage render(const QString &name) const;

private:
    using Draw = void (IconPainter::*)(QPainter &) const;
    struct Entry
    {
        const char *name;
        Draw draw;
        bool disabled; // drawn as the disabled form of `draw`
    };
    static const std::vector<Entry> &entries();

    void application(QPainter &painter) const;
    void newDocument(QPainter &painter) const;
    void open(QPainter &painter) const;
    void save(QPainter &painter) const;
    void cut(QPainter &painter) const;
    void copy(QPainter &painter) const;
    void paste(QPainter &painter) const;
    void record(QPainter &painter) const;
    void stop(QPainter &painter) const;
    void translateSelection(QPainter &painter) const;
    void translateAll(QPainter &painter) const;
    void addUp(QPainter &painter) const;
    void addDown(QPainter &painter) const;
    void deleteRow(QPainter &painter) const;
    void clear(QPainter &painter) const;
    void chineseToMongolian(QPainter &painter) const;
    void mongolianToChinese(QPainter &painter) const;

    // Sentence rows with a new blank one above or below them.
    void insertRow(QPainter &painter, bool above) const;
    // Two overlapping cards: the source script in front, the target behind,
    // and a bent arrow from the one to the other.
    void languagePair(QPainter &painter, bool chineseFirst) const;
    void drawGlyphs(QPainter &painter, const QRectF &card, bool chinese, const QColor &color) const;

    int m_size;
};

} // namespace icons

#endif // VELDRIN_TOOLS_ICONS_ICONPAINTER_H
