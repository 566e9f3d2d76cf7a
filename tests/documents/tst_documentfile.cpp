/*
 * Tests DocumentFile end to end: pairs of sentences are saved and read back, raw bytes are decoded
 * into sources and translations, the exact bytes of the text and CSV layouts are checked, and so
 * are the save-name helpers and how read and write failures are reported. QTest calls init before
 * and cleanup after every test function, so each one gets a fresh temporary folder, and path() and
 * entries() work inside it. The helpers in the anonymous namespace give the tests their
 * expectations. They re-encode text as UTF-16, model what the reader returns, parse CSV separately
 * from the writer, and produce random awkward sentences.
 */
#include "documents/documentfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

// Lets QTest::addColumn and QFETCH carry these enum types as data columns.
Q_DECLARE_METATYPE(DocumentFile::Encoding)
Q_DECLARE_METATYPE(DocumentFile::Status)

namespace {

#ifdef Q_OS_WIN
// The line end the writer is expected to emit on this platform; every expected byte string below
// is built with it.
const QString nl = QStringLiteral("\r\n");
#else
const QString nl = QStringLiteral("\n");
#endif

// Every file written by textBytes and csvBytes is expected to begin with these three bytes, and
// parse inputs get them prepended to mark the text as UTF-8.
const QByteArray utf8Mark("\xEF\xBB\xBF");

// Realistic sentences: Chinese, traditional Mongolian, and the characters
// that break naive formats.
const QString chinese = QString::fromUtf8("今天天气很好，我们去公园散步吧。");
const QString mongolian = QString::fromUtf8("ᠥᠨᠥᠳᠦᠷ ᠴᠠᠭ ᠠᠭᠠᠷ ᠰᠠᠶᠢᠬᠠᠨ ᠪᠠᠶᠢᠨ᠎ᠠ᠃");

// Encodes one UTF-16 code unit at a time, after a two-byte mark whose order follows bigEndian.
// Each QChar is split into its high and low byte and emitted in that order. For example 'a'
// (0x0061) becomes 0x61 0x00 little-endian, or 0x00 0x61 big-endian. Surrogate pairs pass through
// as two separate units.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// The lists as the reader gives them back: both sides as long as the longer
// one, line breaks flattened to spaces, trimmed, empty pairs at the end gone.
void normalise(QStringList &sources, QStringList &translations)
{
    // Pads the shorter list with empty strings: sources {a,b,c} with translations {A,B} gives
    // translations {A,B,""}.
    const int n = qMax(sources.size(), translations.size());
    while (sources.size() < n)
        sources.append(QString());
    while (translations.size() < n)
        translations.append(QString());
    for (QStringList *list : {&sources, &translations}) {
        for (QString &s : *list) {
            // "\r\n" must be replaced before the lone characters, or it would turn into two spaces
            // instead of one.
            s.replace(QLatin1String("\r\n"), QLatin1String(" "));
            s.replace(QLatin1Char('\r'), QLatin1Char(' '));
            s.replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Trimming also turns a blank " " sentence into an empty one, which is how the reader
            // returns it.
            s = s.trimmed();
        }
    }
    // Drops only pairs that are empty on both sides, working back from the end, and stops at the
    // first pair with any text. Both lists are equal length after padding, so
    // translations.constLast() is valid whenever sources is not empty.
    while (!sources.isEmpty() && sources.constLast().isEmpty() && translations.constLast().isEmpty()) {
        sources.removeLast();
        translations.removeLast();
    }
}

// A plain RFC 4180 reader, written independently of the writer.
QList<QStringList> parseCsv(const QString &text)
{
    // A character-by-character state machine. Inside quotes, a doubled quote yields one quote and
    // a single quote closes the quoting. Outside quotes, a quote opens quoting and is not kept, a
    // comma ends the field, and "\n" ends the record. Empty input yields no records.
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool rowStarted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Commas, line breaks and CR inside a quoted field are kept as field text.
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // Any character outside quotes means a record is in progress, so a last line without a
        // line end is still emitted after the loop.
        rowStarted = true;
        if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            // Skips the CR of a CRLF so the following "\n" closes the record; a lone CR falls
            // through to the last branch and stays in the field.
            continue;
        } else if (c == QLatin1Char('\n')) {
            fields.append(field);
            records.append(fields);
            fields.clear();
            field.clear();
            // A line end right at the end of the text therefore adds no empty record.
            rowStarted = false;
        } else {
            field += c;
        }
    }
    if (rowStarted) {
        fields.append(field);
        records.append(fields);
    }
    return records;
}

