#ifndef DIRIR_TEXTGRAMMARMANAGER_H
#define DIRIR_TEXTGRAMMARMANAGER_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace dirir {

class TextGrammar;

/// The grammars by scope name, with the built-in plain-text grammar
/// ("text.plain", "Plain Text", no patterns) as the default until a grammar
/// of that scope replaces it.
///
/// A grammar replaced by another of the same scope name is kept (unused)
/// until the manager goes: documents and their scopes may still refer to
/// its rules.
class TextGrammarManager
{
    Q_DECLARE_TR_FUNCTIONS(TextGrammarManager)

public:
    TextGrammarManager();
    virtual ~TextGrammarManager();

    TextGrammarManager(const TextGrammarManager&) = delete;
    TextGrammarManager& operator=(const TextGrammarManager&) = delete;

    /// Loads every "*.tmLanguage" file of the folder; a file that fails is
    /// skipped. False when a file failed or the folder cannot be listed;
    /// lastErrorText() then names every failure, one per line.
    bool loadDirectory(const QString& path);
    /// Reads a grammar file and registers it. On failure nothing is
    /// registered and lastErrorText() says why; a grammar with patterns that
    /// do not compile is registered (those rules never match) and
    /// lastErrorText() lists them.
    bool loadFile(const QString& path);
    /// Registers grammar (ownership passes) under its scope name.
    TextGrammar* giveGrammar(std::unique_ptr<TextGrammar> grammar);

    /// Null when no grammar has that scope name.
    TextGrammar* grammarForScope(const QString& scopeName) const;
    TextGrammar* defaultGrammar() const;
    QStringList scopeNames() const;
    QString lastErrorText() const;
    /// Grows with every registration, so that includes resolved by scope
    /// name can be known to be out of date.
    quint64 generation() const;

private:
    std::map<QString, std::unique_ptr<TextGrammar>> m_grammars;
    std::vector<std::unique_ptr<TextGrammar>> m_replaced;
    TextGrammar* m_defaultGrammar = nullptr; ///< one of m_grammars; never null
    QString m_lastErrorText;
    quint64 m_generation = 1;
};

} // namespace dirir

#endif // DIRIR_TEXTGRAMMARMANAGER_H
