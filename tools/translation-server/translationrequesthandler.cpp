/*
 * Turns a parsed HttpRequest into an HttpReply for two endpoints. handle picks the endpoint by
 * path and method. Each endpoint handler then runs the shared checks in readQueryAndDirection
 * (body size, query percent-decoding, the from/to pair) before reading its own text field. That
 * text is checked by isAcceptableText, decoded in full by decodedText and passed to the
 * PhraseTranslator in translationReply, which wraps the result as compact JSON. Each failing check
 * returns at once with an errorReply, so the first problem found decides the status, and nothing
 * is kept between calls beyond the translator reference and the two keys fixed at construction.
 */
#include "translationrequesthandler.h"

#include "phrasetranslator.h"
#include "utf8.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

namespace translationserver {

namespace {

// Both paths are compared exactly with the target up to its first "?", so a trailing slash or a
// different case gets 404.
const QByteArray DefaultServerPath = "/trans/ts/rq";
const QByteArray OtherServerPath = "/NiuTransServer/translation";

// The value of one hex digit in either case, or -1 so that percentDecode can reject anything else
// after a "%".
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strict percent-decoding of one query component ("+" is a space, as in
// forms). A "%" not followed by two hex digits makes the whole value invalid
// rather than being passed on as it stands.
bool percentDecode(const QByteArray &encoded, QByteArray *decoded)
{
    decoded->clear();
    decoded->reserve(encoded.size());
    for (int i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '+') {
            decoded->append(' ');
        } else if (c == '%') {
            // Both digits must lie inside the array: for "%4" (size 2) at i 0, 0 + 2 >= 2 fails,
            // while "%41" (size 3) passes and decodes to 0x41.
            if (i + 2 >= encoded.size())
                return false;
            const int high = hexValue(encoded.at(i + 1));
            const int low = hexValue(encoded.at(i + 2));
            if (high < 0 || low < 0)
                return false;
            decoded->append(char(high * 16 + low));
            // Skips the two digits just consumed; the loop's own ++i then steps past the escape.
            i += 2;
        } else {
            decoded->append(c);
        }
    }
    return true;
}

using QueryItems = QList<QPair<QByteArray, QByteArray>>;

// Splits a raw query into decoded name/value pairs; false on a broken escape.
bool parseQuery(const QByteArray &query, QueryItems *items, QByteArray *badItem)
{
    items->clear();
    if (query.isEmpty())
        return true;
    // Empty items from "&&" or a trailing "&" are skipped. An item without "=" becomes a name with
    // a null value. Names may repeat, and queryValue then takes the first.
    for (const QByteArray &item : query.split('&')) {
        if (item.isEmpty())
            continue;
        const int equals = item.indexOf('=');
        const QByteArray rawName = equals < 0 ? item : item.left(equals);
        const QByteArray rawValue = equals < 0 ? QByteArray() : item.mid(equals + 1);
        QByteArray name;
        QByteArray value;
        // One bad escape in either half rejects the whole query; the raw, undecoded item is kept
        // for the error message.
        if (!percentDecode(rawName, &name) || !percentDecode(rawValue, &value)) {
            *badItem = item;
            return false;
        }
        items->append(qMakePair(name, value));
    }
    return true;
}

// The first value of a parameter; a null array when it is missing.
QByteArray queryValue(const QueryItems &items, const QByteArray &name)
{
    for (const auto &item : items) {
        // A parameter that is present but has no value comes back as a non-null empty array, so
        // callers can tell "present but empty" from "missing".
        if (item.first == name)
            return item.second.isNull() ? QByteArray("") : item.second;
    }
    return QByteArray();
}


// The direction of a from/to pair, or an error reply naming the pairs this
// endpoint knows.
bool directionOf(const QueryItems &items, const QByteArray &mongolianCode, Direction *direction,
                 HttpReply *error)
{
    const QByteArray from = queryValue(items, "from");
    const QByteArray to = queryValue(items, "to");
    // When both are missing, only "from" is named.
    if (from.isNull() || to.isNull()) {
        *error = TranslationRequestHandler::errorReply(
            400, QStringLiteral("missing query parameter \"%1\"")
                     .arg(from.isNull() ? QStringLiteral("from") : QStringLiteral("to")));
        return false;
    }
    // Only these two pairs are accepted, compared case-sensitively after decoding, so "ZH" is
    // refused. For example, with code "mw", from=zh&to=mw gives ChineseToMongolian.
    if (from == "zh" && to == mongolianCode) {
        *direction = Direction::ChineseToMongolian;
        return true;
    }
    if (from == mongolianCode && to == "zh") {
        *direction = Direction::MongolianToChinese;
        return true;
    }
    const QString code = QString::fromLatin1(mongolianCode);
    *error = TranslationRequestHandler::errorReply(
        400, QStringLiteral("unsupported language pair from=%1&to=%2; this endpoint translates "
                            "from=zh&to=%3 and from=%3&to=zh")
                 .arg(TranslationRequestHandler::printable(from), TranslationRequestHandler::printable(to), code));
    return false;
}

// What both endpoints check first: the body's size, the query's encoding and
// the language pair. False with the error reply when one of them is wrong.
bool readQueryAndDirection(const HttpRequest &request, const QByteArray &query,
                           const QByteArray &mongolianCode, QueryItems *items, Direction *direction,
                           HttpReply *error)
{
    // bodyTooLarge covers a body the transport stopped reading; the size test covers one that
    // arrived whole but is still over MaxBodySize. Size is checked before the query, so an
    // oversized request gets 413 whatever else is wrong.
    if (request.bodyTooLarge || request.body.size() > TranslationRequestHandler::MaxBodySize) {
        *error = TranslationRequestHandler::errorReply(413, QStringLiteral("the request body is larger than %1 bytes").arg(TranslationRequestHandler::MaxBodySize));
        return false;
    }
    QByteArray badItem;
    if (!parseQuery(query, items, &badItem)) {
        *error = TranslationRequestHandler::errorReply(400, QStringLiteral("broken percent-encoding in query parameter %1")
                                     .arg(TranslationRequestHandler::printable(badItem)));
        return false;
    }
    return directionOf(*items, mongolianCode, direction, error);
}

// Text to translate must be valid UTF-8 without NUL: a NUL would cut the
// text short on its way through C strings, and the rest would be lost
// without a word.
bool isAcceptableText(const QByteArray &text, const QString &what, HttpReply *refusal)
{
    int badOffset = 0;
    // Offsets in the messages are 1-based: a bad byte at index 0 is reported as byte 1. The NUL
    // test comes second because a NUL byte is valid UTF-8 and passes isValidUtf8.
    if (!isValidUtf8(text, &badOffset)) {
        *refusal = TranslationRequestHandler::errorReply(
            400, QStringLiteral("%1 is not valid UTF-8 (byte %2)").arg(what).arg(badOffset + 1));
        return false;
    }
    const int nul = text.indexOf('\0');
    if (nul >= 0) {
        *refusal = TranslationRequestHandler::errorReply(
            400, QStringLiteral("%1 contains a NUL character (byte %2)").arg(what).arg(nul + 1));
        return false;
    }
    return true;
}

// The whole text: QString::fromUtf8(QByteArray) would stop at a NUL.
QString decodedText(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8.constData(), utf8.size());
}

} // namespace

