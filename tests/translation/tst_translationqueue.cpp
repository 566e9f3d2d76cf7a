#include "app/globals.h"
#include "translation/plcthread.h"
#include "translation/translationqueue.h"

#include <QTest>

// The queue stamps each request with the settings of the moment it was
// queued: the worker never reads settings the GUI thread may be changing,
// and a sentence keeps the direction of the language it was dictated in.
class tst_TranslationQueue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void requestsKeepTheirSettings();
    void takesInOrder();
    void explicitSettingsWin();
};

void tst_TranslationQueue::cleanup()
{
    TranslationQueue::instance().clear();
    recognitionLanguage = 0;
    translateHostMW.clear();
    translateHostCN.clear();
}

void tst_TranslationQueue::requestsKeepTheirSettings()
{
    QObject window;
    recognitionLanguage = 0;
    TranslationQueue::instance().append(TranslationRequest(QStringLiteral("你好"), 1, &window));
    recognitionLanguage = 1;
    translateHostMW = QStringLiteral("http://127.0.0.1:9");
    translateHostCN = QStringLiteral("http://127.0.0.1:10");
    TranslationQueue::instance().append(TranslationRequest(QStringLiteral("ᠰᠠᠢᠨ"), 4, &window));

    TranslationRequest first;
    QVERIFY(TranslationQueue::instance().takeFirst(&first));
    const PlcThread::Call chinese = PlcThread::buildCall(first.text, first.servers);
    QCOMPARE(chinese.operation, QNetworkAccessManager::PostOperation);
    QVERIFY(chinese.request.url().toString().endsWith(QLatin1String("/trans/ts/rq?from=zh&to=mw")));

    TranslationRequest second;
    QVERIFY(TranslationQueue::instance().takeFirst(&second));
    QCOMPARE(second.sentence, quint64(4));
    const PlcThread::Call mongolian = PlcThread::buildCall(second.text, second.servers);
    QCOMPARE(mongolian.operation, QNetworkAccessManager::GetOperation);
    QVERIFY2(mongolian.request.url().toString().startsWith(
                 QLatin1String("http://127.0.0.1:10/NiuTransServer/translation?from=mo&to=zh&src_text=")),
             qPrintable(mongolian.request.url().toString()));
}

void tst_TranslationQueue::takesInOrder()
{
    QList<TranslationRequest> requests;
    for (quint64 sentence = 1; sentence <= 3; ++sentence)
        requests.append(TranslationRequest(QString::number(sentence), sentence, nullptr));
    TranslationQueue::instance().append(requests);
    QCOMPARE(TranslationQueue::instance().size(), 3);
    TranslationRequest request;
    for (quint64 sentence = 1; sentence <= 3; ++sentence) {
        QVERIFY(TranslationQueue::instance().takeFirst(&request));
        QCOMPARE(request.sentence, sentence);
    }
    QVERIFY(!TranslationQueue::instance().takeFirst(&request));
}

// A sentence dictated before a language switch keeps the direction of the
// language it was spoken in, also when it is queued after the switch.
void tst_TranslationQueue::explicitSettingsWin()
{
    recognitionLanguage = 1;
    TranslationServers chinese = TranslationServers::current();
    chinese.language = 0;
    TranslationQueue::instance().append(TranslationRequest(QStringLiteral("你好"), 1, nullptr), chinese);
    TranslationRequest request;
    QVERIFY(TranslationQueue::instance().takeFirst(&request));
    QCOMPARE(request.servers.language, 0);
}

QTEST_GUILESS_MAIN(tst_TranslationQueue)
#include "tst_translationqueue.moc"
