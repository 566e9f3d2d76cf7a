#ifndef DIRIR_MERGABLECHANGEGROUP_H
#define DIRIR_MERGABLECHANGEGROUP_H

#include "dirir/models/changes/changegroup.h"

#include <memory>
#include <vector>

namespace dirir {

class TextChange;
class TextRangeSet;

/// A group that merges everything given to it into one undo step, for
/// multi-caret edits and commands. It keeps the text changes sorted by offset
/// and merged where they meet, the line-data changes and any other changes
/// apart in the order they were recorded, and the controller's selection from
/// before and after the step, which undo and redo restore.
///
/// The text changes are kept as disjoint spans in the coordinates of the text
/// after the whole group, sorted by offset. Executed first to last from the
/// text before the group they reproduce it (a change never moves the spans of
/// the changes before it), and reverted last to first they restore it.
///
/// The other changes work on the per-line data, whose line numbers move when
/// lines come and go: each is valid in the order of recording only, so they
/// run in that order and are reverted in the reverse one. The two worlds do
/// not touch each other (the text changes of a group never create line data
/// changes while they are undone or redone), so the text changes run first.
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
    /// Takes anything (addChange(), then true), except the merged group of
    /// another controller: one undo step restores one controller's selection.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    /// False: the step is recorded even with zero or one child.
    bool isCollapsible() const override;
    /// Keeps a copy of the controller's selection as the selection after.
    void groupClosed() override;
    /// Sorts by class: text changes are merged into the sorted list, a
    /// selection change's range set becomes the selection after, a group is
    /// dissolved into this one, and anything else is appended.
    void addChange(TextDocument* document, Change* change) override;
    /// The text changes, then the others in the order they were recorded, as
    /// one sequence.
    Change* at(int index) const override;
    Change* take(int index) override;
    int size() const override;
    void clear(bool deleteChanges) override;

    const TextRangeSet* selectionBefore() const;
    const TextRangeSet* selectionAfter() const;
    int textChangeCount() const;
    TextChange* textChangeAt(int index) const;

private:
    void addChangeUnshifted(TextDocument* document, Change* change);
    void addTextChange(TextDocument* document, TextChange* change);
    void dissolveGroup(TextDocument* document, ChangeGroup* group);
    void applySelection(const TextRangeSet* rangeSet);
    int textOffset(int index) const;
    void shiftTextChangesFrom(int index, int shift);
    void applyPendingShift(int end);

    std::vector<std::unique_ptr<TextChange>> m_textChanges;
    /// Text changes from this index on still have to be moved by
    /// m_pendingShift. Merging a run of changes in text order moves all the
    /// later entries each time; doing it lazily keeps that linear.
    /// invariant: outside addChange(), m_shiftFrom == m_textChanges.size() and
    /// m_pendingShift == 0.
    size_t m_shiftFrom = 0;
    int m_pendingShift = 0;
    /// Line-data list changes and everything else, in the order recorded.
    std::vector<std::unique_ptr<Change>> m_otherChanges;
    std::unique_ptr<TextRangeSet> m_selectionBefore;
    std::unique_ptr<TextRangeSet> m_selectionAfter;
};

} // namespace dirir

#endif // DIRIR_MERGABLECHANGEGROUP_H
