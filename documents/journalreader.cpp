/*
 * Reads a recovery journal back into a JournalReader::Document. parse() checks the 12-byte header,
 * then walks the framed records. A frame with a wrong marker, an impossible length or a bad
 * checksum, or a body that does not replay, is skipped up to the next marker; a record cut off at
 * the end marks a torn end. Replay keeps the rows with their identities and the recognised texts
 * not yet applied, and finish() adds those texts as the window would have and hands the rows to
 * the document.
 */
#include "documents/journalreader.h"

#include "documents/journalformat.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QList>

using JournalFormat::RecordType;
using State = SentencePairs::TranslationState;

namespace {

// A string list with its count checked against what is left to read: the
// stream's own reading reserves room for any count a damaged or hostile
// record claims, and runs out of memory.
bool readStringList(QDataStream &in, QStringList *list)
{
    quint32 count = 0;
    in >> count;
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // Each string takes at least its 4-byte length, so a count of 1,000,000 with 100 bytes left is
    // refused before any memory is reserved.
    if (in.status() != QDataStream::Ok || qint64(count) * 4 > left)
        return false;
    list->clear();
    list->reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            return false;
        list->append(text);
    }
    return true;
}

// The document as the records build it up.
class Replay
{
public:
    explicit Replay(JournalReader::Document &document)
        : m_document(document)
    {
    }

    // False when the payload does not parse.
    bool apply(RecordType type, QDataStream &in);
    bool applyAll(const QByteArray &records);
    void finish();

private:
    // A replayed row: its identity in the window, whether it holds an interim phrase, and the
    // content to restore.
    struct Row
    {
        quint64 id = 0;
        bool interim = false;
        SentencePairs::RestoredRow content;
    };
    // A text from a Recognized record, kept until an Applied record with the same recording and
    // sequence removes it.
    struct Delivered
    {
        qint32 recording = 0;
        qint32 sequence = 0;
        bool final = true;
        QString text;
    };

    // Searches from the end and returns the last row with that identity, or -1.
    int rowOf(quint64 id) const
    {
        for (int row = m_rows.size() - 1; row >= 0; --row) {
            if (m_rows.at(row).id == id)
                return row;
        }
        return -1;
    }
    // The last interim row, or -1; addDelivered() overwrites it.
    int interimRow() const
    {
        for (int row = m_rows.size() - 1; row >= 0; --row) {
            if (m_rows.at(row).interim)
                return row;
        }
        return -1;
    }
    void addDelivered(const Delivered &text);

    JournalReader::Document &m_document;
    QVector<Row> m_rows;
    QList<Delivered> m_delivered;   // delivered, not yet applied
};

// The records of a batch: (length, body) after one another.
bool Replay::applyAll(const QByteArray &records)
{
    int pos = 0;
    while (pos < records.size()) {
        if (records.size() - pos < 4)
            return false;
        QDataStream lengthStream(records.mid(pos, 4));
        quint32 length = 0;
        lengthStream >> length;
        // A body holds at least 9 bytes (type and time); a length reaching past the batch's end,
        // e.g. 30 with 20 bytes left, fails the batch.
        if (length < 9 || qint64(length) > qint64(records.size()) - pos - 4)
            return false;
        QDataStream in(QByteArray::fromRawData(records.constData() + pos + 4, int(length)));
        in.setVersion(QDataStream::Qt_5_15);
        quint8 type = 0;
        qint64 time = 0;
        in >> type >> time;
        // A batch nested in a batch is refused, and applying stops at the first entry that fails.
        if (RecordType(type) == RecordType::Batch || !apply(RecordType(type), in))
            return false;
        pos += 4 + int(length);
    }
    return true;
}

