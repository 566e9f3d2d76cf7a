#pragma once

#include "documents/journalformat.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <mutex>

class SentencePairs;

// The recovery journal of one document window: an append-only file that
// receives a record for every change of the window's content as it happens,
// so that a crash, a kill or a power cut loses nothing the user said or
// typed (JournalReader reads it back; the format is in JournalFormat).
//
// Every record goes to the operating system with one write call at once
// (the file is unbuffered); JournalDirectory's syncer thread puts written
// journals on disk at most a second later. The file is made on the first
// record, so an empty window leaves nothing behind; discard() removes it
// when the window closes cleanly.
//
// Records come from the GUI thread (attach() follows the window's sentences)
// and, for recognised text, from the recogniser's thread (recognized()); a
// mutex keeps records whole. A write that fails is reported once through
// writeFailed(); later changes are still tried, so nothing stops dictation.
class DocumentJournal : public QObject
{
    Q_OBJECT

public:
    explicit DocumentJournal(const QString &fileName);
    ~DocumentJournal() override;

    QString fileName() const { return m_fileName; }

    // Follows every change of `pairs` from now on (GUI thread).
    void attach(const SentencePairs *pairs);
    // The window's file name, or its proposed name while untitled.
    void documentNamed(const QString &name, bool untitled, int encoding);
    // The whole content as it is now (after a load, or for a restored window).
    void snapshot();
    void saved(const QString &fileName);
    // Text the recogniser delivered for the window; any thread.
    void recognized(int recording, int sequence, bool final, const QString &text);
    // That text is applied: the records after this one show it.
    void applied(int recording, int sequence);

    // The records of the GUI thread between beginBatch() and endBatch() go
    // to the file with one write: all of them or none survive a kill, so a
    // text is never on record as applied without the change it made.
    void beginBatch();
    void endBatch();

    // Removes the journal; no more records are written.
    void discard();
    // Puts what was written on disk (the syncer thread calls it).
    void sync();

signals:
    // The first write that failed, with the system's reason.
    void writeFailed(const QString &reason);

private:
    void write(JournalFormat::RecordType type, const QByteArray &payload);
    // With m_mutex held. False when the write failed (reported once).
    bool openLocked();
    bool writeLocked(const QByteArray &bytes);
    bool writeSnapshotLocked(qint64 time);
    QByteArray documentPayloadLocked() const;

    const QString m_fileName;
    const SentencePairs *m_pairs = nullptr;

    // Guards the file and the fields below; held for one write call.
    std::mutex m_mutex;
    QFile m_file;
    bool m_discarded = false;
    bool m_dirty = false;          // written since the last sync
    bool m_failureReported = false;
    int m_batchDepth = 0;      // GUI thread only
    QByteArray m_batch;        // records waiting for endBatch()
    QString m_documentName;
    bool m_untitled = true;
    int m_encoding = 0;
    // Held while syncing, and to close the file: a sync never uses a
    // descriptor that was closed (or reused) under it.
    std::mutex m_syncMutex;
};
