#ifndef DIRIR_TEXTCHANGE_H
#define DIRIR_TEXTCHANGE_H

#include "dirir/models/changes/abstractrangedchange.h"

namespace dirir {

/// Replaces `length` characters at `offset` by `text`.
///
/// Executing and reverting are the same swap: after an odd number of runs
/// length() is the length of the inserted text and the stored text is the
/// removed one; running it again restores the previous state.
class TextChange : public AbstractRangedChange
{
public:
    TextChange(int offset, int length, const QString& text);
    ~TextChange() override;

    void execute(TextDocument* document) override;
    void revert(TextDocument* document) override;
    /// Accepts only another TextChange, through the ranged merge rule.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    int offset() const override;
    void setOffset(int offset) override;
    void setLength(int length) override;
    int length() const override;
    int textLength() const override;
    void mergeContent(AbstractRangedChange* other) override;

    /// The stored text: the text to put in on the next swap.
    QString text() const;
    void setText(const QString& text);

private:
    int m_offset;
    int m_length;
    QString m_text;
};

} // namespace dirir

#endif // DIRIR_TEXTCHANGE_H
