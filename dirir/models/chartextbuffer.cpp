/*
 * Holds the text as a character container, next to a sorted index of line start offsets. Entries
 * from m_stepLine on are stored without the growth m_stepDelta, and lookups add it back, so an
 * edit does not have to shift every later start. Each replacement moves that step to the edited
 * line and rewrites only the starts inside the edited span. Both replaceText() and a
 * rawAppendBegin()/rawAppend()/rawAppendEnd() batch emit textAboutToBeChanged and textChanged
 * around the index update.
 */
#include "chartextbuffer.h"

#include <algorithm>

namespace dirir {

namespace {

const QChar newline(QLatin1Char('\n'));

// Gives the start offsets of the lines that follow each newline in text placed at offset: offset
// 10 with "a\nb" gives [12].
QVector<int> newLineOffsetsOf(int offset, const QChar* text, int textLength)
{
    QVector<int> result;
    for (int i = 0; i < textLength; ++i) {
        if (text[i] == newline) {
            result.append(offset + 1 + i);
        }
    }
    return result;
}

} // namespace

CharTextBuffer::CharTextBuffer(QObject* parent)
    : TextBuffer(parent)
    , m_chars(16, 16)
    , m_lineStarts(16, 16)
{
    m_lineStarts.append(0);
}

CharTextBuffer::~CharTextBuffer() = default;

int CharTextBuffer::length() const
{
    return m_chars.size();
}

QChar CharTextBuffer::charAt(int offset) const
{
    return m_chars.at(offset);
}

QString CharTextBuffer::textPart(int offset, int length) const
{
    // Callers are trusted to stay inside the text; clipping here only keeps
    // a wrong caller from reading foreign memory.
    const int size = m_chars.size();
    offset = std::clamp(offset, 0, size);
    length = std::clamp(length, 0, size - offset);
    QString result(length, Qt::Uninitialized);
    m_chars.copyTo(result.data(), offset, length);
    return result;
}

TextBufferChange CharTextBuffer::makeChange(int offset, int length, const QChar* text, int textLength) const
{
    // This runs before the characters change, so line and lineCount describe the old text;
    // lineCount is the number of newlines inside the replaced span.
    const int line = lineFromOffset(offset);
    const int lineCount = lineFromOffset(offset + length) - line;
    return TextBufferChange(offset, length, text, textLength, line, lineCount,
                            newLineOffsetsOf(offset, text, textLength));
}

void CharTextBuffer::replaceText(int offset, int length, const QChar* text, int textLength)
{
    const int size = this->length();
    offset = std::max(offset, 0);
    length = std::max(std::min(length, size - offset), 0);
    if (offset > size) {
        offset = size;
        length = 0;
    }
    textLength = text ? std::max(textLength, 0) : 0;

    const TextBufferChange change = makeChange(offset, length, text, textLength);
    emit textAboutToBeChanged(change);
    m_chars.replace(offset, length, text, textLength);
    updateLineStarts(change);
    emit textChanged(change);
}

int CharTextBuffer::lineCount() const
{
    return m_lineStarts.size();
}

// Over entries [0, 5, 9] with value 7 the result is 1. A value below every entry in the range
// gives lo - 1, which lineFromOffset() raises to 0 for the lower run.
int CharTextBuffer::searchEntries(int value, int lo, int hi) const
{
    // upper_bound over the stored entries, minus one.
    int first = lo;
    int count = hi - lo;
    while (count > 0) {
        const int half = count / 2;
        if (m_lineStarts.at(first + half) <= value) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first - 1;
}

int CharTextBuffer::lineFromOffset(int offset) const
{
    if (offset <= 0) {
        return 0;
    }
    const int count = m_lineStarts.size();
    // The index is two sorted runs: true starts below the step, raw starts
    // (missing stepDelta) from the step on. Pick the run, then bisect it.
    if (m_stepLine < count && offset >= m_lineStarts.at(m_stepLine) + m_stepDelta) {
        return searchEntries(offset - m_stepDelta, m_stepLine, count);
    }
    return std::max(searchEntries(offset, 0, m_stepLine), 0);
}

int CharTextBuffer::offsetFromLine(int line) const
{
    if (line < 0) {
        return 0;
    }
    if (line >= m_lineStarts.size()) {
        return length();
    }
    const int entry = m_lineStarts.at(line);
    return line >= m_stepLine ? entry + m_stepDelta : entry;
}

void CharTextBuffer::moveStepTo(int line)
{
    if (m_stepDelta == 0) {
        m_stepLine = line;
        return;
    }
    if (line == m_stepLine) {
        return;
    }
    const int count = m_lineStarts.size();
    // Moving forward settles the entries passed over by adding the delta to them. Moving back
    // takes the delta off the entries in between, unless settling the whole tail costs less, which
    // also clears the delta.
    if (line > m_stepLine) {
        m_lineStarts.addToRange(m_stepLine, line, m_stepDelta);
        m_stepLine = line;
    } else if (count - m_stepLine > m_stepLine - line) {
        m_lineStarts.addToRange(line, m_stepLine, -m_stepDelta);
        m_stepLine = line;
    } else {
        // Fewer entries behind the step than between: settle them for good.
        m_lineStarts.addToRange(m_stepLine, count, m_stepDelta);
        m_stepDelta = 0;
        m_stepLine = line;
    }
}

void CharTextBuffer::updateLineStarts(const TextBufferChange& change)
{
    const int firstLine = change.line() + 1;
    // With the step at firstLine, the replaced entries can be overwritten with true offsets, and
    // only this edit's growth has to be added to the delta.
    moveStepTo(firstLine);
    const QVector<int>& offsets = change.newLineOffsets();
    m_lineStarts.replace(firstLine, change.lineCount(), offsets.constData(), offsets.size());
    const int afterNew = firstLine + offsets.size();
    m_stepLine = std::max(m_stepLine, afterNew);
    m_stepDelta += change.textLength() - change.length();
    // The new entries are true offsets, so the step moves past them. Example: "ab\ncd\nef" with
    // "X\n" inserted at 1 gives entries [0, 3, 3, 6], step 2 and delta 2, which stand for starts
    // 0, 3, 5, 8.
    m_stepLine = afterNew;
    if (m_stepLine == m_lineStarts.size()) {
        m_stepDelta = 0;
    }
}

void CharTextBuffer::rawAppendBegin()
{
    Q_ASSERT(m_rawAppendStartLength < 0);
    m_rawAppendStartLength = length();
    m_rawAppendStartLineCount = lineCount();
}

void CharTextBuffer::rawAppend(const QChar* text, int length)
{
    Q_ASSERT(m_rawAppendStartLength >= 0);
    if (text && length > 0) {
        // The characters are added without signals or an index update, so line queries describe
        // the text from before the batch until rawAppendEnd().
        m_chars.append(text, length);
    }
}

void CharTextBuffer::rawAppend(QChar c)
{
    Q_ASSERT(m_rawAppendStartLength >= 0);
    m_chars.append(c);
}

void CharTextBuffer::rawAppendEnd()
{
    Q_ASSERT(m_rawAppendStartLength >= 0);
    // With assertions compiled out, an end without a begin returns here and emits nothing.
    if (m_rawAppendStartLength < 0) {
        return;
    }
    const int start = m_rawAppendStartLength;
    const int appended = length() - start;
    const QChar* text = rawDataPointer() + start;
    // The line index still describes the text before the batch, so line is the
    // old last line and lineCount is 0.
    const TextBufferChange change = makeChange(start, 0, text, appended);
    // Unlike in replaceText(), the characters are already in the buffer when textAboutToBeChanged
    // is emitted.
    emit textAboutToBeChanged(change);
    updateLineStarts(change);
    m_rawAppendStartLength = -1;
    m_rawAppendStartLineCount = -1;
    emit textChanged(change);
}

const QChar* CharTextBuffer::rawDataPointer()
{
    return m_chars.contiguousData();
}

qint64 CharTextBuffer::memoryUsage() const
{
    return qint64(m_chars.capacity()) * qint64(sizeof(QChar)) + qint64(m_lineStarts.capacity()) * qint64(sizeof(int));
}

} // namespace dirir
