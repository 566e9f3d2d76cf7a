#pragma once

#include <QString>

// Where the default translation server is and how the program identifies
// itself to it. Everything that changes between deployments lives here and
// nowhere else.
//
// The host comes from the environment variable VELDRIN_TRANSLATION_HOST and
// is "127.0.0.1" without it. It takes the forms users write: a name or an
// address, with a port or without ("translate.example.org",
// "10.1.2.3:9000"), an IPv6 address with or without brackets ("::1",
// "[::1]:9000"), also with "http://" in front. The port is, in this order,
// the one of setDefaultServerPort() (tests and benchmarks use it to reach a
// server on a free port), the one written with the host, the environment
// variable VELDRIN_TRANSLATION_PORT, or 8888.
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
    // A port that is not a number from 1 to 65535 is reported once and
    // ignored.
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
