#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

// One sentence waiting for translation. The row travels beside the text, so
// any row number and any text (also one that starts with "@@") reach their
// place; the window that queued it receives the result and nothing else does.
struct TranslationRequest
{
    QString text;
    int row = -1;               // -1: append the result; else replace this row's translation
    QPointer<QObject> window;   // the document window that queued it; null once closed

    bool isTagged() const { return row >= 0; }
};

// The process-wide queue of translation requests. The GUI thread and the
// speech callbacks append, the translation worker takes from the front; every
// access holds the queue's mutex.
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

    QMutex &mutex() { return m_mutex; }

private:
    TranslationQueue() = default;
    Q_DISABLE_COPY_MOVE(TranslationQueue)

    mutable QMutex m_mutex;
    QList<TranslationRequest> m_requests;
};
