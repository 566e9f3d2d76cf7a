/*
 * Gives Change its defaults: no revert, no merging, no controller, not a group, and counting
 * toward the saved state.
 */
#include "change.h"

namespace dirir {

Change::Change() = default;

Change::~Change() = default;

void Change::revert(TextDocument* document)
{
    Q_UNUSED(document)
}

// Returning false leaves ownership of change with the caller.
bool Change::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    Q_UNUSED(change)
    return false;
}

bool Change::flagFalse() const
{
    return false;
}

bool Change::affectsPersistence() const
{
    return true;
}

TextEditorController* Change::controllerContext() const
{
    return nullptr;
}

bool Change::isGroup() const
{
    return false;
}

void Change::controllerRemoved(TextEditorController* controller)
{
    Q_UNUSED(controller)
}

} // namespace dirir
