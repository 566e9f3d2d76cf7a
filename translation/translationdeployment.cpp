/*
 * Works out where the default translation server is and returns the fixed application credentials.
 * parseHost turns host text as users write it into a host ready for a URL plus an optional port.
 * configuredHost takes that text from the in-process override or else the environment.
 * defaultServerPort then tries, in order, the port override, the port written with the host, the
 * port variable and StandardPort. Nothing is cached, so each call reads the overrides and the
 * environment again; the host override is guarded by a mutex, the port override is atomic.
 */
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
const char ApplicationSecret[] = "VLOCB6G0P6VXHSKHSDAYT19432";

QMutex overrideMutex;
QString hostOverride;                    // guarded by overrideMutex; empty: none
// A valid port is never 0, so storing 0 through setDefaultServerPort removes the override.
std::atomic<quint16> portOverride{0};    // 0: none
// exchange(true) returns the previous value, so only the first bad value is reported; later ones,
// even different ones, stay silent.
std::atomic<bool> badPortReported{false};

std::atomic<bool> badHostPortReported{false};

// A host as users write it: "name", "10.1.2.3", "10.1.2.3:9000", "::1",
// "[::1]", "[::1]:9000", also with "http://" in front or a "/" behind. The
// host part goes into a URL (an IPv6 address in brackets); `port` is 0 when
// none is written.
struct HostAndPort
{
    QString host;
    quint16 port = 0;
    QString badPort;   // a port part that is no port number
};

HostAndPort parseHost(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        text = text.mid(7);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    HostAndPort result;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        // A missing ']' is supplied, so "[::1" gives the host "[::1]" with no port.
        result.host = close < 0 ? text + QLatin1Char(']') : text.left(close + 1);
        // For "[::1]:9000", close is 4 and portText is "9000"; any other text after ']' is
        // ignored.
        if (close >= 0 && text.mid(close + 1).startsWith(QLatin1Char(':')))
            portText = text.mid(close + 2);
    } else if (text.count(QLatin1Char(':')) == 1) {
        const int colon = text.indexOf(QLatin1Char(':'));
        result.host = text.left(colon);
        portText = text.mid(colon + 1);
    } else if (text.contains(QLatin1Char(':'))) {
        // Two or more colons without brackets: "::1" becomes "[::1]", and no port is taken from
        // it.
        result.host = QLatin1Char('[') + text + QLatin1Char(']'); // a bare IPv6 address
    } else {
        result.host = text;
    }
    // Values such as "0", "70000" or "abc" fail the check and land in badPort, leaving port at 0.
    if (!portText.isNull()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (ok && port >= 1 && port <= 65535)
            result.port = quint16(port);
        else
            result.badPort = portText;
    }
    return result;
}

HostAndPort configuredHost()
{
    {
        QMutexLocker lock(&overrideMutex);
        // The override's parse is returned as it is: a bad port in it is not reported and an empty
        // host is not replaced.
        if (!hostOverride.isEmpty())
            return parseHost(hostOverride);
    }
    const QString fromEnvironment = qEnvironmentVariable(TranslationDeployment::HostVariable).trimmed();
    HostAndPort host = parseHost(fromEnvironment.isEmpty() ? QString::fromLatin1(StandardHost) : fromEnvironment);
    if (!host.badPort.isNull() && !badHostPortReported.exchange(true)) {
        qWarning("%s=\"%s\": \"%s\" is not a port number from 1 to 65535; the port is taken from "
                 "%s or is %d",
                 TranslationDeployment::HostVariable, qPrintable(fromEnvironment), qPrintable(host.badPort),
                 TranslationDeployment::PortVariable, int(TranslationDeployment::StandardPort));
    }
    // Text such as ":9000" gives an empty host, so the standard host is used with port 9000.
    if (host.host.isEmpty())
        host.host = QString::fromLatin1(StandardHost);
    return host;
}

} // namespace

QString TranslationDeployment::defaultServerHost()
{
    return configuredHost().host;
}

quint16 TranslationDeployment::defaultServerPort()
{
    const quint16 overridden = portOverride.load();
    if (overridden != 0)
        return overridden;
    // This calls configuredHost again, which reads the environment again and may give the one-time
    // warning.
    const quint16 withHost = configuredHost().port;
    if (withHost != 0)
        return withHost;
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
    // Trimming means that text of only spaces also clears the override.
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
