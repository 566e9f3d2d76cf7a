#ifndef DIRIR_TEXTLAYOUTCACHE_H
#define DIRIR_TEXTLAYOUTCACHE_H

#include <QHash>
#include <QVector>

#include <memory>

namespace dirir {

class TextBufferChange;
class TextDocument;
class TextLineLayout;
class TextRenderer;

/// What the renderer has laid out for one document: the most recently used
/// line layouts (at most capacity() of them), and the number of visual lines
/// of every line laid out so far together with the running totals.
///
/// The counts outlive the layouts: a line is laid out once to count its
/// visual lines, and positions further down the document need only the
/// totals. A long line's layout is not dropped by an edit inside the line:
/// it is told about the edit and lays out only what changed when next asked.
///
/// invariant: m_counts.size() == the document's line count (after
/// textChanged()); m_totals[i] is the number of visual lines before line i
/// for every i <= m_totalsValid, and m_counts[j] >= 1 for every j < m_totalsValid.
class TextLayoutCache
{
public:
    TextLayoutCache(TextDocument* document, TextRenderer* renderer);
    ~TextLayoutCache();

    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    TextDocument* textDocument() const;
    TextRenderer* renderer() const;

    /// The cached layout of line, or null. It may hold edits not laid out yet.
    std::shared_ptr<TextLineLayout> layout(int line);
    /// Keeps layout for line, dropping the least recently used layout when
    /// the cache is full.
    void insert(int line, std::shared_ptr<TextLineLayout> layout);
    /// The lines whose layouts are kept, in no particular order.
    QList<int> cachedLines() const;
    int layoutCount() const;
    int capacity() const;
    /// At least 1.
    void setCapacity(int capacity);

    /// The number of visual lines of line, -1 when it was not laid out yet.
    int visualLineCount(int line) const;
    void setVisualLineCount(int line, int count);
    /// The line of the first line whose running total is not known.
    int totalsValidUpTo() const;
    /// The visual lines before line, for line <= totalsValidUpTo().
    int visualLinesBefore(int line) const;
    /// Extends the running totals by one line; its count must be known.
    void extendTotals();

    /// Starts over when the counts do not cover lineCount lines: a change of
    /// the text went by unseen.
    void ensureLineCount(int lineCount);
    /// Forgets the layouts and counts of line and every line after it.
    void invalidateFrom(int line);
    /// The formats of line and every line after it may have changed: their
    /// layouts are checked against the formats before they are used again.
    void markStylesStaleFrom(int line);
    /// Follows a change of the text: the layouts and counts of the changed
    /// lines are dropped (a long line's layout only notes a change inside
    /// it), those of the lines after them move along.
    void textChanged(const TextBufferChange& change);

private:
    struct Entry
    {
        std::shared_ptr<TextLineLayout> layout;
        quint64 lastUse = 0;
    };

    TextDocument* m_document; ///< not owned
    TextRenderer* m_renderer; ///< not owned
    QHash<int, Entry> m_layouts;
    int m_capacity = 100;
    quint64 m_useCounter = 0;
    QVector<int> m_counts;
    QVector<int> m_totals;
    int m_totalsValid = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTLAYOUTCACHE_H
