/*
 * Keeps named key maps owned by the manager, fills the empty-named default map from a built-in
 * table or from key-map files, and joins multi-key sequences as they are typed. Every load goes
 * through getOrCreate, so a name keeps the same map and the same pointer for the manager's
 * lifetime. loadFile leaves one file's error text in m_lastErrorText, and loadDirectory gathers
 * those texts into one.
 */
#include "dirir/keymaps/textkeymapmanager.h"

#include "dirir/io/keymapparser.h"
#include "dirir/keymaps/texteditorkeymap.h"

#include <QDir>
#include <QFileInfo>

namespace dirir {

TextKeyMapManager::TextKeyMapManager()
{
    // Made here so that get(QString()) is never null, even before anything is loaded.
    getOrCreate(QString());
}

TextKeyMapManager::~TextKeyMapManager() = default;

TextEditorKeyMap* TextKeyMapManager::get(const QString& name) const
{
    // Uses find rather than operator[], so an unknown name is not inserted and never shows up in
    // names().
    const auto it = m_maps.find(name);
    return it == m_maps.end() ? nullptr : it->second.get();
}

TextEditorKeyMap* TextKeyMapManager::getOrCreate(const QString& name)
{
    // operator[] inserts a null pointer for a new name, and the check below fills it; an existing
    // map comes back unchanged, with its bindings.
    std::unique_ptr<TextEditorKeyMap>& map = m_maps[name];
    if (!map) {
        map = std::make_unique<TextEditorKeyMap>();
    }
    return map.get();
}

QStringList TextKeyMapManager::names() const
{
    QStringList result;
    // std::map iterates in key order, so the empty default name comes first, e.g. "", "emacs",
    // "vim".
    for (const auto& entry : m_maps) {
        result << entry.first;
    }
    return result;
}

const QVector<QPair<QString, QString>>& TextKeyMapManager::defaultBindings()
{
    // Each pair is (key text, command name), bound in this order. A later binding stands in front,
    // so a command listed twice prefers its last line: ins_newline prefers Shift+Return over
    // Enter, and copy prefers the standard "copy" key over Ctrl+Insert where the platform has one.
    static const QVector<QPair<QString, QString>> bindings = {
        {QStringLiteral("move_to_next_char"), QStringLiteral("goto_next_char")},
        {QStringLiteral("move_to_previous_char"), QStringLiteral("goto_prev_char")},
        {QStringLiteral("move_to_next_word"), QStringLiteral("goto_next_word")},
        {QStringLiteral("move_to_previous_word"), QStringLiteral("goto_prev_word")},
        {QStringLiteral("move_to_start_of_line"), QStringLiteral("goto_bol")},
        {QStringLiteral("move_to_end_of_line"), QStringLiteral("goto_eol")},
        {QStringLiteral("move_to_next_line"), QStringLiteral("goto_next_line")},
        {QStringLiteral("move_to_previous_line"), QStringLiteral("goto_prev_line")},
        {QStringLiteral("move_to_start_of_document"), QStringLiteral("goto_bof")},
        {QStringLiteral("move_to_end_of_document"), QStringLiteral("goto_eof")},
        {QStringLiteral("move_to_next_page"), QStringLiteral("goto_page_down")},
        {QStringLiteral("move_to_previous_page"), QStringLiteral("goto_page_up")},
        {QStringLiteral("select_next_char"), QStringLiteral("sel_next_char")},
        {QStringLiteral("select_previous_char"), QStringLiteral("sel_prev_char")},
        {QStringLiteral("select_next_word"), QStringLiteral("sel_next_word")},
        {QStringLiteral("select_previous_word"), QStringLiteral("sel_prev_word")},
        {QStringLiteral("select_start_of_line"), QStringLiteral("sel_to_bol")},
        {QStringLiteral("select_end_of_line"), QStringLiteral("sel_to_eol")},
        {QStringLiteral("select_next_line"), QStringLiteral("sel_to_next_line")},
        {QStringLiteral("select_previous_line"), QStringLiteral("sel_to_prev_Line")},
        {QStringLiteral("select_start_of_document"), QStringLiteral("sel_to_bof")},
        {QStringLiteral("select_end_of_document"), QStringLiteral("sel_to_eof")},
        {QStringLiteral("select_next_page"), QStringLiteral("sel_page_down")},
        {QStringLiteral("select_previous_page"), QStringLiteral("sel_page_up")},
        {QStringLiteral("select_all"), QStringLiteral("sel_all")},
        {QStringLiteral("Ctrl+L"), QStringLiteral("sel_line")},
        {QStringLiteral("Ctrl+Shift+L"), QStringLiteral("sel_prev_line")},
        {QStringLiteral("Meta+shift+Up"), QStringLiteral("add_caret_prev_line")},
        {QStringLiteral("Meta+shift+Down"), QStringLiteral("add_caret_next_line")},
        {QStringLiteral("Escape"), QStringLiteral("sel_reset")},
        {QStringLiteral("Ctrl+Alt+Up"), QStringLiteral("add_caret_prev_line")},
        {QStringLiteral("Ctrl+Alt+Down"), QStringLiteral("add_caret_next_line")},
        {QStringLiteral("Enter"), QStringLiteral("ins_newline")},
        {QStringLiteral("Return"), QStringLiteral("ins_newline")},
        {QStringLiteral("Shift+Enter"), QStringLiteral("ins_newline")},
        {QStringLiteral("Shift+Return"), QStringLiteral("ins_newline")},
        {QStringLiteral("Ctrl+Shift+Return"), QStringLiteral("ins_newline_before")},
        {QStringLiteral("Ctrl+Shift+Enter"), QStringLiteral("ins_newline_before")},
        {QStringLiteral("Ctrl+Enter"), QStringLiteral("ins_newline_after")},
        {QStringLiteral("Ctrl+Return"), QStringLiteral("ins_newline_after")},
        {QStringLiteral("Backspace"), QStringLiteral("del_left")},
        {QStringLiteral("Shift+Backspace"), QStringLiteral("del_left")},
        {QStringLiteral("Alt+Backspace"), QStringLiteral("del_word_left")},
        {QStringLiteral("Ctrl+Backspace"), QStringLiteral("del_line_left")},
        {QStringLiteral("Delete"), QStringLiteral("del_right")},
        {QStringLiteral("Alt+Delete"), QStringLiteral("del_word_right")},
        {QStringLiteral("Ctrl+Delete"), QStringLiteral("del_line_right")},
        {QStringLiteral("Tab"), QStringLiteral("tab")},
        {QStringLiteral("Shift+Tab"), QStringLiteral("tab_back")},
        {QStringLiteral("Shift+Backtab"), QStringLiteral("tab_back")},
        {QStringLiteral("Ctrl+]"), QStringLiteral("indent")},
        {QStringLiteral("Ctrl+["), QStringLiteral("outdent")},
        {QStringLiteral("Ctrl+Shift+D"), QStringLiteral("duplicate")},
        {QStringLiteral("Ctrl+/"), QStringLiteral("toggle_comment")},
        {QStringLiteral("Ctrl+Meta+/"), QStringLiteral("toggle_block_comment")},
        {QStringLiteral("undo"), QStringLiteral("undo")},
        {QStringLiteral("redo"), QStringLiteral("redo")},
        {QStringLiteral("Ctrl+U"), QStringLiteral("soft_undo")},
        {QStringLiteral("Ctrl+Shift+U"), QStringLiteral("soft_redo")},
        {QStringLiteral("Ctrl+Insert"), QStringLiteral("copy")},
        {QStringLiteral("Shift+Delete"), QStringLiteral("cut")},
        {QStringLiteral("Shift+Insert"), QStringLiteral("paste")},
        {QStringLiteral("copy"), QStringLiteral("copy")},
        {QStringLiteral("cut"), QStringLiteral("cut")},
        {QStringLiteral("paste"), QStringLiteral("paste")},
        {QStringLiteral("Ctrl+Shift+X,S"), QStringLiteral("debug_dump_scopes")},
        {QStringLiteral("Ctrl+Shift+X,R"), QStringLiteral("debug_rebuild_scopes")},
        {QStringLiteral("Ctrl+Shift+X,U"), QStringLiteral("debug_dump_undo_stack")},
        {QStringLiteral("Ctrl+Shift+X,C"), QStringLiteral("debug_dump_character_codes")},
        {QStringLiteral("Ctrl+E"), QStringLiteral("find_use_sel")},
        {QStringLiteral("find_next"), QStringLiteral("find_next_match")},
        {QStringLiteral("find_previous"), QStringLiteral("find_prev_match")},
        {QStringLiteral("Meta+S"), QStringLiteral("sel_next_match")},
        {QStringLiteral("Meta+Shift+S"), QStringLiteral("sel_prev_match")},
        {QStringLiteral("Ctrl+Shift+Meta+A"), QStringLiteral("sel_all_matches")},
        {QStringLiteral("Ctrl+D"), QStringLiteral("select_under_expand")},
        {QStringLiteral("Alt+F3"), QStringLiteral("select_all_under")},
        {QStringLiteral("Ctrl+Meta+Up"), QStringLiteral("move_lines_up")},
        {QStringLiteral("Ctrl+Meta+Down"), QStringLiteral("move_lines_down")},
    };
    return bindings;
}

void TextKeyMapManager::loadDefaults()
{
    TextEditorKeyMap* map = getOrCreate(QString());
    // Adds to whatever the map already holds and clears nothing, so after a failed default file
    // the bindings read before the error stay beside these.
    for (const auto& binding : defaultBindings()) {
        // A standard key this platform has no sequence for binds nothing.
        map->bind(binding.second, binding.first);
    }
}

bool TextKeyMapManager::loadFile(const QString& path)
{
    // Cleared first so that the text belongs to this file alone, which loadDirectory relies on.
    m_lastErrorText.clear();
    const QFileInfo info(path);
    // baseName stops at the first dot, so "vim.custom.json" loads into the map "vim" and
    // "default.json" into the default map.
    const QString baseName = info.baseName();
    const QString name = baseName == QLatin1String("default") ? QString() : baseName;
    KeyMapParser parser;
    // The map exists before parsing, so an unreadable file still leaves an empty map under its
    // name.
    const bool ok = parser.parseFile(path, getOrCreate(name));
    // Checked apart from ok, because a file that was read can report skipped entries and still
    // return true.
    if (!parser.errorText().isEmpty()) {
        m_lastErrorText = tr("Error reading key map %1: %2")
                              .arg(QDir::toNativeSeparators(info.absoluteFilePath()), parser.errorText().trimmed());
    }
    // Only the default map falls back to the built-in bindings.
    if (!ok && name.isEmpty()) {
        loadDefaults();
    }
    return ok;
}

bool TextKeyMapManager::loadDirectory(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists()) {
        // A folder that is not there must not leave the editor without keys.
        loadDefaults();
        m_lastErrorText = tr("Key map folder not found %1.").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        return false;
    }
    QStringList errors;
    bool ok = true;
    // Takes only regular files matching "*.json", sorted by name, so the order in which files are
    // applied is fixed.
    const QFileInfoList files = dir.entryInfoList(QStringList{QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // loadFile comes before the &&, so one failure does not short-circuit the loading of the
        // files after it.
        ok = loadFile(file.absoluteFilePath()) && ok;
        if (!m_lastErrorText.isEmpty()) {
            errors << m_lastErrorText;
        }
    }
    // Empty when no file reported anything. An empty folder gives true and, unlike a missing one,
    // adds no built-in bindings.
    m_lastErrorText = errors.join(QLatin1Char('\n'));
    return ok;
}

QString TextKeyMapManager::lastErrorText() const
{
    return m_lastErrorText;
}

QKeySequence TextKeyMapManager::concatenate(const QKeySequence& first, const QKeySequence& second)
{
    const int count = first.count() + second.count();
    // A QKeySequence holds at most four keys. Three pending keys plus a two-key second make five,
    // so second alone is returned and the sequence starts afresh.
    if (count >= 5) {
        return second;
    }
    // Unused slots stay 0, which is read as no key: Ctrl+Shift+X pending plus S gives
    // {Ctrl+Shift+X, S, 0, 0}, the sequence "Ctrl+Shift+X, S".
    int keys[4] = {0, 0, 0, 0};
    int n = 0;
    for (int i = 0; i < first.count(); ++i) {
        keys[n++] = first[uint(i)];
    }
    for (int i = 0; i < second.count(); ++i) {
        keys[n++] = second[uint(i)];
    }
    return QKeySequence(keys[0], keys[1], keys[2], keys[3]);
}

} // namespace dirir
