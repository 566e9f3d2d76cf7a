/*
 * Drives HttpRequestParser the way a connection would: append bytes, then call next() until it
 * stops returning Complete. After each Complete the test reads request() and keepAlive(); after
 * Failed it reads errorStatus() and errorMessage(). Table tests cover accepted requests and
 * refusals with their status and message text. Separate tests check that limits bite while input
 * is still arriving, that pipelined requests come out in order, that 100-continue is signalled,
 * and that splitting the stream into random pieces changes nothing. parseInPieces is the shared
 * harness, and parseWhole is the same harness with a single piece.
 */
#include "httprequestparser.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace translationserver;

namespace {

using State = HttpRequestParser::State;

// What the parser made of a stream: the requests, then how it stopped.
struct Outcome
{
    // requests and keepAlive run in parallel: entry i of each comes from the same Complete.
    QList<HttpRequest> requests;
    QList<bool> keepAlive;
    // Holds the state returned by the final next() call. It stays NeedMore for an empty stream
    // because the loop never runs.
    State last = State::NeedMore;
    // status and message are set only when parsing ended in Failed; otherwise they stay 0 and
    // empty.
    int status = 0;
    QString message;
};

// Feeds the stream in pieces of the given sizes (the last one repeated) and
// reads every request that completes.
Outcome parseInPieces(const QByteArray &stream, const QList<int> &pieces)
{
    HttpRequestParser parser;
    Outcome outcome;
    int offset = 0;
    int piece = 0;
    while (offset < stream.size()) {
        // Uses the size at index piece, or the last size once the list runs out, clipped to the
        // bytes left. For example, a 10-byte stream with pieces {3, 4} is fed as 3, 4, 3.
        const int size = qMin(pieces.at(qMin(piece, pieces.size() - 1)), stream.size() - offset);
        ++piece;
        parser.append(stream.constData() + offset, size);
        offset += size;
        // One append can complete several pipelined requests, so next() is called until it reports
        // anything other than Complete.
        for (;;) {
            outcome.last = parser.next();
            if (outcome.last != State::Complete)
                break;
            outcome.requests.append(parser.request());
            outcome.keepAlive.append(parser.keepAlive());
        }
        // Feeding stops at the first failure, so bytes after a refusal play no part in the
        // outcome.
        if (outcome.last == State::Failed) {
            outcome.status = parser.errorStatus();
            outcome.message = parser.errorMessage();
            break;
        }
    }
    return outcome;
}

Outcome parseWhole(const QByteArray &stream)
{
    // Uses one piece as long as the stream. qMax keeps that size at least 1, since a size of 0
    // would never advance offset.
    return parseInPieces(stream, {qMax(1, stream.size())});
}

// Lines are numbered so that every header name differs. This lets a request reach or pass
// MaxHeaderCount without repeating a header.
QByteArray headerLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "X-Filler-" + QByteArray::number(i) + ": y\r\n";
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(State)

class TestHttpRequestParser : public QObject
{
    Q_OBJECT

private slots:
    void readsRequests_data();
    void readsRequests();
    void refuses_data();
    void refuses();
    void refusesTooManyHeadersBeforeTheHeadEnds();
    void refusesDeclaredLargeBodyBeforeItArrives();
    void readsPipelinedRequests();
    void announcesContinue();
    void piecesDoNotMatter();
};

// Each stream holds exactly one complete request. readsRequests also requires NeedMore afterwards,
// which proves no bytes were left over.
void TestHttpRequestParser::readsRequests_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("keepAlive");

