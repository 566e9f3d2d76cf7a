/*
 * Owns child changes through unique_ptrs, executes them in order and reverts them in reverse. A
 * later group is merged by moving its children in through addChange(). The controller context is
 * derived from the children, not the group's own field. flatten() splices collapsible subgroups
 * into the parent, and clear(false) releases children so that ownership can move elsewhere.
 */
#include "changegroup.h"

namespace dirir {

ChangeGroup::ChangeGroup(TextEditorController* controller)
    : ControllerChange(controller)
{
}

ChangeGroup::~ChangeGroup() = default;

void ChangeGroup::execute(TextDocument* document)
{
    for (int i = 0; i < size(); ++i) {
        at(i)->execute(document);
    }
}

void ChangeGroup::revert(TextDocument* document)
{
    // The last step is undone first, so each child is reverted against the state it left.
    for (int i = size() - 1; i >= 0; --i) {
        at(i)->revert(document);
    }
}

bool ChangeGroup::giveAndMerge(TextDocument* document, Change* change)
{
    // The isGroup() test is what allows the static_cast below; a non-group change stays with the
    // caller.
    if (!change || change == this || !change->isGroup()) {
        return false;
    }
    auto* other = static_cast<ChangeGroup*>(change);
    const int count = other->size();
    std::vector<Change*> children;
    children.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        children.push_back(other->at(i));
    }
    // The children are released before other is deleted, or its destructor would delete them too;
    // the virtual addChange() lets subclasses see each one.
    other->clear(false);
    delete other;
    for (Change* child : children) {
        addChange(document, child);
    }
    return true;
}

TextEditorController* ChangeGroup::controllerContext() const
{
    const int count = size();
    if (count == 0) {
        return nullptr;
    }
    // If the first child has no controller, the loop never runs and null is returned.
    TextEditorController* common = at(0)->controllerContext();
    for (int i = 1; common && i < count; ++i) {
        if (at(i)->controllerContext() != common) {
            return nullptr;
        }
    }
    return common;
}

bool ChangeGroup::affectsPersistence() const
{
    for (int i = 0; i < size(); ++i) {
        // A child tied to a controller counts as a controller step, not as a document edit.
        if (at(i)->affectsPersistence() && !at(i)->controllerContext()) {
            return true;
        }
    }
    return false;
}

bool ChangeGroup::isGroup() const
{
    return true;
}

QString ChangeGroup::groupText() const
{
    int deep = 0;
    QString children;
    for (int i = 0; i < size(); ++i) {
        const Change* child = at(i);
        // deep counts only the direct children of a child group; for example, a plain change and a
        // group of three give "2/4".
        deep += child->isGroup() ? static_cast<const ChangeGroup*>(child)->size() : 1;
        children += QStringLiteral(" - %1: ").arg(i) + child->toString() + QLatin1Char('\n');
    }
    return QStringLiteral("ChangeGroup(%1)\n%2").arg(QStringLiteral("%1/%2").arg(size()).arg(deep), children);
}

QString ChangeGroup::toString() const
{
    return groupText();
}

void ChangeGroup::controllerRemoved(TextEditorController* controller)
{
    // Steps that only concern that controller go; the rest forget it.
    for (int i = size() - 1; i >= 0; --i) {
        if (at(i)->controllerContext() == controller) {
            delete take(i);
        } else {
            at(i)->controllerRemoved(controller);
        }
    }
    ControllerChange::controllerRemoved(controller);
}

bool ChangeGroup::isCollapsible() const
{
    return true;
}

void ChangeGroup::groupClosed()
{
}

void ChangeGroup::flatten()
{
    std::vector<std::unique_ptr<Change>> flat;
    flat.reserve(m_changes.size());
    for (std::unique_ptr<Change>& child : m_changes) {
        // A group that insists on being recorded as itself (a merged group
        // that restores its controller's selection) stays whole: taking its
        // children out would lose what it restores.
        if (!child->isGroup() || !static_cast<ChangeGroup*>(child.get())->isCollapsible()) {
            flat.push_back(std::move(child));
            continue;
        }
        auto* group = static_cast<ChangeGroup*>(child.get());
        group->flatten();
        for (int i = 0; i < group->size(); ++i) {
            // flat adopts each raw pointer, then clear(false) releases it from the child group, so
            // it is owned once; the emptied group is deleted by reset.
            flat.emplace_back(group->at(i));
        }
        group->clear(false);
        child.reset();
    }
    m_changes = std::move(flat);
}

void ChangeGroup::addChange(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    if (change) {
        m_changes.emplace_back(change);
    }
}

Change* ChangeGroup::at(int index) const
{
    Q_ASSERT(index >= 0 && index < int(m_changes.size()));
    return m_changes[size_t(index)].get();
}

Change* ChangeGroup::take(int index)
{
    Q_ASSERT(index >= 0 && index < int(m_changes.size()));
    Change* change = m_changes[size_t(index)].release();
    m_changes.erase(m_changes.begin() + index);
    return change;
}

int ChangeGroup::size() const
{
    return int(m_changes.size());
}

void ChangeGroup::clear(bool deleteChanges)
{
    if (!deleteChanges) {
        for (std::unique_ptr<Change>& child : m_changes) {
            child.release();
        }
    }
    m_changes.clear();
}

} // namespace dirir
