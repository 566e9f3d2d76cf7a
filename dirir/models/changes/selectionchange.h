#ifndef DIRIR_SELECTIONCHANGE_H
#define DIRIR_SELECTIONCHANGE_H

#include "dirir/models/changes/controllerchange.h"

#include <memory>

namespace dirir {

class TextRangeSet;

/// Sets a controller's selection. Executing and reverting swap the stored
/// range set with the controller's current selection.
class SelectionChange : public ControllerChange
{
public:
    explicit SelectionChange(TextEditorController* controller);
    ~SelectionChange() override;

    void execute(TextDocument* document) override;
    void revert(TextDocument* document) override;
    /// Absorbs any later selection change: a run of merged selection steps
    /// keeps the selection from before the first step.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    /// Takes ownership, deleting the previous range set.
    virtual void setRangeSet(TextRangeSet* rangeSet);
    /// Hands the range set to the caller; the change holds none afterwards.
    virtual TextRangeSet* takeRangeSet();

    const TextRangeSet* rangeSet() const;

private:
    std::unique_ptr<TextRangeSet> m_rangeSet;
};

} // namespace dirir

#endif // DIRIR_SELECTIONCHANGE_H
