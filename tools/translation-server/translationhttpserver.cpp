#include "translationhttpserver.h"

#include "translationrequesthandler.h"

#include <httplib.h>

#include <cstdio>
#include <sys/socket.h>
#include <string>

namespace translationserver {

namespace {

// An idle kept-alive connection holds a worker thread, and a stop waits for it
// until this runs out. The program opens a fresh connection for every request
// anyway, so a short time costs nothing.
constexpr time_t KeepAliveSeconds = 1;

// A body past the size limit is read and dropped up to this many bytes, then
// the connection is given up.
constexpr size_t MaxDrainedBody = size_t(64) * 1024 * 1024;

void applyReply(const HttpReply &reply, httplib::Response &response)
{
    response.status = reply.status;
    if (!reply.allow.isEmpty())
        response.set_header("Allow", reply.allow.toStdString());
    response.set_content(reply.body.constData(), size_t(reply.body.size()),
                         reply.contentType.constData());
}

void applyError(int status, const QString &message, httplib::Response &response)
{
    applyReply(TranslationRequestHandler::errorReply(status, message), response);
}

// The path of the raw target, with control characters replaced so that a
// hostile request cannot forge log lines.
std::string loggablePath(const httplib::Request &request)
{
    std::string path = request.target.empty() ? request.path : request.target;
    path = path.substr(0, path.find('?'));
    if (path.size() > 200)
        path = path.substr(0, 200) + "...";
    for (char &c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return path.empty() ? std::string("-") : path;
}

HttpRequest toHttpRequest(const httplib::Request &request)
{
    HttpRequest result;
    result.method = QByteArray::fromStdString(request.method);
    result.target = QByteArray::fromStdString(request.target);
    result.contentType = QByteArray::fromStdString(request.get_header_value("Content-Type"));
    return result;
}

} // namespace

TranslationHttpServer::TranslationHttpServer(const TranslationRequestHandler &handler, bool quiet)
    : m_handler(handler)
    , m_quiet(quiet)
    , m_server(std::make_unique<httplib::Server>())
{
    installRoutes();
}

TranslationHttpServer::~TranslationHttpServer() = default;

void TranslationHttpServer::installRoutes()
{
    httplib::Server &server = *m_server;
    server.set_payload_max_length(size_t(TranslationRequestHandler::MaxBodySize));
    server.set_keep_alive_timeout(KeepAliveSeconds);
    // The library's default also sets SO_REUSEPORT, which would let a second
    // server share the port with the first instead of failing to start.
    // SO_REUSEADDR alone still allows a restart right after a stop.
    server.set_socket_options([](socket_t socket) {
        const int enable = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &enable, sizeof(enable));
    });

    // Requests without a body (GET, HEAD, OPTIONS) arrive here.
    const httplib::Server::Handler plain = [this](const httplib::Request &request,
                                                   httplib::Response &response) {
        applyReply(m_handler.handle(toHttpRequest(request)), response);
    };
    // Requests with a body: it is read here, keeping at most the size limit in
    // memory. A larger body is still drained (up to a bound) so that the reply
    // reaches the client and the connection stays in step for its next request.
    const httplib::Server::HandlerWithContentReader withBody =
        [this](const httplib::Request &request, httplib::Response &response,
               const httplib::ContentReader &reader) {
            HttpRequest httpRequest = toHttpRequest(request);
            size_t received = 0;
            bool complete = false;
            if (request.is_multipart_form_data()) {
                complete = reader([](const httplib::MultipartFormData &) { return true; },
                                  [&](const char *, size_t length) {
                                      received += length;
                                      return received <= MaxDrainedBody;
                                  });
                if (complete) {
                    applyError(415, QStringLiteral("multipart bodies are not accepted; send "
                                                   "application/x-www-form-urlencoded"),
                               response);
                    return;
                }
            } else {
                complete = reader([&](const char *data, size_t length) {
                    received += length;
                    if (received > size_t(TranslationRequestHandler::MaxBodySize)) {
                        httpRequest.bodyTooLarge = true;
                        httpRequest.body.clear();
                        return received <= MaxDrainedBody;
                    }
                    httpRequest.body.append(data, int(length));
                    return true;
                });
            }
            // The library refuses a declared length over the limit itself.
            if (response.status == 413)
                httpRequest.bodyTooLarge = true;
            if (!complete && !httpRequest.bodyTooLarge) {
                applyError(400, QStringLiteral("the request body could not be read"), response);
                return;
            }
            applyReply(m_handler.handle(httpRequest), response);
        };

    const std::string anyPath = ".*";
    server.Get(anyPath, plain);
    server.Options(anyPath, plain);
    server.Post(anyPath, plain);
    server.Put(anyPath, plain);
    server.Patch(anyPath, plain);
    server.Delete(anyPath, plain);
    server.Post(anyPath, withBody);
    server.Put(anyPath, withBody);
    server.Patch(anyPath, withBody);
    server.Delete(anyPath, withBody);

    // Statuses the library sets itself (a broken request line, an unknown
    // method, a too long target) get the same JSON error body as ours.
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (response.body.empty()) {
            applyError(response.status, TranslationRequestHandler::reasonPhrase(response.status),
                       response);
        }
    });
    server.set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
            QString message = QStringLiteral("internal error");
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception &exception) {
                message = QStringLiteral("internal error: %1").arg(QString::fromLocal8Bit(exception.what()));
            } catch (...) {
            }
            applyError(500, message, response);
        });
    if (!m_quiet) {
        server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
            const std::string method = request.method.empty() ? std::string("-") : request.method;
            std::fprintf(stderr, "%s %s %d\n", method.c_str(), loggablePath(request).c_str(),
                         response.status);
            std::fflush(stderr);
        });
    }
}

int TranslationHttpServer::bind(const QString &address, quint16 port)
{
    const std::string host = address.toStdString();
    if (port == 0)
        return m_server->bind_to_any_port(host);
    return m_server->bind_to_port(host, port) ? int(port) : -1;
}

bool TranslationHttpServer::run()
{
    return m_server->listen_after_bind();
}

bool TranslationHttpServer::isRunning() const
{
    return m_server->is_running();
}

void TranslationHttpServer::stop()
{
    m_server->stop();
}

} // namespace translationserver
