/*
 * Hands out the character formats one renderer draws its lines with. theme() follows the theme
 * name in the document's configuration and asks the theme manager for that theme. formatForScopes
 * asks that theme for the format of each scope path and keeps the result until the theme in use
 * changes. formatsForLine makes sure the lexer has covered the line, then turns each scope segment
 * of it into a format range.
 */
#include "dirir/themes/textthemestyler.h"

#include "dirir/dirir.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textlexer.h"
#include "dirir/models/textdocument.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthememanager.h"
#include "dirir/views/textrenderer.h"

namespace dirir {

// With no manager given, the environment's manager is used, and the styler starts on that
// manager's default theme.
TextThemeStyler::TextThemeStyler(TextRenderer* renderer, TextThemeManager* themeManager)
    : QObject(nullptr)
    , m_renderer(renderer)
    , m_themeManager(themeManager ? themeManager : DIrir::instance()->themeManager())
{
    if (m_themeManager) {
        connect(m_themeManager.data(), &TextThemeManager::themePointerChanged, this,
                &TextThemeStyler::themePointerChanged);
        m_theme = m_themeManager->defaultTheme();
    }
}

TextThemeStyler::~TextThemeStyler() = default;

TextRenderer* TextThemeStyler::renderer() const
{
    return m_renderer;
}

TextTheme* TextThemeStyler::theme()
{
    TextDocument* document = m_renderer->controller()->textDocument();
    const QString name = document ? document->config()->themeName() : QString();
    // m_theme is a QPointer, so a deleted theme reads as null here and is looked up again.
    if (!m_theme || name != m_themeName) {
        m_themeName = name;
        if (m_themeManager) {
            // An empty name, which is also what no document gives, means the manager's default
            // theme.
            setTheme(name.isEmpty() ? m_themeManager->defaultTheme() : m_themeManager->themeByName(name));
        } else {
            // Without a manager, one theme of its own is made on first use and then reused.
            if (!m_ownTheme) {
                m_ownTheme = std::make_unique<TextTheme>();
            }
            setTheme(m_ownTheme.get());
        }
    }
    return m_theme;
}

void TextThemeStyler::setTheme(TextTheme* theme)
{
    if (theme != m_theme) {
        m_theme = theme;
        // The cached formats came from the old theme, so they are dropped with it.
        m_formats.clear();
        emit themeChanged(theme);
    }
}

QTextCharFormat TextThemeStyler::formatForScopes(const QVector<TextScope*>& scopes)
{
    // This is called before the cache is read, so a changed theme name empties the cache first.
    TextTheme* current = theme();
    // The key is the vector of scope pointers, so equal paths share one entry.
    const auto it = m_formats.constFind(scopes);
    if (it != m_formats.constEnd()) {
        return it.value();
    }
    const QTextCharFormat format = current->formatForScopes(scopes);
    m_formats.insert(scopes, format);
    return format;
}

QVector<QTextLayout::FormatRange> TextThemeStyler::formatsForLine(int line)
{
    QVector<QTextLayout::FormatRange> formats;
    TextDocument* document = m_renderer->controller()->textDocument();
    if (!document || line < 0 || line >= document->lineCount()) {
        return formats;
    }
    const int lineStart = document->offsetFromLine(line);
    const int length = document->lineLengthWithoutNewline(line);
    if (TextLexer* lexer = document->textLexer()) {
        // Scopes are only known once the text is lexed, so the line's span is lexed before its
        // segments are read.
        lexer->ensureLexed(lineStart, lineStart + length);
    }
    for (const TextDocumentScopes::Segment& segment : document->scopes()->lineSegments(line, length)) {
        const QTextCharFormat format = formatForScopes(segment.scopes);
        // A format with no properties would set nothing, so no range is made for it.
        if (!format.properties().isEmpty()) {
            formats << QTextLayout::FormatRange{segment.start, segment.end - segment.start, format};
        }
    }
    return formats;
}

void TextThemeStyler::textDocumentChanged(TextDocument* oldDocument, TextDocument* newDocument)
{
    Q_UNUSED(oldDocument)
    Q_UNUSED(newDocument)
}

void TextThemeStyler::invalidateLayouts()
{
}

void TextThemeStyler::themePointerChanged(QString name, TextTheme* oldTheme, TextTheme* newTheme)
{
    Q_UNUSED(oldTheme)
    if (name == m_themeName) {
        setTheme(newTheme);
    }
}

} // namespace dirir
