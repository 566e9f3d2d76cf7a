/*
 * Builds and runs the main window: its actions, menus, toolbars and status fields, the MDI area of
 * document windows, and the helpers that do the work (SettingsCommands, ResultHandler,
 * RecordingControl, TranslationRetry, JournalDirectory, PlcThread). The constructor reads start-up
 * values from the main INI file into the globals, opens one empty document, starts the translation
 * worker and the recogniser, and schedules recovery and an optional recording for when the event
 * loop runs. Translation and recognition results reach the window as posted ResultEvents, and
 * event() hands them to ResultHandler or RecordingControl on the GUI thread. Most menu slots only
 * forward to those helpers; the item commands first pass checkItemCommand, and the save commands
 * hold savingGuard so that arriving recognised text waits until they end.
 */
#include "app/mainwindow.h"

#include "app/globals.h"
#include "app/inisettings.h"
#include "app/documentrecovery.h"
#include "app/mainwidget.h"
#include "app/programdir.h"
#include "app/settingscommands.h"
#include "app/settingskeys.h"
#include "documents/documentfile.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/documentjournal.h"
#include "documents/journaldirectory.h"
#include "documents/mdichild.h"
#include "speech/recordingcontrol.h"
#include "speech/resultevent.h"
#include "speech/resulthandler.h"
#include "speech/speechsdk.h"
#include "speech/translationretry.h"
#include "translation/plcthread.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalMapper>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lifetime of short confirmations such as "File saved", in milliseconds.
constexpr int statusMessageMs = 2000;
// Messages from ResultHandler stay ten seconds.
constexpr int resultMessageMs = 10000;
// Delay before ChangeTitle runs after a window is created or loaded.
constexpr int titleDelayMs = 10;
// Auto-save minutes from the settings are multiplied by this.
constexpr int minuteMs = 60 * 1000;
constexpr int toolBarIconSize = 48;

// Sets the record and stop icons to the pair that shows whether a recording runs.
void setPairIcons(QAction *runAct, QAction *stopAct, bool recording)
{
    // createActions gives the actions the idle pair, so a window where nothing was recorded yet
    // looks the same as one after a stop.
    runAct->setIcon(QIcon(recording ? QStringLiteral(":/images/Run1.png")
                                    : QStringLiteral(":/images/Run.png")));
    stopAct->setIcon(QIcon(recording ? QStringLiteral(":/images/Stop.png")
                                     : QStringLiteral(":/images/Stop1.png")));
}

// Texts of the actions and menus, kept in one table so that the language
// switch translates exactly what was created.
struct ActionText
{
    // Pointer to the QAction* member to retitle, so one table can reach any action of the window.
    QAction *MainWindow::*action;
    // Untranslated source text; QT_TRANSLATE_NOOP lists it in the catalogue under the MainWindow
    // context that tr() looks it up in.
    const char *text;
};

// The texts must be exactly those createActions passes to tr(); otherwise the language switch
// would give an action a text other than the one it had when it was created.
const ActionText actionTexts[] = {
    {&MainWindow::newAct, QT_TRANSLATE_NOOP("MainWindow", "&New")},
    {&MainWindow::openAct, QT_TRANSLATE_NOOP("MainWindow", "&Open...")},
    {&MainWindow::saveAct, QT_TRANSLATE_NOOP("MainWindow", "&Save")},
    {&MainWindow::saveAsAct, QT_TRANSLATE_NOOP("MainWindow", "Save &As...")},
    {&MainWindow::saveAsTabAct, QT_TRANSLATE_NOOP("MainWindow", "Save As Excel...")},
    {&MainWindow::exitAct, QT_TRANSLATE_NOOP("MainWindow", "E&xit")},
    {&MainWindow::cutAct, QT_TRANSLATE_NOOP("MainWindow", "Cu&t")},
    {&MainWindow::copyAct, QT_TRANSLATE_NOOP("MainWindow", "&Copy")},
    {&MainWindow::pasteAct, QT_TRANSLATE_NOOP("MainWindow", "&Paste")},
    {&MainWindow::closeAct, QT_TRANSLATE_NOOP("MainWindow", "Cl&ose")},
    {&MainWindow::closeAllAct, QT_TRANSLATE_NOOP("MainWindow", "Close &All")},
    {&MainWindow::tileAct, QT_TRANSLATE_NOOP("MainWindow", "&Tile")},
    {&MainWindow::cascadeAct, QT_TRANSLATE_NOOP("MainWindow", "&Cascade")},
    {&MainWindow::nextAct, QT_TRANSLATE_NOOP("MainWindow", "Ne&xt")},
    {&MainWindow::previousAct, QT_TRANSLATE_NOOP("MainWindow", "Pre&vious")},
    {&MainWindow::aboutAct, QT_TRANSLATE_NOOP("MainWindow", "A&bout")},
    {&MainWindow::runAct, QT_TRANSLATE_NOOP("MainWindow", "Record")},
    {&MainWindow::stopAct, QT_TRANSLATE_NOOP("MainWindow", "Stop")},
    {&MainWindow::transelAct, QT_TRANSLATE_NOOP("MainWindow", "translate selection")},
    {&MainWindow::tranallAct, QT_TRANSLATE_NOOP("MainWindow", "translate all")},
    {&MainWindow::retryAct, QT_TRANSLATE_NOOP("MainWindow", "Retry failed translations")},
    {&MainWindow::addUpAct, QT_TRANSLATE_NOOP("MainWindow", "Add Up")},
    {&MainWindow::addDownAct, QT_TRANSLATE_NOOP("MainWindow", "Add Down")},
    {&MainWindow::deleteAct, QT_TRANSLATE_NOOP("MainWindow", "&Delete")},
    {&MainWindow::clearAct, QT_TRANSLATE_NOOP("MainWindow", "Clear")},
    {&MainWindow::langCNAct, QT_TRANSLATE_NOOP("MainWindow", "LangCN")},
    {&MainWindow::langMWAct, QT_TRANSLATE_NOOP("MainWindow", "LangMW")},
    {&MainWindow::setFontAct, QT_TRANSLATE_NOOP("MainWindow", "SetFont")},
    {&MainWindow::setFontMWAct, QT_TRANSLATE_NOOP("MainWindow", "SetFontMW")},
    {&MainWindow::setColorAct, QT_TRANSLATE_NOOP("MainWindow", "SetColor")},
    {&MainWindow::setAutoSaveAct, QT_TRANSLATE_NOOP("MainWindow", "SetAutoSave")},
    {&MainWindow::setPauseMarkAct, QT_TRANSLATE_NOOP("MainWindow", "SetPauseMark")},
    {&MainWindow::setShowEditAct, QT_TRANSLATE_NOOP("MainWindow", "SetShowEdit")},
    {&MainWindow::setNetworkAct, QT_TRANSLATE_NOOP("MainWindow", "SetNetwork")},
};

