#pragma once

#include <QString>

#include <memory>

namespace httplib {
class Server;
} // namespace httplib

namespace translationserver {

class TranslationRequestHandler;

// Serves a TranslationRequestHandler over HTTP with cpp-httplib: every
// request, well-formed or not, gets a JSON reply, and one line per request
// goes to standard error unless quiet.
class TranslationHttpServer
{
public:
    TranslationHttpServer(const TranslationRequestHandler &handler, bool quiet);
    ~TranslationHttpServer();
    TranslationHttpServer(const TranslationHttpServer &) = delete;
    TranslationHttpServer &operator=(const TranslationHttpServer &) = delete;

    // Opens the listening socket; connections are queued from here on.
    // Returns the port (the chosen one when port is 0) or -1.
    int bind(const QString &address, quint16 port);
    // Serves until stop(); false when serving failed.
    bool run();
    bool isRunning() const;
    // Call once, while run() is serving.
    void stop();

private:
    void installRoutes();

    const TranslationRequestHandler &m_handler;
    bool m_quiet;
    std::unique_ptr<httplib::Server> m_server;
};

} // namespace translationserver
