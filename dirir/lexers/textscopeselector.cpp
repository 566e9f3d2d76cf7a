#include "dirir/lexers/textscopeselector.h"

#include "dirir/lexers/textscope.h"
#include "dirir/lexers/textscopemanager.h"

#include <QStringList>

#include <cmath>

namespace dirir {

TextScopeSelector::TextScopeSelector(const QString& text, TextScopeManager& scopeManager)
    : m_text(text)
    , m_wildcardAtom(scopeManager.wildcardAtom())
{
    for (const QString& part : text.split(QLatin1Char(','))) {
        m_alternatives << scopeManager.scopePath(part.trimmed());
    }
}

TextScopeSelector::~TextScopeSelector() = default;

QString TextScopeSelector::text() const
{
    return m_text;
}

const QVector<QVector<TextScope*>>& TextScopeSelector::alternatives() const
{
    return m_alternatives;
}

bool TextScopeSelector::matches(const TextScope* selectorScope, const TextScope* scope, quint16 wildcardAtom)
{
    if (selectorScope == scope) {
        return true;
    }
    const int count = selectorScope->atomCount();
    if (count > scope->atomCount()) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const quint16 wanted = selectorScope->atom(i);
        const quint16 found = scope->atom(i);
        if (wanted != found && wanted != wildcardAtom && found != wildcardAtom) {
            return false;
        }
    }
    return true;
}

// The path is matched from its last element against the scopes from the
// innermost one outwards, each element taking the nearest matching scope
// further out than the previous element's. `depth` sums the atom counts of
// every scope looked at, so an element met deep inside (near the innermost
// scope) scores close to 1 per atom and one met further out much less:
// an element of n atoms found at depth d adds 2^-(d) + ... + 2^-(d - n + 1),
// which also makes a selector naming more atoms of the same scope win.
double TextScopeSelector::pathScore(const QVector<TextScope*>& path, const QVector<TextScope*>& scopes,
                                    quint16 wildcardAtom)
{
    double total = 0;
    int depth = 0;
    int next = scopes.size() - 1;
    for (int element = path.size() - 1; element >= 0; --element) {
        const TextScope* wanted = path.at(element);
        bool found = false;
        while (next >= 0) {
            const TextScope* scope = scopes.at(next--);
            depth += scope->atomCount();
            if (matches(wanted, scope, wildcardAtom)) {
                found = true;
                break;
            }
        }
        if (!found) {
            return -1;
        }
        for (int k = 0; k < wanted->atomCount(); ++k) {
            total += std::ldexp(1.0, k - depth);
        }
    }
    return total;
}

double TextScopeSelector::score(const QVector<TextScope*>& scopes) const
{
    double best = -1;
    for (const QVector<TextScope*>& path : m_alternatives) {
        best = std::max(best, pathScore(path, scopes, m_wildcardAtom));
    }
    return best;
}

} // namespace dirir
