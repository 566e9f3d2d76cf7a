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
};

// One sentence waiting for translation. The row travels beside the text, so
// any row number and any text (also one that starts with "@@") reach their
// place; the window that queued it receives the result and nothing else does.
struct TranslationRequest
{
    TranslationRequest() = default;
    TranslationRequest(const QString &text, int row, QObject *window)
        : text(text), row(row), window(window)
    {
    }

    QString text;
    int row = -1;               // -1: append the result; else replace this row's translation
    QPointer<QObject> window;   // the document window that queued it; null once closed
    TranslationServers servers; // set by TranslationQueue::append

    bool isTagged() const { return row >= 0; }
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
