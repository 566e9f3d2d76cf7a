/*
 * Turns the bytes of one connection into HTTP requests step by step, keeping the unread bytes in
 * one buffer and a phase that says what comes next. next() dispatches on the phase: readHead()
 * looks for the empty line that ends the head, parseHead() checks the request line and headers and
 * picks the body mode, then readBody() or readChunked() collects the body and complete() resets
 * for the next pipelined request. m_consumed marks what has been read, and compact() drops those
 * bytes only when it pays. Any limit or syntax error goes through fail(), which makes the phase
 * Failed for good.
 */
#include "httprequestparser.h"

#include <QList>

namespace translationserver {

namespace {

// A pointer to the static function, so calls below read as printable(text).
constexpr auto printable = &TranslationRequestHandler::printable;

// The token characters of HTTP: letters, digits and the listed symbols, used for methods and
// header names.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed, the blanks HTTP allows around header values.
QByteArray trimBlanks(const QByteArray &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A control character other than tab; bytes from 0x80 on are allowed.
bool hasControl(const QByteArray &text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F)
            return true;
    }
    return false;
}

// The comma-separated elements of a header value, trimmed, empty ones left out.
QList<QByteArray> listElements(const QByteArray &value)
{
    QList<QByteArray> elements;
    for (const QByteArray &piece : value.split(',')) {
        const QByteArray element = trimBlanks(piece);
        if (!element.isEmpty())
            elements.append(element);
    }
    return elements;
}

// A decimal length; -1 when it is not one, -2 when it is too long to matter.
qint64 parseLength(const QByteArray &text)
{
    // Example: "0005" gives 5. The bound is tested before each multiply, so a long digit string
    // returns -2 instead of overflowing; a sign or blank gives -1.
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        if (value > (qint64(1) << 40))
            return -2;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Methods outside this list are refused with 400 even when they are valid tokens.
const char *const KnownMethods[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "CONNECT"};

bool isKnownMethod(const QByteArray &method)
{
    for (const char *known : KnownMethods) {
        if (method == known)
            return true;
    }
    return false;
}


} // namespace

void HttpRequestParser::append(const char *data, int size)
{
    // Bytes arriving after a failure are dropped, since the connection is to close.
    if (m_phase == Phase::Failed || size <= 0)
        return;
    m_buffer.append(data, size);
}

HttpRequestParser::State HttpRequestParser::fail(int status, const QString &message)
{
    m_phase = Phase::Failed;
    m_errorStatus = status;
    m_errorMessage = message;
    // A refused request always ends the connection, whatever its Connection header said.
    m_keepAlive = false;
    m_wantsContinue = false;
    return State::Failed;
}

HttpRequestParser::State HttpRequestParser::next()
{
    switch (m_phase) {
    case Phase::Failed:
        return State::Failed;
    case Phase::Head:
        return readHead();
    case Phase::Body:
        return readBody();
    case Phase::ChunkSize:
    case Phase::ChunkData:
    case Phase::ChunkDataEnd:
    case Phase::Trailer:
        return readChunked();
    }
    return State::NeedMore;
}

// The head ends with an empty line. Line ends are CR LF, and a bare LF is
// taken as well, as robust servers do. The search resumes where it stopped,
// and gives up once the head could no longer fit its limits.
HttpRequestParser::State HttpRequestParser::readHead()
{
    // Cleared on each call, so failedMethod() and failedTarget() stay empty until parseHead() has
    // read the request line.
    m_request = HttpRequest();
    // Skipping runs only before any line of this head has been counted. A lone CR at the end of
    // the buffer stops the skip until its LF arrives, and a CR followed by anything other than LF
    // is left for the request line.
    if (m_headLines == 0) {
        // Blank lines before a request are skipped.
        while (m_consumed < m_buffer.size()
               && (m_buffer.at(m_consumed) == '\n' || m_buffer.at(m_consumed) == '\r')) {
            if (m_buffer.at(m_consumed) == '\r'
                && (m_consumed + 1 >= m_buffer.size() || m_buffer.at(m_consumed + 1) != '\n'))
                break;
            ++m_consumed;
        }
        // The scan never goes back over bytes already looked at, but must not lag behind the
        // skipped blanks.
        m_headScan = qMax(m_headScan, m_consumed);
        compact();
    }
    // Bytes past MaxHeadBytes from the start of the head are never scanned; the size test below
    // refuses such a head.
    const int limit = qMin(m_buffer.size(), m_consumed + MaxHeadBytes);
    int i = m_headScan;
    for (; i < limit; ++i) {
        if (m_buffer.at(i) != '\n')
            continue;
        // Is the line after this line end empty?
        if (i + 1 >= m_buffer.size())
            break; // not known yet: look again from here
        if (m_buffer.at(i + 1) == '\n')
            return parseHead(i + 2);
        if (m_buffer.at(i + 1) == '\r') {
            if (i + 2 >= m_buffer.size())
                break;
            if (m_buffer.at(i + 2) == '\n')
                return parseHead(i + 3);
        }
        // Counted once: a line end is passed only when the next line has begun.
        if (m_headLines == 0)
            m_firstLineLength = i - m_consumed;
        // The request line plus MaxHeaderCount header lines is the most allowed, so the count may
        // reach MaxHeaderCount + 1.
        if (++m_headLines > MaxHeaderCount + 1)
            return fail(431, QStringLiteral("the request has more than %1 header lines").arg(MaxHeaderCount));
    }
    m_headScan = i;

    // While the request line is still incomplete, all buffered bytes of this head count as its
    // length.
    const int firstLineLength = m_firstLineLength >= 0 ? m_firstLineLength : m_buffer.size() - m_consumed;
    // The extra byte leaves room for the CR that is still included in the measured length.
    if (firstLineLength > MaxRequestLine + 1)
        return fail(414, QStringLiteral("the request line is longer than %1 bytes").arg(MaxRequestLine));
    if (m_buffer.size() - m_consumed >= MaxHeadBytes) {
        return fail(431, QStringLiteral("the request head (request line and headers) is larger than %1 bytes")
                             .arg(MaxHeadBytes));
    }
    return State::NeedMore;
}

HttpRequestParser::State HttpRequestParser::parseHead(int headEnd)
{
    // The split is taken from a copy, so the buffer is untouched while the head is checked.
    QList<QByteArray> lines = m_buffer.mid(m_consumed, headEnd - m_consumed).split('\n');
    m_consumed = headEnd;
    m_headScan = headEnd;
    // The head ends with "\n\n" or "\n\r\n": the split leaves two empty pieces.
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == "\r"))
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty())
        return fail(400, QStringLiteral("the request has no request line"));

    const QByteArray requestLine = lines.takeFirst();
    if (requestLine.size() > MaxRequestLine)
        return fail(414, QStringLiteral("the request line is longer than %1 bytes").arg(MaxRequestLine));
    // Split on single spaces: two spaces in a row make more than three parts and the line is
    // refused.
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !isToken(parts.at(0)) || parts.at(1).isEmpty() || hasControl(parts.at(1))) {
        return fail(400, QStringLiteral("malformed request line \"%1\"; expected METHOD /path HTTP/1.1")
                             .arg(printable(requestLine)));
    }
    m_request.method = parts.at(0);
    m_request.target = parts.at(1);
    const QByteArray &version = parts.at(2);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        // A well-formed version other than 1.0 and 1.1, such as "HTTP/2.0", gets 505; anything
        // else is a malformed line.
        if (version.size() == 8 && version.startsWith("HTTP/") && version.at(6) == '.')
            return fail(505, QStringLiteral("HTTP version %1 is not supported; use HTTP/1.1").arg(printable(version)));
        return fail(400, QStringLiteral("malformed request line \"%1\"; expected METHOD /path HTTP/1.1")
                             .arg(printable(requestLine)));
    }
    m_request.version = version;
    if (!isKnownMethod(m_request.method))
        return fail(400, QStringLiteral("unknown method %1").arg(printable(m_request.method)));
    // The asterisk form is taken only with OPTIONS; absolute URLs are refused.
    if (!m_request.target.startsWith('/') && !(m_request.target == "*" && m_request.method == "OPTIONS"))
        return fail(400, QStringLiteral("the request target must be a path starting with \"/\""));

    if (lines.size() > MaxHeaderCount)
        return fail(431, QStringLiteral("the request has more than %1 header lines").arg(MaxHeaderCount));
    int hostCount = 0;
    QList<QByteArray> contentLengths;
    QByteArray transferEncoding;
    bool hasTransferEncoding = false;
    QList<QByteArray> connection;
    QByteArray expect;
    for (const QByteArray &line : lines) {
        // A line starting with a blank would continue the previous header (obsolete folding).
        if (!line.isEmpty() && isBlank(line.at(0)))
            return fail(400, QStringLiteral("folded header lines are not accepted"));
        const int colon = line.indexOf(':');
        const QByteArray name = colon < 0 ? line : line.left(colon);
        if (colon < 0 || !isToken(name))
            return fail(400, QStringLiteral("malformed header line \"%1\"").arg(printable(line)));
        const QByteArray value = trimBlanks(line.mid(colon + 1));
        if (hasControl(value)) {
            return fail(400, QStringLiteral("the header %1 holds a control character")
                                 .arg(QString::fromLatin1(name)));
        }
        const QByteArray key = name.toLower();
        if (key == "host") {
            ++hostCount;
            // Repeated Host headers keep the last value, but hostCount makes the request fail
            // below.
            m_request.host = value;
        } else if (key == "content-length") {
            // "5, 5" yields two entries that must agree; an empty value adds an empty entry so
            // parseLength() refuses it.
            contentLengths += listElements(value);
            if (value.isEmpty())
                contentLengths.append(QByteArray());
        } else if (key == "transfer-encoding") {
            hasTransferEncoding = true;
            // Several Transfer-Encoding headers are joined with commas, as one list.
            transferEncoding += (transferEncoding.isEmpty() ? "" : ",") + value;
        } else if (key == "connection") {
            for (const QByteArray &token : listElements(value))
                connection.append(token.toLower());
        } else if (key == "content-type") {
            m_request.contentType = value;
        } else if (key == "origin") {
            m_request.origin = value;
        } else if (key == "sec-fetch-site") {
            m_request.fetchSite = value.toLower();
        } else if (key == "expect") {
            expect = value.toLower();
        }
    }

    const bool http11 = version == "HTTP/1.1";
    // HTTP/1.1 keeps the connection unless "close" is sent; HTTP/1.0 closes unless "keep-alive" is
    // sent. This is set before the Host checks, although fail() clears it again.
    m_keepAlive = http11 ? !connection.contains("close") : connection.contains("keep-alive");
    if (hostCount > 1)
        return fail(400, QStringLiteral("the request has more than one Host header"));
    if (http11 && hostCount == 0)
        return fail(400, QStringLiteral("the request has no Host header"));

    m_request.body.clear();
    if (hasTransferEncoding) {
        if (!contentLengths.isEmpty())
            return fail(400, QStringLiteral("the request has both Content-Length and Transfer-Encoding"));
        if (!http11)
            return fail(400, QStringLiteral("Transfer-Encoding needs HTTP/1.1"));
        const QList<QByteArray> codings = listElements(transferEncoding);
        // Exactly one coding, "chunked", is supported; "gzip, chunked" is refused with 501.
        if (codings.size() != 1 || codings.first().toLower() != "chunked") {
            return fail(501, QStringLiteral("the transfer coding %1 is not supported; send Content-Length or chunked")
                                 .arg(printable(transferEncoding)));
        }
        m_phase = Phase::ChunkSize;
        m_trailerLines = 0;
        m_wantsContinue = expect == "100-continue";
        return readChunked();
    }

    qint64 length = 0;
    // Entries are compared as text, so "5" and "05" count as conflicting even though both give 5.
    for (const QByteArray &text : contentLengths) {
        const qint64 value = parseLength(text);
        if (value == -1)
            return fail(400, QStringLiteral("invalid Content-Length \"%1\"").arg(printable(text)));
        if (text != contentLengths.first())
            return fail(400, QStringLiteral("the request has conflicting Content-Length values"));
        length = value;
    }
    // -2 from parseLength() means a length far past the limit, so it is refused like any other
    // oversize body.
    if (length == -2 || length > TranslationRequestHandler::MaxBodySize) {
        return fail(413, QStringLiteral("the request body is larger than %1 bytes")
                             .arg(TranslationRequestHandler::MaxBodySize));
    }
    // A head without a body completes at once, leaving any following bytes for the next request.
    if (length == 0)
        return complete();
    m_phase = Phase::Body;
    m_bodyRemaining = length;
    // Not more at once: a client that only declares a large body gets no memory for it.
    m_request.body.reserve(int(qMin<qint64>(length, 64 * 1024)));
    m_wantsContinue = expect == "100-continue";
    return readBody();
}

