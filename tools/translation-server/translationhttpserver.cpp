/*
 * Runs a single-threaded HTTP/1.1 server on POSIX sockets. One poll() loop in run() feeds received
 * bytes to each connection's HttpRequestParser, passes complete requests through the host policy
 * and the request handler, and writes serialized replies back. Each connection moves between Idle,
 * Reading, Writing and Lingering, and each phase sets a deadline that bounds the poll timeout and,
 * once passed, closes the connection or answers 408. A self-pipe lets stop() wake the loop, and
 * closed connections are removed only at the end of a turn.
 */
#include "translationhttpserver.h"

#include "httprequestparser.h"
#include "translationrequesthandler.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace translationserver {

namespace {

constexpr int ReadChunk = 64 * 1024;
// Connections accepted in one turn of the loop, so that the others are served too.
constexpr int AcceptsPerTurn = 256;

// The path of the raw target, with control characters replaced so that a
// hostile request cannot forge log lines.
std::string loggablePath(const QByteArray &target)
{
    // Example: "/trans/ts/rq?content=x" logs as "/trans/ts/rq"; a path over 200 bytes is cut and
    // ends in "...", and an empty one logs as "-". Bytes from 0x80 up are kept.
    std::string path = target.toStdString();
    path = path.substr(0, path.find('?'));
    if (path.size() > 200)
        path = path.substr(0, 200) + "...";
    for (char &c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return path.empty() ? std::string("-") : path;
}

QByteArray serialize(const HttpReply &reply, bool withBody, bool keepAlive)
{
    QByteArray out;
    out.reserve(reply.body.size() + 200);
    out += "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
           + TranslationRequestHandler::reasonPhrase(reply.status).toLatin1() + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // Content-Length is the full body length even when withBody is false, as a reply to HEAD must
    // announce the body it leaves out.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.allow.isEmpty())
        out += "Allow: " + reply.allow + "\r\n";
    if (!keepAlive)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (withBody)
        out += reply.body;
    return out;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

struct TranslationHttpServer::Connection
{
    enum class Phase {
        Idle,      // waiting for the first byte of a request
        Reading,   // part of a request has come
        Writing,   // sending a reply
        Lingering  // refused and half-closed: reading what still comes, then closing
    };

    int fd = -1;          // -1 once closed; removed at the end of the turn
    quint64 serial = 0;   // order of acceptance
    Phase phase = Phase::Idle;
    Clock::time_point since;     // when the phase began: the oldest goes first
    Clock::time_point deadline;  // when the phase has lasted too long
    HttpRequestParser parser;
    QByteArray output;
    // Offset into output already sent, so a reply stopped by a full socket buffer resumes from
    // there.
    int written = 0;
    bool closeAfterReply = false;
    qint64 lingered = 0;
};

TranslationHttpServer::TranslationHttpServer(const TranslationRequestHandler &handler, bool quiet)
    : m_handler(handler)
    , m_quiet(quiet)
{
    // Both ends are non-blocking. If the pipe cannot be created, the descriptors stay -1 and
    // bind() fails.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_wake[0] = -1;
        m_wake[1] = -1;
    }
}

TranslationHttpServer::~TranslationHttpServer()
{
    for (const auto &connection : m_connections)
        close(*connection);
    if (m_listener >= 0)
        ::close(m_listener);
    for (const int fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
    }
}

// getaddrinfo() may give several addresses, for example IPv6 and IPv4 for one host name, and the
// first that can be bound and listened on is used. Returns the bound port, which differs from the
// argument when port is 0, or -1 on failure; on failure any earlier listener stays open.
int TranslationHttpServer::bind(const QString &address, quint16 port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    const std::string host = address.toStdString();
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    int listener = -1;
    for (addrinfo *candidate = found; candidate && listener < 0; candidate = candidate->ai_next) {
        listener = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC, candidate->ai_protocol);
        if (listener < 0)
            continue;
        // SO_REUSEADDR allows a restart right after a stop; no SO_REUSEPORT,
        // which would let a second server share the port instead of failing.
        const int enable = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &enable, sizeof enable);
        if (::bind(listener, candidate->ai_addr, candidate->ai_addrlen) != 0 || ::listen(listener, SOMAXCONN) != 0) {
            ::close(listener);
            listener = -1;
        }
    }
    ::freeaddrinfo(found);
    // Binding also fails when the constructor could not create the wake pipe.
    if (listener < 0 || m_wake[0] < 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    setNonBlocking(listener);

    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&bound), &length);
    const int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port)
                                                      : ntohs(reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = listener;
    // The policy gets the address as given and the port actually bound, so a port-0 bind is
    // checked against the port the system chose.
    m_policy = HostPolicy(address, boundPort);
    return boundPort;
}