// The keys are stored as UTF-8 bytes because handleDefaultServer compares them byte for byte with
// the raw, undecoded body fields.
TranslationRequestHandler::TranslationRequestHandler(const PhraseTranslator &translator,
                                                     const QString &appKey,
                                                     const QString &appSecret)
    : m_translator(translator)
    , m_appKey(appKey.toUtf8())
    , m_appSecret(appSecret.toUtf8())
{
}

HttpReply TranslationRequestHandler::handle(const HttpRequest &request) const
{
    // The target is split at the first "?" only, so any later "?" stays in the query. Without a
    // "?" the query is empty, which parseQuery accepts; directionOf then reports the missing
    // "from".
    const int queryStart = request.target.indexOf('?');
    const QByteArray path = queryStart < 0 ? request.target : request.target.left(queryStart);
    const QByteArray query = queryStart < 0 ? QByteArray() : request.target.mid(queryStart + 1);

    if (path == DefaultServerPath) {
        // The method is checked only after the path matched, so an unknown path gets 404 whatever
        // the method. A 405 carries the allowed methods in reply.allow.
        if (request.method != "POST") {
            HttpReply reply = errorReply(405, QStringLiteral("%1 expects POST, not %2")
                                                  .arg(QString::fromLatin1(path),
                                                       printable(request.method)));
            reply.allow = "POST";
            return reply;
        }
        return handleDefaultServer(request, query);
    }
    if (path == OtherServerPath) {
        // HEAD goes to the same handler as GET and runs the full translation.
        if (request.method != "GET" && request.method != "HEAD") {
            HttpReply reply = errorReply(405, QStringLiteral("%1 expects GET, not %2")
                                                  .arg(QString::fromLatin1(path),
                                                       printable(request.method)));
            reply.allow = "GET, HEAD";
            return reply;
        }
        return handleOtherServer(request, query);
    }
    return errorReply(404, QStringLiteral("no such path: %1; this server answers POST %2 and GET %3")
                               .arg(printable(path), QString::fromLatin1(DefaultServerPath),
                                    QString::fromLatin1(OtherServerPath)));
}