// Builds sentences that stress both formats: empty, blank, or up to five pieces holding commas,
// quotes, tabs, both line ends and non-ASCII text.
QString randomSentence(QRandomGenerator &random)
{
    static const QStringList pieces = {
        chinese, mongolian, QStringLiteral("plain words"), QStringLiteral(","),
        QStringLiteral("\""), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral(" "),
        QString::fromUtf8("，"), QString::fromUtf8("᠂"), QStringLiteral("\t"), QStringLiteral("@@0001"),
    };
    // bounded(8) returns 0 to 7, so an empty and a blank sentence each come up one time in eight,
    // and a built sentence six times in eight.
    switch (random.bounded(8)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral(" "); // the blank item of "Add Up" / "Add Down"
    default:
        break;
    }
    QString sentence;
    // Between one and five pieces, since bounded(5) returns 0 to 4.
    const int count = 1 + random.bounded(5);
    for (int k = 0; k < count; ++k)
        sentence += pieces.at(random.bounded(pieces.size()));
    return sentence;
}

// Permission-based cases are skipped when this is true, because an effective user id of 0 bypasses
// file permission checks.
bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void parsePairs_data();
    void parsePairs();
    void decoding_data();
    void decoding();
    void textLayout_data();
    void textLayout();
    void csvLayout_data();
    void csvLayout();
    void csvTwoColumnsPerPair();
    void thousandsOfPairsSurvive();
    void fileNames_data();
    void fileNames();

    void readFailures_data();
    void readFailures();
    void writeReplacesWholeFile();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void diskFullKeepsOldFile();

private:
    // Joins a name onto the current test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        // Hidden entries are listed too, so a leftover temporary file from a write shows up in the
        // comparisons.
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Held by pointer so init can create a new folder for each test function and cleanup can
    // destroy it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDocumentFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // isValid is false if the folder could not be created; the test function then fails at once.
    QVERIFY(m_dir->isValid());
}

void TestDocumentFile::cleanup()
{
    // Give back write permission so the folder can be removed.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Destroying the QTemporaryDir removes the folder and everything in it.
    m_dir.reset();
}

// Save, then load the file in each encoding a user's file may have: the two
// lists come back unchanged, blank, empty and comma-holding sentences too.
void TestDocumentFile::roundTrip_data()
{
    // mark picks how the saved file is re-encoded; encoding is what the reader must then report.
    QTest::addColumn<QString>("mark");
    QTest::addColumn<DocumentFile::Encoding>("encoding");
    QTest::addRow("utf16-le") << "utf16le" << DocumentFile::Encoding::Utf16;
    QTest::addRow("utf16-be") << "utf16be" << DocumentFile::Encoding::Utf16;
    QTest::addRow("utf8-mark") << "utf8" << DocumentFile::Encoding::Utf8;
    QTest::addRow("no-mark") << "none" << DocumentFile::Encoding::None;
}

