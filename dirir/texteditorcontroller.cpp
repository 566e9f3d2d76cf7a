/*
 * Binds one document to an optional widget. The controller owns the selection, layout cache,
 * dynamic range set and renderer, plus a searcher made on first use, and registers with the
 * document's undo stack so selection steps and soft undo reach it. Text edits go through
 * replaceRangeSet() inside an undo group, and selection moves through commands or SelectionChange
 * objects handed to the document. Text changes from any source arrive in onTextChanged() and shift
 * the carets, batched while the document replaces several ranges. Painting and scrolling calls do
 * nothing without a widget.
 */
#include "texteditorcontroller.h"

#include "dirir/commands/selectioncommand.h"
#include "dirir/commands/texteditorcommand.h"
#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/dirir.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/models/changes/changegroup.h"
#include "dirir/models/changes/selectionchange.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/dynamictextrangeset.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textsearcher.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorconfig.h"
#include "dirir/views/textlayoutcache.h"
#include "dirir/views/texteditorwidget.h"
#include "dirir/views/textrenderer.h"

#include <QAction>

#include <algorithm>

namespace dirir {

TextEditorController::TextEditorController(TextEditorWidget* widget, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
    , m_textRenderer(std::make_unique<TextRenderer>(this))
{
    // Connected before the first setTextDocument() below, so the renderer also hears about the
    // initial document.
    connect(this, &TextEditorController::textDocumentChanged, m_textRenderer.get(),
            &TextRenderer::textDocumentChanged);
    // The environment holds the commands and key maps every editor shares;
    // a controller without a widget needs them as much as one with.
    DIrir* environment = DIrir::instance();
    environment->initOnce();
    m_commandMap = environment->commandMap();
    // The key map registered under an empty name; neither map is owned, the lambda below nulls
    // both when the environment is destroyed, and createAction() and executeCommand(QString) check
    // for null.
    m_keyMap = environment->keyMapManager()->get(QString());
    connect(environment, &QObject::destroyed, this, [this] {
        m_keyMap = nullptr;
        m_commandMap = nullptr;
    });
    auto* document = new CharTextDocument;
    setTextDocument(document);
    // Ownership is taken after the switch; a later setTextDocument() with another document deletes
    // this one.
    m_ownedDocument.reset(document);
}

TextEditorController::~TextEditorController()
{
    // Disconnecting first keeps the destroyed handler of an owned document from building a
    // replacement document while the controller is torn down.
    disconnectDocument();
    // An owned document dies with the controller, so only a foreign document's undo stack has to
    // forget it.
    if (m_document && m_document != m_ownedDocument.get()) {
        m_document->textUndoStack()->unregisterController(this);
    }
    // The parts built on the document are released before the owned document, which goes last.
    m_dynamicRangeSet.reset();
    m_textSearcher.reset();
    m_textRenderer.reset();
    m_layoutCache.reset();
    m_textSelection.reset();
    m_ownedDocument.reset();
}

TextEditorWidget* TextEditorController::widget() const
{
    return m_widget;
}

TextDocument* TextEditorController::textDocument() const
{
    return m_document.data();
}

TextSelection* TextEditorController::textSelection() const
{
    return m_textSelection.get();
}

DynamicTextRangeSet* TextEditorController::dynamicTextRangeSet() const
{
    return m_dynamicRangeSet.get();
}

TextSearcher* TextEditorController::textSearcher()
{
    // Created on first use and kept across document switches.
    if (!m_textSearcher) {
        m_textSearcher = std::make_unique<TextSearcher>();
    }
    return m_textSearcher.get();
}

TextRenderer* TextEditorController::textRenderer() const
{
    return m_textRenderer.get();
}

TextLayoutCache* TextEditorController::layoutCache() const
{
    return m_layoutCache.get();
}

TextEditorKeyMap* TextEditorController::keyMap() const
{
    return m_keyMap;
}

void TextEditorController::setKeyMap(TextEditorKeyMap* keyMap)
{
    m_keyMap = keyMap;
}

TextEditorCommandMap* TextEditorController::commandMap() const
{
    return m_commandMap.data();
}

void TextEditorController::setCommandMap(TextEditorCommandMap* commandMap)
{
    m_commandMap = commandMap;
}

QAction* TextEditorController::createAction(const QString& commandName, const QString& text, QObject* parent)
{
    // The action carries the command name in its data, and triggering it runs executeCommand(),
    // which reads that name through sender(); the shortcut is taken once from the current key map.
    auto* action = new QAction(text, parent);
    if (m_keyMap) {
        const QKeySequence shortcut = m_keyMap->keySequenceForCommand(commandName);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
        }
    }
    action->setData(commandName);
    // The cast selects the no-argument overload among the three executeCommand() methods.
    connect(action, &QAction::triggered, this, static_cast<bool (TextEditorController::*)()>(&TextEditorController::executeCommand));
    return action;
}

int TextEditorController::caretScrollMode() const
{
    return m_caretScrollMode;
}

void TextEditorController::setCaretScrollMode(int mode)
{
    m_caretScrollMode = mode;
}

bool TextEditorController::scrollsCaretIntoView() const
{
    const int mode = caretScrollMode();
    // Mode 0 always scrolls, mode 1 only while the widget has focus; any other mode, or mode 1
    // without a widget, never does.
    return mode == 0 || (mode == 1 && m_widget && m_widget->hasFocus());
}

QString TextEditorController::statusText() const
{
    return m_statusText;
}

void TextEditorController::setTextDocument(TextDocument* document)
{
    // Null and the current document are ignored, so the selection and caches are not rebuilt
    // without need.
    if (!document || document == m_document) {
        return;
    }
    TextDocument* old = m_document.data();
    if (old) {
        disconnectDocument();
        // The old document's history must never reach back to this
        // controller once it edits something else.
        old->textUndoStack()->unregisterController(this);
    }
    // Everything bound to the old document goes, including replacements still waiting to be
    // followed, whose offsets belong to the old text.
    m_dynamicRangeSet.reset();
    m_layoutCache.reset();
    m_textSelection.reset();
    m_pendingReplacements.clear();

    m_document = document;
    m_layoutCache = std::make_unique<TextLayoutCache>(document, m_textRenderer.get());
    m_textSelection = std::make_unique<TextSelection>(this, document);
    // A new document starts with one empty caret at offset 0.
    m_textSelection->addRange(0, 0);
    m_dynamicRangeSet = std::make_unique<DynamicTextRangeSet>(document);
    // Registration puts this controller's undo position at the stack's document position.
    document->textUndoStack()->registerController(this);
    connectDocument();

    emit textDocumentChanged(old, document);
    // A previously owned document is deleted only after the switch, when its signals are already
    // disconnected, so its destroyed handler does not fire.
    if (m_ownedDocument && m_ownedDocument.get() != document) {
        m_ownedDocument.reset();
    }
}

void TextEditorController::connectDocument()
{
    TextDocument* document = m_document.data();
    connect(document, &TextDocument::textChanged, this, &TextEditorController::onTextChanged);
    connect(document, &TextDocument::rangeSetReplaced, this, &TextEditorController::followPendingReplacements);
    connect(document->lineDataManager(), &TextLineDataManager::lineDataChanged, this,
            &TextEditorController::onLineDataChanged);
    connect(document->config(), &TextEditorConfig::configChanged, this, &TextEditorController::updateAfterConfigChange);
    // The check ignores the destruction of a document that is no longer current. m_document is
    // cleared first so setTextDocument() neither disconnects from nor unregisters with the dying
    // document, and the fresh document becomes owned only after the switch.
    connect(document, &QObject::destroyed, this, [this, document] {
        // The document went away under us: continue on a fresh one of our own.
        if (m_document.data() != nullptr && m_document.data() != document) {
            return;
        }
        m_document = nullptr;
        m_dynamicRangeSet.reset();
        m_textSelection.reset();
        auto* fresh = new CharTextDocument;
        setTextDocument(fresh);
        m_ownedDocument.reset(fresh);
    });
}

void TextEditorController::disconnectDocument()
{
    TextDocument* document = m_document.data();
    if (!document) {
        return;
    }
    disconnect(document, nullptr, this, nullptr);
    disconnect(document->lineDataManager(), nullptr, this, nullptr);
    disconnect(document->config(), nullptr, this, nullptr);
}

// The carets follow every change of the text, whoever makes it (another
// controller, a direct replacement, undo and redo, setting the whole text),
// so they always stand inside the text. Two cases place the selection
// themselves: a replacement of this very selection, and an undo or redo of a
// step that restores it afterwards.
//
// The replacements of a range-set replacement of another set come in text
// order, many of them with many carets: they are taken together when it ends,
// in one pass over the selection instead of one per replacement.
void TextEditorController::onTextChanged(TextBufferChange change)
{
    if (m_widget) {
        m_widget->textChanged(change.offset());
    }
    TextDocument* document = textDocument();
    TextSelection* selection = textSelection();
    // Nothing is recorded while following is paused or while the document is replacing this very
    // selection, since that replacement places the selection itself.
    if (!selection || m_selectionFollowingPaused > 0 || document->isReplacingRangeSet(selection)) {
        return;
    }
    // Replacing 3 characters at offset 10 with 5 records {10, 3, 5}; during a multi-range
    // replacement entries pile up until rangeSetReplaced triggers followPendingReplacements().
    m_pendingReplacements.append({change.offset(), change.length(), change.textLength()});
    if (!document->isReplacingRanges()) {
        followPendingReplacements();
    }
}

void TextEditorController::followPendingReplacements()
{
    if (m_pendingReplacements.isEmpty()) {
        return;
    }
    if (TextSelection* selection = textSelection()) {
        // One replacement takes the single-change adjustment; several are applied by
        // adjustForReplacements() in one pass.
        if (m_pendingReplacements.size() == 1) {
            const TextRangeSetBase::Replacement& replacement = m_pendingReplacements.first();
            selection->adjustForChange(replacement.offset, replacement.removedLength, replacement.insertedLength,
                                       false, false);
        } else {
            selection->adjustForReplacements(m_pendingReplacements, false, false);
        }
    }
    m_pendingReplacements.clear();
}

void TextEditorController::pauseSelectionFollowing()
{
    // Pending changes are applied before pausing; changes made during the pause are not recorded
    // at all, so the caller places the selection itself.
    followPendingReplacements();
    ++m_selectionFollowingPaused;
}

void TextEditorController::resumeSelectionFollowing()
{
    // Calls pair with pauseSelectionFollowing(); the counter allows nested pauses.
    Q_ASSERT(m_selectionFollowingPaused > 0);
    --m_selectionFollowingPaused;
}

void TextEditorController::onSelectionChanged(TextRangeSet* oldRangeSet)
{
    Q_UNUSED(oldRangeSet)
    if (m_widget) {
        m_widget->selectionChanged();
    }
}

void TextEditorController::onLineDataChanged(int line, int length, int newLength)
{
    if (m_widget) {
        // The larger of the old and new extent is repainted, covering both.
        m_widget->updateLine(line, std::max(length, newLength));
    }
}

// Tab size, line spacing and the display of blanks all change the layouts.
void TextEditorController::updateAfterConfigChange()
{
    m_textRenderer->invalidateCaches();
    update();
}

void TextEditorController::updateStatusText(QString extraText)
{
    TextDocument* document = textDocument();
    QString text;
    if (!document->isPersisted()) {
        text += QStringLiteral("[*] ");
    }
    const TextSelection* selection = textSelection();
    // Several ranges show only their count; with no range, neither count nor position appears.
    if (selection->rangeCount() > 1) {
        text += tr("%1 ranges").arg(selection->rangeCount());
    } else if (selection->rangeCount() == 1) {
        const TextRange& range = selection->constRange(0);
        const int caret = range.caret();
        const int line = document->lineFromOffset(caret);
        text += tr("Line %1, Column %2").arg(line + 1).arg(document->columnFromOffsetAndLine(caret, line) + 1);
        if (document->config()->showOffset()) {
            text += tr(", Offset %1").arg(caret);
        }
        if (!range.isEmpty()) {
            text += tr(" | %1 chars selected").arg(range.length());
        } else {
            // The scope names at the caret come from the document's lexer;
            // a document without one has none.
            text += tr(" | scope: ") + tr(" (%1)").arg(document->scopes()->lastScopedOffset());
        }
    }
    // The extra text, such as the name of the command just run, comes last after a separator.
    if (!extraText.isEmpty()) {
        text += QStringLiteral(" | ") + extraText;
    }
    m_statusText = text;
    emit updateStatusTextSignal(text);
}

void TextEditorController::updateStatusText()
{
    updateStatusText(QString());
}

void TextEditorController::update()
{
    // Painting belongs to the widget; without one there is nothing to do.
    if (m_widget) {
        m_widget->updateComponents();
    }
}

void TextEditorController::scrollPositionVisible(int xPos, int yPos)
{
    // Scrolling belongs to the widget's scroll area; without one there is nothing to do.
    if (m_widget) {
        m_widget->scrollPositionVisible(xPos, yPos);
    }
}

void TextEditorController::scrollOffsetVisible(int offset)
{
    // The offset becomes a renderer position, which the widget then scrolls into view.
    const QPoint position = m_textRenderer->positionForOffset(offset);
    scrollPositionVisible(position.x(), position.y());
}

void TextEditorController::scrollCaretVisible()
{
    // Only the first range's caret is brought into view.
    if (textSelection()->rangeCount() > 0) {
        scrollOffsetVisible(textSelection()->constRange(0).caret());
    }
}

void TextEditorController::storeSelection(int coalesceId)
{
    // Records a copy of the current selection as a selection step even when nothing differs,
    // unlike giveSelectionIfChanged().
    changeAndGiveTextSelection(new TextRangeSet(static_cast<const TextRangeSet&>(*textSelection())), coalesceId);
}

void TextEditorController::replace(int offset, int length, QString text, int coalesceId)
{
    TextRangeSet rangeSet(textDocument());
    // A one-range set spanning offset to offset + length.
    rangeSet.addRange(offset, offset + length);
    replaceRangeSet(rangeSet, text, coalesceId);
}

void TextEditorController::replaceRangeSet(TextRangeSet& rangeSet, QString text, int coalesceId)
{
    replaceRangeSet(rangeSet, QStringList{text}, coalesceId);
}

void TextEditorController::replaceRangeSet(TextRangeSet& rangeSet, QStringList texts, int coalesceId)
{
    if (texts.isEmpty()) {
        return;
    }
    TextDocument* document = textDocument();
    // A replacement that changes no text records no document change, so the document stays
    // unmodified; only the ranges collapse to their ends.
    if (changesNothing(rangeSet, texts)) {
        collapseToEnds(rangeSet);
        return;
    }
    document->beginMergableUndoGroup(this);
    document->replaceRangeSet(rangeSet, texts);
    // The group is closed with coalesceId, so consecutive replacements handed over with the same
    // non-zero id can merge into one undo step.
    document->endUndoGroup(coalesceId);
    // The widget paints the changed text itself (TextEditorWidget::textChanged).
    if (m_widget) {
        m_widget->updateGeometryComponents();
        if (scrollsCaretIntoView()) {
            scrollCaretVisible();
        }
    }
}

bool TextEditorController::changesNothing(const TextRangeSet& rangeSet, const QStringList& texts) const
{
    TextDocument* document = textDocument();
    for (int i = 0; i < rangeSet.rangeCount(); ++i) {
        const TextRange& range = rangeSet.constRange(i);
        // Texts cycle over the ranges: with three ranges and two texts, range 2 gets text 0.
        if (!document->isNoOpReplacement(range.start(), range.length(), texts.at(i % texts.size()))) {
            return false;
        }
    }
    return true;
}

// A replacement that changes no text still leaves every range empty at its
// end; for the selection that is a selection step, not a document change, so
// the document stays unmodified and what was undone can still be redone.
void TextEditorController::collapseToEnds(TextRangeSet& rangeSet)
{
    const bool ownSelection = &rangeSet == textSelection();
    auto collapsed = std::make_unique<TextRangeSet>(static_cast<const TextRangeSetBase&>(rangeSet));
    collapsed->beginChanges();
    for (int i = 0; i < collapsed->rangeCount(); ++i) {
        const int end = collapsed->constRange(i).end();
        // Each range collapses to its end inside one change batch, for example 4..9 becomes 9..9.
        collapsed->range(i).set(end, end);
    }
    collapsed->endChanges();
    if (ownSelection) {
        // For the own selection the collapse is recorded as a selection step with coalesce id 0,
        // only if it differs; any other set is overwritten in place.
        giveSelectionIfChanged(std::move(collapsed), 0);
    } else {
        rangeSet = *collapsed;
    }
}

void TextEditorController::replaceSelection(QString text, int coalesceId)
{
    replaceRangeSet(*textSelection(), QStringList{text}, coalesceId);
}

void TextEditorController::replaceSelection(QStringList texts, int coalesceId)
{
    replaceRangeSet(*textSelection(), texts, coalesceId);
}

void TextEditorController::moveCaretTo(int line, int col, bool keepAnchors)
{
    TextDocument* document = textDocument();
    const int lineCount = document->lineCount();
    if (line < 0) {
        // Negative lines count from the end, so -1 is the last line; lines past either end are
        // clamped.
        line = std::max(lineCount + line, 0);
    }
    line = std::min(line, lineCount - 1);
    if (col < 0) {
        // Negative columns count back from lineLength(); the result is then kept within the line
        // without its newline.
        col = document->lineLength(line) + col;
    }
    col = std::clamp(col, 0, document->lineLengthWithoutNewline(line));
    moveCaretToOffset(document->offsetFromLine(line) + col, keepAnchors);
}

void TextEditorController::moveCaretToOffset(int offset, bool keepAnchors)
{
    // Runs through a command, so the before and after signals fire and the status text updates as
    // for any user command.
    SelectionCommand command(SelectionCommand::MoveCaretToExactOffset, offset, keepAnchors);
    executeCommand(&command);
}

void TextEditorController::addCaretAt(int line, int col)
{
    addCaretAtOffset(textDocument()->offsetFromLineAndColumn(line, col));
}

void TextEditorController::addCaretAtOffset(int offset)
{
    SelectionCommand command(SelectionCommand::AddCaretAtOffset, offset);
    executeCommand(&command);
}

void TextEditorController::giveSelectionIfChanged(std::unique_ptr<TextRangeSet> rangeSet, int coalesceId)
{
    // An equal set is dropped, so no empty selection step is recorded.
    if (rangeSet->equals(*textSelection())) {
        return;
    }
    changeAndGiveTextSelection(rangeSet.release(), coalesceId);
}

void TextEditorController::changeAndGiveTextSelection(TextRangeSet* rangeSet, int coalesceId)
{
    auto* change = new SelectionChange(this);
    change->setRangeSet(rangeSet);
    // The document executes the change, which sets this controller's selection, and records it as
    // a selection step of this controller.
    textDocument()->executeAndGiveChange(change, coalesceId);
}

void TextEditorController::undo(bool soft)
{
    // A soft undo passes this controller and steps back only its selection; a hard undo passes
    // null and reverts the selection steps above the last document change, then that change.
    textDocument()->textUndoStack()->undo(soft ? this : nullptr, soft);
}

void TextEditorController::redo(bool soft)
{
    textDocument()->textUndoStack()->redo(soft ? this : nullptr, soft);
}

void TextEditorController::beginUndoGroup(ChangeGroup* group)
{
    // A null group is replaced by a new ChangeGroup for this controller; the group passes to the
    // document.
    textDocument()->beginUndoGroup(group ? group : new ChangeGroup(this));
}

void TextEditorController::endUndoGroup(int coalesceId, bool flatten)
{
    textDocument()->endUndoGroup(coalesceId, flatten);
}

void TextEditorController::executeCommand(TextEditorCommand* textCommand)
{
    if (!textCommand) {
        return;
    }
    // Listeners hear of the command before and after it runs; the status text then shows its name.
    emit commandToBeExecuted(textCommand);
    textCommand->execute(this);
    emit commandExecuted(textCommand);
    updateStatusText(textCommand->name());
}

bool TextEditorController::executeCommand(QString name)
{
    // An unknown or empty name, or a missing command map, returns false without running anything.
    TextEditorCommand* command = m_commandMap && !name.isEmpty() ? m_commandMap->get(name) : nullptr;
    if (!command) {
        return false;
    }
    executeCommand(command);
    return true;
}

bool TextEditorController::executeCommand()
{
    // A call that does not come from a QAction returns false.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action) {
        return false;
    }
    return executeCommand(action->data().toString());
}

} // namespace dirir
