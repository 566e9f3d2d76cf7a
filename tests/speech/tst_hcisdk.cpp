// Drives the real speech SDK libraries (hci_sys, hci_asr_recorder) through
// their C interface with recognition scripts written into a temporary folder.
#include "hci_asr_recorder.h"
#include "hci_sys.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Tags each Delivery with the callback that produced it, so tests can filter the mixed stream with
// only().
enum Entry { StateEntry = 1, EventEntry = 2, ResultEntry = 3, ErrorEntry = 4, PartialEntry = 5 };

// One callback as recorded: entry says which callback, and the other fields hold that callback's
// arguments.
struct Delivery
{
    // One of the Entry values.
    int entry = 0;
    int code = 0;
    // For events and errors, the callback's second argument; for results and partials, the item
    // count, or -1 when the SDK passed a null result.
    int value = 0;
    // Score and text come from the first result item only; they stay 0 and empty when there is no
    // item.
    quint32 score = 0;
    QByteArray text;
};

// Records every callback of a session; the callbacks run on the recorder's thread.
class Collector
{
public:
    // Every user pointer is this Collector, so it must outlive any session started with the table;
    // cleanup() releases the recorder before it destroys the collector.
    HciAsrRecorderCallbacks table()
    {
        HciAsrRecorderCallbacks t{};
        t.onStateChange = &Collector::onState;
        t.stateUser = this;
        t.onEvent = &Collector::onEvent;
        t.eventUser = this;
        t.onResult = &Collector::onResult;
        t.resultUser = this;
        t.onError = &Collector::onError;
        t.errorUser = this;
        t.onPartialResult = &Collector::onPartial;
        t.partialResultUser = this;
        return t;
    }

    // Returns a copy taken under the lock, so callers can iterate while the recorder thread keeps
    // appending.
    std::vector<Delivery> deliveries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deliveries;
    }

    // Filters a snapshot from deliveries(), so deliveries that arrive during the loop are not
    // seen; call it again for a fresh view.
    std::vector<Delivery> only(int entry) const
    {
        std::vector<Delivery> result;
        for (const Delivery &d : deliveries()) {
            if (d.entry == entry)
                result.push_back(d);
        }
        return result;
    }

    // Counts all kinds of delivery; the cancel tests compare two counts taken apart in time to
    // prove that nothing arrived in between.
    int count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_deliveries.size());
    }

    // Clearing between sessions lets waitForSessionEnd() and only() see the new session alone, not
    // the IDLE state of the last one.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deliveries.clear();
    }

    // Waits (bounded) until `done` holds for the deliveries so far.
    bool waitUntil(const std::function<bool(const std::vector<Delivery> &)> &done)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate runs with m_mutex held, so it must not call deliveries(), count() or any
        // other method that locks the same mutex; it returns false after 30 seconds without a
        // match.
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return done(m_deliveries); });
    }

    bool waitForSessionEnd()
    {
        return waitUntil([](const std::vector<Delivery> &all) {
            // A session counts as ended only when its latest delivery is the IDLE state; a
            // cancelled session never sends one, so cancel tests wait on other conditions.
            return !all.empty() && all.back().entry == StateEntry && all.back().code == HCI_ASR_RECORDER_STATE_IDLE;
        });
    }

    // Runs inside every callback, after the delivery has been recorded.
    std::function<void(const Delivery &)> hook;
    // Callbacks currently inside add(), hook included; a test checks that it is 0 once cancel
    // returns, so no callback is still running.
    std::atomic<int> running{0};

private:
    void add(const Delivery &d)
    {
        // Counted before anything else, so a callback that is still storing or inside the hook
        // already shows up in running.
        running.fetch_add(1);
        // The hook may throw (to play a program whose callback fails).
        struct Leave {
            // The guard's destructor lowers running even when the hook throws, so a test whose
            // hook throws still sees 0 afterwards.
            std::atomic<int> &running;
            ~Leave() { running.fetch_sub(1); }
        } leave{running};
        {
            // Stored before the hook runs, so a waiter sees the delivery even when the hook
            // cancels, throws or calls back into the SDK.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deliveries.push_back(d);
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once.
        m_changed.notify_all();
        // The hook runs without m_mutex held, so it may call the SDK, which can in turn run
        // further callbacks on this thread.
        if (hook)
            hook(d);
    }

    // Each static trampoline casts user back to the Collector that table() stored and records one
    // Delivery.
    static void HCI_CALL onState(int32_t code, void *user)
    {
        static_cast<Collector *>(user)->add({StateEntry, code, 0, 0, {}});
    }
    static void HCI_CALL onEvent(int32_t code, int32_t value, void *user)
    {
        static_cast<Collector *>(user)->add({EventEntry, code, value, 0, {}});
    }
    static void HCI_CALL onError(int32_t code, int32_t value, void *user)
    {
        static_cast<Collector *>(user)->add({ErrorEntry, code, value, 0, {}});
    }
    static void HCI_CALL onResult(int32_t code, const HciAsrResult *result, void *user)
    {
        static_cast<Collector *>(user)->add(resultDelivery(ResultEntry, code, result));
    }
    static void HCI_CALL onPartial(int32_t code, const HciAsrResult *result, void *user)
    {
        static_cast<Collector *>(user)->add(resultDelivery(PartialEntry, code, result));
    }
    static Delivery resultDelivery(int entry, int code, const HciAsrResult *result)
    {
        Delivery d{entry, code, 0, 0, {}};
        // A null result gives value -1, so a test can tell it apart from a result with zero items.
        d.value = result ? static_cast<int>(result->itemCount) : -1;
        if (result && result->itemCount > 0) {
            d.score = result->items[0].score;
            d.text = QByteArray(result->items[0].text);
        }
        return d;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Delivery> m_deliveries;
};

// Turns the deliveries' texts into strings in delivery order, for comparison with an expected
// list.
QStringList texts(const std::vector<Delivery> &deliveries)
{
    QStringList list;
    for (const Delivery &d : deliveries)
        list << QString::fromUtf8(d.text);
    return list;
}

// Lists the first-item scores in delivery order, next to texts().
QList<quint32> scores(const std::vector<Delivery> &deliveries)
{
    QList<quint32> list;
    for (const Delivery &d : deliveries)
        list << d.score;
    return list;
}

// The single segment of a phrase-mode result.
QJsonObject segmentOf(const QByteArray &json)
{
    // Returns an empty object when the JSON does not parse, the root is not an object, or
    // SegmentCount or the Segment array is not exactly 1; tests treat an empty object as a
    // failure.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject();
    const QJsonObject root = document.object();
    if (root.value("SegmentCount").toInt() != 1 || root.value("Segment").toArray().size() != 1)
        return QJsonObject();
    return root.value("Segment").toArray().at(0).toObject();
}

// UTF-8 words separated by single spaces; the phrase test splits it at the spaces to build the
// interims it expects word by word.
const QString mongolianWords = QString::fromUtf8("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ ᠪᠢᠴᠢᠭ");

} // namespace

// Each slot runs with its own temporary folder and Collector from init(), and cleanup() releases
// the recorder and the SDK again, so no state is carried from one test into the next.
class TestHciSdk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initAcceptsBlanksAroundKeysAndValues();
    void initRejectsBadConfiguration_data();
    void initRejectsBadConfiguration();
    void initRejectsNullAndSecondCall();
    void callsBeforeInitFail();
    void errorInfoCoversEveryCode();
    void capabilityList_data();
    void capabilityList();
    void releaseNeedsRecorderReleasedFirst();

    void recorderInitRejects_data();
    void recorderInitRejects();
    void recorderInitKeepsCommasInDataPath();
    void startRejects_data();
    void startRejects();

    void sentenceModeDeliversEachUtteranceOnceInOrder();
    void phraseModeDeliversGrowingInterimJsonThenFinal();
    void languageFollowsCapabilityAndProperty_data();
    void languageFollowsCapabilityAndProperty();
    void scriptSyntax_data();
    void scriptSyntax();
    void scriptErrors_data();
    void scriptErrors();
    void oneUtteranceSessionsGoOnWhereTheLastStopped();
    void changedScriptStartsAtTheTop();
    void errorLineReportsThroughErrorCallback();
    void scriptMustBeARegularFileWithinTheLimit_data();
    void scriptMustBeARegularFileWithinTheLimit();
    void phraseModeBuildsOneInterimAtATime();
    void failingCallbackEndsTheSessionWithAnError();

    void startWhileRecordingIsBusy();
    void cancelInterruptsAPauseAndNoCallbackFollows();
    void noCallbackRunsAfterCancelReturns();
    void cancelFromInsideACallback();

    void logRecordsCallsWithoutSecrets();
    void logRotatesAtItsSize();
    void logLevelZeroWritesNothing();
    void failedInitIsLogged();

    void shippedScriptsAreValid_data();
    void shippedScriptsAreValid();

