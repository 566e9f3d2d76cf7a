/*
 * Holds a theme's general colours and its ordered styling rules, and resolves the character format
 * for a stack of scopes by layering every matching rule.
 */
#include "dirir/themes/texttheme.h"

#include "dirir/lexers/textscopeselector.h"
#include "dirir/themes/textthemerule.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace dirir {

TextTheme::TextTheme(QObject* parent)
    : QObject(parent)
    , name(QStringLiteral("Default Theme"))
    , background(QColor(0xEE, 0xEE, 0xEE))
    , caret(QColor(0, 0, 0))
    , foreground(QColor(0x22, 0x22, 0x22))
    , lineHighlight(QColor(0x99, 0x99, 0x99))
    , selection(QColor(0x99, 0x99, 0xFF))
{
    // Only a GUI application has a palette to read; under a plain core application the fixed
    // colours above stay.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        background = palette.color(QPalette::Window);
        foreground = palette.color(QPalette::WindowText);
        selection = palette.color(QPalette::Highlight);
    }
}

TextTheme::~TextTheme() = default;

void TextTheme::giveRule(std::unique_ptr<TextThemeRule> rule)
{
    m_rules.push_back(std::move(rule));
}

int TextTheme::ruleCount() const
{
    return int(m_rules.size());
}

const TextThemeRule* TextTheme::rule(int index) const
{
    // vector::at throws std::out_of_range for an index outside 0..ruleCount()-1.
    return m_rules.at(size_t(index)).get();
}

QTextCharFormat TextTheme::formatForScopes(const QVector<TextScope*>& scopes) const
{
    QTextCharFormat format;
    for (const auto& rule : m_rules) {
        // A negative score means the selector does not match these scopes.
        if (rule->selector->score(scopes) < 0) {
            continue;
        }
        // A later matching rule overrides colours set by an earlier one, but bold, italic and
        // underline are only ever switched on, never cleared again.
        if (rule->foreground.isValid()) {
            format.setForeground(rule->foreground);
        }
        if (rule->background.isValid()) {
            format.setBackground(rule->background);
        }
        if (rule->bold) {
            format.setFontWeight(QFont::Bold);
        }
        if (rule->italic) {
            format.setFontItalic(true);
        }
        if (rule->underline) {
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        }
    }
    return format;
}

} // namespace dirir
