#pragma once

#include <QByteArray>
#include <QtGlobal>

// The recovery journal's file format, shared by its writer (DocumentJournal)
// and its reader (JournalReader).
//
// A journal starts with the 8 bytes "VLDRJRNL" and the format version
// (32-bit, big-endian). Records follow, each framed so that a reader can
// check it and, after a damaged one, find the next:
//
//   marker   32-bit  0x4A524543 ("JREC")
//   length   32-bit  number of bytes of the body
//   checksum 32-bit  CRC-32 of the body
//   body     type (8-bit), time (64-bit, ms since the epoch, UTC), payload
//
// All numbers are big-endian; payloads are QDataStream data (version 5.15).
// A record is written with one write call, so a process that is killed
// leaves at most its last record torn, which the checksum exposes.
namespace JournalFormat {

constexpr char Magic[] = "VLDRJRNL";
constexpr int MagicSize = 8;
constexpr quint32 Version = 1;
constexpr quint32 RecordMarker = 0x4A524543;
constexpr int FrameSize = 12;                          // marker, length, checksum
constexpr quint32 MaxBodySize = 512u * 1024u * 1024u;  // a snapshot of a very large document fits

// What a record says. Sentences are named by their identity in the window
// (SentencePairs::SentenceId), so a record that cannot be read spoils no
// other sentence.
enum class RecordType : quint8 {
    Document = 1,   // name (QString), untitled (bool), encoding (qint32)
    Snapshot,       // first identity (quint64), sources, translations (QStringList), states (QByteArray)
    Insert,         // identity, identity before it (0: first), source, translation, interim (bool)
    Remove,         // identity
    Source,         // identity, text, interim (bool)
    Translation,    // identity, text
    State,          // identity, state (quint8), reason, server (QString), language (qint32)
    Clear,          // nothing
    Saved,          // file name: the document on disk holds all of the above
    Recognized,     // recording, sequence (qint32), final (bool), text: delivered by the recogniser
    Applied,        // recording, sequence: that text is in the records that follow
    Batch,          // records that stand or fall together: a QByteArray of (length, body) pairs,
                    // without markers, so that no record inside a cut-off batch looks like one
};

quint32 crc32(const char *data, int size);

// A record's body: type, time and payload.
QByteArray body(RecordType type, qint64 timeMs, const QByteArray &payload);
// The whole framed record.
QByteArray frame(RecordType type, qint64 timeMs, const QByteArray &payload);
// The file's first bytes.
QByteArray header();

} // namespace JournalFormat
