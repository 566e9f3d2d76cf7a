#ifndef DIRIR_COMMENTCOMMAND_H
#define DIRIR_COMMENTCOMMAND_H

#include "dirir/commands/texteditorcommand.h"
#include "dirir/models/textrange.h"

#include <QString>
#include <QVector>

#include <functional>

namespace dirir {

class TextDocument;

/// Toggles line or block comments on every range, with the comment markers
/// of the language at the range.
class CommentCommand : public TextEditorCommand
{
public:
    /// One way to comment in a language: a line comment (only a start text,
    /// "// ") or a block comment (start and end, "/*" and "*/").
    struct Definition
    {
        QString start;
        QString end;
        bool isBlock() const { return !end.isEmpty(); }
    };
    /// The definitions that apply at an offset, the preferred first.
    using DefinitionLookup = std::function<QVector<Definition>(int offset)>;
    /// The block comments that hold an offset, as spans of the text.
    using BlockCommentLookup = std::function<QVector<TextRange>(int offset)>;

    /// block: false for "toggle_comment", true for "toggle_block_comment".
    explicit CommentCommand(bool block);

    /// Toggles with the comment markers the environment's dynamic variables
    /// give the scopes at each range (none for plain text), and the block
    /// comments the lexer found.
    void execute(TextEditorController* controller) override;
    QString name() const override;

    bool isBlock() const;

    /// The toggling itself, with the definitions and existing block comments
    /// the lookups give, as one undo step. A range with no definition is left
    /// alone. A range inside a block comment of one of the definitions loses
    /// its markers. Otherwise a block definition wraps the range (a bare
    /// caret: its line) in the markers, and a line definition comments every
    /// line of the range after its indentation, or uncomments them when all
    /// are commented. Lines of blanks only are skipped while others have text,
    /// so toggling twice gives the text back.
    void toggle(TextEditorController* controller, const DefinitionLookup& definitions,
                const BlockCommentLookup& blockComments) const;

private:
    bool m_block;
};

} // namespace dirir

#endif // DIRIR_COMMENTCOMMAND_H
