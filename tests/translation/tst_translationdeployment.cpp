#include "translation/translationdeployment.h"

#include <QRegularExpression>
#include <QtTest>

class TestTranslationDeployment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void host_data();
    void host();
    void port_data();
    void port();
    void settersWinOverEnvironment();
    void portWithHostWinsOverPortVariable();
    void keys();
};

void TestTranslationDeployment::init()
{
    qunsetenv(TranslationDeployment::HostVariable);
    qunsetenv(TranslationDeployment::PortVariable);
    // An empty host and port 0 disable the setter values, letting the environment or the defaults
    // apply.
    TranslationDeployment::setDefaultServerHost(QString());
    TranslationDeployment::setDefaultServerPort(0);
}

void TestTranslationDeployment::cleanup()
{
    init();
}

void TestTranslationDeployment::host_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("base");

    // A null QByteArray leaves the variable unset. The blank row does set it, to spaces only, and
    // still gets the default host.
    QTest::addRow("unset") << QByteArray() << "http://127.0.0.1:8888";
    QTest::addRow("blank") << QByteArray("  ") << "http://127.0.0.1:8888";
    QTest::addRow("name") << QByteArray("translate.example.org") << "http://translate.example.org:8888";
    QTest::addRow("blanks-around") << QByteArray(" 10.1.2.3\n") << "http://10.1.2.3:8888";
    QTest::addRow("ipv6-gets-brackets") << QByteArray("::1") << "http://[::1]:8888";
    QTest::addRow("ipv6-with-brackets") << QByteArray("[fe80::1]") << "http://[fe80::1]:8888";
    // Before, "127.0.0.1:9000" became the host "[127.0.0.1:9000]" and failed
    // as "host not found".
    QTest::addRow("address-and-port") << QByteArray("127.0.0.1:9000") << "http://127.0.0.1:9000";
    QTest::addRow("name-and-port") << QByteArray("translate.example.org:81") << "http://translate.example.org:81";
    QTest::addRow("ipv6-and-port") << QByteArray("[::1]:9000") << "http://[::1]:9000";
    QTest::addRow("with-scheme-and-slash") << QByteArray("http://10.0.0.7:9000/") << "http://10.0.0.7:9000";
    // A port after the colon that is not a number is dropped and the default 8888 is used, while
    // the host is kept.
    QTest::addRow("bad-port-ignored") << QByteArray("10.0.0.7:http") << "http://10.0.0.7:8888";
}

void TestTranslationDeployment::host()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, base);
    // isNull rather than isEmpty, so that only the "unset" row skips qputenv.
    if (!variable.isNull())
        qputenv(TranslationDeployment::HostVariable, variable);
    QCOMPARE(TranslationDeployment::defaultServerBase(), base);
}

void TestTranslationDeployment::port_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<int>("expected");

    // Only values from 1 to 65535, after trimming blanks, are accepted. Anything else falls back
    // to 8888.
    QTest::addRow("unset") << QByteArray() << 8888;
    QTest::addRow("set") << QByteArray("9000") << 9000;
    QTest::addRow("blanks-around") << QByteArray(" 9001 ") << 9001;
    QTest::addRow("zero-ignored") << QByteArray("0") << 8888;
    QTest::addRow("too-large-ignored") << QByteArray("65536") << 8888;
    QTest::addRow("not-a-number-ignored") << QByteArray("http") << 8888;
    QTest::addRow("negative-ignored") << QByteArray("-80") << 8888;
}

void TestTranslationDeployment::port()
{
    QFETCH(QByteArray, variable);
    QFETCH(int, expected);
    if (!variable.isNull())
        qputenv(TranslationDeployment::PortVariable, variable);
    QCOMPARE(int(TranslationDeployment::defaultServerPort()), expected);
}

void TestTranslationDeployment::settersWinOverEnvironment()
{
    qputenv(TranslationDeployment::HostVariable, "10.9.9.9");
    qputenv(TranslationDeployment::PortVariable, "9000");
    TranslationDeployment::setDefaultServerHost(QStringLiteral("localhost"));
    TranslationDeployment::setDefaultServerPort(1234);
    QCOMPARE(TranslationDeployment::defaultServerBase(), QStringLiteral("http://localhost:1234"));

    // Clearing the setters brings the environment values back into effect.
    TranslationDeployment::setDefaultServerHost(QString());
    TranslationDeployment::setDefaultServerPort(0);
    QCOMPARE(TranslationDeployment::defaultServerBase(), QStringLiteral("http://10.9.9.9:9000"));
}

void TestTranslationDeployment::portWithHostWinsOverPortVariable()
{
    qputenv(TranslationDeployment::HostVariable, "10.9.9.9:7000");
    qputenv(TranslationDeployment::PortVariable, "9000");
    // A port given inside the host variable wins over the separate port variable.
    QCOMPARE(TranslationDeployment::defaultServerBase(), QStringLiteral("http://10.9.9.9:7000"));
}

void TestTranslationDeployment::keys()
{
    // Both values must be exactly 26 uppercase letters or digits.
    const QRegularExpression form(QStringLiteral("^[A-Z0-9]{26}$"));
    QVERIFY(form.match(TranslationDeployment::appKey()).hasMatch());
    QVERIFY(form.match(TranslationDeployment::appSecret()).hasMatch());
    // The local translation server accepts these by default.
    QCOMPARE(TranslationDeployment::appKey(), QStringLiteral("VLMTG7C1K5ZECMBQQJCPEHN783"));
    QCOMPARE(TranslationDeployment::appSecret(), QStringLiteral("VLOCB6G0P6VXHSKHSDAYT19432"));
}

QTEST_GUILESS_MAIN(TestTranslationDeployment)
#include "tst_translationdeployment.moc"
