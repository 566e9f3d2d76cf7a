/*
 * This is the editing surface. It turns key presses into keymap commands or typed text, mouse
 * actions into caret moves and selections, and input-method events into edits, all through the
 * controller, and it paints itself through its own renderer. Keys gather in a pending sequence
 * until the keymap matches a binding exactly or not at all, and in vertical mode the character
 * moves and line moves swap their keys before matching. A timer repaints only around the carets so
 * they blink, and focus changes start and stop that blink. After each edit from typing or
 * composing it emits textKeyPressed, which the completion list listens to.
 */
#include "dirir/views/texteditorcomponent.h"

#include "dirir/commands/selectioncommand.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorrenderer.h"
#include "dirir/views/texteditorscrollarea.h"
#include "dirir/views/textrenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <QTimer>

#include <algorithm>

namespace dirir {

namespace {

// Id of typed text (one undo step per word), and of a middle-button paste.
constexpr int typingCoalesceId = 196608;
constexpr int middlePasteCoalesceId = 589824;
// The surrounding text given to input methods reaches this far around the caret.
constexpr int surroundingReach = 500;

// A pair of standard key bindings whose keys are swapped in vertical mode.
struct Exchange
{
    // The move along the text: by character.
    QKeySequence::StandardKey along;
    // The move across the lines: by line.
    QKeySequence::StandardKey across;
};

// In vertical mode the text runs downwards and the lines follow each other
// to the right: character moves and line moves trade their keys.
const Exchange verticalExchanges[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::MoveToNextLine},
    {QKeySequence::MoveToPreviousChar, QKeySequence::MoveToPreviousLine},
    {QKeySequence::SelectNextChar, QKeySequence::SelectNextLine},
    {QKeySequence::SelectPreviousChar, QKeySequence::SelectPreviousLine},
};

// Milliseconds since the epoch, the clock the blink is started and drawn against.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

TextEditorComponent::TextEditorComponent(TextEditorController* controller, TextEditorScrollArea* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_caretTimer(new QTimer(this))
    , m_renderer(std::make_unique<TextEditorRenderer>(this))
    , m_selectWord(std::make_unique<SelectionCommand>(SelectionCommand::SelectWord))
{
    // The widget grows into the scroll area's viewport beyond its own minimum size.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setAutoFillBackground(false);
    // The renderer paints every pixel of the update rectangle, so Qt does not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Key compression lets fast repeated typing arrive as fewer events with longer text.
    setAttribute(Qt::WA_KeyCompression);
    // Input method events reach the widget only with this attribute set.
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::WheelFocus);
    setInputMethodHints(Qt::ImhMultiLine);
    setCursor(Qt::IBeamCursor);
    connect(m_caretTimer, &QTimer::timeout, this, &TextEditorComponent::repaintCarets);
    // The timer runs from construction, and focus decides whether the blink is shown.
    restartCaretTimer();
}

TextEditorComponent::~TextEditorComponent() = default;

TextEditorController* TextEditorComponent::controller() const
{
    return m_controller;
}

TextEditorRenderer* TextEditorComponent::renderer() const
{
    return m_renderer.get();
}

QKeySequence TextEditorComponent::pendingKeySequence() const
{
    // Holds the keys of a multi-key binding typed so far; it is empty when none is pending.
    return m_pendingKeys;
}

QTimer* TextEditorComponent::caretTimer() const
{
    return m_caretTimer;
}

void TextEditorComponent::restartCaretTimer()
{
    // The timer ticks twice per blink period. For example, a period of 1000 ticks every 500 ms, so
    // both the on and off phases get repainted. A period of 0 or less stops it.
    const int period = m_controller->textRenderer()->caretBlinkPeriod();
    if (period > 0) {
        m_caretTimer->start(period / 2);
    } else {
        m_caretTimer->stop();
    }
}

void TextEditorComponent::selectionChanged()
{
    restartCaretTimer();
    TextRenderer* renderer = m_controller->textRenderer();
    if (renderer->isBlinking()) {
        // The blink restarts from now, so a moved caret begins a fresh phase.
        renderer->startBlinking(now());
    }
    update();
    if (hasFocus()) {
        // The input method is told that the caret and selection have moved.
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    }
}

// The timer only repaints around the carets; the blink state decides
// whether they are drawn. Focus changes start or stop the blink here too.
void TextEditorComponent::repaintCarets()
{
    // The blink state follows the focus. When it already matches and the widget has no focus,
    // there are no blinking carets to repaint.
    TextRenderer* renderer = m_controller->textRenderer();
    const bool focused = hasFocus();
    if (focused != renderer->isBlinking()) {
        if (focused) {
            renderer->startBlinking(now());
        } else {
            renderer->stopBlinking();
        }
    } else if (!focused) {
        return;
    }
    const TextSelection* selection = m_controller->textSelection();
    // With ten or more carets, one full repaint replaces that many small ones.
    if (selection->rangeCount() >= 10) {
        update();
        return;
    }
    for (int i = 0; i < selection->rangeCount(); ++i) {
        // This repaints a band 8 pixels long around each caret.
        updateAreaAroundOffset(selection->constRange(i).caret(), 8);
    }
}

void TextEditorComponent::updateLineAtOffset(int offset)
{
    TextDocument* document = m_controller->textDocument();
    // The offset is clamped to the document so an out-of-range offset still names a line.
    updateLine(document->lineFromOffset(std::clamp(offset, 0, document->length())), 0);
}

// A rectangle across the caret's line, width pixels along the text,
// centred on the offset (turned in vertical mode).
void TextEditorComponent::updateAreaAroundOffset(int offset, int width)
{
    // The rectangle is at least two pixels longer than the caret. For example, a caret at x = 100
    // with width 8 gives the rectangle from 96 to 104.
    const QRect caret = m_renderer->caretRect(offset);
    width = std::max(width, TextEditorRenderer::caretWidth + 2);
    if (m_renderer->isVertical()) {
        update(QRect(caret.x(), caret.y() - width / 2, caret.width(), width));
    } else {
        update(QRect(caret.x() - width / 2, caret.y(), width, caret.height()));
    }
}

// From the line's first visual line to the end of the surface: the line is
// not laid out just to know how far it reaches.
void TextEditorComponent::updateLine(int line, int length)
{
    Q_UNUSED(length)
    TextRenderer* renderer = m_controller->textRenderer();
    // A wrapped line starts at its first visual line.
    const int from = renderer->lineAxisPositionOfVisualLine(renderer->firstVisualLine(line));
    if (m_renderer->isVertical()) {
        // In vertical mode, lines follow along x, so the area runs to the right edge. When the
        // line lies beyond the edge, the extent is clamped to 0.
        update(QRect(from, 0, std::max(width() - from, 0), height()));
    } else {
        update(QRect(0, from, width(), std::max(height() - from, 0)));
    }
}

bool TextEditorComponent::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would move the focus on Tab or Backtab, so the key is handed to
        // keyPressEvent directly.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab indents here; it does not move the focus.
            keyPressEvent(key);
            return true;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Keys the editor binds or types are the editor's, not the shortcuts
        // of the window around it (Delete, the clipboard keys ...).
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting a ShortcutOverride makes Qt deliver the key as a KeyPress here instead of
        // firing the window's shortcut.
        QKeySequence::SequenceMatch match = QKeySequence::NoMatch;
        if (TextEditorKeyMap* map = m_controller->keyMap()) {
            // The key is tried after any pending keys, so the later key of a multi-key binding is
            // claimed too.
            map->findCommand(TextKeyMapManager::concatenate(m_pendingKeys, QKeySequence(keyOf(key))), &match);
        }
        // While a sequence is pending, every key belongs to it.
        if (match != QKeySequence::NoMatch || !m_pendingKeys.isEmpty() || typesText(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TextEditorComponent::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The current time lets the renderer draw the carets in their blink phase.
    m_renderer->render(&painter, event->rect(), now());
}

int TextEditorComponent::keyOf(const QKeyEvent* event) const
{
    // Only these four modifiers are kept, so flags such as the keypad one do not stop a binding
    // from matching.
    const int modifiers =
        int(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Key and modifiers are combined into the single int a QKeySequence key is made from.
    const int key = event->key() | modifiers;
    if (!m_renderer->isVertical()) {
        return key;
    }
    const QKeySequence typed(key);
    for (const Exchange& exchange : verticalExchanges) {
        const QList<QKeySequence> along = QKeySequence::keyBindings(exchange.along);
        const QList<QKeySequence> across = QKeySequence::keyBindings(exchange.across);
        // The typed key is looked up among the platform's bindings. For example, where Right is a
        // binding of MoveToNextChar, in vertical mode it is given as the first key of
        // MoveToNextLine's first binding.
        if (along.contains(typed) && !across.isEmpty()) {
            return across.first()[0];
        }
        if (across.contains(typed) && !along.isEmpty()) {
            return along.first()[0];
        }
    }
    return key;
}

// Text typed with Control or Meta held is a command key, except Control+Alt
// (AltGr on many keyboards), which types its character unless that is an
// ASCII capital (Control+Alt+Shift+letter) or a code point with no character.
bool TextEditorComponent::typesText(const QKeyEvent* event) const
{
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.at(0);
    // Keys such as Backspace or Return give control characters, which are not text.
    if (first.category() == QChar::Other_Control) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only exactly Control+Alt, with no Meta, may still type.
        if (held != (Qt::ControlModifier | Qt::AltModifier)) {
            return false;
        }
        // Control+Alt+Shift+letter gives the capital itself, which is taken as a command.
        if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
            return false;
        }
        // A code point above ASCII that Unicode leaves unassigned is no character to type.
        if (first.unicode() >= 128 && first.category() == QChar::Other_NotAssigned) {
            return false;
        }
    }
    return true;
}

void TextEditorComponent::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A modifier pressed on its own must not join the pending sequence.
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_unknown) {
        event->ignore();
        return;
    }
    // This records whether a sequence was already under way, before the key is added.
    const bool wasPending = !m_pendingKeys.isEmpty();
    m_pendingKeys = TextKeyMapManager::concatenate(m_pendingKeys, QKeySequence(keyOf(event)));
    QKeySequence::SequenceMatch match = QKeySequence::NoMatch;
    QString command;
    if (TextEditorKeyMap* map = m_controller->keyMap()) {
        command = map->findCommand(m_pendingKeys, &match);
    }
    // The key may start a longer binding, so the component waits for the next key.
    if (match == QKeySequence::PartialMatch) {
        event->accept();
        return;
    }
    // Any result other than a partial match ends the sequence.
    m_pendingKeys = QKeySequence();
    if (match == QKeySequence::ExactMatch) {
        m_controller->executeCommand(command);
        event->accept();
        return;
    }
    // A key that ends an unknown sequence is swallowed, not typed.
    if (wasPending) {
        // The end of a sequence no binding has: nothing happens.
        event->accept();
        return;
    }
    if (!typesText(event)) {
        // Ignored so the key goes up to the parent widgets.
        event->ignore();
        return;
    }
    typeText(event->text());
    event->accept();
}

