#ifndef DIRIR_NEWLINECOMMAND_H
#define DIRIR_NEWLINECOMMAND_H

#include "dirir/commands/texteditorcommand.h"

class QString;

namespace dirir {

class TextDocument;

/// Enter: a newline at every caret, or a new line before or after each
/// caret's line, keeping the line's indentation when auto-indent is on.
class NewlineCommand : public TextEditorCommand
{
public:
    enum Kind { AtCarets = 0, BeforeLine = 1, AfterLine = 2 };

    explicit NewlineCommand(int kind);

    void execute(TextEditorController* controller) override;
    QString name() const override;
    /// A newline and the indentation of the caret's line (the leading
    /// whitespace up to the caret) at every range.
    virtual void insertNewline(TextEditorController* controller);
    /// A new, indented line before or after every line that holds a caret,
    /// each line once; the carets go to the new lines after the indentation.
    virtual void insertNewlineBeforeOrAfter(TextEditorController* controller, bool after);

    int kind() const;
    /// The indentation of the whitespace before offset on its line (all of
    /// the line's leading whitespace when it reaches further), rewritten in
    /// the configured style: spaces, or tabs filled up with spaces.
    static QString indentationAt(TextDocument* document, int offset);

private:
    int m_kind;
};

} // namespace dirir

#endif // DIRIR_NEWLINECOMMAND_H
