// Pushes N sentences through the translation worker to the local translation
// server and prints sentences per second: with the worker's standard pause
// after every request, and with no pause, which leaves the protocol's own
// cost (a new connection and network manager per request).
//
// Usage: bench_translation [N]   (default 20)

#include "app/globals.h"
#include "translation/plcthread.h"
#include "translation/translationdeployment.h"
#include "translation/translationqueue.h"
#include "translation/translationreceiver.h"

#include "localtranslationserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QWaitCondition>

#include <cstdio>

namespace {

// Counts finished translations; m_mutex guards the counters so that waitFor can sleep on m_done
// while the callbacks update them, and translationStarted is ignored.
class CountingReceiver : public TranslationReceiver
{
public:
    void translationStarted(const TranslationRequest &) override {}
    void postTranslation(const TranslationRequest &, const QString &) override { count(false); }
    void translationFailed(const TranslationRequest &, const QString &) override { count(true); }

    // Waits until `total` results have come; false after `timeoutMs`.
    bool waitFor(int total, int timeoutMs)
    {
        QMutexLocker lock(&m_mutex);
        // The deadline is fixed once, so wake-ups and partial progress never extend the total wait
        // beyond timeoutMs.
        QDeadlineTimer deadline(timeoutMs);
        while (m_results < total) {
            // wait returns false only when the deadline passes; any other wake-up rechecks the
            // count.
            if (!m_done.wait(&m_mutex, deadline))
                return false;
        }
        return true;
    }
    int failures() const
    {
        QMutexLocker lock(&m_mutex);
        return m_failures;
    }

private:
    // Failures count as results too, so a failing run still lets waitFor finish instead of timing
    // out.
    void count(bool failed)
    {
        QMutexLocker lock(&m_mutex);
        ++m_results;
        if (failed)
            ++m_failures;
        m_done.wakeAll();
    }

    mutable QMutex m_mutex;
    QWaitCondition m_done;
    int m_results = 0;
    int m_failures = 0;
};

// Request i uses entry i modulo 8, so longer runs repeat these sentences in order.
const char *const Sentences[] = {
    "你好", "谢谢你", "我们明天见", "今天天气很好", "我爱你", "再见", "请坐", "对不起",
};

// Points both global hosts at otherServer (main passes an empty host for the runs labelled POST
// and the server's base for the GET run), queues count requests and times from startWorker to the
// last result. Returns false on timeout or on any failed sentence.
bool runOnce(const char *label, int count, int pauseMs, const QString &otherServer)
{
    translateHostMW = otherServer;
    translateHostCN = otherServer;
    recognitionLanguage = 0;
    // Clears the shared queue so that each run starts with only its own requests.
    TranslationQueue::instance().clear();

    QObject window;
    CountingReceiver receiver;
    PlcThread worker;
    worker.setPause(pauseMs);
    QList<TranslationRequest> requests;
    for (int i = 0; i < count; ++i) {
        TranslationRequest request;
        request.text = QString::fromUtf8(Sentences[i % int(sizeof Sentences / sizeof *Sentences)]);
        // Sentence numbers run from 1 to count, and every request is tied to the same window
        // object.
        request.sentence = quint64(i + 1);
        request.window = &window;
        requests.append(request);
    }
    TranslationQueue::instance().append(requests);

    QElapsedTimer clock;
    clock.start();
    worker.startWorker(&receiver);
    const bool finished = receiver.waitFor(count, 10 * 60 * 1000);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    // The worker is stopped before reporting, including after a timeout.
    worker.stopWorker();

    if (!finished) {
        std::printf("%-34s did not finish within ten minutes\n", label);
        return false;
    }
    std::printf("%-34s %4d sentences in %7.3f s: %8.2f sentences/s, %7.2f ms each%s\n", label,
                count, seconds, count / seconds, 1000.0 * seconds / count,
                receiver.failures() ? qPrintable(QStringLiteral(" (%1 FAILED)").arg(receiver.failures()))
                                    : "");
    return receiver.failures() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // A non-numeric argument converts to 0 and so gets the usage message.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_translation [N]  (N > 0, default 20)\n");
        return 2;
    }

    LocalTranslationServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_translation: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The deployment's default port is set to the local server before any run starts.
    TranslationDeployment::setDefaultServerPort(server.port());

    bool ok = true;
    // Using &= rather than && lets all three runs execute and print even after one of them fails.
    ok &= runOnce("POST, standard 500 ms pause", count, PlcThread::DefaultPauseMs, QString());
    ok &= runOnce("POST, no pause", count, 0, QString());
    ok &= runOnce("GET, no pause", count, 0, server.base());
    return ok ? 0 : 1;
}
