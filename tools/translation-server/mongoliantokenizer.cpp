/*
 * Cuts text into word and punctuation tokens, each carrying the whitespace that came before it,
 * and builds the space-joined lookup keys used both when the phrase table is loaded and when
 * Mongolian text is matched against it.
 */
#include "mongoliantokenizer.h"

namespace translationserver {

QVector<MongolianToken> MongolianTokenizer::tokenize(const QString &text)
{
    QVector<MongolianToken> tokens;
    QString separator;
    QString word;
    // Whitespace builds up until a word or punctuation mark claims it, and whitespace after the
    // last token is dropped. Example: "ab, cd" gives "ab" (empty separator), "," (empty), then
    // "cd" (one space).
    auto flushWord = [&] {
        if (word.isEmpty())
            return;
        tokens.append(MongolianToken{word, separator, false});
        word.clear();
        separator.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flushWord();
            separator += c;
        } else if (isPunctuation(c)) {
            flushWord();
            tokens.append(MongolianToken{QString(c), separator, true});
            separator.clear();
        } else {
            word += c;
        }
    }
    flushWord();
    return tokens;
}

QString MongolianTokenizer::matchForm(const QString &token)
{
    QString form;
    form.reserve(token.size());
    for (const QChar c : token) {
        const ushort u = c.unicode();
        const bool ignorable = (u >= 0x180B && u <= 0x180F) || u == 0x200C || u == 0x200D;
        if (!ignorable)
            form += c;
    }
    return form;
}

QString MongolianTokenizer::key(const QVector<MongolianToken> &tokens, int first, int count)
{
    QString result;
    for (int i = first; i < first + count; ++i) {
        if (i > first)
            result += QLatin1Char(' ');
        result += matchForm(tokens.at(i).text);
    }
    return result;
}

bool MongolianTokenizer::isPunctuation(QChar c)
{
    return c.isPunct();
}

} // namespace translationserver
