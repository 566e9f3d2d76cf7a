/*
 * Stores each dialog's size and position in QSettings under keys built from its objectName, and
 * restores them with fallbacks. A stored size that is invalid or empty gives the default size. A
 * position that would leave the dialog off every screen is replaced by one centred in the primary
 * screen's available area. save and restore must see the same objectName for the values to
 * round-trip.
 */
#include "dialogs/dialoggeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace DialogGeometry {

namespace {

QString sizeKey(const QWidget *dialog)
{
    return dialog->objectName() + QStringLiteral("/Size");
}

QString positionKey(const QWidget *dialog)
{
    return dialog->objectName() + QStringLiteral("/Position");
}

bool onSomeScreen(const QRect &rect)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->availableGeometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

QRect desktopArea()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    // With no primary screen, a fixed 1024x768 area at the origin is used.
    return QRect(0, 0, 1024, 768);
}

void restore(QWidget *dialog, const QSize &defaultSize)
{
    QSettings settings;
    QSize size = settings.value(sizeKey(dialog), defaultSize).toSize();
    if (!size.isValid() || size.isEmpty())
        size = defaultSize;

    // Centred in the desktop area; with nothing stored, size is the default size.
    const QRect area = desktopArea();
    // With an area of (0, 0, 1920x1040) and a size of 600x400, the centre point is (660, 320).
    const QPoint centred(area.x() + area.width() / 2 - size.width() / 2,
                         area.y() + area.height() / 2 - size.height() / 2);
    QPoint position = settings.value(positionKey(dialog), centred).toPoint();
    // Any overlap with any screen's available area is enough, so a dialog that is only partly
    // visible keeps its stored position.
    if (!onSomeScreen(QRect(position, size)))
        position = centred;

    dialog->resize(size);
    dialog->move(position);
}

void save(const QWidget *dialog)
{
    QSettings settings;
    settings.setValue(sizeKey(dialog), dialog->size());
    settings.setValue(positionKey(dialog), dialog->pos());
}

} // namespace DialogGeometry
