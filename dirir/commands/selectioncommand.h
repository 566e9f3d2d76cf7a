#ifndef DIRIR_SELECTIONCOMMAND_H
#define DIRIR_SELECTIONCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Moves carets or changes what is selected, as one selection step. It works
/// on a copy of the selection and hands it over only when it differs.
class SelectionCommand : public TextEditorCommand
{
public:
    enum SelectionType {
        MoveCaretByCharacter = 0,
        /// Arrow keys: a selection collapses towards the move, a bare caret moves.
        MoveCaretOrCollapse = 1,
        MoveCaretByWord = 2,
        /// By visual lines at the remembered pixel column.
        MoveCaretByLine = 3,
        /// By the visual lines of one viewport; the view scrolls along.
        MoveCaretByPage = 4,
        MoveCaretToLineBoundary = 5,
        MoveCaretToDocumentBegin = 6,
        MoveCaretToDocumentEnd = 7,
        /// direction is the offset.
        MoveCaretToExactOffset = 8,
        SelectAll = 9,
        SelectWord = 10,
        /// direction +1 extends downwards, -1 upwards.
        SelectFullLine = 11,
        SelectWordAt = 12,
        ToggleWordSelectionAt = 13,
        AddCaretAtOffset = 14,
        /// direction -1 above the first range, +1 below the last.
        AddCaretByLine = 15,
        ResetToSingleCaret = 16,
    };

    /// direction: the amount or direction of the move, or the offset for
    /// the types that work at an offset. keepAnchor: the moves extend the
    /// selection instead of leaving bare carets.
    SelectionCommand(SelectionType type, int direction = 0, bool keepAnchor = false);

    void execute(TextEditorController* controller) override;
    /// "SelectionCommand(<type name>)".
    QString name() const override;
    /// 65536 + 10 * type, + 1 for a direction of at least 1.
    virtual int coalesceId() const;

    SelectionType type() const;
    int direction() const;
    bool keepAnchor() const;
    static QString typeName(SelectionType type);

private:
    SelectionType m_type;
    int m_direction;
    bool m_keepAnchor;
};

} // namespace dirir

#endif // DIRIR_SELECTIONCOMMAND_H
