#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

class QEventLoop;
class TranslationReceiver;
struct TranslationRequest;
struct TranslationServers;

// The translation worker. It takes requests from TranslationQueue one at a
// time, in queue order, sends each to a translation server over HTTP, waits
// for the reply on its own thread and hands the result to the receiver:
//
//   taken    -> translationStarted(request)
//   success  -> postTranslation(request, translation)
//   failure  -> translationFailed(request, reason); the sentence keeps the
//               translation it has (the request's identity keeps the rows
//               paired, so nothing has to stand in for the missing result)
//
// Results go to the window that queued the request; a request whose window
// has been closed is dropped without a network call. Every request has a time
// limit, after which it fails like any other failure. After every pass over
// the queue the worker pauses, so an empty queue costs no CPU.
//
// The server and the direction come from the settings the request was queued
// with (TranslationQueue stamps them): a non-empty translateHostMW selects the other
// servers (GET, translateHostMW for Chinese into Mongolian, translateHostCN
// for Mongolian into Chinese), an empty one the default server (POST, see
// TranslationDeployment); recognitionLanguage 0 translates Chinese into
// Mongolian, any other value Mongolian into Chinese.
//
// Stopping (stopWorker() or the destructor) is prompt: the request in flight
// is aborted and its result is not delivered, requests still queued stay in
// the queue. Stopping is final.
class PlcThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int DefaultRequestTimeoutMs = 30000;
    static constexpr int DefaultPauseMs = 500;
    // A reply larger than this is cut off and fails: no translation is that
    // long, and a broken server must not fill the memory.
    static constexpr qint64 MaxReplySize = 16 * 1024 * 1024;

    // One HTTP call to a translation server.
    struct Call
    {
        QNetworkAccessManager::Operation operation = QNetworkAccessManager::GetOperation;
        QNetworkRequest request;
        QByteArray body;   // POST only
        // Set when the configured address cannot make a URL; the call is
        // then not sent and fails with this reason.
        QString addressProblem;
    };

    // How a reply was judged: the trimmed translation, or why it failed.
    struct Outcome
    {
        bool succeeded = false;
        QString text;
        QString reason;
    };

    explicit PlcThread(QObject *parent = nullptr);
    ~PlcThread() override;

    // Stores the receiver of the results and starts the thread; when it runs
    // already, ends the current pause early. Called on the GUI thread.
    void startWorker(TranslationReceiver *owner);
    // Aborts the request in flight and waits until the thread has ended.
    // Not to be called from the worker thread (that is, from a receiver call).
    void stopWorker();

    // The time limit of one request, from sending to the end of the reply.
    void setRequestTimeout(int milliseconds);
    int requestTimeout() const { return requestTimeoutMs.load(); }
    // The pause after every pass over the queue.
    void setPause(int milliseconds);
    int pause() const { return pauseMs.load(); }

    // The call for `text` with the given settings, or with the current ones
    // (GUI thread only).
    static Call buildCall(const QString &text, const TranslationServers &servers);
    static Call buildCall(const QString &text);
    // A finished reply: it succeeded only without a network error and with a
    // body that is a JSON object holding "translation_result_app" (a value
    // that is not a string gives an empty translation).
    static Outcome judgeReply(QNetworkReply::NetworkError error, const QString &errorString,
                              const QByteArray &body);

signals:
    // Every failed request, tagged or not, with a reason for the status bar.
    // Emitted on the worker thread.
    void translationError(const QString &reason);

protected:
    void run() override;

private:
    TranslationReceiver *receiver();
    void translate(const TranslationRequest &request);
    // Sends the call and waits for the reply; false when the worker was told
    // to stop meanwhile (the reply is then abandoned).
    bool send(const Call &call, Outcome *outcome);
    void deliver(const TranslationRequest &request, const Outcome &outcome);

    TranslationReceiver *owner = nullptr;   // guarded by mutex
    // Standard primitives rather than QMutex: the thread checker (the
    // VELDRIN_TSAN build) sees through them, not through Qt's.
    std::mutex mutex;
    std::condition_variable condition;      // woken by startWorker() and stopWorker()
    // Set once, by stopWorker(); guarded by mutex. (Not named "quit", which
    // would hide QThread::quit().)
    bool quitRequested = false;
    // The event loop waiting for the request in flight, if any; guarded by
    // mutex so that stopWorker() can end it from the GUI thread.
    QEventLoop *activeLoop = nullptr;

    std::atomic<int> requestTimeoutMs{DefaultRequestTimeoutMs};
    std::atomic<int> pauseMs{DefaultPauseMs};
};
