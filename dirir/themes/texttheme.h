#ifndef DIRIR_TEXTTHEME_H
#define DIRIR_TEXTTHEME_H

#include <QColor>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QVector>

#include <memory>
#include <vector>

namespace dirir {

class TextScope;
class TextThemeRule;

/// A colour theme: the editor's general colours and the rules that style
/// text by its scopes. A new theme is named "Default Theme" and takes its
/// window, text and selection colours from the application palette.
class TextTheme : public QObject
{
    Q_OBJECT

public:
    explicit TextTheme(QObject* parent = nullptr);
    ~TextTheme() override;

    /// The format of text with these scopes (outermost first): every rule
    /// whose selector matches, in file order, applied over the ones before.
    QTextCharFormat formatForScopes(const QVector<TextScope*>& scopes) const;

    /// Appends a rule (ownership passes).
    void giveRule(std::unique_ptr<TextThemeRule> rule);
    int ruleCount() const;
    const TextThemeRule* rule(int index) const;

    QString name;
    QString uuid;
    QColor background;
    QColor caret;
    QColor foreground;
    QColor invisibles;
    QColor lineHighlight;
    QColor selection;
    QColor findHighlight;
    QColor findHighlightForeground;
    QColor selectionBorder;
    QColor activeGuide;
    QColor bracketsForeground;
    QString bracketsOptions;
    QColor bracketContentsForeground;
    QString bracketContentsOptions;
    QString tagsOptions;

private:
    std::vector<std::unique_ptr<TextThemeRule>> m_rules;
};

} // namespace dirir

#endif // DIRIR_TEXTTHEME_H
