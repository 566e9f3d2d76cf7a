/*
 * Cuts to the clipboard: the selected text, or for bare carets their whole lines, deleted through
 * the controller. A whole-line cut of a single range is recognised afterwards by the undo stack's
 * last coalesce id. When the next whole-line cut follows it and the clipboard still has the
 * whole-lines mark, the new lines are added after the earlier ones on the clipboard.
 */
#include "dirir/commands/cutcommand.h"

#include "dirir/commands/copycommand.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"

#include <QClipboard>

namespace dirir {

namespace {

// Marks single-range whole-line cuts on the undo stack, so that only a directly preceding cut of
// this kind continues the clipboard text.
constexpr int wholeLineCutCoalesceId = 524288;

} // namespace

CutCommand::CutCommand() = default;

QString CutCommand::name() const
{
    return QStringLiteral("CutCommand");
}

void CutCommand::execute(TextEditorController* controller)
{
    QClipboard* clipboard = CopyCommand::clipboard();
    if (!clipboard) {
        return;
    }
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    if (selection->hasSelection()) {
        clipboard->setText(selection->selectedText());
        controller->replaceSelection(QString(), 0);
        return;
    }
    TextRangeSet lines(static_cast<const TextRangeSet&>(*selection));
    QString text = lines.wholeLinesText();
    lines.expandToWholeLines(0);
    // Both checks are needed: the id says the last edit was such a cut, and the mark says the
    // clipboard still holds its lines. Prepending keeps the earlier lines first.
    if (document->textUndoStack()->lastCoalesceId() == wholeLineCutCoalesceId
        && CopyCommand::holdsWholeLines(clipboard)) {
        text.prepend(clipboard->text());
    }
    CopyCommand::setWholeLines(clipboard, text);
    // Only a cut of one range gets the id, so multi-caret cuts neither coalesce nor start a
    // collection.
    controller->replaceRangeSet(lines, QString(), lines.rangeCount() == 1 ? wholeLineCutCoalesceId : 0);
}

} // namespace dirir