void TestDocumentFile::roundTrip()
{
    QFETCH(QString, mark);
    QFETCH(DocumentFile::Encoding, encoding);

    // Includes an empty pair, a comma-holding sentence, quotes, and an empty translation at index
    // 3, all of which must survive unchanged.
    const QStringList sources = {chinese, QString(), QStringLiteral("a, b, c"),
                                 QStringLiteral("say \"hi\""), mongolian, QStringLiteral("last")};
    const QStringList translations = {mongolian, QString(), QStringLiteral("x,y"),
                                      QString(), chinese, QStringLiteral("end")};
    const QString fileName = path(QStringLiteral("doc.txt"));
    QVERIFY(DocumentFile::writeText(fileName, sources, translations).ok());

    // Re-encode the saved file as the row asks.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    // The text writer's output is UTF-8 with the mark, which the re-encoding below relies on.
    QVERIFY(saved.startsWith(utf8Mark));
    // Skips the three mark bytes to get the plain text.
    const QString text = QString::fromUtf8(saved.mid(3));
    QByteArray bytes;
    // utf16le and utf16be re-encode with their own mark, utf8 keeps the saved bytes as they are,
    // and none writes UTF-8 without any mark.
    if (mark == QLatin1String("utf16le"))
        bytes = utf16(text, false);
    else if (mark == QLatin1String("utf16be"))
        bytes = utf16(text, true);
    else if (mark == QLatin1String("utf8"))
        bytes = saved;
    else
        bytes = text.toUtf8();
    QVERIFY(DocumentFile::write(fileName, bytes).ok());

    // false reads alternating lines as pairs, as in the paired rows of parsePairs.
    const DocumentFile::ReadResult result = DocumentFile::read(fileName, false);
    QVERIFY2(result.ok(), qPrintable(result.errorText));
    QCOMPARE(result.document.sources, sources);
    QCOMPARE(result.document.translations, translations);
    QCOMPARE(result.document.encoding, encoding);
    // Nothing in any of the four encodings may turn into a replacement character.
    QCOMPARE(result.document.replacedCharacters, 0);
}

void TestDocumentFile::parsePairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sourceOnly");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("translations");

    // Lines alternate source, translation, source, translation; in source-only mode every line is
    // a source with an empty translation.
    QTest::addRow("two-lines-as-pair") << "a\nb\n" << false << QStringList{"a"} << QStringList{"b"};
    QTest::addRow("two-lines-source-only")
        << "a\nb\n" << true << QStringList{"a", "b"} << QStringList{"", ""};
    // The empty second line is the translation of "a", so "b" stays a source rather than shifting.
    QTest::addRow("empty-translation-line-kept")
        << "a\n\nb\nB\n" << false << QStringList{"a", "b"} << QStringList{"", "B"};
    // Before, an empty source line ended the document and lost the rest.
    QTest::addRow("third-line-empty")
        << "a\nA\n\nB\nc\nC\n" << false << QStringList{"a", "", "c"} << QStringList{"A", "B", "C"};
    // The blank line is trimmed to empty, and the ("", "") pair is kept because text follows it.
    QTest::addRow("blank-sentence-inside")
        << "a\nA\n \n\nc\nC\n" << false << QStringList{"a", "", "c"} << QStringList{"A", "", "C"};
    QTest::addRow("empty-first-line")
        << "\nA\nb\nB\n" << false << QStringList{"", "b"} << QStringList{"A", "B"};
    // Lines "", "", " ", "\t" and the last "" form empty pairs after trimming and all are dropped.
    QTest::addRow("empty-pairs-at-end-dropped")
        << "a\nA\n\n\n \n\t\n\n" << false << QStringList{"a"} << QStringList{"A"};
    // The final pair has an empty source but the translation "B", so it is not dropped.
    QTest::addRow("translation-only-pair-at-end")
        << "a\nA\n\nB\n" << false << QStringList{"a", ""} << QStringList{"A", "B"};
    QTest::addRow("no-final-line-end") << "a\nA" << false << QStringList{"a"} << QStringList{"A"};
    // The third line has no partner, so its translation is empty.
    QTest::addRow("odd-line-count")
        << "a\nA\nb" << false << QStringList{"a", "b"} << QStringList{"A", ""};
    QTest::addRow("crlf-line-ends")
        << "a\r\nA\r\nb\r\n\r\n" << false << QStringList{"a", "b"} << QStringList{"A", ""};
    // U+3000 counts as whitespace for QString::trimmed, so it is removed like spaces and tabs.
    QTest::addRow("lines-trimmed")
        << "  a b \t\n\u3000A\u3000\n" << false << QStringList{"a b"} << QStringList{"A"};
    QTest::addRow("empty-file") << "" << false << QStringList{} << QStringList{};
    QTest::addRow("only-line-ends") << "\n\n\n" << false << QStringList{} << QStringList{};
    // In source-only mode, empty and blank lines are skipped rather than kept as empty sources.
    QTest::addRow("source-only-skips-empty-lines")
        << "a\n\n \nb\n\n" << true << QStringList{"a", "b"} << QStringList{"", ""};
    QTest::addRow("source-only-empty-file") << "" << true << QStringList{} << QStringList{};
}

