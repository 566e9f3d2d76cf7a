/*
 * Drives TranslationRequestHandler directly with HttpRequest values and checks the HttpReply it
 * returns, with no network involved. init loads the small table, wraps it in a PhraseTranslator
 * and builds the handler with the default credentials; cleanup drops them again. Two endpoints are
 * exercised: a POST path that reads a form body with content, appkey and appsecret, and a GET path
 * that reads percent-encoded src_text from the query. Successful replies are JSON holding
 * translation_result_app. Refusals are JSON holding an error_code equal to the HTTP status and an
 * error_msg, plus an Allow value for 405.
 */
#include "translationrequesthandler.h"

#include "phrasetable.h"
#include "phrasetranslator.h"
#include "serveroptions.h"
#include "testphrases.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace translationserver;
using namespace testphrases;

namespace {

// The handler is built with these same default credentials, so formBody authenticates unless a
// test passes other values.
const QByteArray Key = ServerOptions::DefaultAppKey;
const QByteArray Secret = ServerOptions::DefaultAppSecret;
// The form content type with an explicit UTF-8 charset, used by most POST rows.
const QByteArray FormType = "application/x-www-form-urlencoded; charset=UTF-8";

// Joins the fields without percent-encoding, content first and the credentials last. The rows
// below expect everything between content= and the trailing credential fields to be read as the
// text, even when it holds & or =.
QByteArray formBody(const QByteArray &content, const QByteArray &key = Key,
                    const QByteArray &secret = Secret)
{
    return "content=" + content + "&appkey=" + key + "&appsecret=" + secret;
}

} // namespace

class TestTranslationRequestHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void translates_data();
    void translates();
    void refuses_data();
    void refuses();
    void oversizedBodyIsRefused();

private:
    // Fills an HttpRequest with the given parts and passes it to the current handler.
    HttpReply handle(const QByteArray &method, const QByteArray &target,
                     const QByteArray &contentType = QByteArray(),
                     const QByteArray &body = QByteArray());

    PhraseTable m_table;
    // Held by pointer so that init can rebuild them for each test; the translator is made from
    // m_table and the handler from the translator.
    std::unique_ptr<PhraseTranslator> m_translator;
    std::unique_ptr<TranslationRequestHandler> m_handler;
};

