#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class MdiChild;

// Tries failed translations again while the program runs. The sentences
// themselves remember that they failed and at which server (SentencePairs);
// this class only decides when to send them again:
// - after a failure, following a pause that grows with every failure in a
//   row (5 s, 10 s, 20 s, 40 s, then every minute);
// - at once when a request to the same server succeeds, since the server is
//   evidently back;
// - at once when the user asks (retryAll, the "Retry failed translations"
//   command).
// A sentence is sent again with its text as it is then; one whose
// translation the user wrote by hand is no longer failed and never resent.
class TranslationRetry : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstPauseMs = 5000;
    static constexpr int LongestPauseMs = 60000;

    // `windows` lists the open document windows.
    TranslationRetry(std::function<QList<MdiChild *>()> windows, QObject *parent = nullptr);

    void requestFailed(const QString &server);
    void requestSucceeded(const QString &server);
    // Sends every failed sentence again now; returns how many.
    int retryAll();
    // The pause before the next automatic retry.
    int pause() const { return m_pauseMs; }
    void setFirstPause(int milliseconds);

private:
    // Sends the failed sentences of `server` (all when empty) again.
    int retry(const QString &server);

    std::function<QList<MdiChild *>()> m_windows;
    QTimer m_timer;
    int m_firstPauseMs = FirstPauseMs;
    int m_pauseMs = FirstPauseMs;
};