void TestDocumentFile::parsePairs()
{
    QFETCH(QString, text);
    QFETCH(bool, sourceOnly);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, translations);

    // Prepending the mark makes the bytes decode as UTF-8.
    const DocumentFile::ReadResult result = DocumentFile::parse(utf8Mark + text.toUtf8(), sourceOnly);
    QVERIFY(result.ok());
    QCOMPARE(result.document.sources, sources);
    QCOMPARE(result.document.translations, translations);
}

// Marks, broken encodings and binary data: what can be decoded is loaded,
// the rest becomes U+FFFD and is counted; binary data is refused.
void TestDocumentFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DocumentFile::Status>("status");
    QTest::addColumn<DocumentFile::Encoding>("encoding");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("replaced");

    using E = DocumentFile::Encoding;
    using S = DocumentFile::Status;
    const QString fffd(QChar::ReplacementCharacter);
    // Two lines make one pair, so each successful row expects one source, or none when there is no
    // text.
    const QString text = chinese + "\n" + mongolian + "\n";

    QTest::addRow("utf16-le-mark") << utf16(text, false) << S::Ok << E::Utf16 << QStringList{chinese} << 0;
    QTest::addRow("utf16-be-mark") << utf16(text, true) << S::Ok << E::Utf16 << QStringList{chinese} << 0;
    QTest::addRow("utf8-mark") << utf8Mark + text.toUtf8() << S::Ok << E::Utf8 << QStringList{chinese} << 0;
    QTest::addRow("no-mark") << text.toUtf8() << S::Ok << E::None << QStringList{chinese} << 0;
    QTest::addRow("mark-only") << utf8Mark << S::Ok << E::Utf8 << QStringList{} << 0;
    // A UTF-16 mark with nothing after it is still detected, giving an empty document.
    QTest::addRow("utf16-mark-only") << QByteArray("\xFF\xFE") << S::Ok << E::Utf16 << QStringList{} << 0;
    QTest::addRow("mark-not-in-text")
        << QByteArray("\xEF\xBB\xBFx\ny\n") << S::Ok << E::Utf8 << QStringList{"x"} << 0;
    // One byte cannot be a two-byte mark, so it is decoded as unmarked UTF-8 and becomes one
    // replacement.
    QTest::addRow("lone-ff-byte") << QByteArray("\xFF") << S::Ok << E::None << QStringList{fffd} << 1;
    QTest::addRow("invalid-utf8")
        << QByteArray("a\xFFz\nb\n") << S::Ok << E::None << QStringList{"a" + fffd + "z"} << 1;
    // The row expects one replacement per byte, four in all.
    QTest::addRow("gb18030-bytes-as-utf8")
        << QByteArray("\xC4\xE3\xBA\xC3\nb\n") << S::Ok << E::None << QStringList{fffd + fffd + fffd + fffd}
        << 4;
    // An incomplete multi-byte sequence at the end counts as one replacement, not one per byte.
    QTest::addRow("utf8-cut-at-end")
        << QByteArray("ab\xE4\xB8") << S::Ok << E::None << QStringList{"ab" + fffd} << 1;
    QTest::addRow("utf16-odd-byte-at-end")
        << QByteArray("\xFF\xFE" "a\0b\0", 6) + "c" << S::Ok << E::Utf16 << QStringList{"ab" + fffd} << 1;
    QTest::addRow("utf16-lone-surrogate")
        << QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0", 8) << S::Ok << E::Utf16
        << QStringList{"a" + fffd + "b"} << 1;
    QTest::addRow("utf16-surrogate-pair-kept")
        << QByteArray("\xFF\xFE" "\x3D\xD8\x00\xDE", 6) << S::Ok << E::Utf16
        << QStringList{QString::fromUtf8("\xF0\x9F\x98\x80")} << 0;
    // These three rows must all be refused as NotText; the explicit lengths keep their embedded
    // zero bytes.
    QTest::addRow("binary-data") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << S::NotText << E::None
                                 << QStringList{} << 0;
    // The same UTF-16 text with its mark removed must also be refused.
    QTest::addRow("utf16-without-mark")
        << utf16(text, false).mid(2) << S::NotText << E::None << QStringList{} << 0;
    QTest::addRow("zero-char-in-utf16")
        << QByteArray("\xFF\xFE" "a\0\0\0", 6) << S::NotText << E::None << QStringList{} << 0;
}

void TestDocumentFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DocumentFile::Status, status);
    QFETCH(DocumentFile::Encoding, encoding);
    QFETCH(QStringList, sources);
    QFETCH(int, replaced);

    const DocumentFile::ReadResult result = DocumentFile::parse(bytes, false);
    QCOMPARE(result.status, status);
    // A refused input must carry an error message and load no sentences.
    if (!result.ok()) {
        QVERIFY(!result.errorText.isEmpty());
        QVERIFY(result.document.sources.isEmpty());
        return;
    }
    // A successful parse must carry no error text, even when characters were replaced.
    QVERIFY(result.errorText.isEmpty());
    QCOMPARE(result.document.encoding, encoding);
    QCOMPARE(result.document.sources, sources);
    QCOMPARE(result.document.replacedCharacters, replaced);
}

void TestDocumentFile::textLayout_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QString>("expected");

    QTest::addRow("pairs-alternate") << QStringList{"a", "b"} << QStringList{"A", "B"}
                                     << "a" + nl + "A" + nl + "b" + nl + "B" + nl;
    // Before, only min(sources, translations) pairs were written: "c" was lost.
    QTest::addRow("translation-not-arrived-yet") << QStringList{"a", "b", "c"} << QStringList{"A", "B"}
                                                 << "a" + nl + "A" + nl + "b" + nl + "B" + nl + "c" + nl + nl;
    // A missing source is written as an empty line too.
    QTest::addRow("more-translations-than-sources")
        << QStringList{"a"} << QStringList{"A", "B"} << "a" + nl + "A" + nl + nl + "B" + nl;
    QTest::addRow("blank-sentence-written-as-is")
        << QStringList{" "} << QStringList{" "} << " " + nl + " " + nl;
    // Each line break becomes one space, so the translation "\n" is written as " " and reads back
    // as empty.
    QTest::addRow("line-breaks-become-spaces")
        << QStringList{"one\ntwo", "three\r\nfour"} << QStringList{"x\ry", "\n"}
        << "one two" + nl + "x y" + nl + "three four" + nl + " " + nl;
    // The text layout does no quoting, so commas and quotes are written as they are.
    QTest::addRow("comma-unchanged") << QStringList{"a,\"b\""} << QStringList{""} << "a,\"b\"" + nl + nl;
    // Even an empty document gets the mark.
    QTest::addRow("empty-document") << QStringList{} << QStringList{} << QString();
}

void TestDocumentFile::textLayout()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, translations);
    QFETCH(QString, expected);

    const QByteArray bytes = DocumentFile::textBytes(sources, translations);
    QCOMPARE(bytes, utf8Mark + expected.toUtf8());

    // Whatever was written reads back to the same pairs.
    QStringList expectedSources = sources;
    QStringList expectedTranslations = translations;
    normalise(expectedSources, expectedTranslations);
    const DocumentFile::ReadResult result = DocumentFile::parse(bytes, false);
    QCOMPARE(result.document.sources, expectedSources);
    QCOMPARE(result.document.translations, expectedTranslations);
}

