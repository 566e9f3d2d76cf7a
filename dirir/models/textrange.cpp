#include "dirir/models/textrange.h"

#include "dirir/models/hanwordbreaker.h"
#include "dirir/models/textdocument.h"

#include <QDebug>

namespace dirir {

void TextRange::setStart(int start)
{
    if (m_anchor <= m_caret)
        m_anchor = start;
    else
        m_caret = start;
}

void TextRange::setEnd(int end)
{
    if (m_anchor <= m_caret)
        m_caret = end;
    else
        m_anchor = end;
}

void TextRange::setSpan(int start, int end)
{
    if (m_anchor <= m_caret)
        set(start, end);
    else
        set(end, start);
}

void TextRange::setAnchorClamped(TextDocument* document, int offset)
{
    m_anchor = qBound(0, offset, document->length());
}

void TextRange::setCaretClamped(TextDocument* document, int offset)
{
    m_caret = qBound(0, offset, document->length());
}

int TextRange::skipLowSurrogate(TextDocument* document, int offset, int direction)
{
    const int length = document->length();
    if (offset >= 0 && offset < length && document->charAt(offset).isLowSurrogate())
        offset += direction > 0 ? 1 : -1;
    return qBound(0, offset, length);
}

void TextRange::moveCaret(TextDocument* document, int amount)
{
    const int caret = qBound(0, m_caret + amount, document->length());
    m_caret = skipLowSurrogate(document, caret, amount);
}

void TextRange::moveCaretToLineBoundary(TextDocument* document, int direction, const QString& whitespace)
{
    const int length = document->length();
    const int line = document->lineFromOffset(m_caret);
    const int lineStart = document->offsetFromLine(line);
    const bool lastLine = line >= document->lineCount() - 1;
    // The end of the line's text: before its newline, or the text end.
    const int lineEnd = lastLine ? length : document->offsetFromLine(line + 1) - 1;
    int caret;
    if (direction > 0) {
        caret = lineEnd;
    } else {
        // The first non-blank character. A line of blanks has none: its end
        // stands in, even when the whitespace includes the newline, so the
        // caret never leaves its line.
        int firstNonBlank = lineStart;
        while (firstNonBlank < lineEnd && whitespace.contains(document->charAt(firstNonBlank)))
            ++firstNonBlank;
        caret = (m_caret > firstNonBlank || m_caret == lineStart) ? firstNonBlank : lineStart;
    }
    m_caret = qBound(0, caret, length);
}

QString TextRange::characterClass(QChar c, const QString& whitespace, const QStringList& separatorGroups)
{
    if (whitespace.contains(c))
        return whitespace;
    for (const QString& group : separatorGroups) {
        if (group.contains(c))
            return group;
    }
    return QString();
}

bool TextRange::isWordBreak(QChar c, const QString& whitespace, const QStringList& separatorGroups)
{
    return c == QLatin1Char('\n') || !characterClass(c, whitespace, separatorGroups).isEmpty();
}

// Each end is extended by the class of the character on its own side: in
// "foo.bar" a caret at 3 selects "foo." (the word to the left, the run of
// separators to the right). A word never runs over a newline, even when the
// configured whitespace leaves the newline out.
//
// Word characters split further where Han characters meet others, and runs
// of Han characters at the boundaries of Chinese words (HanWordBreaker). A
// bare caret between two Chinese words selects the one after it, not both:
// they are written without a blank, so both sides hold word characters.
void TextRange::expandToWord(TextDocument* document, const QString& whitespace, const QStringList& separatorGroups)
{
    const int length = document->length();
    int start = qBound(0, this->start(), length);
    int end = qBound(0, this->end(), length);
    const bool bare = start == end;
    if (start > 0) {
        const QChar before = document->charAt(start - 1);
        const QString cls = characterClass(before, whitespace, separatorGroups);
        if (!cls.isEmpty()) {
            while (start > 0 && cls.contains(document->charAt(start - 1)))
                --start;
        } else if (HanWordBreaker::isHanBefore(document, start)) {
            const bool betweenHanWords = bare && HanWordBreaker::isHanAt(document, start)
                && HanWordBreaker::wordStartAt(document, start) == start;
            if (!betweenHanWords)
                start = HanWordBreaker::wordStartAt(document, HanWordBreaker::characterStartBefore(document, start));
        } else if (before != QLatin1Char('\n')) {
            while (start > 0 && !isWordBreak(document->charAt(start - 1), whitespace, separatorGroups)
                   && !HanWordBreaker::isHanBefore(document, start))
                --start;
        }
    }
    if (end < length) {
        const QChar at = document->charAt(end);
        const QString cls = characterClass(at, whitespace, separatorGroups);
        if (!cls.isEmpty()) {
            while (end < length && cls.contains(document->charAt(end)))
                ++end;
        } else if (HanWordBreaker::isHanAt(document, end)) {
            end = HanWordBreaker::wordEndAt(document, end);
        } else {
            while (end < length && !isWordBreak(document->charAt(end), whitespace, separatorGroups)
                   && !HanWordBreaker::isHanAt(document, end))
                ++end;
        }
    }
    setSpan(start, end);
}

QString TextRange::toString() const
{
    return QStringLiteral("%1:%2").arg(m_anchor).arg(m_caret);
}

QDebug operator<<(QDebug debug, const TextRange& range)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "TextRange(" << range.anchor() << ", " << range.caret() << ')';
    return debug;
}

} // namespace dirir
