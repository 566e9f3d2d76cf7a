#include "translation/translationdeployment.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <atomic>

const char TranslationDeployment::HostVariable[] = "VELDRIN_TRANSLATION_HOST";
const char TranslationDeployment::PortVariable[] = "VELDRIN_TRANSLATION_PORT";

namespace {

const char StandardHost[] = "127.0.0.1";
const char ApplicationKey[] = "VLDRN7K2Q9LOCALTRANSKEY001";
const char ApplicationSecret[] = "VLDRN4M8X3LOCALSECRET00001";

QMutex overrideMutex;
QString hostOverride;                    // guarded by overrideMutex; empty: none
std::atomic<quint16> portOverride{0};    // 0: none
std::atomic<bool> badPortReported{false};

QString urlHost(QString host)
{
    host = host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

} // namespace

QString TranslationDeployment::defaultServerHost()
{
    {
        QMutexLocker lock(&overrideMutex);
        if (!hostOverride.isEmpty())
            return urlHost(hostOverride);
    }
    const QString fromEnvironment = qEnvironmentVariable(HostVariable).trimmed();
    return urlHost(fromEnvironment.isEmpty() ? QString::fromLatin1(StandardHost) : fromEnvironment);
}

quint16 TranslationDeployment::defaultServerPort()
{
    const quint16 overridden = portOverride.load();
    if (overridden != 0)
        return overridden;
    const QString fromEnvironment = qEnvironmentVariable(PortVariable).trimmed();
    if (fromEnvironment.isEmpty())
        return StandardPort;
    bool ok = false;
    const uint port = fromEnvironment.toUInt(&ok);
    if (ok && port >= 1 && port <= 65535)
        return quint16(port);
    if (!badPortReported.exchange(true)) {
        qWarning("%s=\"%s\" is not a port number from 1 to 65535; using port %d",
                 PortVariable, qPrintable(fromEnvironment), int(StandardPort));
    }
    return StandardPort;
}

QString TranslationDeployment::defaultServerBase()
{
    return QStringLiteral("http://%1:%2").arg(defaultServerHost()).arg(defaultServerPort());
}

void TranslationDeployment::setDefaultServerHost(const QString &host)
{
    QMutexLocker lock(&overrideMutex);
    hostOverride = host.trimmed();
}

void TranslationDeployment::setDefaultServerPort(quint16 port)
{
    portOverride.store(port);
}

QString TranslationDeployment::appKey()
{
    return QString::fromLatin1(ApplicationKey);
}

QString TranslationDeployment::appSecret()
{
    return QString::fromLatin1(ApplicationSecret);
}
