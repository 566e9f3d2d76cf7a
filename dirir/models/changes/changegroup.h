#ifndef DIRIR_CHANGEGROUP_H
#define DIRIR_CHANGEGROUP_H

#include "dirir/models/changes/controllerchange.h"

#include <memory>
#include <vector>

namespace dirir {

/// An ordered list of changes that is undone and redone as one step.
/// Executes its children first to last and reverts them last to first.
class ChangeGroup : public ControllerChange
{
public:
    /// controller may be null.
    explicit ChangeGroup(TextEditorController* controller);
    ~ChangeGroup() override;

    void execute(TextDocument* document) override;
    void revert(TextDocument* document) override;
    /// Accepts only groups: their children are added here in order.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    /// The common controller when every child has the same non-null one,
    /// otherwise null (also for an empty group).
    TextEditorController* controllerContext() const override;
    /// Only when some child does: a group that changed nothing in the document
    /// (an empty one, or one of selection steps) leaves it in its saved state.
    bool affectsPersistence() const override;
    bool isGroup() const override;
    QString toString() const override;
    void controllerRemoved(TextEditorController* controller) override;

    /// A collapsible group that ends with fewer than two children is dissolved.
    virtual bool isCollapsible() const;
    /// Called when the undo group that collected this group ends.
    virtual void groupClosed();
    /// Replaces every collapsible child group by its children, in place;
    /// deeper levels are folded too. Groups that are not collapsible stay whole.
    virtual void flatten();
    /// Appends change (ownership passes).
    virtual void addChange(TextDocument* document, Change* change);
    virtual Change* at(int index) const;
    /// Removes and returns the child at a valid index (ownership passes).
    virtual Change* take(int index);
    virtual int size() const;
    /// Empties the group, deleting the children when asked (otherwise their
    /// owner must already hold them).
    virtual void clear(bool deleteChanges);

protected:
    /// The text of the group without its class prefix, shared with subclasses.
    QString groupText() const;

private:
    std::vector<std::unique_ptr<Change>> m_changes;
};

} // namespace dirir

#endif // DIRIR_CHANGEGROUP_H
