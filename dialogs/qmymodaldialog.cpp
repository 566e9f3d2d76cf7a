/*
 * Base for the larger modal dialogs. It sets the title and the object name before restoring the
 * geometry, so each object name keeps its own stored size and position. The geometry is saved on
 * destruction. The dialog accepts through its own signal once every registered field accepts its
 * input.
 */
#include "dialogs/qmymodaldialog.h"

#include "dialogs/dialoggeometry.h"
#include "dialogs/qmylineedit.h"

#include <QRect>

QMyModalDialog::QMyModalDialog(const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // This must come before restore(), which looks the geometry up by object name.
    setObjectName(objectName);
    DialogGeometry::restore(this, defaultSize());
    connect(this, SIGNAL(endVerifyMyInputLines()), this, SLOT(accept()));
}

QMyModalDialog::~QMyModalDialog()
{
    DialogGeometry::save(this);
}

QSize QMyModalDialog::defaultSize()
{
    const QRect area = DialogGeometry::desktopArea();
    // Multiplies before dividing, so a 1920×1040 area gives 1440×780 without losing precision.
    return QSize(3 * area.width() / 4, 3 * area.height() / 4);
}

void QMyModalDialog::verifyMyInputLines()
{
    for (const QPointer<QMyLineEdit> &lineEdit : qAsConst(inputLines)) {
        if (lineEdit && !lineEdit->isInputAcceptable())
            return;
    }
    emit endVerifyMyInputLines();
}

void QMyModalDialog::addInputLine(QMyLineEdit *lineEdit)
{
    Q_ASSERT(lineEdit);
    inputLines.append(lineEdit);
}
