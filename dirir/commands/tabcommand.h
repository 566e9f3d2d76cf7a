#ifndef DIRIR_TABCOMMAND_H
#define DIRIR_TABCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

class TextDocument;

/// Tab and Shift+Tab, indent and outdent. The Tab keys insert a tab (or
/// spaces up to the next tab stop) at the carets, but indent or outdent
/// whole lines when a selection spans lines, and outdent carets standing in
/// their line's indentation.
class TabCommand : public TextEditorCommand
{
public:
    enum Direction { Forward = 0, Back = 1 };

    /// tabKey: the Tab key bindings ("tab", "tab_back"); false for "indent"
    /// and "outdent", which always work on whole lines.
    TabCommand(int direction, bool tabKey);

    void execute(TextEditorController* controller) override;
    /// "TabCommand(fwd)" or "TabCommand(back)".
    QString name() const override;
    /// Indents (tab size spaces) or outdents every line a range touches, each
    /// line once, as one undo step.
    virtual void indentLines(TextEditorController* controller);

    int direction() const;
    bool isTabKey() const;
    /// The column of offset in its line as shown: a tab character reaches to
    /// the next multiple of the configured tab size.
    static int columnOf(TextDocument* document, int offset);

private:
    void insertTab(TextEditorController* controller);

    int m_direction;
    bool m_tabKey;
};

} // namespace dirir

#endif // DIRIR_TABCOMMAND_H