bool Replay::apply(RecordType type, QDataStream &in)
{
    quint64 id = 0;
    switch (type) {
    case RecordType::Batch: {
        QByteArray records;
        in >> records;
        // Entries inside a batch carry no checksum of their own; the checksum of the frame around
        // the batch covers them.
        return in.status() == QDataStream::Ok && applyAll(records);
    }
    case RecordType::Document: {
        qint32 encoding = 0;
        in >> m_document.name >> m_document.untitled >> encoding;
        m_document.encoding = encoding;
        return in.status() == QDataStream::Ok;
    }
    case RecordType::Snapshot: {
        QStringList sources;
        QStringList translations;
        QByteArray states;
        in >> id;
        if (!readStringList(in, &sources) || !readStringList(in, &translations))
            return false;
        in >> states;
        if (in.status() != QDataStream::Ok || sources.size() != translations.size())
            return false;
        QDataStream stateStream(states);
        stateStream.setVersion(QDataStream::Qt_5_15);
        QVector<Row> rows(sources.size());
        for (int i = 0; i < rows.size(); ++i) {
            Row &row = rows[i];
            // Identities are taken as consecutive from the first: 40 gives 40, 41, 42; a first
            // identity of 0 leaves every row at 0.
            row.id = id == 0 ? 0 : id + quint64(i);
            row.content.source = sources.at(i);
            row.content.translation = translations.at(i);
            quint8 state = 0;
            qint32 language = 0;
            stateStream >> state >> row.content.failureReason >> row.content.failedServer >> language >> row.interim;
            row.content.state = State(state);
            row.content.requestLanguage = language;
        }
        if (stateStream.status() != QDataStream::Ok)
            return false;
        // A snapshot replaces every row replayed so far.
        m_rows = rows;
        m_document.clean = false;
        return true;
    }
    case RecordType::Insert: {
        quint64 before = 0;
        Row row;
        in >> id >> before >> row.content.source >> row.content.translation >> row.interim;
        if (in.status() != QDataStream::Ok)
            return false;
        if (rowOf(id) >= 0)
            return true; // already there: the snapshot that opened the file had it
        row.id = id;
        // Behind the sentence before it; at the end when that one is unknown.
        const int previous = before == 0 ? -1 : rowOf(before);
        // before == 0 puts the row first; a predecessor found at index 2 puts it at 3; an unknown
        // predecessor appends it.
        const int at = before == 0 ? 0 : (previous < 0 ? m_rows.size() : previous + 1);
        m_rows.insert(at, row);
        m_document.clean = false;
        return true;
    }
    case RecordType::Remove: {
        in >> id;
        const int row = rowOf(id);
        if (row >= 0)
            m_rows.remove(row);
        m_document.clean = false;
        return in.status() == QDataStream::Ok;
    }
    case RecordType::Source: {
        QString text;
        bool interim = false;
        in >> id >> text >> interim;
        if (in.status() != QDataStream::Ok)
            return false;
        const int row = rowOf(id);
        if (row >= 0) {
            m_rows[row].content.source = text;
            m_rows[row].interim = interim;
        }
        m_document.clean = false;
        return true;
    }
    case RecordType::Translation: {
        QString text;
        in >> id >> text;
        if (in.status() != QDataStream::Ok)
            return false;
        const int row = rowOf(id);
        if (row >= 0)
            m_rows[row].content.translation = text;
        m_document.clean = false;
        return true;
    }
    case RecordType::State: {
        quint8 state = 0;
        QString reason;
        QString server;
        qint32 language = 0;
        in >> id >> state >> reason >> server >> language;
        // EditedByHand is the highest state accepted; a larger value makes the record invalid. A
        // State record leaves clean as it was.
        if (in.status() != QDataStream::Ok || state > quint8(State::EditedByHand))
            return false;
        const int row = rowOf(id);
        if (row >= 0) {
            SentencePairs::RestoredRow &content = m_rows[row].content;
            content.state = State(state);
            content.failureReason = reason;
            content.failedServer = server;
            content.requestLanguage = language;
        }
        return true;
    }
    case RecordType::Clear:
        m_rows.clear();
        m_document.clean = false;
        return true;
    case RecordType::Saved: {
        QString fileName;
        in >> fileName;
        if (in.status() != QDataStream::Ok)
            return false;
        m_document.name = fileName;
        m_document.untitled = false;
        // Stays clean until a later change record sets it false again.
        m_document.clean = true;
        return true;
    }
    case RecordType::Recognized: {
        Delivered text;
        in >> text.recording >> text.sequence >> text.final >> text.text;
        if (in.status() != QDataStream::Ok)
            return false;
        m_delivered.append(text);
        return true;
    }
    case RecordType::Applied: {
        qint32 recording = 0;
        qint32 sequence = 0;
        in >> recording >> sequence;
        if (in.status() != QDataStream::Ok)
            return false;
        // Only the first matching delivery is removed; an Applied without a matching Recognized
        // changes nothing.
        for (int i = 0; i < m_delivered.size(); ++i) {
            if (m_delivered.at(i).recording == recording && m_delivered.at(i).sequence == sequence) {
                m_delivered.removeAt(i);
                break;
            }
        }
        return true;
    }
    }
    // The caller treats this like damage and skips to the next marker.
    return false; // a type this version does not know
}

// As the window would have taken it: a final text replaces the interim
// phrase before it, an interim text the previous interim phrase.
void Replay::addDelivered(const Delivered &text)
{
    // Rows "hello" and interim "wor" with a final "world" delivered: the interim row becomes
    // "world", no longer interim, waiting for translation; with no interim row a new row is
    // appended.
    const int interim = interimRow();
    if (interim >= 0) {
        m_rows[interim].content.source = text.text;
        m_rows[interim].interim = !text.final;
        m_rows[interim].content.state = State::Waiting;
    } else {
        Row row;
        row.interim = !text.final;
        row.content.source = text.text;
        row.content.state = State::Waiting;
        m_rows.append(row);
    }
    m_document.clean = false;
}

