/*
 * Maps each FindCommand kind to one call on the controller's TextSearcher. The find and select
 * pairs set the searcher's reverse flag from the kind before searching. UseSelectionForFind only
 * sets the search text and returns without a redraw; each of the other listed kinds ends with
 * controller->update().
 */
#include "dirir/commands/findcommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textsearcher.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

namespace dirir {

FindCommand::FindCommand(int kind)
    : m_kind(kind)
{
}

int FindCommand::kind() const
{
    return m_kind;
}

QString FindCommand::kindName(int kind)
{
    switch (kind) {
    case UseSelectionForFind:
        return QStringLiteral("UseSelectionForFind");
    case FindNext:
        return QStringLiteral("FindNext");
    case FindPrevious:
        return QStringLiteral("FindPrevious");
    case SelectNextMatch:
        return QStringLiteral("SelectNextMatch");
    case SelectPreviousMatch:
        return QStringLiteral("SelectPreviousMatch");
    case SelectAllMatches:
        return QStringLiteral("SelectAllMatches");
    case SelectUnderExpand:
        return QStringLiteral("SelectUnderExpand");
    case SelectAllUnder:
        return QStringLiteral("SelectAllUnder");
    default:
        return QStringLiteral("Unknown");
    }
}

QString FindCommand::name() const
{
    return QStringLiteral("FindCommand(%1)").arg(kindName(m_kind));
}

void FindCommand::execute(TextEditorController* controller)
{
    TextSearcher* searcher = controller->textSearcher();
    switch (m_kind) {
    case UseSelectionForFind: {
        TextDocument* document = controller->textDocument();
        const TextEditorConfig* config = document->config();
        const TextSelection* selection = controller->textSelection();
        // Only the first range is used; when there is no range, the search text is left unchanged.
        if (selection->rangeCount() == 0) {
            return;
        }
        TextRange first = selection->constRange(0);
        if (first.isEmpty()) {
            // A bare caret expands to its word, using the config's whitespace and word separators
            // as the word limits.
            first.expandToWord(document, config->whitespace(), QStringList(config->wordSeparators()));
        }
        searcher->setSearchText(document->textPart(first.start(), first.length()));
        return;
    }
    case FindNext:
    case FindPrevious:
        // The flag is set on every run from the kind, so FindNext searches forward even after a
        // FindPrevious.
        searcher->setReverse(m_kind == FindPrevious);
        searcher->findNext(controller);
        break;
    case SelectNextMatch:
    case SelectPreviousMatch:
        searcher->setReverse(m_kind == SelectPreviousMatch);
        searcher->selectNext(controller);
        break;
    case SelectAllMatches:
        searcher->selectAll(controller);
        break;
    case SelectUnderExpand:
    case SelectAllUnder:
        // The flag asks for every occurrence with SelectAllUnder and one more with
        // SelectUnderExpand.
        searcher->selectUnderExpand(controller, m_kind == SelectAllUnder);
        break;
    default:
        // Unknown kinds return without a redraw.
        return;
    }
    controller->update();
}

} // namespace dirir
