#ifndef DIRIR_TEXTSCOPESELECTOR_H
#define DIRIR_TEXTSCOPESELECTOR_H

#include <QString>
#include <QVector>

namespace dirir {

class TextScope;
class TextScopeManager;

/// A scope selector such as "source.c, source.c++" or "meta.function string":
/// comma-separated alternatives, each a space-separated scope path that must
/// appear, in order but not necessarily adjacent, in the scopes at a position.
class TextScopeSelector
{
public:
    /// The text is split at "," (empty parts kept); each part is trimmed and
    /// interned as a scope path.
    TextScopeSelector(const QString& text, TextScopeManager& scopeManager);
    virtual ~TextScopeSelector();

    TextScopeSelector(const TextScopeSelector&) = delete;
    TextScopeSelector& operator=(const TextScopeSelector&) = delete;

    QString text() const;
    const QVector<QVector<TextScope*>>& alternatives() const;

    /// How well the selector matches the scopes at a position (outermost
    /// first): the best score of its alternatives, -1 when none matches.
    /// Deeper and longer matches score higher; an empty alternative matches
    /// anything with 0.
    double score(const QVector<TextScope*>& scopes) const;

    /// Whether selectorScope names scope: no more atoms, each equal at the
    /// same place or either one the wildcard.
    static bool matches(const TextScope* selectorScope, const TextScope* scope, quint16 wildcardAtom);
    static double pathScore(const QVector<TextScope*>& path, const QVector<TextScope*>& scopes, quint16 wildcardAtom);

private:
    QString m_text;
    QVector<QVector<TextScope*>> m_alternatives;
    quint16 m_wildcardAtom;
};

} // namespace dirir

#endif // DIRIR_TEXTSCOPESELECTOR_H
