/*
 * Checks that documents left open by a run that ended without closing its windows come back at the
 * next start. runAndCrash builds a first main window, lets a test edit it, then destroys it
 * without closing its documents, which leaves their journal files in the journal folder.
 * startAgain installs a dialog handler on the fixture's answerer that records each row of the
 * recovery dialog's "documentList" tree as "name|count" in listed and clicks the named button,
 * then builds the second window whose start shows that dialog. Each test then checks the restored
 * windows, the journal folder and its "recovered" subfolder, and the translation queue.
 */
#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/documentjournal.h"
#include "documents/journaldirectory.h"
#include "documents/mdichild.h"
#include "programfixture.h"
#include "translation/plcthread.h"

#include <QAbstractButton>
#include <QDir>
#include <QLockFile>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// What a run that did not end properly leaves behind comes back at the next
// start: the main window finds the journals, asks once, and restores or
// keeps them aside.
class tst_Recovery : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoreBringsBackEveryDocument();
    void declinedJournalsAreKeptAside();
    void runningInstanceKeepsItsJournals();
    void cleanCloseLeavesNothing();
    void damagedJournalIsRestoredWithAWarning();

private:
    // A main window whose windows end without closing, like a killed program.
    void runAndCrash(const std::function<void(MainWindow &)> &work);
    void startAgain(const QString &button);
    QString journalFolder() const { return dir->filePath(QStringLiteral("journal")); }
    QStringList files(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.vjournal")}, QDir::Files);
    }

    std::unique_ptr<MainWindow> window;
    QStringList listed;   // the documents the recovery dialog listed
};

void tst_Recovery::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
}

void tst_Recovery::init()
{
    QVERIFY(setUp());
    textMode = 1;
    // listed is a member that outlives each test, so it is emptied here; otherwise the counts
    // compared below would include rows from an earlier test's dialog.
    listed.clear();
}

void tst_Recovery::cleanup()
{
    // The window goes first because tearDown removes the answerer and the scratch directory, which
    // the window's journals live in.
    window.reset();
    tearDown();
}

void tst_Recovery::runAndCrash(const std::function<void(MainWindow &)> &work)
{
    auto first = std::make_unique<MainWindow>();
    first->worker->stopWorker();
    first->show();
    // Gives the shown window a short spell of event processing before the test's work runs on it.
    QTest::qWait(20);
    work(*first);
    first.reset();
    // Runs any pending deleteLater calls so objects the first window scheduled for deletion are
    // gone before the next window starts and looks at the journals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Recovery::startAgain(const QString &button)
{
    // The answerer calls this from its 10 ms timer for any modal dialog that is not a message box;
    // a dialog without the named button is rejected instead.
    answerer->setDialogHandler([this, button](QDialog *dialog) {
        if (auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("documentList"))) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
        }
        if (auto *clicked = dialog->findChild<QAbstractButton *>(button))
            clicked->click();
        else
            dialog->reject();
    });
    // The handler is installed before this window exists, so the recovery dialog it shows while
    // starting is already answered.
    window = std::make_unique<MainWindow>();
    window->worker->stopWorker();
    window->show();
    // Leaves time for the answerer's timer to reach the dialog and for the chosen restore to
    // finish.
    QTest::qWait(50);
}

void tst_Recovery::restoreBringsBackEveryDocument()
{
    const QString file = dir->filePath(QStringLiteral("talk.txt"));
    QString untitledName;
    // The untitled document gets three sentences in three states: translated, failed and waiting.
    // The second document is saved to talk.txt and then edited again, so its journal holds a
    // change the file lacks.
    runAndCrash([&](MainWindow &first) {
        MdiChild *untitled = first.activeMdiChild();
        untitledName = untitled->curFile;
        SentencePairs &pairs = *untitled->pairs();
        pairs.append(QStringLiteral("你好"));
        pairs.append(QStringLiteral("谢谢"));
        pairs.append(QStringLiteral("再见"));
        pairs.placeTranslation(pairs.idAt(0), QStringLiteral("ᠰᠠᠶᠢᠨ"), 0, 0);
        pairs.markFailed(pairs.idAt(1), 0, 0, QStringLiteral("Connection refused"), QStringLiteral("zh>mn default"), 0);
        pairs.markWaiting(2, 0);

        MdiChild *saved = first.createMdiChild(&first);
        saved->newFile();
        saved->pairs()->append(QStringLiteral("会议"));
        QVERIFY(saved->saveFile(file));
        saved->pairs()->append(QStringLiteral("开始"));
    });
    // One journal per open document: the untitled one and talk.txt.
    QCOMPARE(files(journalFolder()).size(), 2);

    startAgain(QStringLiteral("restoreButton"));
    QCOMPARE(listed.size(), 2);
    // The second column is the sentence count: "|3" for the three untitled sentences and "|2" for
    // talk.txt's two.
    QVERIFY2(listed.contains(untitledName + QStringLiteral("|3")), qPrintable(listed.join(QLatin1Char(','))));
    QVERIFY2(listed.contains(QStringLiteral("talk.txt|2")), qPrintable(listed.join(QLatin1Char(','))));

    // The empty window of the start gave way to the restored ones.
    QCOMPARE(window->documentWindows().size(), 2);
    MdiChild *talk = nullptr;
    MdiChild *untitled = nullptr;
    for (MdiChild *child : window->documentWindows())
        (child->isUntitled ? untitled : talk) = child;
    QVERIFY(talk && untitled);
    QCOMPARE(untitled->list1, (QStringList{"你好", "谢谢", "再见"}));
    QCOMPARE(untitled->list2, (QStringList{"ᠰᠠᠶᠢᠨ", "", ""}));
    QCOMPARE(int(untitled->pairs()->translationState(1)), int(SentencePairs::TranslationState::Failed));
    QCOMPARE(untitled->curFile, untitledName);
    QVERIFY(untitled->isWindowModified());
    QCOMPARE(talk->list1, (QStringList{"会议", "开始"}));
    QCOMPARE(talk->curFile, file);
    QVERIFY(talk->isWindowModified());
    // The sentence that was waiting is sent again.
    QCOMPARE(TranslationQueue::instance().size(), 1);
    QCOMPARE(TranslationQueue::instance().snapshot().first().text, QStringLiteral("再见"));
    // Restored or not, the old journals are kept aside.
    QCOMPARE(files(journalFolder() + QStringLiteral("/recovered")).size(), 2);
}

