#pragma once

#include "translationrequesthandler.h"

#include <QByteArray>
#include <QString>

namespace translationserver {

// Reads HTTP/1.0 and HTTP/1.1 requests from the bytes of one connection,
// however they are cut into pieces, with hard limits on everything a client
// controls: the request line, the number and size of header lines and the
// body. A request past a limit is refused as soon as the limit is passed,
// without reading further (a body declared too large is refused before any
// of it arrives), so a client can make the server hold at most about
// MaxHeadBytes plus MaxBodySize bytes per connection.
//
// Bodies come with Content-Length or in chunked transfer coding. Requests
// may follow each other on a connection (pipelining): the bytes after a
// complete request stay buffered for the next one.
//
// Socket-free, so that it can be tested and fuzzed on its own.
class HttpRequestParser
{
public:
    static constexpr int MaxRequestLine = 8192;
    static constexpr int MaxHeaderCount = 64;
    // Request line, header lines and line ends together.
    static constexpr int MaxHeadBytes = 16 * 1024;
    // Chunk-size lines and trailer lines of a chunked body.
    static constexpr int MaxChunkLine = 1024;

    enum class State {
        NeedMore, // the request is not complete yet
        Complete, // request() holds it
        Failed    // errorStatus() and errorMessage() say why; the connection must close
    };

    // Appends bytes as they came from the connection.
    void append(const char *data, int size);

    // Reads on from the buffered bytes. After Complete, the next call starts
    // on the following request; after Failed it stays Failed.
    State next();

    // The request found by the last next() that returned Complete.
    const HttpRequest &request() const { return m_request; }
    // Whether the connection stays open after the reply to request().
    bool keepAlive() const { return m_keepAlive; }

    int errorStatus() const { return m_errorStatus; }
    QString errorMessage() const { return m_errorMessage; }
    // What is known of the refused request, for the log: its method and
    // target when the request line was read, else empty.
    QByteArray failedMethod() const { return m_request.method; }
    QByteArray failedTarget() const { return m_request.target; }

    // True once the head of a request asking "Expect: 100-continue" has been
    // read and its body is awaited; cleared by takeContinue().
    bool wantsContinue() const { return m_wantsContinue; }
    void takeContinue() { m_wantsContinue = false; }

    // True while part of a request has arrived (the connection is not idle).
    bool hasPartialRequest() const { return m_phase != Phase::Head || m_buffer.size() > m_consumed; }
    // Bytes held for requests not read yet.
    int bufferedBytes() const { return m_buffer.size() - m_consumed; }

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Failed };

    State fail(int status, const QString &message);
    State readHead();
    State parseHead(int headEnd);
    State readBody();
    State readChunked();
    State complete();
    // One line of a chunked body from m_consumed, without its line end;
    // false when it has not fully arrived.
    bool takeLine(QByteArray *line, bool *tooLong);
    void compact();

    QByteArray m_buffer;
    // invariant: 0 <= m_consumed <= m_buffer.size(); bytes before it are read
    int m_consumed = 0;
    // Where the search for the end of the head goes on, so that a head that
    // arrives a byte at a time is scanned once, not once per byte.
    int m_headScan = 0;
    int m_headLines = 0;         // complete lines of the head so far
    int m_firstLineLength = -1;  // the request line's length once it is complete
    Phase m_phase = Phase::Head;
    qint64 m_bodyRemaining = 0;  // Body: bytes still to come; ChunkData: of this chunk
    int m_trailerLines = 0;
    bool m_wantsContinue = false;

    HttpRequest m_request;
    bool m_keepAlive = true;
    int m_errorStatus = 0;
    QString m_errorMessage;
};

} // namespace translationserver
