// Document files: any bytes load without a fault, in both reading modes.
// What loads saves as text and loads back the same (a sentence loses only
// its inner CRs, which the text format cannot keep), and the comma-separated
// export reads back as exactly two fields per pair, whatever the sentences
// hold.

#include "documents/documentfile.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCodec>

#include <cstdint>

namespace {

// A strict reader of the export (RFC 4180 with LF or CR LF row ends): false
// when the bytes are not well-formed.
bool readCsv(const QByteArray &bytes, QList<QStringList> *rows)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return false;
    // Not QString::fromUtf8(), which would also drop a second mark that
    // belongs to the first field.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData() + 3, bytes.size() - 3, &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (fieldStarted)
                return false; // a quote inside an unquoted field
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r')) {
                if (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))
                    return false;
                ++i;
            }
            row << field;
            rows->append(row);
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Every row ends with a line end.
    return !quoted && row.isEmpty() && field.isEmpty() && !fieldStarted;
}

void checkDocument(const DocumentFile::Document &document, bool sourceOnly)
{
    FUZZ_CHECK(document.sources.size() == document.translations.size(), "lists parallel");
    for (int i = 0; i < document.sources.size(); ++i) {
        for (const QString *sentence : {&document.sources.at(i), &document.translations.at(i)}) {
            FUZZ_CHECK(*sentence == sentence->trimmed(), "sentences are trimmed");
            FUZZ_CHECK(!sentence->contains(QLatin1Char('\n')), "one line per sentence");
            FUZZ_CHECK(!sentence->contains(QChar(0)), "no NUL in a document");
        }
        if (sourceOnly) {
            FUZZ_CHECK(!document.sources.at(i).isEmpty(), "source-only lines are not empty");
            FUZZ_CHECK(document.translations.at(i).isEmpty(), "source-only has no translations");
        }
    }
    if (!sourceOnly && !document.sources.isEmpty()) {
        FUZZ_CHECK(!document.sources.constLast().isEmpty() || !document.translations.constLast().isEmpty(),
                   "no empty pair at the end");
    }
}

QStringList withoutCarriageReturns(QStringList list)
{
    for (QString &s : list)
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (const bool sourceOnly : {false, true}) {
        const DocumentFile::ReadResult read = DocumentFile::parse(bytes, sourceOnly);
        if (!read.ok()) {
            FUZZ_CHECK(read.status == DocumentFile::Status::NotText, "parsing fails only on binary data");
            FUZZ_CHECK(!read.errorText.isEmpty(), "a failure has a reason");
            continue;
        }
        const DocumentFile::Document &document = read.document;
        checkDocument(document, sourceOnly);

        // Text round trip.
        const QByteArray saved = DocumentFile::textBytes(document.sources, document.translations);
        const DocumentFile::ReadResult again = DocumentFile::parse(saved, false);
        FUZZ_CHECK(again.ok(), "a saved document loads");
        FUZZ_CHECK(again.document.encoding == DocumentFile::Encoding::Utf8, "saved with a UTF-8 mark");
        FUZZ_CHECK(again.document.replacedCharacters == 0, "saving writes valid UTF-8");
        FUZZ_CHECK(again.document.sources == withoutCarriageReturns(document.sources), "sources come back");
        FUZZ_CHECK(again.document.translations == withoutCarriageReturns(document.translations),
                   "translations come back");
        FUZZ_CHECK(DocumentFile::textBytes(again.document.sources, again.document.translations) == saved,
                   "saving a loaded save changes nothing");

        // Comma-separated export.
        QList<QStringList> rows;
        FUZZ_CHECK(readCsv(DocumentFile::csvBytes(document.sources, document.translations), &rows),
                   "the export is well-formed");
        FUZZ_CHECK(rows.size() == document.sources.size(), "one row per pair");
        for (int i = 0; i < rows.size(); ++i) {
            FUZZ_CHECK(rows.at(i).size() == 2, "two fields per row");
            FUZZ_CHECK(rows.at(i).at(0) == document.sources.at(i), "source field exact");
            FUZZ_CHECK(rows.at(i).at(1) == document.translations.at(i), "translation field exact");
        }
    }
    return 0;
}