void TestTranslationRequestHandler::init()
{
    m_table = PhraseTable();
    QVERIFY(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")));
    m_translator = std::make_unique<PhraseTranslator>(m_table);
    m_handler = std::make_unique<TranslationRequestHandler>(*m_translator, QString::fromLatin1(Key),
                                                            QString::fromLatin1(Secret));
}

void TestTranslationRequestHandler::cleanup()
{
    // Releases the handler before the translator it was built from, the reverse of the order in
    // init.
    m_handler.reset();
    m_translator.reset();
}

HttpReply TestTranslationRequestHandler::handle(const QByteArray &method, const QByteArray &target,
                                                const QByteArray &contentType, const QByteArray &body)
{
    HttpRequest request;
    request.method = method;
    request.target = target;
    request.contentType = contentType;
    request.body = body;
    return m_handler->handle(request);
}

void TestTranslationRequestHandler::translates_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const QByteArray post = "POST";
    // The POST endpoint uses the codes zh and mw.
    const QByteArray zhMw = "/trans/ts/rq?from=zh&to=mw";
    const QByteArray mwZh = "/trans/ts/rq?from=mw&to=zh";
    QTest::addRow("post-chinese-to-mongolian")
        << post << zhMw << FormType << formBody(QStringLiteral("我是老师").toUtf8())
        << bi() + ' ' + bol() + ' ' + bagsi();
    QTest::addRow("post-mongolian-to-chinese")
        << post << mwZh << FormType << formBody((hello() + comma()).toUtf8()) << QStringLiteral("你好，");
    // Text that looks like more form fields, even an appsecret field, is translated as part of the
    // content.
    QTest::addRow("post-text-with-ampersand-and-equals")
        << post << zhMw << FormType << formBody(QStringLiteral("我&x=1&appsecret=2").toUtf8())
        << bi() + QStringLiteral("&x=1&appsecret=2");
    // Likewise, a fake appkey field inside the content does not replace the real one.
    QTest::addRow("post-text-holding-an-appkey-field")
        << post << zhMw << FormType << formBody(QStringLiteral("我&appkey=WRONG").toUtf8())
        << bi() + QStringLiteral("&appkey=WRONG");
    // POST content is taken as raw bytes: neither % escapes nor + are decoded, and the
    // untranslatable text passes through.
    QTest::addRow("post-percent-and-plus-taken-literally")
        << post << zhMw << FormType << formBody("100%+%41") << QStringLiteral("100%+%41");
    // A request with no content type is still read as a form body.
    QTest::addRow("post-without-content-type") << post << zhMw << QByteArray()
                                               << formBody(QStringLiteral("我").toUtf8()) << bi();
    // The media type is matched regardless of case, and the charset may be quoted.
    QTest::addRow("post-charset-in-quotes")
        << post << zhMw << QByteArray("Application/X-WWW-Form-Urlencoded; charset=\"utf-8\"")
        << formBody(QStringLiteral("我").toUtf8()) << bi();
    // An empty content field is valid and gives an empty translation.
    QTest::addRow("post-empty-content") << post << zhMw << FormType << formBody("") << QString();
    // The GET path uses mo for Mongolian and takes the text percent-encoded in src_text.
    QTest::addRow("get-chinese-to-mongolian")
        << QByteArray("GET")
        << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=")
               + QStringLiteral("我们是老师").toUtf8().toPercentEncoding()
        << QByteArray() << QByteArray() << bide() + ' ' + bol() + ' ' + bagsi();
    QTest::addRow("get-mongolian-to-chinese")
        << QByteArray("GET")
        << QByteArray("/NiuTransServer/translation?from=mo&to=zh&src_text=") + monday().toUtf8().toPercentEncoding()
        << QByteArray() << QByteArray() << QStringLiteral("星期一");
    // In the query, + becomes a space and %2B a plus, and the order of the parameters does not
    // matter.
    QTest::addRow("get-plus-reads-as-space")
        << QByteArray("GET")
        << QByteArray("/NiuTransServer/translation?src_text=a+b%20c%2B&to=mo&from=zh")
        << QByteArray() << QByteArray() << QStringLiteral("a b c+");
    // HEAD is handled like GET, and the reply value still carries the JSON body.
    QTest::addRow("head-like-get")
        << QByteArray("HEAD")
        << QByteArray("/NiuTransServer/translation?from=zh&to=mo&src_text=%E6%88%91")
        << QByteArray() << QByteArray() << bi();
}

void TestTranslationRequestHandler::translates()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    const HttpReply reply = handle(method, target, contentType, body);
    // Every success has status 200 and a JSON body in UTF-8.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QVERIFY(document.object().contains(QStringLiteral("translation_result_app")));
    QCOMPARE(document.object().value(QStringLiteral("translation_result_app")).toString(), expected);
}

