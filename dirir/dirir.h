#ifndef DIRIR_DIRIR_H
#define DIRIR_DIRIR_H

#include <QObject>
#include <QString>

#include <memory>

namespace dirir {

class DynamicVariables;
class TextAutoCompleteProviderList;
class TextEditorCommandMap;
class TextEncodingRegistry;
class TextGrammarManager;
class TextKeyMapManager;
class TextScopeManager;
class TextThemeManager;

/// The editor component's process-wide environment: one lazily created
/// instance that owns what every editor shares: the command map, the text
/// encodings, the scope, grammar, theme and key-map managers, the dynamic
/// variables (the comment markers per language) and the fallback completion
/// providers. It is initialised once, by the first editor or document that
/// needs it, and deleted when the application is about to quit (or by
/// destroy()); holders of its objects watch its destroyed() signal.
///
/// The data folders (grammars, themes, key maps) are read by init() only;
/// empty folders mean the built-in plain-text grammar and key bindings.
class DIrir : public QObject
{
    Q_OBJECT

public:
    /// Creates the environment on first use (not yet initialised).
    static DIrir* instance();
    /// Deletes the environment; the next instance() creates a new one.
    static void destroy();
    /// The editor's data folder beside the program: "<program folder>/data/editor",
    /// with the subfolders "grammars", "themes" and "keymaps".
    static QString programDataFolder();

    bool isInitialized() const;

    QString grammarPath() const;
    void setGrammarPath(const QString& path);
    QString themePath() const;
    void setThemePath(const QString& path);
    QString keyMapPath() const;
    void setKeyMapPath(const QString& path);
    /// Sets the three folders to the subfolders of folder.
    void setDataFolder(const QString& folder);
    /// The problems met while init() read the data folders, one per line.
    QString lastErrorText() const;

    // Each null until init().
    TextEditorCommandMap* commandMap() const;
    TextEncodingRegistry* encodings() const;
    TextScopeManager* scopeManager() const;
    TextGrammarManager* grammarManager() const;
    TextThemeManager* themeManager() const;
    TextKeyMapManager* keyMapManager() const;
    DynamicVariables* dynamicVariables() const;
    TextAutoCompleteProviderList* autoCompleteProviders() const;

public slots:
    /// Creates everything, reads the data folders and sets the comment
    /// markers. Does nothing once done: editors keep pointers to what it
    /// made.
    void init();
    /// init(), and shutdown() when the application is about to quit.
    void initOnce();
    void shutdown();
    void autoShutDownOnAppExit();

private:
    DIrir();
    ~DIrir() override;

    void addCommentDefinitions();

    bool m_initialized = false;
    QString m_grammarPath;
    QString m_themePath;
    QString m_keyMapPath;
    QString m_lastErrorText;
    std::unique_ptr<TextEditorCommandMap> m_commandMap;
    std::unique_ptr<TextEncodingRegistry> m_encodings;
    std::unique_ptr<TextScopeManager> m_scopeManager;
    std::unique_ptr<TextThemeManager> m_themeManager;
    std::unique_ptr<TextGrammarManager> m_grammarManager;
    std::unique_ptr<TextKeyMapManager> m_keyMapManager;
    std::unique_ptr<DynamicVariables> m_dynamicVariables;
    std::unique_ptr<TextAutoCompleteProviderList> m_autoCompleteProviders;
};

} // namespace dirir

#endif // DIRIR_DIRIR_H