private:
    QByteArray initConfig(const QString &extra = QString()) const;
    void initSdk(const QString &extra = QString());
    void initRecorder(const QString &capkeys = QStringLiteral("asr.cloud.freetalk"));
    void writeScript(const QString &name, const QByteArray &content);
    // hci_init creates this folder from the logfilepath key; init() does not create it.
    QString logDir() const { return m_dir->filePath("log"); }
    // Created by init(); the scripts go here and it is passed as the recorder's dataPath.
    QString dataDir() const { return m_dir->filePath("data"); }
    QString readLog() const;

    // Recreated for every test function and every data row, so scripts and logs never leak between
    // runs.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Collector> m_collector;
};

void TestHciSdk::init()
{
    // A fresh folder per run gives each test its own data folder and log folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the data folder is made here; the log folder is left for hci_init to create.
    QVERIFY(QDir(m_dir->path()).mkdir("data"));
    // A new Collector starts with an empty record and no hook.
    m_collector = std::make_unique<Collector>();
}

void TestHciSdk::cleanup()
{
    // Either may not be initialised; both are harmless then.
    hci_asr_recorder_release();
    // The SDK is released after the recorder, because hci_release refuses with SDK_IN_USE while a
    // recorder is initialised.
    hci_release();
    // Destroyed only after the recorder is released, since the callback table points at it.
    m_collector.reset();
    m_dir.reset();
}

QByteArray TestHciSdk::initConfig(const QString &extra) const
{
    // Every required key is given, so a test adds only its extra keys; logfilepath points at this
    // run's log folder.
    QString config = QStringLiteral("appKey=app-4711,developerKey=secret-0815,cloudUrl=127.0.0.1:8888,logfilepath=%1")
                         .arg(logDir());
    // Extra keys are joined with a comma, so "logfilesize=1,loglevel=3" gives two more pieces.
    if (!extra.isEmpty())
        config += ',' + extra;
    return config.toUtf8();
}

void TestHciSdk::initSdk(const QString &extra)
{
    // On failure the SDK's own error text becomes the test message.
    const int code = hci_init(initConfig(extra).constData());
    QVERIFY2(code == HCI_OK, hci_get_error_info(code));
}

void TestHciSdk::initRecorder(const QString &capkeys)
{
    const HciAsrRecorderCallbacks table = m_collector->table();
    // Both keys of the recorder configuration; capkeys may list several capabilities split by ';',
    // as the rejection rows show.
    const QByteArray config = QStringLiteral("initCapkeys=%1,dataPath=%2").arg(capkeys, dataDir()).toUtf8();
    const int code = hci_asr_recorder_init(config.constData(), &table);
    QVERIFY2(code == HCI_OK, hci_get_error_info(code));
}

void TestHciSdk::writeScript(const QString &name, const QByteArray &content)
{
    QFile file(QDir(dataDir()).filePath(name));
    // Truncate makes a rewrite replace the old script completely, which
    // changedScriptStartsAtTheTop relies on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The byte count is checked so a short write cannot pass as a valid script.
    QCOMPARE(file.write(content), qint64(content.size()));
}

QString TestHciSdk::readLog() const
{
    // hci_sdk.log is the current log file; rotated logs get a numbered suffix such as .1.
    QFile file(QDir(logDir()).filePath("hci_sdk.log"));
    // A missing file reads as an empty string, so a level-0 run passes whether it writes no file
    // or an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestHciSdk::initAcceptsBlanksAroundKeysAndValues()
{
    // Blanks around keys and values are trimmed, key names match regardless of case (CLOUDURL),
    // and a URL with a scheme and a path is accepted.
    const QByteArray config = QStringLiteral(" appKey = app , developerKey= key,CLOUDURL =http://example.org:8888/asr ,"
                                             " logfilepath = %1 , loglevel = 5 ")
                                  .arg(logDir())
                                  .toUtf8();
    QCOMPARE(hci_init(config.constData()), int(HCI_OK));
    // A successful init creates the log folder, which did not exist before.
    QVERIFY(QFileInfo(logDir()).isDir());
}

void TestHciSdk::initRejectsBadConfiguration_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // LOG is a placeholder that the test replaces with the run's log folder.
    const QString rest = QStringLiteral("cloudUrl=host:8888,logfilepath=LOG");
    QTest::addRow("missing-appKey") << "developerKey=d," + rest << int(HCI_ERR_CONFIG_MISSING_KEY)
                                    << "The configuration of hci_init lacks the required key \"appKey\".";
    QTest::addRow("missing-logfilepath") << "appKey=a,developerKey=d,cloudUrl=host:8888"
                                         << int(HCI_ERR_CONFIG_MISSING_KEY)
                                         << "The configuration of hci_init lacks the required key \"logfilepath\".";
    // An empty configuration reports the first required key, appKey.
    QTest::addRow("empty-string") << "" << int(HCI_ERR_CONFIG_MISSING_KEY)
                                  << "The configuration of hci_init lacks the required key \"appKey\".";
    QTest::addRow("unknown-key") << "appKey=a,developerKey=d," + rest + ",colour=blue"
                                 << int(HCI_ERR_CONFIG_UNKNOWN_KEY)
                                 << "The configuration of hci_init contains the unknown key \"colour\"; accepted keys: "
                                    "appKey, developerKey, cloudUrl, logfilepath, logfilesize, loglevel.";
    QTest::addRow("piece-without-equals") << "appKey=a,developerKey," + rest << int(HCI_ERR_CONFIG_SYNTAX)
                                          << "The configuration of hci_init has the piece \"developerKey\" without "
                                             "\"=\"; write key=value.";
    // Key names compare without case, so appkey repeats appKey; the message names the key's
    // canonical spelling.
    QTest::addRow("duplicate-key") << "appKey=a,developerKey=d,appkey=b," + rest << int(HCI_ERR_CONFIG_DUPLICATE_KEY)
                                   << "The configuration of hci_init gives the key \"appKey\" more than once.";
    QTest::addRow("empty-value") << "appKey=,developerKey=d," + rest << int(HCI_ERR_CONFIG_INVALID_VALUE)
                                 << "The key \"appKey\" of hci_init has an empty value.";
    // Levels go from 0 to 5, so 9 is rejected.
    QTest::addRow("loglevel-out-of-range") << "appKey=a,developerKey=d," + rest + ",loglevel=9"
                                           << int(HCI_ERR_CONFIG_INVALID_VALUE)
                                           << "The key \"loglevel\" of hci_init has the invalid value \"9\"; expected a "
                                              "whole number from 0 (no log) to 5 (everything).";
    QTest::addRow("logfilesize-not-a-number") << "appKey=a,developerKey=d," + rest + ",logfilesize=big"
                                              << int(HCI_ERR_CONFIG_INVALID_VALUE)
                                              << "The key \"logfilesize\" of hci_init has the invalid value \"big\"; "
                                                 "expected a whole number of kilobytes from 1 to 1048576.";
    // 70000 lies above the highest TCP port, 65535.
    QTest::addRow("port-out-of-range") << "appKey=a,developerKey=d,cloudUrl=host:70000,logfilepath=LOG"
                                       << int(HCI_ERR_CONFIG_INVALID_VALUE)
                                       << "The key \"cloudUrl\" of hci_init has the invalid value \"host:70000\"; "
                                          "expected host[:port], optionally with a scheme such as http:// and a path.";
    // A blank inside the host makes the URL invalid, while blanks around the whole value are
    // trimmed.
    QTest::addRow("blank-inside-url") << "appKey=a,developerKey=d,cloudUrl=my host:80,logfilepath=LOG"
                                      << int(HCI_ERR_CONFIG_INVALID_VALUE)
                                      << "The key \"cloudUrl\" of hci_init has the invalid value \"my host:80\"; "
                                         "expected host[:port], optionally with a scheme such as http:// and a path.";
}

