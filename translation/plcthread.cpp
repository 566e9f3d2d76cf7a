#include "translation/plcthread.h"

#include "translation/translationdeployment.h"
#include "translation/translationqueue.h"
#include "translation/translationreceiver.h"

#include <QEventLoop>

#include <chrono>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTimer>
#include <QUrl>

namespace {

const char ResultKey[] = "translation_result_app";

QString otherServerBase(const QString &configured)
{
    // A base typed with a trailing slash must not double the path's slash.
    QString base = configured.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

PlcThread::PlcThread(QObject *parent)
    : QThread(parent)
{
}

PlcThread::~PlcThread()
{
    stopWorker();
}

void PlcThread::startWorker(TranslationReceiver *owner)
{
    Q_ASSERT(owner);
    std::unique_lock<std::mutex> lock(mutex);
    this->owner = owner;
    if (!isRunning())
        start(QThread::InheritPriority);
    else
        condition.notify_all();
}

void PlcThread::stopWorker()
{
    Q_ASSERT(QThread::currentThread() != this);
    {
        std::unique_lock<std::mutex> lock(mutex);
        quitRequested = true;
        condition.notify_all();
        // The loop lives on the worker thread: a queued call ends it there.
        // It stays alive until the worker has cleared activeLoop under this
        // mutex, and its destruction drops the call if it was not needed.
        if (activeLoop)
            QMetaObject::invokeMethod(activeLoop, "quit", Qt::QueuedConnection);
    }
    wait();
}

void PlcThread::setRequestTimeout(int milliseconds)
{
    requestTimeoutMs.store(qMax(1, milliseconds));
}

void PlcThread::setPause(int milliseconds)
{
    pauseMs.store(qMax(0, milliseconds));
}

void PlcThread::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!quitRequested) {
        lock.unlock();
        TranslationRequest request;
        if (TranslationQueue::instance().takeFirst(&request))
            translate(request);
        lock.lock();
        // The pause ends early when the worker is started again or stopped.
        if (!quitRequested)
            condition.wait_for(lock, std::chrono::milliseconds(pauseMs.load()));
    }
}

TranslationReceiver *PlcThread::receiver()
{
    std::unique_lock<std::mutex> lock(mutex);
    return owner;
}

void PlcThread::translate(const TranslationRequest &request)
{
    // A closed window wants no translation: spare the server the call.
    if (request.window.isNull())
        return;
    receiver()->translationStarted(request);
    const Call call = buildCall(request.text, request.servers);
    Outcome outcome;
    if (!call.addressProblem.isEmpty())
        outcome = Outcome{false, QString(), call.addressProblem};
    else if (!send(call, &outcome))
        return;
    deliver(request, outcome);
}

