/*
 * Drives the PlcThread translation worker end to end. Each test fills the global TranslationQueue
 * and the global host and language settings, starts the worker against a RecordingReceiver, and
 * polls with QTRY_ macros until the expected calls are recorded. Requests go to one of two
 * servers. The first is a LocalTranslationServer started once for the whole case. The second is a
 * FakeHttpServer, a loopback QTcpServer recreated for each test, which records every request and
 * answers with a set status and body. init() and cleanup() reset the queue, globals and default
 * host and port, so no row leaks settings into the next one.
 */
#include "app/globals.h"
#include "translation/plcthread.h"
#include "translation/translationdeployment.h"
#include "translation/translationqueue.h"
#include "translation/translationreceiver.h"

#include "localtranslationserver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

// One call the worker made into the receiver.
struct ReceivedCall
{
    // Translated stands for a postTranslation call and Failed for a translationFailed call. The
    // record calls leave text empty for failures and reason empty for translations.
    enum Kind { Translated, Failed };
    Kind kind = Translated;
    QString text;
    quint64 sentence = 0;
    // Taken with data() when the call arrives. The tests only compare it with the window they
    // queued and never use it as an object.
    QObject *window = nullptr;
    QString reason;
};

// Records the worker's calls; they come on the worker thread. A standard
// mutex, which the thread checker sees through (it cannot see into Qt's).
class RecordingReceiver : public TranslationReceiver
{
public:
    // Start notices are dropped, so count() tallies only results and failures, which are what the
    // tests wait for.
    void translationStarted(const TranslationRequest &) override {}
    void postTranslation(const TranslationRequest &request, const QString &text) override
    {
        record({ReceivedCall::Translated, text, request.sentence, request.window.data(), QString()});
    }
    void translationFailed(const TranslationRequest &request, const QString &reason) override
    {
        record({ReceivedCall::Failed, QString(), request.sentence, request.window.data(), reason});
    }

    // Returns a copy made under the lock, so the test thread can walk the list while the worker
    // thread may still append.
    QList<ReceivedCall> calls() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    int count() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.size();
    }

private:
    // The one place where both callbacks append, which keeps every write to m_calls under the
    // mutex.
    void record(const ReceivedCall &call)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.append(call);
    }

    // Mutable so that the const readers calls() and count() can lock it.
    mutable std::mutex m_mutex;
    QList<ReceivedCall> m_calls;
};

// One HTTP request as the fake server read it.
struct SeenRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray contentType;   // empty when the request had none
    QByteArray body;
};

// A minimal HTTP/1.1 server on 127.0.0.1 that answers every request with one
// fixed reply, or never when told to hang. Runs on the test's thread; the
// QTRY_ macros keep its events flowing.
class FakeHttpServer : public QTcpServer
{
public:
    // Takes every pending connection and parents each socket to the server, so sockets die with
    // it. Each readyRead goes to readFrom, which copes with a request that arrives in several
    // chunks.
    FakeHttpServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            }
        });
    }

    // Port 0 lets the system pick a free port. base() reads it back after listen() has succeeded.
    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    // The status and body are used for every later request until they are set again. The default
    // is 200 with an empty body.
    void setReply(int status, const QByteArray &body)
    {
        m_status = status;
        m_body = body;
    }
    // When hanging, a request is still parsed and recorded, but no reply is written and the socket
    // stays open, so the client waits until it times out or aborts.
    void setHang(bool hang) { m_hang = hang; }
    QList<SeenRequest> requests() const { return m_requests; }

private:
    // Buffers bytes per socket until the blank line ending the headers has arrived, and then
    // Content-Length more bytes. Until then it returns and waits for the next readyRead. Example:
    // if the headers end at index 100 with Content-Length 12, at least 116 bytes are needed and
    // the body is bytes 104 to 115.
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting on '\n' leaves each '\r' behind, and trimmed() removes it. A request line such
        // as "POST /path HTTP/1.1" yields the method and the target.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        SeenRequest request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        int contentLength = 0;
        // Header names are lowercased, so their case does not matter. Without a Content-Length
        // header the body is taken to be empty.
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                contentLength = value.toInt();
            else if (name == "content-type")
                request.contentType = value;
        }
        // The full body is not here yet, so the headers are parsed again on the next readyRead.
        if (buffer.size() < headerEnd + 4 + contentLength)
            return;
        request.body = buffer.mid(headerEnd + 4, contentLength);
        // The buffer is dropped only once the request is complete and recorded.
        m_buffers.remove(socket);
        m_requests.append(request);
        if (m_hang)
            return;
        // "Connection: close" together with disconnectFromHost means each request gets its own
        // connection, and the client sees the end of the reply.
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " Fake\r\n"
                           "Content-Type: application/json\r\n"
                           "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n"
                           "Connection: close\r\n\r\n" + m_body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    int m_status = 200;
    QByteArray m_body;
    bool m_hang = false;
    QList<SeenRequest> m_requests;
    // Partial input for each socket, keyed by socket pointer, until a whole request has been read.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A loopback port that nothing listens on.
