#ifndef DIRIR_DEBUGCOMMAND_H
#define DIRIR_DEBUGCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Developer aids: dumps to the debug output, and lexing again.
class DebugCommand : public TextEditorCommand
{
public:
    enum Kind { DumpScopes = 0, RebuildScopes = 1, DumpUndoStack = 2, DumpCharacterCodes = 3 };

    explicit DebugCommand(int kind);

    void execute(TextEditorController* controller) override;
    QString name() const override;

    int kind() const;
    /// What the dump kinds write: the document's scopes; the undo stack, one
    /// change per line; the code of every selected character (the one after
    /// a bare caret), one per line as "offset: U+code". Empty for other kinds.
    static QString dumpText(TextEditorController* controller, int kind);

private:
    int m_kind;
};

} // namespace dirir

#endif // DIRIR_DEBUGCOMMAND_H