// The same scheme for the menus that createMenus creates.
struct MenuText
{
    QMenu *MainWindow::*menu;
    const char *text;
};

// Titles must match the tr() texts used in createMenus.
const MenuText menuTexts[] = {
    {&MainWindow::fileMenu, QT_TRANSLATE_NOOP("MainWindow", "&File")},
    {&MainWindow::editMenu, QT_TRANSLATE_NOOP("MainWindow", "&Edit")},
    {&MainWindow::actionMenu, QT_TRANSLATE_NOOP("MainWindow", "&Action")},
    {&MainWindow::langMenu, QT_TRANSLATE_NOOP("MainWindow", "&Lang")},
    {&MainWindow::settingMenu, QT_TRANSLATE_NOOP("MainWindow", "&Setting")},
    {&MainWindow::windowMenu, QT_TRANSLATE_NOOP("MainWindow", "&Window")},
    {&MainWindow::helpMenu, QT_TRANSLATE_NOOP("MainWindow", "&Help")},
};

} // namespace

// Settings file beside the program; it holds all start-up values and is settingsPath for the
// Chinese interface.
QString MainWindow::mainSettingsPath()
{
    return Veldrin::programDir() + QStringLiteral("/Veldrin.ini");
}

// Becomes settingsPath when the interface language setting is 1.
QString MainWindow::englishSettingsPath()
{
    return Veldrin::programDir() + QStringLiteral("/Veldrinen.ini");
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/images/Application.png")));
    // Set first: MainWidget and other helpers reach the window through this global while the
    // constructor is still running.
    mainWindowInstance = this;
    settingsPath = mainSettingsPath();

    // settingsCommands must exist before newFile below, because createMdiChild applies its fonts
    // to each new window.
    settingsCommands = new SettingsCommands(*this);
    results = new ResultHandler(this);
    connect(results, &ResultHandler::message, this,
            [this](const QString &text) { statusBar()->showMessage(text, resultMessageMs); });
    // Only the active window's letter count is shown, so dictation into another window leaves the
    // status bar alone.
    connect(results, &ResultHandler::sentenceAdded, this, [this](MdiChild *child) {
        if (child == activeMdiChild())
            showTotalLetters();
    });
    // Journals live in the "journal" folder beside the program; DocumentRecovery later works
    // through this same object.
    journals = new JournalDirectory(Veldrin::programDir() + QStringLiteral("/journal"), this);
    recording = new RecordingControl(*this, *results);
    // The callback asks for the current windows each time, so windows opened later are included in
    // a retry.
    retry = new TranslationRetry([this] { return documentWindows(); }, this);
    // ResultHandler reports the outcome of each translation request to the retry tracker.
    connect(results, &ResultHandler::requestFailed, retry, &TranslationRetry::requestFailed);
    connect(results, &ResultHandler::requestSucceeded, retry, &TranslationRetry::requestSucceeded);
    worker = new PlcThread(this);
    autoSaveTimer = new QTimer(this);
    connect(autoSaveTimer, &QTimer::timeout, this, &MainWindow::MyTimerSlot);
    // No document window exists yet; newFile below turns this into 0 through
    // setRecordIconsForNewWindow.
    recordState = -1;

    // Both Chinese catalogues are installed at every start; an English
    // interface replaces the program's one below.
    qtTranslator = new QTranslator(this);
    // If the catalogue cannot be loaded the translator stays empty and Qt's own texts show
    // untranslated.
    qtTranslator->load(QStringLiteral("qt_zh_CN.qm"), QStringLiteral(":/lang"));
    QCoreApplication::installTranslator(qtTranslator);
    installAppTranslator(QStringLiteral("Veldrin_cn.qm"));

    // Start-up reads all come from the main settings file, also after the
    // interface language has pointed settingsPath at the English one.
    IniSettings startup(mainSettingsPath());
    // Values are stored as text; the default string applies when a key is missing, and toInt gives
    // 0 for a non-number, so "abc" means the Chinese interface.
    const int uiLanguage = startup.value(QLatin1String(SettingsKeys::uiLang), QStringLiteral("0")).toInt();
    // Only the value 1 points settingsPath at the English file.
    if (uiLanguage == 1)
        settingsPath = englishSettingsPath();
    // Phrase mode is on only for exactly 1.
    realtimeMode = startup.value(QLatin1String(SettingsKeys::realtime), QStringLiteral("0")).toInt() == 1;
    // Without a stored score the threshold is 20.
    scoreThreshold = startup.value(QLatin1String(SettingsKeys::uiScore), QStringLiteral("20")).toInt();
    editStyle = startup.value(QLatin1String(SettingsKeys::editStyle), QStringLiteral("0")).toInt();
    // Without a stored value the text mode is 1, one sentence per line.
    textMode = startup.value(QLatin1String(SettingsKeys::textMode), QStringLiteral("1")).toInt();

    // Created without a parent; MainWidget puts it into its splitter, which takes ownership.
    mdiArea = new QMdiArea;
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every change of the active sub-window enables or disables the document actions.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateMenus);
    windowMapper = new QSignalMapper(this);
    // The Window menu's entries are mapped to their sub-windows through this mapper.
    connect(windowMapper, &QSignalMapper::mappedWidget, this, &MainWindow::setActiveSubWindow);

    statusBar()->showMessage(tr("Ready"));
    // Order matters: the menus and toolbars add the actions createActions made, createToolBars
    // reads the pause mark from settingsPath chosen above, and updateMenus needs all actions to
    // exist.
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    updateMenus();
    setUnifiedTitleAndToolBarOnMac(true);

    // Must come after mdiArea exists, since MainWidget takes it through mainWindowInstance.
    mainWidget = new MainWidget(this);
    setCentralWidget(mainWidget);

    // Read before newFile, whose delayed ChangeTitle builds the window title from the recognition
    // language.
    recognitionLanguage = startup.value(QLatin1String(SettingsKeys::lang), QStringLiteral("0")).toInt();
    backupDir = startup.value(QLatin1String(SettingsKeys::backupDir), QString()).toString();
    statusBar()->showMessage(tr("Ready"));
    resize(1280, 800);

    // Every start opens one empty document; DocumentRecovery may close it again if it stays
    // untouched.
    newFile();

    // The combo holds index 0 after being filled, so setting 1 emits currentIndexChanged and the
    // lambda passes the second item's text to langChanged; setting 0 emits nothing. Any non-zero
    // stored value selects the second item.
    uiLanguageCombo->setCurrentIndex(uiLanguage != 0 ? 1 : 0);

    // The default strings equal Defaults::listBackColor and Defaults::listSelColor.
    listBackColor = startup.value(QLatin1String(SettingsKeys::listBackColor), QStringLiteral("-2102281")).toInt();
    listSelColor = startup.value(QLatin1String(SettingsKeys::listSelColor), QStringLiteral("-16140809")).toInt();
    // Without a stored value auto-save runs every minute; startAutoSave clamps whatever is stored.
    startAutoSave(startup.value(QLatin1String(SettingsKeys::autoSave), QStringLiteral("1")).toInt());

    // The worker and the recogniser start only once the first document window exists.
    worker->startWorker(this);
    recording->startRecognizer();
    // Once the window is up: what a run that did not end properly left.
    QTimer::singleShot(0, this, &MainWindow::startUp);
}

