// The translation server process under hostile clients, over loopback only:
// slow, silent and oversized requests, foreign web pages, and a stop while
// clients hang on. Raw sockets, so that a test can send exactly what an
// attacker would.

#include "serverprocess.h"
#include "testphrases.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace serverprocess;
using namespace testphrases;

namespace {

// One client connection on a raw socket; closed with the object.
class RawClient
{
public:
    explicit RawClient(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool isConnected() const { return m_fd >= 0; }

    // False when the server has closed the connection.
    bool send(const QByteArray &bytes)
    {
        int offset = 0;
        while (offset < bytes.size()) {
            const ssize_t sent = ::send(m_fd, bytes.constData() + offset, size_t(bytes.size() - offset), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            offset += int(sent);
        }
        return true;
    }

    // One whole reply (head and Content-Length body), or what came until the
    // server closed or the time ran out.
    QByteArray readReply(int milliseconds = GuardMilliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (!isComplete(m_received) && timer.elapsed() < milliseconds) {
            if (!receive(int(milliseconds - timer.elapsed())))
                break;
        }
        const int length = replyLength(m_received);
        const QByteArray reply = length > 0 ? m_received.left(length) : m_received;
        m_received.remove(0, reply.size());
        return reply;
    }

    // Sends `chunk` over and over, reading whatever the server answers
    // meanwhile, until the server closes the connection, `limit` bytes have
    // gone out or the time runs out. Returns the bytes sent.
    qint64 flood(const QByteArray &chunk, qint64 limit, int milliseconds = GuardMilliseconds)
    {
        qint64 sent = 0;
        QElapsedTimer timer;
        timer.start();
        while (sent < limit && timer.elapsed() < milliseconds) {
            pollfd fd{m_fd, short(POLLIN | POLLOUT), 0};
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            if (fd.revents & POLLIN) {
                if (!receive(0))
                    return sent;
            }
            if (fd.revents & (POLLERR | POLLHUP))
                return sent;
            if (fd.revents & POLLOUT) {
                const ssize_t n = ::send(m_fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    return sent;
                if (n > 0)
                    sent += n;
            }
        }
        return sent;
    }

    // True once the server has closed the connection (after any reply).
    bool isClosedByServer(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            if (!receive(int(milliseconds - timer.elapsed())))
                return true;
        }
        return false;
    }

private:
    // Reads what has come; false when the connection is closed or failed.
    bool receive(int milliseconds)
    {
        pollfd fd{m_fd, POLLIN, 0};
        if (::poll(&fd, 1, qMax(0, milliseconds)) <= 0)
            return true;
        char buffer[65536];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (got <= 0)
            return false;
        m_received.append(buffer, int(got));
        return true;
    }

    static int replyLength(const QByteArray &bytes)
    {
        const int headEnd = bytes.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return -1;
        const QByteArray head = bytes.left(headEnd).toLower();
        const int field = head.indexOf("content-length:");
        const int length = field < 0 ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toInt();
        return headEnd + 4 + length;
    }
    static bool isComplete(const QByteArray &bytes)
    {
        const int length = replyLength(bytes);
        return length > 0 && bytes.size() >= length;
    }

    int m_fd = -1;
    QByteArray m_received;
};

int statusOf(const QByteArray &reply)
{
    return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : 0;
}

QJsonObject bodyOf(const QByteArray &reply)
{
    return QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).object();
}

QByteArray postRequest(int port, const QByteArray &content, const QByteArray &extraHeaders = QByteArray())
{
    const QByteArray body = formBody(content);
    return "POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
           + "\r\nContent-Type: " + FormType + "\r\n" + extraHeaders
           + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The server's peak memory (VmHWM) in KB, from /proc.
qint64 peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

class TestTranslationServerAbuse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void slowAndIdleClientsDelayNoOne();
    void slowRequestIsCutOff();
    void headerFloodIsRefusedEarly();
    void oversizedBodyIsRefusedWithoutDraining();
    void foreignHostsAndPagesAreRefused_data();
    void foreignHostsAndPagesAreRefused();
    void stopsAtOnceWhileClientsHangOn();

private:
    // A normal request on a new connection: the translation of 你好 within a second.
    void translatesPromptly();

    QTemporaryDir m_directory;
    QString m_tableFile;
    ServerProcess m_server;
};

void TestTranslationServerAbuse::initTestCase()
{
    QVERIFY(m_directory.isValid());
    m_tableFile = m_directory.filePath(QStringLiteral("small.tsv"));
    QFile file(m_tableFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(smallTable()), qint64(smallTable().size()));
}

void TestTranslationServerAbuse::init()
{
    m_server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--table"), m_tableFile,
                            QStringLiteral("--quiet")});
    QVERIFY2(m_server.port > 0, m_server.process->readAllStandardError().constData());
}