void TranslationHttpServer::stop()
{
    // The flag is set before the byte is written, so the loop sees it once poll() returns. If the
    // pipe is already full the write fails, but the pipe is then already readable and wakes poll()
    // anyway.
    m_stopRequested = true;
    const char byte = 1;
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], &byte, 1);
}

// One turn: wait until a socket is ready or the next deadline comes, serve
// what is ready, accept new connections (making room when all places are
// taken), end what has run out of time, and drop the closed connections.
bool TranslationHttpServer::run()
{
    if (m_listener < 0)
        return false;
    m_running = true;
    bool served = true;
    std::vector<pollfd> fds;
    while (!m_stopRequested.load()) {
        fds.clear();
        // fds[0] is the wake pipe and fds[1] the listener; fds[i + 2] belongs to m_connections[i],
        // which holds because entries are removed only at the end of the turn.
        fds.push_back(pollfd{m_wake[0], POLLIN, 0});
        fds.push_back(pollfd{m_listener, POLLIN, 0});
        Clock::time_point next = Clock::now() + IdleTimeout;
        for (const auto &connection : m_connections) {
            const short events = connection->phase == Connection::Phase::Writing ? POLLOUT : POLLIN;
            fds.push_back(pollfd{connection->fd, events, 0});
            next = std::min(next, connection->deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        // The wait is truncated to milliseconds, so one is added to avoid waking just before a
        // deadline: a deadline 3.4 ms away gives 3 + 1 = 4 ms. A deadline already passed gives 0,
        // and 5000 ms caps any single wait.
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), int(std::clamp<long long>(wait + 1, 0, 5000)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            // Any poll() failure other than an interrupted call ends the loop and makes run()
            // return false.
            served = false;
            break;
        }
        // Draining empties the non-blocking pipe so that the next poll() does not return at once.
        if (fds[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        if (m_stopRequested.load())
            break;

        Clock::time_point now = Clock::now();
        // Connections accepted below are not in fds: only the first ones are served here.
        const std::size_t polled = fds.size() - 2;
        for (std::size_t i = 0; i < polled; ++i) {
            Connection &connection = *m_connections[i];
            if (connection.fd < 0 || fds[i + 2].revents == 0)
                continue;
            if (connection.phase == Connection::Phase::Writing) {
                // After a reply on a kept-alive connection has gone out in full, process() handles
                // any request already waiting in the parser's buffer.
                if (writeTo(connection, now))
                    process(connection, now);
            } else {
                readFrom(connection, now);
            }
        }
        if (fds[1].revents)
            acceptConnections(now);
        now = Clock::now();
        for (const auto &connection : m_connections) {
            if (connection->fd >= 0 && connection->deadline <= now)
                expire(*connection, now);
        }
        // Closed connections are removed only here, after all index-based work of the turn.
        m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                           [](const std::unique_ptr<Connection> &c) { return c->fd < 0; }),
                            m_connections.end());
    }
    for (const auto &connection : m_connections)
        close(*connection);
    m_connections.clear();
    m_running = false;
    return served;
}

void TranslationHttpServer::acceptConnections(Clock::time_point now)
{
    for (int accepted = 0; accepted < AcceptsPerTurn; ++accepted) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // EINTR and ECONNABORTED retry but still count toward AcceptsPerTurn. When descriptors run
        // out, closing one connection lets a later turn accept the connection still waiting in the
        // backlog. Any other error, EAGAIN included, ends the loop.
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // EMFILE or ENFILE: make room for the next turn.
            if (errno == EMFILE || errno == ENFILE)
                evictOne();
            return;
        }
        const auto open = std::count_if(m_connections.begin(), m_connections.end(),
                                        [](const std::unique_ptr<Connection> &c) { return c->fd >= 0; });
        // At MaxConnections open, one is closed before the new one is added, so the count stays at
        // MaxConnections.
        if (open >= MaxConnections)
            evictOne();
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->serial = m_nextSerial++;
        connection->since = now;
        connection->deadline = now + IdleTimeout;
        m_connections.push_back(std::move(connection));
    }
}

