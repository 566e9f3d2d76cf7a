#pragma once

#include "dialogs/qmylogindialog.h"

class QRadioButton;

// Chooses the mark placed between dictated Mongolian segments. Fixed size.
class QLoginDialog : public QMyLoginDialog
{
    Q_OBJECT

public:
    explicit QLoginDialog(int pauseMarkChoice, QWidget *parent = nullptr);

    // The choice, set by accept(): 0 comma, 1 space.
    int pauseMarkChoice;

public slots:
    void accept() override;

private:
    QRadioButton *commaButton = nullptr;
    QRadioButton *spaceButton = nullptr;
};
