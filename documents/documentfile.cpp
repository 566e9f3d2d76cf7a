#include "documents/documentfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <vector>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF");
const QByteArray utf16LeMark("\xFF\xFE");
const QByteArray utf16BeMark("\xFE\xFF");

// The files follow the platform's text-file convention, as a text-mode write
// would: CR LF on Windows, LF elsewhere. The reader accepts both.
#ifdef Q_OS_WIN
const QLatin1String lineEnd("\r\n");
#else
const QLatin1String lineEnd("\n");
#endif

const QChar replacementChar(QChar::ReplacementCharacter);

struct Decoded {
    QString text;
    DocumentFile::Encoding encoding = DocumentFile::Encoding::None;
    int replaced = 0;
};

QString decodeUtf8(const char *data, int size, int &replaced)
{
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    Q_ASSERT(codec);
    // IgnoreHeader: the mark, when there was one, is already cut off.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec->toUnicode(data, size, &state);
    replaced += state.invalidChars;
    // A sequence cut off by the end of the file stays in the state.
    if (state.remainingChars > 0) {
        text.append(replacementChar);
        ++replaced;
    }
    return text;
}

// Decodes UTF-16 by hand: a lone odd byte at the end and unpaired surrogates
// become U+FFFD, so the document never holds text that cannot be saved.
QString decodeUtf16(const char *data, int size, bool bigEndian, int &replaced)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    const int units = size / 2;
    QString text(units, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < units; ++i) {
        const uchar first = bytes[2 * i];
        const uchar second = bytes[2 * i + 1];
        out[i] = bigEndian ? QChar(ushort(first << 8 | second)) : QChar(ushort(second << 8 | first));
    }
    for (int i = 0; i < units; ++i) {
        if (out[i].isHighSurrogate() && i + 1 < units && out[i + 1].isLowSurrogate()) {
            ++i;
        } else if (out[i].isSurrogate()) {
            out[i] = replacementChar;
            ++replaced;
        }
    }
    if (size % 2 != 0) {
        text.append(replacementChar);
        ++replaced;
    }
    return text;
}

Decoded decode(const QByteArray &bytes)
{
    Decoded result;
    if (bytes.startsWith(utf16LeMark)) {
        result.encoding = DocumentFile::Encoding::Utf16;
        result.text = decodeUtf16(bytes.constData() + 2, bytes.size() - 2, false, result.replaced);
    } else if (bytes.startsWith(utf16BeMark)) {
        result.encoding = DocumentFile::Encoding::Utf16;
        result.text = decodeUtf16(bytes.constData() + 2, bytes.size() - 2, true, result.replaced);
    } else if (bytes.startsWith(utf8Mark)) {
        result.encoding = DocumentFile::Encoding::Utf8;
        result.text = decodeUtf8(bytes.constData() + 3, bytes.size() - 3, result.replaced);
    } else {
        result.encoding = DocumentFile::Encoding::None;
        result.text = decodeUtf8(bytes.constData(), bytes.size(), result.replaced);
    }
    return result;
}

// One sentence as one line of the ".txt" format: a line break inside it
// (CR LF, CR or LF) becomes a single space, otherwise the reader would take
// the rest for the next line and every later pair would shift by one.
void appendLine(QString &out, const QString &sentence)
{
    if (!sentence.contains(QLatin1Char('\n')) && !sentence.contains(QLatin1Char('\r'))) {
        out += sentence;
    } else {
        for (int k = 0; k < sentence.size(); ++k) {
            const QChar c = sentence.at(k);
            if (c == QLatin1Char('\r')) {
                if (k + 1 < sentence.size() && sentence.at(k + 1) == QLatin1Char('\n'))
                    ++k;
                out += QLatin1Char(' ');
            } else if (c == QLatin1Char('\n')) {
                out += QLatin1Char(' ');
            } else {
                out += c;
            }
        }
    }
    out += lineEnd;
}

// One field of a ".csv" row (RFC 4180): quoted when it holds a separator,
// a quote or a line break, with its quotes doubled.
void appendCsvField(QString &out, const QString &field)
{
    bool needsQuotes = false;
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r')) {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += QLatin1Char('"');
    for (const QChar c : field) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

int pairCount(const QStringList &sources, const QStringList &translations)
{
    return qMax(sources.size(), translations.size());
}

int estimatedLength(const QStringList &sources, const QStringList &translations)
{
    qint64 length = 0;
    for (const QString &s : sources)
        length += s.size() + 2;
    for (const QString &s : translations)
        length += s.size() + 2;
    return int(qMin<qint64>(length, 1 << 30));
}

QString entry(const QStringList &list, int i)
{
    return i < list.size() ? list.at(i) : QString();
}

} // namespace

