#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/mdichild.h"
#include "programfixture.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QProcess>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window as the user has it on a desktop: shown, active, with keys
// going through the application's shortcut dispatch. This program runs twice
// in the suite: offscreen, and on a real X server (Xvfb), where another
// program can take the focus, which the offscreen platform never lets happen.
class tst_RealWindow : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dictationSurvivesFocusLoss();
    void copyAndCutTakeTheFocusedSentence();
    void itemEditorKeepsItsOwnCopyKey();

private:
    void start();
    MdiChild *child() const { return window->activeMdiChild(); }
    void press(QWidget *widget, Qt::Key key);

    std::unique_ptr<MainWindow> window;
};

void tst_RealWindow::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
    qInfo("platform: %s", qPrintable(QGuiApplication::platformName()));
}

void tst_RealWindow::init()
{
    QVERIFY(setUp());
}

void tst_RealWindow::cleanup()
{
    if (window)
        window->stopItem();
    window.reset();
    tearDown();
}

void tst_RealWindow::start()
{
    window = startActiveWindow();
    QVERIFY(window);
    QVERIFY(child());
    textMode = 1;
}

// Through the application, as a key the user types: the window's actions
// get the shortcut before the focused widget sees the key.
void tst_RealWindow::press(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// Before, results went to the active sub-window, which Qt clears while
// another program has the focus: every sentence said while the user read a
// browser was dropped, untranslated, without a word.
void tst_RealWindow::dictationSurvivesFocusLoss()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs a real X server: offscreen windows never lose the focus (the suite runs this "
              "program under Xvfb too).");
    QVERIFY(writeScript(QStringLiteral("chinese"),
                        QStringLiteral("[pause=0] 第一句\n[pause=1500] 第二句\n[pause=200] 第三句\n")));
    start();
    window->runItem();
    QTRY_COMPARE(child()->list1, QStringList{QStringLiteral("第一句")});
    MdiChild *target = child();

    QProcess thief;
    thief.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/focus_thief"));
    thief.start();
    QVERIFY2(thief.waitForStarted(5000), qPrintable(thief.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == nullptr, 15000);
    // The condition that lost dictation before.
    QCOMPARE(window->mdiArea->activeSubWindow(), nullptr);

    QTRY_COMPARE_WITH_TIMEOUT(target->list1,
                              (QStringList{QStringLiteral("第一句"), QStringLiteral("第二句"), QStringLiteral("第三句")}),
                              10000);
    QCOMPARE(TranslationQueue::instance().size(), 3);
    QVERIFY(QApplication::activeWindow() == nullptr); // it all happened without the focus
    thief.closeWriteChannel();
    if (!thief.waitForFinished(5000))
        thief.kill();
}

// Before, the window's always-enabled Copy and Cut actions took Ctrl+C and
// Ctrl+X before the list views saw them, and did nothing.
void tst_RealWindow::copyAndCutTakeTheFocusedSentence()
{
    start();
    child()->pairs()->setAll({QStringLiteral("第一句"), QStringLiteral("第二句")},
                             {QStringLiteral("ᠨᠢᠭᠡ"), QStringLiteral("ᠬᠣᠶᠠᠷ")});
    QAbstractItemView *sources = child()->view1;
    QAbstractItemView *translations = child()->view2;

    sources->setFocus();
    sources->setCurrentIndex(child()->model1->index(1, 0));
    QTRY_VERIFY(sources->hasFocus());
    QApplication::clipboard()->clear();
    press(sources, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("第二句"));

    translations->setFocus();
    translations->setCurrentIndex(child()->model2->index(0, 0));
    QTRY_VERIFY(translations->hasFocus());
    press(translations, Qt::Key_X);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ᠨᠢᠭᠡ"));
    QCOMPARE(child()->list2, (QStringList{QString(), QStringLiteral("ᠬᠣᠶᠠᠷ")}));
    QCOMPARE(child()->model2->stringList(), child()->list2);
    QCOMPARE(child()->list1, (QStringList{QStringLiteral("第一句"), QStringLiteral("第二句")}));
}

// A sentence being edited in place keeps the editor's own copy key: it
// copies the selected characters, not the whole sentence.
void tst_RealWindow::itemEditorKeepsItsOwnCopyKey()
{
    start();
    child()->pairs()->setAll({QStringLiteral("草原上的天气")}, {QString()});
    QAbstractItemView *sources = child()->view1;
    sources->setFocus();
    const QModelIndex index = child()->model1->index(0, 0);
    sources->setCurrentIndex(index);
    sources->edit(index);
    QLineEdit *editor = nullptr;
    QTRY_VERIFY((editor = sources->findChild<QLineEdit *>()) != nullptr && editor->hasFocus());
    editor->setSelection(0, 2);
    QApplication::clipboard()->clear();
    press(editor, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("草原"));
    press(editor, Qt::Key_X);
    QCOMPARE(editor->text(), QStringLiteral("上的天气"));
    QCOMPARE(child()->list1, QStringList{QStringLiteral("草原上的天气")}); // not yet committed
}

QTEST_MAIN(tst_RealWindow)
#include "tst_realwindow.moc"
