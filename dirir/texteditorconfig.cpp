/*
 * Holds one document's editor settings as plain fields with defaults. Each setter goes through
 * assign(), which stores the value and emits configChanged() only when it differs from the stored
 * one, so listeners run once per real change and never for a repeated value. No setter checks its
 * range except the tab size, which is kept at one or more.
 */
#include "texteditorconfig.h"

namespace dirir {

TextEditorConfig::TextEditorConfig(QObject* parent)
    : QObject(parent)
    // Full stop and tilde occur twice; kept so for compatibility with existing
    // configuration texts.
    , m_wordSeparators(QStringLiteral("./\\()\"'-:,.;<>~!@#$%^&*|+=[]{}`~?"))
    , m_whitespaceWithNewline(QStringLiteral("\n\t "))
    , m_whitespace(QStringLiteral("\t "))
    , m_lineSeparatorPen(QColor(230, 230, 230, 255), 1.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin)
    , m_themeName(QStringLiteral("Monokai"))
{
}

TextEditorConfig::~TextEditorConfig() = default;

// Shared by every setter: T needs operator== and assignment, and QPen and QFont compare by their
// attributes, so setting an equal pen or font is silent too.
template <typename T>
void TextEditorConfig::assign(T& field, const T& value)
{
    // Equal values return before the assignment, so configChanged() never fires for a call that
    // changes nothing.
    if (field == value) {
        return;
    }
    field = value;
    // Emitted after the field holds the new value, so a slot that reads the getter already sees
    // it.
    emit configChanged();
}

int TextEditorConfig::caretBlinkPeriod() const
{
    return m_caretBlinkPeriod;
}

void TextEditorConfig::setCaretBlinkPeriod(int milliseconds)
{
    // Stored as given, with no check on zero or negative periods.
    assign(m_caretBlinkPeriod, milliseconds);
}

int TextEditorConfig::tabSize() const
{
    return m_tabSize;
}

void TextEditorConfig::setTabSize(int size)
{
    // Sizes below one become one: 0 or -3 store 1, while 8 stays 8, so the stored tab size is
    // always at least one.
    assign(m_tabSize, qMax(size, 1));
}

bool TextEditorConfig::useTabs() const
{
    return m_useTabs;
}

void TextEditorConfig::setUseTabs(bool useTabs)
{
    assign(m_useTabs, useTabs);
}

bool TextEditorConfig::autoIndent() const
{
    return m_autoIndent;
}

void TextEditorConfig::setAutoIndent(bool autoIndent)
{
    assign(m_autoIndent, autoIndent);
}

QString TextEditorConfig::wordSeparators() const
{
    return m_wordSeparators;
}

void TextEditorConfig::setWordSeparators(const QString& separators)
{
    assign(m_wordSeparators, separators);
}

QString TextEditorConfig::whitespaceWithNewline() const
{
    return m_whitespaceWithNewline;
}

void TextEditorConfig::setWhitespaceWithNewline(const QString& whitespace)
{
    assign(m_whitespaceWithNewline, whitespace);
}

QString TextEditorConfig::whitespace() const
{
    return m_whitespace;
}

void TextEditorConfig::setWhitespace(const QString& whitespace)
{
    assign(m_whitespace, whitespace);
}

int TextEditorConfig::lineSpacing() const
{
    return m_lineSpacing;
}

void TextEditorConfig::setLineSpacing(int pixels)
{
    assign(m_lineSpacing, pixels);
}

bool TextEditorConfig::showLineSeparators() const
{
    return m_showLineSeparators;
}

void TextEditorConfig::setShowLineSeparators(bool show)
{
    assign(m_showLineSeparators, show);
}

QPen TextEditorConfig::lineSeparatorPen() const
{
    return m_lineSeparatorPen;
}

void TextEditorConfig::setLineSeparatorPen(const QPen& pen)
{
    assign(m_lineSeparatorPen, pen);
}

bool TextEditorConfig::wordUndo() const
{
    return m_wordUndo;
}

void TextEditorConfig::setWordUndo(bool wordUndo)
{
    assign(m_wordUndo, wordUndo);
}

bool TextEditorConfig::showOffset() const
{
    return m_showOffset;
}

void TextEditorConfig::setShowOffset(bool show)
{
    assign(m_showOffset, show);
}

QString TextEditorConfig::themeName() const
{
    return m_themeName;
}

void TextEditorConfig::setThemeName(const QString& name)
{
    assign(m_themeName, name);
}

QFont TextEditorConfig::font() const
{
    return m_font;
}

void TextEditorConfig::setFont(const QFont& font)
{
    assign(m_font, font);
}

bool TextEditorConfig::scrollPastEnd() const
{
    return m_scrollPastEnd;
}

void TextEditorConfig::setScrollPastEnd(bool scrollPastEnd)
{
    assign(m_scrollPastEnd, scrollPastEnd);
}

int TextEditorConfig::whitespaceMode() const
{
    return m_whitespaceMode;
}

void TextEditorConfig::setWhitespaceMode(int mode)
{
    // Any integer is stored; only the header's note about mode 1 gives a meaning to a value.
    assign(m_whitespaceMode, mode);
}

} // namespace dirir
