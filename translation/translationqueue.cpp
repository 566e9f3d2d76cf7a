/*
 * Keeps the process-wide first-in, first-out list of translation requests. The append overloads
 * stamp copies of the requests with settings before taking the lock, so the mutex covers only the
 * list operation, and the worker pops from the front with takeFirst.
 */
#include "translation/translationqueue.h"

#include "app/globals.h"

TranslationServers TranslationServers::current()
{
    return {recognitionLanguage, translateHostMW, translateHostCN};
}

QString TranslationServers::key() const
{
    const QString direction = language == 0 ? QStringLiteral("zh>mn") : QStringLiteral("mn>zh");
    // An empty hostMW selects the default server whatever hostCN holds. With language 1 and hostCN
    // " b ", the key is "mn>zh b".
    if (hostMW.trimmed().isEmpty())
        return direction + QStringLiteral(" default");
    return direction + QLatin1Char(' ') + (language == 0 ? hostMW : hostCN).trimmed();
}

TranslationQueue &TranslationQueue::instance()
{
    // A function-local static, so it is built once, on first use.
    static TranslationQueue queue;
    return queue;
}

void TranslationQueue::append(const TranslationRequest &request)
{
    // Goes through the list overload so that the single request is also stamped with the current
    // settings.
    append(QList<TranslationRequest>{request});
}

void TranslationQueue::append(const TranslationRequest &request, const TranslationServers &servers)
{
    TranslationRequest stamped = request;
    stamped.servers = servers;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.append(stamped);
}

void TranslationQueue::append(const QList<TranslationRequest> &requests)
{
    // Reads the global settings, so this overload belongs on the GUI thread.
    const TranslationServers servers = TranslationServers::current();
    QList<TranslationRequest> stamped = requests;
    for (TranslationRequest &request : stamped)
        request.servers = servers;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.append(stamped);
}

bool TranslationQueue::takeFirst(TranslationRequest *request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // On an empty queue *request is left untouched.
    if (m_requests.isEmpty())
        return false;
    *request = m_requests.takeFirst();
    return true;
}

QList<TranslationRequest> TranslationQueue::snapshot() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int TranslationQueue::size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void TranslationQueue::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}