void TestTranslationServerAbuse::cleanup()
{
    if (m_server.process->state() != QProcess::NotRunning) {
        m_server.process->terminate();
        QVERIFY(hasEnded(*m_server.process));
    }
    m_server = ServerProcess();
}

void TestTranslationServerAbuse::translatesPromptly()
{
    QElapsedTimer timer;
    timer.start();
    RawClient client(m_server.port);
    QVERIFY(client.isConnected());
    QVERIFY(client.send(postRequest(m_server.port, QStringLiteral("你好").toUtf8())));
    const QByteArray reply = client.readReply(5000);
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(reply.startsWith("HTTP/1.1 200 OK\r\n"), reply.constData());
    QCOMPARE(bodyOf(reply).value(QStringLiteral("translation_result_app")).toString(), hello());
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("answered after %1 ms").arg(elapsed)));
}

// The load test: silent connections (more than the server keeps), clients
// that send their request a byte at a time, a flood of headers and a body
// that never ends, all at once; requests of a normal client in between are
// all answered within a second. Before, eight slow clients held every
// worker thread and 400 silent ones delayed a request past 30 seconds.
void TestTranslationServerAbuse::slowAndIdleClientsDelayNoOne()
{
    std::vector<std::unique_ptr<RawClient>> idle;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawClient>(m_server.port));
        QVERIFY(slow.back()->isConnected());
    }
    RawClient headerFlood(m_server.port);
    QVERIFY(headerFlood.send("POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:"
                             + QByteArray::number(m_server.port) + "\r\n"));
    RawClient endlessBody(m_server.port);
    QVERIFY(endlessBody.send("POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:"
                             + QByteArray::number(m_server.port) + "\r\nContent-Length: 1000000\r\n\r\ncontent="));

    const QByteArray slowRequest = postRequest(m_server.port, QStringLiteral("我").toUtf8());
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 20; ++i) {
            idle.push_back(std::make_unique<RawClient>(m_server.port));
            QVERIFY(idle.back()->isConnected());
        }
        for (const auto &client : slow)
            client->send(slowRequest.mid(round, 1));
        headerFlood.send("X-Filler: y\r\n");
        endlessBody.send("a");
        translatesPromptly();
        if (QTest::currentTestFailed())
            return;
        QThread::msleep(50);
    }
    QCOMPARE(int(idle.size()), 400);
}

void TestTranslationServerAbuse::slowRequestIsCutOff()
{
    // A byte every 300 ms: the request would take minutes to arrive.
    RawClient client(m_server.port);
    const QByteArray request = postRequest(m_server.port, QByteArray(400, 'a'));
    QElapsedTimer timer;
    timer.start();
    QByteArray reply;
    for (int i = 0; i < request.size() && timer.elapsed() < GuardMilliseconds; ++i) {
        if (!client.send(request.mid(i, 1)))
            break;
        reply += client.readReply(300);
        if (!reply.isEmpty())
            break;
    }
    QCOMPARE(statusOf(reply), 408);
    QCOMPARE(bodyOf(reply).value(QStringLiteral("error_code")).toInt(), 408);
    QVERIFY(client.isClosedByServer(5000));
}