void TestHciSdk::initRejectsBadConfiguration()
{
    QFETCH(QString, config);
    QFETCH(int, code);
    QFETCH(QString, text);

    // Only rows that mention LOG change; the missing-key rows have no logfilepath at all.
    config.replace("LOG", logDir());
    QCOMPARE(hci_init(config.toUtf8().constData()), code);
    // The message is looked up by code alone, so it reports the most recent failure with that
    // code.
    QCOMPARE(QString::fromUtf8(hci_get_error_info(code)), text);
    // Nothing was initialised.
    HciCapabilityList list{};
    // A failed hci_init leaves the SDK uninitialised, so cleanup's release calls only return
    // codes.
    QCOMPARE(hci_get_capability_list("asr", &list), int(HCI_ERR_NOT_INITIALISED));
}

void TestHciSdk::initRejectsNullAndSecondCall()
{
    // A null configuration is rejected before any parsing and leaves the SDK uninitialised, so the
    // following initSdk succeeds.
    QCOMPARE(hci_init(nullptr), int(HCI_ERR_INVALID_ARGUMENT));
    initSdk();
    // A second init is refused even with a valid configuration.
    QCOMPARE(hci_init(initConfig().constData()), int(HCI_ERR_ALREADY_INITIALISED));
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_ALREADY_INITIALISED)),
             QStringLiteral("The speech SDK is already initialised; hci_release must come before hci_init again."));
}

void TestHciSdk::callsBeforeInitFail()
{
    HciCapabilityList list{};
    QCOMPARE(hci_get_capability_list("asr", &list), int(HCI_ERR_NOT_INITIALISED));
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_NOT_INITIALISED)),
             QStringLiteral("The speech SDK is not initialised; hci_init must succeed first."));

    const HciAsrRecorderCallbacks table = m_collector->table();
    const QByteArray config = QStringLiteral("initCapkeys=asr.cloud.freetalk,dataPath=%1").arg(dataDir()).toUtf8();
    // Recorder init needs a successful hci_init first.
    QCOMPARE(hci_asr_recorder_init(config.constData(), &table), int(HCI_ERR_NOT_INITIALISED));

    // The program still tries to record after a failed start-up; it gets a code it can show.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""),
             int(HCI_ERR_RECORDER_NOT_INITIALISED));
    // Start and cancel on an uninitialised recorder give RECORDER_NOT_INITIALISED, not
    // NOT_INITIALISED, which names the recorder step that is missing.
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_RECORDER_NOT_INITIALISED)),
             QStringLiteral("The recorder is not initialised; hci_asr_recorder_init must succeed first."));
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_ERR_RECORDER_NOT_INITIALISED));
    // No callback runs for any of the refused calls.
    QCOMPARE(m_collector->count(), 0);
}

void TestHciSdk::errorInfoCoversEveryCode()
{
    QSet<QString> seen;
    // Each code from HCI_OK up to HCI_ERR_LAST must have a full sentence of at least 8 characters
    // that ends with a period and differs from every other code's text.
    for (int code = HCI_OK; code <= HCI_ERR_LAST; ++code) {
        const QString text = QString::fromUtf8(hci_get_error_info(code));
        QVERIFY2(text.endsWith('.') && text.size() >= 8, qPrintable(text));
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen.insert(text);
    }
    // A code outside the range still gets a sentence, with the number written into it.
    QCOMPARE(QString::fromUtf8(hci_get_error_info(999)), QStringLiteral("Unknown speech SDK error code 999."));
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_RECORDER_BUSY)),
             QStringLiteral("The recorder is already recording; cancel the current recording first."));
}

void TestHciSdk::capabilityList_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("nullType");
    QTest::addColumn<QStringList>("keys");

    // Both keys in this order; every accepted type lists the same two.
    const QStringList both{"asr.cloud.freetalk", "asr.cloud.freetalk.mongolian"};
    QTest::addRow("asr") << QByteArray("asr") << false << both;
    // The type matches without regard to case.
    QTest::addRow("asr-upper-case") << QByteArray("ASR") << false << both;
    // An empty or a null type lists every capability.
    QTest::addRow("empty-lists-all") << QByteArray() << false << both;
    QTest::addRow("null-lists-all") << QByteArray() << true << both;
    QTest::addRow("other-type-is-empty") << QByteArray("tts") << false << QStringList();
    // The type must match completely; a prefix finds nothing.
    QTest::addRow("prefix-is-not-a-type") << QByteArray("as") << false << QStringList();
}

void TestHciSdk::capabilityList()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, nullType);
    QFETCH(QStringList, keys);

    initSdk();
    HciCapabilityList list{};
    // The nullType column tells apart the null pointer and the empty string, which both come from
    // an empty QByteArray.
    QCOMPARE(hci_get_capability_list(nullType ? nullptr : type.constData(), &list), int(HCI_OK));
    QStringList found;
    for (uint32_t i = 0; i < list.itemCount; ++i)
        found << QString::fromLatin1(list.items[i].capKey);
    QCOMPARE(found, keys);
    // The program reads each entry as a pointer to the key text.
    static_assert(sizeof(HciCapabilityItem) == sizeof(char *), "an entry is one pointer wide");
    // Freeing resets the list to null items and a count of 0, so a second free is harmless and
    // returns HCI_OK.
    QCOMPARE(hci_free_capability_list(&list), int(HCI_OK));
    QVERIFY(list.items == nullptr);
    QCOMPARE(list.itemCount, 0u);
    QCOMPARE(hci_free_capability_list(&list), int(HCI_OK));
    // A null output list is rejected.
    QCOMPARE(hci_get_capability_list("asr", nullptr), int(HCI_ERR_INVALID_ARGUMENT));
}

void TestHciSdk::releaseNeedsRecorderReleasedFirst()
{
    initSdk();
    initRecorder();
    // The SDK stays in use while the recorder is initialised.
    QCOMPARE(hci_release(), int(HCI_ERR_SDK_IN_USE));
    QCOMPARE(hci_asr_recorder_release(), int(HCI_OK));
    QCOMPARE(hci_release(), int(HCI_OK));
    // A second release reports that nothing is initialised.
    QCOMPARE(hci_release(), int(HCI_ERR_NOT_INITIALISED));
    // A fresh start-up works after a release.
    initSdk();
    // The recorder's init works again after a full release and a new hci_init.
    initRecorder();
}

