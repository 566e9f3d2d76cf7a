/*
 * Drives the main window in the comma presentation (textMode 0) through its own entry points and
 * through synthetic keys, clicks, input-method commits and ResultEvents. It checks the editors'
 * texts against the sentence lists, the saved file and the journal. Each test calls start() first.
 * cleanup destroys the window and restores textMode and mongolianPauseMark, so no test inherits
 * another's mode. Results never pass through the SDK: post() hands them to the window at once, and
 * translateQueued() answers every queued translation request in one go.
 */
#include "app/appresources.h"
#include "app/globals.h"
#include "dialogs/qlogindialog.h"
#include "app/mainwindow.h"
#include "app/settingskeys.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorwidget.h"
#include "dirir/views/textrenderer.h"
#include "documents/commapresentation.h"
#include "documents/documentfile.h"
#include "documents/documentjournal.h"
#include "documents/journalreader.h"
#include "documents/mdichild.h"
#include "programfixture.h"
#include "speech/resultevent.h"
#include "speech/resulthandler.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

// The separator the Chinese editor shows after every sentence, the last one included; committed in
// the editor, it also splits a sentence.
const QString cn = QStringLiteral("\uFF0C");
// The separator after every Mongolian sentence while the pause mark is 0; it ends in a space, and
// with pause mark 1 the space alone remains.
const QString mn = QStringLiteral("\u060C ");

} // namespace

// The comma presentation in the program (text mode 0): the document
// window's editors, dictation and translations arriving in them, the user's
// typing folded into the sentences, and the Edit menu. This program runs
// twice in the suite: offscreen, and on a real X server (Xvfb), where keys
// and clicks are dispatched as on a desktop.
class tst_CommaView : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textModeShowsTheEditors();
    void dictationGoesToTheRecordingsWindowOnly();
    void newWindowKeepsTheTextOfOthers();
    void typedTextSurvivesTheNextSentenceAndIsSaved();
    void interimPhraseIsShownAndReplaced();
    void editMenuActsOnTheEditor();
    void typingClicksAndDragsInTheSourceEditor();
    void columnsTakeTheArrowKeysAlongTheText();
    void typedTextReachesTheRecoveryJournal();
    void middleButtonPastesTheSelection();
    void contextMenuSpeaksTheInterfaceLanguage();
    void pauseMarkChoiceShowsAtOnce();

private:
    void start();
    // Defaults to 1, the number every test passes to beginRecording, so the results belong to that
    // recording.
    void post(ResultEvent::Kind kind, const QString &text, int recording = 1);
    void translateQueued();
    MdiChild *child() const { return window->activeMdiChild(); }
    // A point inside the character cell that starts at offset.
    static QPoint pointOf(dirir::TextEditorWidget *editor, int offset);
    // Sends the text as an input method's commit with no preedit, so it is inserted as typed text
    // without a platform input method.
    static void commit(QWidget *surface, const QString &text);

    // Owned by the test so that cleanup can destroy it between setting and clearing closing.
    std::unique_ptr<MainWindow> window;
};

void tst_CommaView::initTestCase()
{
    Veldrin::initResources();
    Veldrin::addFontSubstitutes();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
    // Logged because the suite runs this program both offscreen and under Xvfb, and some tests
    // behave differently on each.
    qInfo("platform: %s", qPrintable(QGuiApplication::platformName()));
}

void tst_CommaView::init()
{
    // Fails the test at once when the fixture cannot be set up; recognitionLanguage is reset so
    // that every test starts from the same language.
    QVERIFY(setUp());
    recognitionLanguage = 0;
}

void tst_CommaView::cleanup()
{
    // Null when a test failed before start(), since the previous cleanup reset it.
    if (window)
        window->stopItem();
    // Raised only around the destruction, so the next test starts with closing false.
    closing = true;
    window.reset();
    closing = false;
    // Back to 1, the one-sentence-per-line lists, and to pause mark 0, the values the other tests
    // expect.
    textMode = 1;
    mongolianPauseMark = 0;
    tearDown();
}

void tst_CommaView::start()
{
    window = startActiveWindow();
    QVERIFY(window);
    QVERIFY(child());
    // Set before applyTextMode, which reads the global to choose between the editors and the
    // lists.
    textMode = 0;
    window->applyTextMode();
    window->applyFonts();
}

void tst_CommaView::post(ResultEvent::Kind kind, const QString &text, int recording)
{
    QCoreApplication::postEvent(window.get(), new ResultEvent(kind, text, recording));
    // Flushing right after posting makes delivery synchronous: by the next line the window has
    // handled the event, as it would later have handled a callback's post.
    QCoreApplication::sendPostedEvents(window.get());
}

