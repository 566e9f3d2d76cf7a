/*
 * Checks the speech SDK configuration builders in RecognizerConfig and the result parsing in
 * RecognitionParser with Qt data-driven tests. Each _data slot adds named rows of inputs and
 * expected outputs, and the matching slot fetches one row at a time and compares. Expected
 * configuration strings are built from the same SdkDeployment singleton that the code under test
 * reads, so they follow its keys. The parser tests pass a score threshold of 20 and compare the
 * text and final flag of every RecognizedText in order.
 */
#include "speech/recognitionparser.h"
#include "speech/recognizerconfig.h"
#include "speech/sdkdeployment.h"

#include <QTest>

// The configuration strings given to the speech SDK and the parsing of its
// results: pure functions, checked case by case.
class tst_RecognizerConfig : public QObject
{
    Q_OBJECT

private slots:
    void startupConfig_data();
    void startupConfig();
    void recorderConfig_data();
    void recorderConfig();
    void recordingConfig_data();
    void recordingConfig();
    void pauseMark_data();
    void pauseMark();
    void finalResults_data();
    void finalResults();
    void progressResults_data();
    void progressResults();

private:
    // The SdkDeployment singleton, bound once and passed to every configuration builder.
    const SdkDeployment &deployment = SdkDeployment::instance();
};

void tst_RecognizerConfig::startupConfig_data()
{
    QTest::addColumn<QString>("voiceHost");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("hostAfter");

    const SdkDeployment &d = SdkDeployment::instance();
    // An empty voiceHost selects the cloud keys and cloudEndpoint, and the host string stays
    // empty.
    QTest::addRow("cloud") << QString()
                           << ("appKey=" + d.applicationKey + ",developerKey=" + d.developerKey
                               + ",cloudUrl=" + d.cloudEndpoint)
                           << QString();
    QTest::addRow("local-host-loses-http") << QStringLiteral("http://10.1.2.3:8888")
                                           << ("appKey=" + d.localApplicationKey + ",developerKey="
                                               + d.localDeveloperKey + ",cloudUrl=10.1.2.3:8888")
                                           << QStringLiteral("10.1.2.3:8888");
    QTest::addRow("upper-case-scheme-kept") << QStringLiteral("HTTP://host:1")
                                            << ("appKey=" + d.localApplicationKey + ",developerKey="
                                                + d.localDeveloperKey + ",cloudUrl=HTTP://host:1")
                                            << QStringLiteral("HTTP://host:1");
}

void tst_RecognizerConfig::startupConfig()
{
    QFETCH(QString, voiceHost);
    QFETCH(QByteArray, prefix);
    QFETCH(QString, hostAfter);
    // The log path is put into the string after the prefix, and a fixed size and level follow it.
    const QByteArray config = RecognizerConfig::startupConfig(deployment, voiceHost, "/prog/log");
    QCOMPARE(config, prefix + ",logfilepath=/prog/log,logfilesize=1024,loglevel=5");
    // voiceHost is compared after the call, which checks that startupConfig rewrote the caller's
    // string in place.
    QCOMPARE(voiceHost, hostAfter);
}

void tst_RecognizerConfig::recorderConfig_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QByteArray>("config");
    // The Mongolian capkey is used only for language 1 without a host. With a host, or for any
    // other language such as 7, the plain capkey is used.
    QTest::addRow("chinese") << 0 << false << QByteArray("initCapkeys=asr.cloud.freetalk,dataPath=/d");
    QTest::addRow("mongolian-cloud") << 1 << false
                                     << QByteArray("initCapkeys=asr.cloud.freetalk.mongolian,dataPath=/d");
    QTest::addRow("mongolian-local") << 1 << true << QByteArray("initCapkeys=asr.cloud.freetalk,dataPath=/d");
    QTest::addRow("other-language") << 7 << false << QByteArray("initCapkeys=asr.cloud.freetalk,dataPath=/d");
}

void tst_RecognizerConfig::recorderConfig()
{
    QFETCH(int, language);
    QFETCH(bool, host);
    QFETCH(QByteArray, config);
    QCOMPARE(RecognizerConfig::recorderConfig(deployment, language, host, "/d"), config);
}

void tst_RecognizerConfig::recordingConfig_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<QByteArray>("config");

    // With both host and phrase set, a property and realtime=rt are added. Without them,
    // realtime=yes is used.
    QTest::addRow("chinese-cloud-sentence")
        << 0 << false << false << QByteArray("domain=common,capkey=asr.cloud.freetalk,realtime=yes,continuous=yes");
    QTest::addRow("chinese-local-phrase")
        << 0 << true << true
        << QByteArray("domain=common,capkey=asr.cloud.freetalk,property=chinese_16k_common,realtime=rt,continuous=yes");
    // In the Mongolian cloud string, the blank after "domain=common," is part of the expected
    // output.
    QTest::addRow("mongolian-cloud-keeps-blank")
        << 1 << false << false
        << QByteArray("domain=common, capkey=asr.cloud.freetalk.mongolian,realtime=yes,continuous=yes");
    QTest::addRow("mongolian-local")
        << 1 << true << true
        << QByteArray("domain=common,capkey=asr.cloud.freetalk,property=mongolian_16k_common,realtime=rt,continuous=yes");
    // Language 2 gets no domain entry at all.
    QTest::addRow("other-language") << 2 << false << false
                                    << QByteArray("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes");
}

void tst_RecognizerConfig::recordingConfig()
{
    QFETCH(int, language);
    QFETCH(bool, host);
    QFETCH(bool, phrase);
    QFETCH(QByteArray, config);
    QCOMPARE(RecognizerConfig::recordingConfig(deployment, language, host, phrase), config);
}

