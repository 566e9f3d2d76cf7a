#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace translationserver {

// Pairs of Chinese and traditional Mongolian phrases, read from a UTF-8 file
// with one pair a line: the Chinese phrase, one tab, the Mongolian phrase.
// Blank lines and lines starting with "#" are skipped. The table is only read
// once loaded, so every request thread can share one instance.
//
// A Chinese phrase may appear once. A Mongolian phrase may appear on several
// lines (several Chinese words share one Mongolian word); the first of those
// lines decides its Chinese translation.
class PhraseTable
{
public:
    PhraseTable() = default;

    // Replace the content with the pairs of a file. On failure the table is
    // unchanged and errorString() names the file, the line and the fault.
    bool load(const QString &fileName);
    bool loadFromData(const QByteArray &data, const QString &sourceName);
    QString errorString() const;

    int size() const;

    // The Mongolian phrase for an exact Chinese phrase; a null string when the
    // table has none.
    QString mongolianFor(const QString &chinese) const;
    // The Chinese phrase for a Mongolian key as MongolianTokenizer::key()
    // builds it; a null string when the table has none.
    QString chineseFor(const QString &mongolianKey) const;

    // Lengths of the longest phrases: Chinese in UTF-16 code units, Mongolian
    // in tokens. Longest-match segmentation never needs to look further.
    int longestChinese() const;
    int longestMongolian() const;

private:
    QHash<QString, QString> m_mongolianByChinese;
    QHash<QString, QString> m_chineseByMongolian;
    int m_longestChinese = 0;
    int m_longestMongolian = 0;
    QString m_errorString;
};

} // namespace translationserver
