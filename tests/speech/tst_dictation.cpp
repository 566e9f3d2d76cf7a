#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/mdichild.h"
#include "localtranslationserver.h"
#include "speech/resultevent.h"
#include "speech/speechsdk.h"
#include "speech/translationretry.h"
#include "programfixture.h"
#include "translation/plcthread.h"
#include "translation/translationdeployment.h"
#include "translation/translationqueue.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QStringListModel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Dictation through the real speech layer: small recognition scripts with no
// pauses, recorded into a real main window. The translation worker is stopped
// so that the queued requests stay where the test can see them, except where
// a test runs it against the local translation server.
class tst_Dictation : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sentenceModeKeepsScoresFromThreshold();
    void phraseModeGrowsAndSettles();
    void recordTwiceAndStopWhileIdle();
    void languageSwitchRestartsInMongolian();
    void startFailureShowsCodeAndText();
    void resultsDuringSaveAreKept();
    void closingLastWindowStopsRecording();
    void stopSettlesTheInterimPhrase();
    void languageSwitchSettlesTheInterimPhrase();
    void liveWorkerPairsEverySentence();
    void failedTranslationsAreShownAndRetried();

private:
    void start(bool liveWorker = false);
    QStringList queuedTexts() const;
    QString sdkLog() const;
    MdiChild *child() const { return window->activeMdiChild(); }

    std::unique_ptr<MainWindow> window;
};

void tst_Dictation::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
}

void tst_Dictation::init()
{
    QVERIFY(setUp());
}

void tst_Dictation::cleanup()
{
    window.reset();
    tearDown();
    realtimeMode = false;
    recognitionLanguage = 0;
    TranslationDeployment::setDefaultServerHost(QString());
    TranslationDeployment::setDefaultServerPort(0);
}

void tst_Dictation::start(bool liveWorker)
{
    window = std::make_unique<MainWindow>();
    if (liveWorker)
        window->worker->setPause(10);
    else
        window->worker->stopWorker();
    window->show();
    QTest::qWait(20);
    QCOMPARE(recordState, 0);
    QVERIFY2(answerer->texts.isEmpty(), qPrintable(answerer->texts.join(QLatin1Char('|'))));
}

QStringList tst_Dictation::queuedTexts() const
{
    QStringList texts;
    const QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    for (const TranslationRequest &request : requests)
        texts.append(request.text);
    return texts;
}

