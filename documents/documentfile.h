#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Reading and writing of document files, with no widgets involved: the
// document window shows the messages, this class finds the reasons.
//
// The ".txt" document holds source and translation sentences on alternating
// lines, UTF-8 with a byte-order mark when written; UTF-16 (either byte order)
// and UTF-8 with or without a mark are read. The ".csv" export holds one
// "source,translation" row per pair in UTF-8 with a byte-order mark.
//
// Every write replaces the target atomically: the bytes go to a new file
// beside it, which then takes the target's place, so a failed write (full
// disk, crash, missing permission) leaves the old file exactly as it was.
class DocumentFile
{
    Q_DECLARE_TR_FUNCTIONS(DocumentFile)

public:
    // The byte-order mark a document was read with; the numbers are those
    // of the document window's `encoding` member.
    enum class Encoding { None = 0, Utf16 = 1, Utf8 = 2 };

    enum class Status {
        Ok,
        OpenFailed,  // the system refused to open the file (missing, permission ...)
        NotAFile,    // a folder or a device, not a regular file
        TooLarge,    // larger than maxFileSize
        NotText,     // binary data (zero bytes), not a text document
        ReadFailed,  // an input error while reading
        WriteFailed  // the new file could not be written or put in place
    };

    // Two parallel lists: translations[i] belongs to sources[i]; both always
    // have the same length.
    struct Document {
        QStringList sources;
        QStringList translations;
        Encoding encoding = Encoding::None;
        // Byte sequences that were not valid in the file's encoding; each
        // became U+FFFD. Saving the document writes the replacements, so the
        // window may want to warn when this is not 0.
        int replacedCharacters = 0;
    };

    struct ReadResult {
        Status status = Status::Ok;
        QString errorText; // the reason, for "Cannot read file %1:\n%2."; empty when ok
        Document document;
        bool ok() const { return status == Status::Ok; }
    };

    struct WriteResult {
        Status status = Status::Ok;
        QString errorText; // the reason, for "Cannot write file %1:\n%2."; empty when ok
        bool ok() const { return status == Status::Ok; }
    };

    // Larger files are refused on read: a document of 100,000 long sentence
    // pairs stays far below it.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;

    DocumentFile() = delete;

    // Decodes a ".txt" document. With sourceOnly every non-empty line is a
    // source sentence with an empty translation. Otherwise lines pair up as
    // source and translation to the end of the file; empty pairs at the very
    // end (the final line end, trailing blank lines) are dropped, empty
    // pairs inside the document are kept. Every line is trimmed. Fails only
    // with NotText.
    static ReadResult parse(const QByteArray &bytes, bool sourceOnly);

    // The ".txt" bytes for the two lists. Every pair is written, as many as
    // the longer list has; the shorter list's missing entries are empty
    // lines. A line break inside a sentence becomes a space, so a sentence
    // never spills into the next line and the pairs stay aligned.
    static QByteArray textBytes(const QStringList &sources, const QStringList &translations);

    // The ".csv" bytes for the two lists: one row per pair, as many as the
    // longer list has, a missing entry giving an empty field. A field that
    // holds a comma, a double quote or a line break is quoted and its quotes
    // are doubled, so a spreadsheet shows exactly two columns per pair.
    static QByteArray csvBytes(const QStringList &sources, const QStringList &translations);

    // Reads and parses a ".txt" document.
    static ReadResult read(const QString &fileName, bool sourceOnly);

    // Replaces fileName's content with bytes atomically; on failure the old
    // file (or its absence) is left as it was.
    static WriteResult write(const QString &fileName, const QByteArray &bytes);

    static WriteResult writeText(const QString &fileName, const QStringList &sources,
                                 const QStringList &translations)
    {
        return write(fileName, textBytes(sources, translations));
    }
    static WriteResult writeCsv(const QString &fileName, const QStringList &sources,
                                const QStringList &translations)
    {
        return write(fileName, csvBytes(sources, translations));
    }

    // The name "Save As" writes: ".txt" is appended unless the name holds
    // ".txt" anywhere (case-sensitive): notes -> notes.txt,
    // notes.TXT -> notes.TXT.txt, old.txt.bak unchanged.
    static QString withTextSuffix(const QString &name);

    // The name proposed for the ".csv" export: every ".txt" in the
    // document's name replaced by ".csv" (case-sensitive).
    static QString csvProposal(const QString &curFile);
};
