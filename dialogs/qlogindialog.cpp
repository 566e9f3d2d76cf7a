#include "dialogs/qlogindialog.h"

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
    pauseMarkChoice = spaceButton->isChecked() ? 1 : 0;
    QDialog::accept();
}
