/*
 * Tests the recovery journal. Each test attaches a DocumentJournal to a fresh MdiChild and drives
 * changes through the window's SentencePairs and list models. It then either reads the file back
 * with JournalReader::read, or gives JournalReader::parse byte copies that are cut short or
 * altered. compare is the shared check that a read-back document matches the live pairs row by
 * row. Some tests call the journal's recognized, applied and batch methods directly to test replay
 * of delivered text the window had not yet taken.
 */
#include "app/globals.h"
#include "documents/documentjournal.h"
#include "documents/journalformat.h"
#include "documents/journalreader.h"
#include "documents/mdichild.h"

#include <QDataStream>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using State = SentencePairs::TranslationState;

// The recovery journal: what a window records can be read back exactly, and
// a journal cut off or damaged anywhere gives back what it can and says so.
class tst_DocumentJournal : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a new temporary directory and a window on which newFile has run, with
    // textMode set to 1 first; nothing is journalled until attachJournal.
    void init();
    // Destroys the window first and the directory last, so the journal's folder still exists while
    // the window and journal are torn down.
    void cleanup();

    void readsBackEveryChange_data();
    void readsBackEveryChange();
    void cutOffAnywhereLosesOnlyTheLastChange();
    void damagedRecordSpoilsOnlyItsSentence();
    void unreadableJournals_data();
    void unreadableJournals();
    void deliveredTextNotYetTakenIsAdded();
    void appliedTextAndItsChangeSurviveTogether();
    void writeFailureIsReportedOnceAndChangesGoOn();
    void discardRemovesTheFile();
    void emptyWindowLeavesNoFile();

private:
    QString journalPath() const { return dir->filePath(QStringLiteral("test.vjournal")); }
    // The journal is kept as a shared pointer so the test can call recognized, applied, discard
    // and the batch methods on the same object the window writes through.
    void attachJournal();
    // A missing file reads as an empty array, so the size is 0 before the first record is written.
    QByteArray journalBytes() const;
    // QCOMPARE inside this helper returns only from the helper; callers must check
    // QTest::currentTestFailed themselves.
    static void compare(const JournalReader::Document &document, const SentencePairs &pairs);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MdiChild> child;
    std::shared_ptr<DocumentJournal> journal;
};

void tst_DocumentJournal::init()
{
    textMode = 1;
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    child = std::make_unique<MdiChild>();
    child->newFile();
}

void tst_DocumentJournal::cleanup()
{
    child.reset();
    journal.reset();
    dir.reset();
}

void tst_DocumentJournal::attachJournal()
{
    journal = std::make_shared<DocumentJournal>(journalPath());
    child->setJournal(journal);
}