void TextEditorComponent::typeText(const QString& text)
{
    TextDocument* document = m_controller->textDocument();
    // With word undo, a space starts a new undo step before it is inserted. For example, typing
    // "foo bar" undoes " bar" first and then "foo".
    if (document->config()->wordUndo() && text == QLatin1String(" ")) {
        document->textUndoStack()->resetCoalesceIds();
    }
    m_controller->replaceSelection(text, typingCoalesceId);
    m_controller->updateStatusText(QString());
    // This is emitted after the edit, so the completion list reads the word as it now is.
    emit textKeyPressed();
}

void TextEditorComponent::lineAndColumnAt(const QPoint& point, int* line, int* column) const
{
    m_controller->textRenderer()->lineAndColumnAt(point, line, column);
}

bool TextEditorComponent::isPressingMouse() const
{
    return m_pressingMouse;
}

void TextEditorComponent::mousePressEvent(QMouseEvent* event)
{
    // The flag is true only while this handler runs and is reset when it returns, however it
    // returns.
    const QScopedValueRollback<bool> pressing(m_pressingMouse, true);
    int line = 0;
    int column = 0;
    lineAndColumnAt(event->pos(), &line, &column);
    if (event->button() == Qt::LeftButton) {
        // Control adds a caret, and Shift extends the selection to the click.
        if (event->modifiers() & Qt::ControlModifier) {
            m_controller->addCaretAt(line, column);
        } else {
            m_controller->moveCaretTo(line, column, event->modifiers() & Qt::ShiftModifier);
        }
        event->accept();
        return;
    }
    // The middle button pastes the clipboard's selection text only where the platform has one. The
    // caret moves there first, without extending the selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        m_controller->moveCaretTo(line, column, false);
        m_controller->replaceSelection(QGuiApplication::clipboard()->text(QClipboard::Selection),
                                       middlePasteCoalesceId);
        m_controller->updateStatusText(QString());
        event->accept();
        return;
    }
    // Other buttons get the default handling.
    QWidget::mousePressEvent(event);
}

