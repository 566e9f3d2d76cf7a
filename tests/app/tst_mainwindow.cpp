/*
 * Drives the translator's main window through its public members and the program-wide settings
 * variables, building one fresh window per test. init gives each test a scratch program directory,
 * clears the shared translation queue and the recording and closing flags, and creates a
 * MessageBoxAnswerer. The answerer records the titles and texts of message boxes and answers them
 * from a queue or through a dialog handler. startWith then writes INI values and builds and shows
 * the window, and tests call menu slots directly and check the active MdiChild's lists, the queued
 * requests and the INI files written back. cleanup drops the window before the answerer and the
 * directory.
 */
#include "app/appresources.h"
#include "app/globals.h"
#include "app/inisettings.h"
#include "app/mainwindow.h"
#include "app/programdir.h"
#include "documents/mdichild.h"
#include "messageboxanswerer.h"
#include "testprogramdir.h"
#include "translation/translationqueue.h"

#include <QAction>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QToolBar>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

// A fixture whose window, answerer and directory are all rebuilt for each test, while the settings
// variables it reads and writes are program-wide and must be reset by hand.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test; init and cleanup run around each test function below.
    void initTestCase();
    void init();
    void cleanup();

    // Each slot from here runs as one test, and a slot ending in _data supplies the rows for the
    // slot of the same name without it.
    void firstStartGivesDefaults();
    void englishInterfaceWritesEnglishFile();
    void qtCatalogueTranslatesCancel();
    void menusFollowActiveWindow();
    void itemCommandGuards_data();
    void itemCommandGuards();
    void itemCommandsOnUnequalLists_data();
    void itemCommandsOnUnequalLists();
    void clearAsksAndEmptiesBothLists();
    void translateAllQueuesEveryRowForItsWindow();
    void windowMenuEntries();
    void exitQuestion_data();
    void exitQuestion();
    void exitAsksAgainAfterWindowRefused();
    void autoSaveWritesEverySentence();
    void autoSaveIntervalIsClamped_data();
    void autoSaveIntervalIsClamped();
    void defaultColoursRestoreBoth();
    void serverChangeAsksForRestartOnlyForSpeech_data();
    void serverChangeAsksForRestartOnlyForSpeech();
    void editStyleDialogAppliesLayout();
    void languageBoxShowsARefusedChoiceUndone();
    void englishInterfaceShowsNoCatalogueKeys();
    void fontChangeMeasuresAgain();

private:
    // Writes INI contents into the scratch program directory, then builds the window.
    void startWith(const QMap<QString, QString> &mainIni = {});
    // Every test that uses it has called startWith first, and a first start opens exactly one
    // document window, as firstStartGivesDefaults checks.
    MdiChild *activeChild() const { return window->activeMdiChild(); }
    // Translations may be shorter than sources: the missing partners are kept as empty strings, as
    // the -short rows of itemCommandsOnUnequalLists show.
    void fill(MdiChild *child, const QStringList &sources, const QStringList &translations);
    // A key missing from the file reads as an empty string, which
    // englishInterfaceWritesEnglishFile uses to prove a key was never written there.
    QString iniValue(const QString &file, const QString &key) const;

    // New for each test and dropped last in cleanup, after the window that may still write into
    // it.
    std::unique_ptr<QTemporaryDir> dir;
    // Created in init before any window exists, and reset only after the window is gone.
    std::unique_ptr<MessageBoxAnswerer> answerer;
    // Null until startWith builds it.
    std::unique_ptr<MainWindow> window;
};

void tst_MainWindow::initTestCase()
{
    // Makes the embedded resources available, among them the :/lang catalogues loaded by
    // qtCatalogueTranslatesCancel.
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
    QCoreApplication::setApplicationName(QStringLiteral("VeldrinTest"));
}

void tst_MainWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The window's INI files and its autosave folder "file" are then read and written inside the
    // scratch directory.
    QVERIFY(useScratchProgramDir(dir->path()));
    // These are program-wide and would leak from one test into the next. -1 is the value
    // recordState has with no document window, as menusFollowActiveWindow checks, and building the
    // window sets it to 0.
    closing = false;
    recordState = -1;
    // The queue is a singleton, so clearing it lets translateAllQueuesEveryRowForItsWindow count
    // only its own requests.
    TranslationQueue::instance().clear();
    answerer = std::make_unique<MessageBoxAnswerer>();
}

