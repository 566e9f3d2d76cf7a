#ifndef DIRIR_DIRIR_H
#define DIRIR_DIRIR_H

#include <QObject>

#include <memory>

namespace dirir {

class TextEditorCommandMap;
class TextKeyMapManager;

/// The editor component's process-wide environment: one lazily created
/// instance that owns what every editor shares, the command map and the key
/// maps. It is initialised once, by the first editor that needs it, and
/// deleted when the application is about to quit (or by destroy()).
class DIrir : public QObject
{
    Q_OBJECT

public:
    /// Creates the environment on first use (not yet initialised).
    static DIrir* instance();
    /// Deletes the environment; the next instance() creates a new one.
    static void destroy();

    bool isInitialized() const;
    /// Null until init().
    TextEditorCommandMap* commandMap() const;
    /// Null until init().
    TextKeyMapManager* keyMapManager() const;

public slots:
    /// Creates the command map with the built-in commands and the key maps
    /// with the built-in bindings. Does nothing once done: the maps are
    /// shared by every controller, which keep pointers to them.
    void init();
    /// init(), and shutdown() when the application is about to quit.
    void initOnce();
    void shutdown();
    void autoShutDownOnAppExit();

private:
    DIrir();
    ~DIrir() override;

    bool m_initialized = false;
    std::unique_ptr<TextEditorCommandMap> m_commandMap;
    std::unique_ptr<TextKeyMapManager> m_keyMapManager;
};

} // namespace dirir

#endif // DIRIR_DIRIR_H