void TextEditorComponent::mouseMoveEvent(QMouseEvent* event)
{
    // Only a drag with the left button extends the selection.
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    int line = 0;
    int column = 0;
    lineAndColumnAt(event->pos(), &line, &column);
    m_controller->moveCaretTo(line, column, true);
    // Dragging past the edge of the view scrolls it along.
    if (auto* area = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        // This keeps a 5-pixel margin around the pointer in view.
        area->ensureVisible(event->pos().x(), event->pos().y(), 5, 5);
    }
    event->accept();
}

void TextEditorComponent::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const TextSelection* selection = m_controller->textSelection();
    // A single selection made with the left button becomes the clipboard's selection text, where
    // the platform supports it. An empty selection leaves it as it was.
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection() && selection->rangeCount() == 1) {
        const QString text = selection->selectedText();
        if (!text.isEmpty()) {
            clipboard->setText(text, QClipboard::Selection);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void TextEditorComponent::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Control+double-click toggles the word at the clicked offset as a selection of its own.
    if (event->modifiers() & Qt::ControlModifier) {
        const int offset = m_controller->textRenderer()->offsetAtPosition(event->pos());
        SelectionCommand toggle(SelectionCommand::ToggleWordSelectionAt, offset);
        m_controller->executeCommand(&toggle);
    } else {
        // The press before the double-click has already moved the caret, so the word at the caret
        // is selected.
        m_controller->executeCommand(m_selectWord.get());
    }
    event->accept();
}

void TextEditorComponent::removeSelectedText()
{
    // Only a real selection is replaced, so a plain caret deletes nothing.
    if (m_controller->textSelection()->hasSelection()) {
        m_controller->replaceSelection(QString(), 0);
    }
}

// Composed text goes in at every caret, as typing would; what is still being
// composed is shown at the carets until the input method commits it.
void TextEditorComponent::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    if (!commit.isEmpty() || !preedit.isEmpty()) {
        // Composing or committing replaces the selected text. After the first such event there is
        // no selection left.
        removeSelectedText();
    }
    QVector<QTextLayout::FormatRange> formats;
    // With no cursor attribute, the cursor sits at the end of the preedit text.
    int cursor = preedit.size();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            // Invalid formats and empty runs are skipped.
            if (format.isValid() && attribute.length > 0) {
                formats << QTextLayout::FormatRange{attribute.start, attribute.length, format};
            }
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            cursor = attribute.start;
        }
    }
    // An empty preedit clears what the renderer shows.
    m_renderer->setPreedit(preedit, formats, cursor);
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        TextSelection* selection = m_controller->textSelection();
        // The rewrite around the caret is done only with one caret; with several, the commit
        // replaces each selection.
        if (event->replacementLength() > 0 && selection->rangeCount() == 1) {
            // The input method rewrites text around the caret.
            TextDocument* document = m_controller->textDocument();
            const int caret = selection->constRange(0).caret();
            // replacementStart is relative to the caret and may be negative. For example, a caret
            // at 20 with start -3 and length 3 replaces 17 to 20, and committing "abc" leaves the
            // caret at 20.
            const int from = std::clamp(caret + event->replacementStart(), 0, document->length());
            const int to = std::clamp(from + event->replacementLength(), from, document->length());
            TextRangeSet range(document);
            range.addRange(from, to);
            m_controller->replaceRangeSet(range, commit, 0);
            // The caret goes to the end of the committed text.
            m_controller->moveCaretToOffset(from + commit.size(), false);
        } else {
            m_controller->replaceSelection(commit, 0);
        }
        m_controller->updateStatusText(QString());
        emit textKeyPressed();
    }
    update();
    // The input method is told that the text and caret have changed.
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    event->accept();
}

