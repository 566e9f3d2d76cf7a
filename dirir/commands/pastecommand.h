#ifndef DIRIR_PASTECOMMAND_H
#define DIRIR_PASTECOMMAND_H

#include "dirir/commands/texteditorcommand.h"

class QString;

namespace dirir {

/// Pastes the clipboard: whole lines above the caret lines, one line per
/// caret when the text has as many lines as there are carets, else the text
/// at every caret. Line ends of other systems become newlines.
class PasteCommand : public TextEditorCommand
{
public:
    PasteCommand();

    void execute(TextEditorController* controller) override;
    QString name() const override;
    /// 589824.
    virtual int coalesceId() const;

    /// text with "\r\n" and lone "\r" turned into "\n", the only line
    /// separator of the editor.
    static QString withNewlines(const QString& text);
};

} // namespace dirir

#endif // DIRIR_PASTECOMMAND_H
