#ifndef DIRIR_SCOPEDTEXTRANGE_H
#define DIRIR_SCOPEDTEXTRANGE_H

#include "dirir/models/textrange.h"

namespace dirir {

class MultiLineScopedTextRange;
class TextScope;

/// A span with a scope. In a line's list the positions are columns of that
/// line; anchor is the start and caret the end.
class ScopedTextRange : public TextRange
{
public:
    ScopedTextRange() = default;
    ScopedTextRange(int start, int end, TextScope* scope)
        : TextRange(start, end)
        , m_scope(scope)
    {
    }

    TextScope* scope() const { return m_scope; }
    void setScope(TextScope* scope) { m_scope = scope; }
    /// For a reference, the multi-line range it stands for on its line; null
    /// for a range of one line.
    MultiLineScopedTextRange* multiLineRange() const { return m_multiLineRange; }

protected:
    TextScope* m_scope = nullptr; ///< not owned; interned by the scope manager
    MultiLineScopedTextRange* m_multiLineRange = nullptr; ///< not owned
};

} // namespace dirir

Q_DECLARE_TYPEINFO(dirir::ScopedTextRange, Q_MOVABLE_TYPE);

#endif // DIRIR_SCOPEDTEXTRANGE_H
