#ifndef DIRIR_REMOVECOMMAND_H
#define DIRIR_REMOVECOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Backspace and Delete, by character, word or line. Selections are deleted
/// as they are; bare carets first extend by the unit.
class RemoveCommand : public TextEditorCommand
{
public:
    enum Unit { Character = 0, Word = 1, Line = 2 };
    enum Direction { Left = 0, Right = 1 };

    RemoveCommand(int unit, int direction);

    void execute(TextEditorController* controller) override;
    /// "RemoveCommand(Char|Word|Line,Left|Right)".
    QString name() const override;

    int unit() const;
    int direction() const;

private:
    int m_unit;
    int m_direction;
};

} // namespace dirir

#endif // DIRIR_REMOVECOMMAND_H