quint16 closedPort()
{
    // Binding and then closing leaves a port that was free a moment ago and now has no listener,
    // so connecting to it is refused. It returns 0 if the bind failed, which failedRequest checks
    // for.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Handed to the worker's setPause in init() to keep the tests short. destroyWhileRequestHangs
// switches back to the worker's default.
const int TestPauseMs = 20;
// Upper bound for every QTRY wait, with room for round trips to the real server.
const int WaitMs = 15000;

} // namespace

class TestPlcThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void realServer_data();
    void realServer();
    void requestForm_data();
    void requestForm();
    void acceptedReply_data();
    void acceptedReply();
    void failedRequest_data();
    void failedRequest();
    void queueOrder();
    void closedWindowIsSkipped();
    void destroyWhileRequestHangs();

private:
    void startWorker();
    void queue(const QString &text, quint64 sentence, QObject *window);
    static QString hostFor(const QString &pattern, const QString &base);

    // Started once in initTestCase. m_serverRunning lets the tests that need it fail with the
    // server's error instead of waiting out WaitMs.
    LocalTranslationServer m_server;
    bool m_serverRunning = false;
    // These are unique_ptrs so that init() can recreate them for each test and cleanup() can
    // choose their order of destruction.
    std::unique_ptr<FakeHttpServer> m_fake;
    std::unique_ptr<RecordingReceiver> m_receiver;
    std::unique_ptr<QObject> m_window;
    std::unique_ptr<PlcThread> m_worker;
};

void TestPlcThread::initTestCase()
{
    // A failed start only warns, so the tests that use the fake server still run.
    m_serverRunning = m_server.start();
    if (!m_serverRunning)
        qWarning("local translation server not running: %s", qPrintable(m_server.errorString()));
}

void TestPlcThread::cleanupTestCase()
{
    m_server.stop();
}

void TestPlcThread::init()
{
    // The default host and port point at the local server, so a request with no host setting goes
    // there. Tests that use the fake server override the port.
    TranslationQueue::instance().clear();
    recognitionLanguage = 0;
    translateHostMW.clear();
    translateHostCN.clear();
    TranslationDeployment::setDefaultServerHost(QStringLiteral("127.0.0.1"));
    TranslationDeployment::setDefaultServerPort(m_server.port());
    m_fake = std::make_unique<FakeHttpServer>();
    QVERIFY(m_fake->start());
    m_receiver = std::make_unique<RecordingReceiver>();
    m_window = std::make_unique<QObject>();
    m_worker = std::make_unique<PlcThread>();
    m_worker->setPause(TestPauseMs);
}

void TestPlcThread::cleanup()
{
    // The worker goes first, because it holds raw pointers to the receiver and refers to the
    // window.
    m_worker.reset();
    m_window.reset();
    m_receiver.reset();
    m_fake.reset();
    TranslationQueue::instance().clear();
    translateHostMW.clear();
    translateHostCN.clear();
    recognitionLanguage = 0;
    // An empty host and port 0 hand control back to the environment or the built-in defaults, as
    // the deployment test shows.
    TranslationDeployment::setDefaultServerHost(QString());
    TranslationDeployment::setDefaultServerPort(0);
}

void TestPlcThread::startWorker()
{
    // The receiver is passed as a raw pointer, so it has to outlive the worker, and cleanup()
    // makes sure it does.
    m_worker->startWorker(m_receiver.get());
}

void TestPlcThread::queue(const QString &text, quint64 sentence, QObject *window)
{
    // The queue stamps each request with the language and host settings current at append time.
    // Tests must therefore set those globals before calling queue().
    TranslationQueue::instance().append(TranslationRequest(text, sentence, window));
}

