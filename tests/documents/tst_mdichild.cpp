/*
 * Exercises the document window and main window through their real file dialogs and message boxes.
 * A MessageBoxAnswerer records each box's text and answers from a queue, and chooseInFileDialog
 * installs its dialog handler. init gives each test a scratch program directory, resets the
 * globals textMode and closing, and creates a new untitled window; cleanup destroys the window,
 * then the answerer, then the directory. Checks cover bytes written to disk, window titles, the
 * list models and how many questions were asked.
 */
#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "app/programdir.h"
#include "documents/mdichild.h"
#include "documents/mywrapitem.h"
#include "messageboxanswerer.h"
#include "testprogramdir.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The document window: naming, loading and saving through the real file
// dialogs and message boxes (answered by the test), copying and closing.
class tst_MdiChild : public QObject
{
    Q_OBJECT

private slots:
    // QSettings with default arguments stores values under the organization name, so the settings
    // written by these tests go under a name set here.
    void initTestCase();
    void init();
    void cleanup();

    void untitledNamesAreNeverReused();
    void loadPairsOrSourcesOnly_data();
    void loadPairsOrSourcesOnly();
    void loadFailureWarnsAndKeepsWindow();
    void saveAsAddsSuffixAndTitles_data();
    void saveAsAddsSuffixAndTitles();
    void failedSaveKeepsOldFile();
    void exportProposesCsvAndKeepsState();
    void inPlaceEditReachesTheList();
    void copyKeyCopiesCurrentSource();
    void closePromptOnlyWithSentences();
    void openAsksAboutTranslationsOnce();
    void saveAsAsksAboutTheFileWritten_data();
    void saveAsAsksAboutTheFileWritten();
    void untitledWindowMatchesNoFile();
    void failedOpenLeavesAUsableWindow();

private:
    QString path(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }
    // A failing QVERIFY here returns only from the helper.
    void writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &name) const;
    // Answers the next file dialog by choosing `fileName`; records what it proposed.
    void chooseInFileDialog(const QString &fileName);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageBoxAnswerer> answerer;
    std::unique_ptr<MdiChild> child;
    QString proposedFile;
};

void tst_MdiChild::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
}

void tst_MdiChild::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The program directory points at the temporary folder; openAsksAboutTranslationsOnce checks
    // that backupDir follows it.
    QVERIFY(useScratchProgramDir(dir->path()));
    textMode = 1;
    closing = false;
    answerer = std::make_unique<MessageBoxAnswerer>();
    child = std::make_unique<MdiChild>();
    child->newFile();
    proposedFile.clear();
}

void tst_MdiChild::cleanup()
{
    child.reset();
    answerer.reset();
    dir.reset();
}