QRect TextEditorComponent::inputCaretRect() const
{
    const TextSelection* selection = m_controller->textSelection();
    // With no caret, offset 0 is used.
    const int caret = selection->rangeCount() > 0 ? selection->constRange(0).caret() : 0;
    return m_renderer->caretRect(caret, true);
}

// The text around the caret within its line, at most surroundingReach
// characters each way; positions are relative to its start.
QVariant TextEditorComponent::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TextSelection* selection = m_controller->textSelection();
    TextDocument* document = m_controller->textDocument();
    const int caret = selection->rangeCount() > 0 ? selection->constRange(0).caret() : 0;
    const int anchor = selection->rangeCount() > 0 ? selection->constRange(0).anchor() : 0;
    const int line = document->lineFromOffset(caret);
    const int lineStart = document->offsetFromLine(line);
    const int lineEnd = lineStart + document->lineLengthWithoutNewline(line);
    // For example, a caret at 1200 on a line from 0 to 2000 gives the window from 700 to 1700, and
    // ImCursorPosition 500.
    const int from = std::max(lineStart, caret - surroundingReach);
    const int to = std::min(lineEnd, caret + surroundingReach);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return inputCaretRect();
    case Qt::ImAnchorRectangle:
        return m_renderer->caretRect(anchor);
    case Qt::ImFont:
        return m_controller->textRenderer()->font();
    case Qt::ImHints:
        return int(inputMethodHints());
    case Qt::ImCursorPosition:
        return caret - from;
    case Qt::ImAnchorPosition:
        // An anchor outside the window is clamped to its edge.
        return std::clamp(anchor, from, to) - from;
    case Qt::ImSurroundingText:
        return document->textPart(from, to - from);
    case Qt::ImTextBeforeCursor:
        return document->textPart(from, caret - from);
    case Qt::ImTextAfterCursor:
        return document->textPart(caret, to - caret);
    case Qt::ImCurrentSelection:
        if (selection->rangeCount() == 0) {
            return QString();
        }
        // Only the first range's text is given.
        return document->textPart(selection->constRange(0).start(), selection->constRange(0).length());
    case Qt::ImMaximumTextLength:
        // No length limit is set.
        return QVariant();
    case Qt::ImInputItemClipRectangle:
        // The visible part of the widget bounds where the input method may draw.
        return visibleRegion().boundingRect();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// The texts name their context in full: lupdate files tr() of a class in a