void tst_Recovery::declinedJournalsAreKeptAside()
{
    runAndCrash([](MainWindow &first) { first.activeMdiChild()->pairs()->append(QStringLiteral("你好")); });
    startAgain(QStringLiteral("doNotRestoreButton"));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(window->documentWindows().size(), 1);
    QVERIFY(window->activeMdiChild()->pairs()->isEmpty());
    // Declining still moves the journal out of the journal folder, which is why the next start
    // below lists nothing.
    QCOMPARE(files(journalFolder() + QStringLiteral("/recovered")).size(), 1);

    // Asked once: the next start finds nothing.
    window.reset();
    listed.clear();
    startAgain(QStringLiteral("restoreButton"));
    QVERIFY(listed.isEmpty());
}

// Two programs at once: the second must not take the first one's journal.
void tst_Recovery::runningInstanceKeepsItsJournals()
{
    QVERIFY(QDir().mkpath(journalFolder()));
    {
        // The child is destroyed at the end of this scope, leaving a journal that holds one
        // sentence, as an unfinished run would.
        MdiChild elsewhere;
        auto journal = std::make_shared<DocumentJournal>(journalFolder() + QStringLiteral("/alive1-77-1.vjournal"));
        elsewhere.setJournal(journal);
        elsewhere.pairs()->append(QStringLiteral("别人的"));
    }
    QLockFile alive(journalFolder() + QStringLiteral("/alive1-77.lock"));
    // A stale lock time of 0 makes QLockFile never treat the lock as stale, so it counts as held
    // for as long as this test holds it.
    alive.setStaleLockTime(0);
    QVERIFY(alive.tryLock(0)); // held by this process, which runs
    startAgain(QStringLiteral("restoreButton"));
    QVERIFY(listed.isEmpty());
    // The journal stays in the journal folder and is not moved to "recovered", since its owner's
    // lock is held.
    QCOMPARE(files(journalFolder()), QStringList{QStringLiteral("alive1-77-1.vjournal")});
}

void tst_Recovery::cleanCloseLeavesNothing()
{
    startAgain(QStringLiteral("restoreButton"));
    window->activeMdiChild()->pairs()->append(QStringLiteral("你好"));
    // An open document already has its journal while it is being edited, not only after a crash.
    QCOMPARE(files(journalFolder()).size(), 1);
    // Closing the modified document asks whether to save; Discard is answered so that the close
    // goes through.
    answerer->queue(QMessageBox::Discard);
    window->mdiArea->closeAllSubWindows();
    QVERIFY(files(journalFolder()).isEmpty());
}

void tst_Recovery::damagedJournalIsRestoredWithAWarning()
{
    runAndCrash([](MainWindow &first) {
        SentencePairs &pairs = *first.activeMdiChild()->pairs();
        for (int i = 0; i < 5; ++i)
            pairs.append(QStringLiteral("第%1句话").arg(i));
    });
    const QString journal = journalFolder() + QLatin1Char('/') + files(journalFolder()).first();
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Cutting 7 bytes from the end and overwriting the middle byte with 'X' damages two places in
    // the five sentences written above.
    bytes.chop(7); // the last record cut off
    bytes[bytes.size() / 2] = 'X';
    file.resize(0);
    file.write(bytes);
    file.close();

    startAgain(QStringLiteral("restoreButton"));
    QCOMPARE(window->documentWindows().size(), 1);
    const QStringList restored = window->activeMdiChild()->list1;
    // Of five sentences, at least two are expected back and never all five, since at least the
    // cut-off last one is lost.
    QVERIFY2(restored.size() >= 2 && restored.size() < 5, qPrintable(restored.join(QLatin1Char(','))));
    // Exactly one message box, the warning, must have been answered, and its text must not be
    // empty.
    QVERIFY2(answerer->texts.size() == 1 && !answerer->texts.first().isEmpty(),
             qPrintable(answerer->texts.join(QLatin1Char('|'))));
}

QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
