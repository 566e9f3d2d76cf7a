#include "dirir/commands/debugcommand.h"

#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/models/changes/change.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"

#include <QDebug>

namespace dirir {

DebugCommand::DebugCommand(int kind)
    : m_kind(kind)
{
}

int DebugCommand::kind() const
{
    return m_kind;
}

QString DebugCommand::name() const
{
    return QStringLiteral("DebugCommand");
}

QString DebugCommand::dumpText(TextEditorController* controller, int kind)
{
    TextDocument* document = controller->textDocument();
    QString text;
    switch (kind) {
    case DumpScopes:
        // The text is lexed into no scopes but its root one yet.
        text += QStringLiteral("\nMultiLineScopes:---\n");
        text += QStringLiteral("\nPer Line:---\n");
        text += QStringLiteral("lexed up to %1\n").arg(document->scopes()->lastScopedOffset());
        break;
    case DumpUndoStack: {
        const TextUndoStack* stack = document->textUndoStack();
        for (int i = 0; i < stack->changeCount(); ++i) {
            text += QStringLiteral("%1\n").arg(stack->changeAt(i)->toString());
        }
        break;
    }
    case DumpCharacterCodes: {
        const TextSelection* selection = controller->textSelection();
        const auto code = [document](int offset) {
            return QStringLiteral("%1: U+%2\n")
                .arg(offset)
                .arg(document->charAt(offset).unicode(), 4, 16, QLatin1Char('0'))
                .toUpper();
        };
        for (int i = 0; i < selection->rangeCount(); ++i) {
            const TextRange& range = selection->constRange(i);
            if (range.isEmpty()) {
                if (range.caret() < document->length()) {
                    text += code(range.caret());
                }
                continue;
            }
            for (int offset = range.start(); offset < range.end(); ++offset) {
                text += code(offset);
            }
        }
        break;
    }
    default:
        break;
    }
    return text;
}

void DebugCommand::execute(TextEditorController* controller)
{
    if (m_kind == RebuildScopes) {
        controller->textDocument()->scopes()->setLastScopedOffset(0);
        return;
    }
    const QString text = dumpText(controller, m_kind);
    if (!text.isEmpty()) {
        qDebug().noquote() << text;
    }
}

} // namespace dirir