void tst_CommaView::translateQueued()
{
    const QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    // Cleared after the snapshot, so nothing is answered twice. Each answer is "t" before the
    // source text: 第一句 becomes t第一句.
    TranslationQueue::instance().clear();
    for (const TranslationRequest &request : requests)
        window->postTranslation(request, QLatin1Char('t') + request.text);
    // Delivers anything postTranslation posted, so the translations are in place before the caller
    // compares.
    QCoreApplication::sendPostedEvents(window.get());
}

QPoint tst_CommaView::pointOf(dirir::TextEditorWidget *editor, int offset)
{
    dirir::TextRenderer *renderer = editor->controller()->textRenderer();
    const QPoint at = renderer->positionForOffset(offset);
    const int half = renderer->lineHeight() / 2;
    // Two pixels into the cell and half a line across it, so the point falls inside the character
    // rather than on an edge. With lineHeight 20 it gives at + (2, 10) across and at + (10, 2) in
    // columns.
    return renderer->isVertical() ? at + QPoint(half, 2) : at + QPoint(2, half);
}

void tst_CommaView::commit(QWidget *surface, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(surface, &event);
}

void tst_CommaView::textModeShowsTheEditors()
{
    start();
    MdiChild *document = child();
    // Two pairs make each editor show both sentences, each followed by its separator.
    document->pairs()->setAll({QStringLiteral("第一句"), QStringLiteral("第二句")},
                              {QStringLiteral("ᠨᠢᠭᠡ"), QStringLiteral("ᠬᠣᠶᠠᠷ")});
    QVERIFY(document->editor1->isVisible());
    QVERIFY(document->editor2->isVisible());
    QVERIFY(!document->view1->isVisible());
    QCOMPARE(document->editor1->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二句") + cn);
    QCOMPARE(document->editor2->text(), QStringLiteral("ᠨᠢᠭᠡ") + mn + QStringLiteral("ᠬᠣᠶᠠᠷ") + mn);
    // Chinese across, Mongolian in columns.
    QVERIFY(!document->editor1->isVertical());
    QVERIFY(document->editor2->isVertical());
    // Paste is enabled in this mode only; the last check sees it disabled again with the lists.
    QVERIFY(window->pasteAct->isEnabled());
    window->showTotalLetters();
    // The status message must end in editor1's length in UTF-16 units, separators included: 3 + 1
    // + 3 + 1 = 8.
    QVERIFY2(window->statusBar()->currentMessage().endsWith(QString::number(document->editor1->text().size())),
             qPrintable(window->statusBar()->currentMessage()));
    // Back to one sentence per line: the lists again.
    textMode = 1;
    window->applyTextMode();
    QVERIFY(document->view1->isVisible());
    QVERIFY(!document->editor1->isVisible());
    QVERIFY(!window->pasteAct->isEnabled());
}

// Before, the texts of the comma presentation belonged to the process: with
// another window active, dictation wrote the recording window's whole text
// into that other window's editor.
void tst_CommaView::dictationGoesToTheRecordingsWindowOnly()
{
    start();
    MdiChild *target = child();
    // Binds recording 1 to target; post() also uses 1, so both results belong to this recording.
    window->results->beginRecording(1, target, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("第一句"));
    // newFile makes another window active. The short wait lets the switch of the active window
    // take effect before the second sentence arrives.
    window->newFile();
    QTest::qWait(30);
    MdiChild *other = child();
    QVERIFY(other != target);
    // Posted while other is active, yet it must still go to target.
    post(ResultEvent::FinalText, QStringLiteral("第二句"));
    // Translations follow the recording's window too: both end up in target's editor2.
    translateQueued();
    QCOMPARE(target->editor1->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二句") + cn);
    QCOMPARE(target->editor2->text(), QStringLiteral("t第一句") + mn + QStringLiteral("t第二句") + mn);
    QCOMPARE(other->editor1->text(), QString());
    QCOMPARE(other->editor2->text(), QString());
    QCOMPARE(other->pairs()->size(), 0);
}

// Before, a new window emptied the texts that the window being dictated
// into would show next.
void tst_CommaView::newWindowKeepsTheTextOfOthers()
{
    start();
    MdiChild *target = child();
    window->results->beginRecording(1, target, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("甲"));
    window->newFile();
    QTest::qWait(30);
    // Makes the first window, target, active again before the next sentence.
    window->setActiveSubWindow(window->mdiArea->subWindowList().first());
    post(ResultEvent::FinalText, QStringLiteral("乙"));
    QCOMPARE(target->editor1->text(), QStringLiteral("甲") + cn + QStringLiteral("乙") + cn);
    // list1 holds the sentences without separators, while the editor shows them with one each.
    QCOMPARE(target->list1, (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
}

// Before, the next dictated sentence set the editor's whole text from the
// recorded sentences: what the user had typed was gone.
void tst_CommaView::typedTextSurvivesTheNextSentenceAndIsSaved()
{
    start();
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("草原天气"));
    dirir::TextEditorController *controller = document->editor1->controller();
    // Offset 2 lies between 草原 and 天气.
    controller->moveCaretToOffset(2, false);
    controller->replaceSelection(QStringLiteral("的"), 196608);
    // A change in the editor is folded back into its sentence at once, before any further result
    // arrives.
    QCOMPARE(document->list1, QStringList{QStringLiteral("草原的天气")});
    post(ResultEvent::FinalText, QStringLiteral("很好"));
    QCOMPARE(document->editor1->text(), QStringLiteral("草原的天气") + cn + QStringLiteral("很好") + cn);
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原的天气"), QStringLiteral("很好")}));
    // The user's caret stays where the user left it.
    QCOMPARE(controller->textSelection()->constRange(0).caret(), 3);
    const QString file = dir->path() + QStringLiteral("/saved.txt");
    QVERIFY(document->saveFile(file));
    // Reading the file back shows that the typed character was saved as part of the first source.
    const DocumentFile::ReadResult read = DocumentFile::read(file, false);
    QVERIFY(read.ok());
    QCOMPARE(read.document.sources, (QStringList{QStringLiteral("草原的天气"), QStringLiteral("很好")}));
}

void tst_CommaView::interimPhraseIsShownAndReplaced()
{
    start();
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("第一句"));
    post(ResultEvent::InterimText, QStringLiteral("第二"));
    // An interim phrase is shown like a sentence, with its separator.
    QCOMPARE(document->editor1->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二") + cn);
    post(ResultEvent::InterimText, QStringLiteral("第二句话"));
    // The final text replaces the interim phrase in place: the list stays at two sentences.
    post(ResultEvent::FinalText, QStringLiteral("第二句话完"));
    QCOMPARE(document->editor1->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二句话完") + cn);
    QCOMPARE(document->list1.size(), 2);
}

void tst_CommaView::editMenuActsOnTheEditor()
{
    start();
    MdiChild *document = child();
    document->pairs()->setAll({QStringLiteral("ab"), QStringLiteral("cd")}, {QStringLiteral("x"), QStringLiteral("y")});
    dirir::TextEditorController *controller = document->editor1->controller();
    document->editor1->setFocus();
    // The Edit actions act on the focused editor. QTRY waits because focus may arrive
    // asynchronously on a real X server.
    QTRY_VERIFY(document->editor1->textEditorComponent()->hasFocus());
    controller->moveCaretToOffset(3, false);
    // editor1 reads ab, comma, cd, comma, so offsets 3 to 5 select cd.
    controller->moveCaretToOffset(5, true);
    window->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cd"));
    window->cut();
    // Cutting the whole of the second sentence leaves it empty rather than removing it.
    QCOMPARE(document->list1, (QStringList{QStringLiteral("ab"), QString()}));
    controller->moveCaretToOffset(0, false);
    window->paste();
    // Pasted at offset 0, the text goes into the first sentence.
    QCOMPARE(document->list1, (QStringList{QStringLiteral("cdab"), QString()}));
    QVERIFY2(window->statusBar()->currentMessage().endsWith(QString::number(document->editor1->text().size())),
             qPrintable(window->statusBar()->currentMessage()));
    // With the translation editor in use, the menu works there.
    document->editor2->setFocus();
    // Focus must move to editor2's component before the same Copy action copies from it.
    QTRY_VERIFY(document->editor2->textEditorComponent()->hasFocus());
    document->editor2->controller()->moveCaretToOffset(0, false);
    document->editor2->controller()->moveCaretToOffset(1, true);
    window->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x"));
}

// The user at the keyboard and the mouse: a click puts the caret, an input
// method commits Chinese there, a binding of two keys runs, a drag selects
// and typing replaces the selection; the Delete key deletes a character
// rather than running the window's Delete action. The sentences follow.
void tst_CommaView::typingClicksAndDragsInTheSourceEditor()
{
    start();
    MdiChild *document = child();
    document->pairs()->setAll({QStringLiteral("草原天气"), QStringLiteral("很好")}, {QString(), QString()});
    dirir::TextEditorWidget *editor = document->editor1;
    QWidget *surface = editor->textEditorComponent();
    // Geometry is brought up to date before pointOf turns offsets into pixels for the clicks.
    editor->updateGeometryComponents();

    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, 2));
    QTRY_VERIFY(surface->hasFocus());
    // The click at the cell of offset 2 puts the caret there, after 草原.
    QCOMPARE(editor->controller()->textSelection()->constRange(0).caret(), 2);
    commit(surface, QStringLiteral("的"));
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原的天气"), QStringLiteral("很好")}));

    // Latin keys as typed, then a two-key binding that selects everything.
    QTest::keyClicks(surface, QStringLiteral("ok"));
    // ok goes in at the caret, which the commit left at 3.
    QCOMPARE(document->list1.first(), QStringLiteral("草原的ok天气"));
    // bind returns true when the chord is accepted; Ctrl+K followed by A must then select the
    // whole text.
    QVERIFY(editor->controller()->keyMap()->bind(QStringLiteral("sel_all"), QStringLiteral("Ctrl+K, A")));
    QTest::keyClick(surface, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(surface, Qt::Key_A);
    QCOMPARE(editor->controller()->textSelection()->constRange(0).length(), editor->text().size());
    // Collapses the selection, so the drag below starts without one.
    QTest::keyClick(surface, Qt::Key_Right);

    // A drag over "ok" and a character typed over it.
    const int from = 3;
    // 草原的 occupy offsets 0 to 2, so ok spans 3 to 5.
    const int to = 5;
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, from));
    QTest::mouseMove(surface, pointOf(editor, to));
    QMouseEvent move(QEvent::MouseMove, pointOf(editor, to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Sent with the left button held, so that the editor sees a drag even if the move event that
    // QTest sends carries no button.
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, to));
    QCOMPARE(editor->controller()->textSelection()->selectedText(), QStringLiteral("ok"));
    QTest::keyClicks(surface, QStringLiteral("x"));
    QCOMPARE(document->list1.first(), QStringLiteral("草原的x天气"));

    // Delete takes the character after the caret; the item command (which
    // would warn in this mode) does not run.
    QTest::keyClick(surface, Qt::Key_Delete);
    QCOMPARE(document->list1.first(), QStringLiteral("草原的x气"));
    // answerer collects the texts of the dialogs shown; empty means the window's Delete action
    // never ran.
    QVERIFY(answerer->texts.isEmpty());

    // A separator typed ends the sentence: a new one begins.
    commit(surface, cn);
    // The caret was at 4 after the Delete, between 草原的x and 气, so the separator splits that
    // sentence in two.
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原的x"), QStringLiteral("气"), QStringLiteral("很好")}));
    // The translation list grows with the sources and keeps the pairs aligned.
    QCOMPARE(document->list2.size(), 3);
    // Undo takes the user's steps back.
    editor->controller()->undo();
    // One undo reverts the split.
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原的x气"), QStringLiteral("很好")}));
}

void tst_CommaView::columnsTakeTheArrowKeysAlongTheText()
{
    start();
    MdiChild *document = child();
    document->pairs()->setAll({QStringLiteral("甲"), QStringLiteral("乙")},
                              {QStringLiteral("ᠮᠣᠩᠭᠣᠯ"), QStringLiteral("ᠬᠡᠯᠡ")});
    dirir::TextEditorWidget *editor = document->editor2;
    QVERIFY(editor->isVertical());
    QWidget *surface = editor->textEditorComponent();
    editor->updateGeometryComponents();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, 0));
    QTRY_VERIFY(surface->hasFocus());
    QCOMPARE(editor->controller()->textSelection()->constRange(0).caret(), 0);
    QTest::keyClick(surface, Qt::Key_Down);
    // In columns, Down moves along the text: one character, from offset 0 to 1.
    QCOMPARE(editor->controller()->textSelection()->constRange(0).caret(), 1);
    QTest::keyClick(surface, Qt::Key_Down, Qt::ShiftModifier);
    // With Shift, the same key selects the next character instead.
    QCOMPARE(editor->controller()->textSelection()->selectedText(), QStringLiteral("ᠣ"));
}

