#pragma once

#include <QString>
#include <QVector>

namespace translationserver {

// One word or one punctuation mark of Mongolian text.
struct MongolianToken
{
    QString text;
    // The whitespace that stood before the token in the input; empty when the
    // token followed the previous one directly or starts the text.
    QString separatorBefore;
    bool punctuation = false;
};

// Splits traditional Mongolian text into words and single punctuation marks.
// Any whitespace separates words, the narrow no-break space (U+202F) before a
// case suffix included, so a suffix is a token of its own. The same splitting
// builds the keys of the phrase table and cuts the request text, which keeps
// the two comparable whatever spaces the speaker's text happened to use.
class MongolianTokenizer
{
public:
    static QVector<MongolianToken> tokenize(const QString &text);

    // The form under which a token is looked up: free variation selectors,
    // the vowel separator (U+180E) and zero-width (non-)joiners are left out,
    // since recognisers and keyboards disagree on where they put them.
    static QString matchForm(const QString &token);

    // The lookup key of count tokens from first on: their match forms joined
    // by single spaces.
    static QString key(const QVector<MongolianToken> &tokens, int first, int count);

    static bool isPunctuation(QChar c);
};

} // namespace translationserver
