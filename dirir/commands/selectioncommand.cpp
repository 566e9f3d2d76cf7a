/*
 * Caret movement and selection changes: execute copies the controller's selection into a fresh
 * TextRangeSet and applies the chosen type to it. Moved ranges then collapse to bare carets unless
 * keepAnchor is set, and the set goes back through changeAndGiveTextSelection only when it
 * differs. Moves by visual lines go through the renderer at a pixel column. The helpers collect
 * those columns by caret offset, and execute writes them back as the new selection's remembered
 * columns after the hand-over.
 */
#include "dirir/commands/selectioncommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/textrenderer.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace dirir {

namespace {

// The pixel column a caret of the selection keeps while it moves by lines:
// the remembered one, or where it stands now.
int columnOf(TextEditorController* controller, int index, int caret)
{
    // A negative remembered column means none. index must match the selection's own range order,
    // so callers read this before adding or removing ranges.
    const int remembered = controller->textSelection()->rememberedColumn(index);
    return remembered >= 0 ? remembered : controller->textRenderer()->textPositionForOffset(caret);
}

// Every caret of rangeSet (a fresh copy of the selection) moves by lines
// visual lines; columns collects the column of every moved caret.
void moveCaretsByLines(TextEditorController* controller, TextRangeSet& rangeSet, int lines, QHash<int, int>* columns)
{
    TextRenderer* renderer = controller->textRenderer();
    rangeSet.beginChanges();
    for (int i = 0; i < rangeSet.rangeCount(); ++i) {
        const int caret = rangeSet.constRange(i).caret();
        const int column = columnOf(controller, i, caret);
        const int target = renderer->offsetByVisualLines(caret, lines, column);
        rangeSet.range(i).setCaret(target);
        // Keyed by target offset: two carets landing on the same offset share one entry, the later
        // one winning.
        columns->insert(target, column);
    }
    rangeSet.endChanges();
}

// A caret on the visual line above the first range or below the last one, at
// the pixel column of that range's caret; the other carets keep theirs.
void addCaretByLine(TextEditorController* controller, TextRangeSet& rangeSet, int direction, QHash<int, int>* columns)
{
    TextRenderer* renderer = controller->textRenderer();
    const TextSelection* selection = controller->textSelection();
    for (int i = 0; i < rangeSet.rangeCount(); ++i) {
        // Existing carets' columns are carried over by offset, otherwise they would come back as
        // -1 after the hand-over.
        if (selection->rememberedColumn(i) >= 0) {
            columns->insert(rangeSet.constRange(i).caret(), selection->rememberedColumn(i));
        }
    }
    const int index = direction < 0 ? 0 : rangeSet.rangeCount() - 1;
    const int caret = rangeSet.constRange(index).caret();
    const int column = columnOf(controller, index, caret);
    const int visualLine = renderer->visualLineForOffset(caret) + (direction < 0 ? -1 : 1);
    // No caret is added above the first visual line or below the last; the collapse in execute
    // still applies.
    if (visualLine < 0 || visualLine >= renderer->totalVisualLineCount()) {
        return;
    }
    const int target = renderer->offsetAtVisualLine(visualLine, column);
    columns->insert(caret, column);
    columns->insert(target, column);
    rangeSet.addRange(target, target);
}

void reduceToFirstRange(TextRangeSet& rangeSet, int caret)
{
    // With keepAnchor the first range keeps its anchor, so the move extends it; otherwise execute
    // collapses it to the caret afterwards.
    rangeSet.removeAllButFirst();
    rangeSet.range(0).setCaret(caret);
    rangeSet.processChangesIfReady(false);
}

} // namespace

SelectionCommand::SelectionCommand(SelectionType type, int direction, bool keepAnchor)
    : m_type(type)
    , m_direction(direction)
    , m_keepAnchor(keepAnchor)
{
}

SelectionCommand::SelectionType SelectionCommand::type() const
{
    return m_type;
}

int SelectionCommand::direction() const
{
    return m_direction;
}

bool SelectionCommand::keepAnchor() const
{
    return m_keepAnchor;
}

QString SelectionCommand::typeName(SelectionType type)
{
    switch (type) {
    case MoveCaretByCharacter:
        return QStringLiteral("MoveCaretByCharacter");
    case MoveCaretOrCollapse:
        return QStringLiteral("MoveCaretOrCollapse");
    case MoveCaretByWord:
        return QStringLiteral("MoveCaretByWord");
    case MoveCaretByLine:
        return QStringLiteral("MoveCaretByLine");
    case MoveCaretByPage:
        return QStringLiteral("MoveCaretByPage");
    case MoveCaretToLineBoundary:
        return QStringLiteral("MoveCaretToLineBoundary");
    case MoveCaretToDocumentBegin:
        return QStringLiteral("MoveCaretToDocumentBegin");
    case MoveCaretToDocumentEnd:
        return QStringLiteral("MoveCaretToDocumentEnd");
    case MoveCaretToExactOffset:
        return QStringLiteral("MoveCaretToExactOffset");
    case SelectAll:
        return QStringLiteral("SelectAll");
    case SelectWord:
        return QStringLiteral("SelectWord");
    case SelectFullLine:
        return QStringLiteral("SelectFullLine");
    case SelectWordAt:
        return QStringLiteral("SelectWordAt");
    case ToggleWordSelectionAt:
        return QStringLiteral("ToggleWordSelectionAt");
    case AddCaretAtOffset:
        return QStringLiteral("AddCaretAtOffset");
    case AddCaretByLine:
        return QStringLiteral("AddCaretByLine");
    case ResetToSingleCaret:
        return QStringLiteral("ResetToSingleCaret");
    }
    // Values outside the enum fall through the switch.
    return QStringLiteral("Unknown");
}