void tst_MainWindow::cleanup()
{
    window.reset();
    answerer.reset();
    dir.reset();
}

// Each test calls this once, first, with only the keys it needs. Values are INI text, so numbers
// and colours are given as strings such as "35" or "-1".
void tst_MainWindow::startWith(const QMap<QString, QString> &mainIni)
{
    {
        // The inner block ends this object's life before MainWindow is constructed, so the window
        // starts from the values as written.
        IniSettings ini(dir->path() + QStringLiteral("/Veldrin.ini"));
        for (auto it = mainIni.cbegin(); it != mainIni.cend(); ++it)
            ini.setValue(it.key(), it.value());
    }
    // Settings changed after construction need their own apply call, as fontChangeMeasuresAgain
    // does with applyFonts.
    window = std::make_unique<MainWindow>();
    window->show();
    // Lets the language-change pass and the delayed title update run.
    QTest::qWait(50);
}

void tst_MainWindow::fill(MdiChild *child, const QStringList &sources, const QStringList &translations)
{
    // setAll replaces both lists and both models together; tests then read list1/list2 and
    // model1/model2 to see that they stay in step.
    child->pairs()->setAll(sources, translations);
}

QString tst_MainWindow::iniValue(const QString &file, const QString &key) const
{
    return IniSettings(dir->path() + QLatin1Char('/') + file).value(key).toString();
}

void tst_MainWindow::firstStartGivesDefaults()
{
    // With no INI contents every setting takes its default.
    startWith();
    QCOMPARE(recognitionLanguage, 0);
    QCOMPARE(realtimeMode, false);
    QCOMPARE(scoreThreshold, 20);
    QCOMPARE(textMode, 1);
    QCOMPARE(editStyle, 0);
    // The autosave interval is in milliseconds, one minute here.
    QCOMPARE(window->autoSaveTimer->interval(), 60 * 1000);
    // Colours are compared as unsigned so that the expected value can be written in hex.
    QCOMPARE(uint(listBackColor), 0xFFDFEBF7u);
    QCOMPARE(uint(listSelColor), 0xFF09B5F7u);
    QCOMPARE(window->mdiArea->subWindowList().size(), 1);
    QCOMPARE(recordState, 0);
    // The Chinese interface, combo index 0, keeps its settings in Veldrin.ini.
    QVERIFY(window->settingsPath.endsWith(QLatin1String("/Veldrin.ini")));
    // The interface comes up in Chinese.
    // A maximised document window appends its own name to the title.
    QVERIFY2(window->windowTitle().startsWith(QStringLiteral("汉-->蒙翻译")), qPrintable(window->windowTitle()));
    QCOMPARE(window->actionMenu->title(), QStringLiteral("录音操作"));
    QCOMPARE(window->modeCombo->currentText(), QStringLiteral("整句实时识别"));
    QCOMPARE(window->uiLanguageCombo->currentIndex(), 0);
}

void tst_MainWindow::englishInterfaceWritesEnglishFile()
{
    // uilang 1 selects the English interface; the other two keys show that start-up values still
    // come from Veldrin.ini, although the interface then switches settingsPath to Veldrinen.ini.
    startWith({{QStringLiteral("action/uilang"), QStringLiteral("1")},
               {QStringLiteral("action/setTextMode"), QStringLiteral("0")},
               {QStringLiteral("action/uiScore"), QStringLiteral("35")}});
    QCOMPARE(window->uiLanguageCombo->currentIndex(), 1);
    QVERIFY(window->windowTitle().startsWith(QLatin1String("Chinese-->Mongolian Translator")));
    QCOMPARE(window->actionMenu->title(), QStringLiteral("&Action"));
    QVERIFY(window->settingsPath.endsWith(QLatin1String("/Veldrinen.ini")));
    // Start-up reads came from the main file.
    QCOMPARE(textMode, 0);
    QCOMPARE(scoreThreshold, 35);

    // With the English interface, the direction switch writes action/lang only to Veldrinen.ini,
    // and the main file stays without the key.
    window->LangWWItem();
    QCOMPARE(iniValue(QStringLiteral("Veldrinen.ini"), QStringLiteral("action/lang")), QStringLiteral("1"));
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/lang")), QString());
    QVERIFY(window->windowTitle().startsWith(QLatin1String("Mongolian-->Chinese Translator")));

    // Back to Chinese: "action/uilang" goes to the main file and later writes too.
    window->uiLanguageCombo->setCurrentIndex(0);
    // Switching the box back to index 0 writes uilang to the main file at once. settingsPath
    // returns to Veldrin.ini, so LangCNItem writes lang=0 there while Veldrinen.ini keeps its 1.
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/uilang")), QStringLiteral("0"));
    window->LangCNItem();
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/lang")), QStringLiteral("0"));
    QCOMPARE(iniValue(QStringLiteral("Veldrinen.ini"), QStringLiteral("action/lang")), QStringLiteral("1"));
}

