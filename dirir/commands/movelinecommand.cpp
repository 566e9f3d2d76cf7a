#include "dirir/commands/movelinecommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QPair>
#include <QVector>

#include <memory>

namespace dirir {

namespace {

constexpr int moveLineCoalesceId = 720906; // + delta

// The text of lines first ... last without the last line's newline.
QStringList linesOf(TextDocument* document, int first, int last)
{
    QStringList lines;
    for (int line = first; line <= last; ++line) {
        lines << document->lineText(line);
    }
    return lines;
}

} // namespace

MoveLineCommand::MoveLineCommand(int delta)
    : m_delta(delta)
{
}

int MoveLineCommand::delta() const
{
    return m_delta;
}

QString MoveLineCommand::name() const
{
    return QStringLiteral("MoveLineCommand");
}

// Every block of lines trades places with the line next to it: the text from
// that line through the block is replaced by the same lines in their new
// order, joined by newlines, so a last line without a newline stays one. The
// replaced text keeps its length, so the other blocks' offsets hold, and the
// ranges of a block move by the length of the line it passed.
void MoveLineCommand::execute(TextEditorController* controller)
{
    if (m_delta == 0) {
        return;
    }
    const bool up = m_delta < 0;
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    const int lineCount = document->lineCount();

    // Blocks of lines, first and last line; a range ending at the start of a
    // later line leaves that line out (a whole-line selection ends there).
    QVector<QPair<int, int>> blocks;
    QVector<int> blockOfRange;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        const int first = document->lineFromOffset(range.start());
        int last = document->lineFromOffset(range.end());
        if (last > first && range.end() == document->offsetFromLine(last)) {
            --last;
        }
        if (!blocks.isEmpty() && first <= blocks.last().second + 1) {
            blocks.last().second = std::max(blocks.last().second, last);
        } else {
            blocks.append({first, last});
        }
        blockOfRange << blocks.size() - 1;
    }
    if (blocks.isEmpty()) {
        return;
    }
    if (up && blocks.first().first == 0) {
        return;
    }
    const int lastBlockEnd = document->offsetFromLine(blocks.last().second + 1);
    if (!up && lastBlockEnd + 1 > document->length()) {
        return;
    }

    TextRangeSet spans(document);
    QStringList texts;
    QVector<int> shifts;
    for (const auto& block : blocks) {
        const int from = up ? block.first - 1 : block.first;
        const int to = up ? block.second : std::min(block.second + 1, lineCount - 1);
        QStringList lines = linesOf(document, from, to);
        const QString passed = up ? lines.takeFirst() : lines.takeLast();
        if (up) {
            lines.append(passed);
        } else {
            lines.prepend(passed);
        }
        const int start = document->offsetFromLine(from);
        spans.addRange(start, document->offsetFromLine(to) + document->lineLengthWithoutNewline(to));
        texts << lines.join(QLatin1Char('\n'));
        shifts << (up ? -(passed.size() + 1) : passed.size() + 1);
    }
    auto moved = std::make_unique<TextRangeSet>(document);
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        const int shift = shifts.at(blockOfRange.at(i));
        moved->addRange(range.anchor() + shift, range.caret() + shift);
    }

    document->beginMergableUndoGroup(controller);
    document->replaceRangeSet(spans, texts);
    controller->changeAndGiveTextSelection(moved.release(), 0);
    document->endUndoGroup(moveLineCoalesceId + (up ? -1 : 1), false);
}

} // namespace dirir
