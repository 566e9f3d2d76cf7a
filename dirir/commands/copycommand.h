#ifndef DIRIR_COPYCOMMAND_H
#define DIRIR_COPYCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

class QClipboard;

namespace dirir {

/// Copies the selected text, or with nothing selected the whole lines of the
/// carets, marked as whole lines so that a paste puts them above the caret
/// lines.
class CopyCommand : public TextEditorCommand
{
public:
    CopyCommand();

    void execute(TextEditorController* controller) override;
    QString name() const override;

    /// The clipboard format that marks whole-line copies (its data is "line").
    static QString wholeLinesMimeType();
    /// The system clipboard; null without a GUI application.
    static QClipboard* clipboard();
    /// Puts text on the clipboard as whole lines.
    static void setWholeLines(QClipboard* clipboard, const QString& text);
    /// Whether the clipboard holds whole lines.
    static bool holdsWholeLines(const QClipboard* clipboard);
};

} // namespace dirir

#endif // DIRIR_COPYCOMMAND_H