    QTest::addRow("get") << QByteArray("GET /a?b=1 HTTP/1.1\r\nHost: 127.0.0.1:8888\r\n\r\n") << QByteArray("GET")
                         << QByteArray("/a?b=1") << QByteArray("127.0.0.1:8888") << QByteArray() << true;
    QTest::addRow("post-with-length")
        << QByteArray("POST /p HTTP/1.1\r\nHost: h\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello")
        << QByteArray("POST") << QByteArray("/p") << QByteArray("h") << QByteArray("hello") << true;
    // Chunk sizes are hex: 3 and A (10) give "abc" plus ten digits. The ";name=value" extension
    // and the trailer line add nothing to the body.
    QTest::addRow("chunked-with-extension-and-trailer")
        << QByteArray("POST /p HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"
                      "3;name=value\r\nabc\r\nA\r\n0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n")
        << QByteArray("POST") << QByteArray("/p") << QByteArray("h") << QByteArray("abc0123456789") << true;
    QTest::addRow("bare-line-feeds") << QByteArray("GET / HTTP/1.1\nHost: h\n\n") << QByteArray("GET")
                                     << QByteArray("/") << QByteArray("h") << QByteArray() << true;
    QTest::addRow("blank-lines-before") << QByteArray("\r\n\r\nGET / HTTP/1.1\r\nHost: h\r\n\r\n")
                                        << QByteArray("GET") << QByteArray("/") << QByteArray("h") << QByteArray()
                                        << true;
    QTest::addRow("header-names-any-case-values-trimmed")
        << QByteArray("POST / HTTP/1.1\r\nhOST: \t h \r\ncontent-LENGTH:2\r\n\r\nok") << QByteArray("POST")
        << QByteArray("/") << QByteArray("h") << QByteArray("ok") << true;
    QTest::addRow("connection-close") << QByteArray("GET / HTTP/1.1\r\nHost: h\r\nConnection: Close\r\n\r\n")
                                      << QByteArray("GET") << QByteArray("/") << QByteArray("h") << QByteArray()
                                      << false;
    // An HTTP/1.0 request without Host is accepted here, while the no-host refusal is for
    // HTTP/1.1. keepAlive defaults to false for 1.0.
    QTest::addRow("http10-closes-by-default") << QByteArray("GET / HTTP/1.0\r\n\r\n") << QByteArray("GET")
                                              << QByteArray("/") << QByteArray() << QByteArray() << false;
    QTest::addRow("http10-keep-alive") << QByteArray("GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n")
                                       << QByteArray("GET") << QByteArray("/") << QByteArray() << QByteArray()
                                       << true;
    // A list repeating one value, "2, 2", is read as length 2. Two header lines with different
    // values are refused in conflicting-lengths.
    QTest::addRow("same-length-twice")
        << QByteArray("POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 2, 2\r\n\r\nok") << QByteArray("POST")
        << QByteArray("/") << QByteArray("h") << QByteArray("ok") << true;
    QTest::addRow("utf8-in-target-and-header")
        << QByteArray("GET /\xE6\x88\x91 HTTP/1.1\r\nHost: h\r\nX-Name: \xE6\x88\x91\r\n\r\n") << QByteArray("GET")
        << QByteArray("/\xE6\x88\x91") << QByteArray("h") << QByteArray() << true;
    // A body of exactly TranslationRequestHandler::MaxBodySize bytes must still be accepted.
    QTest::addRow("body-at-the-limit")
        << QByteArray("POST / HTTP/1.1\r\nHost: h\r\nContent-Length: "
                      + QByteArray::number(TranslationRequestHandler::MaxBodySize) + "\r\n\r\n")
               + QByteArray(TranslationRequestHandler::MaxBodySize, 'a')
        << QByteArray("POST") << QByteArray("/") << QByteArray("h")
        << QByteArray(TranslationRequestHandler::MaxBodySize, 'a') << true;
}

void TestHttpRequestParser::readsRequests()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, body);
    QFETCH(bool, keepAlive);

    const Outcome outcome = parseWhole(stream);
    QCOMPARE(outcome.requests.size(), 1);
    // NeedMore after the single request shows the parser consumed exactly that request and is
    // waiting.
    QCOMPARE(outcome.last, State::NeedMore);
    const HttpRequest &request = outcome.requests.first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.host, host);
    QCOMPARE(request.body, body);
    QCOMPARE(outcome.keepAlive.first(), keepAlive);
}

