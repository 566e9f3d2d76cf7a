// The translation server as the program meets it: a separate process on a
// free loopback port, spoken to over HTTP.

#include "serverprocess.h"
#include "testphrases.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace serverprocess;
using namespace testphrases;

namespace {

struct Reply
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray allow;

    // An unparsable or non-object body gives an empty object, so a later value() lookup yields an
    // undefined value that reads as 0 or an empty string.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // Empty when the reply has no translation_result_app field, as on every error reply the tests
    // check.
    QString translation() const
    {
        return json().value(QStringLiteral("translation_result_app")).toString();
    }
};

} // namespace

// Protocol tests share the one server started in initTestCase, while the start-up and shutdown
// tests launch and stop their own processes.
class TestTranslationServerProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void postTranslatesBothDirections_data();
    void postTranslatesBothDirections();
    void getTranslatesBothDirections_data();
    void getTranslatesBothDirections();
    void postContentKeepsAmpersandAndEquals();
    void badRequestsGetJsonErrorsAndServingGoesOn_data();
    void badRequestsGetJsonErrorsAndServingGoesOn();
    void logsOneLinePerRequest();

    // From here on each test starts its own server process, so m_server's state does not affect
    // them, except busyPortStops, which needs its port.
    void stopsCleanlyOnTerminate();
    void defaultTableNextToExecutable();
    void malformedTableStopsWithLineNumber();
    void missingTableStops();
    void busyPortStops();
    void badOptionStops();

private:
    // Short form of sendTo for the shared server's port.
    Reply send(const QByteArray &method, const QByteArray &target, const QByteArray &body = QByteArray(),
               const QByteArray &contentType = QByteArray());
    // Blocks until the reply has finished or the transfer timeout fires, then copies the reply out
    // into a Reply.
    Reply sendTo(int port, const QByteArray &method, const QByteArray &target,
                 const QByteArray &body = QByteArray(), const QByteArray &contentType = QByteArray());

    QTemporaryDir m_directory;
    QString m_tableFile;
    ServerProcess m_server;
    // Created fresh in init and destroyed in cleanup so no kept-alive connection carries over from
    // one test to the next; some tests reset it early to drop the connection before stopping a
    // server.
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestTranslationServerProcess::initTestCase()
{
    QVERIFY(m_directory.isValid());
    m_tableFile = m_directory.filePath(QStringLiteral("small.tsv"));
    QFile file(m_tableFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte count must match the table's size, so a short write fails the setup instead of
    // leaving the server a truncated table.
    QCOMPARE(file.write(smallTable()), qint64(smallTable().size()));
    // Closed before the server starts so that all the data has been written when the process reads
    // the file.
    file.close();

    // One server for the protocol tests: that it still answers after every
    // bad request is part of what they show.
    m_server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--table"), m_tableFile});
    // A port that is not positive means the server did not come up; its standard error becomes the
    // failure message.
    QVERIFY2(m_server.port > 0, m_server.process->readAllStandardError().constData());
}

void TestTranslationServerProcess::cleanupTestCase()
{
    // A server that has already exited is left alone; the wait is bounded by GuardMilliseconds so
    // cleanup cannot hang.
    if (m_server.process->state() != QProcess::NotRunning) {
        m_server.process->terminate();
        m_server.process->waitForFinished(GuardMilliseconds);
    }
}

void TestTranslationServerProcess::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestTranslationServerProcess::cleanup()
{
    m_network.reset();
}

Reply TestTranslationServerProcess::send(const QByteArray &method, const QByteArray &target,
                                         const QByteArray &body, const QByteArray &contentType)
{
    return sendTo(m_server.port, method, target, body, contentType);
}

Reply TestTranslationServerProcess::sendTo(int port, const QByteArray &method, const QByteArray &target,
                                           const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(port) + target;
    // fromEncoded takes the target as already encoded, so escapes written in the test targets,
    // such as %00 or %C0%80, are sent to the server as they stand.
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    // Bounds a server that never answers to GuardMilliseconds instead of blocking the test run.
    request.setTransferTimeout(GuardMilliseconds);
    // Only set when given, so GET requests carry no Content-Type.
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply *reply = nullptr;
    // Any other verb, such as PUT or BREW, goes through sendCustomRequest with the body attached.
    if (method == "GET")
        reply = m_network->get(request);
    else if (method == "POST")
        reply = m_network->post(request, body);
    else
        reply = m_network->sendCustomRequest(request, method, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If finished was already emitted, the signal will not come again and exec would never return,
    // so the loop runs only for a reply still in progress.
    if (!reply->isFinished())
        loop.exec();
    Reply result;
    // 0 when no HTTP response was received, since toInt on an empty attribute gives 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    // The body is read whatever the status, because the error tests inspect the JSON that comes
    // with 4xx replies.
    result.body = reply->readAll();
    result.allow = reply->rawHeader("Allow");
    // The reply belongs to the manager; deleteLater frees it on a later event loop pass, after its
    // data has been copied.
    reply->deleteLater();
    return result;
}

void TestTranslationServerProcess::postTranslatesBothDirections_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Expected text is built from testphrases pieces: words separated by single spaces,
    // punctuation attached to the word before, e.g. 你好，我是老师。 becomes hello, comma, space, bi,
    // space, bol, space, bagsi, fullStop.
    QTest::addRow("chinese-to-mongolian") << QByteArray("from=zh&to=mw") << QStringLiteral("你好，我是老师。")
                                          << hello() + comma() + ' ' + bi() + ' ' + bol() + ' ' + bagsi() + fullStop();
    QTest::addRow("mongolian-to-chinese") << QByteArray("from=mw&to=zh") << bide() + ' ' + bol() + ' ' + bagsi()
                                          << QStringLiteral("我们是老师");
    // 星期一 is translated to monday() and the unknown 张三 is kept as is, set off by a space.
    QTest::addRow("unknown-text-passes-through") << QByteArray("from=zh&to=mw") << QStringLiteral("星期一张三")
                                                 << monday() + QStringLiteral(" 张三");
}

void TestTranslationServerProcess::postTranslatesBothDirections()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const Reply reply = send("POST", "/trans/ts/rq?" + query, formBody(text.toUtf8()), FormType);
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.translation(), expected);
}

