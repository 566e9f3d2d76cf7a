/*
 * Deletes by character, word or line. execute copies the selection into a TextRangeSet, widens
 * carets by the chosen unit (for whole lines, every range), and hands the result to the
 * controller's replaceRangeSet with an empty text, so every range is deleted in one step.
 * backspaceTarget gives backspace over space indentation its tab-stop behaviour.
 */
#include "dirir/commands/removecommand.h"

#include "dirir/commands/tabcommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

#include <algorithm>

namespace dirir {

namespace {

// Separate ids for the two directions, so backspaces and deletes get different coalesce ids.
constexpr int removeLeftCoalesceId = 262145;
constexpr int removeRightCoalesceId = 262146;

// Where a backspace at caret deletes back to with spaces for indentation: a
// caret inside or at the end of its line's leading whitespace goes back to
// the previous tab stop (the line start from the first stop); any other caret
// one character.
int backspaceTarget(TextDocument* document, int caret, const QString& whitespace, int tabSize)
{
    const int lineStart = document->offsetFromLine(document->lineFromOffset(caret));
    // A caret at its line start is not in indentation and falls to the one-character case, which
    // at offset 0 stays at 0.
    bool inIndentation = caret > lineStart;
    for (int i = lineStart; inIndentation && i < caret; ++i) {
        inIndentation = whitespace.contains(document->charAt(i));
    }
    if (!inIndentation) {
        return TextRange::skipLowSurrogate(document, std::max(caret - 1, 0), -1);
    }
    // The previous tab stop: with tab size 4, a caret at column 6 gives 4 and one at column 4
    // gives 0; the loop then steps back until the column is at or below it.
    const int stop = (TabCommand::columnOf(document, caret) - 1) / tabSize * tabSize;
    int target = caret;
    while (target > lineStart && TabCommand::columnOf(document, target) > stop) {
        --target;
    }
    return target;
}

} // namespace

RemoveCommand::RemoveCommand(int unit, int direction)
    : m_unit(unit)
    , m_direction(direction)
{
}

int RemoveCommand::unit() const
{
    return m_unit;
}

int RemoveCommand::direction() const
{
    return m_direction;
}

QString RemoveCommand::name() const
{
    QString unitName;
    switch (m_unit) {
    case Character:
        unitName = QStringLiteral("Char");
        break;
    case Word:
        unitName = QStringLiteral("Word");
        break;
    case Line:
        unitName = QStringLiteral("Line");
        break;
    default:
        unitName = QStringLiteral("Unkown!");
        break;
    }
    return QStringLiteral("RemoveCommand(%1,%2)")
        .arg(unitName, m_direction == Left ? QStringLiteral("Left") : QStringLiteral("Right"));
}

void RemoveCommand::execute(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const TextEditorConfig* config = document->config();
    const bool left = m_direction == Left;
    TextRangeSet rangeSet(static_cast<const TextRangeSet&>(*controller->textSelection()));
    const bool anySelection = rangeSet.hasSelection();

    switch (m_unit) {
    case Character:
        if (left) {
            // Each bare caret extends by itself; selections go as they are.
            rangeSet.beginChanges();
            for (int i = 0; i < rangeSet.rangeCount(); ++i) {
                TextRange& range = rangeSet.range(i);
                if (!range.isEmpty()) {
                    continue;
                }
                if (config->useTabs()) {
                    range.moveCaret(document, -1);
                } else {
                    range.setCaret(backspaceTarget(document, range.caret(), config->whitespace(), config->tabSize()));
                }
            }
            rangeSet.endChanges();
        } else if (!anySelection) {
            rangeSet.moveCaretsByCharacter(1);
        }
        break;
    case Word:
        if (!anySelection) {
            rangeSet.moveCaretsByWord(left ? -1 : 1, config->whitespace(), QStringList(config->wordSeparators()));
        }
        break;
    case Line:
        rangeSet.beginChanges();
        for (int i = rangeSet.rangeCount() - 1; i >= 0; --i) {
            TextRange& range = rangeSet.range(i);
            const int caret = range.caret();
            // A caret next to a newline in the direction of travel takes just that newline,
            // joining the lines; otherwise it goes to the line boundary. Selected ranges are not
            // exempt: their caret moves as well.
            const QChar next = document->charAtSafe(left ? caret - 1 : caret);
            if (next == QLatin1Char('\n')) {
                range.setCaret(left ? caret - 1 : caret + 1);
            } else {
                range.moveCaretToLineBoundary(document, left ? -1 : 1, config->whitespace());
            }
        }
        rangeSet.endChanges();
        break;
    default:
        return;
    }

    // Carets that could not move, such as a backspace at offset 0, leave empty ranges; with
    // nothing selected no undo step is made.
    if (!rangeSet.hasSelection()) {
        return;
    }
    controller->replaceRangeSet(rangeSet, QString(), left ? removeLeftCoalesceId : removeRightCoalesceId);
}

} // namespace dirir