// message is a fragment that errorMessage() must contain, so fuller wording does not break a row.
void TestHttpRequestParser::refuses_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QByteArray get = "GET / HTTP/1.1\r\nHost: h\r\n";
    QTest::addRow("no-host") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 400 << "no Host header";
    QTest::addRow("two-hosts") << get + "Host: other\r\n\r\n" << 400 << "more than one Host header";
    QTest::addRow("unknown-method") << QByteArray("BREW / HTTP/1.1\r\nHost: h\r\n\r\n") << 400 << "unknown method";
    QTest::addRow("two-spaces") << QByteArray("GET  / HTTP/1.1\r\nHost: h\r\n\r\n") << 400 << "malformed request line";
    QTest::addRow("not-a-path") << QByteArray("GET http://h/ HTTP/1.1\r\nHost: h\r\n\r\n") << 400
                                << "must be a path";
    QTest::addRow("http-2") << QByteArray("GET / HTTP/2.0\r\nHost: h\r\n\r\n") << 505 << "not supported";
    QTest::addRow("not-http") << QByteArray("GET / FTP/1.1\r\nHost: h\r\n\r\n") << 400 << "malformed request line";
    QTest::addRow("folded-header") << get + "X-A: 1\r\n 2\r\n\r\n" << 400 << "folded";
    QTest::addRow("space-before-colon") << get + "X-A : 1\r\n\r\n" << 400 << "malformed header line";
    // The explicit length 12 keeps the NUL byte and everything after it; a C-string constructor
    // would stop at the NUL.
    QTest::addRow("nul-in-header") << get + QByteArray("X-A: a\0b\r\n\r\n", 12) << 400 << "control character";
    QTest::addRow("length-not-a-number") << get + "Content-Length: 12a\r\n\r\n" << 400 << "invalid Content-Length";
    QTest::addRow("negative-length") << get + "Content-Length: -1\r\n\r\n" << 400 << "invalid Content-Length";
    QTest::addRow("conflicting-lengths") << get + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab" << 400
                                         << "conflicting Content-Length";
    QTest::addRow("length-and-chunked") << get + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n" << 400
                                        << "both Content-Length and Transfer-Encoding";
    QTest::addRow("gzip-coding") << get + "Transfer-Encoding: gzip, chunked\r\n\r\n" << 501 << "not supported";
    QTest::addRow("bad-chunk-size") << get + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" << 400
                                    << "malformed chunk size";
    QTest::addRow("chunk-longer-than-size") << get + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n" << 400
                                            << "longer than its size";
    // The chunks are 0x80000 (524288) and 0x80001 (524289) bytes, 1048577 in total, one past the
    // figure in the message. The stream ends after the second size line, so the refusal must come
    // from the declared size before its data arrives.
    QTest::addRow("chunks-over-the-limit")
        << get + "Transfer-Encoding: chunked\r\n\r\n80000\r\n" + QByteArray(0x80000, 'a') + "\r\n80001\r\n" << 413
        << "larger than 1048576 bytes";
    // Twenty hex digits are 80 bits, more than any 64-bit integer holds. The expected answer is
    // still 413, not a malformed-size 400.
    QTest::addRow("huge-chunk-size") << get + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n" << 413
                                     << "larger than";
    QTest::addRow("long-request-line") << "GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\nHost: h\r\n\r\n" << 414
                                       << "request line is longer";
    QTest::addRow("large-head") << get + "X-Big: " + QByteArray(20000, 'b') + "\r\n\r\n" << 431
                                << "request head";
    // Host plus MaxHeaderCount fillers is one header line past the limit.
    QTest::addRow("too-many-headers") << get + headerLines(HttpRequestParser::MaxHeaderCount) + "\r\n" << 431
                                      << "more than 64 header lines";
}

