/*
 * Owns a document's multi-line ranges in a vector kept sorted by start, and serves them through
 * the range-set interface by index. Ranges added through addRange have no scope, rule or end
 * expression.
 */
#include "dirir/lexers/multilinescopedtextrangeset.h"

#include <algorithm>

namespace dirir {

MultiLineScopedTextRangeSet::MultiLineScopedTextRangeSet(TextDocument* document)
    : TextRangeSetBase(document)
{
}

MultiLineScopedTextRangeSet::~MultiLineScopedTextRangeSet() = default;

int MultiLineScopedTextRangeSet::rangeCount() const
{
    return int(m_ranges.size());
}

TextRange& MultiLineScopedTextRangeSet::range(int index)
{
    return *m_ranges.at(size_t(index));
}

const TextRange& MultiLineScopedTextRangeSet::constRange(int index) const
{
    return *m_ranges.at(size_t(index));
}

void MultiLineScopedTextRangeSet::addRange(const TextRange& range)
{
    // Closed at once, so it reaches only to the given end and not to the document's end.
    auto added = std::make_unique<MultiLineScopedTextRange>(range.start(), range.end(), nullptr, nullptr, nullptr);
    added->close(range.end());
    giveRange(std::move(added));
}

void MultiLineScopedTextRangeSet::addRange(int anchor, int caret)
{
    addRange(TextRange(anchor, caret));
}

void MultiLineScopedTextRangeSet::removeRange(int index)
{
    m_ranges.erase(m_ranges.begin() + index);
}

void MultiLineScopedTextRangeSet::removeAll()
{
    m_ranges.clear();
}

void MultiLineScopedTextRangeSet::removeAllButFirst()
{
    if (m_ranges.size() > 1) {
        m_ranges.resize(1);
    }
}

void MultiLineScopedTextRangeSet::sortRanges()
{
    // A stable sort keeps ranges with equal starts in insertion order, so an outer range stays
    // before an inner one begun at the same offset.
    std::stable_sort(m_ranges.begin(), m_ranges.end(),
                     [](const auto& a, const auto& b) { return a->start() < b->start(); });
}

void MultiLineScopedTextRangeSet::processChangesIfReady(bool mergeTouching)
{
    // Ranges nest and are never merged, so the flag is ignored.
    Q_UNUSED(mergeTouching)
    if (!changesInProgress()) {
        sortRanges();
    }
}

MultiLineScopedTextRange* MultiLineScopedTextRangeSet::multiLineRange(int index) const
{
    return m_ranges.at(size_t(index)).get();
}

// The lexer adds ranges in text order, so appending keeps the set sorted;
// anything else is put in its place.
MultiLineScopedTextRange* MultiLineScopedTextRangeSet::giveRange(std::unique_ptr<MultiLineScopedTextRange> range)
{
    MultiLineScopedTextRange* added = range.get();
    // upper_bound places a range after those with an equal start; starts 0, 5, 5 plus a new 5 put
    // it at index 3.
    const auto at = std::upper_bound(m_ranges.begin(), m_ranges.end(), added->start(),
                                     [](int start, const auto& other) { return start < other->start(); });
    m_ranges.insert(at, std::move(range));
    return added;
}

void MultiLineScopedTextRangeSet::truncate(int index)
{
    if (index < int(m_ranges.size())) {
        // truncate(-2) on three ranges leaves none; an index at or past the size changes nothing.
        m_ranges.resize(size_t(std::max(index, 0)));
    }
}

} // namespace dirir