QByteArray tst_DocumentJournal::journalBytes() const
{
    QFile file(journalPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DocumentJournal::compare(const JournalReader::Document &document, const SentencePairs &pairs)
{
    QCOMPARE(document.rows.size(), pairs.size());
    for (int row = 0; row < pairs.size(); ++row) {
        const SentencePairs::RestoredRow &restored = document.rows.at(row);
        QCOMPARE(restored.source, pairs.sources().at(row));
        QCOMPARE(restored.translation, pairs.translations().at(row));
        // Requests on their way come back waiting, to be sent again.
        State expected = pairs.translationState(row);
        // A row in the Translating state or still interim is expected back as Waiting; the failure
        // reason is compared only for rows that end up Failed.
        if (expected == State::Translating || pairs.isInterim(row))
            expected = State::Waiting;
        QCOMPARE(int(restored.state), int(expected));
        if (expected == State::Failed)
            QCOMPARE(restored.failureReason, pairs.failureReason(row));
    }
}

void tst_DocumentJournal::readsBackEveryChange_data()
{
    // Three fixed seeds keep the random runs reproducible, and the seed appears in the row name.
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {2u, 31u, 500u})
        QTest::addRow("seed-%u", seed) << seed;
}

// Random dictation, translation and editing; after every step the journal
// read back holds exactly the window's content.
void tst_DocumentJournal::readsBackEveryChange()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    attachJournal();
    SentencePairs &pairs = *child->pairs();
    // Row index of the sentence still being dictated, or -1 when there is none; any insert,
    // removal, clear or setAll resets it because row indices may shift.
    int interim = -1;
    for (int step = 0; step < 400; ++step) {
        const int size = pairs.size();
        // Row is -1 on an empty list, so every operation that needs a row is skipped. The
        // operation number 0..99 picks a band: under 25 appends, under 35 dictates, under 50
        // translates or fails, and so on.
        const int row = size > 0 ? random.bounded(size) : -1;
        const int operation = random.bounded(100);
        if (operation < 25) {
            pairs.append(QStringLiteral("句%1").arg(step));
            pairs.markWaiting(pairs.size() - 1, random.bounded(2));
        } else if (operation < 35) {
            if (interim < 0) {
                pairs.append(QStringLiteral("说"), true);
                interim = pairs.size() - 1;
            } else if (interim < size) {
                pairs.setSource(interim, pairs.sources().at(interim) + QStringLiteral("话"));
                if (random.bounded(3) == 0) {
                    pairs.setInterim(interim, false);
                    interim = -1;
                }
            }
        } else if (operation < 50 && row >= 0) {
            const SentencePairs::SentenceId id = pairs.idAt(row);
            // One translation in four fails instead of placing text.
            if (random.bounded(4) == 0)
                pairs.markFailed(id, pairs.sourceEdits(row), pairs.translationEdits(row),
                                 QStringLiteral("Connection refused"), QStringLiteral("zh>mn default"), 0);
            else
                pairs.placeTranslation(id, QStringLiteral("ᠮᠣᠩᠭᠣᠯ %1").arg(step), pairs.sourceEdits(row),
                                       pairs.translationEdits(row));
        } else if (operation < 60 && row >= 0) {
            // Edits made through the list models rather than through pairs must reach the journal
            // as well.
            child->model1->setData(child->model1->index(row, 0), QStringLiteral("改%1").arg(step));
        } else if (operation < 68 && row >= 0) {
            child->model2->setData(child->model2->index(row, 0), QStringLiteral("手%1").arg(step));
        } else if (operation < 76) {
            // bounded(size + 1) also allows inserting after the last row.
            pairs.insert(size > 0 ? random.bounded(size + 1) : 0, QStringLiteral(" "), QStringLiteral(" "));
            interim = -1;
        } else if (operation < 86 && row >= 0) {
            pairs.removeAt(row);
            interim = -1;
        } else if (operation < 88) {
            pairs.clear();
            interim = -1;
        } else if (operation < 90) {
            pairs.setAll({QStringLiteral("载入"), QStringLiteral("文件")}, {QStringLiteral("ᠨᠢᠭᠡ")});
            interim = -1;
        } else if (operation < 92 && row >= 0) {
            pairs.markTranslating(pairs.idAt(row), pairs.sourceEdits(row), pairs.translationEdits(row));
        }
        if (pairs.isEmpty())
            continue; // an empty window may have no journal yet
        compare(JournalReader::read(journalPath()), pairs);
        // compare's failures end only compare, so the step and operation are added here before the
        // test stops.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after step %1 (operation %2)").arg(step).arg(operation)));
    }
}

// A process killed while writing leaves its last record torn: whatever the
// cut, the journal reads as the content before or after the change being
// written, never as anything else.
void tst_DocumentJournal::cutOffAnywhereLosesOnlyTheLastChange()
{
    attachJournal();
    SentencePairs &pairs = *child->pairs();
    // Journal size in bytes after a change, with the content the window held at that moment.
    struct Step
    {
        qint64 size;
        QStringList sources;
        QStringList translations;
    };
    QList<Step> steps;
    for (int i = 0; i < 30; ++i) {
        // Every third step translates the sentence i / 3. For example, i = 5 translates row 1 when
        // rows 0, 1, 3 and 4 have been appended.
        if (i % 3 == 2)
            pairs.placeTranslation(pairs.idAt(i / 3), QStringLiteral("ᠨᠢᠭᠡ%1").arg(i), 0, 0);
        else
            pairs.append(QStringLiteral("第%1句").arg(i));
        steps.append({journalBytes().size(), pairs.sources(), pairs.translations()});
    }
    const QByteArray bytes = journalBytes();
    for (int step = 1; step < steps.size(); ++step) {
        // Only cuts strictly inside a change's bytes are tried: from one past the previous step's
        // size up to one short of this step's size.
        for (qint64 cut = steps.at(step - 1).size + 1; cut < steps.at(step).size; ++cut) {
            const JournalReader::Document document = JournalReader::parse(bytes.left(int(cut)));
            // A journal cut short is reported as a torn end, never as a skipped record.
            QCOMPARE(document.skippedRecords, 0);
            QStringList sources;
            QStringList translations;
            for (const SentencePairs::RestoredRow &row : document.rows) {
                sources << row.source;
                translations << row.translation;
            }
            // A change of two records may be cut between them, cleanly.
            const bool before = sources == steps.at(step - 1).sources
                                && translations == steps.at(step - 1).translations;
            const bool after = sources == steps.at(step).sources && translations == steps.at(step).translations;
            QVERIFY2(before || after, qPrintable(QStringLiteral("cut at %1 of step %2").arg(cut).arg(step)));
            // If the reader reports no torn end, the content must already be the state after the
            // change.
            QVERIFY(document.tornEnd || after);
        }
    }
}