void TestHttpRequestParser::refuses()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, status);
    QFETCH(QString, message);

    const Outcome outcome = parseWhole(stream);
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.last, State::Failed);
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
}

// Feeds one 6-byte header line per append. The 2000000 bound stops the loop if no refusal ever
// comes.
void TestHttpRequestParser::refusesTooManyHeadersBeforeTheHeadEnds()
{
    // A head of two million header lines was read to its end and held in
    // memory (313 MB for one request): the count is refused as it passes
    // the limit, with only a few kilobytes buffered.
    HttpRequestParser parser;
    const QByteArray start = "POST /trans/ts/rq HTTP/1.1\r\nHost: h\r\n";
    parser.append(start.constData(), start.size());
    QCOMPARE(parser.next(), State::NeedMore);
    int lines = 0;
    State state = State::NeedMore;
    while (state == State::NeedMore && lines < 2000000) {
        parser.append("X: y\r\n", 6);
        ++lines;
        state = parser.next();
    }
    QCOMPARE(state, State::Failed);
    QCOMPARE(parser.errorStatus(), 431);
    // The refusal must come within one line of passing the limit, not at the blank line that would
    // end the head.
    QVERIFY2(lines <= HttpRequestParser::MaxHeaderCount + 1, qPrintable(QString::number(lines)));
    // The lines already buffered must stay below the head size limit, so only the count could have
    // triggered the 431.
    QVERIFY(parser.bufferedBytes() < HttpRequestParser::MaxHeadBytes);
}

void TestHttpRequestParser::refusesDeclaredLargeBodyBeforeItArrives()
{
    // A body declared too large was read to its end (9.9 GB) before the refusal.
    HttpRequestParser parser;
    // 10000000000 is beyond the range of a 32-bit int. No body bytes follow, so the head alone
    // must produce the 413.
    const QByteArray head = "POST /trans/ts/rq HTTP/1.1\r\nHost: h\r\nContent-Length: 10000000000\r\n\r\n";
    parser.append(head.constData(), head.size());
    QCOMPARE(parser.next(), State::Failed);
    QCOMPARE(parser.errorStatus(), 413);
    // The refused request's method and target are still available after the failure.
    QCOMPARE(parser.failedMethod(), QByteArray("POST"));
    QCOMPARE(parser.failedTarget(), QByteArray("/trans/ts/rq"));
    // keepAlive() must report false after this refusal.
    QVERIFY(!parser.keepAlive());
    // Nothing more is taken.
    parser.append("abc", 3);
    QCOMPARE(parser.next(), State::Failed);
    // After Failed, appended bytes are not kept: bufferedBytes() stays 0 and next() keeps
    // returning Failed.
    QCOMPARE(parser.bufferedBytes(), 0);
}

void TestHttpRequestParser::readsPipelinedRequests()
{
    // Four complete requests with no body, a Content-Length body, a chunked body and Connection:
    // close, then a request line with no head end.
    const QByteArray stream = "GET /1 HTTP/1.1\r\nHost: h\r\n\r\n"
                              "POST /2 HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\n\r\nabc"
                              "POST /3 HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n"
                              "GET /4 HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"
                              "GET /5 HTTP/1.1\r\n";
    const Outcome outcome = parseWhole(stream);
    QCOMPARE(outcome.requests.size(), 4);
    QStringList targets;
    for (const HttpRequest &request : outcome.requests)
        targets << QString::fromLatin1(request.target);
    QCOMPARE(targets, QStringList({"/1", "/2", "/3", "/4"}));
    QCOMPARE(outcome.requests.at(1).body, QByteArray("abc"));
    QCOMPARE(outcome.requests.at(2).body, QByteArray("x"));
    // Only the request with Connection: close reports false, and the parser still returns it
    // without dropping the ones before it.
    QCOMPARE(outcome.keepAlive, QList<bool>({true, true, true, false}));
    // The unfinished fifth request leaves the parser in NeedMore rather than Complete.
    QCOMPARE(outcome.last, State::NeedMore);
}