void MainWindow::startUp()
{
    // Recovery runs first, so a recording asked for with --record goes into the window that is
    // current after it.
    offerRecovery();
    if (recordAtStart)
        runItem();
}

void MainWindow::offerRecovery()
{
    // A temporary object: DocumentRecovery keeps no state beyond one offer call.
    DocumentRecovery(*this).offer();
}

MainWindow::~MainWindow()
{
    // No recogniser callback and no translation may reach a window being destroyed.
    SpeechSdk::shutdown();
    worker->stopWorker();
    QSettings userSettings;
    userSettings.setValue(QLatin1String(SettingsKeys::mainSize), size());
    // Deleting it explicitly runs its destructor now, while the splitter still holds the MDI area,
    // before Qt deletes the remaining children.
    delete mainWidget; // saves the splitter state
    mainWidget = nullptr;
    // Cleared only while it still points at this window.
    if (mainWindowInstance == this)
        mainWindowInstance = nullptr;
}

// A value outside 1 to 30 (a hand-edited file, a non-number) would make the
// timer fire continuously or never.
void MainWindow::startAutoSave(int minutes)
{
    // With the bounds 1 and 30: a stored 0 gives 60000 ms, a stored 45 gives 30 minutes.
    minutes = std::clamp(minutes, MinAutoSaveMinutes, MaxAutoSaveMinutes);
    // start() restarts a running timer, so a changed interval counts from now.
    autoSaveTimer->start(minutes * minuteMs);
}

void MainWindow::installAppTranslator(const QString &catalogue)
{
    // Only one program catalogue is installed at a time. Removing and installing a translator each
    // post a LanguageChange, which reaches changeEvent and retranslateUi once the event loop
    // handles it.
    if (appTranslator) {
        QCoreApplication::removeTranslator(appTranslator);
        delete appTranslator;
    }
    appTranslator = new QTranslator(this);
    // A catalogue that cannot be loaded leaves the translator empty, and the source texts show.
    appTranslator->load(catalogue, QStringLiteral(":/lang"));
    QCoreApplication::installTranslator(appTranslator);
}