void TestHciSdk::recorderInitRejects_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // DATA is a placeholder for the run's data folder, replaced in both the configuration and the
    // expected text.
    QTest::addRow("unknown-capability")
        << "initCapkeys=asr.cloud.grammar,dataPath=DATA" << int(HCI_ERR_CAPABILITY_UNKNOWN)
        << "The capability \"asr.cloud.grammar\" is not provided by this speech SDK; use \"asr.cloud.freetalk\" or "
           "\"asr.cloud.freetalk.mongolian\".";
    // Capabilities are split by ';' and each is checked; the message names the first unknown one.
    QTest::addRow("one-of-two-unknown")
        << "initCapkeys=asr.cloud.freetalk;tts.cloud.xixi,dataPath=DATA" << int(HCI_ERR_CAPABILITY_UNKNOWN)
        << "The capability \"tts.cloud.xixi\" is not provided by this speech SDK; use \"asr.cloud.freetalk\" or "
           "\"asr.cloud.freetalk.mongolian\".";
    QTest::addRow("missing-dataPath") << "initCapkeys=asr.cloud.freetalk" << int(HCI_ERR_CONFIG_MISSING_KEY)
                                      << "The configuration of hci_asr_recorder_init lacks the required key \"dataPath\".";
    QTest::addRow("dataPath-missing-folder")
        << "initCapkeys=asr.cloud.freetalk,dataPath=DATA/nowhere" << int(HCI_ERR_DATA_PATH)
        << "The recognition data directory \"DATA/nowhere\" does not exist.";
    // file.txt is written by the test before the call, so this row meets a real file.
    QTest::addRow("dataPath-is-a-file")
        << "initCapkeys=asr.cloud.freetalk,dataPath=DATA/file.txt" << int(HCI_ERR_DATA_PATH)
        << "The recognition data path \"DATA/file.txt\" is a file, not a directory.";
    QTest::addRow("unknown-key") << "initCapkeys=asr.cloud.freetalk,dataPath=DATA,speed=fast"
                                 << int(HCI_ERR_CONFIG_UNKNOWN_KEY)
                                 << "The configuration of hci_asr_recorder_init contains the unknown key \"speed\"; "
                                    "accepted keys: initCapkeys, dataPath.";
}

void TestHciSdk::recorderInitRejects()
{
    QFETCH(QString, config);
    QFETCH(int, code);
    QFETCH(QString, text);

    initSdk();
    // The file the dataPath-is-a-file row points at; the other rows ignore it.
    writeScript("file.txt", "x");
    config.replace("DATA", dataDir());
    text.replace("DATA", dataDir());
    const HciAsrRecorderCallbacks table = m_collector->table();
    QCOMPARE(hci_asr_recorder_init(config.toUtf8().constData(), &table), code);
    QCOMPARE(QString::fromUtf8(hci_get_error_info(code)), text);
    // A null callback table is rejected even with a valid configuration.
    QCOMPARE(hci_asr_recorder_init("initCapkeys=asr.cloud.freetalk", nullptr), int(HCI_ERR_INVALID_ARGUMENT));
    // Still uninitialised: starting is refused.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk", ""), int(HCI_ERR_RECORDER_NOT_INITIALISED));
}

void TestHciSdk::recorderInitKeepsCommasInDataPath()
{
    // The program's folder may have a comma in its name; the path must survive the key=value format.
    initSdk();
    // The comma in "voice, data" comes last in the configuration, so everything after dataPath=
    // must reach the recorder unsplit.
    const QString odd = m_dir->filePath("voice, data");
    QVERIFY(QDir().mkpath(odd));
    QFile script(odd + "/asr_script_chinese.txt");
    QVERIFY(script.open(QIODevice::WriteOnly));
    // A single utterance with no pause, so the session ends quickly on its own.
    script.write("[pause=0] 逗号目录\n");
    script.close();

    const HciAsrRecorderCallbacks table = m_collector->table();
    const QByteArray config = QStringLiteral("initCapkeys=asr.cloud.freetalk,dataPath=%1").arg(odd).toUtf8();
    QCOMPARE(hci_asr_recorder_init(config.constData(), &table), int(HCI_OK));
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("逗号目录")});
}

void TestHciSdk::startRejects_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QByteArray>("grammar");
    QTest::addColumn<int>("code");

    QTest::addRow("realtime-maybe") << "capkey=asr.cloud.freetalk,realtime=maybe" << QByteArray()
                                    << int(HCI_ERR_CONFIG_INVALID_VALUE);
    QTest::addRow("continuous-perhaps") << "capkey=asr.cloud.freetalk,continuous=perhaps" << QByteArray()
                                        << int(HCI_ERR_CONFIG_INVALID_VALUE);
    // Only the common domain is accepted.
    QTest::addRow("domain-medical") << "domain=medical,capkey=asr.cloud.freetalk" << QByteArray()
                                    << int(HCI_ERR_CONFIG_INVALID_VALUE);
    // Only the Chinese and Mongolian 16k common properties are accepted; the property must also
    // match the capability's language.
    QTest::addRow("property-english") << "capkey=asr.cloud.freetalk,property=english_16k_common" << QByteArray()
                                      << int(HCI_ERR_CONFIG_INVALID_VALUE);
    QTest::addRow("mongolian-capability-chinese-property")
        << "capkey=asr.cloud.freetalk.mongolian,property=chinese_16k_common" << QByteArray()
        << int(HCI_ERR_CONFIG_INVALID_VALUE);
    QTest::addRow("unknown-capability") << "capkey=asr.cloud.dialog" << QByteArray() << int(HCI_ERR_CAPABILITY_UNKNOWN);
    QTest::addRow("missing-capkey") << "domain=common,realtime=yes" << QByteArray() << int(HCI_ERR_CONFIG_MISSING_KEY);
    QTest::addRow("unknown-key") << "capkey=asr.cloud.freetalk,vad=on" << QByteArray() << int(HCI_ERR_CONFIG_UNKNOWN_KEY);
    // Any non-empty grammar is refused; freetalk takes none.
    QTest::addRow("grammar-given") << "capkey=asr.cloud.freetalk" << QByteArray("#JSGF V1.0;")
                                   << int(HCI_ERR_GRAMMAR_UNSUPPORTED);
    // Only the Chinese script is written by the test, so the Mongolian capability finds no script
    // to read.
    QTest::addRow("no-mongolian-script") << "domain=common, capkey=asr.cloud.freetalk.mongolian" << QByteArray()
                                         << int(HCI_ERR_DATA_FILE_UNREADABLE);
}

void TestHciSdk::startRejects()
{
    QFETCH(QString, config);
    QFETCH(QByteArray, grammar);
    QFETCH(int, code);

    initSdk();
    initRecorder();
    // Written before the start, so a later start with a correct configuration can run on it.
    writeScript("asr_script_chinese.txt", "[pause=0] 好\n");
    // Rows without a grammar pass "", which counts as no grammar.
    QCOMPARE(hci_asr_recorder_start(config.toUtf8().constData(), grammar.isEmpty() ? "" : grammar.constData()), code);
    QVERIFY(QString::fromUtf8(hci_get_error_info(code)).endsWith('.'));
    // Nothing started: a correct start goes through at once.
    QCOMPARE(hci_asr_recorder_start("domain=common,capkey=asr.cloud.freetalk,realtime=yes", nullptr), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("好")});
}

void TestHciSdk::sentenceModeDeliversEachUtteranceOnceInOrder()
{
    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0 step=0]\n"
                                          "今天开会\n"
                                          "[score=19] 嗯\n"
                                          "[score=20] 请坐\n"
                                          "谢谢大家\n");
    QCOMPARE(hci_asr_recorder_start("domain=common,capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""),
             int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());

    const std::vector<Delivery> results = m_collector->only(ResultEntry);
    QCOMPARE(texts(results), QString::fromUtf8("今天开会|嗯|请坐|谢谢大家").split('|'));
    // 90 is the score where the script sets none; the [score=..] lines give 19 and 20.
    QCOMPARE(scores(results), (QList<quint32>{90, 19, 20, 90}));
    for (const Delivery &d : results) {
        QCOMPARE(d.code, int(HCI_OK));
        // value holds the item count, 1 for each sentence result.
        QCOMPARE(d.value, 1); // one item per record
    }
    QVERIFY(m_collector->only(PartialEntry).empty());
    QVERIFY(m_collector->only(ErrorEntry).empty());

    // Speech start and end around each result, with the script's line numbers.
    QList<int> lines;
    for (const Delivery &d : m_collector->only(EventEntry))
        lines << d.code * 100 + d.value;
    QCOMPARE(lines, (QList<int>{102, 202, 103, 203, 104, 204, 105, 205}));
    const std::vector<Delivery> states = m_collector->only(StateEntry);
    // A full session sends just two states: RECORDING first and IDLE last.
    QCOMPARE(states.size(), std::size_t(2));
    QCOMPARE(states.front().code, int(HCI_ASR_RECORDER_STATE_RECORDING));
    QCOMPARE(states.back().code, int(HCI_ASR_RECORDER_STATE_IDLE));
    // The RECORDING state comes before any event or result.
    QCOMPARE(m_collector->deliveries().front().entry, int(StateEntry));

    // The session ended by itself: the recorder is free again and starts over at the top.
    m_collector->clear();
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    QCOMPARE(texts(m_collector->only(ResultEntry)).first(), QString::fromUtf8("今天开会"));
}