void tst_MdiChild::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray tst_MdiChild::readFile(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The handler may be called several times for one dialog. The first call stamps a deadline 300 ms
// ahead, and later calls return until it passes. It then stores the dialog's current selection in
// proposedFile and either cancels, for an empty name, or types the name and accepts. Any dialog
// that is not a file dialog is rejected.
void tst_MdiChild::chooseInFileDialog(const QString &fileName)
{
    answerer->setDialogHandler([this, fileName](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (!fileDialog) {
            dialog->reject();
            return;
        }
        // The dialog's folder model loads asynchronously and restores the
        // initial selection when it is done: answer once it has settled.
        if (fileDialog->property("answerAfter").isNull()) {
            fileDialog->setProperty("answerAfter", QDateTime::currentMSecsSinceEpoch() + 300);
            return;
        }
        if (QDateTime::currentMSecsSinceEpoch() < fileDialog->property("answerAfter").toLongLong())
            return;
        const QStringList selected = fileDialog->selectedFiles();
        proposedFile = selected.isEmpty() ? QString() : selected.first();
        if (fileName.isEmpty()) {
            fileDialog->reject();
            return;
        }
        // Typing into the dialog's own name field makes the dialog treat the name as user input;
        // selectFile is used when that field is not found.
        if (auto *edit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(fileName);
        else
            fileDialog->selectFile(fileName);
        // Virtual: QFileDialog checks the name. Queued, because the check may
        // open a question that this handler's timer has to answer.
        QMetaObject::invokeMethod(fileDialog, "accept", Qt::QueuedConnection);
    });
}

void tst_MdiChild::untitledNamesAreNeverReused()
{
    const QString first = child->curFile;
    MdiChild second;
    second.newFile();
    MdiChild third;
    third.newFile();
    // Strips the 8 characters of "document" and the 4 of ".txt". For example, "document7.txt" has
    // size 13, so mid(8, 1) gives "7"; the next two windows must then be document8.txt and
    // document9.txt.
    const int n = first.mid(8, first.size() - 12).toInt();
    QVERIFY2(first.startsWith(QLatin1String("document")) && first.endsWith(QLatin1String(".txt")),
             qPrintable(first));
    QCOMPARE(second.curFile, QStringLiteral("document%1.txt").arg(n + 1));
    QCOMPARE(third.curFile, QStringLiteral("document%1.txt").arg(n + 2));
    // The title carries the "[*]" placeholder that shows the modified mark.
    QCOMPARE(child->windowTitle(), first + QStringLiteral("[*]"));
    QVERIFY(child->isUntitled);
}

void tst_MdiChild::loadPairsOrSourcesOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sourceOnly");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("translations");
    // Expected encoding codes: plain text 0, UTF-16 LE with a byte order mark 1, UTF-8 with a byte
    // order mark 2.
    QTest::addColumn<int>("encoding");

    QTest::addRow("two-lines-as-pairs") << QByteArray("a\nb\n") << false
                                        << QStringList{"a"} << QStringList{"b"} << 0;
    QTest::addRow("two-lines-source-only") << QByteArray("a\nb\n") << true
                                           << QStringList{"a", "b"} << QStringList{"", ""} << 0;
    // In pair mode lines alternate source and translation, so the odd third line "c" gets an empty
    // translation.
    QTest::addRow("utf8-mark-crlf") << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\nc\r\n") << false
                                    << QStringList{"a", "c"} << QStringList{"b", ""} << 2;
    // A blank sentence inside the document no longer ends it.
    QTest::addRow("blank-pair-inside") << QByteArray("a\nx\n \n \nb\ny\n") << false
                                       << QStringList{"a", "", "b"} << QStringList{"x", "", "y"} << 0;
    // Eight bytes are the four UTF-16 units of "a\nb\n", leaving out the literal's terminator.
    QTest::addRow("utf16-le") << (QByteArray("\xFF\xFE") + QByteArray::fromRawData(reinterpret_cast<const char *>(u"a\nb\n"), 8))
                              << false << QStringList{"a"} << QStringList{"b"} << 1;
}

void tst_MdiChild::loadPairsOrSourcesOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sourceOnly);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, translations);
    QFETCH(int, encoding);

    writeFile(QStringLiteral("doc.txt"), bytes);
    QVERIFY(child->loadFile(path(QStringLiteral("doc.txt")), sourceOnly));
    QCOMPARE(child->list1, sources);
    QCOMPARE(child->list2, translations);
    QCOMPARE(child->model1->stringList(), sources);
    QCOMPARE(child->encoding, encoding);
    // A successful load titles the window with the bare file name, clears the modified mark,
    // starts the timer and asks nothing.
    QCOMPARE(child->windowTitle(), QStringLiteral("doc.txt[*]"));
    QVERIFY(!child->isWindowModified());
    QVERIFY(!child->isUntitled);
    QVERIFY(child->timer->isActive());
    QVERIFY(answerer->texts.isEmpty());
}

void tst_MdiChild::loadFailureWarnsAndKeepsWindow()
{
    const QString before = child->curFile;
    // A failed load shows one warning naming the file and leaves the untitled name in place.
    QVERIFY(!child->loadFile(path(QStringLiteral("missing.txt")), false));
    QCOMPARE(answerer->texts.size(), 1);
    QVERIFY(answerer->texts.first().contains(QLatin1String("missing.txt")));
    QCOMPARE(child->curFile, before);
    QVERIFY(child->isUntitled);
}

void tst_MdiChild::saveAsAddsSuffixAndTitles_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addRow("plain-name") << QStringLiteral("notes") << QStringLiteral("notes.txt");
    // A name with lower-case ".txt" anywhere, as in old.txt.bak, is written as typed; "notes.TXT"
    // still gets ".txt" appended.
    QTest::addRow("upper-case-suffix") << QStringLiteral("notes.TXT") << QStringLiteral("notes.TXT.txt");
    QTest::addRow("suffix-inside") << QStringLiteral("old.txt.bak") << QStringLiteral("old.txt.bak");
}

void tst_MdiChild::saveAsAddsSuffixAndTitles()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    // Two sources and one translation: the file ends with the second source and an empty line for
    // its missing translation, after a UTF-8 byte order mark.
    child->pairs()->setAll(QStringList{QStringLiteral("第一句"), QStringLiteral("第二句")}, QStringList{QStringLiteral("ᠨᠢᠭᠡ")});
    chooseInFileDialog(path(typed));
    QString chosen;
    QVERIFY(child->saveAs(chosen));
    QCOMPARE(chosen, path(written));
    QCOMPARE(child->curFile, path(written));
    QCOMPARE(child->windowTitle(), written + QStringLiteral("[*]"));
    QVERIFY(!child->isWindowModified());
    QVERIFY(!child->isUntitled);
    // Every source sentence is written, also the one still waiting for its translation.
    QCOMPARE(readFile(written), QByteArray("\xEF\xBB\xBF") + QStringLiteral("第一句\nᠨᠢᠭᠡ\n第二句\n\n").toUtf8());

    MdiChild reopened;
    QVERIFY(reopened.loadFile(path(written), false));
    QCOMPARE(reopened.list1, child->list1);
    QCOMPARE(reopened.list2, (QStringList{QStringLiteral("ᠨᠢᠭᠡ"), QString()}));
}