void TestTranslationServerAbuse::headerFloodIsRefusedEarly()
{
    // Two million header lines took 313 MB before; the server now stops
    // reading after a few dozen and closes.
    const qint64 before = peakMemoryKb(m_server.process->processId());
    QVERIFY(before > 0);
    RawClient client(m_server.port);
    QVERIFY(client.send("POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:"
                        + QByteArray::number(m_server.port) + "\r\n"));
    QByteArray lines;
    for (int i = 0; i < 10000; ++i)
        lines += "X: y\r\n";
    const qint64 sent = client.flood(lines, qint64(24) * 1024 * 1024);
    const QByteArray reply = client.readReply(5000);
    QCOMPARE(statusOf(reply), 431);
    QVERIFY2(sent < 16 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes taken").arg(sent)));
    const qint64 after = peakMemoryKb(m_server.process->processId());
    QVERIFY2(after - before < 32 * 1024, qPrintable(QStringLiteral("peak memory %1 KB -> %2 KB").arg(before).arg(after)));
    translatesPromptly();
}

void TestTranslationServerAbuse::oversizedBodyIsRefusedWithoutDraining()
{
    // A body declared at 10 GB was read in full (9.9 GB in 8 s) before the
    // refusal; now the refusal comes at once and the connection closes.
    RawClient client(m_server.port);
    QVERIFY(client.send("POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:"
                        + QByteArray::number(m_server.port) + "\r\nContent-Length: 10000000000\r\n\r\n"));
    const QByteArray reply = client.readReply(5000);
    QCOMPARE(statusOf(reply), 413);
    QVERIFY(reply.contains("Connection: close"));
    const qint64 sent = client.flood(QByteArray(64 * 1024, 'a'), qint64(1024) * 1024 * 1024);
    QVERIFY2(sent < 64 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes taken").arg(sent)));
    translatesPromptly();
}

void TestTranslationServerAbuse::foreignHostsAndPagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("extraHeaders");
    QTest::addColumn<int>("status");

    // Before, any web page could post to the server, and a rebound name could read the answers.
    QTest::addRow("own-address") << QByteArray("127.0.0.1:PORT") << QByteArray() << 200;
    QTest::addRow("localhost") << QByteArray("localhost:PORT") << QByteArray() << 200;
    QTest::addRow("rebound-name") << QByteArray("attacker.example:PORT") << QByteArray() << 403;
    QTest::addRow("web-page") << QByteArray("127.0.0.1:PORT") << QByteArray("Origin: https://attacker.example\r\n")
                              << 403;
    QTest::addRow("cross-site-fetch") << QByteArray("127.0.0.1:PORT") << QByteArray("Sec-Fetch-Site: cross-site\r\n")
                                      << 403;
}

void TestTranslationServerAbuse::foreignHostsAndPagesAreRefused()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, extraHeaders);
    QFETCH(int, status);

    const QByteArray body = formBody(QStringLiteral("你好").toUtf8());
    const QByteArray request = "POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: "
                               + QByteArray(host).replace("PORT", QByteArray::number(m_server.port)) + "\r\n"
                               + extraHeaders + "Content-Type: " + FormType + "\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    RawClient client(m_server.port);
    QVERIFY(client.send(request));
    const QByteArray reply = client.readReply();
    QCOMPARE(statusOf(reply), status);
    const QJsonObject object = bodyOf(reply);
    if (status == 200) {
        QCOMPARE(object.value(QStringLiteral("translation_result_app")).toString(), hello());
    } else {
        QCOMPARE(object.value(QStringLiteral("error_code")).toInt(), status);
        QVERIFY(!object.contains(QStringLiteral("translation_result_app")));
    }
}

void TestTranslationServerAbuse::stopsAtOnceWhileClientsHangOn()
{
    // A slow client kept the server running 50 s after SIGTERM.
    RawClient slow(m_server.port);
    QVERIFY(slow.send("POST /trans/ts/rq?from=zh&to=mw HTTP/1.1\r\nHost: 127.0.0.1:"
                      + QByteArray::number(m_server.port) + "\r\nContent-Length: 100\r\n\r\ncontent="));
    RawClient idle(m_server.port);
    QVERIFY(idle.isConnected());
    translatesPromptly();

    m_server.process->terminate();
    QVERIFY(hasEnded(*m_server.process, 3000));
    QCOMPARE(m_server.process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_server.process->exitCode(), 0);
    QVERIFY(slow.isClosedByServer(1000));
}

QTEST_GUILESS_MAIN(TestTranslationServerAbuse)
#include "tst_translationserverabuse.moc"
