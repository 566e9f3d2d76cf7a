#include "dialogs/qcoloroption.h"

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
    for (QRadioButton *button : {backgroundButton, selectedButton, defaultButton}) {
        boxLayout->addSpacing(10);
        boxLayout->addWidget(button);
    }

    auto *okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, SIGNAL(clicked()), this, SLOT(accept()));
    auto *cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);

    auto *column = new QVBoxLayout;
    column->addWidget(box);
    column->addLayout(buttonRow);
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->addLayout(column);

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
    if (backgroundButton->isChecked())
        colorChoice = 0;
    else if (selectedButton->isChecked())
        colorChoice = 1;
    else
        colorChoice = 2;
    QDialog::accept();
}