void tst_MdiChild::failedSaveKeepsOldFile()
{
    writeFile(QStringLiteral("kept.txt"), "old content\n");
    QVERIFY(child->loadFile(path(QStringLiteral("kept.txt")), true));
    child->pairs()->setAll(QStringList{QStringLiteral("new")}, {});
    // A directory named folder.txt cannot be opened as a file, so the save must fail with one
    // warning. The directory must stay, and the window's own file, kept.txt, must be left
    // untouched.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.txt")));

    QVERIFY(!child->saveFile(path(QStringLiteral("folder.txt"))));
    QCOMPARE(answerer->texts.size(), 1);
    QVERIFY(QFileInfo(path(QStringLiteral("folder.txt"))).isDir());
    QCOMPARE(readFile(QStringLiteral("kept.txt")), QByteArray("old content\n"));
}

void tst_MdiChild::exportProposesCsvAndKeepsState()
{
    writeFile(QStringLiteral("report.txt"), "a,b\nx\n");
    QVERIFY(child->loadFile(path(QStringLiteral("report.txt")), false));
    // The export dialog proposes report.csv, derived from report.txt. The typed name "sheet" is
    // used without a suffix, and the window's current file does not change.
    chooseInFileDialog(path(QStringLiteral("sheet")));
    QString chosen;
    QVERIFY(child->saveAsTabFile(chosen));
    QCOMPARE(QFileInfo(proposedFile).fileName(), QStringLiteral("report.csv"));
    QCOMPARE(chosen, path(QStringLiteral("sheet")));
    // The source containing a comma is quoted, and each source and its translation share one line.
    QCOMPARE(readFile(QStringLiteral("sheet")), QByteArray("\xEF\xBB\xBF\"a,b\",x\n"));
    QCOMPARE(child->curFile, path(QStringLiteral("report.txt")));

    chooseInFileDialog(QString()); // cancelled
    QVERIFY(!child->saveAsTabFile(chosen));
}

void tst_MdiChild::inPlaceEditReachesTheList()
{
    child->pairs()->setAll(QStringList{QStringLiteral("a"), QStringLiteral("b")}, QStringList{QStringLiteral("x"), QStringLiteral("y")});
    // An in-place edit through model1 must reach the sentence list, so the blank row that
    // addUpItem inserts above row 0 comes with "b corrected" and not "b".
    QVERIFY(child->model1->setData(child->model1->index(1, 0), QStringLiteral("b corrected")));
    child->view1->setCurrentIndex(child->model1->index(0, 0));
    child->addUpItem();
    QCOMPARE(child->model1->stringList(),
             (QStringList{QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("b corrected")}));
}

void tst_MdiChild::copyKeyCopiesCurrentSource()
{
    child->pairs()->setAll(QStringList{QStringLiteral("第一句"), QStringLiteral("第二句")}, QStringList{QStringLiteral("x"), QStringLiteral("y")});
    child->view1->setCurrentIndex(child->model1->index(1, 0));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Ctrl+C sent to the window copies the source at the current row, row 1.
    QKeyEvent copyKey(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(child.get(), &copyKey);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("第二句"));

    // copyAll2 copies each translation followed by a newline.
    child->copyAll2();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x\ny\n"));
    child->pairs()->setAll(child->list1, {});
    child->copyAll2(); // only empty translations: the clipboard keeps its text
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x\ny\n"));
}

void tst_MdiChild::closePromptOnlyWithSentences()
{
    // A window with no sentences closes without a question and emits closeChild once.
    QSignalSpy closed(child.get(), &MdiChild::closeChild);
    QVERIFY(child->close());
    QVERIFY(answerer->texts.isEmpty());
    QCOMPARE(closed.count(), 1);

    MdiChild withText;
    withText.newFile();
    withText.pairs()->setAll(QStringList{QStringLiteral("a")}, QStringList{QStringLiteral("x")});
    withText.show();
    answerer->queue(QMessageBox::Cancel);
    QVERIFY(!withText.close());
    // Each of the three closes asks once: Cancel keeps the window, Save on an untitled window
    // opens Save As, where cancelling also keeps it, and Discard closes it.
    answerer->queue(QMessageBox::Save); // untitled: Save As, whose dialog is cancelled
    chooseInFileDialog(QString());
    QVERIFY(!withText.close());
    answerer->queue(QMessageBox::Discard);
    QVERIFY(withText.close());
    QCOMPARE(answerer->texts.size(), 3);
}