void tst_MainWindow::qtCatalogueTranslatesCancel()
{
    QTranslator translator;
    // The catalogue must be in the resources under exactly this name and path.
    QVERIFY(translator.load(QStringLiteral("qt_zh_CN.qm"), QStringLiteral(":/lang")));
    QCOMPARE(translator.translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

void tst_MainWindow::menusFollowActiveWindow()
{
    startWith();
    QVERIFY(window->saveAct->isEnabled());
    QVERIFY(window->tileAct->isEnabled());
    // Paste is enabled only in text mode 0; updateMenus recomputes it from the global, which is
    // then put back to its default.
    QVERIFY(!window->pasteAct->isEnabled()); // text mode 1

    textMode = 0;
    window->updateMenus();
    QVERIFY(window->pasteAct->isEnabled());
    textMode = 1;

    // An empty document closes without any message box. With no window left, recordState returns
    // to -1 and every document action is disabled.
    window->mdiArea->closeAllSubWindows(); // empty documents close without a question
    QTest::qWait(20);
    QVERIFY(answerer->texts.isEmpty());
    QCOMPARE(recordState, -1);
    const QList<QAction *> disabled = {window->saveAct, window->saveAsAct, window->saveAsTabAct,
                                       window->closeAct, window->closeAllAct, window->tileAct,
                                       window->cascadeAct, window->nextAct, window->previousAct,
                                       window->pasteAct};
    for (QAction *action : disabled)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    window->updateWindowMenu();
    // The last action of the window menu is its separator, hidden when there is no window to list.
    QVERIFY(!window->windowMenu->actions().last()->isVisible()); // the separator action
}

void tst_MainWindow::itemCommandGuards_data()
{
    // Each row breaks one condition checkItemCommand needs: no recording, an active window, text
    // mode 1 and at least one item. The passes row meets all of them. warning is the expected
    // message in its catalogue-key form, or empty when no message is expected.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("warning");

    const QStringList some = {QStringLiteral("a")};
    QTest::addRow("recording") << 1 << true << 1 << some << QStringLiteral("请先停止录音");
    QTest::addRow("no-window") << 0 << false << 1 << some << QStringLiteral("No Active Window");
    QTest::addRow("comma-mode") << 0 << true << 0 << some << QStringLiteral("请先把显示方式切换到每句显示为一行");
    QTest::addRow("no-items") << 0 << true << 1 << QStringList() << QStringLiteral("No Items");
    QTest::addRow("passes") << 0 << true << 1 << some << QString();
}

void tst_MainWindow::itemCommandGuards()
{
    QFETCH(int, state);
    QFETCH(bool, withWindow);
    QFETCH(int, mode);
    QFETCH(QStringList, sources);
    QFETCH(QString, warning);

    startWith();
    if (withWindow)
        fill(activeChild(), sources, sources);
    else
        window->mdiArea->closeAllSubWindows();
    // Set after startWith, since building the window resets recordState to 0.
    recordState = state;
    textMode = mode;

    const bool passed = window->checkItemCommand();
    // Restored before any QCOMPARE can return early, so a failing row still leaves the defaults
    // for the next row.
    textMode = 1;
    recordState = 0;
    QCOMPARE(passed, warning.isEmpty());
    if (warning.isEmpty()) {
        QVERIFY2(answerer->texts.isEmpty(), qPrintable(answerer->texts.join(QLatin1Char('|'))));
        return;
    }
    // A refused command shows exactly one message.
    QVERIFY2(answerer->texts.size() == 1, qPrintable(answerer->texts.join(QLatin1Char('|'))));
    // Texts the catalogue does not know are shown in English.
    const QString shown = answerer->texts.first();
    // The shown text is either the key itself or its MainWindow translation in the loaded
    // catalogue.
    QVERIFY2(shown == warning || QCoreApplication::translate("MainWindow", warning.toUtf8()) == shown,
             qPrintable(shown));
}

void tst_MainWindow::itemCommandsOnUnequalLists_data()
{
    // sources and translations hold the lists expected after the command. The window starts from
    // a,b,c with x,y,z, or with only x when the command ends in -short. An added row holds a
    // single space in both lists.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("translations");

    const QStringList abc = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QStringList xyz = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

    // Add-up on row 0 inserts before the first row.
    QTest::addRow("add-up-row-0")
        << "up" << 0 << QStringList{" ", "a", "b", "c"} << QStringList{" ", "x", "y", "z"};
    // On row 2 of three, add-up inserts at index 2 and pushes c to index 3.
    QTest::addRow("add-up-last-row-inserts-before-it")
        << "up" << 2 << QStringList{"a", "b", " ", "c"} << QStringList{"x", "y", " ", "z"};
    // Add-down on the last row leaves both lists unchanged.
    QTest::addRow("add-down-last-row-does-nothing") << "down" << 2 << abc << xyz;
    // Add-down on row 0 inserts at index 1.
    QTest::addRow("add-down-middle")
        << "down" << 0 << QStringList{"a", " ", "b", "c"} << QStringList{"x", " ", "y", "z"};
    QTest::addRow("delete-middle") << "delete" << 1 << QStringList{"a", "c"} << QStringList{"x", "z"};
    // Three sources and one translation: rows 1 and 2 wait for theirs. Each
    // row keeps its partner (an empty one while waiting), so a row without
    // translation is inserted at and deleted like any other.
    QTest::addRow("pending-translations-add-up")
        << "up-short" << 1 << QStringList{"a", " ", "b", "c"} << QStringList{"x", " ", "", ""};
    // Row 2 of a,b,c has an empty partner, and deleting it leaves a,b with x and one empty
    // partner.
    QTest::addRow("pending-translations-delete") << "delete-short" << 2 << QStringList{"a", "b"}
                                                  << QStringList{"x", ""};
    // Deleting row 0 takes x with a, so only the two empty partners of b and c remain.
    QTest::addRow("pending-translations-delete-row-0")
        << "delete-short" << 0 << QStringList{"b", "c"} << QStringList{"", ""};
}

void tst_MainWindow::itemCommandsOnUnequalLists()
{
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, translations);

    startWith();
    MdiChild *child = activeChild();
    // The suffix only chooses the starting translations; the prefix chooses the command, so
    // up-short runs addUpItem.
    const bool shortTranslations = command.endsWith(QLatin1String("-short"));
    fill(child, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         shortTranslations ? QStringList{QStringLiteral("x")}
                           : QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    // The commands act on the current row of the source view.
    child->view1->setCurrentIndex(child->model1->index(row, 0));

    if (command.startsWith(QLatin1String("up")))
        window->addUpItem();
    else if (command.startsWith(QLatin1String("down")))
        window->addDownItem();
    else
        window->deleteItem();

    // Both the stored lists and the models behind the two views must match, so the displayed rows
    // stay paired with the stored ones.
    QCOMPARE(child->list1, sources);
    QCOMPARE(child->list2, translations);
    QCOMPARE(child->model1->stringList(), sources);
    QCOMPARE(child->model2->stringList(), translations);
    // No guard fires, because startWith leaves text mode 1 and recordState 0.
    QVERIFY(answerer->texts.isEmpty());
}

void tst_MainWindow::clearAsksAndEmptiesBothLists()
{
    startWith();
    MdiChild *child = activeChild();
    fill(child, {QStringLiteral("a")}, {QStringLiteral("x")});

    // The first answer refuses and the row stays; the second agrees and empties both lists and the
    // translation model.
    answerer->queue(QMessageBox::No);
    window->clearItem();
    QCOMPARE(child->list1.size(), 1);

    answerer->queue(QMessageBox::Yes);
    window->clearItem();
    QVERIFY(child->list1.isEmpty());
    QVERIFY(child->list2.isEmpty());
    QVERIFY(child->model2->stringList().isEmpty());
    // Each call asked exactly once.
    QCOMPARE(answerer->texts.size(), 2);
}

void tst_MainWindow::translateAllQueuesEveryRowForItsWindow()
{
    startWith();
    MdiChild *child = activeChild();
    // No translations are given, so every row is waiting for one.
    fill(child, {QStringLiteral("一"), QStringLiteral("@@0007 二"), QStringLiteral("三")}, {});
    window->tranallItem();
    const QList<TranslationRequest> queued = TranslationQueue::instance().snapshot();
    QCOMPARE(queued.size(), 3);
    for (int row = 0; row < 3; ++row) {
        // Each request carries the row's sentence id, its text as list1 holds it and a pointer to
        // this document window, in row order.
        QCOMPARE(queued.at(row).sentence, child->pairs()->idAt(row));
        QCOMPARE(queued.at(row).text, child->list1.at(row));
        QCOMPARE(queued.at(row).window.data(), static_cast<QObject *>(child));
    }

    // After clearing, transelItem queues only the current row, row 1 here.
    TranslationQueue::instance().clear();
    child->view1->setCurrentIndex(child->model1->index(1, 0));
    window->transelItem();
    QCOMPARE(TranslationQueue::instance().size(), 1);
    QCOMPARE(TranslationQueue::instance().snapshot().first().sentence, child->pairs()->idAt(1));
}

void tst_MainWindow::windowMenuEntries()
{
    startWith();
    // Nine more documents make ten, one more than the nine entries that get a numbered
    // accelerator.
    for (int i = 1; i < 10; ++i)
        window->newFile();
    QTest::qWait(20);
    const QList<QMdiSubWindow *> windows = window->mdiArea->subWindowList();
    QCOMPARE(windows.size(), 10);

    window->updateWindowMenu();
    QList<QAction *> entries;
    for (QAction *action : window->windowMenu->actions()) {
        // The window entries are the only checkable actions in this menu.
        if (action->isCheckable())
            entries.append(action);
    }
    QCOMPARE(entries.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QString name = qobject_cast<MdiChild *>(windows.at(i)->widget())->userFriendlyCurrentFile();
        // Entries 1 to 9 get an & on their number, so i=0 gives "&1 " followed by the name; the
        // tenth is a plain "10 " followed by the name.
        const QString expected = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name)
                                       : QStringLiteral("10 %1").arg(name);
        QCOMPARE(entries.at(i)->text(), expected);
        // Only the active subwindow's entry is checked.
        QCOMPARE(entries.at(i)->isChecked(), windows.at(i) == window->mdiArea->activeSubWindow());
    }

    // Triggering the third entry activates the third subwindow.
    entries.at(2)->trigger();
    QCOMPARE(window->mdiArea->activeSubWindow(), windows.at(2));
}

void tst_MainWindow::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addRow("yes-exits") << int(QMessageBox::Yes) << true;
    QTest::addRow("no-keeps-everything") << int(QMessageBox::No) << false;
}

