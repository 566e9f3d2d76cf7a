/*
 * Loads a tab-separated phrase file into two hash maps, Chinese phrase to Mongolian phrase and
 * Mongolian lookup key to Chinese phrase, and records the longest phrase on each side so that
 * longest-match searches have a bound. load() reads the file and hands its bytes to
 * loadFromData(), which checks every line and stops at the first fault with a source:line message.
 * The maps and lengths are built in locals and copied into the members only after the whole input
 * has passed.
 */
#include "phrasetable.h"

#include "mongoliantokenizer.h"
#include "utf8.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace translationserver {

namespace {

// Traditional Mongolian letters, signs and punctuation; the narrow no-break
// space before case suffixes; the joiners some keyboards insert.
bool isMongolianScriptChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x1800 && u <= 0x18AF) || u == 0x202F || u == 0x200C || u == 0x200D;
}

QString codePointName(QChar c)
{
    // Example: U+202F gives "U+202F" and a tab gives "U+0009": hexadecimal, upper case, padded to
    // four digits.
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

bool PhraseTable::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("cannot open phrase table %1: %2")
                            .arg(QFileInfo(fileName).absoluteFilePath(), file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_errorString = QStringLiteral("cannot read phrase table %1: %2")
                            .arg(QFileInfo(fileName).absoluteFilePath(), file.errorString());
        return false;
    }
    return loadFromData(data, fileName);
}

bool PhraseTable::loadFromData(const QByteArray &data, const QString &sourceName)
{
    QHash<QString, QString> mongolianByChinese;
    QHash<QString, QString> chineseByMongolian;
    QHash<QString, int> lineOfChinese;
    int longestChinese = 0;
    int longestMongolian = 0;

    auto fail = [&](int lineNumber, const QString &message) {
        m_errorString = QStringLiteral("%1:%2: %3").arg(sourceName).arg(lineNumber).arg(message);
        return false;
    };

    // A final newline leaves an empty last element, which the blank-line check below skips.
    const QList<QByteArray> lines = data.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        QByteArray bytes = lines.at(index);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A byte order mark is stripped from the first line only; on any other line it stays part
        // of the text.
        if (index == 0 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        int badOffset = 0;
        // badOffset is zero-based, so one is added when it is reported.
        if (!isValidUtf8(bytes, &badOffset)) {
            return fail(lineNumber, QStringLiteral("invalid UTF-8 at byte %1 of the line")
                                        .arg(badOffset + 1));
        }
        // QString::fromUtf8(QByteArray) would silently end the line at a NUL.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            return fail(lineNumber, QStringLiteral("NUL character at byte %1 of the line").arg(nul + 1));
        const QString line = QString::fromUtf8(bytes.constData(), bytes.size());
        const QString trimmed = line.trimmed();
        // Trimming first makes an indented "#" line a comment, and a line of only spaces or tabs
        // blank.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;

        // The split uses the untrimmed line, so every tab counts, a trailing one too: "a\tb\t" has
        // three fields and fails.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 2) {
            return fail(lineNumber,
                        QStringLiteral("expected a Chinese phrase and a Mongolian phrase "
                                       "separated by one tab, found %1 tab(s)")
                            .arg(fields.size() - 1));
        }
        const QString chinese = fields.at(0).trimmed();
        // trimmed(), not simplified(): the narrow no-break spaces inside must stay.
        const QString mongolian = fields.at(1).trimmed();
        if (chinese.isEmpty())
            return fail(lineNumber, QStringLiteral("the Chinese phrase is empty"));
        if (mongolian.isEmpty())
            return fail(lineNumber, QStringLiteral("the Mongolian phrase is empty"));
        for (const QChar c : chinese) {
            if (c.isSpace())
                return fail(lineNumber, QStringLiteral("the Chinese phrase contains a space"));
        }
        for (const QChar c : mongolian) {
            // Whitespace and punctuation of any script pass alongside the Mongolian block and the
            // listed format characters, so an ASCII comma is accepted but a Latin letter fails.
            if (!isMongolianScriptChar(c) && !c.isSpace() && !c.isPunct()) {
                return fail(lineNumber,
                            QStringLiteral("the Mongolian phrase must be written in traditional "
                                           "Mongolian script (U+1800 to U+18AF), found %1 (%2)")
                                .arg(QString(c), codePointName(c)));
            }
        }
        // Duplicates are found by exact Chinese text; lineOfChinese is kept only to name the
        // earlier line.
        const auto previous = lineOfChinese.constFind(chinese);
        if (previous != lineOfChinese.constEnd()) {
            return fail(lineNumber, QStringLiteral("the Chinese phrase %1 is already on line %2")
                                        .arg(chinese)
                                        .arg(previous.value()));
        }
        const QVector<MongolianToken> tokens = MongolianTokenizer::tokenize(mongolian);
        const QString key = MongolianTokenizer::key(tokens, 0, tokens.size());
        // A phrase of only joiners or variation selectors gives tokens with empty match forms; two
        // such tokens with a space between them give the key " ", which trimmed() turns into
        // empty, so no lookup could ever reach that phrase.
        if (key.trimmed().isEmpty()) {
            return fail(lineNumber,
                        QStringLiteral("the Mongolian phrase holds only invisible format characters"));
        }

        lineOfChinese.insert(chinese, lineNumber);
        mongolianByChinese.insert(chinese, mongolian);
        // A later line with the same key keeps the earlier Chinese phrase, but it still adds its
        // own Chinese-to-Mongolian entry.
        if (!chineseByMongolian.contains(key))
            chineseByMongolian.insert(key, chinese);
        // Chinese length counts UTF-16 code units, the unit text.mid() uses when matching;
        // Mongolian length counts tokens, punctuation tokens included.
        longestChinese = qMax(longestChinese, chinese.size());
        longestMongolian = qMax(longestMongolian, tokens.size());
    }

    // A file holding only comments and blank lines is rejected instead of giving an empty table.
    if (mongolianByChinese.isEmpty()) {
        m_errorString = QStringLiteral("%1: the phrase table holds no phrase pairs").arg(sourceName);
        return false;
    }

    m_mongolianByChinese = mongolianByChinese;
    m_chineseByMongolian = chineseByMongolian;
    m_longestChinese = longestChinese;
    m_longestMongolian = longestMongolian;
    m_errorString.clear();
    return true;
}

QString PhraseTable::errorString() const
{
    return m_errorString;
}

int PhraseTable::size() const
{
    return m_mongolianByChinese.size();
}

QString PhraseTable::mongolianFor(const QString &chinese) const
{
    return m_mongolianByChinese.value(chinese);
}

QString PhraseTable::chineseFor(const QString &mongolianKey) const
{
    return m_chineseByMongolian.value(mongolianKey);
}

int PhraseTable::longestChinese() const
{
    return m_longestChinese;
}

int PhraseTable::longestMongolian() const
{
    return m_longestMongolian;
}

} // namespace translationserver
