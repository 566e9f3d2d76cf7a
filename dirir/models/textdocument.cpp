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
    if (m_delegate) {
        return m_delegate->executeAndGiveChange(this, change, coalesceId);
    }
    // The fresh group also collects what the execution causes (the line-data
    // list change of a text change, recorded first), so both are one step.
    beginUndoGroup(nullptr);
    change->execute(this);
    giveChange(change, coalesceId);
    textUndoStack()->endUndoGroup(coalesceId, true);
    return textUndoStack()->lastChange(nullptr);
}

void TextDocument::beginMergableUndoGroup(TextEditorController* controller)
{
    beginUndoGroup(new MergableChangeGroup(controller));
}

void TextDocument::endUndoGroup(int coalesceId)
{
    endUndoGroup(coalesceId, true);
}

Change* TextDocument::replace(int offset, int length, const QString& text, int coalesceId)
{
    return executeAndGiveChange(new TextChange(offset, length, text), coalesceId);
}

void TextDocument::setText(const QString& text)
{
    executeAndGiveChange(new TextChange(0, length(), text), 0);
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
    if (texts.isEmpty()) {
        return;
    }
    if (m_delegate) {
        m_delegate->replaceRangeSetBegin(this, rangeSet);
    }
    // Ranges are sorted and disjoint; each replacement moves the following
    // ranges by its growth, which delta carries along.
    int delta = 0;
    for (int i = 0; i < rangeSet.rangeCount(); ++i) {
        const QString& text = texts.at(i % texts.size());
        TextRange& range = rangeSet.range(i);
        range.set(range.anchor() + delta, range.caret() + delta);
        const int start = range.start();
        const int length = range.length();
        delta += text.size() - length;
        Change* given = executeAndGiveChange(new TextChangeWithCaret(start, length, text, -1), 0);
        auto* withCaret = dynamic_cast<TextChangeWithCaret*>(given);
        const int caret = withCaret && withCaret->caret() >= 0 ? withCaret->caret() : start + text.size();
        range.set(caret, caret);
    }
}

} // namespace dirir
