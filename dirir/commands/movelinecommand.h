#ifndef DIRIR_MOVELINECOMMAND_H
#define DIRIR_MOVELINECOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Moves the lines of every range one line up or down, past the line next to
/// them; the selection moves along. Nothing happens when a block would leave
/// the text.
class MoveLineCommand : public TextEditorCommand
{
public:
    /// -1 for "move_lines_up", +1 for "move_lines_down".
    explicit MoveLineCommand(int delta);

    void execute(TextEditorController* controller) override;
    QString name() const override;

    int delta() const;

private:
    int m_delta;
};

} // namespace dirir

#endif // DIRIR_MOVELINECOMMAND_H