// What the user types is the document's: a crash right after it loses nothing.
void tst_CommaView::typedTextReachesTheRecoveryJournal()
{
    start();
    MdiChild *document = child();
    const QString file = dir->path() + QStringLiteral("/window.journal");
    // Attached before any change, so that the edits reach the journal.
    document->setJournal(std::make_shared<DocumentJournal>(file));
    document->pairs()->setAll({QStringLiteral("草原")}, {QString()});
    dirir::TextEditorController *controller = document->editor1->controller();
    controller->moveCaretToOffset(2, false);
    // Inserting at offset 2 a text with a separator inside completes the first sentence as 草原天气
    // and starts a second one, 很好, without a separator after it.
    controller->replaceSelection(QStringLiteral("天气") + cn + QStringLiteral("很好"), 0);
    // Written out before the read, so the reader sees what a crash at this point would leave.
    document->journal()->sync();
    const JournalReader::Document read = JournalReader::read(file);
    QVERIFY2(read.readable(), qPrintable(read.problem));
    QCOMPARE(read.rows.size(), 2);
    QCOMPARE(read.rows.at(0).source, QStringLiteral("草原天气"));
    QCOMPARE(read.rows.at(1).source, QStringLiteral("很好"));
}

void tst_CommaView::middleButtonPastesTheSelection()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection clipboard (the suite runs this program under Xvfb too).");
    start();
    MdiChild *document = child();
    document->pairs()->setAll({QStringLiteral("草原天气")}, {QString()});
    dirir::TextEditorWidget *editor = document->editor1;
    QWidget *surface = editor->textEditorComponent();
    editor->updateGeometryComponents();
    // A drag selects and offers the selection to other programs.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, 0));
    QMouseEvent move(QEvent::MouseMove, pointOf(editor, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf(editor, 2));
    // QTRY because the selection may reach the clipboard asynchronously.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("草原"));
    // A middle click at offset 4, the end of the text, inserts the selection there.
    QTest::mouseClick(surface, Qt::MiddleButton, Qt::NoModifier, pointOf(editor, 4));
    QCOMPARE(document->list1, QStringList{QStringLiteral("草原天气草原")});
}