void TestTranslationRequestHandler::refuses_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QByteArray post = "POST";
    const QByteArray get = "GET";
    const QByteArray zhMw = "/trans/ts/rq?from=zh&to=mw";
    const QByteArray me = QStringLiteral("我").toUtf8();
    const QByteArray getPath = "/NiuTransServer/translation";

    // A key other than the configured one gets 403, and the message does not say which credential
    // was wrong.
    QTest::addRow("wrong-appkey") << post << zhMw << FormType << formBody(me, "VLNJE3X2V3JMDWLXTGLHOKH585")
                                  << 403 << "wrong appkey or appsecret";
    QTest::addRow("wrong-appsecret") << post << zhMw << FormType << formBody(me, Key, "X") << 403
                                     << "wrong appkey or appsecret";
    // A field after appsecret becomes part of the secret value, so the credentials no longer
    // match.
    QTest::addRow("secret-with-trailing-field") << post << zhMw << FormType << formBody(me) + "&x=1" << 403
                                                << "wrong appkey or appsecret";
    QTest::addRow("missing-content") << post << zhMw << FormType
                                     << QByteArray("appkey=" + Key + "&appsecret=" + Secret) << 400
                                     << "missing field \"content\"";
    QTest::addRow("missing-appkey") << post << zhMw << FormType << QByteArray("content=x&appsecret=" + Secret)
                                    << 400 << "missing field \"appkey\"";
    QTest::addRow("missing-appsecret") << post << zhMw << FormType << QByteArray("content=x&appkey=" + Key)
                                       << 400 << "missing field \"appsecret\"";
    // An empty body is reported as missing content.
    QTest::addRow("empty-body") << post << zhMw << FormType << QByteArray() << 400
                                << "missing field \"content\"";
    // Byte positions in these messages count from 1 within the content; position 3 is the first
    // byte after ab.
    QTest::addRow("invalid-utf8-content") << post << zhMw << FormType << formBody("ab\xC3\x28") << 400
                                          << "not valid UTF-8 (byte 3)";
    // Overlong and surrogate encodings are refused as well as broken ones.
    QTest::addRow("overlong-utf8-content") << post << zhMw << FormType << formBody("\xC0\xAF") << 400
                                           << "not valid UTF-8";
    QTest::addRow("surrogate-in-utf8-content") << post << zhMw << FormType << formBody("\xED\xA0\x80") << 400
                                               << "not valid UTF-8";
    // A non-form media type gets 415, and the message names that type.
    QTest::addRow("json-content-type") << post << zhMw << QByteArray("application/json") << formBody(me)
                                       << 415 << "application/json";
    // A form body declared in another charset gets 415 too.
    QTest::addRow("latin1-charset") << post << zhMw
                                    << QByteArray("application/x-www-form-urlencoded; charset=ISO-8859-1")
                                    << formBody(me) << 415 << "must be UTF-8";
    QTest::addRow("missing-from") << post << QByteArray("/trans/ts/rq?to=mw") << FormType << formBody(me)
                                  << 400 << "missing query parameter \"from\"";
    QTest::addRow("missing-query") << post << QByteArray("/trans/ts/rq") << FormType << formBody(me) << 400
                                   << "missing query parameter";
    // Language codes are bound to the endpoint: mo belongs to GET, so a POST using it gets 400
    // naming the pair.
    QTest::addRow("post-with-get-language-codes") << post << QByteArray("/trans/ts/rq?from=zh&to=mo")
                                                  << FormType << formBody(me) << 400
                                                  << "unsupported language pair from=zh&to=mo";
    QTest::addRow("get-with-post-language-codes")
        << get << getPath + "?from=mw&to=zh&src_text=x" << QByteArray() << QByteArray() << 400
        << "unsupported language pair";
    // The wrong method on a known path gets 405, and the message names the method the path
    // expects.
    QTest::addRow("get-on-post-path") << get << zhMw << QByteArray() << QByteArray() << 405
                                      << "expects POST, not GET";
    QTest::addRow("post-on-get-path") << post << getPath + "?from=zh&to=mo&src_text=x" << FormType
                                      << formBody(me) << 405 << "expects GET, not POST";
    QTest::addRow("delete-on-get-path") << QByteArray("DELETE") << getPath << QByteArray() << QByteArray()
                                        << 405 << "expects GET";
    QTest::addRow("unknown-path") << get << QByteArray("/translate?from=zh&to=mo") << QByteArray()
                                  << QByteArray() << 404 << "no such path: /translate";
    // Paths must match exactly, so a trailing slash gives 404.
    QTest::addRow("path-with-trailing-slash") << post << QByteArray("/trans/ts/rq/?from=zh&to=mw") << FormType
                                              << formBody(me) << 404 << "no such path";
    QTest::addRow("missing-src-text") << get << getPath + "?from=zh&to=mo" << QByteArray() << QByteArray()
                                      << 400 << "missing query parameter \"src_text\"";
    // An escape with a non-hex digit, or one cut short at the end of the query, is refused.
    QTest::addRow("broken-percent-escape") << get << getPath + "?from=zh&to=mo&src_text=%G1" << QByteArray()
                                           << QByteArray() << 400 << "broken percent-encoding";
    QTest::addRow("truncated-percent-escape") << get << getPath + "?from=zh&to=mo&src_text=a%4"
                                              << QByteArray() << QByteArray() << 400
                                              << "broken percent-encoding";
    QTest::addRow("invalid-utf8-src-text") << get << getPath + "?from=zh&to=mo&src_text=%E6%88"
                                           << QByteArray() << QByteArray() << 400 << "not valid UTF-8";
    // A NUL used to cut the text short: "你好\0tail" came back as the translation of 你好, status 200.
    QTest::addRow("nul-in-content") << post << zhMw << FormType
                                    << formBody(QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD\0tail", 11)) << 400
                                    << "the content contains a NUL character (byte 7)";
    // After decoding, the three bytes %E4%BD%A0 come first, so the NUL is byte 4; the offset
    // refers to the decoded text.
    QTest::addRow("nul-in-src-text") << get << getPath + "?from=zh&to=mo&src_text=%E4%BD%A0%00tail"
                                     << QByteArray() << QByteArray() << 400
                                     << "src_text (after percent-decoding) contains a NUL character (byte 4)";
}

