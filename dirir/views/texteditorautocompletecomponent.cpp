/*
 * Shows the completion entries for the word before the first caret and puts the chosen entry in
 * place of that word. Each time the editor emits textKeyPressed, the word is read back from the
 * caret and the document's providers are asked for entries. The list is then filled and placed at
 * the word's start, or hidden when there are none. While the list is shown, an event filter on the
 * editor takes the keys that act on it before the editor sees them. m_prefix holds the word being
 * completed, and accept uses its length to select that word at each caret before replacing it.
 */
#include "dirir/views/texteditorautocompletecomponent.h"

#include "dirir/models/textautocompleteproviderlist.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorrenderer.h"
#include "dirir/views/textrenderer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace dirir {

TextEditorAutoCompleteComponent::TextEditorAutoCompleteComponent(TextEditorController* controller,
                                                                 TextEditorComponent* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_component(parent)
    , m_list(new QListWidget(this))
{
    // The layout has no margins, so the list fills the whole popup, which starts at 350 by 150
    // pixels.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    resize(350, 150);
    // Neither the popup nor the list takes the focus, so typing stays in the editor.
    setFocusPolicy(Qt::NoFocus);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    // The current entry looks selected although the list never has the focus.
    QPalette palette = m_list->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Each colour group gets the Active highlight brushes of the list's own palette.
        palette.setBrush(group, QPalette::Highlight, m_list->palette().brush(QPalette::Active, QPalette::Highlight));
        palette.setBrush(group, QPalette::HighlightedText,
                         m_list->palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
    m_list->setPalette(palette);
    connect(m_list, &QListWidget::itemClicked, this, &TextEditorAutoCompleteComponent::listItemClicked);
    connect(m_list, &QListWidget::entered, this, &TextEditorAutoCompleteComponent::selectItemOnHover);
    connect(parent, &TextEditorComponent::textKeyPressed, this, &TextEditorAutoCompleteComponent::textKeyPressed);
    // Event filters run before the editor's own event(), so Tab is caught here before it could
    // indent.
    parent->installEventFilter(this);
    hide();
}

TextEditorAutoCompleteComponent::~TextEditorAutoCompleteComponent() = default;

QListWidget* TextEditorAutoCompleteComponent::listWidget() const
{
    return m_list;
}

QString TextEditorAutoCompleteComponent::prefix() const
{
    return m_prefix;
}

// Chinese has no blanks between words: the scan stops after a word's worth
// of characters instead of running back through the whole line.
QString TextEditorAutoCompleteComponent::wordBefore(int offset) const
{
    // This bounds how far back the scan may go.
    constexpr int longestWord = 64;
    TextDocument* document = m_controller->textDocument();
    const QString stops = document->config()->whitespaceWithNewline() + document->config()->wordSeparators();
    const int lineStart = document->offsetFromLine(document->lineFromOffset(offset));
    // For example, with the line starting at 20 and offset 100, the limit is max(20, 36) = 36, so
    // at most 64 characters are read.
    const int limit = std::max(lineStart, offset - longestWord);
    int start = offset;
    // The character before start is tested, so a stop character right at the offset gives an empty
    // word.
    while (start > limit && !stops.contains(document->charAt(start - 1))) {
        --start;
    }
    return document->textPart(start, offset - start);
}

bool TextEditorAutoCompleteComponent::hasProviders() const
{
    auto* providers = m_controller->textDocument()->autoCompleteProviders();
    if (!providers) {
        return false;
    }
    // Any provider in the list means there is something to ask.
    if (providers->size() > 0) {
        return true;
    }
    // A fallback that is itself a provider list counts only if it holds providers; a fallback of
    // any other kind counts as it is.
    auto* fallback = dynamic_cast<TextAutoCompleteProviderList*>(providers->fallback());
    return providers->fallback() && (!fallback || fallback->size() > 0);
}

void TextEditorAutoCompleteComponent::textKeyPressed()
{
    const TextSelection* selection = m_controller->textSelection();
    // With no caret there is no word to complete.
    if (selection->rangeCount() == 0) {
        hide();
        return;
    }
    if (!hasProviders()) {
        // Nothing could be offered: the word is not even looked at.
        m_prefix.clear();
        hide();
        return;
    }
    TextDocument* document = m_controller->textDocument();
    // Only the first caret's word is looked up, even with several carets.
    const int caret = selection->constRange(0).caret();
    m_prefix = wordBefore(caret);
    QStringList entries;
    // An empty word asks no provider.
    if (!m_prefix.isEmpty() && document->autoCompleteProviders()) {
        entries = document->autoCompleteProviders()->findAutoCompletionList(document, caret, m_prefix);
    }
    if (entries.isEmpty()) {
        m_prefix.clear();
        hide();
        return;
    }
    m_list->clear();
    m_list->addItems(entries);
    // The first entry starts out current, so Tab, Return or Enter take it straight away.
    m_list->setCurrentRow(0);
    // Below the caret's line, where the word starts (beside its column in
    // vertical mode).
    const QRect start = m_component->renderer()->caretRect(caret - m_prefix.size());
    const bool vertical = m_component->renderer()->isVertical();
    move(vertical ? QPoint(start.right() + 1, start.top()) : QPoint(start.left(), start.bottom() + 1));
    // Raised so the popup is drawn above the editor's other children.
    raise();
    show();
}

void TextEditorAutoCompleteComponent::listItemClicked(QListWidgetItem* item)
{
    if (item) {
        accept(item->text());
    }
}

void TextEditorAutoCompleteComponent::selectItemOnHover(QModelIndex modelIndex)
{
    // Hovering makes an entry current, so a following Return takes the entry under the mouse.
    m_list->setCurrentIndex(modelIndex);
}

// Every caret takes the entry in place of the word typed before it.
void TextEditorAutoCompleteComponent::accept(const QString& entry)
{
    // The length is read before m_prefix is cleared, since the new ranges are built from it.
    const int length = m_prefix.size();
    hide();
    m_prefix.clear();
    TextDocument* document = m_controller->textDocument();
    auto words = std::make_unique<TextRangeSet>(document);
    const TextSelection* selection = m_controller->textSelection();
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        // The anchor stays where it is and the caret moves back over the word. For example, a
        // plain caret at 57 with the word "fo" becomes the range from 57 to 55, and the replace
        // then puts the entry over "fo". A range that already had a selection keeps its anchor, so
        // its selected text is replaced too. The value is clamped so it never goes below 0.
        words->addRange(range.anchor(), std::max(range.caret() - length, 0));
    }
    // The controller is given ownership of the set, which is why it is released here.
    m_controller->changeAndGiveTextSelection(words.release());
    m_controller->replaceSelection(entry, 0);
    m_controller->updateStatusText(QString());
}

bool TextEditorAutoCompleteComponent::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the editor are filtered, and only while the list is showing.
    if (watched != m_component || event->type() != QEvent::KeyPress || !isVisible()) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Letters and digits go on to the editor, whose typing emits textKeyPressed again, so the list
    // follows the longer word.
    if (!text.isEmpty() && text.at(0).isLetterOrNumber()) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        hide();
        m_prefix.clear();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The list never has the focus, so a copy of the key is sent to it directly. Returning
        // true keeps the editor from moving its caret as well.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_list, &copy);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current entry, the key falls through and closes the list like any other key.
        if (QListWidgetItem* current = m_list->currentItem()) {
            accept(current->text());
            return true;
        }
        break;
    default:
        break;
    }
    // The list closes and the key still goes on to the editor, which does its usual work.
    hide();
    m_prefix.clear();
    return false;
}

} // namespace dirir