void tst_MainWindow::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);

    startWith();
    answerer->queue(QMessageBox::StandardButton(answer));
    // close() returns whether the window accepted. One exit question is asked, and on Yes the
    // empty document closes along with the window.
    QCOMPARE(window->close(), closed);
    QCOMPARE(answerer->texts.size(), 1);
    QCOMPARE(window->mdiArea->subWindowList().isEmpty(), closed);
}

// Before, a refused exit left the exit confirmed, so the next close request
// quit at once without asking and without asking the windows to save.
void tst_MainWindow::exitAsksAgainAfterWindowRefused()
{
    startWith();
    fill(activeChild(), {QStringLiteral("句子")}, {QStringLiteral("ᠦᠭᠦᠯᠡ")});

    answerer->queue(QMessageBox::Yes);     // exit?
    answerer->queue(QMessageBox::Cancel);  // save changes? -> the window refuses
    QVERIFY(!window->close());
    QCOMPARE(answerer->texts.size(), 2);
    QCOMPARE(window->mdiArea->subWindowList().size(), 1);
    // The refused exit must leave closing false, so the next close request asks again.
    QVERIFY(!closing);

    answerer->queue(QMessageBox::Yes);
    answerer->queue(QMessageBox::Discard);
    QVERIFY(window->close());
    QCOMPARE(answerer->texts.size(), 4);
    // The third text is the exit question once more, not a save question.
    QCOMPARE(answerer->texts.at(2), answerer->texts.at(0));
}