QString tst_Dictation::sdkLog() const
{
    QFile file(dir->path() + QStringLiteral("/log/hci_sdk.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void tst_Dictation::sentenceModeKeepsScoresFromThreshold()
{
    QVERIFY(writeScript(QStringLiteral("chinese"),
                QStringLiteral("[pause=0]\n[score=20] 第一句\n[score=19] 低分的句子\n[score=90] 第二句\n")));
    start();
    window->runItem();
    QCOMPARE(recordState, 1);
    QCOMPARE(window->recordLabel->text(), QStringLiteral("正在录音..."));
    QVERIFY(!window->modeCombo->isEnabled());
    QTRY_COMPARE(child()->list1, (QStringList{QStringLiteral("第一句"), QStringLiteral("第二句")}));
    QCOMPARE(child()->model1->stringList(), child()->list1);
    QCOMPARE(queuedTexts(), child()->list1);
    QCOMPARE(TranslationQueue::instance().snapshot().first().window.data(), static_cast<QObject *>(child()));
    // The script has ended: so has the recording.
    QTRY_COMPARE(recordState, 0);
    QVERIFY(window->modeCombo->isEnabled());
    QCOMPARE(window->recordLabel->text(), QStringLiteral("未开始"));
}

void tst_Dictation::phraseModeGrowsAndSettles()
{
    QVERIFY(writeScript(QStringLiteral("chinese"),
                QStringLiteral("[pause=0 step=0]\n草原上的天气\n[pause=50] 变化很快\n")));
    start();
    realtimeMode = true; // the start-up read the default, sentence mode
    window->runItem();
    QTRY_COMPARE(child()->list1,
                 (QStringList{QStringLiteral("草原上的天气"), QStringLiteral("变化很快")}));
    // Each utterance is queued once, when final; its interim phrases never.
    QCOMPARE(queuedTexts(), child()->list1);
    QVERIFY(sdkLog().contains(QLatin1String("realtime=rt")));
}

void tst_Dictation::recordTwiceAndStopWhileIdle()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n")));
    start();
    window->stopItem(); // idle: nothing happens, the SDK is not called
    QVERIFY(!sdkLog().contains(QLatin1String("hci_asr_recorder_cancel")));
    window->runItem();
    window->runItem();
    QCOMPARE(recordState, 1);
    QVERIFY(answerer->texts.isEmpty());
    QCOMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_start(")), 1);
    window->stopItem();
    QCOMPARE(recordState, 0);
}

void tst_Dictation::languageSwitchRestartsInMongolian()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n")));
    QVERIFY(writeScript(QStringLiteral("mongolian"),
                QStringLiteral("[pause=0] ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ\n[pause=60000] ᠰᠠᠢᠨ\n")));
    start();
    window->runItem();
    window->LangWWItem();
    QCOMPARE(recognitionLanguage, 1);
    QTRY_COMPARE(child()->list1, QStringList{QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ")});
    QCOMPARE(recordState, 1);
    QCOMPARE(pauseMark, QStringLiteral("\u060C "));
    const QString log = sdkLog();
    QCOMPARE(log.count(QLatin1String("hci_asr_recorder_cancel")), 1);
    QCOMPARE(log.count(QLatin1String("hci_asr_recorder_start(")), 2);
    QVERIFY(log.contains(QLatin1String("domain=common, capkey=asr.cloud.freetalk.mongolian")));
    window->LangCNItem();
    QTRY_COMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_start(")), 3);
    window->stopItem();
    recognitionLanguage = 0;
}

void tst_Dictation::startFailureShowsCodeAndText()
{
    start();
    QVERIFY(QFile::remove(dir->path() + QStringLiteral("/data/asr_script_chinese.txt")));
    window->runItem();
    QCOMPARE(recordState, 0);
    QCOMPARE(answerer->texts.size(), 1);
    const QString warning = answerer->texts.first();
    QVERIFY2(warning.startsWith(QStringLiteral("开始录音失败，错误码：16\n")), qPrintable(warning));
    QVERIFY2(warning.contains(QLatin1String("asr_script_chinese.txt")), qPrintable(warning));
}

// Before, results that arrived while a save dialog was open were dropped.
void tst_Dictation::resultsDuringSaveAreKept()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n")));
    start();
    child()->pairs()->setAll(QStringList{QStringLiteral("已有")}, QStringList{QString()});
    window->runItem();
    const int recording = SpeechSdk::recording();
    answerer->setDialogHandler([this, recording](QDialog *dialog) {
        if (child()->list1.size() == 1 && !dialog->property("posted").toBool()) {
            dialog->setProperty("posted", true);
            QCoreApplication::postEvent(window.get(),
                                        new ResultEvent(ResultEvent::InterimText, QStringLiteral("说"), recording));
            QCoreApplication::postEvent(window.get(),
                                        new ResultEvent(ResultEvent::FinalText, QStringLiteral("说话"), recording));
            return;
        }
        QCOMPARE(child()->list1.size(), 1); // nothing applied while saving
        dialog->reject();
    });
    window->save(); // untitled: the Save As dialog opens, then is cancelled
    QCOMPARE(child()->list1, (QStringList{QStringLiteral("已有"), QStringLiteral("说话")}));
    QCOMPARE(queuedTexts(), QStringList{QStringLiteral("说话")});
    window->stopItem();
}

void tst_Dictation::closingLastWindowStopsRecording()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n")));
    start();
    window->runItem();
    QCOMPARE(recordState, 1);
    window->mdiArea->closeAllSubWindows();
    QCOMPARE(recordState, -1);
    QCOMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_cancel")), 1);
    window->runItem(); // no window: nothing starts
    QCOMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_start(")), 1);
}

// Before, the phrase on screen when Stop was pressed stayed in the list as an
// untranslated entry, and every later translation stood one row off.
void tst_Dictation::stopSettlesTheInterimPhrase()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=0 step=1500] 草原上的天气变化很快\n")));
    start();
    realtimeMode = true;
    window->runItem();
    QTRY_COMPARE(child()->list1, QStringList{QStringLiteral("草原")});
    QVERIFY(queuedTexts().isEmpty()); // still interim
    window->stopItem();
    QTRY_COMPARE(queuedTexts(), QStringList{QStringLiteral("草原")});
    QCOMPARE(child()->list1, QStringList{QStringLiteral("草原")});
    QCOMPARE(child()->list2, QStringList{QString()});
}

// The same for the restart of a language switch: the settled phrase keeps
// the direction of the language it was spoken in, and the new recording
// writes into the same window.
void tst_Dictation::languageSwitchSettlesTheInterimPhrase()
{
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=0 step=1500] 草原上的天气变化很快\n")));
    QVERIFY(writeScript(QStringLiteral("mongolian"), QStringLiteral("[pause=0 step=0] ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ\n[pause=60000] ᠰᠠᠢᠨ\n")));
    start();
    realtimeMode = true;
    window->runItem();
    QTRY_COMPARE(child()->list1, QStringList{QStringLiteral("草原")});
    window->LangWWItem();
    QTRY_COMPARE(child()->list1, (QStringList{QStringLiteral("草原"), QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ")}));
    const QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).text, QStringLiteral("草原"));
    QCOMPARE(requests.at(0).servers.language, 0);
    QCOMPARE(requests.at(1).servers.language, 1);
    window->stopItem();
}

// The worker runs against the local translation server while sentences
// arrive; every translation stands beside its sentence. Closing the window
// with requests in flight must not touch it afterwards (the thread checker
// build runs this too).
void tst_Dictation::liveWorkerPairsEverySentence()
{
    LocalTranslationServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TranslationDeployment::setDefaultServerHost(QStringLiteral("127.0.0.1"));
    TranslationDeployment::setDefaultServerPort(server.port());
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=0]\n你好\n谢谢\n再见\n")));
    start(true);
    window->runItem();
    QTRY_COMPARE(child()->list1, (QStringList{QStringLiteral("你好"), QStringLiteral("谢谢"), QStringLiteral("再见")}));
    QTRY_COMPARE_WITH_TIMEOUT(child()->list2,
                              (QStringList{QStringLiteral("ᠰᠠᠶᠢᠨ ᠪᠠᠶᠢᠨ᠎ᠠ ᠤᠤ"), QStringLiteral("ᠪᠠᠶᠠᠷᠯᠠᠯ᠎ᠠ"),
                                           QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ")}),
                              15000);

    child()->tranallItem();
    answerer->queue(QMessageBox::Discard);
    window->mdiArea->closeAllSubWindows();
    QTRY_VERIFY(window->mdiArea->subWindowList().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(TranslationQueue::instance().size(), 0, 15000);
    QTest::qWait(50); // results of the closed window arrive and are dropped
}

// Before, with the server unreachable, every sentence came back untranslated
// and stood, and was saved, as its own translation.
void tst_Dictation::failedTranslationsAreShownAndRetried()
{
    quint16 down = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        down = probe.serverPort();
    }
    TranslationDeployment::setDefaultServerHost(QStringLiteral("127.0.0.1"));
    TranslationDeployment::setDefaultServerPort(down);
    QVERIFY(writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=0]\n你好\n谢谢\n再见\n")));
    start(true);
    window->retry->setFirstPause(300);
    window->runItem();
    QTRY_COMPARE(child()->list1, (QStringList{QStringLiteral("你好"), QStringLiteral("谢谢"), QStringLiteral("再见")}));
    QTRY_COMPARE_WITH_TIMEOUT(child()->pairs()->failedCount(), 3, 15000);
    QCOMPARE(child()->list2, (QStringList{QString(), QString(), QString()}));
    QVERIFY2(window->translationCounts->text().contains(QLatin1String("3")),
             qPrintable(window->translationCounts->text()));

    // The user writes one translation by hand; saving writes no source text
    // on the translation lines.
    QVERIFY(child()->model2->setData(child()->model2->index(1, 0), QStringLiteral("手工")));
    const QString saved = dir->path() + QStringLiteral("/failed.txt");
    QVERIFY(child()->saveFile(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("你好\n\n谢谢\n手工\n再见\n\n").toUtf8());

    // The server comes back: the failed sentences are translated without a
    // click, and the one written by hand stays.
    LocalTranslationServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TranslationDeployment::setDefaultServerPort(server.port());
    QTRY_COMPARE_WITH_TIMEOUT(child()->list2,
                              (QStringList{QStringLiteral("ᠰᠠᠶᠢᠨ ᠪᠠᠶᠢᠨ᠎ᠠ ᠤᠤ"), QStringLiteral("手工"),
                                           QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ")}),
                              30000);
    QCOMPARE(child()->pairs()->failedCount(), 0);
    QVERIFY(!window->translationCounts->isVisible());
}

QTEST_MAIN(tst_Dictation)
#include "tst_dictation.moc"
