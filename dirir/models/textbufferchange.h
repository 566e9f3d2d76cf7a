#ifndef DIRIR_TEXTBUFFERCHANGE_H
#define DIRIR_TEXTBUFFERCHANGE_H

#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

namespace dirir {

class TextBufferChangeData;

/// The record of one buffer modification, handed to every listener of the
/// buffer's (and the document's) textAboutToBeChanged and textChanged signals.
/// Everything that keeps positions adjusts itself from these fields alone:
/// lines line + 1 ... line + lineCount disappeared, newLineOffsets().size()
/// new lines start after line, and offsets after the span move by
/// textLength - length.
///
/// Implicitly shared, so copies into queued signal arguments are cheap.
class TextBufferChange
{
public:
    TextBufferChange();
    TextBufferChange(int offset, int length, const QChar* text, int textLength, int line, int lineCount,
                     const QVector<int>& newLineOffsets);
    TextBufferChange(const TextBufferChange& other);
    TextBufferChange& operator=(const TextBufferChange& other);
    ~TextBufferChange();

    /// First offset of the replaced span, in the text before the modification.
    int offset() const;
    /// Number of code units removed at offset.
    int length() const;
    /// The inserted characters. Not a copy: valid only while the signal is emitted.
    const QChar* text() const;
    /// Number of code units inserted.
    int textLength() const;
    /// A copy of the inserted characters; only valid during the signal emission too.
    QString textString() const;
    /// The line holding offset, before the modification.
    int line() const;
    /// Number of newlines removed.
    int lineCount() const;
    /// For each newline of the inserted text, the start of the line after it,
    /// in the text after the modification.
    const QVector<int>& newLineOffsets() const;

private:
    QSharedDataPointer<TextBufferChangeData> d;
};

/// Registers the type with the meta-type system under "dirir::TextBufferChange"
/// (needed for queued connections). Safe to call any number of times.
void registerTextBufferChangeMetaType();

} // namespace dirir

Q_DECLARE_METATYPE(dirir::TextBufferChange)

#endif // DIRIR_TEXTBUFFERCHANGE_H