void tst_MainWindow::autoSaveWritesEverySentence()
{
    startWith();
    fill(activeChild(), {QStringLiteral("一"), QStringLiteral("二")}, {QStringLiteral("ᠨᠢᠭᠡ")});
    // Run directly instead of waiting for the timer.
    window->MyTimerSlot(); // creates the missing "file" folder
    QFile file(dir->path() + QStringLiteral("/file/tempfile.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte-order mark and holds each row as its source line and
    // then its translation line. 二 has no translation, so it is followed by an empty line.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("一\nᠨᠢᠭᠡ\n二\n\n").toUtf8());
}

void tst_MainWindow::autoSaveIntervalIsClamped_data()
{
    // Stored minutes become the timer interval. Zero or a non-number gives 1 and anything above 30
    // gives 30; for example "5" gives 5*60*1000 = 300000 ms.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("minutes");
    QTest::addRow("five") << QStringLiteral("5") << 5;
    QTest::addRow("zero") << QStringLiteral("0") << 1;
    QTest::addRow("not-a-number") << QStringLiteral("often") << 1;
    QTest::addRow("too-large") << QStringLiteral("500") << 30;
}

void tst_MainWindow::autoSaveIntervalIsClamped()
{
    QFETCH(QString, stored);
    QFETCH(int, minutes);
    startWith({{QStringLiteral("action/autoSave"), stored}});
    QCOMPARE(window->autoSaveTimer->interval(), minutes * 60 * 1000);
}

// Clicks the named buttons of the next dialog, in order (the last one is
// usually "okButton" or "cancelButton").
static std::function<void(QDialog *)> clickInDialog(const QStringList &buttons)
{
    // The names are copied into the handler, so it stays valid after the caller's list is gone. A
    // missing button logs a warning and rejects the dialog, so the dialog still ends.
    return [buttons](QDialog *dialog) {
        for (const QString &name : buttons) {
            auto *button = dialog->findChild<QAbstractButton *>(name);
            if (!button) {
                qWarning("no button %s", qPrintable(name));
                dialog->reject();
                return;
            }
            button->click();
        }
    };
}

void tst_MainWindow::defaultColoursRestoreBoth()
{
    // Colours are stored as signed 32-bit integers; -1 has every bit set.
    startWith({{QStringLiteral("action/listbackcolor"), QStringLiteral("-1")},
               {QStringLiteral("action/listselcolor"), QStringLiteral("-256")}});
    QCOMPARE(listBackColor, -1);
    // defaultButton resets both colours and okButton accepts.
    answerer->setDialogHandler(clickInDialog({QStringLiteral("defaultButton"), QStringLiteral("okButton")}));
    window->setColorItem();
    QCOMPARE(uint(listBackColor), 0xFFDFEBF7u);
    QCOMPARE(uint(listSelColor), 0xFF09B5F7u);
    // 0xFFDFEBF7 is 4292865015, and minus 2^32 that is -2102281; 0xFF09B5F7 likewise gives
    // -16140809.
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/listbackcolor")),
             QStringLiteral("-2102281"));
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/listselcolor")),
             QStringLiteral("-16140809"));
}

