#ifndef DIRIR_TEXTTHEMEMANAGER_H
#define DIRIR_TEXTTHEMEMANAGER_H

#include <QFileInfoList>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace dirir {

class TextScopeManager;
class TextTheme;

/// The themes by name, loaded on demand from the theme folder
/// ("<folder>/<name>.tmTheme"). Every name yields a theme: a name without a
/// readable file gets a default theme of its own.
///
/// Themes are QObjects, so holders keep QPointers: a theme replaced or
/// dropped by a reload is deleted (after themePointerChanged() for a
/// replacement), and a holder then asks themeByName() again.
class TextThemeManager : public QObject
{
    Q_OBJECT

public:
    explicit TextThemeManager(TextScopeManager& scopeManager, QObject* parent = nullptr);
    ~TextThemeManager() override;

    /// Forgets every loaded theme and lists the folder's "*.tmTheme" files.
    void loadThemeDirectory(const QString& path);
    /// Reads and registers a theme under the file's base name; null when the
    /// file is missing or does not parse, with lastErrorText() saying why.
    TextTheme* loadTheme(const QString& fileName);
    /// Stores theme (ownership passes) under name, replacing and deleting
    /// the theme stored there before.
    void registerTheme(const QString& name, std::unique_ptr<TextTheme> theme);
    /// The theme of that name: registered, loaded from the folder, or a new
    /// default theme registered under the name.
    TextTheme* themeByName(const QString& name);

    TextTheme* defaultTheme() const;
    QString themePath() const;
    QFileInfoList themeFiles() const;
    QString lastErrorText() const;

signals:
    void themePointerChanged(QString name, dirir::TextTheme* oldTheme, dirir::TextTheme* newTheme);

private:
    TextScopeManager& m_scopeManager;
    QString m_themePath;
    QFileInfoList m_themeFiles;
    QHash<QString, TextTheme*> m_themes; ///< owned
    std::unique_ptr<TextTheme> m_defaultTheme;
    QString m_lastErrorText;
};

} // namespace dirir

#endif // DIRIR_TEXTTHEMEMANAGER_H