void TestHciSdk::phraseModeDeliversGrowingInterimJsonThenFinal()
{
    initSdk();
    // Initialised with the Mongolian capability only; the first case still records with plain
    // freetalk.
    initRecorder(QStringLiteral("asr.cloud.freetalk.mongolian"));
    // Quote and backslash characters must be escaped in the JSON and come back intact once it is
    // parsed.
    const QString quoted = QString::fromUtf8("他说\"好\"\\再见");
    writeScript("asr_script_chinese.txt",
                "[pause=0 step=0]\n甲乙丙丁戊\n[score=33] " + quoted.toUtf8() + "\n一\n");
    writeScript("asr_script_mongolian.txt", "[pause=0 step=0]\n" + mongolianWords.toUtf8() + "\n");

    struct Case
    {
        const char *config;
        QStringList finals;
        QList<QStringList> interims;
        QList<quint32> scores;
    };
    // Expected interims grow two characters at a time and stop before the full text: 甲乙丙丁戊 has
    // five characters and gives interims of 2 and 4; the eight-character quoted line gives 2, 4
    // and 6; the single character 一 gives none.
    const QList<Case> cases = {
        {"domain=common,capkey=asr.cloud.freetalk,realtime=rt,continuous=yes",
         {QString::fromUtf8("甲乙丙丁戊"), quoted, QString::fromUtf8("一")},
         {QString::fromUtf8("甲乙|甲乙丙丁").split('|'), QString::fromUtf8("他说|他说\"好|他说\"好\"\\").split('|'), {}},
         {90, 33, 90}},
        // Words of the traditional script grow a word at a time.
        {"domain=common, capkey=asr.cloud.freetalk.mongolian,realtime=rt,continuous=yes",
         {mongolianWords},
         {{mongolianWords.section(' ', 0, 0), mongolianWords.section(' ', 0, 1)}},
         {90}},
    };

    for (const Case &c : cases) {
        m_collector->clear();
        QCOMPARE(hci_asr_recorder_start(c.config, ""), int(HCI_OK));
        QVERIFY(m_collector->waitForSessionEnd());

        // Split the deliveries per utterance: interims, then the final that closes them.
        QList<QStringList> interims;
        QStringList finals;
        QList<quint32> finalScores;
        QStringList current;
        int segmentIndex = 0;
        // Walks every delivery in order, skipping states and events; each partial adds to current
        // and each result closes the utterance.
        for (const Delivery &d : m_collector->deliveries()) {
            if (d.entry != PartialEntry && d.entry != ResultEntry)
                continue;
            QCOMPARE(d.code, int(HCI_OK));
            const QJsonObject segment = segmentOf(d.text);
            QVERIFY2(!segment.isEmpty(), d.text.constData());
            const QString text = segment.value("Text").toString();
            // The JSON score must equal the first item's score that the callback carried.
            QCOMPARE(quint32(segment.value("Score").toInt()), d.score);
            if (d.entry == PartialEntry) {
                if (!current.isEmpty())
                    QVERIFY2(text.startsWith(current.last()) && text.size() > current.last().size(), qPrintable(text));
                current << text;
                segmentIndex = segment.value("SegmentIndex").toInt();
            } else {
                if (!current.isEmpty()) {
                    QVERIFY(text.startsWith(current.last()) && text.size() > current.last().size());
                    // The final keeps the segment index of its interims.
                    QCOMPARE(segment.value("SegmentIndex").toInt(), segmentIndex);
                }
                // Segments are numbered from 1 per session, so the third final carries
                // SegmentIndex 3.
                QCOMPARE(segment.value("SegmentIndex").toInt(), finals.size() + 1);
                interims << current;
                current.clear();
                finals << text;
                finalScores << d.score;
            }
        }
        // An interim with no final after it would remain in current and fail here.
        QVERIFY(current.isEmpty());
        QCOMPARE(finals, c.finals);
        QCOMPARE(interims, c.interims);
        QCOMPARE(finalScores, c.scores);
    }
}

void TestHciSdk::languageFollowsCapabilityAndProperty_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("text");

    const QString chinese = QString::fromUtf8("中文");
    QTest::addRow("chinese-capability") << "domain=common,capkey=asr.cloud.freetalk" << chinese;
    QTest::addRow("chinese-property") << "domain=common,capkey=asr.cloud.freetalk,property=chinese_16k_common"
                                      << chinese;
    QTest::addRow("mongolian-capability") << "domain=common, capkey=asr.cloud.freetalk.mongolian" << mongolianWords;
    QTest::addRow("mongolian-property") << "domain=common,capkey=asr.cloud.freetalk,property=mongolian_16k_common"
                                        << mongolianWords;
    // Without a domain or property, freetalk records in Chinese.
    QTest::addRow("no-domain") << "capkey=asr.cloud.freetalk" << chinese;
}

void TestHciSdk::languageFollowsCapabilityAndProperty()
{
    QFETCH(QString, config);
    QFETCH(QString, text);

    initSdk();
    // Started in Chinese, the recorder still records Mongolian later without a new initialisation.
    initRecorder();
    // Both scripts exist, so the chosen language alone decides which text comes back.
    writeScript("asr_script_chinese.txt", "[pause=0] 中文\n");
    writeScript("asr_script_mongolian.txt", "[pause=0] " + mongolianWords.toUtf8() + "\n");
    QCOMPARE(hci_asr_recorder_start(config.toUtf8().constData(), ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{text});
}

void TestHciSdk::scriptSyntax_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<quint32>>("scores");

    // Lines that are blank, hold only blanks or tabs, or start with # are skipped.
    QTest::addRow("comments-and-blank-lines") << QByteArray("# heading\n\n   \n[pause=0]\n# more\nA\n\t\nB\n")
                                              << QStringList{"A", "B"} << QList<quint32>{90, 90};
    // A leading UTF-8 byte-order mark is dropped, CR before LF is removed, and a last line without
    // a newline still counts.
    QTest::addRow("bom-and-crlf") << QByteArray("\xEF\xBB\xBF[pause=0]\r\nA\r\nB")
                                  << QStringList{"A", "B"} << QList<quint32>{90, 90};
    // A settings line of its own sets the defaults for the lines below it, while a group in front
    // of text applies to that line only: A 40, B 50, C 40 again, D 60.
    QTest::addRow("defaults-apply-below") << QByteArray("[pause=0 score=40]\nA\n[score=50] B\nC\n[score=60]\nD\n")
                                          << QStringList{"A", "B", "C", "D"} << QList<quint32>{40, 50, 40, 60};
    // Setting names ignore case, settings may be split by commas and blanks, and the text is
    // trimmed.
    QTest::addRow("commas-blanks-and-case") << QByteArray("[ PAUSE = 0 , Score=7 ]\n  A  \n")
                                            << QStringList{"A"} << QList<quint32>{7};
    // When a group repeats a setting, the last value counts.
    QTest::addRow("later-setting-wins") << QByteArray("[pause=0 score=1 score=2] A\n")
                                        << QStringList{"A"} << QList<quint32>{2};
    QTest::addRow("escaped-bracket-and-hash") << QByteArray("[pause=0]\n\\[note] A\n\\# B\n[score=3] \\\\C\n")
                                              << QStringList{"[note] A", "# B", "\\C"} << QList<quint32>{90, 90, 3};
    QTest::addRow("inner-blanks-kept") << QByteArray("[pause=0] A  B\tC\n")
                                       << QStringList{"A  B\tC"} << QList<quint32>{90};
    // A script with no utterances delivers no results, and its session still ends with IDLE.
    QTest::addRow("empty-script") << QByteArray("# nothing to say\n") << QStringList() << QList<quint32>();
}

