/*
 * Pastes the text of CopyCommand's shared clipboard with its line ends normalised first.
 * CopyCommand::holdsWholeLines decides between inserting at line starts and replacing the
 * selection, and every path uses the one id from coalesceId().
 */
#include "dirir/commands/pastecommand.h"

#include "dirir/commands/copycommand.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QClipboard>

namespace dirir {

PasteCommand::PasteCommand() = default;

QString PasteCommand::name() const
{
    return QStringLiteral("PasteCommand");
}

int PasteCommand::coalesceId() const
{
    return 589824;
}

QString PasteCommand::withNewlines(const QString& text)
{
    if (!text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString result = text;
    // Pairs are replaced before lone "\r" so that "a\r\nb" gives one newline, not two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void PasteCommand::execute(TextEditorController* controller)
{
    QClipboard* clipboard = CopyCommand::clipboard();
    if (!clipboard) {
        return;
    }
    TextDocument* document = controller->textDocument();
    TextSelection* selection = controller->textSelection();
    QString text = withNewlines(clipboard->text());
    if (CopyCommand::holdsWholeLines(clipboard)) {
        // Lines go above the caret's line: the last one needs its newline.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
            text += QLatin1Char('\n');
        }
        TextRangeSet lineStarts(document);
        for (int i = 0; i < selection->rangeCount(); ++i) {
            // Every range inserts at the start of the line holding its start, whatever it selects;
            // the selected text is not replaced.
            const int start = document->offsetFromLine(document->lineFromOffset(selection->constRange(i).start()));
            lineStarts.addRange(start, start);
        }
        controller->replaceRangeSet(lineStarts, text, coalesceId());
        return;
    }
    if (text.isEmpty()) {
        return;
    }
    // Example: three carets and "a\nb\nc" give "a", "b" and "c", one per range in order; a
    // trailing newline counts as one more, empty, line.
    if (selection->rangeCount() > 1 && text.count(QLatin1Char('\n')) + 1 == selection->rangeCount()) {
        controller->replaceRangeSet(*selection, text.split(QLatin1Char('\n')), coalesceId());
    } else {
        controller->replaceSelection(text, coalesceId());
    }
}

} // namespace dirir