void MainWindow::createActions()
{
    // make creates an action owned by the window, translates its text and tip in the MainWindow
    // context, stores it in the given member and returns it for connecting. An empty icon name, an
    // empty shortcut or a null tip means none.
    auto make = [this](QAction *MainWindow::*member, const char *text, const QString &icon,
                       const QKeySequence &shortcut, const char *tip) {
        auto *action = new QAction(tr(text), this);
        if (!icon.isEmpty())
            action->setIcon(QIcon(QStringLiteral(":/images/") + icon));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        if (tip)
            action->setStatusTip(tr(tip));
        // Every member is set here, so actionTexts, the menus and the toolbars can reach each
        // action once this function has run.
        this->*member = action;
        return action;
    };

    connect(make(&MainWindow::newAct, "&New", QStringLiteral("New.png"), QKeySequence::New,
                 QT_TR_NOOP("Create a new file")),
            &QAction::triggered, this, &MainWindow::newFile);
    connect(make(&MainWindow::openAct, "&Open...", QStringLiteral("Open.png"), QKeySequence::Open,
                 QT_TR_NOOP("Open an existing file")),
            &QAction::triggered, this, &MainWindow::open);
    connect(make(&MainWindow::saveAct, "&Save", QStringLiteral("Save.png"), QKeySequence::Save,
                 QT_TR_NOOP("Save the document to disk")),
            &QAction::triggered, this, &MainWindow::save);
    connect(make(&MainWindow::saveAsAct, "Save &As...", QString(), QKeySequence::SaveAs,
                 QT_TR_NOOP("Save the document under a new name")),
            &QAction::triggered, this, &MainWindow::saveAs);
    connect(make(&MainWindow::saveAsTabAct, "Save As Excel...", QString(), QKeySequence(),
                 QT_TR_NOOP("Save the document to excel file")),
            &QAction::triggered, this, &MainWindow::saveAsTabFile);
    // Exit goes through close(), so closeEvent's confirmation also applies to it.
    connect(make(&MainWindow::exitAct, "E&xit", QString(), QKeySequence::Quit,
                 QT_TR_NOOP("Exit the application")),
            &QAction::triggered, this, &QWidget::close);

    connect(make(&MainWindow::cutAct, "Cu&t", QStringLiteral("cut.png"), QKeySequence::Cut,
                 QT_TR_NOOP("Cut the current selection's contents to the clipboard")),
            &QAction::triggered, this, &MainWindow::cut);
    connect(make(&MainWindow::copyAct, "&Copy", QStringLiteral("copy.png"), QKeySequence::Copy,
                 QT_TR_NOOP("Copy the current selection's contents to the clipboard")),
            &QAction::triggered, this, &MainWindow::copy);
    connect(make(&MainWindow::pasteAct, "&Paste", QStringLiteral("paste.png"), QKeySequence::Paste,
                 QT_TR_NOOP("Paste the clipboard's contents into the current selection")),
            &QAction::triggered, this, &MainWindow::paste);

    // These act on the MDI area directly; updateMenus disables them while no document window is
    // current.
    connect(make(&MainWindow::closeAct, "Cl&ose", QString(), QKeySequence(),
                 QT_TR_NOOP("Close the active window")),
            &QAction::triggered, mdiArea, &QMdiArea::closeActiveSubWindow);
    connect(make(&MainWindow::closeAllAct, "Close &All", QString(), QKeySequence(),
                 QT_TR_NOOP("Close all the windows")),
            &QAction::triggered, mdiArea, &QMdiArea::closeAllSubWindows);
    connect(make(&MainWindow::tileAct, "&Tile", QString(), QKeySequence(),
                 QT_TR_NOOP("Tile the windows")),
            &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);
    connect(make(&MainWindow::cascadeAct, "&Cascade", QString(), QKeySequence(),
                 QT_TR_NOOP("Cascade the windows")),
            &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    connect(make(&MainWindow::nextAct, "Ne&xt", QString(), QKeySequence::NextChild,
                 QT_TR_NOOP("Move the focus to the next window")),
            &QAction::triggered, mdiArea, &QMdiArea::activateNextSubWindow);
    connect(make(&MainWindow::previousAct, "Pre&vious", QString(), QKeySequence::PreviousChild,
                 QT_TR_NOOP("Move the focus to the previous window")),
            &QAction::triggered, mdiArea, &QMdiArea::activatePreviousSubWindow);
    // No text and no slot; only updateMenus and updateWindowMenu show or hide it.
    separatorAct = new QAction(this);
    separatorAct->setSeparator(true);

    connect(make(&MainWindow::aboutAct, "A&bout", QString(), QKeySequence(tr("Ctrl+B")), nullptr),
            &QAction::triggered, this, &MainWindow::about);

    // Both recording actions start with the idle icons, the pair setPairIcons shows when not
    // recording.
    connect(make(&MainWindow::runAct, "Record", QStringLiteral("Run.png"), QKeySequence(),
                 QT_TR_NOOP("Record")),
            &QAction::triggered, this, &MainWindow::runItem);
    connect(make(&MainWindow::stopAct, "Stop", QStringLiteral("Stop1.png"), QKeySequence(),
                 QT_TR_NOOP("Stop")),
            &QAction::triggered, this, &MainWindow::stopItem);

    // The selection and item commands sit only on the edit toolbar; no menu holds them.
    connect(make(&MainWindow::transelAct, "translate selection", QStringLiteral("Right.png"),
                 QKeySequence(), QT_TR_NOOP("translate selection item")),
            &QAction::triggered, this, &MainWindow::transelItem);
    connect(make(&MainWindow::retryAct, "Retry failed translations", QString(), QKeySequence(),
                 QT_TR_NOOP("Send every sentence whose translation failed to the server again")),
            &QAction::triggered, this, &MainWindow::retryFailedItem);
    connect(make(&MainWindow::tranallAct, "translate all", QStringLiteral("Pause.png"),
                 QKeySequence(), QT_TR_NOOP("translate all")),
            &QAction::triggered, this, &MainWindow::tranallItem);
    connect(make(&MainWindow::addUpAct, "Add Up", QStringLiteral("AddUp.png"), QKeySequence(),
                 QT_TR_NOOP("add Up Item")),
            &QAction::triggered, this, &MainWindow::addUpItem);
    connect(make(&MainWindow::addDownAct, "Add Down", QStringLiteral("AddDown.png"), QKeySequence(),
                 QT_TR_NOOP("add Down Item")),
            &QAction::triggered, this, &MainWindow::addDownItem);
    connect(make(&MainWindow::deleteAct, "&Delete", QStringLiteral("Delete.png"),
                 QKeySequence(tr("Delete")), QT_TR_NOOP("Delete Item")),
            &QAction::triggered, this, &MainWindow::deleteItem);
    connect(make(&MainWindow::clearAct, "Clear", QStringLiteral("clear.png"), QKeySequence(),
                 QT_TR_NOOP("Clear Item")),
            &QAction::triggered, this, &MainWindow::clearItem);

    // The two language actions choose the recognition direction through RecordingControl, with 0
    // and 1 as in recognitionLanguage.
    connect(make(&MainWindow::langCNAct, "LangCN", QStringLiteral("ico001.png"), QKeySequence(),
                 QT_TR_NOOP("LangCN")),
            &QAction::triggered, this, &MainWindow::LangCNItem);
    connect(make(&MainWindow::langMWAct, "LangMW", QStringLiteral("ico002.png"), QKeySequence(),
                 QT_TR_NOOP("LangMW")),
            &QAction::triggered, this, &MainWindow::LangWWItem);

    connect(make(&MainWindow::setFontAct, "SetFont", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("SetFont")),
            &QAction::triggered, this, &MainWindow::setFontItem);
    connect(make(&MainWindow::setFontMWAct, "SetFontMW", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("SetFontMW")),
            &QAction::triggered, this, &MainWindow::setFontItemWW);
    connect(make(&MainWindow::setColorAct, "SetColor", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("setColor")),
            &QAction::triggered, this, &MainWindow::setColorItem);
    connect(make(&MainWindow::setAutoSaveAct, "SetAutoSave", QStringLiteral("Save.png"),
                 QKeySequence(), QT_TR_NOOP("SetAutoSave")),
            &QAction::triggered, this, &MainWindow::setAutoSaveItem);
    connect(make(&MainWindow::setPauseMarkAct, "SetPauseMark", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("SetPauseMark")),
            &QAction::triggered, this, &MainWindow::setPauseMarkActItem);
    connect(make(&MainWindow::setShowEditAct, "SetShowEdit", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("SetShowEdit")),
            &QAction::triggered, this, &MainWindow::setShowEditActItem);
    connect(make(&MainWindow::setNetworkAct, "SetNetwork", QStringLiteral("Application.png"),
                 QKeySequence(), QT_TR_NOOP("SetNetwork")),
            &QAction::triggered, this, &MainWindow::setNetworkActItem);
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(newAct);
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
    fileMenu->addAction(saveAsTabAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(cutAct);
    editMenu->addAction(copyAct);
    editMenu->addAction(pasteAct);

    actionMenu = menuBar()->addMenu(tr("&Action"));
    actionMenu->addAction(runAct);
    actionMenu->addAction(stopAct);
    actionMenu->addSeparator();
    actionMenu->addAction(retryAct);

    langMenu = menuBar()->addMenu(tr("&Lang"));
    langMenu->addAction(langCNAct);
    langMenu->addAction(langMWAct);

    settingMenu = menuBar()->addMenu(tr("&Setting"));
    settingMenu->addAction(setFontAct);
    settingMenu->addAction(setFontMWAct);
    settingMenu->addAction(setColorAct);
    settingMenu->addAction(setAutoSaveAct);
    settingMenu->addAction(setPauseMarkAct);
    settingMenu->addAction(setShowEditAct);
    settingMenu->addAction(setNetworkAct);

    windowMenu = menuBar()->addMenu(tr("&Window"));
    // Filled once now and again each time the menu is about to open, so it always lists the
    // current windows.
    updateWindowMenu();
    connect(windowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);

    menuBar()->addSeparator();
    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(aboutAct);
}

void MainWindow::createToolBars()
{
    const QSize iconSize(toolBarIconSize, toolBarIconSize);
    fileToolBar = addToolBar(tr("File"));
    fileToolBar->setIconSize(iconSize);
    fileToolBar->addAction(newAct);
    fileToolBar->addAction(openAct);
    fileToolBar->addAction(saveAct);

    actionToolBar = addToolBar(tr("Action"));
    actionToolBar->setIconSize(iconSize);
    actionToolBar->addAction(runAct);
    actionToolBar->addAction(stopAct);

    editToolBar = addToolBar(tr("Edit"));
    editToolBar->setIconSize(iconSize);
    editToolBar->addAction(transelAct);
    editToolBar->addAction(tranallAct);
    editToolBar->addAction(addUpAct);
    editToolBar->addAction(addDownAct);
    editToolBar->addAction(deleteAct);
    editToolBar->addAction(clearAct);

    // SimSun, which addFontSubstitutes maps to installed fonts on systems that lack it.
    const QFont fieldFont(QStringLiteral("SimSun"), 10);
    // makeField builds a 120-pixel box with a caption above a value label, hands both labels back
    // through the reference parameters and returns the box for the toolbar.
    auto makeField = [&fieldFont](QLabel *&caption, QLabel *&value, const QString &captionText,
                                  const QString &valueText, int valueWidth, const QString &style) {
        auto *box = new QWidget;
        box->setFixedWidth(120);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        caption = new QLabel(captionText);
        caption->setFixedSize(120, 24);
        caption->setFont(fieldFont);
        value = new QLabel(valueText);
        value->setFixedSize(valueWidth, 24);
        value->setFont(fieldFont);
        value->setStyleSheet(style);
        layout->addWidget(caption);
        layout->addWidget(value);
        return box;
    };
    statusToolBar = addToolBar(tr("Status"));
    statusToolBar->setIconSize(iconSize);
    statusToolBar->addWidget(makeField(languageCaption, languageLabel, tr("CurLang"),
                                       QStringLiteral("CN"), 110, QStringLiteral("color:red;")));
    statusToolBar->addWidget(makeField(recordCaption, recordLabel, tr("CurVoice"),
                                       tr("norecording"), 120, QStringLiteral("color:blue;")));
    statusToolBar->addSeparator();

    // The pause mark is needed from the first recording on.
    mongolianPauseMark = IniSettings(settingsPath).value(QLatin1String(SettingsKeys::pauseMark),
                                                         QStringLiteral("0")).toInt();

    realtimeToolBar = addToolBar(tr("RealTime"));
    realtimeToolBar->setIconSize(iconSize);
    modeCombo = new QComboBox;
    modeCombo->setFixedHeight(48);
    modeCombo->setFont(fieldFont);
    modeCombo->addItem(tr("Phrase Mode"));
    modeCombo->addItem(tr("Sentence Mode"));
    // Index 0 is phrase mode and 1 sentence mode; set before the connection below, so the start-up
    // value never reaches realtimeChanged.
    modeCombo->setCurrentIndex(realtimeMode ? 0 : 1);
    // The item text, not the index, is passed on, so the receiver gets the name in the current
    // interface language.
    connect(modeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { realtimeChanged(modeCombo->itemText(index)); });
    realtimeToolBar->addWidget(modeCombo);

    uiLanguageToolBar = addToolBar(tr("Status"));
    uiLanguageToolBar->setIconSize(iconSize);
    uiLanguageCombo = new QComboBox;
    uiLanguageCombo->setFixedSize(80, 48);
    uiLanguageCombo->setFont(fieldFont);
    uiLanguageCombo->addItem(tr("Chinese"));
    uiLanguageCombo->addItem(tr("English"));
    // Connected before the constructor selects the stored interface language, so that selection
    // does reach langChanged.
    connect(uiLanguageCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { langChanged(uiLanguageCombo->itemText(index)); });
    uiLanguageToolBar->addWidget(uiLanguageCombo);
}

void MainWindow::createStatusBar()
{
    // A permanent widget, so temporary status messages never hide the counts.
    translationCounts = new QLabel;
    statusBar()->addPermanentWidget(translationCounts);
    // The bar keeps the height it has with the counts shown, so that showing
    // and hiding them (with every dictated sentence) never resizes the
    // document windows, whose column editors would lay out all again.
    translationCounts->setText(QStringLiteral("0"));
    statusBar()->setMinimumHeight(statusBar()->sizeHint().height());
    translationCounts->setVisible(false);
}

void MainWindow::retranslateUi()
{
    // Runs on every LanguageChange, also those from the translators installed at start-up; every
    // menu and action in the tables must exist by then.
    for (const MenuText &entry : menuTexts)
        (this->*entry.menu)->setTitle(tr(entry.text));
    for (const ActionText &entry : actionTexts)
        (this->*entry.action)->setText(tr(entry.text));
    languageCaption->setText(tr("CurLang"));
    recordCaption->setText(tr("CurVoice"));

    {
        // Refilling must not count as a mode change by the user.
        const QSignalBlocker blocker(modeCombo);
        // Refilling puts the current translation on both entries; the index is restored from
        // realtimeMode.
        modeCombo->clear();
        modeCombo->addItem(tr("Phrase Mode"));
        modeCombo->addItem(tr("Sentence Mode"));
        modeCombo->setCurrentIndex(realtimeMode ? 0 : 1);
    }
    // Rebuilds the window title in the new language and refreshes fonts and the letter count.
    ChangeTitle();
    // Only state 1 counts as recording; -1 and 0 both show the idle text.
    recordLabel->setText(recordState == 1 ? tr("recording") : tr("norecording"));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

// The current sub-window, not only the active one: Qt has no active
// sub-window while another program has the focus, and the user's document
// is still the one they left.
MdiChild *MainWindow::activeMdiChild() const
{
    // Null when there is no current sub-window or its widget is not an MdiChild.
    if (QMdiSubWindow *window = mdiArea->currentSubWindow())
        return qobject_cast<MdiChild *>(window->widget());
    return nullptr;
}

QList<MdiChild *> MainWindow::documentWindows() const
{
    QList<MdiChild *> children;
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    // In the MDI area's creation order; widgets that are not an MdiChild are skipped.
    for (QMdiSubWindow *window : windows) {
        if (auto *child = qobject_cast<MdiChild *>(window->widget()))
            children.append(child);
    }
    return children;
}

void MainWindow::retryFailedItem()
{
    // retryAll returns how many requests it sent; 0 gives the "none failed" message, 3 gives "3
    // failed translation(s) sent again."
    const int sent = retry->retryAll();
    statusBar()->showMessage(sent > 0 ? tr("%n failed translation(s) sent again.", nullptr, sent)
                                      : tr("No translation has failed."),
                             statusMessageMs);
}

// Every document window counts: dictation may go to one that is not active.
void MainWindow::showTranslationCounts()
{
    // Totals over all windows; the label is hidden while both are 0, and the failed part appears
    // only when it is non-zero. Example: 2 waiting and 0 failed shows "Translations: 2 waiting".
    int waiting = 0;
    int failed = 0;
    for (const MdiChild *child : documentWindows()) {
        waiting += child->pairs()->waitingCount();
        failed += child->pairs()->failedCount();
    }
    translationCounts->setVisible(waiting > 0 || failed > 0);
    if (failed > 0)
        translationCounts->setText(tr("Translations: %1 waiting, %2 failed").arg(waiting).arg(failed));
    else
        translationCounts->setText(tr("Translations: %1 waiting").arg(waiting));
}

MdiChild *MainWindow::createMdiChild(MainWindow *win)
{
    // The caller connects closeChild itself; this function wires only the translation counts, the
    // retry request and the journal.
    auto *child = new MdiChild(win);
    connect(child->pairs(), &SentencePairs::translationStateChanged, this, &MainWindow::showTranslationCounts);
    connect(child->pairs(), &SentencePairs::reset, this, &MainWindow::showTranslationCounts);
    connect(child->pairs(), &SentencePairs::rowsRemoved, this, &MainWindow::showTranslationCounts);
    // Queued, so the counts are computed after the window's destruction has finished rather than
    // during it.
    connect(child, &QObject::destroyed, this, &MainWindow::showTranslationCounts, Qt::QueuedConnection);
    connect(child, &MdiChild::retryRequested, this, &MainWindow::retryFailedItem);
    // When no journal can be created the window still opens, only without crash protection.
    if (std::shared_ptr<DocumentJournal> journal = journals->create()) {
        // Shown once per window; dictation goes on.
        connect(journal.get(), &DocumentJournal::writeFailed, this, [this](const QString &reason) {
            statusBar()->showMessage(tr("The recovery journal cannot be written (%1): a crash now would lose "
                                        "unsaved changes. Save the document.")
                                         .arg(reason));
        });
        child->setJournal(journal);
    }
    QMdiSubWindow *window = mdiArea->addSubWindow(child);
    // Every new document window opens maximized.
    window->setWindowState(Qt::WindowMaximized);
    child->show();
    // Applied after show, so the new window gets the same font settings as the existing ones.
    settingsCommands->applyFontsTo(child);
    return child;
}

QMdiSubWindow *MainWindow::findMdiChild(const QString &fileName) const
{
    // canonicalFilePath is empty for a file that does not exist, so a missing file never matches
    // an open window; relative paths and links to the same file do match.
    const QString canonicalFilePath = QFileInfo(fileName).canonicalFilePath();
    if (canonicalFilePath.isEmpty())
        return nullptr;
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows) {
        auto *child = qobject_cast<MdiChild *>(window->widget());
        // An untitled window's name is only a proposal; it names no file.
        if (child && !child->isUntitled && QFileInfo(child->curFile).canonicalFilePath() == canonicalFilePath)
            return window;
    }
    return nullptr;
}

void MainWindow::setActiveSubWindow(QWidget *window)
{
    // The mapper passes the QMdiSubWindow registered in updateWindowMenu; anything else is
    // ignored.
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window))
        mdiArea->setActiveSubWindow(subWindow);
}

