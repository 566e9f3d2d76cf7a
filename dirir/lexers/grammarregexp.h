#ifndef DIRIR_GRAMMARREGEXP_H
#define DIRIR_GRAMMARREGEXP_H

#include <QString>

#include <oniguruma.h>

namespace dirir {

class GrammarText;

/// A grammar's regular expression (case-sensitive, Oniguruma, with the
/// engine's limits on every search) as the lexer searches it, a line at a
/// time (GrammarText). A pattern that Ruby's syntax refuses is read in
/// Oniguruma's own, as grammars written for other editors expect.
///
/// Anchors: a line is searched on its own, so "\A" would match at every
/// line start and "\G" wherever a search starts. In grammars "\A" means the
/// start of the document and "\G" the end of the begin match of the
/// construct the lexer is in (its anchor); elsewhere they must not match.
/// A pattern with them is compiled once more per case with the anchor
/// replaced by a character that never occurs (U+FFFF).
///
/// Remembered searches: the lexer asks every rule of a context for its next
/// match each time it moves on, mostly from positions where the answer
/// cannot have changed: a search from `from` finds the leftmost match at or
/// after `from`, which is also the answer from any later position up to
/// that match, and no match stays no match further on. So a search is
/// repeated only when the position passed the remembered match. Patterns
/// with anchors depend on where the search starts and are always searched.
///
/// A search that fails (the engine's limits) counts as no match for the rest
/// of the line; after `failureLimit` failures the pattern is given up.
class GrammarRegExp
{
public:
    explicit GrammarRegExp(const QString& pattern);
    virtual ~GrammarRegExp();

    GrammarRegExp(const GrammarRegExp&) = delete;
    GrammarRegExp& operator=(const GrammarRegExp&) = delete;

    QString pattern() const;
    bool isValid() const;
    /// Why the pattern does not compile; empty when it does.
    QString errorString() const;

    /// The match position (UTF-16 offset) in text up to `end` at or after
    /// `from`, or -1. `pass` names the text being lexed (a new number for
    /// every text), `anchor` is the position where "\G" may match (-1:
    /// nowhere) and `firstLine` whether "\A" may match.
    int search(const GrammarText& text, int end, int from, quint64 pass, int anchor = -1, bool firstLine = false);
    /// The groups of the last search's match, in UTF-16 offsets; -1 for a
    /// group that took no part.
    int pos(int group = 0) const;
    int matchedLength(int group = 0) const;
    QString cap(int group = 0) const;

    /// The searches that failed so far.
    int failures() const;
    bool isGivenUp() const;
    /// The engine's text for the last failure.
    QString failureText() const;

    static constexpr int failureLimit = 3;

private:
    enum Anchors { UsesA = 1, UsesG = 2 };
    OnigRegex variant(bool allowA, bool allowG);
    OnigRegex compile(const QString& pattern, QString* error) const;

    QString m_pattern;
    OnigSyntaxType* m_syntax = ONIG_SYNTAX_RUBY;
    /// Index: 0 as written, 1 without "\A", 2 without "\G", 3 without both;
    /// 0 compiled at once (null when invalid), the others on first use.
    OnigRegex m_variants[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_anchors = 0; ///< UsesA | UsesG
    QString m_error;
    OnigRegion* m_region = nullptr; ///< the last search's match while m_matched
    OnigMatchParam* m_matchParam = nullptr;
    const GrammarText* m_matchText = nullptr; ///< the last search's text
    bool m_matched = false;
    quint64 m_pass = 0;
    int m_from = 0;
    int m_found = -1;
    int m_failures = 0;
    QString m_failureText;
};

} // namespace dirir

#endif // DIRIR_GRAMMARREGEXP_H