HttpReply TranslationRequestHandler::handleDefaultServer(const HttpRequest &request,
                                                         const QByteArray &query) const
{
    QueryItems items;
    // Initialised only because it is an out-parameter; readQueryAndDirection sets it whenever it
    // returns true.
    Direction direction = Direction::ChineseToMongolian;
    HttpReply error;
    if (!readQueryAndDirection(request, query, "mw", &items, &direction, &error))
        return error;

    // A request without Content-Type is accepted. When one is sent, its media type must be
    // form-urlencoded, and a charset parameter, if present, must name UTF-8; other parameters are
    // ignored.
    if (!request.contentType.isEmpty()) {
        const QList<QByteArray> parts = request.contentType.split(';');
        const QByteArray mediaType = parts.first().trimmed().toLower();
        if (mediaType != "application/x-www-form-urlencoded") {
            return errorReply(415, QStringLiteral("the body must be application/x-www-form-urlencoded, "
                                                  "not %1")
                                       .arg(printable(mediaType)));
        }
        for (int i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed().toLower();
            if (parameter.startsWith("charset=")) {
                QByteArray charset = parameter.mid(8);
                // A quoted charset is unquoted after lowercasing, so a quoted "UTF-8" passes as
                // utf-8.
                if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                    charset = charset.mid(1, charset.size() - 2);
                if (charset != "utf-8" && charset != "utf8") {
                    return errorReply(415, QStringLiteral("the body must be UTF-8, not %1")
                                               .arg(printable(charset)));
                }
            }
        }
    }

    // The text is sent as it is, not percent-encoded, so it may hold "&" and
    // "=" itself. The keys never do (upper-case letters and digits), so the
    // last "&appkey=" is the real field separator and everything before it
    // is the text.
    const QByteArray &body = request.body;
    if (!body.startsWith("content=")) {
        return errorReply(400, QStringLiteral("missing field \"content\": the body must be "
                                              "content=TEXT&appkey=KEY&appsecret=SECRET"));
    }
    // Example: for "content=x=1&y&appkey=K1&appsecret=S1", keyField is 13, content is "x=1&y",
    // appKey is "K1" and appSecret is "S1". The secret is searched only after the key field, and
    // everything after it, including any further "&", belongs to the secret.
    const int keyField = body.lastIndexOf("&appkey=");
    if (keyField < 0) {
        return errorReply(400, QStringLiteral("missing field \"appkey\": the body must be "
                                              "content=TEXT&appkey=KEY&appsecret=SECRET"));
    }
    const int secretField = body.indexOf("&appsecret=", keyField);
    if (secretField < 0) {
        return errorReply(400, QStringLiteral("missing field \"appsecret\": the body must be "
                                              "content=TEXT&appkey=KEY&appsecret=SECRET"));
    }
    const int contentStart = int(qstrlen("content="));
    const QByteArray content = body.mid(contentStart, keyField - contentStart);
    const int keyStart = keyField + int(qstrlen("&appkey="));
    const QByteArray appKey = body.mid(keyStart, secretField - keyStart);
    const QByteArray appSecret = body.mid(secretField + int(qstrlen("&appsecret=")));

    // Credentials are checked before the text, so wrong keys give 403 whatever the content holds.
    if (appKey != m_appKey || appSecret != m_appSecret)
        return errorReply(403, QStringLiteral("wrong appkey or appsecret"));

    // The content is never percent-decoded, so its raw bytes must already be UTF-8.
    HttpReply refusal;
    if (!isAcceptableText(content, QStringLiteral("the content"), &refusal))
        return refusal;
    return translationReply(decodedText(content), direction, "mw");
}