void MainWindow::updateMenus()
{
    const bool has = activeMdiChild() != nullptr;
    saveAct->setEnabled(has);
    saveAsAct->setEnabled(has);
    saveAsTabAct->setEnabled(has);
    // Paste works only in the comma presentation (textMode 0), where runCommaEditorCommand hands
    // it to an editor.
    pasteAct->setEnabled(has && textMode == 0);
    closeAct->setEnabled(has);
    closeAllAct->setEnabled(has);
    tileAct->setEnabled(has);
    cascadeAct->setEnabled(has);
    nextAct->setEnabled(has);
    previousAct->setEnabled(has);
    separatorAct->setVisible(has);
}

void MainWindow::updateWindowMenu()
{
    // clear() removes every entry and deletes those this menu created itself, the per-window
    // entries of the last opening; the shared actions are only removed.
    windowMenu->clear();
    windowMenu->addAction(closeAct);
    windowMenu->addAction(closeAllAct);
    windowMenu->addSeparator();
    windowMenu->addAction(tileAct);
    windowMenu->addAction(cascadeAct);
    windowMenu->addSeparator();
    windowMenu->addAction(nextAct);
    windowMenu->addAction(previousAct);
    windowMenu->addAction(separatorAct);

    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    // Hidden while no window is listed, so no separator trails the fixed entries.
    separatorAct->setVisible(!windows.isEmpty());

    for (int i = 0; i < windows.size(); ++i) {
        auto *child = qobject_cast<MdiChild *>(windows.at(i)->widget());
        if (!child)
            continue;
        // Only the first nine entries get an accelerator digit.
        const QString text = i < 9 ? tr("&%1 %2").arg(i + 1).arg(child->userFriendlyCurrentFile())
                                   : tr("%1 %2").arg(i + 1).arg(child->userFriendlyCurrentFile());
        QAction *action = windowMenu->addAction(text);
        action->setCheckable(true);
        // The check marks the current window, the same one activeMdiChild returns.
        action->setChecked(child == activeMdiChild());
        connect(action, &QAction::triggered, windowMapper, qOverload<>(&QSignalMapper::map));
        // Triggering the entry maps to its sub-window, which setActiveSubWindow activates; the
        // third window's entry reads "&3" followed by its name.
        windowMapper->setMapping(action, windows.at(i));
    }
}

