/*
 * Swaps a span of the document's buffer with a stored string, so one method both does and undoes
 * an edit. mergeContent() builds the text a merged change has to put back, placing a later edit's
 * removed text around this change's own.
 */
#include "textchange.h"

#include "dirir/models/textbuffer.h"
#include "dirir/models/textdocument.h"

#include <algorithm>

namespace dirir {

TextChange::TextChange(int offset, int length, const QString& text)
    : m_offset(offset)
    , m_length(length)
    , m_text(text)
{
}

TextChange::~TextChange() = default;

void TextChange::execute(TextDocument* document)
{
    TextBuffer* buffer = document->buffer();
    // The buffer clamps a span that reaches past the end; do the same here
    // first so that the stored text and length describe what really happened
    // and the swap back restores exactly the old text.
    const int size = buffer->length();
    m_offset = std::clamp(m_offset, 0, size);
    m_length = std::clamp(m_length, 0, size - m_offset);
    const QString old = buffer->textPart(m_offset, m_length);
    buffer->replaceText(m_offset, m_length, m_text);
    // Example: on "hello", (1, 2, "XYZ") gives "hXYZlo", length 3 and text "el"; the next run puts
    // "el" back at 1 over 3 characters.
    m_length = m_text.size();
    m_text = old;
}

void TextChange::revert(TextDocument* document)
{
    execute(document);
}

bool TextChange::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    auto* other = dynamic_cast<TextChange*>(change);
    return other && mergeRanged(other);
}

QString TextChange::toString() const
{
    return QStringLiteral("SingleTextChange:%1").arg(QStringLiteral("%1:%2:%3").arg(m_offset).arg(m_length).arg(m_text));
}

int TextChange::offset() const
{
    return m_offset;
}

void TextChange::setOffset(int offset)
{
    m_offset = offset;
}

void TextChange::setLength(int length)
{
    m_length = length;
}

int TextChange::length() const
{
    return m_length;
}

int TextChange::textLength() const
{
    return m_text.size();
}

void TextChange::mergeContent(AbstractRangedChange* other)
{
    auto* later = static_cast<TextChange*>(other);
    const int o = m_offset;
    const int bo = later->m_offset;
    const QString& laterText = later->m_text;
    QString merged;
    if (bo < o) {
        merged += laterText.left(o - bo);
    }
    merged += m_text;
    // k is where this change's inserted span ends inside the later change's removed text. Example:
    // this change inserted 3 characters at 5, and the later one removed "xyzwvu" from 3. The
    // result is "xy", then this change's text, then mid(5) = "u"; the characters this change had
    // inserted are dropped.
    const int k = o + m_length - bo;
    if (k >= 0 && k < laterText.size()) {
        merged += laterText.mid(k);
    }
    m_text = merged;
}

QString TextChange::text() const
{
    return m_text;
}

void TextChange::setText(const QString& text)
{
    m_text = text;
}

} // namespace dirir
