#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/mdichild.h"
#include "localtranslationserver.h"
#include "programfixture.h"
#include "translation/plcthread.h"
#include "translation/translationdeployment.h"

#include <QAbstractButton>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Sentences of the phrase table, so that every translation is known.
const char *const Phrases[] = {
    "你好", "谢谢", "再见", "我爱你", "今天天气很好", "我们明天见", "请坐", "对不起", "欢迎", "会议",
};

} // namespace

// The real program, dictating and translating, killed at random moments:
// started again, it offers what it had, and the test restores it. The
// restored document must hold every sentence the speech layer's log shows as
// delivered, in order, each with its correct translation or none yet, and
// nothing else (only the one sentence that was being delivered at the kill
// may or may not be there).
//
// VELDRIN_CRASH_KILLS sets the number of kills (30 by default);
// VELDRIN_CRASH_SEED the random seed. scripts/crashtest runs many.
class tst_CrashRecovery : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomKills();

private:
    QString translate(const QString &text);
    // Script lines delivered (in order), and the one in flight, if any.
    void readLog(QList<int> *delivered, int *inFlight) const;

    LocalTranslationServer server;
    QHash<QString, QString> expected;   // sentence -> its translation
    QStringList scriptLines;            // text of each script line, from 1
};

void tst_CrashRecovery::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TranslationDeployment::setDefaultServerHost(QStringLiteral("127.0.0.1"));
    TranslationDeployment::setDefaultServerPort(server.port());
    for (const char *phrase : Phrases) {
        const QString text = QString::fromUtf8(phrase);
        expected.insert(text, translate(text));
        QVERIFY2(!expected.value(text).isEmpty(), phrase);
    }
}

void tst_CrashRecovery::init()
{
    QVERIFY(setUp());
}

void tst_CrashRecovery::cleanup()
{
    tearDown();
}

