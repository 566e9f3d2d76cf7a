// The translation server's request handling, from the bytes of a connection
// to the reply: any bytes, cut into any pieces, are read without a fault and
// give the same requests as when they come at once; every request read
// keeps the limits; every reply is a JSON object, a translation only with
// status 200 and an error otherwise.

#include "fuzzcheck.h"
#include "hostpolicy.h"
#include "httprequestparser.h"
#include "phrasetable.h"
#include "phrasetranslator.h"
#include "serveroptions.h"
#include "translationrequesthandler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <cstdint>

using namespace translationserver;

namespace {

// Built once. The translator refers to the table and the handler refers to the translator, so both
// live behind unique_ptr in the same object as the table they use. The constructor aborts if the
// shipped table fails to load.
struct Server
{
    PhraseTable table;
    std::unique_ptr<PhraseTranslator> translator;
    std::unique_ptr<TranslationRequestHandler> handler;
    // Requests are judged against the loopback host on port 8888 before they reach the handler.
    HostPolicy policy{QStringLiteral("127.0.0.1"), 8888};

    Server()
    {
        if (!table.load(QStringLiteral(VELDRIN_PHRASE_TABLE)))
            std::abort();
        translator = std::make_unique<PhraseTranslator>(table);
        handler = std::make_unique<TranslationRequestHandler>(*translator, QString::fromLatin1(ServerOptions::DefaultAppKey),
                                                              QString::fromLatin1(ServerOptions::DefaultAppSecret));
    }
};

const Server &server()
{
    static const Server instance;
    return instance;
}

// What one parse run ends with: every request read, the parser's last state and, after a refusal,
// its error status (0 otherwise).
struct Outcome
{
    QList<HttpRequest> requests;
    HttpRequestParser::State last = HttpRequestParser::State::NeedMore;
    int status = 0;
};

// Feeds the stream in pieces of pieceSize bytes and drains every complete request after each
// piece. Feeding stops once the parser has failed.
Outcome parse(const QByteArray &stream, int pieceSize)
{
    HttpRequestParser parser;
    Outcome outcome;
    for (int offset = 0; offset < stream.size() && outcome.last != HttpRequestParser::State::Failed;
         offset += pieceSize) {
        parser.append(stream.constData() + offset, qMin(pieceSize, stream.size() - offset));
        while ((outcome.last = parser.next()) == HttpRequestParser::State::Complete) {
            outcome.requests.append(parser.request());
            FUZZ_CHECK(parser.bufferedBytes() <= stream.size(), "no bytes made up");
        }
        if (outcome.last == HttpRequestParser::State::Failed) {
            outcome.status = parser.errorStatus();
            FUZZ_CHECK(!parser.errorMessage().isEmpty(), "a refusal has a reason");
        }
        // While the parser still waits for more input, it may hold at most the head limit plus the
        // piece just added.
        FUZZ_CHECK(parser.bufferedBytes() <= HttpRequestParser::MaxHeadBytes + pieceSize
                       || outcome.last != HttpRequestParser::State::NeedMore,
                   "a waiting head stays within its limit");
    }
    return outcome;
}

// A reply needs a status from 200 to 599 and a JSON object body. Status 200 requires
// translation_result_app; any other status forbids it and must repeat the status as error_code.
void checkReply(const HttpReply &reply)
{
    FUZZ_CHECK(reply.status >= 200 && reply.status < 600, "an HTTP status");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && document.isObject(), "a JSON object");
    const QJsonObject object = document.object();
    if (reply.status == 200) {
        FUZZ_CHECK(object.contains(QStringLiteral("translation_result_app")), "a translation");
    } else {
        FUZZ_CHECK(!object.contains(QStringLiteral("translation_result_app")), "no translation in an error");
        FUZZ_CHECK(object.value(QStringLiteral("error_code")).toInt() == reply.status, "the error names its status");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Piece sizes run from 1 to 64: a first byte of 200 gives 200 % 64 = 8, so pieces of 9 bytes.
    const int pieceSize = 1 + data[0] % 64;
    const QByteArray stream(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    // A single piece holding the whole stream is the reference; qMax keeps the step at least 1
    // even for an empty stream.
    const Outcome whole = parse(stream, qMax(1, stream.size()));
    const Outcome pieces = parse(stream, pieceSize);
    FUZZ_CHECK(pieces.requests.size() == whole.requests.size(), "pieces give the same requests");
    FUZZ_CHECK(pieces.last == whole.last && pieces.status == whole.status, "pieces end the same way");

    for (int i = 0; i < whole.requests.size(); ++i) {
        const HttpRequest &request = whole.requests.at(i);
        FUZZ_CHECK(request.target == pieces.requests.at(i).target, "same target");
        FUZZ_CHECK(request.body == pieces.requests.at(i).body, "same body");
        FUZZ_CHECK(request.body.size() <= TranslationRequestHandler::MaxBodySize, "body within the limit");
        FUZZ_CHECK(!request.method.isEmpty() && !request.target.isEmpty(), "a request line");
        FUZZ_CHECK(!request.host.contains('\0') && !request.origin.contains('\0'), "no NUL in headers");

        HttpReply reply;
        // The host policy may refuse and fill in the reply itself; only an allowed request reaches
        // the handler.
        if (server().policy.allows(request, &reply))
            reply = server().handler->handle(request);
        checkReply(reply);
    }
    // A refused stream must still produce a well-formed error reply that carries the parser's
    // status.
    if (whole.last == HttpRequestParser::State::Failed)
        checkReply(TranslationRequestHandler::errorReply(whole.status, QStringLiteral("refused")));
    return 0;
}