// "SERVER" in a host setting stands for the server under test.
QString TestPlcThread::hostFor(const QString &pattern, const QString &base)
{
    // Works on a copy, because replace() changes the string in place. "SERVER/" becomes the base
    // plus a trailing slash, and an empty pattern stays empty, which leaves that host unset.
    QString host = pattern;
    return host.replace(QLatin1String("SERVER"), base);
}

void TestPlcThread::realServer_data()
{
    // Empty host columns send the request through the default-server form (POST). A host set
    // through "SERVER" selects the other form (GET). Language 0 translates Chinese into Mongolian
    // and language 1 the reverse.
    QTest::addColumn<QString>("hostMW");
    QTest::addColumn<QString>("hostCN");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("sentence");
    QTest::addColumn<QString>("expected");

    const QString hello = QStringLiteral("ᠰᠠᠶᠢᠨ ᠪᠠᠶᠢᠨ᠎ᠠ ᠤᠤ");
    QTest::addRow("post-chinese-to-mongolian")
        << QString() << QString() << 0 << QStringLiteral("你好") << quint64(1) << hello;
    QTest::addRow("post-mongolian-to-chinese")
        << QString() << QString() << 1 << QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ") << quint64(3) << QStringLiteral("再见");
    QTest::addRow("get-chinese-to-mongolian-sentence-12345")
        << "SERVER" << "SERVER" << 0 << QStringLiteral("谢谢") << quint64(12345) << QStringLiteral("ᠪᠠᠶᠠᠷᠯᠠᠯ᠎ᠠ");
    QTest::addRow("get-mongolian-to-chinese")
        << "SERVER/" << "SERVER/" << 1 << QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ") << quint64(2) << QStringLiteral("再见");
    // The expected result keeps the leading "@", followed by a space.
    QTest::addRow("text-starting-with-at-sign")
        << QString() << QString() << 0 << QStringLiteral("@你好") << quint64(4) << QStringLiteral("@ ") + hello;
    // A leading "@@0003 " tag reaches the server with the rest of the text and comes back in front
    // of the translation.
    QTest::addRow("post-text-starting-with-row-tag-is-sent-whole")
        << QString() << QString() << 0 << QStringLiteral("@@0003 你好") << quint64(5) << QStringLiteral("@@0003 ") + hello;
    QTest::addRow("get-text-starting-with-row-tag-is-sent-whole")
        << "SERVER" << QString() << 0 << QStringLiteral("@@0003 你好") << quint64(7) << QStringLiteral("@@0003 ") + hello;
    QTest::addRow("post-content-with-ampersand-and-equals")
        << QString() << QString() << 0 << QStringLiteral("我爱你&a=b") << quint64(8)
        << QStringLiteral("ᠪᠢ ᠴᠢᠮᠠᠳᠤ ᠬᠠᠶᠢᠷᠲᠠᠢ&a=b");
    QTest::addRow("get-text-with-ampersand-equals-plus-percent")
        << "SERVER" << QString() << 0 << QStringLiteral("我爱你&a=b+c%41") << quint64(9)
        << QStringLiteral("ᠪᠢ ᠴᠢᠮᠠᠳᠤ ᠬᠠᠶᠢᠷᠲᠠᠢ&a=b+c%41");
    // Only the Chinese host is set, and its port-1 address is never used: the request still goes
    // to the default server and succeeds.
    QTest::addRow("chinese-host-alone-keeps-default-server")
        << QString() << "http://127.0.0.1:1" << 1 << QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ") << quint64(10) << QStringLiteral("再见");
    // Blanks and a newline around the sentence do not change the translation.
    QTest::addRow("blanks-around-the-sentence")
        << QString() << QString() << 0 << QStringLiteral("  你好 \n") << quint64(11) << hello;
}

