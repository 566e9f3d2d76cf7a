/*
 * Gives each settings dialog its title and remembered geometry when built, and saves the geometry
 * when destroyed. verifyMyInputLines() checks the registered fields and emits its signal only if
 * none refuses.
 */
#include "dialogs/qmylogindialog.h"

#include "dialogs/dialoggeometry.h"
#include "dialogs/qmylineedit.h"

#include <QRect>

QMyLoginDialog::QMyLoginDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // This runs in the base constructor, before any subclass can set an object name, so these
    // dialogs restore from one shared stored entry.
    DialogGeometry::restore(this, defaultSize());
}

QMyLoginDialog::~QMyLoginDialog()
{
    DialogGeometry::save(this);
}

QSize QMyLoginDialog::defaultSize()
{
    const QRect area = DialogGeometry::desktopArea();
    // For example, a 1920×1040 area gives 640×260.
    return QSize(area.width() / 3, area.height() / 4);
}

void QMyLoginDialog::verifyMyInputLines()
{
    for (const QPointer<QMyLineEdit> &lineEdit : qAsConst(inputLines)) {
        if (lineEdit && !lineEdit->isInputAcceptable())
            return;
    }
    emit endVerifyMyInputLines();
}

void QMyLoginDialog::addInputLine(QMyLineEdit *lineEdit)
{
    Q_ASSERT(lineEdit);
    inputLines.append(lineEdit);
}
