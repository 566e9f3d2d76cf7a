#pragma once

// Starting the translation server as a separate process on a free loopback
// port, as the program meets it; shared by the tests that talk to it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace serverprocess {

const QByteArray Key = "VLDRN7K2Q9LOCALTRANSKEY001";
const QByteArray Secret = "VLDRN4M8X3LOCALSECRET00001";
const QByteArray FormType = "application/x-www-form-urlencoded; charset=UTF-8";

// The default server's form body, fields in the program's order.
inline QByteArray formBody(const QByteArray &content, const QByteArray &key = Key)
{
    return "content=" + content + "&appkey=" + key + "&appsecret=" + Secret;
}

// A guard against a hung server, not a speed requirement.
constexpr int GuardMilliseconds = 20000;

// A started server process and the port it reported.
struct ServerProcess
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    int port = 0;
    QByteArray standardOutput;
};

// Starts the server and waits for its "listening on" line; port 0 when it
// ended or never said it was ready.
inline ServerProcess startServer(const QStringList &arguments)
{
    ServerProcess server;
    server.process->setProgram(QStringLiteral(VELDRIN_TRANSLATION_SERVER));
    server.process->setArguments(arguments);
    server.process->start();
    if (!server.process->waitForStarted(GuardMilliseconds))
        return server;
    const QRegularExpression ready(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)\n"));
    QElapsedTimer guard;
    guard.start();
    while (guard.elapsed() < GuardMilliseconds) {
        server.standardOutput += server.process->readAllStandardOutput();
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(server.standardOutput));
        if (match.hasMatch()) {
            server.port = match.captured(1).toInt();
            return server;
        }
        if (server.process->state() == QProcess::NotRunning)
            return server;
        server.process->waitForReadyRead(100);
    }
    return server;
}

// waitForFinished() is false for a process that has already ended.
inline bool hasEnded(QProcess &process, int milliseconds = GuardMilliseconds)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

} // namespace serverprocess
