#include "translation/translationqueue.h"

#include <QMutexLocker>

TranslationQueue &TranslationQueue::instance()
{
    static TranslationQueue queue;
    return queue;
}

void TranslationQueue::append(const TranslationRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

void TranslationQueue::append(const QList<TranslationRequest> &requests)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(requests);
}

bool TranslationQueue::takeFirst(TranslationRequest *request)
{
    QMutexLocker lock(&m_mutex);
    if (m_requests.isEmpty())
        return false;
    *request = m_requests.takeFirst();
    return true;
}

QList<TranslationRequest> TranslationQueue::snapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int TranslationQueue::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

void TranslationQueue::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}
