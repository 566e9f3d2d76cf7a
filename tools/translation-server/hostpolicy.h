#pragma once

#include "translationrequesthandler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace translationserver {

// Which requests may reach the server at all, whatever they ask for. The
// server answers only on the machine it runs on, and a web page the user
// happens to open must not use it:
//
// - The Host header must name the address the server listens on, or
//   "localhost", with the server's port. A page whose own name has been
//   pointed at 127.0.0.1 (DNS rebinding) sends its own name and is refused,
//   so it can never read an answer. Listening on every interface
//   (0.0.0.0 or ::), any numeric address is accepted, since a name that
//   could be rebound is still refused.
// - A request that a browser marks as coming from another site (an Origin
//   other than the server's own, or Sec-Fetch-Site "cross-site" or
//   "same-site") is refused: a page may not even send one.
//
// The program itself sends neither Origin nor Sec-Fetch-Site.
class HostPolicy
{
public:
    HostPolicy() = default;
    HostPolicy(const QString &bindAddress, int port);

    // True when the request may be handled; otherwise *refusal is the reply.
    bool allows(const HttpRequest &request, HttpReply *refusal) const;

    // The Host values a client of this server sends, for messages.
    QStringList acceptedHosts() const;

private:
    bool isAcceptedHost(const QByteArray &host) const;

    QByteArray m_address;      // lower case; an IPv6 address in brackets
    int m_port = 0;
    bool m_anyAddress = false; // listening on every interface
};

} // namespace translationserver