void TestHttpRequestParser::announcesContinue()
{
    HttpRequestParser parser;
    const QByteArray head = "POST / HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
    parser.append(head.constData(), head.size());
    // The head has ended but the 2 body bytes have not arrived, so the parser waits and asks for a
    // continue.
    QCOMPARE(parser.next(), State::NeedMore);
    QVERIFY(parser.wantsContinue());
    // takeContinue clears the flag, while the partial request stays pending until its body
    // arrives.
    parser.takeContinue();
    QVERIFY(!parser.wantsContinue());
    QVERIFY(parser.hasPartialRequest());
    parser.append("ok", 2);
    QCOMPARE(parser.next(), State::Complete);
    QCOMPARE(parser.request().body, QByteArray("ok"));
    QVERIFY(!parser.hasPartialRequest());
}

// Whatever pieces the bytes arrive in, the same requests come out and the
// same refusal: a model check against reading the whole stream at once,
// over random mixes of good and bad requests.
void TestHttpRequestParser::piecesDoNotMatter()
{
    // Requests a to d are accepted alone. e has exactly MaxHeaderCount header lines and f one
    // more. g has a non-numeric length, and i has a 9000-byte target. h declares a 4-byte chunk
    // but sends 2, so its outcome depends on the bytes concatenated after it.
    const QList<QByteArray> requests = {
        "GET /a HTTP/1.1\r\nHost: h\r\n\r\n",
        "\r\nPOST /b HTTP/1.1\r\nHost: h\r\nContent-Length: 4\r\n\r\nbody",
        "POST /c HTTP/1.1\nHost: h\nTransfer-Encoding: chunked\n\n2\nab\n3;x=y\ncde\n0\nT: 1\n\n",
        "GET /d HTTP/1.0\r\nConnection: keep-alive\r\n\r\n",
        "GET /e HTTP/1.1\r\nHost: h\r\n" + headerLines(HttpRequestParser::MaxHeaderCount - 1) + "\r\n",
        "GET /f HTTP/1.1\r\nHost: h\r\n" + headerLines(HttpRequestParser::MaxHeaderCount) + "\r\n",
        "GET /g HTTP/1.1\r\nHost: h\r\nContent-Length: x\r\n\r\n",
        "PUT /h HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab\r\n",
        "GET /" + QByteArray(9000, 'i') + " HTTP/1.1\r\n\r\n",
    };
    // Fixed seeds from 1 to 200 make any failing mix reproducible.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QRandomGenerator random(seed);
        QByteArray stream;
        // Each stream concatenates one to five entries, picked with repetition.
        const int count = 1 + random.bounded(5);
        for (int i = 0; i < count; ++i)
            stream += requests.at(random.bounded(requests.size()));
        QList<int> pieces;
        // Each size is 1 to 8 or 1 to 400, chosen per piece, so splits both byte by byte and
        // across several lines occur. After 50 pieces the last size repeats.
        for (int i = 0; i < 50; ++i)
            pieces << 1 + random.bounded(random.bounded(2) ? 8 : 400);

        const Outcome whole = parseWhole(stream);
        const Outcome split = parseInPieces(stream, pieces);
        QCOMPARE(split.requests.size(), whole.requests.size());
        for (int i = 0; i < whole.requests.size(); ++i) {
            QCOMPARE(split.requests.at(i).target, whole.requests.at(i).target);
            QCOMPARE(split.requests.at(i).body, whole.requests.at(i).body);
        }
        QCOMPARE(split.keepAlive, whole.keepAlive);
        // Comparing last and status requires any refusal to happen at the same request with the
        // same status, whatever the split. The message text is not compared.
        QCOMPARE(split.last, whole.last);
        QCOMPARE(split.status, whole.status);
    }
}

QTEST_GUILESS_MAIN(TestHttpRequestParser)
#include "tst_httprequestparser.moc"
