#ifndef DIRIR_MULTILINESCOPEDTEXTRANGE_H
#define DIRIR_MULTILINESCOPEDTEXTRANGE_H

#include "dirir/lexers/scopedtextrange.h"

#include <memory>

namespace dirir {

class GrammarRegExp;
class TextGrammarRule;

/// A begin/end construct of the text (a block comment, a string, a block)
/// that may span lines, in document offsets: from its begin match to the end
/// of its end match. While no end is found it is open and reaches to the end
/// of the document.
class MultiLineScopedTextRange : public ScopedTextRange
{
public:
    MultiLineScopedTextRange(int start, int end, TextScope* scope, TextGrammarRule* rule,
                             std::shared_ptr<GrammarRegExp> endRegExp);
    ~MultiLineScopedTextRange();

    MultiLineScopedTextRange(const MultiLineScopedTextRange&) = delete;
    MultiLineScopedTextRange& operator=(const MultiLineScopedTextRange&) = delete;

    /// The rule that opened it; its patterns apply inside. Null for a range
    /// made without a grammar.
    TextGrammarRule* rule() const { return m_rule; }
    void setRule(TextGrammarRule* rule) { m_rule = rule; }
    /// Null for the document's root range, which never ends.
    GrammarRegExp* endRegExp() const { return m_endRegExp.get(); }
    bool isOpen() const { return m_open; }
    /// The scope of the text between the begin and the end match; null for none.
    TextScope* contentScope() const { return m_contentScope; }
    void setContentScope(TextScope* scope) { m_contentScope = scope; }
    /// The begin match took the rest of its line: "\G" then matches at the
    /// start of every line while the range is the innermost one.
    bool beganAtLineEnd() const { return m_beganAtLineEnd; }
    void setBeganAtLineEnd(bool atLineEnd) { m_beganAtLineEnd = atLineEnd; }
    /// Closes the range at end.
    void close(int end);
    /// Opens the range again, reaching to end.
    void reopen(int end);

private:
    TextGrammarRule* m_rule; ///< not owned; belongs to a grammar of the environment
    /// Shared with the rule when the end pattern does not refer back.
    std::shared_ptr<GrammarRegExp> m_endRegExp;
    bool m_open = true;
    TextScope* m_contentScope = nullptr; ///< not owned; interned by the scope manager
    bool m_beganAtLineEnd = false;
};

} // namespace dirir

#endif // DIRIR_MULTILINESCOPEDTEXTRANGE_H