void Replay::finish()
{
    // Deliveries still listed here were never applied before the journal ended, so they are added
    // in the order they came.
    for (const Delivered &text : qAsConst(m_delivered))
        addDelivered(text);
    m_document.rows.clear();
    m_document.rows.reserve(m_rows.size());
    for (Row &row : m_rows) {
        SentencePairs::RestoredRow &content = row.content;
        // The phrase on screen is what the user said; requests that were on
        // their way are sent again.
        if (row.interim || content.state == State::Translating)
            content.state = State::Waiting;
        m_document.rows.append(content);
    }
}

} // namespace

JournalReader::Document JournalReader::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Document document;
        // A file that cannot be opened gives a document whose problem is the system's reason.
        document.problem = file.errorString();
        return document;
    }
    return parse(file.readAll());
}

JournalReader::Document JournalReader::parse(const QByteArray &bytes)
{
    Document document;
    const int headerSize = JournalFormat::MagicSize + 4;
    // Twelve bytes: the 8 magic bytes and the 32-bit version.
    if (bytes.size() < headerSize || !bytes.startsWith(QByteArray(JournalFormat::Magic, JournalFormat::MagicSize))) {
        document.problem = QCoreApplication::translate("JournalReader", "It is not a recovery journal.");
        return document;
    }
    QDataStream versionStream(bytes.mid(JournalFormat::MagicSize, 4));
    quint32 version = 0;
    versionStream >> version;
    // A newer format is not replayed at all; parse() returns before finish() runs.
    if (version > JournalFormat::Version) {
        document.newerVersion = true;
        return document;
    }

    // The marker as its four big-endian bytes, for searching the raw data.
    QByteArray marker;
    {
        QDataStream stream(&marker, QIODevice::WriteOnly);
        stream << JournalFormat::RecordMarker;
    }
    Replay replay(document);
    qint64 lastTime = 0;
    int pos = headerSize;
    bool skipping = false;   // inside a damaged stretch, counted once
    // A run of damaged records counts once: two bad frames and then a good one add 1 to
    // skippedRecords. The search starts one byte past pos, so the position always moves on, to the
    // end when no marker follows.
    auto skip = [&] {
        if (!skipping)
            ++document.skippedRecords;
        skipping = true;
        const int next = bytes.indexOf(marker, pos + 1);
        pos = next < 0 ? bytes.size() : next;
    };
    while (pos < bytes.size()) {
        if (bytes.size() - pos < JournalFormat::FrameSize) {
            document.tornEnd = true;
            break;
        }
        QDataStream frame(bytes.mid(pos, JournalFormat::FrameSize));
        quint32 recordMarker = 0;
        quint32 length = 0;
        quint32 checksum = 0;
        frame >> recordMarker >> length >> checksum;
        // MaxBodySize bounds what a damaged length field may claim.
        if (recordMarker != JournalFormat::RecordMarker || length < 9 || length > JournalFormat::MaxBodySize) {
            skip();
            continue;
        }
        if (qint64(bytes.size()) - pos - JournalFormat::FrameSize < qint64(length)) {
            // Cut off: the last record, unless a whole record follows its start.
            if (bytes.indexOf(marker, pos + 1) < 0) {
                document.tornEnd = true;
                break;
            }
            skip();
            continue;
        }
        const char *body = bytes.constData() + pos + JournalFormat::FrameSize;
        // The checksum also rejects marker bytes that the search found inside some payload.
        if (JournalFormat::crc32(body, int(length)) != checksum) {
            skip();
            continue;
        }
        QDataStream in(QByteArray::fromRawData(body, int(length)));
        in.setVersion(QDataStream::Qt_5_15);
        quint8 type = 0;
        qint64 time = 0;
        in >> type >> time;
        // False also for unknown types and payloads that do not parse.
        if (!replay.apply(RecordType(type), in)) {
            skip();
            continue;
        }
        // A good record ends the damaged run, so the next damage counts again.
        skipping = false;
        // Only top-level records set the time; entries inside a batch have theirs read but
        // ignored.
        lastTime = std::max(lastTime, time);
        pos += JournalFormat::FrameSize + int(length);
    }
    // Runs after a torn end or skipped records as well, so everything replayed is kept.
    replay.finish();
    // With no record replayed lastTime stays 0 and lastChange is left unset.
    if (lastTime > 0)
        document.lastChange = QDateTime::fromMSecsSinceEpoch(lastTime, Qt::UTC);
    return document;
}
