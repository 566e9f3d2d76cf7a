/*
 * Table-driven check of HostPolicy::allows. Each row gives the bind address, Host, Origin and
 * fetch site of a POST to the translation path, plus the expected verdict. decides() builds a
 * policy for that address on port 8888 and runs the request through it. Each refused row must also
 * fill the reply with status 403 and a JSON body whose error_code is 403 and whose error_msg is
 * not empty.
 */
#include "hostpolicy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace translationserver;

class TestHostPolicy : public QObject
{
    Q_OBJECT

private slots:
    void decides_data();
    void decides();
};

// Each row changes one thing from the allowed "program" row, so every refused row points to a
// single cause.
void TestHostPolicy::decides_data()
{
    QTest::addColumn<QString>("bindAddress");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("fetchSite");
    QTest::addColumn<bool>("allowed");

    const QString loopback = QStringLiteral("127.0.0.1");
    // An empty Origin and an empty fetch site stand for a request that carries neither header.
    QTest::addRow("program") << loopback << QByteArray("127.0.0.1:8888") << QByteArray() << QByteArray() << true;
    QTest::addRow("localhost-any-case") << loopback << QByteArray("LocalHost:8888") << QByteArray() << QByteArray()
                                        << true;
    QTest::addRow("own-origin") << loopback << QByteArray("localhost:8888") << QByteArray("http://127.0.0.1:8888")
                                << QByteArray("same-origin") << true;
    QTest::addRow("typed-in-browser") << loopback << QByteArray("127.0.0.1:8888") << QByteArray()
                                      << QByteArray("none") << true;
    QTest::addRow("ipv6-loopback") << QStringLiteral("::1") << QByteArray("[::1]:8888") << QByteArray()
                                   << QByteArray() << true;
    QTest::addRow("every-interface-numeric") << QStringLiteral("0.0.0.0") << QByteArray("192.168.1.20:8888")
                                             << QByteArray() << QByteArray() << true;
    // Before, any Host and any Origin were served.
    QTest::addRow("rebound-name") << loopback << QByteArray("attacker.example:8888") << QByteArray()
                                  << QByteArray() << false;
    QTest::addRow("rebound-name-every-interface") << QStringLiteral("0.0.0.0") << QByteArray("attacker.example:8888")
                                                  << QByteArray() << QByteArray() << false;
    QTest::addRow("other-address") << loopback << QByteArray("127.0.0.2:8888") << QByteArray() << QByteArray()
                                   << false;
    QTest::addRow("other-port") << loopback << QByteArray("127.0.0.1:8889") << QByteArray() << QByteArray() << false;
    // A Host with no port does not match 8888 and is refused, even though its address is the bound
    // one.
    QTest::addRow("no-port-means-80") << loopback << QByteArray("127.0.0.1") << QByteArray() << QByteArray() << false;
    QTest::addRow("bad-port") << loopback << QByteArray("127.0.0.1:88a8") << QByteArray() << QByteArray() << false;
    QTest::addRow("no-host") << loopback << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::addRow("web-page-origin") << loopback << QByteArray("127.0.0.1:8888")
                                     << QByteArray("https://attacker.example") << QByteArray() << false;
    // The literal origin "null" is refused. The only origin accepted in this table is the one
    // naming the bound address and port, in own-origin.
    QTest::addRow("null-origin") << loopback << QByteArray("127.0.0.1:8888") << QByteArray("null") << QByteArray()
                                 << false;
    QTest::addRow("cross-site-fetch") << loopback << QByteArray("127.0.0.1:8888") << QByteArray()
                                      << QByteArray("cross-site") << false;
    // Of the fetch-site values here, only same-origin and none pass. same-site is refused just
    // like cross-site.
    QTest::addRow("same-site-fetch") << loopback << QByteArray("127.0.0.1:8888") << QByteArray()
                                     << QByteArray("same-site") << false;
}

void TestHostPolicy::decides()
{
    QFETCH(QString, bindAddress);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, fetchSite);
    QFETCH(bool, allowed);

    // The 8888 here must agree with the port in every Host value above, or the allowed rows would
    // fail.
    const HostPolicy policy(bindAddress, 8888);
    HttpRequest request;
    request.method = "POST";
    request.target = "/trans/ts/rq?from=zh&to=mw";
    request.host = host;
    request.origin = origin;
    request.fetchSite = fetchSite;
    HttpReply refusal;
    // The contents of the refusal are checked only for rows where allows returns false.
    QCOMPARE(policy.allows(request, &refusal), allowed);
    if (!allowed) {
        QCOMPARE(refusal.status, 403);
        // If the body is not a JSON object, object() is empty and error_code reads as 0, so the
        // comparison fails instead of crashing.
        const QJsonObject object = QJsonDocument::fromJson(refusal.body).object();
        QCOMPARE(object.value(QStringLiteral("error_code")).toInt(), 403);
        QVERIFY(!object.value(QStringLiteral("error_msg")).toString().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestHostPolicy)
#include "tst_hostpolicy.moc"
