#pragma once

#include <QString>

// Where the default translation server is and how the program identifies
// itself to it. Everything that changes between deployments lives here and
// nowhere else.
//
// The host comes from the environment variable VELDRIN_TRANSLATION_HOST
// (an address or a name; an IPv6 address may be given with or without
// brackets) and is "127.0.0.1" without it. The port is 8888; the environment
// variable VELDRIN_TRANSLATION_PORT or setDefaultServerPort() replace it,
// which tests and benchmarks use to reach a server on a free port.
//
// All functions are thread-safe: the translation worker reads them for every
// request.
class TranslationDeployment
{
public:
    static constexpr quint16 StandardPort = 8888;
    static const char HostVariable[];   // "VELDRIN_TRANSLATION_HOST"
    static const char PortVariable[];   // "VELDRIN_TRANSLATION_PORT"

    // The host as it goes into a URL: an IPv6 address comes in brackets.
    static QString defaultServerHost();
    // A set override first, then the environment, then 8888. A variable that
    // is not a port number from 1 to 65535 is reported once and ignored.
    static quint16 defaultServerPort();
    // "http://HOST:PORT", without a trailing slash.
    static QString defaultServerBase();

    // An empty host or port 0 removes the override.
    static void setDefaultServerHost(const QString &host);
    static void setDefaultServerPort(quint16 port);

    // 26 upper-case letters and digits each; sent with every request to the
    // default server.
    static QString appKey();
    static QString appSecret();

    TranslationDeployment() = delete;
};