void TestHciSdk::scriptSyntax()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, texts);
    QFETCH(QList<quint32>, scores);

    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", script);
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    const std::vector<Delivery> results = m_collector->only(ResultEntry);
    // The :: prefix reaches the helper functions, since the fetched locals texts and scores hide
    // them.
    QCOMPARE(::texts(results), texts);
    QCOMPARE(::scores(results), scores);
}

void TestHciSdk::scriptErrors_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("text");

    // FILE is replaced by the full script path; lines are counted from 1 in the file as written.
    QTest::addRow("unknown-setting") << QByteArray("A\n[speed=3] B\n")
                                     << "Line 2 of the recognition script \"FILE\" has the unknown setting \"speed\"; "
                                        "the settings are pause, score, step and error.";
    QTest::addRow("unclosed-group") << QByteArray("[pause=0 A\n")
                                    << "Line 1 of the recognition script \"FILE\" opens \"[\" without closing it with \"]\".";
    QTest::addRow("score-above-100") << QByteArray("\n\n[score=101] A\n")
                                     << "Line 3 of the recognition script \"FILE\" gives score the value \"101\"; "
                                        "expected a score from 0 to 100.";
    QTest::addRow("negative-pause") << QByteArray("[pause=-5] A\n")
                                    << "Line 1 of the recognition script \"FILE\" gives pause the value \"-5\"; "
                                       "expected milliseconds from 0 to 600000.";
    QTest::addRow("not-a-setting") << QByteArray("[loud] A\n")
                                   << "Line 1 of the recognition script \"FILE\" has the setting group \"loud\" that is "
                                      "not of the form [pause=MS score=N step=MS].";
    // An error setting cannot share its line with text.
    QTest::addRow("error-with-text") << QByteArray("[error=21] A\n")
                                     << "Line 1 of the recognition script \"FILE\" sets error and also has text; put "
                                        "the text on a line of its own.";
    // The second line holds a byte sequence that is not valid UTF-8.
    QTest::addRow("not-utf8") << QByteArray("A\nB\xC3\x28\n")
                              << "Line 2 of the recognition script \"FILE\" is not UTF-8 text; save the file as UTF-8.";
    QTest::addRow("lone-backslash") << QByteArray("\\\n")
                                    << "Line 1 of the recognition script \"FILE\" has nothing after the backslash.";
}

void TestHciSdk::scriptErrors()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, text);

    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", script);
    // The whole script is checked before the session starts, so an error on any line fails the
    // start itself.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""),
             int(HCI_ERR_DATA_FILE_INVALID));
    text.replace("FILE", QDir(dataDir()).filePath("asr_script_chinese.txt"));
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_DATA_FILE_INVALID)), text);
    // A refused start runs no callback at all.
    QCOMPARE(m_collector->count(), 0);
}

void TestHciSdk::oneUtteranceSessionsGoOnWhereTheLastStopped()
{
    initSdk();
    initRecorder();
    // Three utterances that each need one continuous=no session.
    writeScript("asr_script_chinese.txt", "[pause=0]\n一\n二\n三\n");
    QStringList heard;
    for (int i = 0; i < 5; ++i) {
        m_collector->clear();
        // With continuous=no each session delivers one utterance and ends, and the recorder keeps
        // its place for the next session.
        QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=no", ""), int(HCI_OK));
        QVERIFY(m_collector->waitForSessionEnd());
        heard << texts(m_collector->only(ResultEntry));
    }
    QCOMPARE(heard, QString::fromUtf8("一|二|三|一|二").split('|'));
}

void TestHciSdk::changedScriptStartsAtTheTop()
{
    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0]\n一\n二\n");
    // No realtime key is given; the session still ends on its own.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,continuous=no", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // Rewriting the script after the first session makes the kept position refer to another file's
    // content.
    writeScript("asr_script_chinese.txt", "[pause=0]\n甲\n乙\n");
    m_collector->clear();
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,continuous=no", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The new content starts at its first utterance, not at the second, where the old position
    // pointed.
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("甲")});
}

void TestHciSdk::errorLineReportsThroughErrorCallback()
{
    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0]\n一\n[error=21]\n二\n");
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The error ends the session: the line after it is not delivered in the same session.
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("一")});
    const std::vector<Delivery> errors = m_collector->only(ErrorEntry);
    QCOMPARE(errors.size(), std::size_t(1));
    QCOMPARE(errors.front().code, int(HCI_ERR_SERVICE));
    // The error's value is the script line of the error setting, 3.
    QCOMPARE(errors.front().value, 3);

    // The next recording goes on after the failure.
    m_collector->clear();
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The next session starts after the error line, at 二.
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("二")});
}

void TestHciSdk::scriptMustBeARegularFileWithinTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("problem");

    // Before, a pipe blocked the start for good and /dev/zero was read until memory ran out.
    QTest::addRow("pipe") << "fifo" << int(HCI_ERR_DATA_FILE_UNREADABLE)
                          << "is not a regular file (a device, pipe or socket).";
    QTest::addRow("link-to-dev-zero") << "zero" << int(HCI_ERR_DATA_FILE_UNREADABLE)
                                      << "is not a regular file (a device, pipe or socket).";
    QTest::addRow("directory") << "directory" << int(HCI_ERR_DATA_FILE_UNREADABLE) << "is a directory, not a file.";
    // One byte over 8 MB is refused, so the limit is exactly 8 MB.
    QTest::addRow("larger-than-limit") << "large" << int(HCI_ERR_DATA_FILE_UNREADABLE) << "is larger than 8 MB.";
    // A symbolic link to a regular file is followed and recorded normally.
    QTest::addRow("link-to-regular-file") << "link" << int(HCI_OK) << QString();
}

void TestHciSdk::scriptMustBeARegularFileWithinTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, problem);

    initSdk();
    initRecorder();
    const QString script = QDir(dataDir()).filePath("asr_script_chinese.txt");
    if (kind == "fifo") {
        // The recorder must refuse a named pipe without waiting for a writer to open it.
        QCOMPARE(::mkfifo(QFile::encodeName(script).constData(), 0600), 0);
    } else if (kind == "zero") {
        // The link resolves to a device, so the regular-file check applies to the link's target.
        QVERIFY(QFile::link("/dev/zero", script));
    } else if (kind == "directory") {
        QVERIFY(QDir(dataDir()).mkdir("asr_script_chinese.txt"));
    } else if (kind == "large") {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize fills the file with zero bytes up to 8 MiB plus one byte without writing them.
        QVERIFY(file.resize(8 * 1024 * 1024 + 1));
    } else {
        writeScript("real_script.txt", "[pause=0] 链接\n");
        QVERIFY(QFile::link(QDir(dataDir()).filePath("real_script.txt"), script));
    }

    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes", ""), code);
    if (code != HCI_OK) {
        QCOMPARE(QString::fromUtf8(hci_get_error_info(code)),
                 "The recognition script \"" + script + "\" " + problem);
        // A refused start calls nothing back.
        QCOMPARE(m_collector->count(), 0);
        return;
    }
    QVERIFY(m_collector->waitForSessionEnd());
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("链接")});
}

