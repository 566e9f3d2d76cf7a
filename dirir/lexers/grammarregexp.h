#ifndef DIRIR_GRAMMARREGEXP_H
#define DIRIR_GRAMMARREGEXP_H

#include "dirir/lexers/grammarsearchmemo.h"

#include <QString>

#include <oniguruma.h>

namespace dirir {

class GrammarText;

/// A match of a grammar expression: its groups, in UTF-16 offsets of the
/// text searched. Valid until the expression searches again.
class GrammarMatch
{
public:
    GrammarMatch(const GrammarText* text, const OnigRegion* region)
        : m_text(text)
        , m_region(region)
    {
    }

    /// -1 for a group that took no part (or no match at all).
    int pos(int group = 0) const;
    int matchedLength(int group = 0) const;
    QString cap(int group = 0) const;

private:
    const GrammarText* m_text; ///< null: no match
    const OnigRegion* m_region;
};

/// A grammar's regular expression (case-sensitive, Oniguruma, with the
/// engine's limits on every search) as the lexer searches it, a line at a
/// time (GrammarText). A pattern that Ruby's syntax refuses is read in
/// Oniguruma's own, as grammars written for other editors expect.
///
/// Anchors: a line is searched on its own, so "\A" would match at every
/// line start and "\G" wherever a search starts. In grammars "\A" means the
/// start of the document and "\G" the end of the begin match of the
/// construct the lexer is in (its anchor); elsewhere the search is told to
/// fail them.
///
/// Remembered searches: the lexer asks every rule of a context for its next
/// match each time it moves on, mostly from positions where the answer
/// cannot have changed: a search from `from` finds the leftmost match at or
/// after `from`, which is also the answer from any later position up to
/// that match, and no match stays no match further on. So a search is
/// repeated only when the position passed the remembered match. A search
/// where "\G" may match (at its start) depends on that start and is neither
/// remembered nor answered from memory; "\A" is the same for a whole text.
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
    /// Whether the pattern has "\G", which matches where a search starts.
    bool usesG() const;
    /// The pattern compiled once more, for a set of expressions searched
    /// together; null when invalid. The caller owns it.
    OnigRegex compileCopy() const;

    /// The match position (UTF-16 offset) in text up to `end` at or after
    /// `from`, or -1. `pass` names the text being lexed (a new number for
    /// every text), `anchor` is the position where "\G" may match (-1:
    /// nowhere) and `firstLine` whether "\A" may match.
    int search(const GrammarText& text, int end, int from, quint64 pass, int anchor = -1, bool firstLine = false);
    /// The last search's match.
    GrammarMatch lastMatch() const;

    /// The searches that failed so far.
    int failures() const;
    bool isGivenUp() const;
    /// The engine's text for the last failure.
    QString failureText() const;

    /// The search options that make "\A" and "\G" fail where they must.
    static OnigOptionType anchorOptions(int from, int anchor, bool firstLine);

    static constexpr int failureLimit = 3;

private:
    OnigRegex compile(const QString& pattern, OnigSyntaxType* syntax, QString* error) const;

    QString m_pattern;
    OnigSyntaxType* m_syntax = ONIG_SYNTAX_RUBY; ///< the syntax the pattern compiled in
    OnigRegex m_regex = nullptr; ///< null when invalid
    bool m_usesG = false; ///< the pattern has "\G"
    QString m_error;
    OnigRegion* m_region = nullptr; ///< the last search's match while m_matched
    OnigMatchParam* m_matchParam = nullptr;
    const GrammarText* m_matchText = nullptr; ///< the last search's text
    bool m_matched = false;
    GrammarSearchMemo m_memo;
    int m_failures = 0;
    QString m_failureText;
};

} // namespace dirir

#endif // DIRIR_GRAMMARREGEXP_H