void TestTranslationServerProcess::getTranslatesBothDirections_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The GET endpoint uses the language code mo where the POST endpoint uses mw.
    QTest::addRow("chinese-to-mongolian") << QByteArray("from=zh&to=mo") << QStringLiteral("我是老师")
                                          << bi() + ' ' + bol() + ' ' + bagsi();
    QTest::addRow("mongolian-to-chinese") << QByteArray("from=mo&to=zh") << monday() + fullStop()
                                          << QStringLiteral("星期一。");
    // After decoding, &, =, + and % must arrive as literal text, so the server has to decode the
    // query exactly once and not split src_text at & or =.
    QTest::addRow("reserved-characters") << QByteArray("from=zh&to=mo") << QStringLiteral("我 a&b=c+d%")
                                         << bi() + QStringLiteral(" a&b=c+d%");
}

void TestTranslationServerProcess::getTranslatesBothDirections()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Encoded as the program encodes it: everything but unreserved characters.
    const Reply reply = send("GET", "/NiuTransServer/translation?" + query + "&src_text="
                                        + QUrl::toPercentEncoding(text));
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.translation(), expected);
}

void TestTranslationServerProcess::postContentKeepsAmpersandAndEquals()
{
    // The content holds text shaped like further form fields; the expected result keeps all of it
    // after 我, so the server must not read appkey or appsecret out of the content.
    const QByteArray content = QStringLiteral("我&appkey=x&y=1=2&appsecret=&").toUtf8();
    const Reply reply = send("POST", "/trans/ts/rq?from=zh&to=mw", formBody(content), FormType);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.translation(), bi() + QStringLiteral("&appkey=x&y=1=2&appsecret=&"));
}

