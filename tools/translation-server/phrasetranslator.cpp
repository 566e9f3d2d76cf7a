#include "phrasetranslator.h"

#include "mongoliantokenizer.h"
#include "phrasetable.h"

#include <QVector>

namespace translationserver {

namespace {

// One stretch of output: a translated phrase or untranslated input.
struct Piece
{
    QString text;
    bool translated = false;
    QString separatorBefore;   // whitespace of the input before an untranslated piece
};

bool closesToTheLeft(QChar c)
{
    return c.isPunct() && c.category() != QChar::Punctuation_Open
           && c.category() != QChar::Punctuation_InitialQuote;
}

bool opensToTheRight(QChar c)
{
    return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
}

// Whether a space separates two pieces of Mongolian output: a punctuation
// mark sticks to the word before it, an opening bracket or quote to the word
// after it.
bool spaceBetween(const Piece &left, const Piece &right)
{
    return !closesToTheLeft(right.text.at(0)) && !opensToTheRight(left.text.at(left.text.size() - 1));
}

QString joinMongolian(const QVector<Piece> &pieces)
{
    QString result;
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0 && spaceBetween(pieces.at(i - 1), pieces.at(i)))
            result += QLatin1Char(' ');
        result += pieces.at(i).text;
    }
    return result;
}

// Chinese needs no spaces; words left untranslated keep the input's spacing
// between them and get a space towards Chinese words.
QString joinChinese(const QVector<Piece> &pieces)
{
    QString result;
    for (int i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces.at(i);
        const Piece *previous = i > 0 ? &pieces.at(i - 1) : nullptr;
        if (previous && !piece.translated && !previous->translated)
            result += piece.separatorBefore;
        else if (previous && (!piece.translated || !previous->translated)
                 && spaceBetween(*previous, piece))
            result += QLatin1Char(' ');
        result += piece.text;
    }
    return result;
}

} // namespace

PhraseTranslator::PhraseTranslator(const PhraseTable &table)
    : m_table(table)
{
}

QString PhraseTranslator::translate(const QString &text, Direction direction) const
{
    return direction == Direction::ChineseToMongolian ? chineseToMongolian(text)
                                                      : mongolianToChinese(text);
}

QString PhraseTranslator::chineseToMongolian(const QString &text) const
{
    QVector<Piece> pieces;
    QString unknown;
    auto flushUnknown = [&] {
        if (!unknown.isEmpty())
            pieces.append(Piece{unknown, false, QString()});
        unknown.clear();
    };

    const int size = text.size();
    int position = 0;
    while (position < size) {
        const QChar c = text.at(position);
        if (c.isSpace()) {
            flushUnknown();
            ++position;
            continue;
        }
        QString match;
        int matchLength = 0;
        for (int length = qMin(m_table.longestChinese(), size - position); length > 0; --length) {
            match = m_table.mongolianFor(text.mid(position, length));
            if (!match.isNull()) {
                matchLength = length;
                break;
            }
        }
        if (matchLength > 0) {
            flushUnknown();
            pieces.append(Piece{match, true, QString()});
            position += matchLength;
        } else {
            // Unknown text stays together as it was typed ("a&b=c", a name);
            // a surrogate pair stays with its partner.
            unknown += c;
            ++position;
        }
    }
    flushUnknown();
    return joinMongolian(pieces);
}

QString PhraseTranslator::mongolianToChinese(const QString &text) const
{
    const QVector<MongolianToken> tokens = MongolianTokenizer::tokenize(text);
    QVector<Piece> pieces;
    int index = 0;
    while (index < tokens.size()) {
        QString match;
        int matchCount = 0;
        for (int count = qMin(m_table.longestMongolian(), int(tokens.size()) - index); count > 0;
             --count) {
            match = m_table.chineseFor(MongolianTokenizer::key(tokens, index, count));
            if (!match.isNull()) {
                matchCount = count;
                break;
            }
        }
        if (matchCount > 0) {
            pieces.append(Piece{match, true, QString()});
            index += matchCount;
        } else {
            const MongolianToken &token = tokens.at(index);
            pieces.append(Piece{token.text, false, token.separatorBefore});
            ++index;
        }
    }
    return joinChinese(pieces);
}

} // namespace translationserver