void tst_RecognizerConfig::pauseMark_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("mongolianMark");
    QTest::addColumn<QString>("mark");
    // mongolianMark matters only for language 1: 0 gives U+060C followed by a space, and 1 gives a
    // single space. Other languages get U+FF0C whatever the mark is.
    QTest::addRow("chinese") << 0 << 1 << QStringLiteral("\uFF0C");
    QTest::addRow("mongolian-comma") << 1 << 0 << QStringLiteral("\u060C ");
    QTest::addRow("mongolian-space") << 1 << 1 << QStringLiteral(" ");
    QTest::addRow("other") << 3 << 0 << QStringLiteral("\uFF0C");
}

void tst_RecognizerConfig::pauseMark()
{
    QFETCH(int, language);
    QFETCH(int, mongolianMark);
    QFETCH(QString, mark);
    QCOMPARE(RecognizerConfig::pauseMark(language, mongolianMark), mark);
}

using Texts = QList<RecognizedText>;
// Registers the list type so that it can be a QTest column.
Q_DECLARE_METATYPE(Texts)

static QByteArray segments(int count, const QByteArray &list)
{
    // Builds a result object whose SegmentCount is written independently of the list, so a row can
    // state more segments than it holds.
    return "{\"SegmentCount\":" + QByteArray::number(count) + ",\"Segment\":[" + list + "]}";
}

void tst_RecognizerConfig::finalResults_data()
{
    QTest::addColumn<quint32>("score");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<Texts>("expected");

    // In sentence mode the score is compared with the threshold of 20: 19 is dropped and 20 is
    // kept, so a score equal to the threshold passes.
    QTest::addRow("sentence-score-19-dropped") << 19u << QByteArray("你好") << false << Texts{};
    QTest::addRow("sentence-score-20-kept") << 20u << QByteArray("你好") << false << Texts{{"你好", true}};
    QTest::addRow("sentence-empty-dropped") << 90u << QByteArray() << false << Texts{};
    // In phrase mode the text is parsed as JSON and each segment's own Score is compared with the
    // threshold. A segment without Text, text that is not JSON, and a top-level array all yield
    // nothing.
    QTest::addRow("phrase-final-abc") << 90u << segments(1, R"({"SegmentIndex":1,"Score":80,"Text":"ABC"})")
                                      << true << Texts{{"ABC", true}};
    QTest::addRow("phrase-low-segment-skipped")
        << 90u << segments(2, R"({"Score":19,"Text":"low"},{"Score":20,"Text":"ok"})") << true
        << Texts{{"ok", true}};
    QTest::addRow("phrase-segment-without-text") << 90u << segments(1, R"({"Score":90})") << true << Texts{};
    QTest::addRow("phrase-not-json") << 90u << QByteArray("ABC") << true << Texts{};
    QTest::addRow("phrase-json-array") << 90u << QByteArray("[1,2]") << true << Texts{};
}

void tst_RecognizerConfig::finalResults()
{
    QFETCH(quint32, score);
    QFETCH(QByteArray, text);
    QFETCH(bool, phrase);
    QFETCH(Texts, expected);
    const Texts texts = RecognitionParser::parseFinal(score, text, phrase, 20);
    // Sizes are compared first so that the indexed reads below stay within both lists.
    QCOMPARE(texts.size(), expected.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(texts.at(i).text, expected.at(i).text);
        QCOMPARE(texts.at(i).final, expected.at(i).final);
    }
}

void tst_RecognizerConfig::progressResults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<Texts>("expected");

    QTest::addRow("interim-a") << segments(1, R"({"SegmentIndex":1,"Text":"A"})") << true << Texts{{"A", false}};
    // A segment whose index is below SegmentCount is settled. With a count of 3, indexes 1 and 2
    // are final and 3 stays interim.
    QTest::addRow("three-segments-two-settled")
        << segments(3, R"({"SegmentIndex":1,"Text":"A"},{"SegmentIndex":2,"Text":"B"},{"SegmentIndex":3,"Text":"C"})")
        << true << Texts{{"A", true}, {"B", true}, {"C", false}};
    // A missing SegmentIndex is read as 0. Since 0 is below the count of 2, the segment is final.
    QTest::addRow("no-index-counts-as-zero-and-settles")
        << segments(2, R"({"Text":"A"})") << true << Texts{{"A", true}};
    // A SegmentCount given as the string "3" does not settle index 1, so that segment stays
    // interim.
    QTest::addRow("count-not-a-number")
        << QByteArray(R"({"SegmentCount":"3","Segment":[{"SegmentIndex":1,"Text":"A"}]})") << true
        << Texts{{"A", false}};
    // A segment with Score 5 falls below the threshold of 20 and is skipped.
    QTest::addRow("low-score-skipped")
        << segments(1, R"({"SegmentIndex":1,"Score":5,"Text":"A"})") << true << Texts{};
    // In sentence mode, progress results never produce text.
    QTest::addRow("sentence-mode-ignores-interim")
        << segments(1, R"({"SegmentIndex":1,"Text":"A"})") << false << Texts{};
}

void tst_RecognizerConfig::progressResults()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, phrase);
    QFETCH(Texts, expected);
    const Texts texts = RecognitionParser::parseProgress(json, phrase, 20);
    QCOMPARE(texts.size(), expected.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(texts.at(i).text, expected.at(i).text);
        QCOMPARE(texts.at(i).final, expected.at(i).final);
    }
}

// A main without a GUI is enough, because only pure functions are exercised.
QTEST_GUILESS_MAIN(tst_RecognizerConfig)
#include "tst_recognizerconfig.moc"
