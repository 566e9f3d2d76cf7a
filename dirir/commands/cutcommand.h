#ifndef DIRIR_CUTCOMMAND_H
#define DIRIR_CUTCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Cuts the selected text, or with nothing selected the whole lines of the
/// carets. Whole-line cuts in a row collect on the clipboard and undo as one
/// step.
class CutCommand : public TextEditorCommand
{
public:
    CutCommand();

    void execute(TextEditorController* controller) override;
    QString name() const override;
};

} // namespace dirir

#endif // DIRIR_CUTCOMMAND_H
