/*
 * Binds an undo key to the controller: execute() passes the soft flag straight to
 * controller->undo(), and name() labels the command with that flag.
 */
#include "dirir/commands/undocommand.h"

#include "dirir/texteditorcontroller.h"

namespace dirir {

UndoCommand::UndoCommand(bool soft)
    : m_soft(soft)
{
}

bool UndoCommand::isSoft() const
{
    return m_soft;
}

void UndoCommand::execute(TextEditorController* controller)
{
    controller->undo(m_soft);
}

QString UndoCommand::name() const
{
    return QStringLiteral("UndoCommand(%1)").arg(m_soft ? QStringLiteral("soft") : QStringLiteral("hard"));
}

int UndoCommand::coalesceId() const
{
    return 0;
}

} // namespace dirir
