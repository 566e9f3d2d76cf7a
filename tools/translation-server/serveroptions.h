#pragma once

#include <QString>
#include <QStringList>

namespace translationserver {

// The command line of veldrin-translation-server.
class ServerOptions
{
public:
    // The keys the program sends to its default translation server.
    static const char DefaultAppKey[];
    static const char DefaultAppSecret[];
    static constexpr quint16 DefaultPort = 8888;

    enum class ParseResult { Run, ShowHelp, ShowVersion, Error };

    // arguments includes the program name first, as QCoreApplication::arguments()
    // gives it. defaultTableFile is used when --table is not given.
    ParseResult parse(const QStringList &arguments, const QString &defaultTableFile);

    QString errorString() const { return m_errorString; }
    QString helpText() const { return m_helpText; }

    quint16 port = DefaultPort;   // 0: the system picks a free port
    QString bindAddress = QStringLiteral("127.0.0.1");
    QString tableFile;
    QString appKey = QString::fromLatin1(DefaultAppKey);
    QString appSecret = QString::fromLatin1(DefaultAppSecret);
    bool quiet = false;

private:
    QString m_errorString;
    QString m_helpText;
};

} // namespace translationserver
