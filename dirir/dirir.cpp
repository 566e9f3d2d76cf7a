/*
 * Holds the editor's single shared environment behind a file-level pointer. instance() creates it
 * on demand. init() then builds the managers in dependency order and loads the data folders.
 * shutdown(), destroy() and the destructor clear the pointer, so the next instance() starts
 * afresh. The comment marker table below becomes scoped dynamic variables at the end of init(),
 * one per marker that is set. The paths must be set before init(), which reads them once, and the
 * manager getters return null until it has run.
 */
#include "dirir/dirir.h"

#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/dynamicvariables.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/models/textautocompleteproviderlist.h"
#include "dirir/models/textbufferchange.h"
#include "dirir/textencodingregistry.h"
#include "dirir/themes/textthememanager.h"

#include <QCoreApplication>
#include <QStringList>

namespace dirir {

namespace {

// The one live instance, or null; every path that deletes the object clears it.
DIrir* theInstance = nullptr;

// The comment markers per language: a line comment has a start only, a
// block comment a start and an end; "_2" and "_3" are further choices.
struct CommentDefinition
{
    const char* selector;
    // Each slot matches the variable name at the same index in addCommentDefinitions(), so the
    // order here must stay in step with that list.
    const char* markers[6]; // START, END, START_2, END_2, START_3, END_3; null: unset
};

// The selector strings go to TextScopeSelector unchanged; entries are added in table order, and on
// equal scores DynamicVariables prefers the one added later.
const CommentDefinition commentDefinitions[] = {
    {"source.yaml", {"# ", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"source.c, source.c++, source.objc, source.objc++", {"// ", nullptr, "/*", "*/", nullptr, nullptr}},
    {"source.lua", {"-- ", nullptr, "--[[", "]]", nullptr, nullptr}},
    {"source.css", {"/*", "*/", nullptr, nullptr, nullptr, nullptr}},
    {"source.clojure", {"; ", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"source.coffee", {"# ", nullptr, "###", "###", nullptr, nullptr}},
    {"text.html", {"<!-- ", " -->", nullptr, nullptr, nullptr, nullptr}},
    {"text.xml", {"<!-- ", " -->", nullptr, nullptr, nullptr, nullptr}},
    {"source.java", {"// ", nullptr, "/*", "*/", nullptr, nullptr}},
    {"source.js, source.json", {"// ", nullptr, "/*", "*/", nullptr, nullptr}},
    {"source.php", {"// ", nullptr, "# ", nullptr, "/*", "*/"}},
    {"source.perl", {"# ", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"text.haml", {"-# ", nullptr, nullptr, nullptr, nullptr, nullptr}},
    // Ruby's markers only: added after JavaScript's, they would win its
    // scopes too and turn JavaScript comments into "#".
    {"source.ruby", {"# ", nullptr, "=begin", "=end", nullptr, nullptr}},
    {"source.scss", {"// ", nullptr, "/*", "*/", nullptr, nullptr}},
    {"source.sql", {"-- ", nullptr, "/*", "*/", nullptr, nullptr}},
    {"source.shell", {"# ", nullptr, nullptr, nullptr, nullptr, nullptr}},
};

} // namespace

DIrir* DIrir::instance()
{
    if (!theInstance) {
        // Not initialised here: the caller sets the data paths and then calls init() or
        // initOnce().
        theInstance = new DIrir;
    }
    return theInstance;
}

void DIrir::destroy()
{
    // The destructor already clears theInstance; when no instance exists, deleting null does
    // nothing.
    delete theInstance;
    theInstance = nullptr;
}

QString DIrir::programDataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/editor");
}

DIrir::DIrir() = default;

DIrir::~DIrir()
{
    // Reverse order of creation.
    m_autoCompleteProviders.reset();
    m_dynamicVariables.reset();
    m_keyMapManager.reset();
    m_grammarManager.reset();
    m_themeManager.reset();
    // The theme manager and the dynamic variables were built with a reference to the scope
    // manager, so they are reset before it.
    m_scopeManager.reset();
    m_encodings.reset();
    m_commandMap.reset();
    // Clears the global only when it points here, so deleting through shutdown() or destroy()
    // leaves no dangling pointer behind.
    if (theInstance == this) {
        theInstance = nullptr;
    }
}

bool DIrir::isInitialized() const
{
    return m_initialized;
}

QString DIrir::grammarPath() const
{
    return m_grammarPath;
}

void DIrir::setGrammarPath(const QString& path)
{
    m_grammarPath = path;
}

QString DIrir::themePath() const
{
    return m_themePath;
}

void DIrir::setThemePath(const QString& path)
{
    m_themePath = path;
}

QString DIrir::keyMapPath() const
{
    return m_keyMapPath;
}

void DIrir::setKeyMapPath(const QString& path)
{
    m_keyMapPath = path;
}

void DIrir::setDataFolder(const QString& folder)
{
    // For example, folder "D" gives "D/grammars", "D/themes" and "D/keymaps"; this only stores the
    // paths, which take effect at the next init().
    m_grammarPath = folder + QStringLiteral("/grammars");
    m_themePath = folder + QStringLiteral("/themes");
    m_keyMapPath = folder + QStringLiteral("/keymaps");
}

QString DIrir::lastErrorText() const
{
    return m_lastErrorText;
}

TextEditorCommandMap* DIrir::commandMap() const
{
    return m_commandMap.get();
}

TextEncodingRegistry* DIrir::encodings() const
{
    return m_encodings.get();
}

TextScopeManager* DIrir::scopeManager() const
{
    return m_scopeManager.get();
}

TextGrammarManager* DIrir::grammarManager() const
{
    return m_grammarManager.get();
}

TextThemeManager* DIrir::themeManager() const
{
    return m_themeManager.get();
}

TextKeyMapManager* DIrir::keyMapManager() const
{
    return m_keyMapManager.get();
}

DynamicVariables* DIrir::dynamicVariables() const
{
    return m_dynamicVariables.get();
}

TextAutoCompleteProviderList* DIrir::autoCompleteProviders() const
{
    return m_autoCompleteProviders.get();
}

void DIrir::init()
{
    if (m_initialized) {
        return;
    }
    // The scope manager is created before the theme manager and the dynamic variables, which keep
    // a reference to it.
    m_commandMap = std::make_unique<TextEditorCommandMap>();
    m_encodings = std::make_unique<TextEncodingRegistry>();
    m_scopeManager = std::make_unique<TextScopeManager>();
    m_themeManager = std::make_unique<TextThemeManager>(*m_scopeManager);
    m_grammarManager = std::make_unique<TextGrammarManager>();
    m_keyMapManager = std::make_unique<TextKeyMapManager>();
    m_dynamicVariables = std::make_unique<DynamicVariables>(*m_scopeManager);
    m_autoCompleteProviders = std::make_unique<TextAutoCompleteProviderList>();
    registerTextBufferChangeMetaType();
    // The map is filled with the built-in commands before any key map is loaded.
    m_commandMap->registerDefaults();

    QStringList errors;
    // An empty path skips loading; a failed grammar load adds the manager's error text but does
    // not stop init.
    if (!m_grammarPath.isEmpty() && !m_grammarManager->loadDirectory(m_grammarPath)) {
        errors << m_grammarManager->lastErrorText();
    }
    if (!m_themePath.isEmpty()) {
        // The theme load result is not checked, so theme problems never reach lastErrorText.
        m_themeManager->loadThemeDirectory(m_themePath);
    }
    if (!m_keyMapPath.isEmpty()) {
        if (!m_keyMapManager->loadDirectory(m_keyMapPath)) {
            errors << m_keyMapManager->lastErrorText();
        }
    } else {
        // Without a key-map folder the built-in bindings are loaded instead.
        m_keyMapManager->loadDefaults();
    }
    // One line per failed load, and empty when nothing failed.
    m_lastErrorText = errors.join(QLatin1Char('\n'));
    // Set even when loads failed, so a later init() does not retry them.
    m_initialized = true;
    // Runs last, since it needs m_dynamicVariables built above.
    addCommentDefinitions();
}

void DIrir::addCommentDefinitions()
{
    const QString names[] = {QStringLiteral("TM_COMMENT_START"),   QStringLiteral("TM_COMMENT_END"),
                             QStringLiteral("TM_COMMENT_START_2"), QStringLiteral("TM_COMMENT_END_2"),
                             QStringLiteral("TM_COMMENT_START_3"), QStringLiteral("TM_COMMENT_END_3")};
    for (const CommentDefinition& definition : commentDefinitions) {
        for (int i = 0; i < 6; ++i) {
            if (definition.markers[i]) {
                m_dynamicVariables->setVariable(names[i], QString::fromLatin1(definition.markers[i]),
                                                QString::fromLatin1(definition.selector));
            }
        }
    }
}

void DIrir::initOnce()
{
    if (m_initialized) {
        return;
    }
    // If init() already ran on its own, the guard above returns before this point, so no automatic
    // shutdown gets connected.
    init();
    autoShutDownOnAppExit();
}

void DIrir::shutdown()
{
    if (theInstance == this) {
        theInstance = nullptr;
    }
    // The object is gone after this, so callers must not touch it; the next instance() builds a
    // new one.
    delete this;
}

void DIrir::autoShutDownOnAppExit()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // UniqueConnection keeps repeated calls from connecting twice, which would run shutdown()
        // and delete the object twice on quit. Without an application object nothing is connected.
        connect(application, &QCoreApplication::aboutToQuit, this, &DIrir::shutdown, Qt::UniqueConnection);
    }
}

} // namespace dirir
