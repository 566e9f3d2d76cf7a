#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Remembered size and position of the settings dialogs, kept in the
// application's native settings store under "<object name>/Size" and
// "<object name>/Position". Dialogs without an object name share one entry.
namespace DialogGeometry {

// The screen area the default geometry is computed from: the primary screen's
// available geometry.
QRect desktopArea();

// Resizes and moves `dialog` to the geometry stored under its object name, or
// to `defaultSize` centred in the desktop area when nothing usable is stored.
// A stored position that would put the dialog on no screen at all (a monitor
// that is gone) is replaced by the centred one.
void restore(QWidget *dialog, const QSize &defaultSize);

// Writes the dialog's current size() and pos() under its object name.
void save(const QWidget *dialog);

} // namespace DialogGeometry