// Closes the connection that costs the others most and is worth least: one
// that is being closed anyway, else the oldest idle one, else the one that
// has been sending its request longest, else the oldest reply in progress.
void TranslationHttpServer::evictOne()
{
    auto rank = [](Connection::Phase phase) {
        switch (phase) {
        case Connection::Phase::Lingering: return 0;
        case Connection::Phase::Idle: return 1;
        case Connection::Phase::Reading: return 2;
        case Connection::Phase::Writing: return 3;
        }
        return 3;
    };
    Connection *victim = nullptr;
    for (const auto &connection : m_connections) {
        if (connection->fd < 0)
            continue;
        // A lower rank always wins, and within a rank the earlier since wins: an Idle connection
        // one second into its phase is chosen over a Reading one a minute into its phase, since
        // rank 1 beats rank 2.
        if (!victim || rank(connection->phase) < rank(victim->phase)
            || (rank(connection->phase) == rank(victim->phase) && connection->since < victim->since)) {
            victim = connection.get();
        }
    }
    if (victim)
        close(*victim);
}

void TranslationHttpServer::readFrom(Connection &connection, Clock::time_point now)
{
    char buffer[ReadChunk];
    // One recv() per readiness; poll() is level-triggered, so data left unread wakes the next
    // turn.
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    // 0 is the peer's end of stream; the connection is closed without a reply, even in the middle
    // of a request.
    if (got <= 0) {
        // The client has gone (or closed its side): no one is left to answer.
        close(connection);
        return;
    }
    if (connection.phase == Connection::Phase::Lingering) {
        connection.lingered += got;
        if (connection.lingered > LingerBytes)
            close(connection);
        return;
    }
    connection.parser.append(buffer, int(got));
    // The first bytes of a request replace the idle deadline with RequestTimeout and restart
    // since.
    if (connection.phase == Connection::Phase::Idle) {
        connection.phase = Connection::Phase::Reading;
        connection.since = now;
        connection.deadline = now + RequestTimeout;
    }
    process(connection, now);
}

void TranslationHttpServer::process(Connection &connection, Clock::time_point now)
{
    // Pipelined requests already in the buffer are served one after another; the loop stops when
    // the parser needs more bytes, when a reply cannot be sent at once, or when the connection
    // closes or lingers.
    while (connection.fd >= 0 && connection.phase != Connection::Phase::Writing
           && connection.phase != Connection::Phase::Lingering) {
        HttpRequestParser &parser = connection.parser;
        switch (parser.next()) {
        case HttpRequestParser::State::NeedMore:
            if (parser.wantsContinue()) {
                parser.takeContinue();
                static const char interim[] = "HTTP/1.1 100 Continue\r\n\r\n";
                // Fits any socket buffer at this point, nothing being sent.
                if (::send(connection.fd, interim, sizeof interim - 1, MSG_NOSIGNAL) != ssize_t(sizeof interim - 1))
                    close(connection);
            }
            // When the parser holds no partial request, a Reading connection goes back to Idle
            // under the idle deadline.
            if (!parser.hasPartialRequest() && connection.phase == Connection::Phase::Reading) {
                connection.phase = Connection::Phase::Idle;
                connection.since = now;
                connection.deadline = now + IdleTimeout;
            }
            return;
        case HttpRequestParser::State::Complete: {
            const HttpRequest &request = parser.request();
            HttpReply reply;
            // The handler runs only when the host policy allows the request; otherwise allows()
            // has already filled reply with the refusal.
            if (m_policy.allows(request, &reply))
                reply = m_handler.handle(request);
            startReply(connection, reply, request.method, request.target, parser.keepAlive(), now);
            break;
        }
        case HttpRequestParser::State::Failed:
            // A parse failure always replies with keep-alive off, so the connection lingers and
            // then closes.
            startReply(connection,
                       TranslationRequestHandler::errorReply(parser.errorStatus(), parser.errorMessage()),
                       parser.failedMethod(), parser.failedTarget(), false, now);
            break;
        }
        // writeTo() returns true only when the whole reply went out and the connection stays open,
        // which lets the loop look for the next request.
        if (!writeTo(connection, now))
            return;
    }
}

