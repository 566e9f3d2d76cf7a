#ifndef DIRIR_MULTILINESCOPEDTEXTRANGESET_H
#define DIRIR_MULTILINESCOPEDTEXTRANGESET_H

#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/models/textrangesetbase.h"

#include <memory>
#include <vector>

namespace dirir {

/// A document's multi-line ranges, owned, ordered by start; ranges with the
/// same start keep the order they were added in (outer before inner).
/// Unlike a selection the ranges nest, so the set never merges them.
class MultiLineScopedTextRangeSet : public TextRangeSetBase
{
public:
    explicit MultiLineScopedTextRangeSet(TextDocument* document);
    ~MultiLineScopedTextRangeSet() override;

    MultiLineScopedTextRangeSet(const MultiLineScopedTextRangeSet&) = delete;
    MultiLineScopedTextRangeSet& operator=(const MultiLineScopedTextRangeSet&) = delete;

    int rangeCount() const override;
    TextRange& range(int index) override;
    const TextRange& constRange(int index) const override;
    /// A range without scope or rule.
    void addRange(const TextRange& range) override;
    void addRange(int anchor, int caret) override;
    void removeRange(int index) override;
    void removeAll() override;
    void removeAllButFirst() override;
    /// Stable.
    void sortRanges() override;
    /// Sorts only; nested ranges stay as they are.
    void processChangesIfReady(bool mergeTouching = false) override;

    MultiLineScopedTextRange* multiLineRange(int index) const;
    /// Adds a range (ownership passes), keeping the order.
    MultiLineScopedTextRange* giveRange(std::unique_ptr<MultiLineScopedTextRange> range);
    /// Deletes the ranges from index on.
    void truncate(int index);

private:
    std::vector<std::unique_ptr<MultiLineScopedTextRange>> m_ranges;
};

} // namespace dirir

#endif // DIRIR_MULTILINESCOPEDTEXTRANGESET_H
