/*
 * Writes a document window's recovery journal. attach() turns each change signal of the sentence
 * list into a record, and recognized(), applied(), saved() and documentNamed() add records of
 * their own. Every record passes through write(), which opens the file lazily through
 * openLocked(): the header, a Document record and, on the GUI thread, a snapshot of the rows. It
 * then frames the record at once, or between beginBatch() and endBatch() collects it for a single
 * Batch record. m_mutex guards the file and its state for one record at a time; m_syncMutex,
 * always taken before m_mutex, keeps sync() from using a descriptor that discard() or the
 * destructor closes.
 */
#include "documents/documentjournal.h"

#include "documents/sentencepairs.h"

#include <QDataStream>
#include <QDateTime>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using JournalFormat::RecordType;

namespace {

// Streams the values one after another in QDataStream 5.15 form; the reader's matching case must
// read the same types in the same order, e.g. a Remove payload holds only the identity.
template<typename... Values>
QByteArray payload(const Values &...values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    (stream << ... << values);
    return bytes;
}

} // namespace

DocumentJournal::DocumentJournal(const QString &fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
}

DocumentJournal::~DocumentJournal()
{
    // Taking the sync lock first waits for a running sync() before its descriptor is closed;
    // sync() and discard() take the two locks in the same order, so they cannot deadlock.
    std::lock_guard<std::mutex> syncLock(m_syncMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file.close();
}

void DocumentJournal::attach(const SentencePairs *pairs)
{
    m_pairs = pairs;
    // An inserted row whose translation state is not NotRequested also gets a State record right
    // after its Insert, so a replay restores its request state as well.
    connect(pairs, &SentencePairs::rowsInserted, this, [this](int first, int count) {
        for (int row = first; row < first + count; ++row) {
            write(RecordType::Insert, payload(m_pairs->idAt(row), m_pairs->idAt(row - 1), m_pairs->sources().at(row),
                                              m_pairs->translations().at(row), m_pairs->isInterim(row)));
            if (m_pairs->translationState(row) != SentencePairs::TranslationState::NotRequested)
                write(RecordType::State, payload(m_pairs->idAt(row), quint8(m_pairs->translationState(row)),
                                                 m_pairs->failureReason(row), m_pairs->failedServer(row),
                                                 qint32(m_pairs->requestLanguage(row))));
        }
    });
    // Recorded before the rows go, while idAt() still names them.
    connect(pairs, &SentencePairs::rowsAboutToBeRemoved, this, [this](int first, int count) {
        for (int row = first; row < first + count; ++row)
            write(RecordType::Remove, payload(m_pairs->idAt(row)));
    });
    connect(pairs, &SentencePairs::sourceChanged, this, [this](int row) {
        write(RecordType::Source, payload(m_pairs->idAt(row), m_pairs->sources().at(row), m_pairs->isInterim(row)));
    });
    connect(pairs, &SentencePairs::translationChanged, this, [this](int row) {
        write(RecordType::Translation, payload(m_pairs->idAt(row), m_pairs->translations().at(row)));
    });
    connect(pairs, &SentencePairs::translationStateChanged, this, [this](int row) {
        write(RecordType::State, payload(m_pairs->idAt(row), quint8(m_pairs->translationState(row)),
                                         m_pairs->failureReason(row), m_pairs->failedServer(row),
                                         qint32(m_pairs->requestLanguage(row))));
    });
    // A reset writes the whole content anew instead of single changes.
    connect(pairs, &SentencePairs::reset, this, &DocumentJournal::snapshot);
}

QByteArray DocumentJournal::documentPayloadLocked() const
{
    return payload(m_documentName, m_untitled, qint32(m_encoding));
}

void DocumentJournal::documentNamed(const QString &name, bool untitled, int encoding)
{
    {
        // Scoped so the record lock is released before write(), which takes it again (std::mutex
        // is not recursive); the fields are kept even while the file is closed, so the Document
        // record written on opening carries the latest name.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_documentName = name;
        m_untitled = untitled;
        m_encoding = encoding;
        // Named before anything was said: the file is made with the first change.
        if (!m_file.isOpen())
            return;
    }
    write(RecordType::Document, payload(name, untitled, qint32(encoding)));
}

bool DocumentJournal::writeLocked(const QByteArray &bytes)
{
    // Only a write of every byte marks the file for the next sync; a short or failed write is
    // reported instead.
    if (m_file.write(bytes) == bytes.size()) {
        m_dirty = true;
        return true;
    }
    // Reported once; dictation goes on, and later records are tried.
    const QString reason = m_file.errorString().isEmpty() ? tr("unknown error") : m_file.errorString();
    m_file.unsetError();
    if (!m_failureReported) {
        m_failureReported = true;
        emit writeFailed(reason);
    }
    return false;
}

bool DocumentJournal::writeSnapshotLocked(qint64 time)
{
    if (!m_pairs)
        return true;
    QByteArray states;
    {
        QDataStream stream(&states, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        for (int row = 0; row < m_pairs->size(); ++row) {
            // Five fields per row, in the order the reader's Snapshot case takes them back: state,
            // failure reason, server, language, interim.
            stream << quint8(m_pairs->translationState(row)) << m_pairs->failureReason(row)
                   << m_pairs->failedServer(row) << qint32(m_pairs->requestLanguage(row)) << m_pairs->isInterim(row);
        }
    }
    // Only the first row's identity is stored; the reader numbers the rows from it as first + 0,
    // first + 1 and so on.
    return writeLocked(JournalFormat::frame(
        RecordType::Snapshot, time, payload(m_pairs->idAt(0), m_pairs->sources(), m_pairs->translations(), states)));
}

void DocumentJournal::snapshot()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_discarded)
        return;
    // A file opened now starts with the snapshot already.
    if (m_file.isOpen())
        writeSnapshotLocked(QDateTime::currentMSecsSinceEpoch());
    else
        openLocked();
}