void TestTranslationRequestHandler::refuses()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);

    // These checks are shared by every refusal row.
    const HttpReply reply = handle(method, target, contentType, body);
    QCOMPARE(reply.status, status);
    QJsonParseError parseError;
    const QJsonObject object = QJsonDocument::fromJson(reply.body, &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QVERIFY(!object.contains(QStringLiteral("translation_result_app")));
    QCOMPARE(object.value(QStringLiteral("error_code")).toInt(), status);
    const QString errorMessage = object.value(QStringLiteral("error_msg")).toString();
    QVERIFY2(errorMessage.contains(message), qPrintable(errorMessage));
    // Every 405 reply must list the allowed methods.
    if (status == 405)
        QVERIFY(!reply.allow.isEmpty());
}

void TestTranslationRequestHandler::oversizedBodyIsRefused()
{
    // MaxBodySize letters of content plus the field names and credentials exceed the limit, so the
    // handler must answer 413 without a translation.
    QByteArray body = formBody(QByteArray(TranslationRequestHandler::MaxBodySize, 'a'));
    HttpReply reply = handle("POST", "/trans/ts/rq?from=zh&to=mw", FormType, body);
    QCOMPARE(reply.status, 413);
    QVERIFY(!reply.body.contains("translation_result_app"));

    // The transport stops reading at the limit and says so.
    HttpRequest request;
    request.method = "POST";
    request.target = "/trans/ts/rq?from=zh&to=mw";
    request.bodyTooLarge = true;
    QCOMPARE(m_handler->handle(request).status, 413);

    // Exactly at the limit is still served.
    body = formBody(QByteArray());
    // Pads the content field so the whole body is exactly MaxBodySize bytes. The padding length is
    // the limit minus the size of the body with empty content, and it is inserted right after
    // content=.
    body.insert(int(qstrlen("content=")), QByteArray(TranslationRequestHandler::MaxBodySize - body.size(), 'a'));
    QCOMPARE(body.size(), TranslationRequestHandler::MaxBodySize);
    QCOMPARE(handle("POST", "/trans/ts/rq?from=zh&to=mw", FormType, body).status, 200);
}

QTEST_GUILESS_MAIN(TestTranslationRequestHandler)
#include "tst_translationrequesthandler.moc"