// Flips one byte inside the second sentence's record and expects the reader to skip only that
// record. The translation placed by id on the third sentence must still land on it, though it is
// now row 1.
void tst_DocumentJournal::damagedRecordSpoilsOnlyItsSentence()
{
    attachJournal();
    SentencePairs &pairs = *child->pairs();
    pairs.append(QStringLiteral("甲"));
    const qint64 before = journalBytes().size();
    pairs.append(QStringLiteral("乙乙乙乙乙乙乙乙"));
    const qint64 after = journalBytes().size();
    pairs.append(QStringLiteral("丙"));
    pairs.placeTranslation(pairs.idAt(2), QStringLiteral("ᠭᠤᠷᠪᠠ"), 0, 0);

    QByteArray bytes = journalBytes();
    // The index is the midpoint between the journal's size before and after the second append, so
    // it lies inside that record's bytes.
    bytes[int((before + after) / 2)] = char(bytes.at(int((before + after) / 2)) ^ 0x5A);
    const JournalReader::Document document = JournalReader::parse(bytes);
    QCOMPARE(document.skippedRecords, 1);
    QVERIFY(!document.tornEnd);
    QCOMPARE(document.rows.size(), 2);
    QCOMPARE(document.rows.at(0).source, QStringLiteral("甲"));
    QCOMPARE(document.rows.at(1).source, QStringLiteral("丙"));
    QCOMPARE(document.rows.at(1).translation, QStringLiteral("ᠭᠤᠷᠪᠠ"));
}

void tst_DocumentJournal::unreadableJournals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<bool>("problem");

    QByteArray newer = JournalFormat::header();
    // Setting the header byte at MagicSize + 3 to Version + 1 must make the reader report a newer
    // version rather than a problem.
    newer[JournalFormat::MagicSize + 3] = char(JournalFormat::Version + 1);
    QTest::addRow("newer-version") << newer + QByteArray(100, 'x') << true << false;
    QTest::addRow("not-a-journal") << QByteArray("hello world, not a journal") << false << true;
    // An empty file and text without a header both give a problem string; garbage after a valid
    // header gives none.
    QTest::addRow("empty-file") << QByteArray() << false << true;
    // Garbage after a good header: no record, but no crash and no hang.
    QTest::addRow("garbage-records") << JournalFormat::header() + QByteArray(5000, '\xFF') << false << false;
    // Found by fuzzing: a well-framed snapshot claiming four billion
    // sentences ran the reader out of memory.
    QByteArray hugeCount;
    {
        QDataStream stream(&hugeCount, QIODevice::WriteOnly);
        // The payload of a validly framed snapshot record whose sentence count is far beyond what
        // the data holds.
        stream << quint64(1) << quint32(0xFFFFFFF0);
    }
    QTest::addRow("snapshot-claiming-billions-of-sentences")
        << JournalFormat::header() + JournalFormat::frame(JournalFormat::RecordType::Snapshot, 0, hugeCount) << false
        << false;
    // Hand-written record bytes after a valid header; the reader must return with no rows and no
    // problem.
    QTest::addRow("huge-length")
        << JournalFormat::header() + QByteArray::fromHex("4A524543FFFFFFF000000000") + QByteArray(64, 'a') << false
        << false;
}

void tst_DocumentJournal::unreadableJournals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, newer);
    QFETCH(bool, problem);
    const JournalReader::Document document = JournalReader::parse(bytes);
    QCOMPARE(document.newerVersion, newer);
    // Each row must leave the document empty; newerVersion and problem are checked independently.
    QCOMPARE(!document.problem.isEmpty(), problem);
    QVERIFY(document.rows.isEmpty());
}

