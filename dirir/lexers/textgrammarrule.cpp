/*
 * Stores a grammar rule's owner, type and name, compiles its match or begin pattern, collects its
 * child rules, and reports whether the rule can match text.
 */
#include "dirir/lexers/textgrammarrule.h"

#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/grammarscanner.h"

namespace dirir {

TextGrammarRule::TextGrammarRule(TextGrammar* grammar, int type, const QString& name)
    : grammar(grammar)
    , type(type)
    , name(name)
{
}

TextGrammarRule::~TextGrammarRule() = default;

void TextGrammarRule::setPattern(const QString& pattern)
{
    regExp = std::make_unique<GrammarRegExp>(pattern);
}

void TextGrammarRule::appendPattern(std::unique_ptr<TextGrammarRule> rule)
{
    patterns.push_back(std::move(rule));
}

bool TextGrammarRule::isMatching() const
{
    // A pattern set on a root, group or include rule never makes that rule matching.
    return (type == MatchType || type == BeginEndType) && regExp && regExp->isValid();
}

} // namespace dirir