void TestPlcThread::realServer()
{
    QFETCH(QString, hostMW);
    QFETCH(QString, hostCN);
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(quint64, sentence);
    QFETCH(QString, expected);
    // An absent local server counts as a failure rather than being skipped.
    if (!m_serverRunning)
        QFAIL(qPrintable(m_server.errorString()));

    translateHostMW = hostFor(hostMW, m_server.base());
    translateHostCN = hostFor(hostCN, m_server.base());
    recognitionLanguage = language;
    queue(text, sentence, m_window.get());
    startWorker();

    // Exactly one call is expected. The reason is compared first, so a failure shows its reason in
    // the test log.
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 1, WaitMs);
    const ReceivedCall call = m_receiver->calls().first();
    QCOMPARE(call.reason, QString());
    QCOMPARE(int(call.kind), int(ReceivedCall::Translated));
    QCOMPARE(call.text, expected);
    QCOMPARE(call.sentence, sentence);
    QCOMPARE(call.window, m_window.get());
}

void TestPlcThread::requestForm_data()
{
    // Credential fields that the POST form appends after the content. They are the
    // TranslationDeployment defaults checked in its own test.
    const QByteArray keys = "&appkey=VLMTG7C1K5ZECMBQQJCPEHN783&appsecret=VLOCB6G0P6VXHSKHSDAYT19432";
    const QByteArray formType = "application/x-www-form-urlencoded; charset=UTF-8";
    QTest::addColumn<bool>("other");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    // The POST form sends the text as raw UTF-8, even when it contains &, =, + or %, under a
    // form-urlencoded type with a charset.
    QTest::addRow("post-chinese-text-sent-unencoded")
        << false << 0 << QStringLiteral("你 a&b=c+d%") << QByteArray("POST")
        << QByteArray("/trans/ts/rq?from=zh&to=mw") << formType
        << QByteArray("content=") + QStringLiteral("你 a&b=c+d%").toUtf8() + keys;
    QTest::addRow("post-mongolian-direction")
        << false << 1 << QStringLiteral("ᠪᠢ") << QByteArray("POST")
        << QByteArray("/trans/ts/rq?from=mw&to=zh") << formType
        << QByteArray("content=") + QStringLiteral("ᠪᠢ").toUtf8() + keys;
    // The GET form percent-encodes the text in src_text, turning space, &, =, + and % into %20,
    // %26, %3D, %2B and %25 while leaving ~ alone. It sends no content type and no body, and its
    // language codes differ from the POST form.
    QTest::addRow("get-chinese-text-percent-encoded")
        << true << 0 << QStringLiteral("你 a&b=c+d%~") << QByteArray("GET")
        << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=%E4%BD%A0%20a%26b%3Dc%2Bd%25~")
        << QByteArray() << QByteArray();
    // "@" is percent-encoded as %40 in the GET form.
    QTest::addRow("get-mongolian-direction")
        << true << 1 << QStringLiteral("@@0001x") << QByteArray("GET")
        << QByteArray("/NiuTransServer/translation?from=mo&to=zh&src_text=%40%400001x")
        << QByteArray() << QByteArray();
}

// The wire form of both protocols, seen by a server that records requests.
void TestPlcThread::requestForm()
{
    QFETCH(bool, other);
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    // The reply carries translation_result_app, the key the worker reads its result from.
    m_fake->setReply(200, "{\"translation_result_app\":\"done\"}");
    // Setting both hosts to the fake selects the GET form. Otherwise the hosts stay empty and only
    // the default port moves to the fake, which selects POST.
    if (other) {
        translateHostMW = m_fake->base();
        translateHostCN = m_fake->base();
    } else {
        TranslationDeployment::setDefaultServerPort(m_fake->serverPort());
    }
    recognitionLanguage = language;
    queue(text, 1, m_window.get());
    startWorker();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 1, WaitMs);
    QCOMPARE(m_receiver->calls().first().text, QStringLiteral("done"));
    // Exactly one request, so the worker sent no retry or second request.
    QCOMPARE(m_fake->requests().size(), 1);
    const SeenRequest request = m_fake->requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.contentType, contentType);
    QCOMPARE(request.body, body);
}

void TestPlcThread::acceptedReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected");

    // Blanks around the value are trimmed. A number or null value is still a success, with an
    // empty text. Other keys, a 201 status and newlines around the JSON are all accepted.
    QTest::addRow("blanks-around-result") << 200 << QByteArray("{\"translation_result_app\":\" \\t done \\n\"}") << "done";
    QTest::addRow("number-is-empty-translation") << 200 << QByteArray("{\"translation_result_app\":42}") << "";
    QTest::addRow("null-is-empty-translation") << 200 << QByteArray("{\"translation_result_app\":null}") << "";
    QTest::addRow("other-keys-and-status-ignored")
        << 201 << QByteArray("\n{\"error_code\":7,\"translation_result_app\":\"x\"}\n") << "x";
}

