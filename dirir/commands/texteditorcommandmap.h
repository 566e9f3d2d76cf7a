#ifndef DIRIR_TEXTEDITORCOMMANDMAP_H
#define DIRIR_TEXTEDITORCOMMANDMAP_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace dirir {

class TextEditorCommand;

/// The editing commands by name ("goto_next_char", "del_left", ...): one
/// configured command object per name, owned by the map and reused for every
/// execution.
class TextEditorCommandMap : public QObject
{
    Q_OBJECT

public:
    explicit TextEditorCommandMap(QObject* parent = nullptr);
    ~TextEditorCommandMap() override;

    /// Stores command under name (ownership passes), deleting a command that
    /// was registered under that name before. A null command, or one that is
    /// registered under another name already, is refused (false; a refused
    /// command stays with the caller).
    bool add(const QString& name, TextEditorCommand* command);
    /// Null for a name nobody registered.
    TextEditorCommand* get(const QString& name) const;
    /// The registered names, in order.
    QStringList names() const;
    /// Registers every built-in command under its name.
    void registerDefaults();

private:
    std::map<QString, std::unique_ptr<TextEditorCommand>> m_commands;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORCOMMANDMAP_H