void MainWindow::ChangeTitle()
{
    MdiChild *child = activeMdiChild();
    // Gives the current document the keyboard focus back each time the title is rebuilt.
    if (child)
        child->setFocus(Qt::OtherFocusReason);
    setWindowTitle(recognitionLanguage == 0 ? tr("Chinese-->Mongolian Translator")
                                            : tr("Mongolian-->Chinese Translator"));
    if (child) {
        // editStyle 0 lays the panes side by side, any other value one above the other; every
        // document window gets it, not only the active one.
        const Qt::Orientation orientation = editStyle != 0 ? Qt::Vertical : Qt::Horizontal;
        const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
        for (QMdiSubWindow *window : windows) {
            if (auto *document = qobject_cast<MdiChild *>(window->widget()))
                document->setOrientation(orientation);
        }
    }
    // Fonts and the letter count are refreshed on every call, including the language switch.
    applyFonts();
    showTotalLetters();
}

void MainWindow::showTotalLetters()
{
    // Without an active document the previous status message stays.
    if (MdiChild *child = activeMdiChild())
        statusBar()->showMessage(tr("Total Letter") + QString::number(child->sourceLetters()));
}

void MainWindow::about()
{
    QMessageBox::about(this, tr("Corvane"), tr("aboutContents"));
}