void TestPlcThread::acceptedReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);

    m_fake->setReply(status, reply);
    // Hosts stay empty, so the POST form goes to the fake through the default port.
    TranslationDeployment::setDefaultServerPort(m_fake->serverPort());
    queue(QStringLiteral("source"), 1, m_window.get());
    startWorker();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 1, WaitMs);
    const ReceivedCall call = m_receiver->calls().first();
    QCOMPARE(int(call.kind), int(ReceivedCall::Translated));
    QCOMPARE(call.text, expected);
    QCOMPARE(call.sentence, quint64(1));
}

void TestPlcThread::failedRequest_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");

    QTest::addRow("reply-without-key") << "reply" << 200 << QByteArray("{\"translation\":\"x\"}");
    QTest::addRow("reply-not-json") << "reply" << 200 << QByteArray("translation_result_app: x");
    QTest::addRow("reply-json-array") << "reply" << 200 << QByteArray("[{\"translation_result_app\":\"x\"}]");
    QTest::addRow("reply-empty") << "reply" << 200 << QByteArray();
    // Status 500 counts as a failure even though the key is present.
    QTest::addRow("http-error-with-key")
        << "reply" << 500 << QByteArray("{\"translation_result_app\":\"x\",\"error_msg\":\"broken\"}");
    // The value alone is one byte over PlcThread::MaxReplySize, so the whole reply is larger
    // still.
    QTest::addRow("reply-too-large")
        << "reply" << 200
        << "{\"translation_result_app\":\"" + QByteArray(int(PlcThread::MaxReplySize) + 1, 'x') + "\"}";
    // In the rows that are not "reply", setup picks a branch in failedRequest, and status and
    // reply go unused.
    QTest::addRow("server-never-answers") << "hang" << 0 << QByteArray();
    QTest::addRow("connection-refused") << "refused" << 0 << QByteArray();
    QTest::addRow("other-server-base-missing") << "no-base" << 0 << QByteArray();
    QTest::addRow("other-server-base-without-scheme") << "bad-base" << 0 << QByteArray();
}

// Every failure is reported as a failure of its sentence, with a reason.
// Before, a failed request came back with its source text as if that were
// the translation, which the window then showed and saved as one.
void TestPlcThread::failedRequest()
{
    QFETCH(QString, setup);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);

    // Every setup starts with the default port on the fake server. The refused setup moves it to a
    // closed port.
    TranslationDeployment::setDefaultServerPort(m_fake->serverPort());
    if (setup == QLatin1String("reply")) {
        m_fake->setReply(status, reply);
    } else if (setup == QLatin1String("hang")) {
        m_fake->setHang(true);
        // A one-second limit keeps the hanging row well within WaitMs.
        m_worker->setRequestTimeout(1000);
    } else if (setup == QLatin1String("refused")) {
        const quint16 port = closedPort();
        QVERIFY(port != 0);
        TranslationDeployment::setDefaultServerPort(port);
    } else if (setup == QLatin1String("no-base")) {
        // Mongolian into Chinese with only the Chinese-to-Mongolian server set.
        translateHostMW = m_fake->base();
        recognitionLanguage = 1;
    } else if (setup == QLatin1String("bad-base")) {
        // A base with no scheme, only address and port. Language stays 0, so this
        // Chinese-to-Mongolian host is the one used.
        translateHostMW = QStringLiteral("127.0.0.1:%1").arg(m_fake->serverPort());
    }
    // Two sentences show that a failure does not stop the queue: both are reported, in queue
    // order.
    queue(QStringLiteral("  你好 "), 1, m_window.get());
    queue(QStringLiteral("谢谢"), 3, m_window.get());
    startWorker();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 2, WaitMs);
    const QList<ReceivedCall> calls = m_receiver->calls();
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(int(calls.at(i).kind), int(ReceivedCall::Failed));
        QCOMPARE(calls.at(i).text, QString());
        QCOMPARE(calls.at(i).window, m_window.get());
        QVERIFY2(!calls.at(i).reason.isEmpty(), "a failure carries a reason");
    }
    QCOMPARE(calls.at(0).sentence, quint64(1));
    QCOMPARE(calls.at(1).sentence, quint64(3));
}

