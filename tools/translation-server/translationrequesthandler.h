#pragma once

#include <QByteArray>
#include <QString>

namespace translationserver {

class PhraseTranslator;
enum class Direction;

// An HTTP request as the transport received it.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;        // path and query exactly as sent, still percent-encoded
    QByteArray version;       // "HTTP/1.1" or "HTTP/1.0"
    QByteArray contentType;   // empty when the request had none
    QByteArray host;          // the Host header; empty when there was none
    QByteArray origin;        // the Origin header a browser adds; empty without one
    QByteArray fetchSite;     // the Sec-Fetch-Site header of browsers; empty without one
    QByteArray body;
    bool bodyTooLarge = false; // the transport stopped reading past the limit
};

// The reply to send: a JSON body, and for 405 the methods the path allows.
struct HttpReply
{
    int status = 200;
    QByteArray body;
    QByteArray allow;
    QByteArray contentType = "application/json; charset=utf-8";
};

// The protocol logic of the translation server, free of sockets:
//
//   POST /trans/ts/rq?from=zh&to=mw   (and from=mw&to=zh)
//     body: content=TEXT&appkey=KEY&appsecret=SECRET, TEXT not percent-encoded
//   GET  /NiuTransServer/translation?from=zh&to=mo&src_text=TEXT   (and from=mo&to=zh)
//     TEXT percent-encoded UTF-8
//
// A translation comes back as {"translation_result_app": ...}; every refusal
// as an HTTP error status with {"error_code": STATUS, "error_msg": ...} and
// never with "translation_result_app", so a client cannot take an error for
// a translation.
class TranslationRequestHandler
{
public:
    static constexpr int MaxBodySize = 1024 * 1024;

    TranslationRequestHandler(const PhraseTranslator &translator, const QString &appKey,
                              const QString &appSecret);

    // Thread-safe: nothing is changed.
    HttpReply handle(const HttpRequest &request) const;

    static HttpReply errorReply(int status, const QString &message);
    // A client's bytes as they appear in a message: decoded as UTF-8, at most
    // 64 characters, anything unprintable shown as "?".
    static QString printable(const QByteArray &bytes);
    // The standard reason phrase of the statuses this server sends.
    static QString reasonPhrase(int status);

private:
    HttpReply handleDefaultServer(const HttpRequest &request, const QByteArray &query) const;
    HttpReply handleOtherServer(const HttpRequest &request, const QByteArray &query) const;
    HttpReply translationReply(const QString &text, Direction direction,
                               const QString &mongolianCode) const;

    const PhraseTranslator &m_translator;
    QByteArray m_appKey;
    QByteArray m_appSecret;
};

} // namespace translationserver
