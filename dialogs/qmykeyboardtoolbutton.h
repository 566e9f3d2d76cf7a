#pragma once

#include <QToolButton>

// A key of the on-screen keyboard: a little taller than a plain tool button
// and never narrower than tall.
class QMyKeyboardToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QMyKeyboardToolButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