void tst_MdiChild::openAsksAboutTranslationsOnce()
{
    writeFile(QStringLiteral("pair.txt"), "a\nb\n");
    MainWindow window;
    window.show();
    // The handler stays installed, so the second open below picks the same file.
    chooseInFileDialog(path(QStringLiteral("pair.txt")));
    answerer->queue(QMessageBox::No); // not a translated file: every line is a sentence
    window.open();
    // The main window starts with one untitled subwindow; opening the file adds a second.
    // Answering No loads every line as a source.
    QCOMPARE(window.mdiArea->subWindowList().size(), 2);
    QCOMPARE(window.activeMdiChild()->list1, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(backupDir, dir->path());
    const int questions = answerer->texts.size();
    QVERIFY2(questions == 1, qPrintable(answerer->texts.join(QLatin1Char('|'))));

    // Opening a file that is already open activates its window without a new window or question.
    window.open(); // already open: activated, no question
    QCOMPARE(window.mdiArea->subWindowList().size(), 2);
    QCOMPARE(answerer->texts.size(), questions);
}

void tst_MdiChild::saveAsAsksAboutTheFileWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("answer");
    // Before, the dialog checked "notes", then ".txt" was appended and
    // notes.txt was replaced without a question.
    QTest::addRow("bare-name-over-existing-txt") << "notes" << "notes.txt" << int(QMessageBox::Yes);
    // Yes replaces the existing file, No refuses it; in each case the typed name gets ".txt"
    // appended before the question.
    QTest::addRow("other-suffix-refused") << "notes.md" << "notes.md.txt" << int(QMessageBox::No);
    QTest::addRow("other-suffix-accepted") << "notes.md" << "notes.md.txt" << int(QMessageBox::Yes);
}

void tst_MdiChild::saveAsAsksAboutTheFileWritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, answer);

    writeFile(written, "old\n");
    child->pairs()->setAll({QStringLiteral("新")}, {QStringLiteral("ᠰᠢᠨ᠎ᠡ")});
    chooseInFileDialog(path(typed));
    answerer->queue(QMessageBox::StandardButton(answer));
    QString chosen;
    const bool replace = answer == QMessageBox::Yes;
    // Exactly one question names the file actually written. saveAs returns whether it was
    // replaced, the old content stays only when refused, and the window stays untitled only when
    // refused.
    QCOMPARE(child->saveAs(chosen), replace);
    QCOMPARE(answerer->texts.size(), 1);
    QVERIFY2(answerer->texts.first().contains(written), qPrintable(answerer->texts.first()));
    QCOMPARE(readFile(written) == QByteArray("old\n"), !replace);
    QCOMPARE(child->isUntitled, !replace);
}

// Before, an untitled window's proposed name was resolved against the
// working directory, so a file saved under that name there could not be
// opened: the untitled window was activated instead.
void tst_MdiChild::untitledWindowMatchesNoFile()
{
    MainWindow window;
    window.show();
    // The untitled window's proposed name is bare, for example documentN.txt; a file of that name
    // is written in a directory made current for the open.
    const QString proposed = window.activeMdiChild()->curFile;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    writeFile(proposed, "a\nb\n");
    chooseInFileDialog(path(proposed));
    answerer->queue(QMessageBox::Yes);
    window.open();
    // The working directory is restored before the checks, since a failing QCOMPARE would return
    // and leave it changed.
    QDir::setCurrent(previous);
    QCOMPARE(window.mdiArea->subWindowList().size(), 2);
    QCOMPARE(window.activeMdiChild()->list1, QStringList{QStringLiteral("a")});
}

// Before, the window left by a failed open had no fonts and sizes: its
// columns were zero wide, and dictation into it was invisible.
void tst_MdiChild::failedOpenLeavesAUsableWindow()
{
    MainWindow window;
    window.show();
    // The NUL byte makes the load fail after the translations question is answered Yes.
    writeFile(QStringLiteral("binary.txt"), QByteArray("a\0b\n", 4));
    chooseInFileDialog(path(QStringLiteral("binary.txt")));
    answerer->queue(QMessageBox::Yes);
    window.open();
    // The window made for the failed open stays, and it must still have a nonzero column step and
    // line width in both views' delegates.
    QCOMPARE(window.mdiArea->subWindowList().size(), 2);
    QCOMPARE(answerer->texts.size(), 2); // the question, then the failure
    MdiChild *left = window.activeMdiChild();
    QVERIFY(left->isUntitled);
    for (SentenceView *view : {left->view1, left->view2}) {
        const auto *delegate = qobject_cast<const MyWrapItem *>(view->itemDelegate());
        QVERIFY(delegate->columnStep > 0);
        QVERIFY(delegate->lineWidth > 0);
    }
}

QTEST_MAIN(tst_MdiChild)
#include "tst_mdichild.moc"