QString SelectionCommand::name() const
{
    return QStringLiteral("SelectionCommand(%1)").arg(typeName(m_type));
}

int SelectionCommand::coalesceId() const
{
    // Example: MoveCaretByLine (3) down by 1 gives 65536 + 30 + 1 = 65567, and up gives 65566; for
    // the offset types any offset of 1 or more adds 1.
    return 65536 + 10 * int(m_type) + (m_direction >= 1 ? 1 : 0);
}

void SelectionCommand::execute(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const TextEditorConfig* config = document->config();
    const QStringList separators(config->wordSeparators());
    const int length = document->length();
    // The offset of the types that work at one, never inside a surrogate pair.
    const int offset = TextRange::skipLowSurrogate(document, std::clamp(m_direction, 0, length), 1);

    auto rangeSet = std::make_unique<TextRangeSet>(static_cast<const TextRangeSet&>(*controller->textSelection()));
    if (rangeSet->rangeCount() == 0) {
        // An empty selection gets a caret at 0 so that the first and last ranges, which several
        // types use, exist.
        rangeSet->addRange(0, 0);
    }
    // The pixel columns to remember after a move by lines, by caret offset.
    QHash<int, int> columns;
    // Only the line-based types restore columns; every other selection step leaves the caret
    // columns unset.
    const bool remembersColumns = m_type == MoveCaretByLine || m_type == MoveCaretByPage || m_type == AddCaretByLine;

    switch (m_type) {
    case MoveCaretByCharacter:
        rangeSet->moveCaretsByCharacter(m_direction);
        break;
    case MoveCaretOrCollapse:
        if (m_keepAnchor) {
            rangeSet->moveCaretsByCharacter(m_direction);
        } else {
            // With keepAnchor this type is a plain move by character.
            rangeSet->moveCaretsOrCollapse(m_direction);
        }
        break;
    case MoveCaretByWord:
        rangeSet->moveCaretsByWord(m_direction, config->whitespace(), separators);
        break;
    case MoveCaretByLine:
        moveCaretsByLines(controller, *rangeSet, m_direction, &columns);
        break;
    case MoveCaretByPage:
        // One page is linesPerPage visual lines times direction, so -1 goes up a page.
        moveCaretsByLines(controller, *rangeSet, m_direction * controller->textRenderer()->linesPerPage(), &columns);
        controller->textRenderer()->scrollByPages(m_direction);
        break;
    case MoveCaretToLineBoundary:
        rangeSet->moveCaretsToLineBoundary(m_direction, config->whitespace());
        break;
    case MoveCaretToDocumentBegin:
        reduceToFirstRange(*rangeSet, 0);
        break;
    case MoveCaretToDocumentEnd:
        reduceToFirstRange(*rangeSet, length);
        break;
    case MoveCaretToExactOffset:
        reduceToFirstRange(*rangeSet, offset);
        break;
    case SelectAll:
        rangeSet->removeAll();
        rangeSet->addRange(0, length);
        break;
    case SelectWord:
        rangeSet->selectWords(config->whitespaceWithNewline(), separators);
        break;
    case SelectFullLine:
        rangeSet->expandToWholeLines(m_direction);
        break;
    case SelectWordAt:
        rangeSet->removeAll();
        rangeSet->addWordAt(offset, config->whitespaceWithNewline(), separators);
        break;
    case ToggleWordSelectionAt:
        rangeSet->toggleWordSelectionAt(offset, config->whitespaceWithNewline(), separators);
        break;
    case AddCaretAtOffset:
        rangeSet->addRange(offset, offset);
        break;
    case AddCaretByLine:
        addCaretByLine(controller, *rangeSet, m_direction, &columns);
        break;
    case ResetToSingleCaret:
        // The first use drops the selections but keeps every caret, at the anchors; with no
        // selection it leaves only the first caret. Example: two selected words become two carets,
        // and a second reset leaves one.
        if (rangeSet->hasSelection()) {
            rangeSet->collapseToAnchors();
        } else if (rangeSet->rangeCount() > 1) {
            rangeSet->removeAllButFirst();
        }
        rangeSet->processChangesIfReady(false);
        break;
    }

    // Types 0 to 8 by enum value, plus AddCaretByLine, move carets; the other types are not
    // collapsed.
    const bool moves = m_type <= MoveCaretToExactOffset || m_type == AddCaretByLine;
    if (moves && !m_keepAnchor) {
        rangeSet->collapseToCarets();
        rangeSet->processChangesIfReady(false);
    }
    // An unchanged selection makes no selection step and keeps the remembered columns it already
    // has.
    if (rangeSet->equals(*controller->textSelection())) {
        return;
    }
    QVector<int> remembered;
    if (remembersColumns) {
        for (int i = 0; i < rangeSet->rangeCount(); ++i) {
            // Read before the set is released; -1 for carets no helper recorded.
            remembered << columns.value(rangeSet->constRange(i).caret(), -1);
        }
    }
    controller->changeAndGiveTextSelection(rangeSet.release(), coalesceId());
    // Handing the set over forgets the columns; the next move by lines goes on from them.
    if (remembersColumns && controller->textSelection()->rangeCount() == remembered.size()) {
        controller->textSelection()->setRememberedColumns(remembered);
    }
}

} // namespace dirir
