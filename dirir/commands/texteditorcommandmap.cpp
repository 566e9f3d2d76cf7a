/*
 * Keeps the editor's named command objects in a std::map that owns them through unique_ptr, so
 * each name maps to at most one command, and a command is deleted when it is replaced or when the
 * map goes. add() is the only way in: registerDefaults() builds every built-in command with new
 * and passes it to add(). get() hands out a borrowed pointer that the map keeps owning. The map is
 * sorted by QString comparison, so names() comes out in that order, not in the order of
 * registration.
 */
#include "dirir/commands/texteditorcommandmap.h"

#include "dirir/commands/commentcommand.h"
#include "dirir/commands/copycommand.h"
#include "dirir/commands/cutcommand.h"
#include "dirir/commands/debugcommand.h"
#include "dirir/commands/duplicatecommand.h"
#include "dirir/commands/findcommand.h"
#include "dirir/commands/movelinecommand.h"
#include "dirir/commands/newlinecommand.h"
#include "dirir/commands/pastecommand.h"
#include "dirir/commands/redocommand.h"
#include "dirir/commands/removecommand.h"
#include "dirir/commands/selectioncommand.h"
#include "dirir/commands/tabcommand.h"
#include "dirir/commands/undocommand.h"

namespace dirir {

TextEditorCommandMap::TextEditorCommandMap(QObject* parent)
    : QObject(parent)
{
}

TextEditorCommandMap::~TextEditorCommandMap() = default;

bool TextEditorCommandMap::add(const QString& name, TextEditorCommand* command)
{
    // A null command is refused before the search below, so the map never holds an empty entry.
    if (!command) {
        return false;
    }
    // Linear search over every entry for this pointer: a command object may sit under one name
    // only, since two unique_ptrs owning it would delete it twice.
    for (const auto& entry : m_commands) {
        if (entry.second.get() == command) {
            // The same pointer under the same name counts as success with nothing changed, because
            // resetting the entry to the pointer it already holds would delete the object it
            // keeps. Under a different name the command is refused and stays with the caller.
            return entry.first == name;
        }
    }
    // operator[] creates an empty entry for a new name; for a known name reset() deletes the
    // previous command, so a pointer got earlier from get() for that name no longer holds.
    m_commands[name].reset(command);
    return true;
}

TextEditorCommand* TextEditorCommandMap::get(const QString& name) const
{
    const auto it = m_commands.find(name);
    // find() is used so that looking up an unknown name inserts nothing.
    return it == m_commands.end() ? nullptr : it->second.get();
}

QStringList TextEditorCommandMap::names() const
{
    QStringList result;
    for (const auto& entry : m_commands) {
        // std::map iterates by key, so the list is sorted, e.g. "copy" before "cut" before
        // "del_left".
        result << entry.first;
    }
    return result;
}

// Calling this again creates fresh objects and, through add(), deletes the ones registered before
// under the same names.
void TextEditorCommandMap::registerDefaults()
{
    using S = SelectionCommand;
    // Shortens the list below: each call builds a SelectionCommand from the type, the direction
    // (-1 and 1 pair up as previous and next) and whether the anchor stays, and registers it under
    // the Latin-1 name.
    const auto selection = [this](const char* name, S::SelectionType type, int direction, bool keepAnchor) {
        add(QString::fromLatin1(name), new SelectionCommand(type, direction, keepAnchor));
    };
    // The goto_ entries pass keepAnchor false, so the caret moves and any selection is dropped;
    // their sel_ counterparts further down pass true, so the anchor stays and the selection grows.
    // For characters the two sides use different types: MoveCaretOrCollapse here,
    // MoveCaretByCharacter for sel_next_char and sel_prev_char.
    selection("goto_next_char", S::MoveCaretOrCollapse, 1, false);
    selection("goto_prev_char", S::MoveCaretOrCollapse, -1, false);
    selection("goto_next_word", S::MoveCaretByWord, 1, false);
    selection("goto_prev_word", S::MoveCaretByWord, -1, false);
    selection("goto_bol", S::MoveCaretToLineBoundary, -1, false);
    selection("goto_eol", S::MoveCaretToLineBoundary, 1, false);
    selection("goto_next_line", S::MoveCaretByLine, 1, false);
    selection("goto_prev_line", S::MoveCaretByLine, -1, false);
    selection("goto_bof", S::MoveCaretToDocumentBegin, 0, false);
    selection("goto_eof", S::MoveCaretToDocumentEnd, 0, false);
    selection("goto_page_down", S::MoveCaretByPage, 1, false);
    selection("goto_page_up", S::MoveCaretByPage, -1, false);
    selection("sel_next_char", S::MoveCaretByCharacter, 1, true);
    selection("sel_prev_char", S::MoveCaretByCharacter, -1, true);
    selection("sel_next_word", S::MoveCaretByWord, 1, true);
    selection("sel_prev_word", S::MoveCaretByWord, -1, true);
    selection("sel_to_bol", S::MoveCaretToLineBoundary, -1, true);
    selection("sel_to_eol", S::MoveCaretToLineBoundary, 1, true);
    selection("sel_to_next_line", S::MoveCaretByLine, 1, true);
    selection("sel_to_prev_Line", S::MoveCaretByLine, -1, true);
    selection("sel_to_bof", S::MoveCaretToDocumentBegin, -1, true);
    selection("sel_to_eof", S::MoveCaretToDocumentEnd, 1, true);
    selection("sel_page_down", S::MoveCaretByPage, 1, true);
    selection("sel_page_up", S::MoveCaretByPage, -1, true);
    // These pass keepAnchor false; SelectFullLine and AddCaretByLine take their way from the sign
    // of the direction, as the pairs show.
    selection("sel_all", S::SelectAll, 0, false);
    selection("sel_word", S::SelectWord, 0, false);
    selection("sel_line", S::SelectFullLine, 1, false);
    selection("sel_prev_line", S::SelectFullLine, -1, false);
    selection("add_caret_prev_line", S::AddCaretByLine, -1, false);
    selection("add_caret_next_line", S::AddCaretByLine, 1, false);
    selection("sel_reset", S::ResetToSingleCaret, 0, false);

    // Each name gets its own object even where only a constructor argument differs, as with the
    // four TabCommand entries and the undo and redo pairs; the map reuses that object for every
    // execution, so a command keeps its setup in its members.
    add(QStringLiteral("ins_newline"), new NewlineCommand(NewlineCommand::AtCarets));
    add(QStringLiteral("ins_newline_before"), new NewlineCommand(NewlineCommand::BeforeLine));
    add(QStringLiteral("ins_newline_after"), new NewlineCommand(NewlineCommand::AfterLine));
    add(QStringLiteral("del_left"), new RemoveCommand(RemoveCommand::Character, RemoveCommand::Left));
    add(QStringLiteral("del_word_left"), new RemoveCommand(RemoveCommand::Word, RemoveCommand::Left));
    add(QStringLiteral("del_line_left"), new RemoveCommand(RemoveCommand::Line, RemoveCommand::Left));
    add(QStringLiteral("del_right"), new RemoveCommand(RemoveCommand::Character, RemoveCommand::Right));
    add(QStringLiteral("del_word_right"), new RemoveCommand(RemoveCommand::Word, RemoveCommand::Right));
    add(QStringLiteral("del_line_right"), new RemoveCommand(RemoveCommand::Line, RemoveCommand::Right));
    add(QStringLiteral("duplicate"), new DuplicateCommand);
    add(QStringLiteral("toggle_comment"), new CommentCommand(false));
    add(QStringLiteral("toggle_block_comment"), new CommentCommand(true));
    // The Tab keys pass tabKey true; indent and outdent pass false, which makes TabCommand always
    // work on whole lines.
    add(QStringLiteral("tab"), new TabCommand(TabCommand::Forward, true));
    add(QStringLiteral("tab_back"), new TabCommand(TabCommand::Back, true));
    add(QStringLiteral("indent"), new TabCommand(TabCommand::Forward, false));
    add(QStringLiteral("outdent"), new TabCommand(TabCommand::Back, false));
    // Soft undo and redo pass true; UndoCommand hands that flag on to the controller's undo().
    add(QStringLiteral("undo"), new UndoCommand(false));
    add(QStringLiteral("redo"), new RedoCommand(false));
    add(QStringLiteral("soft_undo"), new UndoCommand(true));
    add(QStringLiteral("soft_redo"), new RedoCommand(true));
    add(QStringLiteral("copy"), new CopyCommand);
    add(QStringLiteral("cut"), new CutCommand);
    add(QStringLiteral("paste"), new PasteCommand);
    add(QStringLiteral("debug_dump_scopes"), new DebugCommand(DebugCommand::DumpScopes));
    add(QStringLiteral("debug_rebuild_scopes"), new DebugCommand(DebugCommand::RebuildScopes));
    add(QStringLiteral("debug_dump_undo_stack"), new DebugCommand(DebugCommand::DumpUndoStack));
    add(QStringLiteral("debug_dump_character_codes"), new DebugCommand(DebugCommand::DumpCharacterCodes));
    add(QStringLiteral("find_use_sel"), new FindCommand(FindCommand::UseSelectionForFind));
    add(QStringLiteral("find_next_match"), new FindCommand(FindCommand::FindNext));
    add(QStringLiteral("find_prev_match"), new FindCommand(FindCommand::FindPrevious));
    add(QStringLiteral("sel_next_match"), new FindCommand(FindCommand::SelectNextMatch));
    add(QStringLiteral("sel_prev_match"), new FindCommand(FindCommand::SelectPreviousMatch));
    add(QStringLiteral("sel_all_matches"), new FindCommand(FindCommand::SelectAllMatches));
    add(QStringLiteral("select_under_expand"), new FindCommand(FindCommand::SelectUnderExpand));
    add(QStringLiteral("select_all_under"), new FindCommand(FindCommand::SelectAllUnder));
    add(QStringLiteral("move_lines_up"), new MoveLineCommand(-1));
    add(QStringLiteral("move_lines_down"), new MoveLineCommand(1));
}

} // namespace dirir
