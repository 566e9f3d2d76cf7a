// Draws the two dialog button icons, ok.png and cancel.png (96 x 96, with
// transparency), into the directory given on the command line.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTextStream>

#include <functional>

namespace {

constexpr int iconSize = 96;

// A filled disc with a darker rim, the symbol drawn in white on top.
QImage drawIcon(const QColor &fill, const std::function<void(QPainter &)> &symbol)
{
    // The image memory starts uninitialised, so the transparent fill is what leaves every pixel
    // outside the disc at alpha zero.
    QImage image(iconSize, iconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fill.darker(130), 4));
    painter.setBrush(fill);
    // Inset by 4 on each side: the 4-wide rim pen straddles the ellipse edge by 2, so the drawn
    // disc spans 2 to 94 and stays inside the 96-pixel image.
    painter.drawEllipse(QRectF(4, 4, iconSize - 8, iconSize - 8));
    // The symbol callbacks only stroke lines or paths, so they get this heavy white round-capped
    // pen and no brush.
    QPen symbolPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(symbolPen);
    painter.setBrush(Qt::NoBrush);
    symbol(painter);
    painter.end();
    return image;
}

void drawCheckMark(QPainter &painter)
{
    QPainterPath path;
    path.moveTo(27, 50);
    path.lineTo(42, 65);
    path.lineTo(70, 33);
    painter.drawPath(path);
}

void drawCross(QPainter &painter)
{
    painter.drawLine(QPointF(32, 32), QPointF(64, 64));
    painter.drawLine(QPointF(64, 32), QPointF(32, 64));
}

bool writeIcon(const QImage &image, const QString &path, QTextStream &err)
{
    if (!image.save(path, "PNG")) {
        err << "Cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    // Exit status 2 marks a usage problem, 1 an icon that could not be saved.
    if (argc != 2) {
        err << "Usage: veldrin_dialogicons OUTPUT_DIRECTORY\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        err << "No such directory: " << dir.path() << '\n';
        return 2;
    }
    bool ok = writeIcon(drawIcon(QColor(0x2e, 0x9d, 0x3f), drawCheckMark), dir.filePath("ok.png"), err);
    // The call stands before `&& ok`, so cancel.png is still written when ok.png failed, and the
    // result is 0 only if both saves succeeded.
    ok = writeIcon(drawIcon(QColor(0xd2, 0x3c, 0x32), drawCross), dir.filePath("cancel.png"), err) && ok;
    return ok ? 0 : 1;
}
