#ifndef DIRIR_TEXTRANGE_H
#define DIRIR_TEXTRANGE_H

#include <QMetaType>
#include <QString>
#include <QStringList>

class QDebug;

namespace dirir {

class TextDocument;

/// A span of text with an orientation: the anchor is the fixed end, the caret
/// the moving end. anchor == caret is a bare caret; a caret before its anchor
/// is a backward selection. Offsets count UTF-16 code units.
class TextRange
{
public:
    TextRange() = default;
    TextRange(int anchor, int caret)
        : m_anchor(anchor), m_caret(caret)
    {
    }

    int anchor() const { return m_anchor; }
    int caret() const { return m_caret; }
    void setAnchor(int anchor) { m_anchor = anchor; }
    void setCaret(int caret) { m_caret = caret; }
    void set(int anchor, int caret)
    {
        m_anchor = anchor;
        m_caret = caret;
    }

    int start() const { return qMin(m_anchor, m_caret); }
    int end() const { return qMax(m_anchor, m_caret); }
    int length() const { return end() - start(); }
    bool isEmpty() const { return m_anchor == m_caret; }
    bool isBackward() const { return m_caret < m_anchor; }

    /// Write the smaller or the larger of the two fields, so the range keeps
    /// its orientation.
    void setStart(int start);
    void setEnd(int end);
    /// Sets both ends at once, start to the smaller field and end to the larger.
    void setSpan(int start, int end);

    /// Clamped to [0, document length].
    void setAnchorClamped(TextDocument* document, int offset);
    void setCaretClamped(TextDocument* document, int offset);

    /// Moves the caret by amount code units, clamped, never stopping between
    /// the two halves of a surrogate pair.
    void moveCaret(TextDocument* document, int amount);
    /// Home/End for this caret: forwards to the line's end; backwards to the
    /// first non-blank character of the line, or to the line start when the
    /// caret is at or before that character (pressing twice toggles).
    void moveCaretToLineBoundary(TextDocument* document, int direction, const QString& whitespace);
    /// Extends both ends over the run of characters of the class on their own
    /// side (word characters, whitespace, or one separator group).
    void expandToWord(TextDocument* document, const QString& whitespace, const QStringList& separatorGroups);

    /// "anchor:caret".
    QString toString() const;

    /// The caret rule after a move in `direction`: an offset on the low half
    /// of a surrogate pair steps one more code unit that way, clamped.
    static int skipLowSurrogate(TextDocument* document, int offset, int direction);
    /// The characters of the class of `c`: `whitespace`, the first separator
    /// group holding c, or an empty string for a word character.
    static QString characterClass(QChar c, const QString& whitespace, const QStringList& separatorGroups);
    /// Whether `c` ends a run of word characters: whitespace, a separator or a newline.
    static bool isWordBreak(QChar c, const QString& whitespace, const QStringList& separatorGroups);

    friend bool operator==(const TextRange& a, const TextRange& b)
    {
        return a.m_anchor == b.m_anchor && a.m_caret == b.m_caret;
    }
    friend bool operator!=(const TextRange& a, const TextRange& b) { return !(a == b); }

private:
    qint32 m_anchor = 0;
    qint32 m_caret = 0;
};

QDebug operator<<(QDebug debug, const TextRange& range);

} // namespace dirir

Q_DECLARE_TYPEINFO(dirir::TextRange, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(dirir::TextRange)

#endif // DIRIR_TEXTRANGE_H
