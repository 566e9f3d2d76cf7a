// The translation worker's reading of a server reply: any body, with or
// without a network error, is judged without a fault, and a success always
// comes from a JSON object that holds the translation.

#include "fuzzcheck.h"
#include "translation/plcthread.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QNetworkReply::NetworkError errors[] = {
        QNetworkReply::NoError, QNetworkReply::ContentNotFoundError, QNetworkReply::ConnectionRefusedError,
        QNetworkReply::OperationCanceledError, QNetworkReply::UnknownContentError};
    const QNetworkReply::NetworkError error = errors[data[0] % (sizeof errors / sizeof errors[0])];
    const QByteArray body(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    const PlcThread::Outcome outcome =
        PlcThread::judgeReply(error, QStringLiteral("Error transferring - server replied: Bad Request"), body);
    if (!outcome.succeeded) {
        FUZZ_CHECK(!outcome.reason.isEmpty(), "a failure has a reason");
        FUZZ_CHECK(outcome.text.isEmpty(), "a failure has no translation");
        return 0;
    }
    FUZZ_CHECK(error == QNetworkReply::NoError, "no success on a network error");
    FUZZ_CHECK(outcome.text == outcome.text.trimmed(), "the translation is trimmed");
    const QJsonDocument document = QJsonDocument::fromJson(body);
    FUZZ_CHECK(document.isObject(), "success only from a JSON object");
    FUZZ_CHECK(document.object().contains(QStringLiteral("translation_result_app")),
               "success only with the translation key");
    return 0;
}