bool PlcThread::send(const Call &call, Outcome *outcome)
{
    // Manager, reply, timer and loop all belong to this thread and this one
    // request; the manager takes the reply with it.
    QNetworkAccessManager manager;
    QNetworkReply *reply = call.operation == QNetworkAccessManager::PostOperation
                               ? manager.post(call.request, call.body)
                               : manager.get(call.request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    // A reply that finished in the same pass of the loop keeps its result.
    connect(&deadline, &QTimer::timeout, reply, [&] {
        if (reply->isFinished())
            return;
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > MaxReplySize && !tooLarge) {
            tooLarge = true;
            if (!reply->isFinished())
                reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    const int timeoutMs = requestTimeoutMs.load();
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (quitRequested)
            return false;
        activeLoop = &loop;
    }
    if (!reply->isFinished()) {
        deadline.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        activeLoop = nullptr;
        if (quitRequested) {
            reply->disconnect();
            reply->abort();
            return false;
        }
    }
    deadline.stop();

    const QByteArray body = tooLarge || timedOut ? QByteArray() : reply->readAll();
    if (timedOut) {
        const int seconds = (timeoutMs + 999) / 1000;
        *outcome = Outcome{false, QString(),
                           tr("The translation server did not answer within %1 s.").arg(seconds)};
    } else if (tooLarge || body.size() > MaxReplySize) {
        *outcome = Outcome{false, QString(),
                           tr("The translation server's reply is larger than %1 MB.")
                               .arg(MaxReplySize / (1024 * 1024))};
    } else {
        *outcome = judgeReply(reply->error(), reply->errorString(), body);
    }
    return true;
}

void PlcThread::deliver(const TranslationRequest &request, const Outcome &outcome)
{
    // The window may have been closed while the server worked. The request's
    // QPointer itself goes to the receiver: making a new one from a raw
    // pointer here would race with the window's deletion on the GUI thread.
    if (request.window.isNull())
        return;
    if (outcome.succeeded) {
        receiver()->postTranslation(request, outcome.text);
        return;
    }
    emit translationError(outcome.reason);
    receiver()->translationFailed(request, outcome.reason);
}

PlcThread::Call PlcThread::buildCall(const QString &text)
{
    return buildCall(text, TranslationServers::current());
}

PlcThread::Call PlcThread::buildCall(const QString &text, const TranslationServers &servers)
{
    const bool chineseSource = servers.language == 0;
    Call call;
    if (!servers.hostMW.trimmed().isEmpty()) {
        const QString base = otherServerBase(chineseSource ? servers.hostMW
                                                           : servers.hostCN);
        const QString path = chineseSource
                                 ? QStringLiteral("/NiuTransServer/translation?from=zh&to=mo&src_text=")
                                 : QStringLiteral("/NiuTransServer/translation?from=mo&to=zh&src_text=");
        const QString url = base + path + QString::fromLatin1(QUrl::toPercentEncoding(text));
        call.operation = QNetworkAccessManager::GetOperation;
        const QUrl parsed(url, QUrl::TolerantMode);
        call.request = QNetworkRequest(parsed);
        if (base.isEmpty()) {
            call.addressProblem = chineseSource
                ? tr("No translation server is set for Chinese into Mongolian.")
                : tr("No translation server is set for Mongolian into Chinese.");
        } else if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty()) {
            call.addressProblem = tr("The translation server address \"%1\" is not a valid URL "
                                     "such as http://host:port.").arg(base);
        }
        return call;
    }

    const QString path = chineseSource ? QStringLiteral("/trans/ts/rq?from=zh&to=mw")
                                       : QStringLiteral("/trans/ts/rq?from=mw&to=zh");
    call.operation = QNetworkAccessManager::PostOperation;
    call.request = QNetworkRequest(QUrl(TranslationDeployment::defaultServerBase() + path));
    call.request.setHeader(QNetworkRequest::ContentTypeHeader,
                           QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    // The server takes the text as it is, not percent-encoded; the keys are
    // letters and digits, so the last "&appkey=" still separates the fields.
    call.body = QByteArrayLiteral("content=") + text.toUtf8() + QByteArrayLiteral("&appkey=")
                + TranslationDeployment::appKey().toUtf8() + QByteArrayLiteral("&appsecret=")
                + TranslationDeployment::appSecret().toUtf8();
    return call;
}

PlcThread::Outcome PlcThread::judgeReply(QNetworkReply::NetworkError error,
                                         const QString &errorString, const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const bool isJson = parseError.error == QJsonParseError::NoError;

    if (error != QNetworkReply::NoError) {
        // A server that explains its refusal is worth quoting.
        const QString serverMessage =
            isJson && document.isObject()
                ? document.object().value(QStringLiteral("error_msg")).toString().trimmed()
                : QString();
        if (!serverMessage.isEmpty())
            return Outcome{false, QString(), tr("Translation failed: %1 (%2)").arg(errorString, serverMessage)};
        return Outcome{false, QString(), tr("Translation failed: %1").arg(errorString)};
    }
    if (!isJson) {
        return Outcome{false, QString(),
                       tr("The translation server's reply is not JSON: %1.").arg(parseError.errorString())};
    }
    if (!document.isObject())
        return Outcome{false, QString(), tr("The translation server's reply is not a JSON object.")};
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String(ResultKey))) {
        return Outcome{false, QString(),
                       tr("The translation server's reply holds no translation (no \"%1\").")
                           .arg(QLatin1String(ResultKey))};
    }
    return Outcome{true, object.value(QLatin1String(ResultKey)).toString().trimmed(), QString()};
}