void MainWindow::closeChild()
{
    // sender() is the MdiChild when called through its closeChild signal; RecordingControl hears
    // of the closing window before the reset below.
    if (auto *child = qobject_cast<MdiChild *>(sender()))
        recording->windowClosing(child);
    // The state -1 set here makes the next newFile or open go back to 0 through
    // setRecordIconsForNewWindow.
    if (mdiArea->subWindowList().size() < 2) {
        // Nothing would be left to write dictated text into.
        stopItem();
        runAct->setIcon(QIcon(QStringLiteral(":/images/Run1.png")));
        stopAct->setIcon(QIcon(QStringLiteral(":/images/Stop1.png")));
        recordState = -1;
    }
}

void MainWindow::setRecordIcons(bool recording)
{
    setPairIcons(runAct, stopAct, recording);
}

void MainWindow::setRecordIconsForNewWindow()
{
    // Only -1, no window yet, becomes idle; 0 and 1 stay. The icons then show the recording pair
    // only for state 1.
    if (recordState == -1)
        recordState = 0;
    setRecordIcons(recordState == 1);
}

void MainWindow::newFile()
{
    setRecordIconsForNewWindow();
    MdiChild *child = createMdiChild(this);
    // Every document window needs this connection, so closing the last one resets the recording
    // state.
    connect(child, &MdiChild::closeChild, this, &MainWindow::closeChild);
    child->newFile();
    // ChangeTitle runs 10 ms later from the event loop rather than now.
    QTimer::singleShot(titleDelayMs, this, &MainWindow::ChangeTitle);
}

bool MainWindow::askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Application"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    // Button texts go through tr(), so they follow the program's catalogue rather than Qt's.
    box.button(QMessageBox::Yes)->setText(tr("Yes"));
    box.button(QMessageBox::No)->setText(tr("No"));
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::open()
{
    // No file is opened while recording runs; the command then does nothing and shows no message.
    if (recordState == 1)
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, QString(), backupDir, tr("*.txt"));
    if (fileName.isEmpty())
        return;

    // The folder is remembered in settingsPath even if the file turns out to be open already or
    // fails to load.
    backupDir = QFileInfo(fileName).absoluteDir().path();
    IniSettings(settingsPath).setValue(QLatin1String(SettingsKeys::backupDir), backupDir);

    // An already open file is only activated; the question about the translation text is not
    // asked.
    if (QMdiSubWindow *existing = findMdiChild(fileName)) {
        mdiArea->setActiveSubWindow(existing);
        return;
    }

    // Answering No loads only the source text.
    const bool sourceOnly = !askYesNo(tr("Include translation text?"));
    MdiChild *child = createMdiChild(this);
    // Closing the last window must always reset the recording state, also
    // when that window was opened from a file.
    connect(child, &MdiChild::closeChild, this, &MainWindow::closeChild);
    // On success the current text mode is applied and the title refreshed 10 ms later.
    if (child->loadFile(fileName, sourceOnly)) {
        applyTextMode();
        statusBar()->showMessage(tr("File loaded"), statusMessageMs);
        QTimer::singleShot(titleDelayMs, this, &MainWindow::ChangeTitle);
        setRecordIconsForNewWindow();
    } else {
        // The failed window stays open as an ordinary untitled document.
        child->newFile();
        setRecordIconsForNewWindow();
    }
}

// Recognised text that arrives while a save command runs waits until it ends:
// a save dialog may be open for a while, and nothing dictated may be lost.
auto MainWindow::savingGuard()
{
    // The returned guard resets both flags when the caller's scope ends, also on an early return;
    // the caller must keep it in a named variable, since a temporary would reset them at once.
    savingInProgress = true;
    results->setSaving(true);
    return qScopeGuard([this] {
        savingInProgress = false;
        results->setSaving(false);
    });
}

void MainWindow::save()
{
    // Held for the whole call, including any dialog MdiChild::save may open.
    const auto saving = savingGuard();
    MdiChild *child = activeMdiChild();
    if (child && child->save())
        statusBar()->showMessage(tr("File saved"), statusMessageMs);
}

void MainWindow::saveAs()
{
    const auto saving = savingGuard();
    MdiChild *child = activeMdiChild();
    QString chosenName;
    if (child && child->saveAs(chosenName)) {
        statusBar()->showMessage(tr("File saved"), statusMessageMs);
        // saveAs fills chosenName; its folder becomes the default for later file dialogs.
        backupDir = QFileInfo(chosenName).absoluteDir().path();
        IniSettings(settingsPath).setValue(QLatin1String(SettingsKeys::backupDir), backupDir);
    }
}

void MainWindow::saveAsTabFile()
{
    const auto saving = savingGuard();
    MdiChild *child = activeMdiChild();
    QString chosenName;
    // Unlike saveAs, the tab file's folder is not stored as backupDir.
    if (child && child->saveAsTabFile(chosenName))
        statusBar()->showMessage(tr("File saved"), statusMessageMs);
}

// The window's Copy and Cut shortcuts reach these before the list views see
// the keys, so in the list presentation they act on the current sentence of
// the focused list. In the comma presentation the editors take the keys
// themselves; the menu entries act on the editor the user works in (the
// source editor unless the translation editor has the focus), and what they
// change is folded into the sentences. An item being edited in place takes
// the keys itself.
void MainWindow::cut()
{
    // In the comma presentation the editor command does the whole job; otherwise the current
    // sentence of the focused list is cut.
    if (runCommaEditorCommand(QStringLiteral("cut")))
        return;
    MdiChild *child = activeMdiChild();
    // The letter count changes only when a sentence was actually cut.
    if (child && child->cutCurrentSentence())
        showTotalLetters();
}

void MainWindow::copy()
{
    if (runCommaEditorCommand(QStringLiteral("copy")))
        return;
    if (MdiChild *child = activeMdiChild())
        child->copyCurrentSentence();
}

void MainWindow::paste()
{
    // Outside the comma presentation this does nothing; updateMenus keeps the action disabled
    // there.
    runCommaEditorCommand(QStringLiteral("paste"));
}

bool MainWindow::runCommaEditorCommand(const QString &command)
{
    MdiChild *child = activeMdiChild();
    // Without a document, or outside the comma presentation, nothing runs and the caller falls
    // back to its list handling.
    if (!child || textMode != 0)
        return false;
    // The command is passed by name to the controller of the editor focusedEditor returns.
    child->focusedEditor()->controller()->executeCommand(command);
    showTotalLetters();
    return true;
}

QString MainWindow::autoSaveFile() const
{
    // One fixed path in the "file" folder beside the program, used by every auto-save.
    return Veldrin::programDir() + QStringLiteral("/file/tempfile.txt");
}

