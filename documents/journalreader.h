#pragma once

#include "documents/sentencepairs.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// Reads a recovery journal (DocumentJournal, JournalFormat) back into the
// document it recorded. Nothing in a journal is trusted: a record that fails
// its checksum or does not parse is skipped and counted, and the reader
// finds the next record by its marker; a journal that ends in the middle of
// a record (the process was killed while writing it) loses that record
// only. Records name sentences by identity, so a skipped record spoils no
// other sentence.
//
// Recognised text that the journal shows as delivered but not yet applied
// (the window had not taken it when the program ended) is added as the
// recorder would have added it. An interim phrase is kept as a sentence: it
// is what the user said. Such sentences, and those that were waiting for
// their translation, come back waiting, to be sent again.
class JournalReader
{
public:
    struct Document
    {
        QString name;                // file name, or the untitled window's name
        bool untitled = true;
        int encoding = 0;
        bool clean = false;          // nothing changed since the last save
        QDateTime lastChange;        // time of the last record read (UTC)
        QVector<SentencePairs::RestoredRow> rows;

        int skippedRecords = 0;      // damaged or unreadable records in the middle
        bool tornEnd = false;        // the last record was cut off
        bool newerVersion = false;   // written by a later version: not read at all
        QString problem;             // the file could not be read at all (and why)

        bool readable() const { return problem.isEmpty() && !newerVersion; }
        bool hasContent() const { return !rows.isEmpty(); }
    };

    // Reads the journal at `fileName`.
    static Document read(const QString &fileName);
    // The same from bytes already read.
    static Document parse(const QByteArray &bytes);
};