DocumentFile::ReadResult DocumentFile::parse(const QByteArray &bytes, bool sourceOnly)
{
    ReadResult result;
    Decoded decoded = decode(bytes);
    // A text document never holds U+0000; a zero shows binary data (or
    // UTF-16 without its mark), which would load as garbage.
    if (decoded.text.contains(QChar(0))) {
        result.status = Status::NotText;
        result.errorText = tr("The file holds binary data, not text");
        return result;
    }
    result.document.encoding = decoded.encoding;
    result.document.replacedCharacters = decoded.replaced;

    const QString &text = decoded.text;
    std::vector<QString> lines;
    lines.reserve(size_t(text.count(QLatin1Char('\n'))) + 1);
    int from = 0;
    for (;;) {
        const int end = text.indexOf(QLatin1Char('\n'), from);
        const int stop = end < 0 ? text.size() : end;
        // Trimming also removes the CR of a CR LF line end.
        lines.push_back(QStringRef(&text, from, stop - from).trimmed().toString());
        if (end < 0)
            break;
        from = end + 1;
    }
    decoded.text.clear();

    QStringList &sources = result.document.sources;
    QStringList &translations = result.document.translations;
    if (sourceOnly) {
        for (QString &line : lines) {
            if (!line.isEmpty()) {
                sources.append(std::move(line));
                translations.append(QString());
            }
        }
        return result;
    }

    // Pairs to the end of the file, then the empty ones at the end dropped:
    // a blank sentence inside the document must not end it.
    const int n = int(lines.size());
    sources.reserve(n / 2 + 1);
    translations.reserve(n / 2 + 1);
    for (int i = 0; i < n; i += 2) {
        sources.append(std::move(lines[size_t(i)]));
        translations.append(i + 1 < n ? std::move(lines[size_t(i) + 1]) : QString());
    }
    while (!sources.isEmpty() && sources.constLast().isEmpty()
           && translations.constLast().isEmpty()) {
        sources.removeLast();
        translations.removeLast();
    }
    return result;
}

QByteArray DocumentFile::textBytes(const QStringList &sources, const QStringList &translations)
{
    const int n = pairCount(sources, translations);
    QString out;
    out.reserve(estimatedLength(sources, translations));
    for (int i = 0; i < n; ++i) {
        appendLine(out, entry(sources, i));
        appendLine(out, entry(translations, i));
    }
    return utf8Mark + out.toUtf8();
}

QByteArray DocumentFile::csvBytes(const QStringList &sources, const QStringList &translations)
{
    const int n = pairCount(sources, translations);
    QString out;
    out.reserve(estimatedLength(sources, translations));
    for (int i = 0; i < n; ++i) {
        appendCsvField(out, entry(sources, i));
        out += QLatin1Char(',');
        appendCsvField(out, entry(translations, i));
        out += lineEnd;
    }
    return utf8Mark + out.toUtf8();
}

DocumentFile::ReadResult DocumentFile::read(const QString &fileName, bool sourceOnly)
{
    ReadResult result;
    const auto fail = [&result](Status status, const QString &text) {
        result.status = status;
        result.errorText = text;
        return result;
    };
    const auto tooLarge = [&fail](qint64 size) {
        return fail(Status::TooLarge,
                    tr("The file has %1 MB, more than the %2 MB a document may have")
                        .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
                        .arg(maxFileSize / (1024 * 1024)));
    };

    const QFileInfo info(fileName);
    if (info.isDir())
        return fail(Status::NotAFile, tr("It is a folder, not a file"));
    // Devices and pipes could block or never end.
    if (info.exists() && !info.isFile())
        return fail(Status::NotAFile, tr("It is not a regular file"));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Status::OpenFailed, file.errorString());
    if (file.size() > maxFileSize)
        return tooLarge(file.size());

    // Read in pieces up to the limit, in case the file grows meanwhile.
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return fail(Status::ReadFailed, file.errorString());
        if (got == 0)
            break;
        if (bytes.size() + got > maxFileSize)
            return tooLarge(bytes.size() + got);
        bytes.append(chunk.constData(), int(got));
    }
    return parse(bytes, sourceOnly);
}

DocumentFile::WriteResult DocumentFile::write(const QString &fileName, const QByteArray &bytes)
{
    WriteResult result;
    // QSaveFile writes a new file beside the target and renames it over the
    // target only when every byte is on disk. No direct-write fallback: a
    // target that cannot be replaced atomically is reported, not truncated.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.status = Status::WriteFailed;
        result.errorText = file.errorString();
        return result;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        result.status = Status::WriteFailed;
        result.errorText = file.errorString();
        file.cancelWriting();
    }
    return result;
}

QString DocumentFile::withTextSuffix(const QString &name)
{
    if (name.contains(QLatin1String(".txt"), Qt::CaseSensitive))
        return name;
    return name + QLatin1String(".txt");
}

QString DocumentFile::csvProposal(const QString &curFile)
{
    QString proposal = curFile;
    return proposal.replace(QLatin1String(".txt"), QLatin1String(".csv"), Qt::CaseSensitive);
}
