/*
 * Keeps one document's line layouts in a least-recently-used hash, and keeps each line's
 * visual-line count with running totals over those counts. The renderer looks up and inserts
 * layouts, records counts with setVisualLineCount(), and calls extendTotals() one line at a time
 * to push the totals forward. Any count that changes or is forgotten pulls m_totalsValid back to
 * that line, so the totals are summed again from there. textChanged() must see every buffer
 * change, in order, so that the hash keys and the counts stay aligned with the document's lines.
 */
#include "dirir/views/textlayoutcache.h"

#include "dirir/models/textbufferchange.h"
#include "dirir/models/textdocument.h"

#include "dirir/views/textlinelayout.h"

#include <algorithm>

namespace dirir {

TextLayoutCache::TextLayoutCache(TextDocument* document, TextRenderer* renderer)
    : m_document(document)
    , m_renderer(renderer)
    , m_counts(document ? document->lineCount() : 0, -1)
    , m_totals(1, 0)
{
}

TextLayoutCache::~TextLayoutCache() = default;

TextDocument* TextLayoutCache::textDocument() const
{
    return m_document;
}

TextRenderer* TextLayoutCache::renderer() const
{
    return m_renderer;
}

std::shared_ptr<TextLineLayout> TextLayoutCache::layout(int line)
{
    auto it = m_layouts.find(line);
    if (it == m_layouts.end()) {
        return nullptr;
    }
    // Each lookup stamps a fresh counter value; eviction in insert() and setCapacity() drops the
    // smallest stamp.
    it->lastUse = ++m_useCounter;
    return it->layout;
}

void TextLayoutCache::insert(int line, std::shared_ptr<TextLineLayout> layout)
{
    // Replacing a layout that is already kept does not grow the hash, so nothing is evicted then.
    if (!m_layouts.contains(line)) {
        while (m_layouts.size() >= m_capacity) {
            auto oldest = std::min_element(m_layouts.begin(), m_layouts.end(),
                                           [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            m_layouts.erase(oldest);
        }
    }
    m_layouts.insert(line, Entry{std::move(layout), ++m_useCounter});
}

QList<int> TextLayoutCache::cachedLines() const
{
    return m_layouts.keys();
}

int TextLayoutCache::layoutCount() const
{
    return m_layouts.size();
}

int TextLayoutCache::capacity() const
{
    return m_capacity;
}

void TextLayoutCache::setCapacity(int capacity)
{
    // A capacity below 1 becomes 1; then the least recently used layouts are dropped until the
    // rest fit.
    m_capacity = std::max(capacity, 1);
    while (m_layouts.size() > m_capacity) {
        auto oldest = std::min_element(m_layouts.begin(), m_layouts.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        m_layouts.erase(oldest);
    }
}

int TextLayoutCache::visualLineCount(int line) const
{
    return line >= 0 && line < m_counts.size() ? m_counts.at(line) : -1;
}

void TextLayoutCache::setVisualLineCount(int line, int count)
{
    if (line < 0 || line >= m_counts.size() || m_counts.at(line) == count) {
        return;
    }
    m_counts[line] = count;
    // The totals after line were summed with the old count, so only those up to line stay valid.
    // An unchanged count returns early and keeps them.
    m_totalsValid = std::min(m_totalsValid, line);
}

int TextLayoutCache::totalsValidUpTo() const
{
    return m_totalsValid;
}

int TextLayoutCache::visualLinesBefore(int line) const
{
    Q_ASSERT(line >= 0 && line <= m_totalsValid);
    return m_totals.at(line);
}

void TextLayoutCache::extendTotals()
{
    Q_ASSERT(m_totalsValid < m_counts.size() && m_counts.at(m_totalsValid) >= 1);
    m_totals.resize(m_totalsValid + 2);
    m_totals[m_totalsValid + 1] = m_totals.at(m_totalsValid) + m_counts.at(m_totalsValid);
    ++m_totalsValid;
}

void TextLayoutCache::ensureLineCount(int lineCount)
{
    if (m_counts.size() == lineCount) {
        return;
    }
    // Counts of a different size no longer line up with the document's lines, so all layouts and
    // counts are dropped before resizing.
    invalidateFrom(0);
    m_counts.fill(-1, lineCount);
}

void TextLayoutCache::invalidateFrom(int line)
{
    line = std::max(line, 0);
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        it = it.key() >= line ? m_layouts.erase(it) : std::next(it);
    }
    for (int i = line; i < m_counts.size(); ++i) {
        m_counts[i] = -1;
    }
    m_totalsValid = std::min(m_totalsValid, line);
}

void TextLayoutCache::markStylesStaleFrom(int line)
{
    for (auto it = m_layouts.begin(); it != m_layouts.end(); ++it) {
        if (it.key() >= line) {
            it->layout->setStyleStale(true);
        }
    }
}

void TextLayoutCache::textChanged(const TextBufferChange& change)
{
    // Lines line ... line + removed were replaced by line ... line + added.
    const int line = change.line();
    const int removed = change.lineCount();
    const int added = change.newLineOffsets().size();
    const int shift = added - removed;

    if (removed == 0 && added == 0) {
        // Within one line: a long line's layout follows the edit itself.
        auto it = m_layouts.find(line);
        if (it != m_layouts.end()) {
            TextLineLayout* layout = it->layout.get();
            // Only a layout of at least longLine columns takes the edit, given as a column
            // relative to the line's start. A shorter layout is dropped and laid out afresh when
            // next needed.
            if (layout->length() >= TextLineLayout::longLine && m_document) {
                const int column = change.offset() - m_document->offsetFromLine(line);
                layout->edit(column, change.length(), change.textLength());
            } else {
                m_layouts.erase(it);
            }
        }
        // The edited line may now wrap into a different number of visual lines, so its count is
        // unknown again and the totals stop before it.
        if (line < m_counts.size()) {
            m_counts[line] = -1;
        }
        m_totalsValid = std::min(m_totalsValid, line);
        return;
    }

    QHash<int, Entry> moved;
    for (auto it = m_layouts.cbegin(); it != m_layouts.cend(); ++it) {
        if (it.key() < line) {
            moved.insert(it.key(), it.value());
        } else if (it.key() > line + removed) {
            moved.insert(it.key() + shift, it.value());
        }
    }
    m_layouts.swap(moved);

    // The removed + 1 old counts become added + 1 unknown ones, so the size changes by shift.
    // first and count are clamped so that a vector shorter than the change reaches stays in range.
    const int first = std::min(line, int(m_counts.size()));
    const int count = std::min(removed + 1, int(m_counts.size()) - first);
    m_counts.remove(first, count);
    m_counts.insert(first, added + 1, -1);
    m_totalsValid = std::min(m_totalsValid, first);
}

} // namespace dirir