// Opens the file on the first record: the header, the document's name and,
// on the GUI thread (the only one that may read the sentences), everything
// the window holds already, so that the journal stands on its own.
bool DocumentJournal::openLocked()
{
    if (m_file.isOpen())
        return true;
    // Truncate gives each opening an empty file; Unbuffered makes each QFile::write one call to
    // the system. After a failed open every later record tries again, but only the first failure
    // is signalled.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (!m_failureReported) {
            m_failureReported = true;
            emit writeFailed(m_file.errorString());
        }
        return false;
    }
    const qint64 time = QDateTime::currentMSecsSinceEpoch();
    if (!writeLocked(JournalFormat::header()
                     + JournalFormat::frame(RecordType::Document, time, documentPayloadLocked()))) {
        return false;
    }
    // The snapshot shares the Document record's time; it is left out off the GUI thread and for an
    // empty window.
    if (QThread::currentThread() == thread() && m_pairs && !m_pairs->isEmpty())
        return writeSnapshotLocked(time);
    return true;
}

void DocumentJournal::write(RecordType type, const QByteArray &data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_discarded)
        return;
    const bool wasOpen = m_file.isOpen();
    if (!openLocked())
        return;
    // The snapshot that opened the file holds this change already.
    if (!wasOpen && type != RecordType::Recognized && type != RecordType::Applied && type != RecordType::Document)
        return;
    const qint64 time = QDateTime::currentMSecsSinceEpoch();
    // Collected only on the GUI thread, so a recognised text from another thread goes to the file
    // at once, even inside a batch. Each entry is a 32-bit length and the bare body, with no
    // marker or checksum; the frame around the whole batch checks them.
    if (m_batchDepth > 0 && QThread::currentThread() == thread()) {
        const QByteArray body = JournalFormat::body(type, time, data);
        QDataStream stream(&m_batch, QIODevice::Append);
        stream << quint32(body.size());
        m_batch += body;
    } else {
        writeLocked(JournalFormat::frame(type, time, data));
    }
}

void DocumentJournal::beginBatch()
{
    Q_ASSERT(QThread::currentThread() == thread());
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_batchDepth;
}

void DocumentJournal::endBatch()
{
    Q_ASSERT(QThread::currentThread() == thread());
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the outermost endBatch() writes: begin, begin, end leaves the depth at 1 and collecting
    // goes on; an endBatch() without a beginBatch() does nothing.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    // One record around them: a reader takes all of them or none, also when
    // the write was cut short.
    if (!m_batch.isEmpty() && !m_discarded && m_file.isOpen())
        writeLocked(JournalFormat::frame(RecordType::Batch, QDateTime::currentMSecsSinceEpoch(), payload(m_batch)));
    // Cleared in every case, so records collected for a discarded or closed journal are dropped.
    m_batch.clear();
}

void DocumentJournal::saved(const QString &fileName)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Updated before the record, so a journal first opened by this call names the saved file
        // in its Document record.
        m_documentName = fileName;
        m_untitled = false;
    }
    write(RecordType::Saved, payload(fileName));
}

void DocumentJournal::recognized(int recording, int sequence, bool final, const QString &text)
{
    write(RecordType::Recognized, payload(qint32(recording), qint32(sequence), final, text));
}

void DocumentJournal::applied(int recording, int sequence)
{
    write(RecordType::Applied, payload(qint32(recording), qint32(sequence)));
}

void DocumentJournal::discard()
{
    std::lock_guard<std::mutex> syncLock(m_syncMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Permanent: every later record returns early, and the file is removed only if it was ever
    // made.
    m_discarded = true;
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void DocumentJournal::sync()
{
    std::lock_guard<std::mutex> syncLock(m_syncMutex);
    int descriptor = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_dirty || !m_file.isOpen())
            return;
        // Cleared before syncing, so a record written during the sync marks the file again for the
        // next round.
        m_dirty = false;
        descriptor = m_file.handle();
    }
    // Outside the record lock: writers go on while the disk catches up.
#ifdef Q_OS_WIN
    _commit(descriptor);
#else
    ::fdatasync(descriptor);
#endif
}
