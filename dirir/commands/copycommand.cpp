/*
 * Puts text on the system clipboard: the selected text, or for bare carets their whole lines,
 * tagged with an extra format. The static helpers let other commands share that tagging:
 * setWholeLines writes text with the marker format, and holdsWholeLines tests for it.
 */
#include "dirir/commands/copycommand.h"

#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace dirir {

CopyCommand::CopyCommand() = default;

QString CopyCommand::name() const
{
    return QStringLiteral("CopyCommand");
}

QString CopyCommand::wholeLinesMimeType()
{
    return QStringLiteral("application/vnd.dirir.text-type");
}

QClipboard* CopyCommand::clipboard()
{
    // The cast is null for a plain QCoreApplication, so without a GUI the result is null and
    // QGuiApplication::clipboard() is never called.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

void CopyCommand::setWholeLines(QClipboard* clipboard, const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    // holdsWholeLines tests only that this format is present; the data is not read here.
    data->setData(wholeLinesMimeType(), QByteArrayLiteral("line"));
    clipboard->setMimeData(data);
}

bool CopyCommand::holdsWholeLines(const QClipboard* clipboard)
{
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasFormat(wholeLinesMimeType());
}

void CopyCommand::execute(TextEditorController* controller)
{
    QClipboard* board = clipboard();
    if (!board) {
        return;
    }
    const TextSelection* selection = controller->textSelection();
    // Plain setText replaces the data, so any whole-lines mark from an earlier copy is dropped.
    if (selection->hasSelection()) {
        board->setText(selection->selectedText());
    } else {
        setWholeLines(board, selection->wholeLinesText());
    }
}

} // namespace dirir
