/*
 * Adjusts the plain tool button's size hint so keyboard keys are a little taller and never
 * narrower than tall.
 */
#include "dialogs/qmykeyboardtoolbutton.h"

QMyKeyboardToolButton::QMyKeyboardToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

QSize QMyKeyboardToolButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    size.rheight() += 2;
    if (size.width() < size.height())
        size.setWidth(size.height());
    return size;
}
