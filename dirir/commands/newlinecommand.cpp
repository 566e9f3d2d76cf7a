/*
 * Enter handling: execute picks one of three ways by the kind given at construction. A newline at
 * the carets goes through the controller's replaceSelection, with one text per range when
 * auto-indent is on. New lines before or after caret lines are inserted as a TextRangeSet of empty
 * points inside one mergeable undo group, and the carets are then rebuilt from where those points
 * ended. indentationAt, public and static, supplies the indentation in both paths.
 */
#include "dirir/commands/newlinecommand.h"

#include "dirir/commands/tabcommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

#include <memory>

namespace dirir {

namespace {

// Coalesce id passed with every newline inserted at the carets.
constexpr int newlineCoalesceId = 393216;

} // namespace

NewlineCommand::NewlineCommand(int kind)
    : m_kind(kind)
{
}

int NewlineCommand::kind() const
{
    return m_kind;
}

QString NewlineCommand::name() const
{
    return QStringLiteral("NewlineCommand");
}

void NewlineCommand::execute(TextEditorController* controller)
{
    switch (m_kind) {
    case AtCarets:
        insertNewline(controller);
        break;
    case BeforeLine:
        insertNewlineBeforeOrAfter(controller, false);
        break;
    case AfterLine:
        insertNewlineBeforeOrAfter(controller, true);
        break;
    // A kind outside the enum does nothing.
    default:
        break;
    }
}

QString NewlineCommand::indentationAt(TextDocument* document, int offset)
{
    const TextEditorConfig* config = document->config();
    const QString whitespace = config->whitespace();
    const int tabSize = config->tabSize();
    int end = document->offsetFromLine(document->lineFromOffset(offset));
    // Stops at the first non-whitespace character or at offset, whichever comes first, so only
    // leading whitespace counts.
    while (end < offset && whitespace.contains(document->charAt(end))) {
        ++end;
    }
    // Measured in columns, so tabs count to their stop: with tab size 4, a line "\t  x" and offset
    // at x give width 6, returned as six spaces, or with tabs on as one tab and two spaces.
    const int width = TabCommand::columnOf(document, end);
    if (!config->useTabs()) {
        return QString(width, QLatin1Char(' '));
    }
    return QString(width / tabSize, QLatin1Char('\t')) + QString(width % tabSize, QLatin1Char(' '));
}

void NewlineCommand::insertNewline(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    if (!document->config()->autoIndent()) {
        controller->replaceSelection(QStringLiteral("\n"), newlineCoalesceId);
        return;
    }
    const TextSelection* selection = controller->textSelection();
    QStringList texts;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        // Indentation is taken at each range's start before anything is replaced, one text per
        // range in range order.
        texts << QStringLiteral("\n%1").arg(indentationAt(document, selection->constRange(i).start()));
    }
    controller->replaceSelection(texts, newlineCoalesceId);
}

void NewlineCommand::insertNewlineBeforeOrAfter(TextEditorController* controller, bool after)
{
    TextDocument* document = controller->textDocument();
    const bool autoIndent = document->config()->autoIndent();
    const TextSelection* selection = controller->textSelection();

    // One insertion point per line holding a caret; the ranges come sorted,
    // so the lines do too.
    TextRangeSet points(document);
    QStringList texts;
    int lastLine = -1;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const int line = document->lineFromOffset(selection->constRange(i).caret());
        if (line == lastLine) {
            continue;
        }
        lastLine = line;
        const int lineStart = document->offsetFromLine(line);
        const int lineEnd = lineStart + document->lineLengthWithoutNewline(line);
        // Measured at the line end, so the new line copies all of the line's leading whitespace
        // wherever the caret stands on it.
        const QString indentation = autoIndent ? indentationAt(document, lineEnd) : QString();
        const int point = after ? lineEnd : lineStart;
        points.addRange(point, point);
        // After: the newline first; before: the new line's indentation, then
        // the newline that ends it.
        texts << (after ? QStringLiteral("\n%1").arg(indentation) : indentation + QLatin1Char('\n'));
    }

    document->beginMergableUndoGroup(controller);
    document->replaceRangeSet(points, texts);
    // Every point now stands at the end of its inserted text.
    auto carets = std::make_unique<TextRangeSet>(document);
    for (int i = 0; i < points.rangeCount(); ++i) {
        const int end = points.constRange(i).caret();
        // Example of before: indentation "  " inserted as "  \n" at offset 10 leaves the point at
        // 13, so the caret goes to 12, after the indentation on the new line.
        const int caret = after ? end : end - 1;
        carets->addRange(caret, caret);
    }
    controller->changeAndGiveTextSelection(carets.release(), 0);
    document->endUndoGroup(0, true);
    controller->update();
}

} // namespace dirir
