/*
 * Forwards redo to the controller with the soft flag given at construction; the name shows which
 * kind, and coalesceId returns 0.
 */
#include "dirir/commands/redocommand.h"

#include "dirir/texteditorcontroller.h"

namespace dirir {

RedoCommand::RedoCommand(bool soft)
    : m_soft(soft)
{
}

bool RedoCommand::isSoft() const
{
    return m_soft;
}

void RedoCommand::execute(TextEditorController* controller)
{
    controller->redo(m_soft);
}

QString RedoCommand::name() const
{
    return QStringLiteral("RedoCommand(%1)").arg(m_soft ? QStringLiteral("soft") : QStringLiteral("hard"));
}

int RedoCommand::coalesceId() const
{
    return 0;
}

} // namespace dirir
