#ifndef DIRIR_TEXTCHANGEWITHCARET_H
#define DIRIR_TEXTCHANGEWITHCARET_H

#include "dirir/models/changes/textchange.h"

namespace dirir {

/// A text change that also says where the caret should go after it; -1 means
/// at the end of the inserted text. Made by the document's range-set
/// replacement.
class TextChangeWithCaret : public TextChange
{
public:
    TextChangeWithCaret(int offset, int length, const QString& text, int caret);
    ~TextChangeWithCaret() override;

    int caret() const;
    void setCaret(int caret);

private:
    int m_caret;
};

} // namespace dirir

#endif // DIRIR_TEXTCHANGEWITHCARET_H
