#ifndef DIRIR_FINDCOMMAND_H
#define DIRIR_FINDCOMMAND_H

#include "dirir/commands/texteditorcommand.h"

namespace dirir {

/// Find and select-next-occurrence with the controller's text searcher.
class FindCommand : public TextEditorCommand
{
public:
    enum Kind {
        /// The selected text (a bare caret: its word) becomes the search text.
        UseSelectionForFind = 0,
        FindNext = 1,
        FindPrevious = 2,
        /// The next match is added to the selection.
        SelectNextMatch = 3,
        SelectPreviousMatch = 4,
        SelectAllMatches = 5,
        /// A bare caret selects its word; then the next occurrence is added.
        SelectUnderExpand = 6,
        /// As SelectUnderExpand, with every occurrence at once.
        SelectAllUnder = 7,
    };

    explicit FindCommand(int kind);

    void execute(TextEditorController* controller) override;
    /// "FindCommand(<kind name>)".
    QString name() const override;

    int kind() const;
    static QString kindName(int kind);

private:
    int m_kind;
};

} // namespace dirir

#endif // DIRIR_FINDCOMMAND_H
