#ifndef DIRIR_TEXTKEYMAPMANAGER_H
#define DIRIR_TEXTKEYMAPMANAGER_H

#include <QCoreApplication>
#include <QKeySequence>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <memory>

namespace dirir {

class TextEditorKeyMap;

/// The key maps by name; the default map, the one controllers use, has the
/// empty name and exists from the start.
class TextKeyMapManager
{
    Q_DECLARE_TR_FUNCTIONS(TextKeyMapManager)

public:
    TextKeyMapManager();
    virtual ~TextKeyMapManager();

    TextKeyMapManager(const TextKeyMapManager&) = delete;
    TextKeyMapManager& operator=(const TextKeyMapManager&) = delete;

    /// Null when there is no map of that name.
    TextEditorKeyMap* get(const QString& name) const;
    /// The map of that name, created empty when missing.
    TextEditorKeyMap* getOrCreate(const QString& name);
    QStringList names() const;
    /// Adds every built-in binding to the default map.
    void loadDefaults();
    /// Reads a key-map file into the map named by the file's base name
    /// ("default" names the default map). Bindings read before an error
    /// stay; a default map whose file cannot be read gets the built-in
    /// bindings. False when the file could not be read; lastErrorText()
    /// also lists the entries skipped in a file that was read.
    bool loadFile(const QString& path);
    /// Every "*.json" file of the folder, in name order. False when a file
    /// could not be read, or the folder is missing (the default map then
    /// gets the built-in bindings).
    bool loadDirectory(const QString& path);
    QString lastErrorText() const;

    /// The built-in bindings as (key text, command name), in binding order.
    static const QVector<QPair<QString, QString>>& defaultBindings();
    /// A pending multi-key sequence extended by second: the keys of both
    /// while they fit into one sequence (four keys), else second alone.
    static QKeySequence concatenate(const QKeySequence& first, const QKeySequence& second);

private:
    std::map<QString, std::unique_ptr<TextEditorKeyMap>> m_maps;
    QString m_lastErrorText;
};

} // namespace dirir

#endif // DIRIR_TEXTKEYMAPMANAGER_H