void TestHciSdk::phraseModeBuildsOneInterimAtATime()
{
    // A single utterance of 40,000 characters: all its interim texts at once
    // would take more than a gigabyte, which is how a 60 KB line used to
    // take 884 MB and a 200 KB line to end the program.
    initSdk();
    initRecorder();
    QByteArray line;
    // 40,000 characters cycling through 100 code points from U+4E00; each takes three bytes in
    // UTF-8.
    for (int i = 0; i < 40000; ++i)
        line += QString(QChar(0x4E00 + i % 100)).toUtf8();
    // The whole utterance is one line with no pause or step, so interims are built as fast as
    // possible.
    writeScript("asr_script_chinese.txt", "[pause=0 step=0] " + line + "\n");

    // The first interim cancels the session from inside its callback, so exactly one interim is
    // built.
    m_collector->hook = [](const Delivery &d) {
        if (d.entry == PartialEntry)
            hci_asr_recorder_cancel();
    };
    struct rusage before {};
    // Peak resident size is sampled before and after the session; a process's maximum never goes
    // down.
    QCOMPARE(::getrusage(RUSAGE_SELF, &before), 0);
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=rt", ""), int(HCI_OK));
    // The test waits only for that first interim; the cancel in the hook has already stopped the
    // session.
    QVERIFY(m_collector->waitUntil([](const std::vector<Delivery> &all) {
        return !all.empty() && all.back().entry == PartialEntry;
    }));
    // A cancel from outside collects the recorder thread after the one inside the callback.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
    struct rusage after {};
    QCOMPARE(::getrusage(RUSAGE_SELF, &after), 0);

    const std::vector<Delivery> interims = m_collector->only(PartialEntry);
    QCOMPARE(interims.size(), std::size_t(1));
    // Six bytes are two characters of three bytes each, the two-character growth step of phrase
    // mode.
    QCOMPARE(segmentOf(interims.front().text).value("Text").toString(), QString::fromUtf8(line.left(6)));
    // Peak memory in KB: a generous bound, far below what all prefixes take.
    const long grownKb = after.ru_maxrss - before.ru_maxrss;
    // ru_maxrss is counted in kilobytes, so the bound is 64 MB.
    QVERIFY2(grownKb < 64 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KB").arg(grownKb)));
}

void TestHciSdk::failingCallbackEndsTheSessionWithAnError()
{
    // An exception used to leave the session thread and end the whole program.
    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0]\n一\n二\n");
    // The first result callback throws; the SDK has to catch it on its own thread.
    m_collector->hook = [](const Delivery &d) {
        if (d.entry == ResultEntry)
            throw std::bad_alloc();
    };
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The throw came after the delivery was recorded, so 一 is present while 二 never arrives.
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("一")});
    const std::vector<Delivery> errors = m_collector->only(ErrorEntry);
    QCOMPARE(errors.size(), std::size_t(1));
    QCOMPARE(errors.front().code, int(HCI_ERR_INTERNAL));
    // The error's value is 2, the script line whose result callback threw.
    QCOMPARE(errors.front().value, 2);
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK)); // collects the thread
    // The Leave guard lowered running during the throw, so no callback counts as still running.
    QCOMPARE(m_collector->running.load(), 0);

    // The recorder records again.
    m_collector->hook = nullptr;
    m_collector->clear();
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // With the hook removed, the next session delivers results again.
    QVERIFY(!m_collector->only(ResultEntry).empty());
}

void TestHciSdk::startWhileRecordingIsBusy()
{
    initSdk();
    initRecorder();
    // A ten-minute pause, the largest allowed, keeps the session busy until the cancel.
    writeScript("asr_script_chinese.txt", "[pause=600000] 很久以后\n");
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    // A second start while a session runs is refused and leaves that session running.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""),
             int(HCI_ERR_RECORDER_BUSY));
    QCOMPARE(QString::fromUtf8(hci_get_error_info(HCI_ERR_RECORDER_BUSY)),
             QStringLiteral("The recorder is already recording; cancel the current recording first."));
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
    // Cancelling an idle recorder is allowed and also returns HCI_OK.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
    // The long pause never ended, so no result was delivered.
    QVERIFY(m_collector->only(ResultEntry).empty());
}

void TestHciSdk::cancelInterruptsAPauseAndNoCallbackFollows()
{
    initSdk();
    initRecorder();
    // A ten-minute pause: were cancel to wait it out, the test would hit its time limit.
    writeScript("asr_script_chinese.txt", "[pause=0] 第一句\n[pause=600000] 第二句\n");
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitUntil([](const std::vector<Delivery> &all) {
        // SPEECH_END of the first line is the last delivery before the ten-minute pause begins.
        return !all.empty() && all.back().entry == EventEntry && all.back().code == HCI_ASR_RECORDER_EVENT_SPEECH_END;
    }));
    // Cancel must break into the pause and return at once.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
    const int count = m_collector->count();
    // Once cancel has returned, no callback is still running.
    QCOMPARE(m_collector->running.load(), 0);
    // A cancelled session reports no end of its own.
    QCOMPARE(m_collector->only(StateEntry).back().code, int(HCI_ASR_RECORDER_STATE_RECORDING));
    // A short wait gives any late callback the chance to show up in the count.
    QThread::msleep(50);
    QCOMPARE(m_collector->count(), count);
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("第一句")});
}

void TestHciSdk::noCallbackRunsAfterCancelReturns()
{
    initSdk();
    initRecorder();
    // 400 long utterances with no pause or step, so callbacks follow each other without a gap.
    QByteArray script = "[pause=0 step=0]\n";
    for (int i = 0; i < 400; ++i)
        script += "这是一句比较长的测试句子" + QByteArray::number(i) + "\n";
    writeScript("asr_script_chinese.txt", script);

    // Cancel at many different moments of a session that calls back without pause.
    for (int round = 0; round < 25; ++round) {
        m_collector->clear();
        QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=rt,continuous=yes", ""), int(HCI_OK));
        // The session races ahead and may reach the end of the script first.
        const int wanted = 1 + round * 7;
        QVERIFY(m_collector->waitUntil([wanted](const std::vector<Delivery> &all) {
            // Either enough deliveries arrived or the session already ended; the cancel is then
            // made against a finished session.
            return static_cast<int>(all.size()) >= wanted
                   || (!all.empty() && all.back().entry == StateEntry
                       && all.back().code == HCI_ASR_RECORDER_STATE_IDLE);
        }));
        QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
        // Each cancel waits until any running callback has left.
        QCOMPARE(m_collector->running.load(), 0);
        const int count = m_collector->count();
        QThread::msleep(10);
        // Nothing was delivered after cancel returned.
        QCOMPARE(m_collector->count(), count);
    }
}

void TestHciSdk::cancelFromInsideACallback()
{
    initSdk();
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0]\n一\n二\n三\n");
    // Both start at -1 so the test can tell whether the hook ran; the atomics cross from the
    // recorder thread to this thread.
    std::atomic<int> startCode{-1};
    std::atomic<int> cancelCode{-1};
    m_collector->hook = [&](const Delivery &d) {
        // Only the first result triggers the calls; cancelCode stays set afterwards and blocks a
        // second run.
        if (d.entry == ResultEntry && cancelCode.load() < 0) {
            // A start from inside a callback is refused with IN_CALLBACK.
            startCode = hci_asr_recorder_start("capkey=asr.cloud.freetalk", "");
            // A cancel from inside a callback is accepted and stops the session after this
            // callback.
            cancelCode = hci_asr_recorder_cancel();
        }
    };
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitUntil([](const std::vector<Delivery> &all) {
        return !all.empty() && all.back().entry == ResultEntry;
    }));
    // Collect the thread from outside; nothing came after the callback that cancelled.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
    QCOMPARE(startCode.load(), int(HCI_ERR_IN_CALLBACK));
    QCOMPARE(cancelCode.load(), int(HCI_OK));
    // The result that cancelled is still the last delivery: nothing followed it.
    QCOMPARE(m_collector->deliveries().back().entry, int(ResultEntry));
    QCOMPARE(texts(m_collector->only(ResultEntry)), QStringList{QString::fromUtf8("一")});

    // The recorder takes a new recording, which goes on after the delivered utterance.
    m_collector->hook = nullptr;
    m_collector->clear();
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes,continuous=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The next session starts after the utterance already delivered, with 二 and 三.
    QCOMPARE(texts(m_collector->only(ResultEntry)), QString::fromUtf8("二|三").split('|'));
}

