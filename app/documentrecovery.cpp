/*
 * Sorts the journals that earlier runs left behind into those to leave, delete, set aside or
 * offer, asks the user once through RecoveryDialog, and opens the offered ones as new document
 * windows when the user accepts. offer does all file handling through the main window's
 * JournalDirectory (taking the leftovers, moving files aside, its error text) and parses each file
 * with JournalReader::read. Every problem from sorting and restoring goes into one list, shown in
 * a single warning at the end. It runs from MainWindow::startUp, once the first empty document
 * window exists, and may close that window again.
 */
#include "app/documentrecovery.h"

#include "app/mainwindow.h"
#include "dialogs/recoverydialog.h"
#include "documents/journaldirectory.h"
#include "documents/journalreader.h"
#include "documents/mdichild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

// and one a newer version wrote is left in place for that version.
void DocumentRecovery::offer()
{
    // Without a usable journal directory nothing can be recovered, so only a status message
    // appears and no journal file is touched.
    if (!m_window.journals->isUsable()) {
        m_window.statusBar()->showMessage(tr("Unsaved changes cannot be protected against a crash: %1").arg(m_window.journals->errorText()));
        return;
    }
    // Keeps each offered journal's path with its parsed contents, so the dialog entries, the
    // restore and the move aside all use the same index.
    struct Found
    {
        QString file;
        JournalReader::Document document;
    };
    // The locks of the instances that wrote them stay ours until the end.
    const QList<JournalDirectory::LeftBehind> leftBehind = m_window.journals->takeLeftBehind();
    QList<Found> offered;
    QStringList problems;
    // Each file falls into exactly one case, checked in this order: written by a newer version
    // (left in place), unreadable (moved aside and reported), empty (deleted), clean (moved aside
    // silently), otherwise offered.
    for (const JournalDirectory::LeftBehind &group : leftBehind) {
        for (const QString &file : group.files) {
            const JournalReader::Document document = JournalReader::read(file);
            const QString shown = QDir::toNativeSeparators(file);
            if (document.newerVersion) {
                problems << tr("%1 was written by a newer version of the program; it was left where it is.").arg(shown);
            } else if (!document.problem.isEmpty()) {
                m_window.journals->moveAside(file);
                problems << tr("%1 could not be read (%2); it was moved to the folder \"recovered\".")
                                .arg(shown, document.problem);
            } else if (!document.hasContent()) {
                QFile::remove(file); // nothing to lose
            } else if (document.clean) {
                m_window.journals->moveAside(file); // saved: the file on disk has it all
            } else {
                offered.append({file, document});
            }
        }
    }
    if (!offered.isEmpty()) {
        QList<RecoveryDialog::Entry> entries;
        for (const Found &found : qAsConst(offered)) {
            const JournalReader::Document &document = found.document;
            QString note;
            // Example in the untranslated text: 2 skipped records and a torn end give the note "2
            // damaged part(s) skipped; the last change was cut off".
            if (document.skippedRecords > 0)
                note = tr("%n damaged part(s) skipped", nullptr, document.skippedRecords);
            if (document.tornEnd)
                note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + tr("the last change was cut off");
            // An untitled document keeps its proposed name; a titled one shows only its file name.
            // entries follows the order of offered, so entries.at(i) names offered.at(i) below.
            entries.append({document.untitled ? document.name : QFileInfo(document.name).fileName(),
                            int(document.rows.size()), document.lastChange, note});
        }
        RecoveryDialog dialog(entries, &m_window);
        const bool restore = dialog.exec() == QDialog::Accepted;
        // The start-up window counts as untouched only if it is untitled, holds no sentence pairs
        // and is not modified; any other active window is kept open.
        MdiChild *untouched = m_window.activeMdiChild();
        if (untouched && (!untouched->isUntitled || !untouched->pairs()->isEmpty() || untouched->isWindowModified()))
            untouched = nullptr;
        // Restored or declined, every offered journal is moved aside; a failed move is only
        // reported.
        for (int i = 0; i < offered.size(); ++i) {
            const Found &found = offered.at(i);
            if (restore) {
                // Wired to closeChild as newFile does, so closing the last restored window still
                // resets the recording state.
                MdiChild *child = m_window.createMdiChild(&m_window);
                QObject::connect(child, &MdiChild::closeChild, &m_window, &MainWindow::closeChild);
                child->restore(found.document);
                if (found.document.skippedRecords > 0 || found.document.tornEnd) {
                    problems << tr("In %1 some changes could not be read and are missing: check the document "
                                   "before you save it.")
                                    .arg(entries.at(i).name);
                }
            }
            if (!m_window.journals->moveAside(found.file))
                problems << tr("%1 could not be moved to the folder \"recovered\".").arg(QDir::toNativeSeparators(found.file));
        }
        // setRecordIconsForNewWindow turns the state -1 (no window) into 0, and ChangeTitle runs
        // 10 ms later from the event loop, as after newFile.
        if (restore) {
            // The empty window of the start is not needed beside them.
            if (untouched)
                untouched->parentWidget()->close();
            m_window.setRecordIconsForNewWindow();
            QTimer::singleShot(10, &m_window, &MainWindow::ChangeTitle);
        }
    }
    // Problems from both phases appear in one warning, separated by blank lines.
    if (!problems.isEmpty())
        QMessageBox::warning(&m_window, tr("Application"), problems.join(QStringLiteral("\n\n")));
}
