/*
 * Holds a change record's fields in one implicitly shared block, so copying a TextBufferChange
 * copies a pointer and raises a reference count. The fields are set only by the constructor and
 * only read afterwards. The inserted text is kept as a bare pointer into the emitter's characters,
 * so text() and textString() work only while those characters stay alive.
 */
#include "textbufferchange.h"

namespace dirir {

class TextBufferChangeData : public QSharedData
{
public:
    int offset = 0;
    int length = 0;
    const QChar* text = nullptr;
    int textLength = 0;
    int line = 0;
    int lineCount = 0;
    QVector<int> newLineOffsets;
};

TextBufferChange::TextBufferChange()
    : d(new TextBufferChangeData)
{
}

TextBufferChange::TextBufferChange(int offset, int length, const QChar* text, int textLength, int line,
                                   int lineCount, const QVector<int>& newLineOffsets)
    : d(new TextBufferChangeData)
{
    d->offset = offset;
    d->length = length;
    d->text = text;
    d->textLength = textLength;
    d->line = line;
    d->lineCount = lineCount;
    d->newLineOffsets = newLineOffsets;
}

TextBufferChange::TextBufferChange(const TextBufferChange& other) = default;
TextBufferChange& TextBufferChange::operator=(const TextBufferChange& other) = default;
TextBufferChange::~TextBufferChange() = default;

int TextBufferChange::offset() const
{
    return d->offset;
}

int TextBufferChange::length() const
{
    return d->length;
}

const QChar* TextBufferChange::text() const
{
    return d->text;
}

int TextBufferChange::textLength() const
{
    return d->textLength;
}

QString TextBufferChange::textString() const
{
    // A default-constructed change has a null pointer and yields a null QString instead of reading
    // through it.
    return d->text ? QString(d->text, d->textLength) : QString();
}

int TextBufferChange::line() const
{
    return d->line;
}

int TextBufferChange::lineCount() const
{
    return d->lineCount;
}

const QVector<int>& TextBufferChange::newLineOffsets() const
{
    return d->newLineOffsets;
}

void registerTextBufferChangeMetaType()
{
    // The function-local static makes qRegisterMetaType run only on the first call. Later calls,
    // such as those from every buffer and document constructor, do nothing.
    static const int id = qRegisterMetaType<dirir::TextBufferChange>("dirir::TextBufferChange");
    Q_UNUSED(id)
}

} // namespace dirir
