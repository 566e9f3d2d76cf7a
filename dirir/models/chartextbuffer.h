#ifndef DIRIR_CHARTEXTBUFFER_H
#define DIRIR_CHARTEXTBUFFER_H

#include "dirir/models/gapvector.h"
#include "dirir/models/textbuffer.h"

namespace dirir {

/// The text buffer: the characters in a gap vector, and the line starts in a
/// second gap vector with a deferred offset step.
///
/// The offset step: entries with index >= stepLine are stored without the
/// pending stepDelta, so the true start of line l is entry(l) + stepDelta for
/// l >= stepLine and entry(l) otherwise. An edit only has to add its length
/// difference to stepDelta instead of shifting every following line start;
/// the pending delta is pushed over the entries between the old and the new
/// edit point when the next edit happens elsewhere. Typing therefore costs
/// O(lines between two edit points), and a line query stays O(log lines)
/// because both halves of the index remain sorted.
class CharTextBuffer : public TextBuffer
{
    Q_OBJECT

public:
    explicit CharTextBuffer(QObject* parent = nullptr);
    ~CharTextBuffer() override;

    int length() const override;
    QChar charAt(int offset) const override;
    QString textPart(int offset, int length) const override;

    using TextBuffer::replaceText;
    void replaceText(int offset, int length, const QChar* text, int textLength) override;

    int lineCount() const override;
    int lineFromOffset(int offset) const override;
    int offsetFromLine(int line) const override;

    void rawAppendBegin() override;
    void rawAppend(const QChar* text, int length) override;
    void rawAppend(QChar c) override;
    void rawAppendEnd() override;
    const QChar* rawDataPointer() override;

    /// Bytes held by the two gap vectors (capacity, not only the used part).
    qint64 memoryUsage() const;

private:
    TextBufferChange makeChange(int offset, int length, const QChar* text, int textLength) const;
    void updateLineStarts(const TextBufferChange& change);
    void moveStepTo(int line);
    /// The last index in [lo, hi) whose stored entry is <= value; lo - 1 when none.
    int searchEntries(int value, int lo, int hi) const;

    GapVector<QChar> m_chars;
    /// invariant: never fewer than one entry; entry 0 is 0.
    GapVector<int> m_lineStarts;
    /// invariant: 0 <= m_stepLine <= m_lineStarts.size(); m_stepDelta is 0 when
    /// m_stepLine equals the entry count.
    int m_stepLine = 0;
    int m_stepDelta = 0;
    /// Length and line count saved by rawAppendBegin(); -1 outside a raw batch.
    int m_rawAppendStartLength = -1;
    int m_rawAppendStartLineCount = -1;
};

} // namespace dirir

#endif // DIRIR_CHARTEXTBUFFER_H
