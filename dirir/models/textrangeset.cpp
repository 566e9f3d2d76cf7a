/*
 * Stores a range set's ranges in a QVector, so copies share storage until one is modified. Adding
 * and removing a range trigger the base class's merge and sort, unless a change block is open.
 * Clearing, truncating and sorting do not trigger it.
 */
#include "dirir/models/textrangeset.h"

#include <algorithm>

namespace dirir {

TextRangeSet::TextRangeSet(TextDocument* document)
    : TextRangeSetBase(document)
{
}

TextRangeSet::TextRangeSet(const TextRangeSet& other)
    : TextRangeSetBase(other)
    , m_ranges(other.m_ranges)
{
}

TextRangeSet::TextRangeSet(const TextRangeSetBase& other)
    : TextRangeSetBase(other)
{
    // The copy goes through the base interface because the other set's storage may not be a
    // QVector.
    m_ranges.reserve(other.rangeCount());
    for (int i = 0; i < other.rangeCount(); ++i)
        m_ranges.append(other.constRange(i));
}

TextRangeSet& TextRangeSet::operator=(const TextRangeSet& other)
{
    TextRangeSetBase::operator=(other);
    m_ranges = other.m_ranges;
    return *this;
}

TextRangeSet::~TextRangeSet() = default;

int TextRangeSet::rangeCount() const
{
    return m_ranges.size();
}

TextRange& TextRangeSet::range(int index)
{
    Q_ASSERT(index >= 0 && index < m_ranges.size());
    return m_ranges[index];
}

const TextRange& TextRangeSet::constRange(int index) const
{
    Q_ASSERT(index >= 0 && index < m_ranges.size());
    return m_ranges.at(index);
}

void TextRangeSet::addRange(const TextRange& range)
{
    addRange(range.anchor(), range.caret());
}

void TextRangeSet::addRange(int anchor, int caret)
{
    m_ranges.append(TextRange(anchor, caret));
    // Inside mergeRanges the change depth is 1, so the removals it makes there do not start
    // processing again.
    processChangesIfReady(false);
}

void TextRangeSet::removeRange(int index)
{
    Q_ASSERT(index >= 0 && index < m_ranges.size());
    m_ranges.remove(index);
    processChangesIfReady(false);
}

void TextRangeSet::removeAll()
{
    // Clearing skips processing, because an empty set is already sorted and apart.
    m_ranges.clear();
}

void TextRangeSet::removeAllButFirst()
{
    if (m_ranges.size() > 1)
        m_ranges.resize(1);
}

void TextRangeSet::sortRanges()
{
    // Stable sorting keeps the added order for equal starts: a caret at 5 stays before a selection
    // 5..9 if it was added first.
    std::stable_sort(m_ranges.begin(), m_ranges.end(),
                     [](const TextRange& a, const TextRange& b) { return a.start() < b.start(); });
}

const QVector<TextRange>& TextRangeSet::ranges() const
{
    return m_ranges;
}

} // namespace dirir