void tst_MainWindow::serverChangeAsksForRestartOnlyForSpeech_data()
{
    // In the first row only the two translation hosts change and no restart question comes. In the
    // second the speech host changes as well, and exactly one question is asked.
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("asked");
    QTest::addRow("translation-hosts-only") << QString() << false;
    QTest::addRow("speech-host-changed") << QStringLiteral("  http://10.0.0.2:8888 ") << true;
}

void tst_MainWindow::serverChangeAsksForRestartOnlyForSpeech()
{
    QFETCH(QString, voice);
    QFETCH(bool, asked);
    startWith();
    // The three line edits are found in child order: the speech host, then the MW and the CN
    // translation hosts, as the INI checks below confirm.
    answerer->setDialogHandler([voice](QDialog *dialog) {
        dialog->findChild<QAbstractButton *>(QStringLiteral("otherServerButton"))->click();
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 3);
        edits.at(0)->setText(voice);
        edits.at(1)->setText(QStringLiteral(" http://127.0.0.1:9000 "));
        edits.at(2)->setText(QStringLiteral("http://127.0.0.1:9001"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    answerer->queue(QMessageBox::No); // no restart
    window->setNetworkActItem();
    // Surrounding spaces are trimmed before the hosts are saved.
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/TranslateHostMW")),
             QStringLiteral("http://127.0.0.1:9000"));
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/TranslateHostCN")),
             QStringLiteral("http://127.0.0.1:9001"));
    QCOMPARE(answerer->texts.size(), asked ? 1 : 0);
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/VoiceHost")), voice.trimmed());
    // Answering No to the restart keeps the window open and closing false.
    QVERIFY(window->isVisible());
    QVERIFY(!closing);
}

void tst_MainWindow::editStyleDialogAppliesLayout()
{
    startWith();
    // The two choices are clicked in order, then OK accepts them.
    answerer->setDialogHandler(clickInDialog({QStringLiteral("verticalButton"), QStringLiteral("commaButton"),
                                              QStringLiteral("okButton")}));
    window->setShowEditActItem();
    QCOMPARE(editStyle, 1);
    QCOMPARE(textMode, 0);
    // The layout applies to the open document at once and is saved to the main file.
    QCOMPARE(activeChild()->orientation(), Qt::Vertical);
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/setEditStyle")), QStringLiteral("1"));
    QCOMPARE(iniValue(QStringLiteral("Veldrin.ini"), QStringLiteral("action/setTextMode")), QStringLiteral("0"));
    QVERIFY(window->pasteAct->isEnabled());
    // init does not reset textMode, so the test restores its default itself.
    textMode = 1;
}

// Before, the box kept showing "English" while the interface stayed Chinese.
void tst_MainWindow::languageBoxShowsARefusedChoiceUndone()
{
    startWith();
    // A language change is refused while recording, and the box must fall back to index 0 with the
    // settings path and menu titles still Chinese.
    recordState = 1;
    window->uiLanguageCombo->setCurrentIndex(1);
    recordState = 0;
    QCOMPARE(window->uiLanguageCombo->currentIndex(), 0);
    QVERIFY(window->settingsPath.endsWith(QLatin1String("/Veldrin.ini")));
    QCOMPARE(window->actionMenu->title(), QStringLiteral("录音操作"));
}

// Texts the user reads: titles, labels, buttons, box entries, actions and
// their tips, below `widget`.
static QStringList visibleTexts(const QWidget *widget)
{
    // findChildren searches recursively, so nested labels, menus and actions are included. Empty
    // texts are kept here and skipped by the caller.
    QStringList texts{widget->windowTitle()};
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : widget->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *box : widget->findChildren<QGroupBox *>())
        texts << box->title();
    for (const QComboBox *combo : widget->findChildren<QComboBox *>()) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    for (const QMenu *menu : widget->findChildren<QMenu *>())
        texts << menu->title();
    for (const QToolBar *bar : widget->findChildren<QToolBar *>())
        texts << bar->windowTitle();
    for (const QAction *action : widget->findChildren<QAction *>())
        texts << action->text() << action->statusTip() << action->toolTip();
    return texts;
}