void TranslationHttpServer::startReply(Connection &connection, const HttpReply &reply, const QByteArray &method,
                                       const QByteArray &target, bool keepAlive, Clock::time_point now)
{
    // The status is logged when the reply starts, before it is known whether the client receives
    // it.
    log(method, target, reply.status);
    connection.output = serialize(reply, method != "HEAD", keepAlive);
    connection.written = 0;
    connection.closeAfterReply = !keepAlive;
    connection.phase = Connection::Phase::Writing;
    connection.since = now;
    connection.deadline = now + WriteTimeout;
}

bool TranslationHttpServer::writeTo(Connection &connection, Clock::time_point now)
{
    while (connection.written < connection.output.size()) {
        const ssize_t sent = ::send(connection.fd, connection.output.constData() + connection.written,
                                    size_t(connection.output.size() - connection.written), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // With a full socket buffer the connection stays in Writing; poll() then waits for
        // POLLOUT, and the next turn resumes at written.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        if (sent <= 0) {
            close(connection);
            return false;
        }
        connection.written += int(sent);
    }
    connection.output.clear();
    connection.written = 0;
    connection.since = now;
    if (connection.closeAfterReply) {
        // Half-closed: the client reads the reply to its end; what it still
        // sends is read for a short while (a close with unread data would
        // reset the connection and could lose the reply), then it is closed.
        ::shutdown(connection.fd, SHUT_WR);
        connection.phase = Connection::Phase::Lingering;
        connection.lingered = 0;
        connection.deadline = now + LingerTime;
        return false;
    }
    // Bytes of a next request already received keep the connection in Reading under
    // RequestTimeout; otherwise it waits Idle.
    const bool partial = connection.parser.hasPartialRequest();
    connection.phase = partial ? Connection::Phase::Reading : Connection::Phase::Idle;
    connection.deadline = now + (partial ? RequestTimeout : IdleTimeout);
    return true;
}

void TranslationHttpServer::expire(Connection &connection, Clock::time_point now)
{
    // Only a connection stuck in the middle of a request gets a 408; an idle connection, a reply
    // not sent in time and an ended linger are simply closed.
    if (connection.phase != Connection::Phase::Reading) {
        close(connection);
        return;
    }
    const HttpRequest &request = connection.parser.request();
    startReply(connection,
               TranslationRequestHandler::errorReply(
                   408, QStringLiteral("the request did not arrive completely within %1 seconds")
                            .arg(std::chrono::duration_cast<std::chrono::seconds>(RequestTimeout).count())),
               request.method, request.target, false, now);
    // The 408 is sent with Connection: close; if it cannot all go out at once, the connection
    // waits in Writing until WriteTimeout.
    writeTo(connection, now);
}

void TranslationHttpServer::close(Connection &connection)
{
    // A second call does nothing; the entry stays in m_connections until the end of the turn
    // removes it.
    if (connection.fd < 0)
        return;
    ::close(connection.fd);
    connection.fd = -1;
}

void TranslationHttpServer::log(const QByteArray &method, const QByteArray &target, int status) const
{
    if (m_quiet)
        return;
    // The method is cut to 20 bytes, and any byte outside printable ASCII becomes '?', as
    // loggablePath() does for control bytes.
    std::string shownMethod = method.isEmpty() ? std::string("-") : method.left(20).toStdString();
    for (char &c : shownMethod) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    }
    std::fprintf(stderr, "%s %s %d\n", shownMethod.c_str(), loggablePath(target).c_str(), status);
    std::fflush(stderr);
}

} // namespace translationserver
