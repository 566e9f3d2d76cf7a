/*
 * Lets the user pick one of three list-colour choices with radio buttons. The constructor checks
 * the button for the code it is given, and accept() turns the checked button back into 0, 1 or 2
 * in colorChoice before closing.
 */
#include "dialogs/qcoloroption.h"

#include "dialogs/dialogbuttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QColorOption::QColorOption(int colorChoice, QWidget *parent)
    : QMyLoginDialog(tr("setting"), parent)
    , colorChoice(colorChoice)
{
    auto *box = new QGroupBox(tr("Color Option"), this);
    backgroundButton = new QRadioButton(tr("list background color"), box);
    backgroundButton->setObjectName(QStringLiteral("backgroundButton"));
    selectedButton = new QRadioButton(tr("list selected color"), box);
    selectedButton->setObjectName(QStringLiteral("selectedButton"));
    defaultButton = new QRadioButton(tr("list default color"), box);
    defaultButton->setObjectName(QStringLiteral("defaultButton"));
    auto *boxLayout = new QVBoxLayout(box);
    // The spacing goes before each button, so the three buttons sit evenly spaced below the
    // group's title.
    for (QRadioButton *button : {backgroundButton, selectedButton, defaultButton}) {
        boxLayout->addSpacing(10);
        boxLayout->addWidget(button);
    }

    QHBoxLayout *buttonRow = DialogButtons::okCancelRow(this, tr("OK"), tr("Cancel"));

    auto *column = new QVBoxLayout;
    column->addWidget(box);
    column->addLayout(buttonRow);
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->addLayout(column);

    // Any code other than 0 or 2 checks the selected-colour button, so -1 or 5 is shown as choice
    // 1, and an unchanged OK then stores 1.
    switch (colorChoice) {
    case 0:
        backgroundButton->setChecked(true);
        break;
    case 2:
        defaultButton->setChecked(true);
        break;
    default:
        selectedButton->setChecked(true);
        break;
    }

    // Not resizable. The nominal size suits the usual fonts; a larger font
    // grows the dialog rather than cutting off its texts.
    setFixedSize(QSize(200, 180).expandedTo(minimumSizeHint()));
}

void QColorOption::accept()
{
    // The three buttons share one parent and are auto-exclusive, so one is checked; the last
    // branch covers the default button.
    if (backgroundButton->isChecked())
        colorChoice = 0;
    else if (selectedButton->isChecked())
        colorChoice = 1;
    else
        colorChoice = 2;
    QDialog::accept();
}