HttpRequestParser::State HttpRequestParser::readBody()
{
    // The min with the buffered byte count keeps the value within int, so the cast is lossless.
    const int available = int(qMin<qint64>(m_buffer.size() - m_consumed, m_bodyRemaining));
    m_request.body.append(m_buffer.constData() + m_consumed, available);
    m_consumed += available;
    m_bodyRemaining -= available;
    if (available > 0)
        m_wantsContinue = false; // the body comes anyway
    // Body bytes are copied out, so those consumed can be dropped.
    compact();
    if (m_bodyRemaining > 0)
        return State::NeedMore;
    return complete();
}

bool HttpRequestParser::takeLine(QByteArray *line, bool *tooLong)
{
    *tooLong = false;
    // The search starts at m_consumed, so only the current line is considered.
    const int end = m_buffer.indexOf('\n', m_consumed);
    if (end < 0) {
        *tooLong = m_buffer.size() - m_consumed > MaxChunkLine;
        return false;
    }
    if (end - m_consumed > MaxChunkLine) {
        *tooLong = true;
        return false;
    }
    *line = m_buffer.mid(m_consumed, end - m_consumed);
    if (line->endsWith('\r'))
        line->chop(1);
    // The LF itself is consumed too, so the next line starts after it.
    m_consumed = end + 1;
    return true;
}

