#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/mdichild.h"
#include "messageboxanswerer.h"
#include "speech/resultevent.h"
#include "speech/speechsdk.h"
#include "testprogramdir.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Dictation through the real speech layer: small recognition scripts with no
// pauses, recorded into a real main window. The translation worker is stopped
// so that the queued requests stay where the test can see them.
class tst_Dictation : public QObject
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

private:
    void writeScript(const QString &language, const QString &lines);
    void start();
    QStringList queuedTexts() const;
    QString sdkLog() const;
    MdiChild *child() const { return window->activeMdiChild(); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageBoxAnswerer> answerer;
    std::unique_ptr<MainWindow> window;
};

void tst_Dictation::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
}

void tst_Dictation::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(useScratchProgramDir(dir->path()));
    closing = false;
    TranslationQueue::instance().clear();
    answerer = std::make_unique<MessageBoxAnswerer>();
}

void tst_Dictation::cleanup()
{
    window.reset();
    answerer.reset();
    dir.reset();
    realtimeMode = false;
}

void tst_Dictation::writeScript(const QString &language, const QString &lines)
{
    QFile file(dir->path() + QStringLiteral("/data/asr_script_%1.txt").arg(language));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.toUtf8());
}

void tst_Dictation::start()
{
    window = std::make_unique<MainWindow>();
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
    writeScript(QStringLiteral("chinese"),
                QStringLiteral("[pause=0]\n[score=20] 第一句\n[score=19] 低分的句子\n[score=90] 第二句\n"));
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
    writeScript(QStringLiteral("chinese"),
                QStringLiteral("[pause=0 step=0]\n草原上的天气\n[pause=50] 变化很快\n"));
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
    writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n"));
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
    writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n"));
    writeScript(QStringLiteral("mongolian"),
                QStringLiteral("[pause=0] ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ\n[pause=60000] ᠰᠠᠢᠨ\n"));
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
    writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n"));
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
    writeScript(QStringLiteral("chinese"), QStringLiteral("[pause=60000] 很久以后\n"));
    start();
    window->runItem();
    QCOMPARE(recordState, 1);
    window->mdiArea->closeAllSubWindows();
    QCOMPARE(recordState, -1);
    QCOMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_cancel")), 1);
    window->runItem(); // no window: nothing starts
    QCOMPARE(sdkLog().count(QLatin1String("hci_asr_recorder_start(")), 1);
}

QTEST_MAIN(tst_Dictation)
#include "tst_dictation.moc"
