/*
 * Turns the command line into the server's port, bind address, phrase table file, expected form
 * key and secret, and the quiet flag. parse() declares the options with their defaults and lets
 * QCommandLineParser read the arguments. It then checks each value in turn and fills the public
 * fields only when every check has passed, so on an error, or on a help or version request, they
 * keep what they held before.
 */
#include "serveroptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace translationserver {

const char ServerOptions::DefaultAppKey[] = "VLMTG7C1K5ZECMBQQJCPEHN783";
const char ServerOptions::DefaultAppSecret[] = "VLOCB6G0P6VXHSKHSDAYT19432";

namespace {

// The program's keys are 26 upper-case letters and digits; anything else
// could never match what it sends, and "&" or "=" would break the body format.
bool isWellFormedKey(const QString &key)
{
    // Compiled once on the first call and anchored at both ends, so "ABC", a 27-character value or
    // any lower-case letter fails.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{26}$"));
    return pattern.match(key).hasMatch();
}

} // namespace

ServerOptions::ParseResult ServerOptions::parse(const QStringList &arguments,
                                                const QString &defaultTableFile)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local HTTP translation server for Veldrin: Chinese to traditional "
                       "Mongolian and back with a phrase table (word for word, no grammar).\n"
                       "Endpoints: POST /trans/ts/rq?from=zh&to=mw (or from=mw&to=zh) with "
                       "content=TEXT&appkey=KEY&appsecret=SECRET, and "
                       "GET /NiuTransServer/translation?from=zh&to=mo&src_text=TEXT (or from=mo&to=zh)."));
    // These only register -h/--help and -v/--version; because parse() is used rather than
    // process(), the parser never prints or exits, and the caller acts on ShowHelp or ShowVersion.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption portOption(
        {QStringLiteral("p"), QStringLiteral("port")},
        QStringLiteral("TCP port to listen on, 0 for any free port (default %1).").arg(DefaultPort),
        QStringLiteral("port"), QString::number(DefaultPort));
    const QCommandLineOption bindOption(
        {QStringLiteral("b"), QStringLiteral("bind")},
        QStringLiteral("Address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)."),
        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption tableOption(
        {QStringLiteral("t"), QStringLiteral("table")},
        QStringLiteral("Phrase table file (default %1).").arg(defaultTableFile),
        QStringLiteral("file"), defaultTableFile);
    const QCommandLineOption keyOption(
        QStringLiteral("appkey"),
        QStringLiteral("Application key the POST form must carry (default %1).")
            .arg(QLatin1String(DefaultAppKey)),
        QStringLiteral("key"), QString::fromLatin1(DefaultAppKey));
    const QCommandLineOption secretOption(
        QStringLiteral("appsecret"),
        QStringLiteral("Application secret the POST form must carry (default %1).")
            .arg(QLatin1String(DefaultAppSecret)),
        QStringLiteral("secret"), QString::fromLatin1(DefaultAppSecret));
    const QCommandLineOption quietOption(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Do not log one line per request on standard error."));
    parser.addOptions({portOption, bindOption, tableOption, keyOption, secretOption, quietOption});
    // The help text is taken before parsing, so helpText() also works after an Error result.
    m_helpText = parser.helpText();

    if (!parser.parse(arguments)) {
        m_errorString = parser.errorText();
        return ParseResult::Error;
    }
    // Help wins over version, and both win over bad values given with them, since values are
    // checked only afterwards.
    if (parser.isSet(helpOption))
        return ParseResult::ShowHelp;
    if (parser.isSet(versionOption))
        return ParseResult::ShowVersion;
    // Any positional argument is an error; only the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        m_errorString = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return ParseResult::Error;
    }

    bool ok = false;
    // toUInt() rejects signs and non-digits, so "-1" and "80a" fail, while "70000" parses and is
    // caught by the range check. 0 passes and lets the system choose.
    const uint portValue = parser.value(portOption).toUInt(&ok);
    if (!ok || portValue > 65535) {
        m_errorString = QStringLiteral("invalid port \"%1\": expected a number from 0 to 65535")
                            .arg(parser.value(portOption));
        return ParseResult::Error;
    }
    const QString address = parser.value(bindOption).trimmed();
    if (address.isEmpty()) {
        m_errorString = QStringLiteral("the bind address is empty");
        return ParseResult::Error;
    }
    // Unlike the address, the table name is not trimmed, so leading or trailing spaces stay part
    // of the file name.
    const QString table = parser.value(tableOption);
    if (table.isEmpty()) {
        m_errorString = QStringLiteral("the phrase table file name is empty");
        return ParseResult::Error;
    }
    const QString key = parser.value(keyOption);
    const QString secret = parser.value(secretOption);
    if (!isWellFormedKey(key)) {
        m_errorString = QStringLiteral("invalid appkey \"%1\": expected 26 upper-case letters and digits")
                            .arg(key);
        return ParseResult::Error;
    }
    // Unlike the key's message, this one leaves the value out.
    if (!isWellFormedKey(secret)) {
        m_errorString = QStringLiteral("invalid appsecret: expected 26 upper-case letters and digits");
        return ParseResult::Error;
    }

    // The narrowing cast keeps the value, which was checked to be at most 65535.
    port = quint16(portValue);
    bindAddress = address;
    tableFile = table;
    appKey = key;
    appSecret = secret;
    quiet = parser.isSet(quietOption);
    return ParseResult::Run;
}

} // namespace translationserver
