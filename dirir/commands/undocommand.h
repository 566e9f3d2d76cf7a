#ifndef DIRIR_UNDOCOMMAND_H
#define DIRIR_UNDOCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Undo: a hard undo works on the document's steps, a soft one on this
/// controller's selection steps (stopping at a change of the text).
class UndoCommand : public TextEditorCommand
{
public:
    explicit UndoCommand(bool soft);

    void execute(TextEditorController* controller) override;
    /// "UndoCommand(soft)" or "UndoCommand(hard)".
    QString name() const override;
    /// 0: undo steps never merge.
    virtual int coalesceId() const;

    bool isSoft() const;

private:
    bool m_soft;
};

} // namespace dirir

#endif // DIRIR_UNDOCOMMAND_H