void TestDocumentFile::csvLayout_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QString>("expected");

    // One record per pair, with the source and then the translation.
    QTest::addRow("plain") << QStringList{"a", "b"} << QStringList{"A", "B"} << "a,A" + nl + "b,B" + nl;
    // A field that holds a comma is quoted.
    QTest::addRow("comma-quoted") << QStringList{"a,b"} << QStringList{"c"} << "\"a,b\",c" + nl;
    // Quotes inside a field are doubled and the field is quoted: a lone quote becomes four quote
    // characters.
    QTest::addRow("quotes-doubled") << QStringList{"say \"hi\""} << QStringList{"\""}
                                    << "\"say \"\"hi\"\"\",\"\"\"\"" + nl;
    // Line breaks inside a field are quoted and kept, not turned into spaces.
    QTest::addRow("line-break-quoted") << QStringList{"one\ntwo"} << QStringList{"x\r\ny"}
                                       << "\"one\ntwo\",\"x\r\ny\"" + nl;
    // Only the ASCII comma leads to quoting; wide commas are plain text.
    QTest::addRow("wide-commas-not-quoted") << QStringList{QString::fromUtf8("甲，乙")}
                                            << QStringList{QString::fromUtf8("ᠠ᠂ᠡ")}
                                            << QString::fromUtf8("甲，乙,ᠠ᠂ᠡ") + nl;
    // Spaces are neither trimmed nor quoted.
    QTest::addRow("spaces-kept") << QStringList{" a "} << QStringList{" "} << " a , " + nl;
    QTest::addRow("empty-translation") << QStringList{"a"} << QStringList{""} << "a," + nl;
    // Before, only min(sources, translations) rows were written.
    QTest::addRow("translation-missing") << QStringList{"a", "b"} << QStringList{"A"}
                                         << "a,A" + nl + "b," + nl;
    // A missing side becomes an empty field, so rows never have fewer than two columns.
    QTest::addRow("source-missing") << QStringList{} << QStringList{"A"} << ",A" + nl;
    QTest::addRow("empty-document") << QStringList{} << QStringList{} << QString();
}

void TestDocumentFile::csvLayout()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, translations);
    QFETCH(QString, expected);

    QCOMPARE(DocumentFile::csvBytes(sources, translations), utf8Mark + expected.toUtf8());
}

// Any sentences, commas, quotes and line breaks included, give exactly two
// columns per pair holding exactly the sentences.
void TestDocumentFile::csvTwoColumnsPerPair()
{
    // A fixed seed gives the same sentences on every run.
    QRandomGenerator random(20240611);
    QStringList sources;
    QStringList translations;
    for (int i = 0; i < 2000; ++i) {
        sources.append(randomSentence(random));
        translations.append(randomSentence(random));
    }
    // Drops the last seven translations, so those rows must end with an empty column.
    translations.erase(translations.end() - 7, translations.end());

    const QByteArray bytes = DocumentFile::csvBytes(sources, translations);
    QVERIFY(bytes.startsWith(utf8Mark));
    // mid(3) removes the mark before parsing.
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(3)));
    // One record per source proves that quoted line breaks never split a record.
    QCOMPARE(records.size(), sources.size());
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(records.at(i).size(), 2);
        QCOMPARE(records.at(i).at(0), sources.at(i));
        QCOMPARE(records.at(i).at(1), i < translations.size() ? translations.at(i) : QString());
    }
}

// A few thousand pairs of every kind survive save and reload without losing
// or shifting a single sentence.
void TestDocumentFile::thousandsOfPairsSurvive()
{
    // A fixed seed gives the same sentences on every run.
    QRandomGenerator random(4711);
    QStringList sources;
    QStringList translations;
    for (int i = 0; i < 5000; ++i) {
        sources.append(randomSentence(random));
        translations.append(randomSentence(random));
    }
    // A non-empty last source stops normalise from trimming trailing empty pairs, so 5001 pairs
    // must come back.
    sources.append(QStringLiteral("last source"));
    // Translations of the last sentences have not arrived yet.
    translations.erase(translations.end() - 30, translations.end());

    const QString fileName = path(QStringLiteral("many.txt"));
    const DocumentFile::WriteResult written = DocumentFile::writeText(fileName, sources, translations);
    QVERIFY2(written.ok(), qPrintable(written.errorText));
    const DocumentFile::ReadResult result = DocumentFile::read(fileName, false);
    QVERIFY2(result.ok(), qPrintable(result.errorText));

    // Turns the written lists into what the reader returns, including blank sentences read back as
    // empty.
    normalise(sources, translations);
    QCOMPARE(result.document.sources.size(), 5001);
    QCOMPARE(result.document.sources, sources);
    QCOMPARE(result.document.translations, translations);
}

