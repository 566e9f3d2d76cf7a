#pragma once

#include "dialogs/qmylogindialog.h"

class QRadioButton;

// Chooses which list colour to change, or the default colours. Fixed size.
class QColorOption : public QMyLoginDialog
{
    Q_OBJECT

public:
    explicit QColorOption(int colorChoice, QWidget *parent = nullptr);

    // The choice, set by accept(): 0 list background colour, 1 list selected
    // colour, 2 both default colours.
    int colorChoice;

public slots:
    void accept() override;

private:
    QRadioButton *backgroundButton = nullptr;
    QRadioButton *selectedButton = nullptr;
    QRadioButton *defaultButton = nullptr;
};
