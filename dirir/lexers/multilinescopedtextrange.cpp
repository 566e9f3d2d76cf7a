/*
 * Stores a multi-line range's offsets, scope, opening rule and end expression, and moves its end
 * as the range closes or opens again.
 */
#include "dirir/lexers/multilinescopedtextrange.h"

#include "dirir/lexers/grammarregexp.h"

namespace dirir {

MultiLineScopedTextRange::MultiLineScopedTextRange(int start, int end, TextScope* scope, TextGrammarRule* rule,
                                                   std::shared_ptr<GrammarRegExp> endRegExp)
    : ScopedTextRange(start, end, scope)
    , m_rule(rule)
    , m_endRegExp(std::move(endRegExp))
{
}

MultiLineScopedTextRange::~MultiLineScopedTextRange() = default;

// Close and reopen differ only in the open flag; both first set the caret to end.
void MultiLineScopedTextRange::close(int end)
{
    setCaret(end);
    m_open = false;
}

void MultiLineScopedTextRange::reopen(int end)
{
    setCaret(end);
    m_open = true;
}

} // namespace dirir