void tst_CommaView::contextMenuSpeaksTheInterfaceLanguage()
{
    start();
    QWidget *surface = child()->editor1->textEditorComponent();
    QStringList texts;
    // The menu runs inside sendEvent, so its actions are read from a timer that fires while it is
    // open; closing it lets sendEvent return.
    QTimer::singleShot(50, this, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    texts << action->text();
            }
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), surface->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(surface, &event);
    // Cut, Copy, Paste and Select All in Chinese, without separators, the interface language that
    // the fixture sets up.
    QCOMPARE(texts, (QStringList{QStringLiteral("剪切"), QStringLiteral("复制"), QStringLiteral("粘贴"),
                                 QStringLiteral("全选")}));
}

// QTEST_MAIN only needs the class declared, so the test defined below still runs; the moc include
// supplies the slots' meta-object code.
QTEST_MAIN(tst_CommaView)
#include "tst_commaview.moc"

// The Mongolian pause mark "add space" parts the Mongolian sentences by a
// space alone, in every open window as soon as it is chosen; a space the user
// types between Mongolian words stays in the sentence.
void tst_CommaView::pauseMarkChoiceShowsAtOnce()
{
    start();
    MdiChild *document = child();
    document->pairs()->setAll({QStringLiteral("第一句"), QStringLiteral("第二句")},
                              {QStringLiteral("ᠨᠢᠭᠡ"), QStringLiteral("ᠬᠣᠶᠠᠷ")});
    answerer->setDialogHandler([](QDialog *dialog) {
        // The pause-mark command opens a QLoginDialog with two radio buttons; the handler chooses
        // the second, "add space", and accepts.
        QVERIFY(qobject_cast<QLoginDialog *>(dialog));
        const QList<QRadioButton *> buttons = dialog->findChildren<QRadioButton *>();
        QCOMPARE(buttons.size(), 2);
        buttons.at(1)->setChecked(true);
        dialog->accept();
    });
    window->setPauseMarkActItem();
    QCOMPARE(mongolianPauseMark, 1);
    // With pause mark 1, each Mongolian sentence ends in a bare space, while the Chinese editor is
    // unchanged.
    QCOMPARE(document->editor2->text(), QStringLiteral("ᠨᠢᠭᠡ ᠬᠣᠶᠠᠷ "));
    QCOMPARE(document->editor1->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二句") + cn);

    dirir::TextEditorWidget *editor = document->editor2;
    editor->setFocus();
    // Offset 4 is the end of ᠨᠢᠭᠡ, the first sentence's four characters.
    editor->controller()->moveCaretToOffset(4, false);
    QTest::keyClick(editor->focusWidget(), Qt::Key_Space);
    commit(editor->focusWidget(), QStringLiteral("ᠪᠠ"));
    // The typed space stays inside the first sentence instead of starting a new one, so ᠪᠠ joins
    // it and the second translation is untouched.
    QCOMPARE(document->pairs()->translations(), (QStringList{QStringLiteral("ᠨᠢᠭᠡ ᠪᠠ"), QStringLiteral("ᠬᠣᠶᠠᠷ")}));
}
