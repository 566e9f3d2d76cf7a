/*
 * Implements the document's shared behaviour on top of the abstract buffer, line-data manager,
 * undo stack and giveChange(). Queries forward to buffer(), and undo-group and persistence calls
 * forward to textUndoStack(). Every recorded edit passes through executeAndGiveChange(), which
 * either hands the change to an installed delegate or executes and records it inside a fresh undo
 * group. replace(), giveLineData(), changeSelection() and replaceRangeSet() each build their
 * Change and route it through that path, while setText() writes the buffer directly.
 */
#include "textdocument.h"

#include "dirir/models/changes/changegroup.h"
#include "dirir/models/changes/linedatachange.h"
#include "dirir/models/changes/mergablechangegroup.h"
#include "dirir/models/changes/selectionchange.h"
#include "dirir/models/changes/textchange.h"
#include "dirir/models/changes/textchangewithcaret.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textdocumentdelegate.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textundostack.h"

#include <algorithm>

namespace dirir {

TextDocument::TextDocument(QObject* parent)
    : QObject(parent)
{
    registerTextBufferChangeMetaType();
}

TextDocument::~TextDocument() = default;

void TextDocument::setLineDataFieldCount(int count)
{
    lineDataManager()->setFieldCount(count);
    textUndoStack()->clear();
}

void TextDocument::giveLineData(int line, int field, TextLineData* data)
{
    auto* change = new LineDataChange(line, field);
    change->giveData(data);
    executeAndGiveChange(change, 1);
}

TextLineData* TextDocument::lineData(int line, int field) const
{
    return lineDataManager()->lineData(line, field);
}

void TextDocument::beginUndoGroup(ChangeGroup* group)
{
    textUndoStack()->beginUndoGroup(group ? group : new ChangeGroup(nullptr));
}

void TextDocument::endUndoGroup(int coalesceId, bool flatten)
{
    textUndoStack()->endUndoGroup(coalesceId, flatten);
}

void TextDocument::discardUndoGroup()
{
    textUndoStack()->discardUndoGroup();
}

bool TextDocument::isCollectionActive() const
{
    return textUndoStack()->isCollectionActive();
}

void TextDocument::setCollectionActive(bool active)
{
    textUndoStack()->setCollectionActive(active);
}

bool TextDocument::isUndoRunning() const
{
    return textUndoStack()->isUndoRunning();
}

bool TextDocument::isRedoRunning() const
{
    return textUndoStack()->isRedoRunning();
}

bool TextDocument::isUndoOrRedoRunning() const
{
    return isUndoRunning() || isRedoRunning();
}

bool TextDocument::isPersisted() const
{
    return textUndoStack()->isPersisted();
}

void TextDocument::setPersisted(bool persisted)
{
    textUndoStack()->setPersisted(persisted);
}

void TextDocument::setDelegate(TextDocumentDelegate* delegate)
{
    // The reset deletes a previously owned delegate before the unowned one is stored, keeping
    // m_delegate owned only when it equals m_ownedDelegate.
    m_ownedDelegate.reset();
    m_delegate = delegate;
}

void TextDocument::giveDelegate(TextDocumentDelegate* delegate)
{
    m_ownedDelegate.reset(delegate);
    m_delegate = delegate;
}

TextDocumentDelegate* TextDocument::delegateObject() const
{
    return m_delegate;
}

int TextDocument::length() const
{
    return buffer()->length();
}

int TextDocument::lineCount() const
{
    return buffer()->lineCount();
}

int TextDocument::lineFromOffset(int offset) const
{
    return buffer()->lineFromOffset(offset);
}

int TextDocument::offsetFromLine(int line) const
{
    return buffer()->offsetFromLine(line);
}

int TextDocument::offsetFromLineAndColumn(int line, int column) const
{
    return buffer()->offsetFromLineAndColumn(line, column);
}

int TextDocument::columnFromOffsetAndLine(int offset, int line) const
{
    return buffer()->columnFromOffsetAndLine(offset, line);
}

QString TextDocument::lineText(int line) const
{
    return buffer()->lineText(line);
}

QString TextDocument::lineTextIncludingNewline(int line) const
{
    return buffer()->lineTextIncludingNewline(line);
}

int TextDocument::lineLength(int line) const
{
    return buffer()->lineLength(line);
}

int TextDocument::lineLengthWithoutNewline(int line) const
{
    return buffer()->lineLengthWithoutNewline(line);
}

QChar TextDocument::charAt(int offset) const
{
    return buffer()->charAt(offset);
}

QChar TextDocument::charAtSafe(int offset) const
{
    if (offset < 0 || offset >= length()) {
        return QChar();
    }
    return charAt(offset);
}

QString TextDocument::text() const
{
    return buffer()->text();
}

QString TextDocument::textPart(int offset, int length) const
{
    return buffer()->textPart(offset, length);
}

Change* TextDocument::executeAndGiveChange(Change* change, int coalesceId)
{
    // The counter stays raised for the whole call, the delegate path included, so
    // isExecutingChange() is true while the change modifies the buffer. Because it is a count,
    // nested executions keep it true until the outermost one returns.
    ++m_executingChanges;
    if (m_delegate) {
        // With a delegate, executing and recording are left entirely to it, and its result is
        // returned as is.
        Change* result = m_delegate->executeAndGiveChange(this, change, coalesceId);
        --m_executingChanges;
        return result;
    }
    // The fresh group also collects what the execution causes (the line-data
    // list change of a text change, recorded first), so both are one step.
    beginUndoGroup(nullptr);
    change->execute(this);
    giveChange(change, coalesceId);
    // The group is closed on the undo stack directly with flatten true, the same as
    // endUndoGroup(coalesceId).
    textUndoStack()->endUndoGroup(coalesceId, true);
    --m_executingChanges;
    // The result is read back from the stack rather than returned as change, since coalescing may
    // have folded change into an earlier entry.
    return textUndoStack()->lastChange(nullptr);
}

bool TextDocument::isExecutingChange() const
{
    return m_executingChanges > 0;
}

bool TextDocument::isReplacingRangeSet(const TextRangeSetBase* rangeSet) const
{
    return rangeSet && rangeSet == m_replacingRangeSet;
}

bool TextDocument::isReplacingRanges() const
{
    return m_replacingRangeSet != nullptr;
}

void TextDocument::beginMergableUndoGroup(TextEditorController* controller)
{
    beginUndoGroup(new MergableChangeGroup(controller));
}

void TextDocument::endUndoGroup(int coalesceId)
{
    endUndoGroup(coalesceId, true);
}

bool TextDocument::isNoOpReplacement(int offset, int length, const QString& text) const
{
    const int size = this->length();
    // Example: with a length of 10, offset 12 becomes 10 and any length becomes 0, so only an
    // empty text counts as a no-op. Offset 3 with length 20 is clipped to 7 before comparing.
    offset = std::clamp(offset, 0, size);
    length = std::clamp(length, 0, size - offset);
    // Lengths are compared first, so the text is copied out only when a match is possible.
    return length == text.size() && (length == 0 || textPart(offset, length) == text);
}

Change* TextDocument::replace(int offset, int length, const QString& text, int coalesceId)
{
    // Recording a replacement that changes nothing would mark the document
    // modified and throw away what could be redone.
    if (isNoOpReplacement(offset, length, text)) {
        // Nothing is recorded; the stack's current last entry is returned instead.
        return textUndoStack()->lastChange(nullptr);
    }
    return executeAndGiveChange(new TextChange(offset, length, text), coalesceId);
}

void TextDocument::setText(const QString& text)
{
    // Past the history: the document starts over, clean, with nothing to undo
    // (the buffer reports the replacement as one that no change made).
    buffer()->replaceText(0, length(), text);
    // The manager's lines, from 0 to its own count, are replaced by as many lines as the buffer
    // now has, so the two line counts agree again after the bulk replacement.
    TextLineDataManager* lines = lineDataManager();
    lines->replaceLines(0, lines->lineCount(), lineCount());
}

void TextDocument::changeSelection(TextEditorController* controller, TextRangeSet* rangeSet)
{
    auto* change = new SelectionChange(controller);
    change->setRangeSet(rangeSet);
    executeAndGiveChange(change, 0);
}

void TextDocument::replaceRangeSet(TextRangeSet& rangeSet, const QString& text)
{
    replaceRangeSet(rangeSet, QStringList{text});
}

void TextDocument::replaceRangeSet(TextRangeSet& rangeSet, const QStringList& texts)
{
    // An empty list would make the modulo below divide by zero, so nothing happens and the
    // delegate is not told.
    if (texts.isEmpty()) {
        return;
    }
    if (m_delegate) {
        m_delegate->replaceRangeSetBegin(this, rangeSet);
    }
    // The set places its ranges itself below; anyone following the text must
    // not move them as well.
    const TextRangeSetBase* outerReplacement = m_replacingRangeSet;
    // The previous value is saved and restored afterwards, so a nested call leaves the outer set
    // marked again when it returns.
    m_replacingRangeSet = &rangeSet;
    // Ranges are sorted and disjoint; each replacement moves the following
    // ranges by its growth, which delta carries along.
    int delta = 0;
    for (int i = 0; i < rangeSet.rangeCount(); ++i) {
        const QString& text = texts.at(i % texts.size());
        TextRange& range = rangeSet.range(i);
        // Example: with ranges [2,4) and [8,8) and text "xyz", the first grows by 1, so delta
        // becomes 1 and the second is moved to [9,9) before it is replaced.
        range.set(range.anchor() + delta, range.caret() + delta);
        const int start = range.start();
        const int length = range.length();
        delta += text.size() - length;
        // The default caret is the end of the inserted text; a no-op range ends there too, with
        // nothing recorded.
        int caret = start + text.size();
        if (!isNoOpReplacement(start, length, text)) {
            Change* given = executeAndGiveChange(new TextChangeWithCaret(start, length, text, -1), 0);
            // The returned entry may be a group or an absorbing change, so dynamic_cast checks its
            // type before its caret is used. Only a caret of 0 or more replaces the default.
            auto* withCaret = dynamic_cast<TextChangeWithCaret*>(given);
            if (withCaret && withCaret->caret() >= 0) {
                caret = withCaret->caret();
            }
        }
        rangeSet.range(i).set(caret, caret);
    }
    m_replacingRangeSet = outerReplacement;
    // Ranges that met (two selections deleted side by side) become one, or
    // the next key would be typed twice there.
    rangeSet.processChangesIfReady(false);
    // By this point the saved set has been restored and the ranges have been merged, so listeners
    // see the final ranges. Without an outer call, isReplacingRanges() is already false when they
    // run.
    emit rangeSetReplaced();
}

} // namespace dirir
