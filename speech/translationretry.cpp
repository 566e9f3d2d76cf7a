/*
 * Decides when failed translations are sent again, and sends them by walking the windows that
 * m_windows lists. A single-shot timer is armed by requestFailed only when none is pending. On
 * timeout it retries every failure, then doubles the pause. requestSucceeded resets the pause and
 * resends only that server's failures at once. retryAll stops the timer, resets the pause and
 * resends everything. retry sorts each window's failed rows by request language and queues them
 * with the current server settings.
 */
#include "speech/translationretry.h"

#include "documents/mdichild.h"
#include "translation/translationqueue.h"

#include <algorithm>

TranslationRetry::TranslationRetry(std::function<QList<MdiChild *>()> windows, QObject *parent)
    : QObject(parent)
    , m_windows(std::move(windows))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        retry(QString());
        // Doubled after each timeout, capped at LongestPauseMs: from 5000 the pauses run 5000,
        // 10000, 20000, 40000, then 60000.
        m_pauseMs = std::min(m_pauseMs * 2, LongestPauseMs);
    });
}

void TranslationRetry::setFirstPause(int milliseconds)
{
    // At least 1 ms, because a pause of 0 would stay 0 under doubling.
    m_firstPauseMs = std::max(1, milliseconds);
    m_pauseMs = m_firstPauseMs;
}

void TranslationRetry::requestFailed(const QString &)
{
    // A failure while a retry is pending leaves the timer as it is, so a burst of failures leads
    // to one retry.
    if (!m_timer.isActive())
        m_timer.start(m_pauseMs);
}

void TranslationRetry::requestSucceeded(const QString &server)
{
    m_pauseMs = m_firstPauseMs;
    retry(server);
}

int TranslationRetry::retryAll()
{
    m_timer.stop();
    m_pauseMs = m_firstPauseMs;
    return retry(QString());
}

int TranslationRetry::retry(const QString &server)
{
    int sent = 0;
    for (MdiChild *child : m_windows()) {
        const SentencePairs &pairs = *child->pairs();
        if (pairs.failedCount() == 0)
            continue;
        // By language, so each keeps the direction it was spoken in; the
        // hosts are the current ones, which the user may have corrected.
        QList<int> rows[2];
        for (int row = 0; row < pairs.size(); ++row) {
            if (pairs.translationState(row) == SentencePairs::TranslationState::Failed
                && (server.isEmpty() || pairs.failedServer(row) == server)) {
                rows[pairs.requestLanguage(row) == 0 ? 0 : 1].append(row);
            }
        }
        for (int language = 0; language < 2; ++language) {
            if (rows[language].isEmpty())
                continue;
            TranslationServers servers = TranslationServers::current();
            servers.language = language;
            child->queueTranslations(rows[language], &servers);
            sent += rows[language].size();
        }
    }
    return sent;
}