// Text the recogniser delivered but the window had not taken when the
// program ended is added as the window would have added it.
void tst_DocumentJournal::deliveredTextNotYetTakenIsAdded()
{
    attachJournal();
    SentencePairs &pairs = *child->pairs();
    // Delivery 10 is applied and taken into the window as an interim sentence. Delivery 11 extends
    // it, 12 finishes it with longer text, 13 starts a second sentence, and 14 is an unfinished
    // third. Replay gives three Waiting rows.
    journal->recognized(1, 10, false, QStringLiteral("草"));
    journal->applied(1, 10);
    pairs.append(QStringLiteral("草"), true);
    journal->recognized(1, 11, false, QStringLiteral("草原上"));
    journal->recognized(1, 12, true, QStringLiteral("草原上的天气"));
    journal->recognized(1, 13, true, QStringLiteral("变化很快"));
    journal->recognized(1, 14, false, QStringLiteral("明"));
    const JournalReader::Document document = JournalReader::read(journalPath());
    QCOMPARE(document.rows.size(), 3);
    QCOMPARE(document.rows.at(0).source, QStringLiteral("草原上的天气"));
    QCOMPARE(document.rows.at(1).source, QStringLiteral("变化很快"));
    QCOMPARE(document.rows.at(2).source, QStringLiteral("明")); // what was said is kept
    for (const SentencePairs::RestoredRow &row : document.rows)
        QCOMPARE(int(row.state), int(State::Waiting));
}

// Before, the note that a text was applied went out ahead of the change it
// made: a kill between them lost the sentence; written after it, a kill
// between them would add it twice. Cut anywhere, the sentence is there once.
void tst_DocumentJournal::appliedTextAndItsChangeSurviveTogether()
{
    // The append, markWaiting and applied note are written between beginBatch and endBatch. A cut
    // anywhere must then yield either the replayed delivery or the applied change, never both and
    // never neither.
    attachJournal();
    SentencePairs &pairs = *child->pairs();
    pairs.append(QStringLiteral("前"));
    journal->recognized(1, 7, true, QStringLiteral("说的话"));
    const qint64 before = journalBytes().size();
    journal->beginBatch();
    pairs.append(QStringLiteral("说的话"));
    pairs.markWaiting(1, 0);
    journal->applied(1, 7);
    journal->endBatch();
    const QByteArray bytes = journalBytes();
    // The loop covers the cut at `before`, where the batch is absent and the recognized record
    // alone supplies the second row, up to the full file.
    for (qint64 cut = before; cut <= bytes.size(); ++cut) {
        const JournalReader::Document document = JournalReader::parse(bytes.left(int(cut)));
        QStringList rows;
        for (const auto &row : document.rows)
            rows << row.source;
        QVERIFY2(document.rows.size() == 2, qPrintable(QStringLiteral("cut %1 of %2 (from %3): %4").arg(cut).arg(bytes.size()).arg(before).arg(rows.join(QLatin1Char(',')))));
        QCOMPARE(document.rows.at(1).source, QStringLiteral("说的话"));
    }
}

void tst_DocumentJournal::writeFailureIsReportedOnceAndChangesGoOn()
{
#ifdef Q_OS_LINUX
    // /dev/full takes the file open and fails every write: a full disk.
    journal = std::make_shared<DocumentJournal>(QStringLiteral("/dev/full"));
#else
    // A file in a folder that does not exist cannot be created.
    journal = std::make_shared<DocumentJournal>(dir->filePath(QStringLiteral("missing/folder/test.vjournal")));
#endif
    QSignalSpy failed(journal.get(), &DocumentJournal::writeFailed);
    child->setJournal(journal);
    for (int i = 0; i < 5; ++i)
        child->pairs()->append(QStringLiteral("句%1").arg(i));
    // Five appends fail to write, yet writeFailed is emitted exactly once with a message, and the
    // window still holds all five sentences.
    QCOMPARE(failed.count(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(child->pairs()->size(), 5);
}

void tst_DocumentJournal::discardRemovesTheFile()
{
    attachJournal();
    child->pairs()->append(QStringLiteral("句"));
    QVERIFY(QFile::exists(journalPath()));
    // Once discarded, the journal writes nothing: a later change must not recreate the file.
    journal->discard();
    QVERIFY(!QFile::exists(journalPath()));
    child->pairs()->append(QStringLiteral("再"));
    QVERIFY(!QFile::exists(journalPath()));
}

void tst_DocumentJournal::emptyWindowLeavesNoFile()
{
    attachJournal();
    // Starting a new empty document with a journal attached must not create the journal file.
    child->newFile();
    QVERIFY(!QFile::exists(journalPath()));
}

QTEST_MAIN(tst_DocumentJournal)
#include "tst_documentjournal.moc"
