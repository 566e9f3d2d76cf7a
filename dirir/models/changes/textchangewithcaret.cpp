/*
 * A TextChange that carries an extra caret position, which it stores and returns as given; execute
 * and merge are inherited unchanged.
 */
#include "textchangewithcaret.h"

namespace dirir {

TextChangeWithCaret::TextChangeWithCaret(int offset, int length, const QString& text, int caret)
    : TextChange(offset, length, text)
    , m_caret(caret)
{
}

TextChangeWithCaret::~TextChangeWithCaret() = default;

int TextChangeWithCaret::caret() const
{
    return m_caret;
}

void TextChangeWithCaret::setCaret(int caret)
{
    m_caret = caret;
}

} // namespace dirir