HttpReply TranslationRequestHandler::handleOtherServer(const HttpRequest &request,
                                                       const QByteArray &query) const
{
    QueryItems items;
    Direction direction = Direction::ChineseToMongolian;
    HttpReply error;
    if (!readQueryAndDirection(request, query, "mo", &items, &direction, &error))
        return error;
    // src_text is decoded like every other parameter, so "+" becomes a space, and a literal plus
    // must be sent as %2B.
    const QByteArray source = queryValue(items, "src_text");
    if (source.isNull())
        return errorReply(400, QStringLiteral("missing query parameter \"src_text\""));
    HttpReply refusal;
    if (!isAcceptableText(source, QStringLiteral("src_text (after percent-decoding)"), &refusal))
        return refusal;
    return translationReply(decodedText(source), direction, "mo");
}

HttpReply TranslationRequestHandler::translationReply(const QString &text, Direction direction,
                                                      const QString &mongolianCode) const
{
    const bool fromChinese = direction == Direction::ChineseToMongolian;
    QJsonObject object;
    // The echoed codes come from the direction, not from the query, so they always name the pair
    // that was matched. The status stays at its default of 200.
    object.insert(QStringLiteral("from"), fromChinese ? QStringLiteral("zh") : mongolianCode);
    object.insert(QStringLiteral("to"), fromChinese ? mongolianCode : QStringLiteral("zh"));
    object.insert(QStringLiteral("translation_result_app"), m_translator.translate(text, direction));
    HttpReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

QString TranslationRequestHandler::printable(const QByteArray &bytes)
{
    // The first 64 bytes are taken before decoding, and "..." marks that more followed. For
    // example, a 100-byte method shows its first 64 bytes, unprintables as "?", followed by "...".
    QString text = QString::fromUtf8(bytes.left(64));
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return bytes.size() > 64 ? text + QStringLiteral("...") : text;
}

HttpReply TranslationRequestHandler::errorReply(int status, const QString &message)
{
    QJsonObject object;
    // The same status goes into the JSON error_code and the HTTP status, so the two always agree.
    object.insert(QStringLiteral("error_code"), status);
    object.insert(QStringLiteral("error_msg"), message);
    HttpReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

QString TranslationRequestHandler::reasonPhrase(int status)
{
    // A status not listed here still gets a phrase, "HTTP error N", rather than an empty one.
    switch (status) {
    case 200: return QStringLiteral("OK");
    case 400: return QStringLiteral("Bad Request");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 408: return QStringLiteral("Request Timeout");
    case 413: return QStringLiteral("Payload Too Large");
    case 414: return QStringLiteral("URI Too Long");
    case 415: return QStringLiteral("Unsupported Media Type");
    case 416: return QStringLiteral("Range Not Satisfiable");
    case 431: return QStringLiteral("Request Header Fields Too Large");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 503: return QStringLiteral("Service Unavailable");
    case 505: return QStringLiteral("HTTP Version Not Supported");
    default: return QStringLiteral("HTTP error %1").arg(status);
    }
}

} // namespace translationserver