void TestDocumentFile::fileNames_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The rows expect ".txt" appended unless the name already holds a lowercase ".txt" anywhere,
    // even inside a folder name or before another suffix.
    QTest::addRow("save-as-plain-name") << "text" << "/home/u/notes" << "/home/u/notes.txt";
    QTest::addRow("save-as-upper-case-suffix") << "text" << "/home/u/notes.TXT" << "/home/u/notes.TXT.txt";
    QTest::addRow("save-as-txt-inside-name") << "text" << "/home/u/old.txt.bak" << "/home/u/old.txt.bak";
    QTest::addRow("save-as-txt-suffix") << "text" << "/home/u/a.txt" << "/home/u/a.txt";
    QTest::addRow("save-as-txt-in-folder") << "text" << "/home/u.txt/notes" << "/home/u.txt/notes";
    // The rows expect every lowercase ".txt" in the path to become ".csv"; upper case is left
    // alone.
    QTest::addRow("csv-from-txt") << "csv" << "/home/u/report.txt" << "/home/u/report.csv";
    QTest::addRow("csv-every-txt-replaced") << "csv" << "/a.txt/b.txt.txt" << "/a.csv/b.csv.csv";
    QTest::addRow("csv-upper-case-kept") << "csv" << "/home/u/report.TXT" << "/home/u/report.TXT";
    QTest::addRow("csv-untitled") << "csv" << "document1.txt" << "document1.csv";
}

void TestDocumentFile::fileNames()
{
    QFETCH(QString, function);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    if (function == QLatin1String("text"))
        QCOMPARE(DocumentFile::withTextSuffix(name), expected);
    else
        QCOMPARE(DocumentFile::csvProposal(name), expected);
}

void TestDocumentFile::readFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<DocumentFile::Status>("status");

    // Nothing is created for "missing", so the open fails.
    QTest::addRow("vanished-file") << "missing" << DocumentFile::Status::OpenFailed;
    QTest::addRow("folder") << "folder" << DocumentFile::Status::NotAFile;
    QTest::addRow("device") << "device" << DocumentFile::Status::NotAFile;
    QTest::addRow("too-large") << "large" << DocumentFile::Status::TooLarge;
    QTest::addRow("binary") << "binary" << DocumentFile::Status::NotText;
    QTest::addRow("unreadable") << "unreadable" << DocumentFile::Status::OpenFailed;
}

void TestDocumentFile::readFailures()
{
    QFETCH(QString, kind);
    QFETCH(DocumentFile::Status, status);

    QString fileName = path(QStringLiteral("doc.txt"));
    if (kind == QLatin1String("folder")) {
        // A folder with the file's name must be reported as NotAFile rather than as an open
        // failure.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("doc.txt")));
    } else if (kind == QLatin1String("device")) {
        fileName = QStringLiteral("/dev/zero");
        // Skipped where the device does not exist.
        if (!QFileInfo::exists(fileName))
            QSKIP("no /dev/zero here");
    } else if (kind == QLatin1String("large")) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(DocumentFile::maxFileSize + 1)); // sparse: costs no disk
    } else if (kind == QLatin1String("binary")) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit length keeps the embedded zero bytes.
        file.write(QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0", 12));
    } else if (kind == QLatin1String("unreadable")) {
        if (isRoot())
            QSKIP("root reads files without read permission");
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\nb\n");
        file.close();
        // Leaves only write permission, so the owner cannot open the file for reading.
        QVERIFY(file.setPermissions(QFile::WriteOwner));
    }

    const DocumentFile::ReadResult result = DocumentFile::read(fileName, false);
    QCOMPARE(result.status, status);
    QVERIFY(!result.ok());
    QVERIFY(!result.errorText.isEmpty());
    QVERIFY(result.document.sources.isEmpty());
    // The too-large message must contain the text "256".
    if (kind == QLatin1String("large"))
        QVERIFY2(result.errorText.contains(QLatin1String("256")), qPrintable(result.errorText));
}

