#ifndef DIRIR_TEXTRANGESET_H
#define DIRIR_TEXTRANGESET_H

#include "dirir/models/textrangesetbase.h"

#include <QVector>

namespace dirir {

/// A range set as a value: copies share the ranges until one is modified.
class TextRangeSet : public TextRangeSetBase
{
public:
    explicit TextRangeSet(TextDocument* document);
    TextRangeSet(const TextRangeSet& other);
    /// Copies the document and the ranges of any range set.
    explicit TextRangeSet(const TextRangeSetBase& other);
    TextRangeSet& operator=(const TextRangeSet& other);
    ~TextRangeSet() override;

    int rangeCount() const override;
    TextRange& range(int index) override;
    const TextRange& constRange(int index) const override;
    void addRange(const TextRange& range) override;
    void addRange(int anchor, int caret) override;
    void removeRange(int index) override;
    void removeAll() override;
    void removeAllButFirst() override;
    /// Stable: ranges with equal starts keep their order.
    void sortRanges() override;

    const QVector<TextRange>& ranges() const;

private:
    QVector<TextRange> m_ranges;
};

} // namespace dirir

#endif // DIRIR_TEXTRANGESET_H
