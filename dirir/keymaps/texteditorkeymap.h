#ifndef DIRIR_TEXTEDITORKEYMAP_H
#define DIRIR_TEXTEDITORKEYMAP_H

#include <QHash>
#include <QKeySequence>
#include <QMultiHash>
#include <QString>

namespace dirir {

/// Command names bound to key sequences. One name may hold several
/// sequences; a later binding stands in front of the earlier ones. A map
/// without an answer asks its parent.
class TextEditorKeyMap
{
public:
    explicit TextEditorKeyMap(TextEditorKeyMap* parent = nullptr);
    virtual ~TextEditorKeyMap();

    TextEditorKeyMap(const TextEditorKeyMap&) = delete;
    TextEditorKeyMap& operator=(const TextEditorKeyMap&) = delete;

    /// The map asked when this one has no answer (not owned); may be null.
    TextEditorKeyMap* parent() const;
    /// Refused (false) when it would make the chain of parents a loop.
    bool setParent(TextEditorKeyMap* parent);

    /// Binds commandName to keyText: a standard key name ("copy",
    /// "move_to_next_word", ...) or a key sequence in portable text form
    /// ("Ctrl+Shift+X,S"; modifier words in any case). A text that is
    /// neither, that names a key Qt does not know, or a standard key this
    /// platform has no sequence for (or any standard key in a program
    /// without a GUI application), binds nothing and gives false.
    bool bind(const QString& commandName, const QString& keyText);
    /// The command whose binding the typed keys match, exactly or as a
    /// prefix (*match says which), asking the parent chain when this map has
    /// none; the empty name and QKeySequence::NoMatch when nobody has one.
    /// The bindings are asked in hash order: a partial match met first wins.
    QString findCommand(const QKeySequence& typed, QKeySequence::SequenceMatch* match) const;
    /// The most recently added sequence bound to commandName here, else in
    /// the parent chain; an empty sequence when there is none.
    QKeySequence keySequenceForCommand(const QString& commandName) const;
    /// Every sequence bound to commandName in this map, the latest first.
    QList<QKeySequence> keySequencesForCommand(const QString& commandName) const;
    int bindingCount() const;

    /// The standard key names: the snake_case spellings of the
    /// QKeySequence::StandardKey enumerators ("unknown_key" to "full_screen").
    static const QHash<QString, QKeySequence::StandardKey>& standardKeyNames();
    /// The sequence for keyText as bind() reads it; empty when it reads none.
    static QKeySequence parseKeyText(const QString& keyText);

private:
    TextEditorKeyMap* m_parent; ///< not owned
    QMultiHash<QString, QKeySequence> m_bindings;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORKEYMAP_H