void TestPlcThread::queueOrder()
{
    if (!m_serverRunning)
        QFAIL(qPrintable(m_server.errorString()));
    // This window shares sentence number 1 with the first request, so calls have to be told apart
    // by window as well. Results arrive in queue order.
    QObject otherWindow;
    queue(QStringLiteral("你好"), 1, m_window.get());
    queue(QStringLiteral("谢谢"), 1, &otherWindow);
    queue(QStringLiteral("再见"), 2, m_window.get());
    queue(QStringLiteral("我"), 3, m_window.get());
    startWorker();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 4, WaitMs);
    const QList<ReceivedCall> calls = m_receiver->calls();
    QCOMPARE(calls.at(0).text, QStringLiteral("ᠰᠠᠶᠢᠨ ᠪᠠᠶᠢᠨ᠎ᠠ ᠤᠤ"));
    QCOMPARE(calls.at(0).window, m_window.get());
    QCOMPARE(calls.at(1).text, QStringLiteral("ᠪᠠᠶᠠᠷᠯᠠᠯ᠎ᠠ"));
    QCOMPARE(calls.at(1).sentence, quint64(1));
    QCOMPARE(calls.at(1).window, &otherWindow);
    QCOMPARE(calls.at(2).text, QStringLiteral("ᠪᠠᠶᠠᠷᠲᠠᠢ"));
    QCOMPARE(calls.at(3).text, QStringLiteral("ᠪᠢ"));
    QCOMPARE(calls.at(3).sentence, quint64(3));
    // Every request was taken off the queue.
    QCOMPARE(TranslationQueue::instance().size(), 0);
}

// A request of a window closed before the worker took it costs no call and
// delivers nothing; the requests after it go on.
void TestPlcThread::closedWindowIsSkipped()
{
    m_fake->setReply(200, "{\"translation_result_app\":\"done\"}");
    TranslationDeployment::setDefaultServerPort(m_fake->serverPort());
    auto closed = std::make_unique<QObject>();
    queue(QStringLiteral("lost"), 1, closed.get());
    queue(QStringLiteral("lost too"), 2, closed.get());
    queue(QStringLiteral("kept"), 3, m_window.get());
    // The window is destroyed before the worker starts, so both of its requests are already
    // orphaned when they are taken.
    closed.reset();
    startWorker();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->count(), 1, WaitMs);
    // The skipped entries also leave the queue, which is checked by polling because they produce
    // no receiver call.
    QTRY_COMPARE(TranslationQueue::instance().size(), 0);
    QCOMPARE(m_receiver->calls().first().window, m_window.get());
    // A single request on the wire shows the skipped entries never reached the server.
    QCOMPARE(m_fake->requests().size(), 1);
    QVERIFY(m_fake->requests().first().body.startsWith("content=kept&"));
}

// A server that never answers must not keep the program from closing: the
// worker aborts the request in flight instead of waiting out its time limit.
void TestPlcThread::destroyWhileRequestHangs()
{
    m_fake->setHang(true);
    TranslationDeployment::setDefaultServerPort(m_fake->serverPort());
    // The timeout is left at its default, so a quick stop has to come from aborting the request,
    // not from a short limit.
    QCOMPARE(m_worker->requestTimeout(), PlcThread::DefaultRequestTimeoutMs);
    m_worker->setPause(PlcThread::DefaultPauseMs);
    queue(QStringLiteral("你好"), 1, m_window.get());
    queue(QStringLiteral("谢谢"), 2, m_window.get());
    startWorker();
    // Waiting until the fake has recorded the request guarantees one is in flight when the worker
    // is destroyed.
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->requests().size(), 1, WaitMs);

    QElapsedTimer clock;
    clock.start();
    m_worker.reset();
    const qint64 elapsed = clock.elapsed();
    // The five-second bound is measured around destruction alone.
    QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("stopping took %1 ms").arg(elapsed)));
    // The aborted request produces neither a result nor a failure.
    QCOMPARE(m_receiver->count(), 0);
    // Requests not yet taken stay queued.
    QCOMPARE(TranslationQueue::instance().size(), 1);
}

// Runs with a core application but no GUI. Its event loop is what the QTRY_ macros spin for the
// fake server's sockets.
QTEST_GUILESS_MAIN(TestPlcThread)
#include "tst_plcthread.moc"
