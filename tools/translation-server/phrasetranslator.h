#pragma once

#include <QString>

namespace translationserver {

class PhraseTable;

enum class Direction { ChineseToMongolian, MongolianToChinese };

// Translates text phrase by phrase with a PhraseTable: at every position the
// longest phrase of the table that matches is replaced by its translation;
// text the table does not know stays as it was. There is no grammar: word
// order, case suffixes and particles come out as the table has them.
//
// Chinese is matched character by character, since it has no spaces between
// words. Mongolian is matched word by word (see MongolianTokenizer).
// Mongolian output joins its phrases with single spaces, with no space before
// a closing punctuation mark; Chinese output joins them directly and keeps a
// space only around text it could not translate.
class PhraseTranslator
{
public:
    explicit PhraseTranslator(const PhraseTable &table);

    // Thread-safe: the table is only read.
    QString translate(const QString &text, Direction direction) const;

private:
    QString chineseToMongolian(const QString &text) const;
    QString mongolianToChinese(const QString &text) const;

    const PhraseTable &m_table;
};

} // namespace translationserver
