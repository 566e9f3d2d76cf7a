#ifndef DIRIR_TEXTEDITORCONFIG_H
#define DIRIR_TEXTEDITORCONFIG_H

#include <QFont>
#include <QObject>
#include <QPen>
#include <QString>

namespace dirir {

/// The editor settings of one document, read by the commands, the editor
/// component and the renderer. Every setter that changes a value emits
/// configChanged().
class TextEditorConfig : public QObject
{
    Q_OBJECT

public:
    explicit TextEditorConfig(QObject* parent = nullptr);
    ~TextEditorConfig() override;

    /// Caret blink period in milliseconds.
    int caretBlinkPeriod() const;
    void setCaretBlinkPeriod(int milliseconds);
    int tabSize() const;
    void setTabSize(int size);
    /// Indentation with tab characters; false means spaces.
    bool useTabs() const;
    void setUseTabs(bool useTabs);
    /// New lines take the indentation of the current line.
    bool autoIndent() const;
    void setAutoIndent(bool autoIndent);
    /// The characters that end a word besides whitespace.
    QString wordSeparators() const;
    void setWordSeparators(const QString& separators);
    QString whitespaceWithNewline() const;
    void setWhitespaceWithNewline(const QString& whitespace);
    QString whitespace() const;
    void setWhitespace(const QString& whitespace);
    /// Pixels added to the font's line height.
    int lineSpacing() const;
    void setLineSpacing(int pixels);
    bool showLineSeparators() const;
    void setShowLineSeparators(bool show);
    QPen lineSeparatorPen() const;
    void setLineSeparatorPen(const QPen& pen);
    /// A typed space starts a new undo step.
    bool wordUndo() const;
    void setWordUndo(bool wordUndo);
    /// The status text shows the caret offset.
    bool showOffset() const;
    void setShowOffset(bool show);
    QString themeName() const;
    void setThemeName(const QString& name);
    QFont font() const;
    void setFont(const QFont& font);
    /// The last line can scroll up to the top of the view.
    bool scrollPastEnd() const;
    void setScrollPastEnd(bool scrollPastEnd);
    /// 1 draws tabs and spaces visibly.
    int whitespaceMode() const;
    void setWhitespaceMode(int mode);

signals:
    void configChanged();

private:
    template <typename T>
    void assign(T& field, const T& value);

    int m_caretBlinkPeriod = 700;
    int m_tabSize = 4;
    bool m_useTabs = false;
    bool m_autoIndent = true;
    QString m_wordSeparators;
    QString m_whitespaceWithNewline;
    QString m_whitespace;
    int m_lineSpacing = 0;
    bool m_showLineSeparators = false;
    QPen m_lineSeparatorPen;
    bool m_wordUndo = true;
    bool m_showOffset = true;
    QString m_themeName;
    QFont m_font;
    bool m_scrollPastEnd = false;
    int m_whitespaceMode = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORCONFIG_H
