#ifndef DIRIR_TEXTBUFFER_H
#define DIRIR_TEXTBUFFER_H

#include "dirir/models/textbufferchange.h"

#include <QObject>
#include <QString>

namespace dirir {

class TextRange;

/// The characters of one document and the index of where its lines start.
/// Offsets, lengths and columns count UTF-16 code units; lines count from 0;
/// only U+000A separates lines. An empty buffer has one empty line.
///
/// Every modification is announced with one TextBufferChange before
/// (textAboutToBeChanged, old text) and after (textChanged, new text).
/// The buffer knows nothing about undo.
class TextBuffer : public QObject
{
    Q_OBJECT

public:
    explicit TextBuffer(QObject* parent = nullptr);
    ~TextBuffer() override;

    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    virtual int length() const = 0;
    /// The code unit at offset; offset must be in [0, length()).
    virtual QChar charAt(int offset) const = 0;
    /// A copy of [offset, offset + length), clipped to the buffer.
    virtual QString textPart(int offset, int length) const = 0;

    /// Replaces the span of the range (start to end) by text.
    virtual void replaceText(const TextRange& range, const QString& text);
    virtual void replaceText(int offset, int length, const QString& text);
    /// The one primitive that modifies the buffer. A span reaching past the end
    /// is shortened; an offset past the end becomes an append.
    virtual void replaceText(int offset, int length, const QChar* text, int textLength) = 0;

    /// Number of lines, at least 1.
    virtual int lineCount() const = 0;
    /// The line holding offset; the last line for offsets at or past the end.
    virtual int lineFromOffset(int offset) const = 0;
    /// Start of line; 0 for a negative line, length() for a line past the end.
    virtual int offsetFromLine(int line) const = 0;

    /// Bulk loading: rawAppendBegin(), any number of rawAppend(), rawAppendEnd().
    /// The line queries are stale until rawAppendEnd(), which announces the
    /// whole batch as one change.
    virtual void rawAppendBegin() = 0;
    virtual void rawAppend(const QChar* text, int length) = 0;
    virtual void rawAppend(QChar c) = 0;
    virtual void rawAppendEnd() = 0;
    /// The whole text as one contiguous, NUL-terminated array; valid until the
    /// next modification.
    virtual const QChar* rawDataPointer() = 0;

    /// The column of offset in line (computed from offset when line < 0); 0 for
    /// a line past the end or an offset before the line start; never more than
    /// the line's length.
    virtual int columnFromOffsetAndLine(int offset, int line = -1) const;
    virtual void appendText(const QString& text);
    /// The offset of column in line. A column at or past the line's end lands
    /// on the line's newline (on the text end for the last line); lines are
    /// clamped to the buffer.
    virtual int offsetFromLineAndColumn(int line, int column) const;
    virtual QString lineTextIncludingNewline(int line) const;
    virtual QString lineText(int line) const;
    /// Length of line including its newline.
    virtual int lineLength(int line) const;
    /// As lineLength(), without the newline (the last line has none).
    virtual int lineLengthWithoutNewline(int line) const;

    /// The |direction|-th position, starting at offset itself and stepping in the
    /// direction's sign, whose code unit is (inSet) or is not (!inSet) one of
    /// chars; -1 when the walk leaves [rangeStart, rangeEnd) first.
    /// Direction 0 finds the first matching position, stepping forwards.
    virtual int findCharPos(int offset, int direction, const QString& chars, bool inSet) const;
    virtual int findCharPosWithinRange(int offset, int direction, const QString& chars, bool inSet,
                                       int rangeStart, int rangeEnd) const;
    /// As findCharPos(), but a failed search gives the range end in the direction
    /// of the walk (rangeStart backwards, rangeEnd forwards; -1 for direction 0).
    virtual int findCharPosOrClamp(int offset, int direction, const QString& chars, bool inSet) const;
    virtual int findCharPosOrClampWithinRange(int offset, int direction, const QString& chars, bool inSet,
                                              int rangeStart, int rangeEnd) const;

    /// The start offsets of all lines joined by ",", for debugging.
    virtual QString lineOffsetsString() const;

    QString text() const;

signals:
    void textAboutToBeChanged(dirir::TextBufferChange change);
    void textChanged(dirir::TextBufferChange change);
};

} // namespace dirir

#endif // DIRIR_TEXTBUFFER_H
