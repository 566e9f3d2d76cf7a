#ifndef DIRIR_ABSTRACTRANGEDCHANGE_H
#define DIRIR_ABSTRACTRANGEDCHANGE_H

#include "dirir/models/changes/change.h"

namespace dirir {

/// A change that replaced a span of a sequence (characters or lines).
/// After execution, offset()/length() is the span in the sequence as it is
/// now, and textLength() the extent of the stored content, which is what the
/// span held before.
class AbstractRangedChange : public Change
{
public:
    AbstractRangedChange();
    ~AbstractRangedChange() override;

    /// Absorbs a later ranged change that overlaps or touches this one (see
    /// mergeRanged()); subclasses restrict the accepted classes.
    bool giveAndMerge(TextDocument* document, Change* change) override;

    virtual int offset() const = 0;
    virtual void setOffset(int offset) = 0;
    virtual void setLength(int length) = 0;
    virtual int length() const = 0;
    virtual int textLength() const = 0;
    /// Combines the stored content with that of the later change `other`, so
    /// that the result is the content before both changes.
    virtual void mergeContent(AbstractRangedChange* other) = 0;

    void moveOffset(int delta);

    /// Whether the later change `later` (executed after this one) can be
    /// merged into this one: its replaced span, in the sequence as this change
    /// left it, overlaps or touches this change's span.
    bool canMerge(const AbstractRangedChange* later) const;

protected:
    /// The merge rule: when `later` overlaps or touches this change, this
    /// change becomes the combination of both, `later` is deleted and true is
    /// returned. Both are already executed.
    ///
    /// The test is done on the spans as they stood when `later` was executed
    /// (this change's new span against `later`'s replaced span). Comparing
    /// against `later`'s inserted extent instead would merge an insertion that
    /// landed a few characters before this change, and the combined change
    /// would not hold the characters in between: undoing it would drop them.
    bool mergeRanged(AbstractRangedChange* later);
};

} // namespace dirir

#endif // DIRIR_ABSTRACTRANGEDCHANGE_H