void TestDocumentFile::writeReplacesWholeFile()
{
    const QString fileName = path(QStringLiteral("doc.txt"));
    QVERIFY(DocumentFile::writeText(fileName, {"a", "b", "c"}, {"A", "B", "C"}).ok());
    // The second, shorter write must leave none of the first file's bytes behind.
    QVERIFY(DocumentFile::writeText(fileName, {"x"}, {"X"}).ok());

    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), utf8Mark + ("x" + nl + "X" + nl).toUtf8());
    // No temporary file left beside it.
    QCOMPARE(entries(), QStringList{"doc.txt"});
}

// A target that cannot be replaced keeps its old content, and the caller gets
// the system's reason.
void TestDocumentFile::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("folder-as-target") << "folder";
    QTest::addRow("missing-folder") << "missing";
    QTest::addRow("read-only-folder") << "read-only";
}

void TestDocumentFile::writeFailureKeepsOldFile()
{
    QFETCH(QString, kind);

    // For each kind this content must still be there afterwards, or nothing may have been created.
    const QByteArray old("old content\n");
    QString fileName = path(QStringLiteral("doc.txt"));
    QString oldFile = fileName;
    if (kind == QLatin1String("folder")) {
        // The target name is a folder, so the old content sits in a file inside it.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("doc.txt")));
        oldFile = path(QStringLiteral("doc.txt/inside.txt"));
    } else if (kind == QLatin1String("missing")) {
        // The parent folder does not exist, so there is no old file to check.
        fileName = path(QStringLiteral("no-such-folder/doc.txt"));
    }
    if (kind != QLatin1String("missing")) {
        QFile file(oldFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Taken before the folder is made read-only; the folder can still be listed afterwards because
    // read and execute stay set.
    const QStringList before = entries();
    if (kind == QLatin1String("read-only")) {
        // Permissions are changed before the root check; cleanup restores them even when the test
        // is skipped.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        if (isRoot())
            QSKIP("root writes into read-only folders");
    }

    const DocumentFile::WriteResult result = DocumentFile::writeText(fileName, {"new"}, {"NEW"});
    QCOMPARE(result.status, DocumentFile::Status::WriteFailed);
    QVERIFY(!result.ok());
    QVERIFY(!result.errorText.isEmpty());

    // An unchanged listing shows that no temporary or partial file was created.
    QCOMPARE(entries(), before);
    if (kind != QLatin1String("missing")) {
        QFile file(oldFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

// The disk fills up in the middle of the write: the old file is untouched and
// no partial file is left behind. A file-size limit plays the full disk, which
// works for root as well.
void TestDocumentFile::diskFullKeepsOldFile()
{
    const QString fileName = path(QStringLiteral("doc.txt"));
    const QByteArray old = DocumentFile::textBytes({"old"}, {"OLD"});
    QVERIFY(DocumentFile::write(fileName, old).ok());

    QStringList sources;
    // Each line is 16 characters of 3 UTF-8 bytes, so 40,000 lines come to about 1.9 MB, far above
    // the 64 KiB limit below.
    for (int i = 0; i < 20000; ++i)
        sources.append(chinese);

    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit is untouched, so it can be raised back
    // without privileges.
    small.rlim_cur = 64 * 1024;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it
    // makes the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are restored right after this call so no later test runs under
    // them.
    const DocumentFile::WriteResult result = DocumentFile::writeText(fileName, sources, sources);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(result.status, DocumentFile::Status::WriteFailed);
    QVERIFY(!result.errorText.isEmpty());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old bytes must still be there and nothing else may be left in the folder.
    QCOMPARE(file.readAll(), old);
    QCOMPARE(entries(), QStringList{"doc.txt"});
}

// Provides main with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