// Before, the English interface showed the catalogue's keys: "aboutContents",
// "Corvane", "Total Letter0", "norecording", "CurLang" and more.
void tst_MainWindow::englishInterfaceShowsNoCatalogueKeys()
{
    startWith({{QStringLiteral("action/uilang"), QStringLiteral("1")}});
    QStringList texts = visibleTexts(window.get());
    // The status bar message is taken right after start-up.
    texts << window->statusBar()->currentMessage();

    // The answerer records the about box's title and text.
    window->about();
    texts << answerer->titles << answerer->texts;
    // The dialogs of the Setting menu, as far as they open on their own.
    answerer->setDialogHandler([&texts](QDialog *dialog) {
        texts << visibleTexts(dialog);
        dialog->reject();
    });
    window->setColorItem();
    window->setPauseMarkActItem();
    window->setShowEditActItem();
    window->setNetworkActItem();
    window->setAutoSaveItem();
    window->setFontItem();
    window->setFontItemWW();
    // The context menus of a document window.
    MdiChild *child = activeChild();
    fill(child, {QStringLiteral("a")}, {QStringLiteral("x")});
    child->view1->setCurrentIndex(child->model1->index(0, 0));
    child->view2->setCurrentIndex(child->model2->index(0, 0));
    for (int side = 0; side < 2; ++side) {
        // Armed before the popup opens: after 50 ms it collects the active popup's actions and
        // their tips, if a popup is up, and closes the menu.
        QTimer::singleShot(50, this, [&texts] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *action : menu->actions())
                    texts << action->text() << action->statusTip();
                menu->close();
            }
        });
        if (side == 0)
            child->popupMenu(QPoint(5, 5));
        else
            child->popupMenu2(QPoint(5, 5));
    }

    // Identifiers, not words: joined words with an inner capital, the
    // catalogue's lower-case keys, and the letter count without its words.
    static const QRegularExpression key(QStringLiteral(
        "^(\\S*[a-z][A-Z]\\S*|[A-Z][a-z]+[A-Z]+\\S*|norecording|Corvane|setting|aboutContents|Total Letter\\d*)$"));
    // Examples: "CurLang" matches the first alternative, with "r" followed by "L", and "Total
    // Letter0" the last; "Total letters: 0" matches none, since the spaces stop every \S* run.
    int checked = 0;
    for (QString text : qAsConst(texts)) {
        // Accelerator ampersands are removed, so "&Action" is checked as "Action".
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            continue;
        ++checked;
        QVERIFY2(!key.match(text.trimmed()).hasMatch(), qPrintable(QStringLiteral("a bare key is shown: ") + text));
    }
    // Requiring over 150 checked texts ensures the collection really reached the menus and
    // dialogs.
    QVERIFY2(checked > 150, qPrintable(QString::number(checked)));
    QVERIFY(texts.contains(QStringLiteral("Chinese-->Mongolian")));
    QVERIFY(texts.contains(QStringLiteral("Total letters: 0")));
}

