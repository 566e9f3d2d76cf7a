#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <mutex>

// The translation settings a request is sent with: the direction and the
// other servers as they were when the sentence was queued. Captured on the
// GUI thread, so the worker never reads settings that the GUI thread may be
// changing, and a sentence keeps the direction of the language it was
// dictated in.
struct TranslationServers
{
    int language = 0;   // recognition language: 0 Chinese into Mongolian, else the reverse
    QString hostMW;     // other server, Chinese into Mongolian; empty: the default server
    QString hostCN;     // other server, Mongolian into Chinese

    // The current settings; call on the GUI thread.
    static TranslationServers current();
    // Names the server and direction these settings send to, so that one
    // server's failures can be told from another's.
    QString key() const;
};

// One sentence waiting for translation. It names its sentence by identity,
// not by row: the result is placed beside that sentence wherever it stands
// when the result arrives, and nowhere when it is gone. The edit counts of
// the sentence's row at queueing time travel along, so a result is not placed
// over a sentence or a translation the user has changed since. Any text (also
// one that starts with "@@") is sent as it is.
struct TranslationRequest
{
    TranslationRequest() = default;
    TranslationRequest(const QString &text, quint64 sentence, QObject *window)
        : text(text), sentence(sentence), window(window)
    {
    }

    QString text;
    quint64 sentence = 0;       // identity of the sentence in its window
    // The document window that queued it; null once closed. Carried as a
    // QPointer across threads: only a copy of it is ever made off the GUI
    // thread, never a new one from a raw pointer.
    QPointer<QObject> window;
    quint32 sourceEdits = 0;      // the row's edit counts when queued
    quint32 translationEdits = 0;
    TranslationServers servers;   // stamped by TranslationQueue::append
};

// The process-wide queue of translation requests. The GUI thread appends (and
// stamps each request with the current translation settings), the
// translation worker takes from the front; every access holds the queue's
// mutex.
class TranslationQueue
{
public:
    static TranslationQueue &instance();

    void append(const TranslationRequest &request);
    void append(const QList<TranslationRequest> &requests);
    // With the settings given, not the current ones: a sentence dictated
    // before a language switch keeps the direction it was spoken in.
    void append(const TranslationRequest &request, const TranslationServers &servers);
    // Removes and returns the first request; false when the queue is empty.
    bool takeFirst(TranslationRequest *request);
    QList<TranslationRequest> snapshot() const;
    int size() const;
    void clear();

private:
    TranslationQueue() = default;
    Q_DISABLE_COPY_MOVE(TranslationQueue)

    // A standard mutex, which the thread checker (VELDRIN_TSAN) sees through.
    mutable std::mutex m_mutex;
    QList<TranslationRequest> m_requests;
};
