#ifndef DIRIR_TEXTTHEMESTYLER_H
#define DIRIR_TEXTTHEMESTYLER_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVector>

#include <memory>

namespace dirir {

class TextDocument;
class TextRenderer;
class TextScope;
class TextTheme;
class TextThemeManager;

/// Gives one renderer the character formats of its lines: each run of a
/// line with the same scopes gets the theme's format for those scopes.
/// The theme is the one the document's configuration names; formats are
/// kept per scope path until the theme changes.
class TextThemeStyler : public QObject
{
    Q_OBJECT

public:
    /// themeManager null: the environment's.
    explicit TextThemeStyler(TextRenderer* renderer, TextThemeManager* themeManager = nullptr);
    ~TextThemeStyler() override;

    TextRenderer* renderer() const;
    /// The theme the configuration names (looked up again when that name
    /// changes or the theme goes); a theme of its own when there is no
    /// theme manager. Never null.
    TextTheme* theme();
    /// The formats of line, lexed first as far as needed; runs with no
    /// rule of the theme are left out.
    QVector<QTextLayout::FormatRange> formatsForLine(int line);
    QTextCharFormat formatForScopes(const QVector<TextScope*>& scopes);

signals:
    /// The theme in use is another one now; formats given out before are stale.
    void themeChanged(dirir::TextTheme* theme);

public slots:
    void textDocumentChanged(dirir::TextDocument* oldDocument, dirir::TextDocument* newDocument);
    void invalidateLayouts();
    void themePointerChanged(QString name, dirir::TextTheme* oldTheme, dirir::TextTheme* newTheme);

private:
    void setTheme(TextTheme* theme);

    TextRenderer* m_renderer; ///< not owned; the styler lives with it
    QPointer<TextThemeManager> m_themeManager;
    QString m_themeName;
    QPointer<TextTheme> m_theme;
    std::unique_ptr<TextTheme> m_ownTheme; ///< only without a theme manager
    QHash<QVector<TextScope*>, QTextCharFormat> m_formats;
};

} // namespace dirir

#endif // DIRIR_TEXTTHEMESTYLER_H
