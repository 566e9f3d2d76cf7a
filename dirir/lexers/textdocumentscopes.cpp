/*
 * Stores and queries a document's lexer results: owned per-line range lists indexed by line, the
 * multi-line ranges kept in start order, and a root range. scopesAt(), contextAt() and
 * lineSegments() read that state. removeScopesAfter() cuts it back to a line start: it drops lists
 * and trailing multi-line ranges, reopens ranges that reach past the cut, and moves
 * lastScopedOffset() back, while removalCount() lets holders of range pointers see that some may
 * be gone.
 */
#include "dirir/lexers/textdocumentscopes.h"

#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/lexers/multilinescopedtextrangeset.h"
#include "dirir/lexers/scopedtextrangelist.h"
#include "dirir/models/textdocument.h"

#include <algorithm>
#include <set>

namespace dirir {

TextDocumentScopes::TextDocumentScopes(TextDocument* document)
    : QObject(document)
    , m_document(document)
    , m_rootRange(std::make_unique<MultiLineScopedTextRange>(0, 0, nullptr, nullptr, nullptr))
    , m_multiLineRanges(std::make_unique<MultiLineScopedTextRangeSet>(document))
    , m_lineRanges(16, 16)
{
    // A grammar change on the document forgets every scope from offset 0 on.
    connect(document, &TextDocument::languageGrammarChanged, this, &TextDocumentScopes::grammarChanged);
}

TextDocumentScopes::~TextDocumentScopes()
{
    // Deletes every owned line list; the other members free themselves.
    removeLinesFrom(0);
}

TextDocument* TextDocumentScopes::textDocument() const
{
    return m_document;
}

MultiLineScopedTextRange* TextDocumentScopes::rootRange() const
{
    // Each call reopens the root with the current document length, so its span follows the text as
    // it is now.
    m_rootRange->reopen(m_document->length());
    return m_rootRange.get();
}

MultiLineScopedTextRangeSet* TextDocumentScopes::multiLineRanges() const
{
    return m_multiLineRanges.get();
}

QVector<TextScope*> TextDocumentScopes::scopesAt(int offset, bool includeEnd) const
{
    QVector<TextScope*> scopes;
    // Out-of-range offsets are clamped to the text, so -5 reads offset 0.
    offset = std::clamp(offset, 0, m_document->length());
    const int line = m_document->lineFromOffset(offset);
    const ScopedTextRangeList* list = lineRanges(line);
    if (!list) {
        return scopes;
    }
    const int column = offset - m_document->offsetFromLine(line);
    for (const ScopedTextRange& range : list->ranges()) {
        // Ranges without a scope are skipped; a range [2, 5) holds columns 2 to 4, and column 5
        // too only with includeEnd.
        if (range.scope() && range.start() <= column
            && (range.end() > column || (includeEnd && range.end() == column))) {
            scopes << range.scope();
        }
    }
    return scopes;
}

QVector<MultiLineScopedTextRange*> TextDocumentScopes::multiLineRangesAt(int start, int end) const
{
    QVector<MultiLineScopedTextRange*> ranges;
    for (int i = 0; i < m_multiLineRanges->rangeCount(); ++i) {
        MultiLineScopedTextRange* range = m_multiLineRanges->multiLineRange(i);
        // Relies on start order: once a range starts after start, no later one can hold the span.
        if (range->start() > start) {
            break;
        }
        if (range->end() >= end) {
            ranges << range;
        }
    }
    return ranges;
}

QVector<MultiLineScopedTextRange*> TextDocumentScopes::contextAt(int offset) const
{
    QVector<MultiLineScopedTextRange*> context{rootRange()};
    for (int i = 0; i < m_multiLineRanges->rangeCount(); ++i) {
        MultiLineScopedTextRange* range = m_multiLineRanges->multiLineRange(i);
        // A range starting exactly at offset is not yet context there, and a closed range ending
        // at offset no longer is.
        if (range->start() >= offset) {
            break;
        }
        if (range->isOpen() || range->end() > offset) {
            context << range;
        }
    }
    return context;
}

ScopedTextRangeList* TextDocumentScopes::lineRanges(int line) const
{
    return line >= 0 && line < m_lineRanges.size() ? m_lineRanges.at(line) : nullptr;
}

void TextDocumentScopes::setLineRanges(int line, ScopedTextRangeList* ranges)
{
    Q_ASSERT(line >= 0);
    if (line >= m_lineRanges.size()) {
        // Missing entries up to line are added as default values, so a list can be set past the
        // current end.
        m_lineRanges.insertDefault(m_lineRanges.size(), line + 1 - m_lineRanges.size());
    }
    ScopedTextRangeList*& entry = m_lineRanges[line];
    // The list held before is deleted, so no caller may keep using it.
    delete entry;
    entry = ranges;
}

int TextDocumentScopes::lineEntryCount() const
{
    return m_lineRanges.size();
}

// The boundaries of all ranges cut the line into runs; a run takes the
// scopes of every range over it, in list order, which is outer to inner.
// A sweep over the boundaries keeps the ranges open at each one, so a line
// of many thousand tokens costs n log n, not n squared.
QVector<TextDocumentScopes::Segment> TextDocumentScopes::lineSegments(int line, int lineLength) const
{
    QVector<Segment> segments;
    const ScopedTextRangeList* list = lineRanges(line);
    if (!list || lineLength <= 0) {
        return segments;
    }
    struct Boundary
    {
        int column;
        int index; ///< the range's place in the list
        bool opens;
    };
    QVector<Boundary> boundaries;
    boundaries.reserve(list->size() * 2);
    for (int i = 0; i < list->size(); ++i) {
        const ScopedTextRange& range = list->at(i);
        // Positions are clamped into the line, and ranges without a scope or left empty are
        // dropped, so each kept range adds one opening and one closing boundary.
        const int start = std::clamp(range.start(), 0, lineLength);
        const int end = std::clamp(range.end(), 0, lineLength);
        if (range.scope() && start < end) {
            boundaries.append(Boundary{start, i, true});
            boundaries.append(Boundary{end, i, false});
        }
    }
    std::sort(boundaries.begin(), boundaries.end(),
              [](const Boundary& a, const Boundary& b) { return a.column < b.column; });
    // Indices in a set iterate in list order, which keeps each run's scopes outermost first.
    std::set<int> open;
    int column = 0;
    int next = 0;
    while (column < lineLength) {
        // Every boundary at this column is applied before the run is measured.
        while (next < boundaries.size() && boundaries.at(next).column == column) {
            const Boundary& boundary = boundaries.at(next++);
            if (boundary.opens) {
                open.insert(boundary.index);
            } else {
                open.erase(boundary.index);
            }
        }
        // Example: A [0, 10) and B [2, 5) on a line of 10 give runs [0, 2) {A}, [2, 5) {A, B} and
        // [5, 10) {A}; columns that no range covers form runs with no scopes.
        const int end = next < boundaries.size() ? boundaries.at(next).column : lineLength;
        Segment segment{column, end, {}};
        for (const int index : open) {
            segment.scopes << list->at(index).scope();
        }
        // Neighbouring runs with equal scopes merge, such as two adjacent ranges of one scope.
        if (!segments.isEmpty() && segments.last().scopes == segment.scopes) {
            segments.last().end = end;
        } else {
            segments << segment;
        }
        column = end;
    }
    return segments;
}

int TextDocumentScopes::lastScopedOffset() const
{
    return m_lastScopedOffset;
}

void TextDocumentScopes::setLastScopedOffset(int offset)
{
    // The signal fires only on a real change and carries both the old and the new value.
    if (offset == m_lastScopedOffset) {
        return;
    }
    const int previous = m_lastScopedOffset;
    m_lastScopedOffset = offset;
    emit lastScopedOffsetChanged(previous, offset);
}

// Scopes are valid up to a line start, so the offset is taken back to the
// start of its line: the rest of that line is lexed again anyway, and its
// list may refer to ranges removed here.
void TextDocumentScopes::removeScopesAfter(int offset)
{
    // Counted even when nothing turns out to be removable.
    ++m_removalCount;
    offset = std::clamp(offset, 0, m_document->length());
    const int line = m_document->lineFromOffset(offset);
    offset = m_document->offsetFromLine(line);
    if (offset == 0) {
        m_multiLineRanges->removeAll();
    } else {
        int keep = m_multiLineRanges->rangeCount();
        // In start order, the ranges starting at or after the cut form a tail that one truncate
        // drops.
        while (keep > 0 && m_multiLineRanges->multiLineRange(keep - 1)->start() >= offset) {
            --keep;
        }
        m_multiLineRanges->truncate(keep);
        const int length = m_document->length();
        for (int i = keep - 1; i >= 0; --i) {
            MultiLineScopedTextRange* range = m_multiLineRanges->multiLineRange(i);
            // A kept range that is still open or ends after the cut had its end in forgotten text,
            // so it is reopened up to the document length.
            if (range->isOpen() || range->end() > offset) {
                range->reopen(length);
            }
        }
    }
    removeLinesFrom(line);
    // The offset only moves back; a cut past what was lexed leaves it as it is.
    if (offset < m_lastScopedOffset) {
        setLastScopedOffset(offset);
    }
}

quint64 TextDocumentScopes::removalCount() const
{
    return m_removalCount;
}

void TextDocumentScopes::clear()
{
    // Unlike setRoot(), this also resets the root's scope and rule and sets lastScopedOffset() to
    // 0 without a cut.
    ++m_removalCount;
    m_multiLineRanges->removeAll();
    removeLinesFrom(0);
    m_rootRange->setScope(nullptr);
    m_rootRange->setRule(nullptr);
    setLastScopedOffset(0);
}

void TextDocumentScopes::setRoot(TextScope* scope, TextGrammarRule* rule)
{
    m_rootRange->setScope(scope);
    m_rootRange->setRule(rule);
    // Forgetting from 0 also bumps removalCount() and moves lastScopedOffset() back to 0.
    removeScopesAfter(0);
}

void TextDocumentScopes::grammarChanged()
{
    removeScopesAfter(0);
}

void TextDocumentScopes::removeLinesFrom(int line)
{
    const int count = m_lineRanges.size();
    if (line >= count) {
        return;
    }
    // The lists are deleted before their entries go, because the vector holds raw owning pointers.
    for (int i = line; i < count; ++i) {
        delete m_lineRanges[i];
    }
    m_lineRanges.remove(line, count - line);
}

} // namespace dirir
