/*
 * Tests ServerOptions::parse, which takes a full command line, program name included, plus the
 * default table path. It fills the public option fields and returns a ParseResult telling the
 * caller to run, show help, show the version or report an error. The tests cover the defaults,
 * every long option, the short forms, refused values with their messages, and the help and version
 * results.
 */
#include "serveroptions.h"

#include <QtTest>

using namespace translationserver;

class TestServerOptions : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void everyOption();
    void refusesBadArguments_data();
    void refusesBadArguments();
    void helpAndVersion();
};

namespace {

// Passed to every parse call as the default table path, so the tests can check that it ends up in
// tableFile and in the help text.
const QString DefaultTable = QStringLiteral("/opt/veldrin/translation-server/phrases.tsv");

// parse expects the program name first, as in argv, so this prepends it to the arguments under
// test.
QStringList commandLine(const QStringList &arguments)
{
    return QStringList{QStringLiteral("veldrin-translation-server")} + arguments;
}

} // namespace

void TestServerOptions::defaults()
{
    ServerOptions options;
    // With no arguments every field keeps its default.
    QCOMPARE(options.parse(commandLine({}), DefaultTable), ServerOptions::ParseResult::Run);
    QCOMPARE(options.port, quint16(8888));
    QCOMPARE(options.bindAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(options.tableFile, DefaultTable);
    QCOMPARE(options.appKey, QStringLiteral("VLMTG7C1K5ZECMBQQJCPEHN783"));
    QCOMPARE(options.appSecret, QStringLiteral("VLOCB6G0P6VXHSKHSDAYT19432"));
    QCOMPARE(options.quiet, false);
}

void TestServerOptions::everyOption()
{
    ServerOptions options;
    // Port 0 is accepted as a value.
    const QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"),
                                QStringLiteral("--bind"), QStringLiteral("0.0.0.0"),
                                QStringLiteral("--table"), QStringLiteral("my.tsv"),
                                QStringLiteral("--appkey"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY1"),
                                QStringLiteral("--appsecret"), QStringLiteral("12345678901234567890123456"),
                                QStringLiteral("--quiet")};
    QCOMPARE(options.parse(commandLine(arguments), DefaultTable), ServerOptions::ParseResult::Run);
    QCOMPARE(options.port, quint16(0));
    QCOMPARE(options.bindAddress, QStringLiteral("0.0.0.0"));
    QCOMPARE(options.tableFile, QStringLiteral("my.tsv"));
    QCOMPARE(options.appKey, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY1"));
    QCOMPARE(options.appSecret, QStringLiteral("12345678901234567890123456"));
    QCOMPARE(options.quiet, true);

    ServerOptions shortForms;
    // -p and -q are the short forms of --port and --quiet.
    QCOMPARE(shortForms.parse(commandLine({QStringLiteral("-p"), QStringLiteral("9000"), QStringLiteral("-q")}),
                              DefaultTable),
             ServerOptions::ParseResult::Run);
    QCOMPARE(shortForms.port, quint16(9000));
    QCOMPARE(shortForms.quiet, true);
}

void TestServerOptions::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // The message quotes the rejected value.
    QTest::addRow("port-not-a-number") << QStringList{QStringLiteral("--port"), QStringLiteral("http")}
                                       << "invalid port \"http\"";
    // 65536 is one past the largest quint16 value and is refused.
    QTest::addRow("port-too-large") << QStringList{QStringLiteral("--port"), QStringLiteral("65536")}
                                    << "invalid port";
    // The = form keeps -1 attached to --port so that it is read as the port value, which is then
    // refused.
    QTest::addRow("port-negative") << QStringList{QStringLiteral("--port=-1")} << "invalid port";
    // The accepted keys in these tests are 26 capital letters and digits; a three-character key is
    // refused, with the value quoted.
    QTest::addRow("short-key") << QStringList{QStringLiteral("--appkey"), QStringLiteral("ABC")}
                               << "invalid appkey \"ABC\"";
    // The default secret written in lower case is refused, so letter case matters.
    QTest::addRow("lower-case-secret")
        << QStringList{QStringLiteral("--appsecret"), QStringLiteral("vliwp8c2z8pcwlstxpdrm51027")}
        << "invalid appsecret";
    // A bind address made only of whitespace counts as empty.
    QTest::addRow("empty-bind") << QStringList{QStringLiteral("--bind"), QStringLiteral(" ")}
                                << "bind address is empty";
    // An unknown option is reported by name.
    QTest::addRow("unknown-option") << QStringList{QStringLiteral("--colour")} << "colour";
    // Positional arguments are not accepted.
    QTest::addRow("stray-argument") << QStringList{QStringLiteral("phrases.tsv")}
                                    << "unexpected argument: phrases.tsv";
    // An option given without its value is reported by name.
    QTest::addRow("missing-value") << QStringList{QStringLiteral("--table")} << "table";
}

void TestServerOptions::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ServerOptions options;
    // Every bad command line yields Error, and errorString carries the expected fragment.
    QCOMPARE(options.parse(commandLine(arguments), DefaultTable), ServerOptions::ParseResult::Error);
    QVERIFY2(options.errorString().contains(message), qPrintable(options.errorString()));
}

void TestServerOptions::helpAndVersion()
{
    ServerOptions options;
    QCOMPARE(options.parse(commandLine({QStringLiteral("--help")}), DefaultTable),
             ServerOptions::ParseResult::ShowHelp);
    // The help text lists the options and shows the default table path that was passed to parse.
    QVERIFY(options.helpText().contains(QStringLiteral("--appsecret")));
    QVERIFY(options.helpText().contains(DefaultTable));
    // The same object can parse again; --version yields ShowVersion.
    QCOMPARE(options.parse(commandLine({QStringLiteral("--version")}), DefaultTable),
             ServerOptions::ParseResult::ShowVersion);
}

QTEST_GUILESS_MAIN(TestServerOptions)
#include "tst_serveroptions.moc"
