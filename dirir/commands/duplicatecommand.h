#ifndef DIRIR_DUPLICATECOMMAND_H
#define DIRIR_DUPLICATECOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Duplicates the line of every bare caret and the text of every selection;
/// the copy goes before the original, so the carets and selections stay on
/// the original, now the second one.
class DuplicateCommand : public TextEditorCommand
{
public:
    DuplicateCommand();

    void execute(TextEditorController* controller) override;
    QString name() const override;
};

} // namespace dirir

#endif // DIRIR_DUPLICATECOMMAND_H
