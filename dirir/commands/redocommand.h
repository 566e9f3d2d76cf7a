#ifndef DIRIR_REDOCOMMAND_H
#define DIRIR_REDOCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Redo: a hard redo works on the document's steps, a soft one on this
/// controller's selection steps (stopping at a change of the text).
class RedoCommand : public TextEditorCommand
{
public:
    explicit RedoCommand(bool soft);

    void execute(TextEditorController* controller) override;
    /// "RedoCommand(soft)" or "RedoCommand(hard)".
    QString name() const override;
    /// 0: redo steps never merge.
    virtual int coalesceId() const;

    bool isSoft() const;

private:
    bool m_soft;
};

} // namespace dirir

#endif // DIRIR_REDOCOMMAND_H