void TestTranslationServerProcess::badRequestsGetJsonErrorsAndServingGoesOn_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    const QByteArray postPath = "/trans/ts/rq?from=zh&to=mw";
    const QByteArray me = QStringLiteral("我").toUtf8();
    // An appkey other than Key, which the server must refuse with 403.
    QTest::addRow("wrong-appkey") << QByteArray("POST") << postPath << formBody(me, "VLSFI7D9L4XLMHBGLIRJPGV989")
                                  << 403;
    QTest::addRow("missing-appsecret") << QByteArray("POST") << postPath
                                       << QByteArray("content=" + me + "&appkey=" + Key) << 400;
    QTest::addRow("missing-content") << QByteArray("POST") << postPath
                                     << QByteArray("appkey=" + Key + "&appsecret=" + Secret) << 400;
    QTest::addRow("missing-src-text") << QByteArray("GET")
                                      << QByteArray("/NiuTransServer/translation?from=zh&to=mo") << QByteArray()
                                      << 400;
    QTest::addRow("get-on-post-path") << QByteArray("GET") << postPath << QByteArray() << 405;
    QTest::addRow("put-on-get-path") << QByteArray("PUT")
                                     << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=x")
                                     << QByteArray("x") << 405;
    // An unknown verb is 400, while a known verb on the wrong path is 405.
    QTest::addRow("unknown-method") << QByteArray("BREW") << postPath << QByteArray() << 400;
    QTest::addRow("unknown-path") << QByteArray("GET") << QByteArray("/index.html") << QByteArray() << 404;
    QTest::addRow("invalid-utf8-post") << QByteArray("POST") << postPath << formBody("\xE6\x88\xFF") << 400;
    QTest::addRow("invalid-utf8-get") << QByteArray("GET")
                                      << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=%C0%80")
                                      << QByteArray() << 400;
    // The content alone is one byte over 1 MiB, and the server must answer 413.
    QTest::addRow("huge-body") << QByteArray("POST") << postPath
                               << formBody(QByteArray(1024 * 1024 + 1, 'a')) << 413;
    // A NUL used to cut the text short and the rest was lost with status 200.
    QTest::addRow("nul-in-post-content") << QByteArray("POST") << postPath
                                         << formBody(QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD\0tail", 11)) << 400;
    // %00 decodes to a NUL inside the GET text, which must be refused just as in the POST form.
    QTest::addRow("nul-in-get-text") << QByteArray("GET")
                                     << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=%E4%BD%A0%00tail")
                                     << QByteArray() << 400;
}

void TestTranslationServerProcess::badRequestsGetJsonErrorsAndServingGoesOn()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    // GET requests go out without a content type; every other method sends FormType.
    const Reply bad = send(method, target, body, method == "GET" ? QByteArray() : FormType);
    QCOMPARE(bad.status, status);
    // QNetworkReply sets an error for any 4xx status, so NoError here would mean the server did
    // not refuse the request.
    QVERIFY(bad.error != QNetworkReply::NoError);
    const QJsonObject object = bad.json();
    QCOMPARE(object.value(QStringLiteral("error_code")).toInt(), status);
    QVERIFY(!object.value(QStringLiteral("error_msg")).toString().isEmpty());
    QVERIFY(!object.contains(QStringLiteral("translation_result_app")));
    // Each 405 reply must name the methods that are allowed.
    if (status == 405)
        QVERIFY(!bad.allow.isEmpty());

    // A normal request right after each bad one must still be translated, showing that the bad
    // request did not stop the shared server.
    const Reply good = send("POST", "/trans/ts/rq?from=zh&to=mw", formBody(QStringLiteral("你好").toUtf8()),
                            FormType);
    QCOMPARE(good.status, 200);
    QCOMPARE(good.translation(), hello());
}

void TestTranslationServerProcess::logsOneLinePerRequest()
{
    // Drops earlier log output so that only the lines of the two requests below are compared.
    m_server.process->readAllStandardError();
    QCOMPARE(send("GET", "/nowhere").status, 404);
    QCOMPARE(send("POST", "/trans/ts/rq?from=mw&to=zh", formBody(bi().toUtf8()), FormType).status, 200);

    QByteArray log;
    QElapsedTimer guard;
    guard.start();
    // Standard error can arrive after the HTTP reply, so reading goes on until the second line
    // appears or the guard time runs out.
    while (!log.contains("POST /trans/ts/rq 200\n") && guard.elapsed() < GuardMilliseconds) {
        m_server.process->waitForReadyRead(100);
        log += m_server.process->readAllStandardError();
    }
    // Exactly one line per request in the form method, path without query, status; e.g. GET
    // /nowhere answered 404 logs GET /nowhere 404.
    QCOMPARE(log, QByteArray("GET /nowhere 404\nPOST /trans/ts/rq 200\n"));
}