QString tst_CrashRecovery::translate(const QString &text)
{
    TranslationServers servers;
    const PlcThread::Call call = PlcThread::buildCall(text, servers);
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(call.request, call.body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const PlcThread::Outcome outcome = PlcThread::judgeReply(reply->error(), reply->errorString(), reply->readAll());
    reply->deleteLater();
    return outcome.succeeded ? outcome.text : QString();
}

void tst_CrashRecovery::readLog(QList<int> *delivered, int *inFlight) const
{
    static const QRegularExpression recognisedLine(QStringLiteral(" line (\\d+) recognised,"));
    static const QRegularExpression deliveredLine(QStringLiteral(" line (\\d+) delivered$"));
    QStringList lines;
    for (const QString &name : {QStringLiteral("hci_sdk.log.1"), QStringLiteral("hci_sdk.log")}) {
        QFile file(dir->filePath(QStringLiteral("log/") + name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    *inFlight = 0;
    for (const QString &line : lines) {
        QRegularExpressionMatch match = recognisedLine.match(line);
        if (match.hasMatch()) {
            *inFlight = match.captured(1).toInt();
            continue;
        }
        match = deliveredLine.match(line);
        if (match.hasMatch()) {
            delivered->append(match.captured(1).toInt());
            *inFlight = 0;
        }
    }
}

void tst_CrashRecovery::randomKills()
{
    const int kills = qEnvironmentVariableIsSet("VELDRIN_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("VELDRIN_CRASH_KILLS") : 30;
    const quint32 seed = qEnvironmentVariableIsSet("VELDRIN_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("VELDRIN_CRASH_SEED")) : 20261212u;
    QRandomGenerator random(seed);

    // The program in the scratch directory, as it is deployed: its data,
    // log, journal and settings live beside it.
    const QString program = dir->filePath(QStringLiteral("veldrin"));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/veldrin"), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    // One millisecond between sentences, so that kills also land while the
    // recogniser delivers and not only after.
    QString script = QStringLiteral("[pause=1]\n");
    for (int i = 0; i < 2000; ++i)
        script += QString::fromUtf8(Phrases[(i * 7) % int(sizeof Phrases / sizeof *Phrases)]) + QLatin1Char('\n');
    // The log names script lines, counted from 1.
    scriptLines = QStringList{QString()} + script.split(QLatin1Char('\n'));
    QVERIFY(writeScript(QStringLiteral("chinese"), script));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), dir->filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir->filePath(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("VELDRIN_TRANSLATION_HOST"), QStringLiteral("127.0.0.1:%1").arg(server.port()));

    int restoredSentences = 0;
    int restoredTranslations = 0;
    int cutsInFlight = 0;
    for (int kill = 0; kill < kills; ++kill) {
        QDir(dir->filePath(QStringLiteral("log"))).removeRecursively();
        QDir(dir->filePath(QStringLiteral("journal/recovered"))).removeRecursively();

        QProcess child;
        child.setProgram(program);
        child.setArguments({QStringLiteral("--record")});
        child.setProcessEnvironment(environment);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start();
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        const int delay = random.bounded(50, 2500);
        QTest::qWait(delay);
        child.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(child.waitForFinished(10000));

        QList<int> delivered;
        int inFlight = 0;
        readLog(&delivered, &inFlight);
        QStringList spoken;
        for (int line : qAsConst(delivered))
            spoken << scriptLines.value(line);

        // Started again: the test restores whatever is offered.
        int offered = 0;
        answerer->setDialogHandler([&offered](QDialog *dialog) {
            ++offered;
            if (auto *restore = dialog->findChild<QAbstractButton *>(QStringLiteral("restoreButton")))
                restore->click();
            else
                dialog->reject();
        });
        if (qEnvironmentVariableIsSet("VELDRIN_CRASH_KEEP")) {
            QDir().mkpath(qEnvironmentVariable("VELDRIN_CRASH_KEEP"));
            for (const QString &name : QDir(dir->filePath(QStringLiteral("journal"))).entryList(QDir::Files))
                QFile::copy(dir->filePath(QStringLiteral("journal/") + name),
                            qEnvironmentVariable("VELDRIN_CRASH_KEEP") + QLatin1Char('/') + name);
            QFile::copy(dir->filePath(QStringLiteral("log/hci_sdk.log")),
                        qEnvironmentVariable("VELDRIN_CRASH_KEEP") + QStringLiteral("/hci_sdk.log"));
        }
        auto window = std::make_unique<MainWindow>();
        window->worker->stopWorker();
        window->show();
        QTest::qWait(30);
        const QString context = QStringLiteral("kill %1 after %2 ms, %3 delivered").arg(kill).arg(delay).arg(spoken.size());
        QVERIFY2(offered <= 1, qPrintable(context));

        QStringList restored;
        QStringList translations;
        for (MdiChild *child : window->documentWindows()) {
            if (child->pairs()->isEmpty())
                continue;
            QVERIFY2(restored.isEmpty(), qPrintable(context + QStringLiteral(": more than one document")));
            restored = child->list1;
            translations = child->list2;
        }
        if (restored.size() == spoken.size() + 1 && inFlight > 0 && restored.last() == scriptLines.value(inFlight)) {
            restored.removeLast(); // the one being delivered at the kill
            translations.removeLast();
            ++cutsInFlight;
        }
        if (restored != spoken) {
            int first = 0;
            while (first < restored.size() && first < spoken.size() && restored.at(first) == spoken.at(first))
                ++first;
            QFAIL(qPrintable(context + QStringLiteral(": %1 restored, first difference at row %2 (in flight: line %3)")
                                           .arg(restored.size())
                                           .arg(first)
                                           .arg(inFlight)));
        }
        for (int i = 0; i < restored.size(); ++i) {
            const QString &translation = translations.at(i);
            QVERIFY2(translation.isEmpty() || translation == expected.value(restored.at(i)),
                     qPrintable(context + QStringLiteral(": row %1 has \"%2\"").arg(i).arg(translation)));
            if (!translation.isEmpty())
                ++restoredTranslations;
        }
        restoredSentences += restored.size();

        // Gone without a word, like the child; its journals too.
        answerer->setDialogHandler(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir(dir->filePath(QStringLiteral("journal"))).removeRecursively();
        TranslationQueue::instance().clear();
    }
    qInfo("%d kills: %d sentences restored, %d of them translated, %d delivered while killed",
          kills, restoredSentences, restoredTranslations, cutsInFlight);
}

QTEST_MAIN(tst_CrashRecovery)
#include "tst_crashrecovery.moc"
