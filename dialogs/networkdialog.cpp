/*
 * Builds the network settings dialog. Two radio buttons choose between the default servers and
 * other servers, and a group of three host fields is shown only while "other" is chosen. The
 * constructor picks the starting choice from the hosts passed in. radioClick() shows or hides the
 * field group as the user switches. accept() stores either the trimmed field texts or empty
 * strings before closing with Accepted.
 */
#include "dialogs/networkdialog.h"

#include "dialogs/dialogbuttons.h"

#include "app/globals.h"
#include "dialogs/qmylineedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

NetworkDialog::NetworkDialog(const QString &voice, const QString &hostMW, const QString &hostCN,
                             QWidget *parent)
    : QMyLoginDialog(tr("Network"), parent)
{
    // Larger text in the host fields and in the keyboards opened from them.
    QMyLineEdit::extraPointSize = 3;

    auto *serverBox = new QGroupBox(tr("Server Setting"), this);
    defaultServerButton = new QRadioButton(tr("Use Default Server"), serverBox);
    defaultServerButton->setObjectName(QStringLiteral("defaultServerButton"));
    otherServerButton = new QRadioButton(tr("Use Other Server"), serverBox);
    otherServerButton->setObjectName(QStringLiteral("otherServerButton"));
    // Both buttons share one slot, which reads the checked state rather than asking which button
    // sent the click.
    connect(defaultServerButton, SIGNAL(clicked()), this, SLOT(radioClick()));
    connect(otherServerButton, SIGNAL(clicked()), this, SLOT(radioClick()));
    auto *serverLayout = new QVBoxLayout(serverBox);
    serverLayout->addSpacing(10);
    serverLayout->addWidget(defaultServerButton);
    serverLayout->addSpacing(10);
    serverLayout->addWidget(otherServerButton);
    serverLayout->addStretch();

    otherServerBox = new QGroupBox(tr("Other Server Setting"), this);
    otherServerBox->setObjectName(QStringLiteral("otherServerBox"));
    auto *hostGrid = new QGridLayout(otherServerBox);
    // Each row puts the label in column 0 and the edit across columns 1 to 5, so the three edits
    // line up at one width; the lambda returns the edit so the caller can keep it in a member.
    const auto addHostRow = [this, hostGrid](int row, const QString &label, const QString &value,
                                             const QString &name) {
        auto *edit = new QMyLineEdit(value, otherServerBox);
        edit->setObjectName(name);
        // Room for an address with port or a short URL.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 24);
        auto *caption = new QLabel(label, otherServerBox);
        caption->setBuddy(edit);
        hostGrid->addWidget(caption, row, 0);
        hostGrid->addWidget(edit, row, 1, 1, 5);
        return edit;
    };
    // Rows 0 to 2 in this order; each edit starts out holding the host passed to the constructor
    // for it.
    voiceHostEdit = addHostRow(0, tr("Voice Host"), voice, QStringLiteral("voiceHostEdit"));
    hostMWEdit = addHostRow(1, tr("Translation Host MW"), hostMW, QStringLiteral("hostMWEdit"));
    hostCNEdit = addHostRow(2, tr("Translation Host CN"), hostCN, QStringLiteral("hostCNEdit"));

    QHBoxLayout *buttonRow = DialogButtons::okCancelRow(this, tr("OK"), tr("Cancel"),
                                                        DialogButtons::Style::RightIcons);

    auto *column = new QVBoxLayout;
    column->addWidget(serverBox);
    column->addSpacing(10);
    column->addWidget(otherServerBox);
    column->addStretch();
    column->addLayout(buttonRow);
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->addLayout(column);

    // Any configured host means other servers are in use. Judging by the voice
    // host alone would show translation hosts as "default" and an unchanged OK
    // would then erase them.
    const bool otherServers = !voice.isEmpty() || !hostMW.isEmpty() || !hostCN.isEmpty();
    if (otherServers)
        otherServerButton->setChecked(true);
    else
        defaultServerButton->setChecked(true);
    // The fields keep the passed-in hosts even while hidden, so switching to "other" shows them
    // again unchanged.
    otherServerBox->setVisible(otherServers);
}

void NetworkDialog::radioClick()
{
    otherServerBox->setVisible(otherServerButton->isChecked());
    // Recomputes the layout at once instead of on a later event pass, so the remaining widgets are
    // placed straight after the group appears or disappears.
    layout()->activate();
    update();
}

void NetworkDialog::accept()
{
    // The checked button decides, not the group's visibility. Trimming turns " host:8080 " into
    // "host:8080", and a field holding only spaces gives an empty host.
    if (otherServerButton->isChecked()) {
        voiceHost = voiceHostEdit->text().trimmed();
        translateHostMW = hostMWEdit->text().trimmed();
        translateHostCN = hostCNEdit->text().trimmed();
    } else {
        // Choosing the default servers empties all three hosts, whatever text the hidden fields
        // still hold.
        voiceHost.clear();
        translateHostMW.clear();
        translateHostCN.clear();
    }
    // The hosts are written before the dialog closes, so a caller reading them after exec()
    // returns sees the new values.
    QDialog::accept();
}
