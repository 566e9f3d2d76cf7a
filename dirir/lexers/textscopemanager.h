#ifndef DIRIR_TEXTSCOPEMANAGER_H
#define DIRIR_TEXTSCOPEMANAGER_H

#include "dirir/lexers/textscope.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace dirir {

/// Interns scope names and their atoms for the whole process, so that scope
/// matching compares 16-bit atom ids and scope pointers.
///
/// Atom ids are given in order of first use from 0; "*" is registered first
/// and is the wildcard. The empty scope name is registered first among the
/// scopes and has no atoms. Scopes live as long as the manager.
class TextScopeManager
{
public:
    TextScopeManager();
    virtual ~TextScopeManager();

    TextScopeManager(const TextScopeManager&) = delete;
    TextScopeManager& operator=(const TextScopeManager&) = delete;

    /// The interned scope of that name, created on first use; never null.
    TextScope* scope(const QString& name);
    /// The scopes of a space-separated text, outermost first; split at single
    /// spaces with empty parts kept (each one the empty scope).
    QVector<TextScope*> scopePath(const QString& text);
    quint16 wildcardAtom() const;
    /// The id of an atom name, registering it on first use. Past the last
    /// id every further new name shares the id overflowAtom().
    quint16 atom(const QString& name);
    QString atomName(quint16 atom) const;
    int atomCount() const;
    int scopeCount() const;

    /// Shared by every atom name met once all ids are used up.
    static constexpr quint16 overflowAtom() { return 0xFFFF; }

private:
    QStringList m_atomNames;
    QHash<QString, quint16> m_atomIds;
    std::vector<std::unique_ptr<TextScope>> m_scopes;
    QHash<QString, TextScope*> m_scopesByName;
    quint16 m_wildcardAtom = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTSCOPEMANAGER_H