// Measurements are kept per sentence; a new font must not reuse them.
void tst_MainWindow::fontChangeMeasuresAgain()
{
    startWith();
    MdiChild *child = activeChild();
    // A long translation, so that its drawn width grows with the font size.
    fill(child, {QStringLiteral("你好")}, {QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ ᠪᠢᠴᠢᠭ ᠣᠷᠴᠢᠭᠤᠯᠬᠤ ᠬᠥᠭᠵᠢᠯ ᠮᠠᠯᠴᠢᠨ ᠬᠤᠷᠠᠯ")});
    // Gives the views time to lay out and measure the rows.
    QTest::qWait(20);
    const int before = child->view2->visualRect(child->model2->index(0, 0)).width();
    QVERIFY(before > 0);
    QFont large(QStringLiteral("SimSun"), 60);
    // The font is saved as its QFont key under langfont/f1 in the current settings file, and
    // applyFonts picks it up from there.
    IniSettings(window->settingsPath).setValue(QStringLiteral("langfont/f1"), large.key());
    window->applyFonts();
    const int after = child->view2->visualRect(child->model2->index(0, 0)).width();
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(after)));
    // The source view's row takes the same new width, so the two lists stay aligned.
    QCOMPARE(child->view1->visualRect(child->model1->index(0, 0)).width(), after);
}

// Builds the application object the widgets need and runs every test slot.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