void MainWindow::MyTimerSlot()
{
    MdiChild *child = activeMdiChild();
    // Only the active document is saved, and only when its list1 has entries.
    if (!child || child->list1.isEmpty())
        return;
    const QString fileName = autoSaveFile();
    // mkpath also succeeds when the folder already exists, so this fails only when it cannot be
    // created.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        statusBar()->showMessage(tr("Auto-save failed: cannot create the folder of %1").arg(fileName));
        return;
    }
    // list1 and list2 are written as the document's two parts; a failure is reported and the timer
    // keeps running.
    const DocumentFile::WriteResult result = DocumentFile::writeText(fileName, child->list1, child->list2);
    if (!result.ok())
        statusBar()->showMessage(tr("Auto-save failed: %1").arg(result.errorText));
}

bool MainWindow::checkItemCommand()
{
    // Checked in this order: recording, no window, comma presentation, empty list; only the first
    // that applies is shown. The texts are marked with QT_TR_NOOP and translated only when shown.
    const char *problem = nullptr;
    MdiChild *child = activeMdiChild();
    if (recordState == 1)
        problem = QT_TR_NOOP("Plesae stop record first");
    else if (!child)
        problem = QT_TR_NOOP("No Active Window");
    else if (textMode == 0)
        problem = QT_TR_NOOP("Please switch to one sentence per line");
    else if (child->list1.isEmpty())
        problem = QT_TR_NOOP("No Items");
    if (!problem)
        return true;
    QMessageBox::warning(this, tr("Application"), tr(problem));
    return false;
}

void MainWindow::addUpItem()
{
    // checkItemCommand has just made sure there is an active window.
    if (checkItemCommand())
        activeMdiChild()->addUpItem();
}

void MainWindow::addDownItem()
{
    if (checkItemCommand())
        activeMdiChild()->addDownItem();
}

void MainWindow::deleteItem()
{
    if (!checkItemCommand())
        return;
    activeMdiChild()->deleteItem();
    showTotalLetters();
}

void MainWindow::clearItem()
{
    if (!checkItemCommand())
        return;
    if (!askYesNo(tr("Clear All?")))
        return;
    MdiChild *child = activeMdiChild();
    if (!child) // closed while the question was open
        return;
    // Only the active document's pairs are cleared.
    child->pairs()->clear();
    showTotalLetters();
}

void MainWindow::transelItem()
{
    if (checkItemCommand())
        activeMdiChild()->transelItem();
}

void MainWindow::tranallItem()
{
    if (checkItemCommand())
        activeMdiChild()->tranallItem();
}

void MainWindow::LangCNItem()
{
    // 0 and 1 are the two values of recognitionLanguage.
    recording->setRecognitionLanguage(0);
}

void MainWindow::LangWWItem()
{
    recording->setRecognitionLanguage(1);
}

void MainWindow::realtimeChanged(const QString &mode)
{
    // mode is the combo's item text, in the current interface language.
    recording->realtimeChanged(mode);
}

void MainWindow::runItem()
{
    // The recording commands are carried out by RecordingControl; these slots only forward.
    recording->runItem();
}

void MainWindow::stopItem()
{
    recording->stopItem();
}

void MainWindow::applyFonts()
{
    // Settings commands live in SettingsCommands; the slots from here to langChanged only forward.
    settingsCommands->applyFonts();
}

void MainWindow::applyTextMode()
{
    settingsCommands->applyTextMode();
}

void MainWindow::setFontItem()
{
    settingsCommands->setFontItem();
}

void MainWindow::setFontItemWW()
{
    settingsCommands->setFontItemWW();
}

void MainWindow::setColorItem()
{
    settingsCommands->setColorItem();
}

void MainWindow::setAutoSaveItem()
{
    settingsCommands->setAutoSaveItem();
}

void MainWindow::setPauseMarkActItem()
{
    settingsCommands->setPauseMarkActItem();
}

void MainWindow::setShowEditActItem()
{
    settingsCommands->setShowEditActItem();
}

void MainWindow::setNetworkActItem()
{
    settingsCommands->setNetworkActItem();
}

void MainWindow::langChanged(const QString &lang)
{
    // lang is the item text of the interface-language combo.
    settingsCommands->langChanged(lang);
}

// After a confirmed exit that a document window refused, `closing` is cleared
// again: the next close request asks again and every window is asked to save
// again, so the program never exits without asking.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // Set after a confirmed exit or a requested restart, so the window then closes without asking.
    if (closing) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Application"), tr("exit program?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.button(QMessageBox::Yes)->setText(tr("Yes"));
    box.button(QMessageBox::No)->setText(tr("No"));
    // No, or closing the box, keeps the program running.
    if (box.exec() != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    closing = true;
    // Each document window gets its own close request and may ask to save; closing is already set
    // while they handle it.
    mdiArea->closeAllSubWindows();
    // A sub-window still current means one refused to close; clearing closing makes the next
    // request ask again.
    if (mdiArea->currentSubWindow()) {
        closing = false;
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::postTranslation(const TranslationRequest &request, const QString &text)
{
    // Posting puts the result in the window's event queue, so event() handles it on the GUI thread
    // whatever thread calls this; the same holds for the two methods below.
    QCoreApplication::postEvent(this, new ResultEvent(ResultEvent::Translation, text, request));
}

void MainWindow::translationStarted(const TranslationRequest &request)
{
    QCoreApplication::postEvent(this, new ResultEvent(ResultEvent::TranslationStarted, QString(), request));
}

void MainWindow::translationFailed(const TranslationRequest &request, const QString &reason)
{
    QCoreApplication::postEvent(this, new ResultEvent(ResultEvent::TranslationFailed, reason, request));
}

bool MainWindow::event(QEvent *event)
{
    // Cast to int, so the custom ResultEvent values can serve as case labels.
    switch (int(event->type())) {
    case ResultEvent::FinalText:
    case ResultEvent::InterimText:
    case ResultEvent::RecordingEnded:
        // Handled events return true, so QMainWindow never sees them.
        results->handleRecognition(*static_cast<ResultEvent *>(event));
        return true;
    case ResultEvent::Translation:
    case ResultEvent::TranslationFailed:
    case ResultEvent::TranslationStarted:
        results->handleTranslation(*static_cast<ResultEvent *>(event));
        return true;
    case ResultEvent::RecorderIdle:
        // The event carries the recording it belongs to.
        recording->recorderIdle(static_cast<ResultEvent *>(event)->recording);
        return true;
    case ResultEvent::RecognizerError:
        // Shown without a timeout, so it stays until another message replaces it.
        statusBar()->showMessage(tr("Recognition stopped: %1")
                                     .arg(static_cast<ResultEvent *>(event)->text));
        return true;
    default:
        return QMainWindow::event(event);
    }
}
