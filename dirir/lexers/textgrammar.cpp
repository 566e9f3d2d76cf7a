/*
 * Holds a language's root rule and its named repository rules, all owned by the grammar; a lookup
 * of an unknown name gives null, and adding under a used name deletes the earlier rule.
 */
#include "dirir/lexers/textgrammar.h"

namespace dirir {

TextGrammar::TextGrammar(const QString& scopeName, const QString& name)
    : scopeName(scopeName)
    , name(name)
    , rootRule(std::make_unique<TextGrammarRule>(this, TextGrammarRule::RootType, scopeName))
{
}

TextGrammar::~TextGrammar() = default;

TextGrammarRule* TextGrammar::repositoryRule(const QString& name) const
{
    const auto it = repository.find(name);
    return it == repository.end() ? nullptr : it->second.get();
}

void TextGrammar::addRepositoryRule(const QString& name, std::unique_ptr<TextGrammarRule> rule)
{
    repository[name] = std::move(rule);
}

} // namespace dirir
