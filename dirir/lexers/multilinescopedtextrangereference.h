#ifndef DIRIR_MULTILINESCOPEDTEXTRANGEREFERENCE_H
#define DIRIR_MULTILINESCOPEDTEXTRANGEREFERENCE_H

#include "dirir/lexers/multilinescopedtextrange.h"

namespace dirir {

/// The part of a multi-line range that lies on one line, in that line's
/// list: the whole line for a range open across it, from the begin match on
/// the line where it opens, up to the end match on the line where it closes.
/// Carries no data of its own, so it is kept by value as a ScopedTextRange.
class MultiLineScopedTextRangeReference : public ScopedTextRange
{
public:
    MultiLineScopedTextRangeReference(MultiLineScopedTextRange* range, int startColumn, int endColumn)
        : MultiLineScopedTextRangeReference(range, startColumn, endColumn, range->scope())
    {
    }
    /// With another scope than the range's (its content scope).
    MultiLineScopedTextRangeReference(MultiLineScopedTextRange* range, int startColumn, int endColumn,
                                      TextScope* scope)
        : ScopedTextRange(startColumn, endColumn, scope)
    {
        m_multiLineRange = range;
    }
};

} // namespace dirir

#endif // DIRIR_MULTILINESCOPEDTEXTRANGEREFERENCE_H