// chunked-body = *( chunk-size [ ext ] CRLF chunk-data CRLF ) "0" [ ext ] CRLF
//                *( trailer-line CRLF ) CRLF
HttpRequestParser::State HttpRequestParser::readChunked()
{
    // Each pass handles one phase and moves to the next, until bytes run out, the body is complete
    // or a check fails.
    for (;;) {
        QByteArray line;
        bool tooLong = false;
        switch (m_phase) {
        case Phase::ChunkSize: {
            if (!takeLine(&line, &tooLong)) {
                if (tooLong)
                    return fail(400, QStringLiteral("a chunk-size line is longer than %1 bytes").arg(MaxChunkLine));
                compact();
                return State::NeedMore;
            }
            // A size line has arrived, so the body is coming and no 100 Continue is needed.
            m_wantsContinue = false;
            const int extension = line.indexOf(';');
            // Chunk extensions after ';' are ignored; only the hex digits before them count.
            const QByteArray digits = trimBlanks(extension < 0 ? line : line.left(extension));
            if (digits.isEmpty())
                return fail(400, QStringLiteral("malformed chunk size \"%1\"").arg(printable(line)));
            qint64 size = 0;
            for (const char c : digits) {
                int value = -1;
                if (c >= '0' && c <= '9')
                    value = c - '0';
                else if (c >= 'a' && c <= 'f')
                    value = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F')
                    value = c - 'A' + 10;
                if (value < 0)
                    return fail(400, QStringLiteral("malformed chunk size \"%1\"").arg(printable(line)));
                // Example: "1a" gives 1, then 1 * 16 + 10 = 26.
                size = size * 16 + value;
                // Checked after every digit, so a long hex string is refused as soon as the
                // running total passes the limit, before further digits can grow it.
                if (m_request.body.size() + size > TranslationRequestHandler::MaxBodySize) {
                    return fail(413, QStringLiteral("the request body is larger than %1 bytes")
                                         .arg(TranslationRequestHandler::MaxBodySize));
                }
            }
            // A zero size is the last chunk; only trailer lines and the final empty line follow.
            if (size == 0) {
                m_phase = Phase::Trailer;
            } else {
                m_phase = Phase::ChunkData;
                m_bodyRemaining = size;
            }
            break;
        }
        case Phase::ChunkData: {
            // Takes what has arrived of this chunk, possibly over several calls.
            const int available = int(qMin<qint64>(m_buffer.size() - m_consumed, m_bodyRemaining));
            m_request.body.append(m_buffer.constData() + m_consumed, available);
            m_consumed += available;
            m_bodyRemaining -= available;
            if (m_bodyRemaining > 0) {
                compact();
                return State::NeedMore;
            }
            m_phase = Phase::ChunkDataEnd;
            break;
        }
        // The line after chunk data must be empty (just its CRLF); bytes there mean the data
        // outran its declared size.
        case Phase::ChunkDataEnd:
            if (!takeLine(&line, &tooLong)) {
                if (tooLong)
                    return fail(400, QStringLiteral("chunk data is longer than its size"));
                compact();
                return State::NeedMore;
            }
            if (!line.isEmpty())
                return fail(400, QStringLiteral("chunk data is longer than its size"));
            m_phase = Phase::ChunkSize;
            break;
        // Trailer lines are counted against MaxHeaderCount and discarded; none of them reaches the
        // request.
        case Phase::Trailer:
            if (!takeLine(&line, &tooLong)) {
                if (tooLong)
                    return fail(431, QStringLiteral("a trailer line is longer than %1 bytes").arg(MaxChunkLine));
                compact();
                return State::NeedMore;
            }
            // The empty line ends the chunked body and the request.
            if (line.isEmpty())
                return complete();
            if (++m_trailerLines > MaxHeaderCount)
                return fail(431, QStringLiteral("the request has more than %1 trailer lines").arg(MaxHeaderCount));
            break;
        default:
            return State::NeedMore;
        }
    }
}

HttpRequestParser::State HttpRequestParser::complete()
{
    // m_request and m_keepAlive stay as they are, for the caller to read after Complete.
    m_phase = Phase::Head;
    // The next head search starts right after this request, at any pipelined bytes.
    m_headScan = m_consumed;
    m_headLines = 0;
    m_firstLineLength = -1;
    m_wantsContinue = false;
    compact();
    return State::Complete;
}

// Drops the bytes already read, but only once they are at least half of the
// buffer: many small pipelined requests then cost linear time, not quadratic.
void HttpRequestParser::compact()
{
    // Example: 600 read bytes of 1000 are removed; 400 of 1000 are kept until more is read.
    if (m_consumed == 0 || m_consumed * 2 < m_buffer.size())
        return;
    m_buffer.remove(0, m_consumed);
    // m_headScan is an index into the buffer too, so it shifts with the removed bytes.
    m_headScan -= m_consumed;
    m_consumed = 0;
}

} // namespace translationserver
