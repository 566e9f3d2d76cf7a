#ifndef DIRIR_GRAMMARREGEXP_H
#define DIRIR_GRAMMARREGEXP_H

#include "dirir/lexers/regexp.h"

namespace dirir {

/// A grammar's regular expression (case-sensitive, Oniguruma) that
/// remembers its last search on the line being lexed.
///
/// The lexer asks every rule of a context for its next match each time it
/// moves on, mostly from positions where the answer cannot have changed: a
/// search from `from` finds the leftmost match at or after `from`, which is
/// also the answer from any later position up to that match, and no match
/// stays no match further on. So a search is repeated only when the position
/// passed the remembered match. Patterns with \G depend on where the search
/// starts and are always searched again.
///
/// A search that fails (the engine's limits) counts as no match for the rest
/// of the line; after `failureLimit` failures the pattern is given up.
class GrammarRegExp : public RegExp
{
public:
    explicit GrammarRegExp(const QString& pattern);
    ~GrammarRegExp() override;

    /// The match position in [text, text + length) at or after from, or -1;
    /// `pass` names the line being lexed (a new number for every line).
    int search(const QChar* text, int length, int from, quint64 pass);
    /// The searches that failed so far.
    int failures() const;
    bool isGivenUp() const;
    /// The engine's text for the last failure.
    QString failureText() const;

    static constexpr int failureLimit = 3;

private:
    bool m_anchored; ///< the pattern uses \G
    quint64 m_pass = 0;
    int m_from = 0;
    int m_found = -1;
    int m_failures = 0;
    QString m_failureText;
};

} // namespace dirir

#endif // DIRIR_GRAMMARREGEXP_H