void TestHciSdk::logRecordsCallsWithoutSecrets()
{
    // The log folder does not exist yet, two levels deep.
    const QString deep = m_dir->filePath("run/log");
    const QByteArray config =
        QStringLiteral("appKey=app-4711,developerKey=secret-0815,cloudUrl=127.0.0.1:8888,logfilepath=%1,loglevel=5")
            .arg(deep)
            .toUtf8();
    QCOMPARE(hci_init(config.constData()), int(HCI_OK));
    initRecorder();
    writeScript("asr_script_chinese.txt", "[pause=0] 记录\n");
    // A refused start is logged as well, at ERROR level with its message.
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=maybe", ""), int(HCI_ERR_CONFIG_INVALID_VALUE));
    QCOMPARE(hci_asr_recorder_start("capkey=asr.cloud.freetalk,realtime=yes", ""), int(HCI_OK));
    QVERIFY(m_collector->waitForSessionEnd());
    // The session has already ended; the cancel is there for its log line.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));

    QFile file(deep + "/hci_sdk.log");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    // The developer key's value must appear nowhere in the log.
    QVERIFY(!log.contains("secret-0815"));
    // The first line is the init call, with the developer key masked as **** and the other keys as
    // given.
    QVERIFY2(lines.value(0).contains(" INFO  hci_init(\"appKey=app-4711,developerKey=****,cloudUrl=127.0.0.1:8888,"
                                     "logfilepath=" + deep + ",loglevel=5\") = 0 (Success)"),
             qPrintable(lines.value(0)));
    // Every line starts with a local timestamp down to milliseconds.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ").match(lines.value(0)).hasMatch());
    QVERIFY(log.contains(" INFO  hci_asr_recorder_init(\"initCapkeys=asr.cloud.freetalk,dataPath=" + dataDir()
                         + "\") = 0 (Success)"));
    QVERIFY(log.contains(" ERROR hci_asr_recorder_start(\"capkey=asr.cloud.freetalk,realtime=maybe\", \"\") = 5 (The key "
                         "\"realtime\" of hci_asr_recorder_start has the invalid value \"maybe\";"));
    QVERIFY(log.contains(" INFO  hci_asr_recorder_start(\"capkey=asr.cloud.freetalk,realtime=yes\", \"\") = 0 (Success)"));
    // Level 5 also writes DEBUG lines for each recognised script line, with score and text.
    QVERIFY(log.contains(QString::fromUtf8(" DEBUG line 1 recognised, score 90: \"记录\"")));
    QVERIFY(log.contains(QString::fromUtf8(" TRACE callback 3 (result) \"记录\"")));
    QVERIFY(log.contains(" INFO  hci_asr_recorder_cancel() = 0 (Success)"));
    // Level names are padded to five characters, so INFO and WARN carry a trailing blank.
    for (const QString &line : lines)
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} (ERROR|WARN |INFO |DEBUG|TRACE) ")
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
}

void TestHciSdk::logRotatesAtItsSize()
{
    // A 1 KB log limit, with level 3 still writing the INFO line of each call.
    initSdk(QStringLiteral("logfilesize=1,loglevel=3"));
    HciCapabilityList list{};
    // Sixty calls write well over 1 KB of INFO lines, so the log rotates.
    for (int i = 0; i < 60; ++i) {
        QCOMPARE(hci_get_capability_list("asr", &list), int(HCI_OK));
        hci_free_capability_list(&list);
    }
    const QFileInfo current(QDir(logDir()).filePath("hci_sdk.log"));
    const QFileInfo previous(QDir(logDir()).filePath("hci_sdk.log.1"));
    // On rotation the full file becomes hci_sdk.log.1 and a new hci_sdk.log starts.
    QVERIFY(current.exists());
    QVERIFY(previous.exists());
    // Neither file grows past the configured kilobyte.
    QVERIFY(current.size() <= 1024);
    QVERIFY(previous.size() <= 1024);
    // The capability call logs its number of capabilities, 2, as its result text.
    QVERIFY(readLog().contains("hci_get_capability_list(\"asr\") = 0 (2 capabilities)"));
}

void TestHciSdk::logLevelZeroWritesNothing()
{
    // Level 0 writes no log at all.
    initSdk(QStringLiteral("loglevel=0"));
    HciCapabilityList list{};
    QCOMPARE(hci_get_capability_list("asr", &list), int(HCI_OK));
    hci_free_capability_list(&list);
    QCOMPARE(readLog(), QString());
}

void TestHciSdk::failedInitIsLogged()
{
    const QByteArray config =
        QStringLiteral("appKey=a,developerKey=secret-0815,cloudUrl=host:8888,logfilepath=%1,loglevel=6").arg(logDir()).toUtf8();
    // loglevel=6 is out of range, so init fails.
    QCOMPARE(hci_init(config.constData()), int(HCI_ERR_CONFIG_INVALID_VALUE));
    const QString log = readLog();
    // Even a failed init writes its ERROR line into logfilepath, with the developer key masked.
    QVERIFY2(log.contains(" ERROR hci_init(\"appKey=a,developerKey=****,cloudUrl=host:8888,logfilepath=" + logDir()
                          + ",loglevel=6\") = 5 (The key \"loglevel\" of hci_init has the invalid value \"6\";"),
             qPrintable(log));
    QVERIFY(!log.contains("secret-0815"));
}

void TestHciSdk::shippedScriptsAreValid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("firstLetter");
    QTest::addColumn<int>("lastLetter");

    // Chinese utterances must use letters of the CJK Unified Ideographs block only.
    QTest::addRow("chinese") << "asr_script_chinese.txt" << "domain=common,capkey=asr.cloud.freetalk" << 0x4E00 << 0x9FFF;
    // Traditional Mongolian script, not Cyrillic.
    QTest::addRow("mongolian") << "asr_script_mongolian.txt" << "domain=common, capkey=asr.cloud.freetalk.mongolian"
                               << 0x1800 << 0x18AF;
}

void TestHciSdk::shippedScriptsAreValid()
{
    QFETCH(QString, file);
    QFETCH(QString, config);
    QFETCH(int, firstLetter);
    QFETCH(int, lastLetter);

    // HCI_SDK_DATA_DIR names the scripts' source folder, which the build system provides.
    QFile script(QStringLiteral(HCI_SDK_DATA_DIR "/") + file);
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QByteArray content = script.readAll();
    // The build puts a copy into the program's data folder.
    QFile copy(QStringLiteral(HCI_SDK_BUILD_DATA_DIR "/") + file);
    QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
    // The build copy must match the source byte for byte.
    QCOMPARE(copy.readAll(), content);

    int utterances = 0;
    for (const QByteArray &raw : content.split('\n')) {
        // Lines are trimmed first, so indented comments and groups are recognised too.
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('['))
            line = line.mid(line.indexOf(']') + 1).trimmed();
        if (line.isEmpty())
            continue;
        ++utterances;
        for (const QChar ch : line) {
            // Checks each UTF-16 code unit; blanks and U+202F are allowed only in the Mongolian
            // script, whose range starts at 0x1800.
            const bool letter = ch.unicode() >= firstLetter && ch.unicode() <= lastLetter;
            const bool joiner = ch == QChar(0x202F) || ch == QChar(0x0020);
            QVERIFY2(letter || (firstLetter == 0x1800 && joiner),
                     qPrintable(QStringLiteral("U+%1 in %2").arg(ch.unicode(), 4, 16, QChar('0')).arg(line)));
        }
    }
    // Each shipped script needs at least 20 utterances.
    QVERIFY(utterances >= 20);

    // The recorder accepts the file as shipped.
    initSdk();
    const HciAsrRecorderCallbacks table = m_collector->table();
    // The recorder reads the source folder directly, so the files are checked exactly as shipped.
    const QByteArray init = QByteArray("initCapkeys=asr.cloud.freetalk,dataPath=") + HCI_SDK_DATA_DIR;
    QCOMPARE(hci_asr_recorder_init(init.constData(), &table), int(HCI_OK));
    // A successful start shows the whole script passed the recorder's checks.
    QCOMPARE(hci_asr_recorder_start((config + ",realtime=rt,continuous=yes").toUtf8().constData(), ""), int(HCI_OK));
    // The start has already proven the script valid; cancel ends the session without waiting for
    // all its utterances.
    QCOMPARE(hci_asr_recorder_cancel(), int(HCI_OK));
}

QTEST_GUILESS_MAIN(TestHciSdk)
#include "tst_hcisdk.moc"
