#pragma once

#include <QDialog>

class QRadioButton;

// Chooses the arrangement of a document window's panes and the text mode.
class ShowEditDialog : public QDialog
{
    Q_OBJECT

public:
    ShowEditDialog(int orientation, int textMode, QWidget *parent = nullptr);

    // The choices, set by accept().
    int orientation;   // 0 "Horizontal", 1 "Vertical"
    int textMode;      // 0 "Comma separate", 1 "one sentence per line"

public slots:
    void accept() override;

private:
    QRadioButton *horizontalButton = nullptr;
    QRadioButton *verticalButton = nullptr;
    QRadioButton *commaButton = nullptr;
    QRadioButton *lineButton = nullptr;
};
