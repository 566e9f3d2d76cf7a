/*
 * Toggles comments on each selected range, using comment markers looked up at the start of that
 * range. execute() builds two lookups from the environment: one turns the scopes at an offset into
 * Definitions, and the other lists the block-comment spans that hold an offset, lexing further
 * when needed. toggle() then does the edit for each range. It first tries removeBlockComment at
 * the range midpoint; otherwise it wraps the range with wrapInBlockComment or toggles each line
 * with toggleLineComments. The ranges live in a DynamicTextRangeSet so later ranges follow earlier
 * edits, and all the edits form one undo group.
 */
#include "dirir/commands/commentcommand.h"

#include "dirir/dirir.h"
#include "dirir/dynamicvariables.h"
#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/lexers/regexp.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textlexer.h"
#include "dirir/lexers/textscopeselector.h"
#include "dirir/models/dynamictextrangeset.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"

#include <QRegExp>

#include <algorithm>

#include <memory>

namespace dirir {

namespace {

using Definition = CommentCommand::Definition;

// True for empty text; otherwise every character must be in whitespace, the set of blank
// characters the caller passes.
bool isBlank(const QString& text, const QString& whitespace)
{
    for (const QChar c : text) {
        if (!whitespace.contains(c)) {
            return false;
        }
    }
    return true;
}

// Deletes the markers of a block comment of one of the definitions that
// holds middle; false when there is none.
bool removeBlockComment(TextDocument* document, int middle, const QVector<Definition>& definitions,
                        const CommentCommand::BlockCommentLookup& blockComments)
{
    // An offset of 0 is skipped, and a null lookup means no block comments can be found.
    if (middle == 0 || !blockComments) {
        return false;
    }
    for (const TextRange& span : blockComments(middle)) {
        const QString text = document->textPart(span.start(), span.length());
        for (const Definition& definition : definitions) {
            if (!definition.isBlock() || text.size() < definition.start.size() + definition.end.size()
                || !text.startsWith(definition.start) || !text.endsWith(definition.end)) {
                continue;
            }
            // The end marker is deleted first; deleting the start first would shift the text, and
            // span.end() would then point past the end marker.
            document->replace(span.end() - definition.end.size(), definition.end.size(), QString(), 0);
            document->replace(span.start(), definition.start.size(), QString(), 0);
            return true;
        }
    }
    return false;
}

// Wraps the range (a bare caret: its line) in the markers; the range then
// covers the same text, between them.
void wrapInBlockComment(TextDocument* document, TextRange& range, const Definition& definition)
{
    // Example: a caret at 12 on the line "int x;" that starts at 10 gives start 10 and end 16.
    int start = range.start();
    int end = range.end();
    if (range.isEmpty()) {
        const int line = document->lineFromOffset(start);
        start = document->offsetFromLine(line);
        end = start + document->lineLengthWithoutNewline(line);
    }
    const TextRange before = range;
    // The end is inserted before the start so that the start offset is still valid for the second
    // insert.
    document->replace(end, 0, definition.end, 0);
    document->replace(start, 0, definition.start, 0);
    const int shift = definition.start.size();
    range.set(before.anchor() + shift, before.caret() + shift);
}

QString escapedMarker(const Definition& definition)
{
    // Trimmed so that a "// " definition also matches "//" with no space; escaped so that
    // characters such as "*" are taken literally.
    return QRegExp::escape(definition.start.trimmed());
}

// Comments or uncomments the lines of range. A range that ends at the start
// of a later line leaves that line alone (a whole-line selection ends there).
void toggleLineComments(TextDocument* document, const TextRange& range, const QVector<Definition>& lineDefinitions,
                        const Definition& chosen)
{
    const QString whitespace = document->config()->whitespace();
    const int firstLine = document->lineFromOffset(range.start());
    int lastLine = document->lineFromOffset(range.end());
    if (lastLine > firstLine && range.end() == document->offsetFromLine(lastLine)) {
        --lastLine;
    }
    QVector<int> lines;
    for (int line = firstLine; line <= lastLine; ++line) {
        if (!isBlank(document->lineText(line), whitespace)) {
            lines << line;
        }
    }
    // When every line is blank, all of them are toggled, so commenting empty lines still inserts
    // markers.
    if (lines.isEmpty()) {
        for (int line = firstLine; line <= lastLine; ++line) {
            lines << line;
        }
    }

    std::vector<std::unique_ptr<RegExp>> commented;
    std::vector<std::unique_ptr<RegExp>> markers;
    for (const Definition& definition : lineDefinitions) {
        // A start of blanks only would give a pattern that matches every line, so it is skipped.
        if (definition.start.trimmed().isEmpty()) {
            continue;
        }
        // commented tests for optional blanks followed by the marker. markers captures, as group
        // 1, the marker plus at most one following blank that is not a newline, so uncommenting
        // also removes the space that "// " added.
        commented.push_back(std::make_unique<RegExp>(QStringLiteral("^\\s*%1").arg(escapedMarker(definition))));
        markers.push_back(
            std::make_unique<RegExp>(QStringLiteral("^[^\\S\\n]*(%1[^\\S\\n]?)").arg(escapedMarker(definition))));
    }
    // With no usable pattern nothing counts as commented, so the lines get commented.
    bool allCommented = !commented.empty();
    for (int i = 0; allCommented && i < lines.size(); ++i) {
        const QString text = document->lineText(lines.at(i));
        bool matched = false;
        for (const auto& expression : commented) {
            matched = matched || expression->indexIn(text) >= 0;
        }
        // One line without a marker of any definition makes the whole range comment instead of
        // uncomment.
        allCommented = matched;
    }

    // From the last line up, so the offsets of the lines above stay valid.
    for (int i = lines.size() - 1; i >= 0; --i) {
        const int line = lines.at(i);
        const int lineStart = document->offsetFromLine(line);
        const QString text = document->lineText(line);
        if (allCommented) {
            for (const auto& expression : markers) {
                if (expression->indexIn(text) >= 0) {
                    // Only group 1 is deleted, so the indentation before the marker stays.
                    document->replace(lineStart + expression->pos(1), expression->matchedLength(1), QString(), 0);
                    break;
                }
            }
        } else {
            // Indentation is counted with the config's whitespace characters and the marker goes
            // after it: "    x" becomes "    // x".
            int indentation = 0;
            while (indentation < text.size() && whitespace.contains(text.at(indentation))) {
                ++indentation;
            }
            document->replace(lineStart + indentation, 0, chosen.start, 0);
        }
    }
}

} // namespace

CommentCommand::CommentCommand(bool block)
    : m_block(block)
{
}

bool CommentCommand::isBlock() const
{
    return m_block;
}

QString CommentCommand::name() const
{
    return QStringLiteral("CommentCommand");
}

// The markers come from the dynamic variables for the scopes at the range
// start: "TM_COMMENT_START" and "TM_COMMENT_END", then the same with "_2",
// "_3" ... until a start is missing. Block comments already there are the
// document's multi-line ranges of scope "comment.block".
void CommentCommand::execute(TextEditorController* controller)
{
    // Returns without any edit when the document, the dynamic variables or the scope manager is
    // missing.
    TextDocument* document = controller->textDocument();
    DIrir* environment = DIrir::instance();
    const DynamicVariables* variables = environment->dynamicVariables();
    TextScopeManager* scopeManager = environment->scopeManager();
    if (!document || !variables || !scopeManager) {
        return;
    }
    // Lexes up to the offset so the scopes there are known before they are read.
    const auto lexTo = [document](int offset) {
        if (TextLexer* lexer = document->textLexer()) {
            lexer->ensureLexed(offset, offset);
        }
    };
    const auto definitions = [document, variables, lexTo](int offset) {
        lexTo(offset);
        const QVector<TextScope*> scopes = document->scopes()->scopesAt(offset, true);
        QVector<Definition> found;
        // The suffix is empty for n = 1, then "_2", "_3" and so on; the first empty start ends the
        // list, so a missing "_2" hides any "_3".
        for (int n = 1;; ++n) {
            const QString suffix = n == 1 ? QString() : QStringLiteral("_%1").arg(n);
            const QString start = variables->variable(QStringLiteral("TM_COMMENT_START") + suffix, scopes);
            if (start.isEmpty()) {
                break;
            }
            found << Definition{start, variables->variable(QStringLiteral("TM_COMMENT_END") + suffix, scopes)};
        }
        return found;
    };
    // Held by a shared pointer so every copy of the lambda shares one selector.
    auto blockSelector = std::make_shared<TextScopeSelector>(QStringLiteral("comment.block"), *scopeManager);
    const auto blockComments = [document, lexTo, blockSelector](int offset) {
        lexTo(offset);
        QVector<TextRange> spans;
        for (const MultiLineScopedTextRange* range : document->scopes()->multiLineRangesAt(offset, offset)) {
            // A negative score means the range's scope does not match "comment.block".
            if (!range->scope() || blockSelector->score({range->scope()}) < 0) {
                continue;
            }
            // Where a comment ends is known once the lexer has found its end.
            while (range->isOpen() && document->scopes()->lastScopedOffset() < document->length()) {
                // Each step lexes 64 lines past the last lexed line, capped at the last line,
                // until the comment closes or the whole document is lexed.
                const int lexed = document->lineFromOffset(document->scopes()->lastScopedOffset());
                lexTo(document->offsetFromLine(std::min(lexed + 64, document->lineCount() - 1)));
            }
            spans << TextRange(range->start(), range->end());
        }
        return spans;
    };
    toggle(controller, definitions, blockComments);
}

void CommentCommand::toggle(TextEditorController* controller, const DefinitionLookup& definitions,
                            const BlockCommentLookup& blockComments) const
{
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    // Definitions are looked up for every range before any edit, at the original starts; found[i]
    // belongs to range i.
    QVector<QVector<Definition>> found;
    bool any = false;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        found << (definitions ? definitions(selection->constRange(i).start()) : QVector<Definition>());
        any = any || !found.last().isEmpty();
    }
    // When no range has a definition, nothing is edited and no undo group is opened.
    if (!any) {
        return;
    }
    // The ranges follow the edits made for the ranges before them, and
    // become the selection at the end.
    auto ranges = std::make_unique<DynamicTextRangeSet>(document, *selection, false, false);
    ranges->beginChanges();
    document->beginMergableUndoGroup(controller);
    // Only ranges that have a looked-up entry in found are processed.
    for (int i = 0; i < ranges->rangeCount() && i < found.size(); ++i) {
        const QVector<Definition>& rangeDefinitions = found.at(i);
        if (rangeDefinitions.isEmpty()) {
            continue;
        }
        TextRange& range = ranges->range(i);
        // The midpoint, 20 for a range of 10-30, is the offset tested for an enclosing block
        // comment; removing one ends the work for that range.
        if (removeBlockComment(document, (range.start() + range.end()) / 2, rangeDefinitions, blockComments)) {
            continue;
        }
        QVector<Definition> lineDefinitions;
        QVector<Definition> blockDefinitions;
        for (const Definition& definition : rangeDefinitions) {
            (definition.isBlock() ? blockDefinitions : lineDefinitions) << definition;
        }
        const bool useBlock = m_block ? !blockDefinitions.isEmpty() : lineDefinitions.isEmpty();
        if (useBlock) {
            wrapInBlockComment(document, range, blockDefinitions.first());
        } else {
            toggleLineComments(document, range, lineDefinitions, lineDefinitions.first());
        }
    }
    ranges->endChanges();
    // The dynamic set, moved by every edit, is copied into a new selection for the controller
    // before the undo group ends.
    controller->changeAndGiveTextSelection(new TextRangeSet(static_cast<const TextRangeSet&>(*ranges)), 0);
    document->endUndoGroup(0, true);
    controller->update();
}

} // namespace dirir
