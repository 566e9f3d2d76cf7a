/*
 * Builds the buffer's convenience operations on its abstract primitives. Every replaceText() and
 * appendText() overload narrows to the four-argument primitive, and text() is one textPart() over
 * the whole length. The line, column and search helpers combine lineCount(), offsetFromLine(),
 * lineFromOffset() and charAt(). Because lineLength() subtracts consecutive line starts, it relies
 * on offsetFromLine() giving length() for the line past the end.
 */
#include "textbuffer.h"

#include "dirir/models/textrange.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace dirir {

TextBuffer::TextBuffer(QObject* parent)
    : QObject(parent)
{
    registerTextBufferChangeMetaType();
}

TextBuffer::~TextBuffer() = default;

void TextBuffer::replaceText(const TextRange& range, const QString& text)
{
    replaceText(range.start(), range.length(), text);
}

void TextBuffer::replaceText(int offset, int length, const QString& text)
{
    replaceText(offset, length, text.constData(), text.size());
}

void TextBuffer::appendText(const QString& text)
{
    replaceText(this->length(), 0, text);
}

QString TextBuffer::text() const
{
    return textPart(0, length());
}

int TextBuffer::columnFromOffsetAndLine(int offset, int line) const
{
    if (line < 0) {
        line = lineFromOffset(offset);
    }
    if (line >= lineCount()) {
        return 0;
    }
    const int start = offsetFromLine(line);
    if (offset < start) {
        return 0;
    }
    return std::min(offset - start, lineLength(line));
}

int TextBuffer::offsetFromLineAndColumn(int line, int column) const
{
    const int count = lineCount();
    if (line >= count) {
        return length();
    }
    line = std::max(line, 0);
    const int start = offsetFromLine(line);
    const int offset = start + std::max(column, 0);
    if (line == count - 1) {
        return std::min(offset, length());
    }
    // A column at or past the end of a line that has a newline stops on that
    // newline rather than running into the following lines.
    return std::min(offset, offsetFromLine(line + 1) - 1);
}

QString TextBuffer::lineTextIncludingNewline(int line) const
{
    return textPart(offsetFromLine(line), lineLength(line));
}

QString TextBuffer::lineText(int line) const
{
    return textPart(offsetFromLine(line), lineLengthWithoutNewline(line));
}

int TextBuffer::lineLength(int line) const
{
    return offsetFromLine(line + 1) - offsetFromLine(line);
}

int TextBuffer::lineLengthWithoutNewline(int line) const
{
    const int result = lineLength(line);
    // Only lines before the last end in a newline. A negative line, or one past the end, has
    // length 0 and is returned as is.
    if (line >= 0 && line < lineCount() - 1 && result > 0) {
        return result - 1;
    }
    return result;
}

int TextBuffer::findCharPos(int offset, int direction, const QString& chars, bool inSet) const
{
    return findCharPosWithinRange(offset, direction, chars, inSet, 0, length());
}

int TextBuffer::findCharPosWithinRange(int offset, int direction, const QString& chars, bool inSet,
                                       int rangeStart, int rangeEnd) const
{
    // Direction 0 gives count 0 with a forward step, so the first match drives count to -1 and is
    // returned at once.
    int count = std::abs(direction);
    const int step = direction < 0 ? -1 : 1;
    rangeStart = std::max(rangeStart, 0);
    rangeEnd = std::min(rangeEnd, length());
    if (rangeStart > offset) {
        return -1;
    }
    while (true) {
        // This check also rejects a start at or past rangeEnd in either direction, just as the
        // check before the loop rejects a start before rangeStart.
        if (offset >= rangeEnd) {
            return -1;
        }
        // Example: in "a  b", starting at offset 0 with direction 2, chars " " and inSet true,
        // offsets 1 and 2 match, so 2 is returned.
        if (chars.contains(charAt(offset)) == inSet) {
            --count;
            if (count <= 0) {
                return offset;
            }
        }
        offset += step;
        if (offset < rangeStart) {
            return -1;
        }
    }
}

int TextBuffer::findCharPosOrClamp(int offset, int direction, const QString& chars, bool inSet) const
{
    return findCharPosOrClampWithinRange(offset, direction, chars, inSet, 0, length());
}

int TextBuffer::findCharPosOrClampWithinRange(int offset, int direction, const QString& chars, bool inSet,
                                              int rangeStart, int rangeEnd) const
{
    const int result = findCharPosWithinRange(offset, direction, chars, inSet, rangeStart, rangeEnd);
    if (result >= 0) {
        return result;
    }
    if (direction < 0) {
        // With no match, a backward walk gives rangeStart and a forward walk gives rangeEnd, both
        // after clamping to [0, length()) inside the search.
        return rangeStart;
    }
    if (direction > 0) {
        return rangeEnd;
    }
    return -1;
}

QString TextBuffer::lineOffsetsString() const
{
    QStringList parts;
    const int count = lineCount();
    parts.reserve(count);
    for (int line = 0; line < count; ++line) {
        parts.append(QString::number(offsetFromLine(line)));
    }
    return parts.join(QLatin1Char(','));
}

} // namespace dirir
