/*
 * Maps command names to key sequences and resolves lookups through a chain of parent maps, so a
 * map can override or add to the ones above it. bind runs each key text through parseKeyText. That
 * accepts a name from standardKeyNames or portable key text such as "Ctrl+Shift+S", and refuses
 * anything that cannot be typed. findCommand and keySequenceForCommand search this map first, then
 * each parent in turn; keySequencesForCommand and bindingCount see this map only. setParent keeps
 * the chain free of cycles.
 */
#include "dirir/keymaps/texteditorkeymap.h"

#include <QGuiApplication>

namespace dirir {

TextEditorKeyMap::TextEditorKeyMap(TextEditorKeyMap* parent)
    : m_parent(parent)
{
}

TextEditorKeyMap::~TextEditorKeyMap() = default;

TextEditorKeyMap* TextEditorKeyMap::parent() const
{
    return m_parent;
}

bool TextEditorKeyMap::setParent(TextEditorKeyMap* parent)
{
    // Walks up from the new parent; meeting this map means it would become its own ancestor and
    // lookups would loop forever. Example: with A's parent set to B, B.setParent(A) meets B as A's
    // parent and is refused. A null parent always succeeds.
    for (const TextEditorKeyMap* map = parent; map; map = map->m_parent) {
        if (map == this) {
            return false;
        }
    }
    m_parent = parent;
    return true;
}

const QHash<QString, QKeySequence::StandardKey>& TextEditorKeyMap::standardKeyNames()
{
    // Built once on first call and then shared; names are lower case with underscores and must
    // match exactly, so "save_as" works and "SaveAs" does not.
    static const QHash<QString, QKeySequence::StandardKey> names = {
        {QStringLiteral("unknown_key"), QKeySequence::UnknownKey},
        {QStringLiteral("help_contents"), QKeySequence::HelpContents},
        {QStringLiteral("whats_this"), QKeySequence::WhatsThis},
        {QStringLiteral("open"), QKeySequence::Open},
        {QStringLiteral("close"), QKeySequence::Close},
        {QStringLiteral("save"), QKeySequence::Save},
        {QStringLiteral("new"), QKeySequence::New},
        {QStringLiteral("delete"), QKeySequence::Delete},
        {QStringLiteral("cut"), QKeySequence::Cut},
        {QStringLiteral("copy"), QKeySequence::Copy},
        {QStringLiteral("paste"), QKeySequence::Paste},
        {QStringLiteral("undo"), QKeySequence::Undo},
        {QStringLiteral("redo"), QKeySequence::Redo},
        {QStringLiteral("back"), QKeySequence::Back},
        {QStringLiteral("forward"), QKeySequence::Forward},
        {QStringLiteral("refresh"), QKeySequence::Refresh},
        {QStringLiteral("zoom_in"), QKeySequence::ZoomIn},
        {QStringLiteral("zoom_out"), QKeySequence::ZoomOut},
        {QStringLiteral("print"), QKeySequence::Print},
        {QStringLiteral("add_tab"), QKeySequence::AddTab},
        {QStringLiteral("next_child"), QKeySequence::NextChild},
        {QStringLiteral("previous_child"), QKeySequence::PreviousChild},
        {QStringLiteral("find"), QKeySequence::Find},
        {QStringLiteral("find_next"), QKeySequence::FindNext},
        {QStringLiteral("find_previous"), QKeySequence::FindPrevious},
        {QStringLiteral("replace"), QKeySequence::Replace},
        {QStringLiteral("select_all"), QKeySequence::SelectAll},
        {QStringLiteral("bold"), QKeySequence::Bold},
        {QStringLiteral("italic"), QKeySequence::Italic},
        {QStringLiteral("underline"), QKeySequence::Underline},
        {QStringLiteral("move_to_next_char"), QKeySequence::MoveToNextChar},
        {QStringLiteral("move_to_previous_char"), QKeySequence::MoveToPreviousChar},
        {QStringLiteral("move_to_next_word"), QKeySequence::MoveToNextWord},
        {QStringLiteral("move_to_previous_word"), QKeySequence::MoveToPreviousWord},
        {QStringLiteral("move_to_next_line"), QKeySequence::MoveToNextLine},
        {QStringLiteral("move_to_previous_line"), QKeySequence::MoveToPreviousLine},
        {QStringLiteral("move_to_next_page"), QKeySequence::MoveToNextPage},
        {QStringLiteral("move_to_previous_page"), QKeySequence::MoveToPreviousPage},
        {QStringLiteral("move_to_start_of_line"), QKeySequence::MoveToStartOfLine},
        {QStringLiteral("move_to_end_of_line"), QKeySequence::MoveToEndOfLine},
        {QStringLiteral("move_to_start_of_block"), QKeySequence::MoveToStartOfBlock},
        {QStringLiteral("move_to_end_of_block"), QKeySequence::MoveToEndOfBlock},
        {QStringLiteral("move_to_start_of_document"), QKeySequence::MoveToStartOfDocument},
        {QStringLiteral("move_to_end_of_document"), QKeySequence::MoveToEndOfDocument},
        {QStringLiteral("select_next_char"), QKeySequence::SelectNextChar},
        {QStringLiteral("select_previous_char"), QKeySequence::SelectPreviousChar},
        {QStringLiteral("select_next_word"), QKeySequence::SelectNextWord},
        {QStringLiteral("select_previous_word"), QKeySequence::SelectPreviousWord},
        {QStringLiteral("select_next_line"), QKeySequence::SelectNextLine},
        {QStringLiteral("select_previous_line"), QKeySequence::SelectPreviousLine},
        {QStringLiteral("select_next_page"), QKeySequence::SelectNextPage},
        {QStringLiteral("select_previous_page"), QKeySequence::SelectPreviousPage},
        {QStringLiteral("select_start_of_line"), QKeySequence::SelectStartOfLine},
        {QStringLiteral("select_end_of_line"), QKeySequence::SelectEndOfLine},
        {QStringLiteral("select_start_of_block"), QKeySequence::SelectStartOfBlock},
        {QStringLiteral("select_end_of_block"), QKeySequence::SelectEndOfBlock},
        {QStringLiteral("select_start_of_document"), QKeySequence::SelectStartOfDocument},
        {QStringLiteral("select_end_of_document"), QKeySequence::SelectEndOfDocument},
        {QStringLiteral("delete_start_of_word"), QKeySequence::DeleteStartOfWord},
        {QStringLiteral("delete_end_of_word"), QKeySequence::DeleteEndOfWord},
        {QStringLiteral("delete_end_of_line"), QKeySequence::DeleteEndOfLine},
        {QStringLiteral("insert_paragraph_separator"), QKeySequence::InsertParagraphSeparator},
        {QStringLiteral("insert_line_separator"), QKeySequence::InsertLineSeparator},
        {QStringLiteral("save_as"), QKeySequence::SaveAs},
        {QStringLiteral("preferences"), QKeySequence::Preferences},
        {QStringLiteral("quit"), QKeySequence::Quit},
        {QStringLiteral("full_screen"), QKeySequence::FullScreen},
    };
    return names;
}

// Qt reads a key name it does not know as Qt::Key_unknown instead of failing,
// and a text of modifiers alone as a key without a key; neither can ever be
// typed, so such a text reads as nothing.
QKeySequence TextEditorKeyMap::parseKeyText(const QString& keyText)
{
    const auto standard = standardKeyNames().constFind(keyText);
    if (standard != standardKeyNames().constEnd()) {
        // The platform's standard keys come from its theme, which only a GUI
        // application has (without one Qt crashes looking them up).
        if (standard.value() == QKeySequence::UnknownKey || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            return QKeySequence();
        }
        // Qt takes the binding from the platform, so the same name can mean different keys on
        // different platforms.
        return QKeySequence(standard.value());
    }
    // PortableText reads English modifier names such as "Ctrl+S" whatever the user's language;
    // comma-separated chords such as "Ctrl+K, Ctrl+C" give a sequence of several keys.
    const QKeySequence sequence = QKeySequence::fromString(keyText, QKeySequence::PortableText);
    for (int i = 0; i < sequence.count(); ++i) {
        // Each entry packs modifiers and key into one int, and masking out the modifiers leaves
        // the key alone. One bad chord rejects the whole text: "Ctrl+K, Ctrl+Foo" gives nothing,
        // not "Ctrl+K".
        const int key = sequence[uint(i)] & ~int(Qt::KeyboardModifierMask);
        if (key == 0 || key == Qt::Key_unknown) {
            return QKeySequence();
        }
    }
    return sequence;
}

bool TextEditorKeyMap::bind(const QString& commandName, const QString& keyText)
{
    const QKeySequence sequence = parseKeyText(keyText);
    // An empty result covers both unreadable text and an unusable standard key; the map is then
    // left unchanged.
    if (sequence.isEmpty()) {
        return false;
    }
    m_bindings.insert(commandName, sequence);
    return true;
}

QString TextEditorKeyMap::findCommand(const QKeySequence& typed, QKeySequence::SequenceMatch* match) const
{
    QKeySequence::SequenceMatch result = QKeySequence::NoMatch;
    QString command;
    // An empty sequence would be a prefix of every binding.
    if (!typed.isEmpty()) {
        // This map is searched before its parents, so its bindings shadow theirs. Within one map
        // the bindings are visited in the container's order, and the first one that matches at
        // all, partly or fully, is taken.
        for (const TextEditorKeyMap* map = this; map; map = map->m_parent) {
            for (auto it = map->m_bindings.cbegin(); it != map->m_bindings.cend(); ++it) {
                // typed.matches(binding) gives PartialMatch when typed is a strict prefix of the
                // binding, so "Ctrl+K" against "Ctrl+K, Ctrl+C" is partial.
                const QKeySequence::SequenceMatch found = typed.matches(it.value());
                if (found != QKeySequence::NoMatch) {
                    result = found;
                    command = it.key();
                    break;
                }
            }
            if (result != QKeySequence::NoMatch) {
                break;
            }
        }
    }
    // match may be null when only the command is wanted; without a match the command is empty and
    // *match is NoMatch.
    if (match) {
        *match = result;
    }
    return command;
}

QKeySequence TextEditorKeyMap::keySequenceForCommand(const QString& commandName) const
{
    // The nearest map that binds the command wins, so a child's binding hides its parent's.
    for (const TextEditorKeyMap* map = this; map; map = map->m_parent) {
        const auto it = map->m_bindings.constFind(commandName);
        if (it != map->m_bindings.cend()) {
            return it.value();
        }
    }
    return QKeySequence();
}

QList<QKeySequence> TextEditorKeyMap::keySequencesForCommand(const QString& commandName) const
{
    // Holds only this map's own bindings without its parents', unlike keySequenceForCommand.
    return m_bindings.values(commandName);
}

int TextEditorKeyMap::bindingCount() const
{
    // Counts this map's own bindings only, not its parents'.
    return m_bindings.size();
}

} // namespace dirir
