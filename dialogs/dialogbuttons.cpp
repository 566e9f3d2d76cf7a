/*
 * Builds an OK/Cancel row: two push buttons owned by parent or else by the dialog, wired to accept
 * and reject, with OK as the default button. They are placed in a new unparented QHBoxLayout,
 * which the caller must add to a layout. RightIcons adds the two icons and a leading stretch, so
 * the buttons sit at the right.
 */
#include "dialogs/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace DialogButtons {

QHBoxLayout *okCancelRow(QDialog *dialog, const QString &okText, const QString &cancelText,
                         Style style, QWidget *parent)
{
    QWidget *owner = parent ? parent : dialog;
    const bool icons = style == Style::RightIcons;
    auto *okButton = new QPushButton(okText, owner);
    auto *cancelButton = new QPushButton(cancelText, owner);
    if (icons) {
        okButton->setIcon(QIcon(QStringLiteral(":/images/ok.png")));
        cancelButton->setIcon(QIcon(QStringLiteral(":/images/cancel.png")));
    }
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // As the default button, OK is the one that Enter presses in the dialog.
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *row = new QHBoxLayout;
    if (icons)
        row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    return row;
}

} // namespace DialogButtons
