/*
 * Decides whether an HTTP request may reach the server by checking its Host, Origin and
 * Sec-Fetch-Site values against the address and port the server listens on. The constructor
 * normalises the listen address once, and allows() runs the checks in a fixed order, stopping at
 * the first refusal and filling in its reply. isAcceptedHost() is shared by the Host check and the
 * Origin check, and splits each value into name and port with splitHost().
 */
#include "hostpolicy.h"

#include <QList>

namespace translationserver {

namespace {

constexpr auto printable = &TranslationRequestHandler::printable;

bool isIpv4Literal(const QByteArray &host)
{
    const QList<QByteArray> parts = host.split('.');
    if (parts.size() != 4)
        return false;
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

// "[...]" holding only what an IPv6 address (with an embedded IPv4 part) is written with.
bool isIpv6Literal(const QByteArray &host)
{
    if (host.size() < 4 || !host.startsWith('[') || !host.endsWith(']'))
        return false;
    bool colon = false;
    for (int i = 1; i < host.size() - 1; ++i) {
        const char c = host.at(i);
        colon = colon || c == ':';
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.'))
            return false;
    }
    return colon;
}

// Splits "name:port" or "[v6]:port"; port -1 when there is none, -2 when it is malformed.
void splitHost(const QByteArray &value, QByteArray *name, int *port)
{
    // Example: "[::1]:8080" has ']' at 4 and ':' at 5, giving name "[::1]" and port 8080. For
    // "[::1]" the last colon (3) lies before the bracket, so the whole value is the name and the
    // port is -1.
    const int close = value.lastIndexOf(']');
    const int colon = value.lastIndexOf(':');
    if (colon < 0 || colon < close) {
        *name = value;
        *port = -1;
        return;
    }
    *name = value.left(colon);
    const QByteArray digits = value.mid(colon + 1);
    // At most five digits; a value such as 99999 passes here and is then refused because it
    // differs from the server's port.
    bool ok = !digits.isEmpty() && digits.size() <= 5;
    for (const char c : digits)
        ok = ok && c >= '0' && c <= '9';
    *port = ok ? digits.toInt() : -2;
}


} // namespace

HostPolicy::HostPolicy(const QString &bindAddress, int port)
    : m_port(port)
{
    // Example: "[::1]" loses its brackets here and becomes "[::1]" again in m_address below, so
    // bracketed and bare input compare the same way.
    QByteArray address = bindAddress.trimmed().toLatin1().toLower();
    if (address.startsWith('[') && address.endsWith(']'))
        address = address.mid(1, address.size() - 2);
    // An empty address counts as listening on every interface.
    m_anyAddress = address == "0.0.0.0" || address == "::" || address.isEmpty();
    m_address = address.contains(':') ? '[' + address + ']' : address;
}

QStringList HostPolicy::acceptedHosts() const
{
    const QString port = QString::number(m_port);
    QStringList hosts{QStringLiteral("localhost:") + port};
    if (!m_anyAddress)
        hosts.prepend(QString::fromLatin1(m_address) + QLatin1Char(':') + port);
    return hosts;
}

bool HostPolicy::isAcceptedHost(const QByteArray &value) const
{
    QByteArray name;
    int port = -1;
    // Lower-casing here matches m_address, which the constructor also lower-cased.
    splitHost(value.toLower(), &name, &port);
    // No port means port 80, which only a server on port 80 is reached with.
    if (port == -2 || (port == -1 ? 80 : port) != m_port)
        return false;
    if (name == "localhost" || name == m_address)
        return true;
    return m_anyAddress && (isIpv4Literal(name) || isIpv6Literal(name));
}

bool HostPolicy::allows(const HttpRequest &request, HttpReply *refusal) const
{
    // Checks run in order: a missing host, a host not accepted, then an Origin, then
    // Sec-Fetch-Site.
    const QString accepted = acceptedHosts().join(QStringLiteral(" or "));
    if (request.host.isEmpty()) {
        *refusal = TranslationRequestHandler::errorReply(
            403, QStringLiteral("the request names no host; this server answers requests for %1").arg(accepted));
        return false;
    }
    if (!isAcceptedHost(request.host)) {
        *refusal = TranslationRequestHandler::errorReply(
            403, QStringLiteral("requests for the host %1 are not answered; this server answers requests for %2")
                     .arg(printable(request.host), accepted));
        return false;
    }
    if (!request.origin.isEmpty()) {
        const QByteArray origin = request.origin.toLower();
        if (!origin.startsWith("http://") || !isAcceptedHost(origin.mid(7))) {
            *refusal = TranslationRequestHandler::errorReply(
                403, QStringLiteral("requests from the web page %1 are not accepted").arg(printable(request.origin)));
            return false;
        }
    }
    if (request.fetchSite == "cross-site" || request.fetchSite == "same-site") {
        *refusal = TranslationRequestHandler::errorReply(
            403, QStringLiteral("requests from other web sites are not accepted"));
        return false;
    }
    return true;
}

} // namespace translationserver
