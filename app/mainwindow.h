#pragma once

#include "translation/translationreceiver.h"

#include <QMainWindow>

class JournalDirectory;
class MainWidget;
class MdiChild;
class PlcThread;
class RecordingControl;
class ResultHandler;
class SettingsCommands;
class TranslationRetry;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSignalMapper;
class QTimer;
class QToolBar;
class QTranslator;

// The program's only top-level window: the MDI area with the document
// windows, the actions with their menus and tool bars, the status fields, and
// the file, edit and item commands on the active document window. The
// settings commands live in SettingsCommands, Record and Stop in
// RecordingControl, and the hand-over of recognised and translated text to
// the document windows in ResultHandler; their slots here only forward.
class MainWindow : public QMainWindow, public TranslationReceiver
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static constexpr int MinAutoSaveMinutes = 1;
    static constexpr int MaxAutoSaveMinutes = 30;
    static QString mainSettingsPath();
    static QString englishSettingsPath();

    // The document window the user works in: the active one, or, while
    // another program has the focus, the one that is active when the user
    // comes back.
    MdiChild *activeMdiChild() const;
    MdiChild *createMdiChild(MainWindow *win);
    QMdiSubWindow *findMdiChild(const QString &fileName) const;

    // The open document windows, in the order of the Window menu.
    QList<MdiChild *> documentWindows() const;

    // Called on the translation worker's thread.
    void translationStarted(const TranslationRequest &request) override;
    void postTranslation(const TranslationRequest &request, const QString &text) override;
    void translationFailed(const TranslationRequest &request, const QString &reason) override;

    void applyFonts();
    void applyTextMode();
    void showTotalLetters();
    bool checkItemCommand();
    // (Re)starts the auto-save timer; the interval is clamped to the range
    // the settings dialog offers.
    void startAutoSave(int minutes);
    bool askYesNo(const QString &text);
    void installAppTranslator(const QString &catalogue);
    void setRecordIcons(bool recording);
    // A window was made: leaves "no window" and shows the icons of the state.
    void setRecordIconsForNewWindow();

    SettingsCommands *settingsCommands = nullptr;
    ResultHandler *results = nullptr;
    RecordingControl *recording = nullptr;
    TranslationRetry *retry = nullptr;
    // Where every document window keeps its recovery journal.
    JournalDirectory *journals = nullptr;
    // Set by the command line: record as soon as the program is up.
    bool recordAtStart = false;
    // Shows how many sentences wait for their translation and how many failed.
    QLabel *translationCounts = nullptr;

    // The file the settings commands read and write: the main settings file,
    // or the English one while the interface is English.
    QString settingsPath;
    QTranslator *qtTranslator = nullptr;
    QTranslator *appTranslator = nullptr;
    QTimer *autoSaveTimer = nullptr;
    PlcThread *worker = nullptr;
    // Set when the user agreed to restart the program; main() starts it again.
    bool restartRequested = false;

    QMdiArea *mdiArea = nullptr;
    MainWidget *mainWidget = nullptr;

    // Status fields.
    QLabel *languageCaption = nullptr;
    QLabel *recordCaption = nullptr;
    QLabel *languageLabel = nullptr;
    QLabel *recordLabel = nullptr;
    QComboBox *modeCombo = nullptr;
    QComboBox *uiLanguageCombo = nullptr;

    QAction *newAct = nullptr;
    QAction *openAct = nullptr;
    QAction *saveAct = nullptr;
    QAction *saveAsAct = nullptr;
    QAction *saveAsTabAct = nullptr;
    QAction *exitAct = nullptr;
    QAction *cutAct = nullptr;
    QAction *copyAct = nullptr;
    QAction *pasteAct = nullptr;
    QAction *closeAct = nullptr;
    QAction *closeAllAct = nullptr;
    QAction *tileAct = nullptr;
    QAction *cascadeAct = nullptr;
    QAction *nextAct = nullptr;
    QAction *previousAct = nullptr;
    QAction *separatorAct = nullptr;
    QAction *aboutAct = nullptr;
    QAction *runAct = nullptr;
    QAction *stopAct = nullptr;
    QAction *transelAct = nullptr;
    QAction *tranallAct = nullptr;
    QAction *retryAct = nullptr;
    QAction *addUpAct = nullptr;
    QAction *addDownAct = nullptr;
    QAction *deleteAct = nullptr;
    QAction *clearAct = nullptr;
    QAction *langCNAct = nullptr;
    QAction *langMWAct = nullptr;
    QAction *setFontAct = nullptr;
    QAction *setFontMWAct = nullptr;
    QAction *setColorAct = nullptr;
    QAction *setAutoSaveAct = nullptr;
    QAction *setPauseMarkAct = nullptr;
    QAction *setShowEditAct = nullptr;
    QAction *setNetworkAct = nullptr;

    QMenu *fileMenu = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *actionMenu = nullptr;
    QMenu *langMenu = nullptr;
    QMenu *settingMenu = nullptr;
    QMenu *windowMenu = nullptr;
    QMenu *helpMenu = nullptr;

    QToolBar *fileToolBar = nullptr;
    QToolBar *actionToolBar = nullptr;
    QToolBar *editToolBar = nullptr;
    QToolBar *statusToolBar = nullptr;
    QToolBar *realtimeToolBar = nullptr;
    QToolBar *uiLanguageToolBar = nullptr;

public slots:
    void newFile();
    void open();
    void save();
    void saveAs();
    void saveAsTabFile();
    void cut();
    void copy();
    void paste();
    void about();
    void updateMenus();
    void updateWindowMenu();
    void setActiveSubWindow(QWidget *window);
    void ChangeTitle();
    void closeChild();
    void MyTimerSlot();

    void addUpItem();
    void addDownItem();
    void deleteItem();
    void clearItem();
    void transelItem();
    void tranallItem();
    void retryFailedItem();
    void showTranslationCounts();
    void offerRecovery();

    void runItem();
    void stopItem();
    void LangCNItem();
    void LangWWItem();
    void realtimeChanged(const QString &mode);

    void setFontItem();
    void setFontItemWW();
    void setColorItem();
    void setAutoSaveItem();
    void setPauseMarkActItem();
    void setShowEditActItem();
    void setNetworkActItem();
    void langChanged(const QString &lang);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Marks a save command as running until the returned guard ends.
    auto savingGuard();
    void startUp();
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void retranslateUi();
    // The Edit menu in the comma presentation: the editor command on the
    // editor the user works in; false in the list presentation.
    bool runCommaEditorCommand(const QString &command);
    QString autoSaveFile() const;

    QSignalMapper *windowMapper = nullptr;
};
