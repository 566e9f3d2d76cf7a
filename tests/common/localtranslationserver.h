#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Runs veldrin-translation-server from the program directory on a free
// loopback port for as long as the object lives.
class LocalTranslationServer
{
public:
    LocalTranslationServer() = default;
    ~LocalTranslationServer() { stop(); }
    LocalTranslationServer(const LocalTranslationServer &) = delete;
    LocalTranslationServer &operator=(const LocalTranslationServer &) = delete;

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("veldrin-translation-server"));
    }

    // Starts the server and waits for its "listening on" line; false with
    // errorString() set when it did not come up within ten seconds.
    bool start()
    {
        // Checked before starting so the error names the missing file and the target to build,
        // rather than a generic process error.
        if (!QFileInfo(executable()).isExecutable()) {
            m_error = QStringLiteral("%1 is missing; build the target veldrin-translation-server")
                          .arg(executable());
            return false;
        }
        m_process.setProgram(executable());
        // Port 0 leaves the choice of port to the server, so the real port is known only from the
        // line it prints.
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("--quiet")});
        // Keeping stdout and stderr apart lets stdout be parsed line by line while stderr is saved
        // for the failure message.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            return false;
        }
        static const QRegularExpression listening(QStringLiteral("^listening on ([0-9.]+):([0-9]+)$"));
        QElapsedTimer clock;
        clock.start();
        QByteArray output;
        while (clock.elapsed() < 10000) {
            // Each round waits at most 200 ms for output; a server that has exited ends the loop
            // early, otherwise the loop keeps waiting until the ten seconds are up.
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(200)) {
                if (m_process.state() == QProcess::NotRunning)
                    break;
                continue;
            }
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const QRegularExpressionMatch match = listening.match(line);
                if (match.hasMatch()) {
                    m_port = quint16(match.captured(2).toUInt());
                    return true;
                }
                // Lines that are not the listening line are kept to explain a failure.
                output += line.toUtf8() + '\n';
            }
        }
        m_error = QStringLiteral("the server did not report its port: %1 %2")
                      .arg(QString::fromUtf8(output),
                           QString::fromUtf8(m_process.readAllStandardError()));
        // Stops a server that started but never reported its port, so it does not outlive a failed
        // start.
        stop();
        return false;
    }

    void stop()
    {
        // Returns at once when nothing runs, so the destructor is harmless after a failed start or
        // an earlier stop.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A polite terminate first; kill only when the process has not ended after five seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Stays 0 until start has read the server's port.
    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString errorString() const { return m_error; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