void TestTranslationServerProcess::stopsCleanlyOnTerminate()
{
    // Its own server with --quiet, so the empty standard error checked at the end shows that
    // shutdown prints nothing.
    ServerProcess server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--table"),
                                        m_tableFile, QStringLiteral("--quiet")});
    QVERIFY(server.port > 0);
    QCOMPARE(sendTo(server.port, "GET", "/NiuTransServer/translation?from=zh&to=mo&src_text=%E6%88%91").translation(),
             bi());
    m_network.reset();   // closes the kept-alive connection

    server.process->terminate();
    QVERIFY(hasEnded(*server.process));
    QCOMPARE(server.process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process->exitCode(), 0);
    QCOMPARE(server.process->readAllStandardError(), QByteArray());
}

void TestTranslationServerProcess::defaultTableNextToExecutable()
{
    // With no --table the server must still load a table that translates 星期一.
    ServerProcess server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
    QVERIFY2(server.port > 0, server.process->readAllStandardError().constData());
    const Reply reply = sendTo(server.port, "POST", "/trans/ts/rq?from=zh&to=mw",
                               formBody(QStringLiteral("星期一").toUtf8()), FormType);
    QCOMPARE(reply.translation(), monday());
    m_network.reset();
    server.process->terminate();
    QVERIFY(hasEnded(*server.process));
    QCOMPARE(server.process->exitCode(), 0);
}

void TestTranslationServerProcess::malformedTableStopsWithLineNumber()
{
    const QString fileName = m_directory.filePath(QStringLiteral("broken.tsv"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The appended line is one the table parser must reject.
    file.write(smallTable() + QStringLiteral("我们 bide\n").toUtf8());
    file.close();
    const int brokenLine = smallTable().count('\n') + 1;

    ServerProcess server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--table"),
                                        fileName});
    // Port 0 means the server never reported a listening port.
    QCOMPARE(server.port, 0);
    QVERIFY(hasEnded(*server.process));
    // Exit code 1 for a bad table or a busy port, unlike the code 2 expected for a bad option.
    QCOMPARE(server.process->exitCode(), 1);
    const QByteArray error = server.process->readAllStandardError();
    QVERIFY2(error.contains(QStringLiteral("broken.tsv:%1: expected a Chinese phrase").arg(brokenLine).toUtf8()),
             error.constData());
    // The server must fail before it announces that it is listening.
    QVERIFY(!server.standardOutput.contains("listening"));
}

void TestTranslationServerProcess::missingTableStops()
{
    const QString fileName = m_directory.filePath(QStringLiteral("absent.tsv"));
    ServerProcess server = startServer({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--table"),
                                        fileName});
    QCOMPARE(server.port, 0);
    QVERIFY(hasEnded(*server.process));
    QCOMPARE(server.process->exitCode(), 1);
    QVERIFY(server.process->readAllStandardError().contains("cannot open phrase table"));
}

void TestTranslationServerProcess::busyPortStops()
{
    // Asks for the port the shared server already holds.
    ServerProcess second = startServer({QStringLiteral("--port"), QString::number(m_server.port),
                                        QStringLiteral("--table"), m_tableFile});
    QCOMPARE(second.port, 0);
    QVERIFY(hasEnded(*second.process));
    QCOMPARE(second.process->exitCode(), 1);
    const QByteArray error = second.process->readAllStandardError();
    QVERIFY2(error.contains("cannot listen on 127.0.0.1:" + QByteArray::number(m_server.port)), error.constData());
    // The first server is unaffected.
    QCOMPARE(send("POST", "/trans/ts/rq?from=zh&to=mw", formBody(QStringLiteral("我").toUtf8()), FormType)
                 .translation(),
             bi());
}

void TestTranslationServerProcess::badOptionStops()
{
    // A port that is not a number must stop the server before it tries to listen.
    ServerProcess server = startServer({QStringLiteral("--port"), QStringLiteral("eighty")});
    QCOMPARE(server.port, 0);
    QVERIFY(hasEnded(*server.process));
    QCOMPARE(server.process->exitCode(), 2);
    QVERIFY(server.process->readAllStandardError().contains("invalid port \"eighty\""));
}

// No GUI is needed; the QCoreApplication set up here drives the event loops that sendTo runs.
QTEST_GUILESS_MAIN(TestTranslationServerProcess)
#include "tst_translationserverprocess.moc"
