#ifndef DIRIR_MERGABLECHANGEGROUP_H
#define DIRIR_MERGABLECHANGEGROUP_H

#include "dirir/models/changes/changegroup.h"

#include <memory>
#include <vector>

namespace dirir {

class LineDataListChange;
class TextChange;
class TextRangeSet;

/// A group that merges everything given to it into one undo step, for
/// multi-caret edits and commands. It keeps the text changes sorted by offset
/// and merged where they meet, the line-data list changes and any other
/// changes apart, and the controller's selection from before and after the
/// step, which undo and redo restore.
///
/// The text changes are kept as disjoint spans in the coordinates of the text
/// after the whole group, sorted by offset. Executed first to last from the
/// text before the group they reproduce it (a change never moves the spans of
/// the changes before it), and reverted last to first they restore it.
class MergableChangeGroup : public ChangeGroup
{
public:
    /// With a controller, a copy of its current selection is kept as the
    /// selection before the step.
    explicit MergableChangeGroup(TextEditorController* controller);
    ~MergableChangeGroup() override;

    /// Runs the children, then sets the selection after the step.
    void execute(TextDocument* document) override;
    /// Reverts the children, then restores the selection before the step.
    void revert(TextDocument* document) override;
    /// Takes anything: addChange(), then true.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    /// False: the step is recorded even with zero or one child.
    bool isCollapsible() const override;
    /// Keeps a copy of the controller's selection as the selection after.
    void groupClosed() override;
    /// Sorts by class: text changes are merged into the sorted list, line-data
    /// list changes and others appended, a selection change's range set becomes
    /// the selection after, and a group is dissolved into this one.
    void addChange(TextDocument* document, Change* change) override;
    /// The text changes, the line-data list changes and the others, as one sequence.
    Change* at(int index) const override;
    Change* take(int index) override;
    int size() const override;
    void clear(bool deleteChanges) override;

    const TextRangeSet* selectionBefore() const;
    const TextRangeSet* selectionAfter() const;
    int textChangeCount() const;
    TextChange* textChangeAt(int index) const;

private:
    void addTextChange(TextDocument* document, TextChange* change);
    void dissolveGroup(TextDocument* document, ChangeGroup* group);
    void applySelection(const TextRangeSet* rangeSet);

    std::vector<std::unique_ptr<TextChange>> m_textChanges;
    std::vector<std::unique_ptr<LineDataListChange>> m_lineDataListChanges;
    std::vector<std::unique_ptr<Change>> m_otherChanges;
    std::unique_ptr<TextRangeSet> m_selectionBefore;
    std::unique_ptr<TextRangeSet> m_selectionAfter;
};

} // namespace dirir

#endif // DIRIR_MERGABLECHANGEGROUP_H
