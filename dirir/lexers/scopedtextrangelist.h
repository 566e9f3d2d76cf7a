#ifndef DIRIR_SCOPEDTEXTRANGELIST_H
#define DIRIR_SCOPEDTEXTRANGELIST_H

#include "dirir/lexers/scopedtextrange.h"

#include <QVector>

namespace dirir {

/// The scoped ranges of one line in the order the lexer made them, which is
/// outer before inner wherever ranges nest: first the multi-line ranges open
/// at the line start (outermost first), then the ranges as the line is read.
class ScopedTextRangeList
{
public:
    ScopedTextRangeList() = default;
    virtual ~ScopedTextRangeList();

    ScopedTextRangeList(const ScopedTextRangeList&) = delete;
    ScopedTextRangeList& operator=(const ScopedTextRangeList&) = delete;

    int size() const { return m_ranges.size(); }
    const ScopedTextRange& at(int index) const { return m_ranges.at(index); }
    ScopedTextRange& operator[](int index) { return m_ranges[index]; }
    const QVector<ScopedTextRange>& ranges() const { return m_ranges; }
    void append(const ScopedTextRange& range) { m_ranges.append(range); }
    void reserve(int size) { m_ranges.reserve(size); }

    /// No multi-line range was opened or closed on the line.
    bool hasNoMultiLineChange() const { return m_noMultiLineChange; }
    void setNoMultiLineChange(bool none) { m_noMultiLineChange = none; }

private:
    QVector<ScopedTextRange> m_ranges;
    bool m_noMultiLineChange = true;
};

} // namespace dirir

#endif // DIRIR_SCOPEDTEXTRANGELIST_H
