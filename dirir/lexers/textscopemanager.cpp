/*
 * Interns atoms and scope names. atom() gives each new dot-separated part the next 16-bit id.
 * scope() splits a name into atoms and keeps one TextScope per name. scopePath() turns a
 * space-separated text into scopes.
 */
#include "dirir/lexers/textscopemanager.h"

namespace dirir {

TextScopeManager::TextScopeManager()
{
    // This runs before anything else, so "*" gets id 0 and the empty name becomes the first scope.
    m_wildcardAtom = atom(QStringLiteral("*"));
    scope(QString());
}

TextScopeManager::~TextScopeManager() = default;

quint16 TextScopeManager::atom(const QString& name)
{
    const auto it = m_atomIds.constFind(name);
    if (it != m_atomIds.constEnd()) {
        return it.value();
    }
    // A hostile grammar could name more atoms than ids exist; the rest share
    // one id (they may then match each other, but nothing breaks).
    if (m_atomNames.size() >= int(overflowAtom())) {
        return overflowAtom();
    }
    // The new id is the count so far; with "*" holding 0, the first grammar atom gets 1.
    const auto id = quint16(m_atomNames.size());
    m_atomNames << name;
    m_atomIds.insert(name, id);
    return id;
}

QString TextScopeManager::atomName(quint16 atom) const
{
    // Unknown ids, overflowAtom() among them, give the empty string.
    return atom < m_atomNames.size() ? m_atomNames.at(atom) : QString();
}

int TextScopeManager::atomCount() const
{
    return m_atomNames.size();
}

int TextScopeManager::scopeCount() const
{
    return int(m_scopes.size());
}

quint16 TextScopeManager::wildcardAtom() const
{
    return m_wildcardAtom;
}

TextScope* TextScopeManager::scope(const QString& name)
{
    const auto it = m_scopesByName.constFind(name);
    if (it != m_scopesByName.constEnd()) {
        return it.value();
    }
    QVector<quint16> atoms;
    // The empty name gets no atoms, which keeps TextScope's invariant; any other name, even
    // "a..b", gets one atom per part.
    if (!name.isEmpty()) {
        for (const QString& part : name.split(QLatin1Char('.'))) {
            atoms << atom(part);
        }
    }
    m_scopes.push_back(std::make_unique<TextScope>(name, atoms));
    TextScope* result = m_scopes.back().get();
    m_scopesByName.insert(name, result);
    return result;
}

QVector<TextScope*> TextScopeManager::scopePath(const QString& text)
{
    QVector<TextScope*> path;
    for (const QString& part : text.split(QLatin1Char(' '))) {
        path << scope(part);
    }
    return path;
}

} // namespace dirir
