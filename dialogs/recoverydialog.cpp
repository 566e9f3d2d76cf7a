/*
 * Shows the recoverable documents, one row per entry with its name, sentence count, local time of
 * last change and note. It closes with Accepted for Restore and Rejected for Do Not Restore. The
 * dialog keeps no per-document choice, so the caller learns only the result of exec().
 */
#include "dialogs/recoverydialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QList<Entry> &entries, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(tr("Recover Documents"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Veldrin did not end properly last time. These documents had changes "
                                "that were not saved. Restore them?"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Used as a flat table: items have no children, so no root decoration is drawn.
    auto *list = new QTreeWidget;
    list->setObjectName(QStringLiteral("documentList"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Document"), tr("Sentences"), tr("Last change"), tr("Notes")});
    for (const Entry &entry : entries) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, entry.name);
        item->setText(1, QString::number(entry.sentences));
        // Entries hold UTC; converting before formatting shows the user's local time in the
        // locale's short format.
        item->setText(2, QLocale().toString(entry.lastChange.toLocalTime(), QLocale::ShortFormat));
        item->setText(3, entry.note);
        // Right-aligned so the sentence counts line up by their last digit.
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Columns size themselves to their contents, which also means the user cannot drag them wider.
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list);

    auto *aside = new QLabel(tr("Documents that are not restored are kept in the folder \"recovered\" of the "
                                "journal folder."));
    aside->setWordWrap(true);
    layout->addWidget(aside);

    auto *buttons = new QDialogButtonBox;
    QPushButton *restore = buttons->addButton(tr("Restore"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreButton"));
    // Restore is the default button, so pressing Enter restores.
    restore->setDefault(true);
    QPushButton *keepAside = buttons->addButton(tr("Do Not Restore"), QDialogButtonBox::RejectRole);
    keepAside->setObjectName(QStringLiteral("doNotRestoreButton"));
    // The box's roles map to the dialog's result: Restore accepts, and Do Not Restore rejects, as
    // Escape does for any QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A fixed starting size; this dialog derives straight from QDialog and does not restore any
    // stored geometry.
    resize(720, 360);
}