// namespace under the bare class name, which a translator never looks up.
void TextEditorComponent::contextMenuEvent(QContextMenuEvent* event)
{
    const auto text = [](const char* source) {
        // This context must match the one given to QT_TRANSLATE_NOOP below, or the lookup finds no
        // translation.
        return QCoreApplication::translate("dirir::TextEditorComponent", source);
    };
    QMenu menu(this);
    menu.addAction(m_controller->createAction(QStringLiteral("cut"), text(QT_TRANSLATE_NOOP("dirir::TextEditorComponent", "Cut")), &menu));
    menu.addAction(m_controller->createAction(QStringLiteral("copy"), text(QT_TRANSLATE_NOOP("dirir::TextEditorComponent", "Copy")), &menu));
    menu.addAction(m_controller->createAction(QStringLiteral("paste"), text(QT_TRANSLATE_NOOP("dirir::TextEditorComponent", "Paste")), &menu));
    menu.addSeparator();
    menu.addAction(m_controller->createAction(QStringLiteral("sel_all"), text(QT_TRANSLATE_NOOP("dirir::TextEditorComponent", "Select All")), &menu));
    // exec blocks until the menu closes, so a menu on the stack outlives its use.
    menu.exec(event->globalPos());
    event->accept();
}

void TextEditorComponent::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    restartCaretTimer();
    // The widget has the focus now, so this starts the blink.
    repaintCarets();
    update();
    emit focusGained();
}

// The next edit after the focus comes back starts an undo step of its own.
void TextEditorComponent::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A half-typed key sequence is dropped when the focus leaves.
    m_pendingKeys = QKeySequence();
    m_controller->textDocument()->textUndoStack()->resetCoalesceIds();
    // The widget no longer has the focus, so this stops the blink.
    repaintCarets();
    update();
    emit focusLost();
}

} // namespace dirir
