/*
 * Lets the user choose the pause mark with two radio buttons. The constructor checks the button
 * for the code it is given, and accept() stores 0 or 1 in pauseMarkChoice before closing.
 */
#include "dialogs/qlogindialog.h"

#include "dialogs/dialogbuttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QLoginDialog::QLoginDialog(int pauseMarkChoice, QWidget *parent)
    : QMyLoginDialog(tr("setting"), parent)
    , pauseMarkChoice(pauseMarkChoice)
{
    auto *box = new QGroupBox(tr("MW Pause Mark"), this);
    commaButton = new QRadioButton(tr("add comma"), box);
    commaButton->setObjectName(QStringLiteral("commaButton"));
    spaceButton = new QRadioButton(tr("add space"), box);
    spaceButton->setObjectName(QStringLiteral("spaceButton"));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addSpacing(10);
    boxLayout->addWidget(commaButton);
    boxLayout->addSpacing(10);
    boxLayout->addWidget(spaceButton);
    boxLayout->addStretch();

    QHBoxLayout *buttonRow = DialogButtons::okCancelRow(this, tr("OK"), tr("Cancel"));

    auto *column = new QVBoxLayout;
    column->addWidget(box);
    column->addLayout(buttonRow);
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->addLayout(column);

    // Any value other than 0 checks the space button, so 7 is shown as space, and an unchanged OK
    // then stores 1.
    if (pauseMarkChoice == 0)
        commaButton->setChecked(true);
    else
        spaceButton->setChecked(true);

    // Not resizable. The nominal size suits the usual fonts; a larger font
    // grows the dialog rather than cutting off its texts.
    setFixedSize(QSize(200, 140).expandedTo(minimumSizeHint()));
}

void QLoginDialog::accept()
{
    // Only the space button is tested; since the two buttons are exclusive, any other state stores
    // 0.
    pauseMarkChoice = spaceButton->isChecked() ? 1 : 0;
    QDialog::accept();
}
