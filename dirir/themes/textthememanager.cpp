/*
 * Owns themes by name, loading them lazily from a folder of .tmTheme files through TmThemeParser
 * and falling back to fresh default themes. loadThemeDirectory() sets the folder and drops every
 * loaded theme; themeByName() then looks in the hash, then the folder, and finally registers a new
 * theme, each through registerTheme(), which deletes any theme it replaces.
 */
#include "dirir/themes/textthememanager.h"

#include "dirir/io/tmthemeparser.h"
#include "dirir/themes/texttheme.h"

#include <QDir>
#include <QFile>

namespace dirir {

TextThemeManager::TextThemeManager(TextScopeManager& scopeManager, QObject* parent)
    : QObject(parent)
    , m_scopeManager(scopeManager)
    , m_defaultTheme(std::make_unique<TextTheme>())
{
    // For queued connections and signal spies of the theme signals.
    qRegisterMetaType<dirir::TextTheme*>("dirir::TextTheme*");
    // The separate default theme is forced to black on white, overriding the palette colours
    // TextTheme's constructor took.
    m_defaultTheme->foreground = QColor(0, 0, 0);
    m_defaultTheme->background = QColor(0xFF, 0xFF, 0xFF);
}

TextThemeManager::~TextThemeManager()
{
    qDeleteAll(m_themes);
}

void TextThemeManager::loadThemeDirectory(const QString& path)
{
    m_themePath = path;
    // Themes are deleted here without themePointerChanged(), so holders only see their QPointers
    // turn null.
    qDeleteAll(m_themes);
    m_themes.clear();
    m_themeFiles = QDir(path).entryInfoList(QStringList{QStringLiteral("*.tmTheme")}, QDir::Files, QDir::Name);
}

TextTheme* TextThemeManager::loadTheme(const QString& fileName)
{
    m_lastErrorText.clear();
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        m_lastErrorText = tr("Error theme not found %1.").arg(fileName);
        return nullptr;
    }
    TmThemeParser parser(m_scopeManager);
    std::unique_ptr<TextTheme> theme = parser.parse(&file);
    if (!theme) {
        m_lastErrorText = tr("Error parsing theme %1:%2").arg(fileName, parser.errorText());
        return nullptr;
    }
    TextTheme* loaded = theme.get();
    // The key is the complete base name: "/x/Dark.soft.tmTheme" becomes "Dark.soft", replacing any
    // theme already under that name.
    registerTheme(QFileInfo(fileName).completeBaseName(), std::move(theme));
    return loaded;
}

void TextThemeManager::registerTheme(const QString& name, std::unique_ptr<TextTheme> theme)
{
    TextTheme* old = m_themes.value(name);
    TextTheme* added = theme.release();
    m_themes.insert(name, added);
    // Re-registering the same pointer must not delete it; the signal goes out before the delete so
    // receivers can still read the old theme.
    if (old && old != added) {
        emit themePointerChanged(name, old, added);
        delete old;
    }
}

TextTheme* TextThemeManager::themeByName(const QString& name)
{
    if (TextTheme* theme = m_themes.value(name)) {
        return theme;
    }
    // Without a theme folder there is no file to look for (and none at
    // the root of the file system).
    if (!m_themePath.isEmpty()) {
        if (TextTheme* theme = loadTheme(QStringLiteral("%1/%2.tmTheme").arg(m_themePath, name))) {
            return theme;
        }
    }
    // The fallback is registered, so later calls return this same theme and do not retry the file.
    auto theme = std::make_unique<TextTheme>();
    TextTheme* created = theme.get();
    registerTheme(name, std::move(theme));
    return created;
}

TextTheme* TextThemeManager::defaultTheme() const
{
    return m_defaultTheme.get();
}

QString TextThemeManager::themePath() const
{
    return m_themePath;
}

QFileInfoList TextThemeManager::themeFiles() const
{
    return m_themeFiles;
}

QString TextThemeManager::lastErrorText() const
{
    return m_lastErrorText;
}

} // namespace dirir
