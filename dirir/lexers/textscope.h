#ifndef DIRIR_TEXTSCOPE_H
#define DIRIR_TEXTSCOPE_H

#include <QString>
#include <QVector>

namespace dirir {

/// One scope name ("source.c", "comment.block.c") as the ids of its
/// dot-separated atoms, interned by TextScopeManager: two scopes of the same
/// name are the same object, so scopes compare by pointer and atoms by id.
class TextScope
{
public:
    TextScope(const QString& name, const QVector<quint16>& atoms)
        : m_name(name)
        , m_atoms(atoms)
    {
    }

    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

    const QString& name() const { return m_name; }
    int atomCount() const { return m_atoms.size(); }
    /// index must be in [0, atomCount()).
    quint16 atom(int index) const { return m_atoms.at(index); }
    const QVector<quint16>& atoms() const { return m_atoms; }

private:
    QString m_name;
    /// invariant: empty exactly for the empty name.
    QVector<quint16> m_atoms;
};

} // namespace dirir

#endif // DIRIR_TEXTSCOPE_H
