#pragma once

#include "hostpolicy.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace translationserver {

class TranslationRequestHandler;

// Serves a TranslationRequestHandler over HTTP/1.1 on one thread: every
// request, well-formed or not, gets a JSON reply, and one line per request
// goes to standard error unless quiet.
//
// One thread waits on all connections at once (poll), so a client that
// sends slowly or not at all holds no thread and delays nobody. What clients
// can take is bounded:
//
// - a request head past the parser's limits is refused at once (414, 431),
//   a body declared larger than the limit before any of it is read (413);
// - a new connection must start its request within IdleTimeout, and the
//   whole request must have arrived within RequestTimeout of its first byte
//   (408 otherwise); a reply must be taken within WriteTimeout;
// - at most MaxConnections are open; a new one closes the oldest idle one
//   first (then the oldest that is still sending its request), so a crowd of
//   silent or slow clients cannot keep a real one out;
// - after a refusal the connection is closed; what the client still sends
//   meanwhile is read for at most LingerTime and LingerBytes (so that the
//   client sees the reply instead of a reset), never drained in full.
//
// Requests go through the HostPolicy before the handler.
class TranslationHttpServer
{
public:
    static constexpr int MaxConnections = 128;
    static constexpr std::chrono::milliseconds IdleTimeout{5000};
    static constexpr std::chrono::milliseconds RequestTimeout{10000};
    static constexpr std::chrono::milliseconds WriteTimeout{10000};
    static constexpr std::chrono::milliseconds LingerTime{1000};
    static constexpr qint64 LingerBytes = 2 * 1024 * 1024;

    TranslationHttpServer(const TranslationRequestHandler &handler, bool quiet);
    ~TranslationHttpServer();
    TranslationHttpServer(const TranslationHttpServer &) = delete;
    TranslationHttpServer &operator=(const TranslationHttpServer &) = delete;

    // Opens the listening socket; connections are queued from here on.
    // Returns the port (the chosen one when port is 0) or -1.
    int bind(const QString &address, quint16 port);
    // Serves until stop(); false when serving failed.
    bool run();
    bool isRunning() const { return m_running.load(); }
    // From any thread, at any time (also before run() has begun): run()
    // closes every connection and returns at once.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void acceptConnections(Clock::time_point now);
    void evictOne();
    void readFrom(Connection &connection, Clock::time_point now);
    void process(Connection &connection, Clock::time_point now);
    void startReply(Connection &connection, const HttpReply &reply, const QByteArray &method,
                    const QByteArray &target, bool keepAlive, Clock::time_point now);
    // True when the reply is out and the connection reads the next request.
    bool writeTo(Connection &connection, Clock::time_point now);
    void expire(Connection &connection, Clock::time_point now);
    void close(Connection &connection);
    void log(const QByteArray &method, const QByteArray &target, int status) const;

    const TranslationRequestHandler &m_handler;
    bool m_quiet;
    HostPolicy m_policy;
    int m_listener = -1;
    int m_wake[2] = {-1, -1}; // stop() writes to [1], the loop polls [0]
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
    std::vector<std::unique_ptr<Connection>> m_connections;
    quint64 m_nextSerial = 0;
};

} // namespace translationserver
