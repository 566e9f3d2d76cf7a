/*
 * Resolves a variable name to a value for a given scope stack. Scoped values keep their parsed
 * selector and are scored against the scopes, and the unscoped value is the fallback. The setters
 * only append or replace; nothing is ever removed.
 */
#include "dirir/dynamicvariables.h"

#include "dirir/lexers/textscopeselector.h"

namespace dirir {

DynamicVariables::DynamicVariables(TextScopeManager& scopeManager)
    : m_scopeManager(scopeManager)
{
}

DynamicVariables::~DynamicVariables() = default;

void DynamicVariables::setVariable(const QString& name, const QString& value)
{
    // A second call with the same name replaces the earlier unscoped value.
    m_unscoped.insert(name, value);
}

void DynamicVariables::setVariable(const QString& name, const QString& value, const QString& selector)
{
    // Appends: the selector is parsed once here, and earlier values for the same name stay.
    m_scoped[name].push_back(ScopedValue{std::make_unique<TextScopeSelector>(selector, m_scopeManager), value});
}

const QString* DynamicVariables::find(const QString& name, const QVector<TextScope*>& scopes) const
{
    const auto scoped = m_scoped.find(name);
    if (scoped != m_scoped.end()) {
        const QString* best = nullptr;
        // Starting just below zero means a score of 0 still picks a value; with the strict
        // comparison below, a tie keeps the value seen first, which is the one added later.
        double bestScore = -0.01;
        const std::vector<ScopedValue>& values = scoped->second;
        // From the last added, which wins equal scores.
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            const double score = it->selector->score(scopes);
            if (score > bestScore) {
                bestScore = score;
                best = &it->value;
            }
        }
        if (best) {
            return best;
        }
    }
    const auto unscoped = m_unscoped.constFind(name);
    // Returns a pointer into the containers, which holds only until the next setVariable.
    return unscoped == m_unscoped.constEnd() ? nullptr : &unscoped.value();
}

bool DynamicVariables::hasVariable(const QString& name, const QVector<TextScope*>& scopes) const
{
    return find(name, scopes) != nullptr;
}

QString DynamicVariables::variable(const QString& name, const QVector<TextScope*>& scopes) const
{
    const QString* value = find(name, scopes);
    return value ? *value : QString();
}

} // namespace dirir
