/*
 * Implements developer commands chosen by a kind number. Three kinds build text dumps: the lexer's
 * scopes, the undo stack, and the character codes under the selection. RebuildScopes discards the
 * document's scopes so they are lexed again. execute() prints a non-empty dump with qDebug, and
 * dumpText is static so the text can be obtained without printing.
 */
#include "dirir/commands/debugcommand.h"

#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/lexers/multilinescopedtextrangeset.h"
#include "dirir/lexers/scopedtextrangelist.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textscope.h"
#include "dirir/models/changes/change.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"

#include <QDebug>
#include <QStringList>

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
    case DumpScopes: {
        // What the lexer has found so far; lines not lexed yet are left out.
        const TextDocumentScopes* scopes = document->scopes();
        // A null scope prints as "-".
        const auto scopeName = [](const TextScope* scope) { return scope ? scope->name() : QStringLiteral("-"); };
        text += QStringLiteral("\nMultiLineScopes:---\n");
        const MultiLineScopedTextRangeSet* ranges = scopes->multiLineRanges();
        for (int i = 0; i < ranges->rangeCount(); ++i) {
            const MultiLineScopedTextRange* range = ranges->multiLineRange(i);
            // Each multi-line range prints as "start-end", with " (open)" while its end is not
            // found yet, for example "40-97 (open): comment.block".
            text += QStringLiteral("%1-%2%3: %4\n")
                        .arg(range->start())
                        .arg(range->end())
                        .arg(range->isOpen() ? QStringLiteral(" (open)") : QString())
                        .arg(scopeName(range->scope()));
        }
        text += QStringLiteral("\nPer Line:---\n");
        // Lines with no range list are skipped.
        for (int line = 0; line < scopes->lineEntryCount(); ++line) {
            const ScopedTextRangeList* list = scopes->lineRanges(line);
            if (!list) {
                continue;
            }
            QStringList parts;
            for (const ScopedTextRange& range : list->ranges()) {
                parts << QStringLiteral("%1-%2 %3").arg(range.start()).arg(range.end()).arg(scopeName(range.scope()));
            }
            text += QStringLiteral("%1: %2\n").arg(line).arg(parts.join(QStringLiteral(", ")));
        }
        // lastScopedOffset shows how far the lexer got.
        text += QStringLiteral("lexed up to %1\n").arg(scopes->lastScopedOffset());
        break;
    }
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
            // toUpper also uppercases the hex digits, and the padding gives at least four of them:
            // offset 5 holding 'a' gives "5: U+0061".
            return QStringLiteral("%1: U+%2\n")
                .arg(offset)
                .arg(document->charAt(offset).unicode(), 4, 16, QLatin1Char('0'))
                .toUpper();
        };
        for (int i = 0; i < selection->rangeCount(); ++i) {
            const TextRange& range = selection->constRange(i);
            if (range.isEmpty()) {
                // A caret at the document end has no character after it and adds nothing.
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
        // Removing scopes after offset 0 drops all lexed state, so lexing starts over on the next
        // request; nothing is printed.
        controller->textDocument()->scopes()->removeScopesAfter(0);
        return;
    }
    const QString text = dumpText(controller, m_kind);
    if (!text.isEmpty()) {
        qDebug().noquote() << text;
    }
}

} // namespace dirir
