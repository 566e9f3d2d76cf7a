/*
 * Tab-key insertion and line indent or outdent. execute either inserts a tab at the carets or
 * indents the lines the ranges touch, deciding by whether the command came from the tab key,
 * whether a range spans lines and whether every caret sits in leading whitespace. Line indents are
 * one TextRangeSet of edits applied in a single mergeable undo group. columnOf, which counts tab
 * stops, is shared with other commands.
 */
#include "dirir/commands/tabcommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

namespace dirir {

namespace {

// The direction is added, so indenting and outdenting get different ids.
constexpr int indentCoalesceId = 458752; // + direction
constexpr int tabCharacterCoalesceId = 458754;
constexpr int tabSpacesCoalesceId = 458755;

bool onlyWhitespaceBefore(TextDocument* document, int offset, const QString& whitespace)
{
    // An offset at its line start has nothing before it and counts as true.
    for (int i = document->offsetFromLine(document->lineFromOffset(offset)); i < offset; ++i) {
        if (!whitespace.contains(document->charAt(i))) {
            return false;
        }
    }
    return true;
}

// The blanks an outdent deletes at the start of line: spaces up to the tab
// size; a tab character ends the run, deleted itself.
int outdentLength(TextDocument* document, int line, int tabSize)
{
    const int start = document->offsetFromLine(line);
    const int end = start + document->lineLengthWithoutNewline(line);
    int length = 0;
    // Example with tab size 4: "  \tx" gives 3, the tab included; six spaces give 4; a line
    // starting with "x" gives 0.
    while (start + length < end && length < tabSize) {
        const QChar c = document->charAt(start + length);
        if (c == QLatin1Char('\t')) {
            ++length;
            break;
        }
        if (c != QLatin1Char(' ')) {
            break;
        }
        ++length;
    }
    return length;
}

} // namespace

TabCommand::TabCommand(int direction, bool tabKey)
    : m_direction(direction)
    , m_tabKey(tabKey)
{
}

int TabCommand::direction() const
{
    return m_direction;
}

bool TabCommand::isTabKey() const
{
    return m_tabKey;
}

int TabCommand::columnOf(TextDocument* document, int offset)
{
    const int tabSize = document->config()->tabSize();
    int column = 0;
    for (int i = document->offsetFromLine(document->lineFromOffset(offset)); i < offset; ++i) {
        // A tab jumps to the next multiple of tabSize: with tab size 4, "a\tb" puts b at column 4.
        column = document->charAt(i) == QLatin1Char('\t') ? (column / tabSize + 1) * tabSize : column + 1;
    }
    return column;
}

QString TabCommand::name() const
{
    return m_direction == Forward ? QStringLiteral("TabCommand(fwd)") : QStringLiteral("TabCommand(back)");
}

void TabCommand::execute(TextEditorController* controller)
{
    if (!m_tabKey) {
        indentLines(controller);
        // Without the tab key the direction alone decides, even for a bare caret, which indents or
        // outdents its line.
        return;
    }
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    bool spansLines = false;
    bool caretsInIndentation = true;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        spansLines = spansLines || document->lineFromOffset(range.start()) != document->lineFromOffset(range.end());
        caretsInIndentation = caretsInIndentation && range.isEmpty()
            && onlyWhitespaceBefore(document, range.caret(), document->config()->whitespace());
    }
    // Any multi-line range indents or outdents lines; back with every range a bare caret in
    // indentation outdents; otherwise forward inserts and back does nothing.
    if (spansLines || (caretsInIndentation && m_direction == Back)) {
        indentLines(controller);
    } else if (m_direction == Forward) {
        insertTab(controller);
    }
}

void TabCommand::insertTab(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const TextEditorConfig* config = document->config();
    if (config->useTabs()) {
        // With tabs on, every range gets one tab character, replacing what it selects.
        controller->replaceSelection(QStringLiteral("\t"), tabCharacterCoalesceId);
        return;
    }
    const int tabSize = config->tabSize();
    const TextSelection* selection = controller->textSelection();
    QStringList texts;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const int column = columnOf(document, selection->constRange(i).start());
        // Spaces up to the next tab stop from the range start: tab size 4 at column 6 gives 2, and
        // at column 8 a full 4.
        texts << QString(tabSize - column % tabSize, QLatin1Char(' '));
    }
    controller->replaceSelection(texts, tabSpacesCoalesceId);
}

// The lines a range touches: from the line of its start to the line of its
// end, except that a range ending at the start of a later line leaves that
// line alone. Ranges are sorted, so a line shared by two ranges comes up
// twice in a row and is taken once.
void TabCommand::indentLines(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const int tabSize = document->config()->tabSize();
    const TextSelection* selection = controller->textSelection();
    TextRangeSet edits(document);
    QStringList texts;
    int lastLine = -1;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        const int firstLine = document->lineFromOffset(range.start());
        int endLine = document->lineFromOffset(range.end());
        if (endLine > firstLine && range.end() == document->offsetFromLine(endLine)) {
            --endLine;
        }
        for (int line = std::max(firstLine, lastLine + 1); line <= endLine; ++line) {
            const int start = document->offsetFromLine(line);
            if (m_direction == Forward) {
                edits.addRange(start, start);
                // Indenting inserts tabSize spaces at each line start, whatever useTabs says.
                texts << QString(tabSize, QLatin1Char(' '));
            } else if (const int length = outdentLength(document, line, tabSize)) {
                edits.addRange(start, start + length);
                texts << QString();
            }
            lastLine = line;
        }
    }
    // Nothing to change makes no undo group.
    if (edits.rangeCount() == 0) {
        return;
    }
    document->beginMergableUndoGroup(controller);
    document->replaceRangeSet(edits, texts);
    document->endUndoGroup(indentCoalesceId + m_direction, true);
}

} // namespace dirir
