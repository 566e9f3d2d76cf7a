/*
 * Keeps one document's undo history as a single list in which document changes (no controller
 * context) and each controller's selection steps are interleaved. m_changeIndex is the document
 * position, and each registered controller has its own position. A controller sees document
 * changes and its own steps only, so the scans skip the steps of other controllers. giveChange()
 * records or merges changes, or puts them into the innermost open group. Undo and redo move
 * selection steps so that each controller lines up with the document change; PersistedNotifier
 * reports when being at the saved index changes.
 */
#include "textundostack.h"

#include "dirir/models/changes/change.h"
#include "dirir/models/changes/changegroup.h"
#include "dirir/models/textdocument.h"

#include <QStringList>

#include <algorithm>

namespace dirir {

/// Emits persistedChanged when the persisted state differs after the scope.
class TextUndoStack::PersistedNotifier
{
public:
    // The state is taken here and compared in the destructor, so a scope that moves several
    // indexes emits at most once.
    explicit PersistedNotifier(TextUndoStack* stack)
        : m_stack(stack)
        , m_before(stack->isPersisted())
    {
    }

    ~PersistedNotifier()
    {
        const bool after = m_stack->isPersisted();
        if (after != m_before) {
            emit m_stack->persistedChanged(after);
        }
    }

    PersistedNotifier(const PersistedNotifier&) = delete;
    PersistedNotifier& operator=(const PersistedNotifier&) = delete;

private:
    TextUndoStack* m_stack;
    bool m_before;
};

TextUndoStack::TextUndoStack(TextDocument* document)
    : QObject(document)
    , m_document(document)
    , m_coalesceIds{0}
{
}

TextUndoStack::~TextUndoStack() = default;

// --- positions and scans

int TextUndoStack::position(TextEditorController* controller) const
{
    const int pos = controller ? m_controllerIndexes.value(controller, 0) : m_changeIndex;
    return std::clamp(pos, 0, int(m_changes.size()));
}

bool TextUndoStack::matches(int index, TextEditorController* controller) const
{
    // A document change matches every controller, and a selection step matches only its own. With
    // nullptr, only document changes match.
    TextEditorController* context = m_changes[size_t(index)]->controllerContext();
    return !context || context == controller;
}

int TextUndoStack::findNextIndex(int from, TextEditorController* controller) const
{
    const int size = int(m_changes.size());
    for (int i = std::max(from, 0); i < size; ++i) {
        if (matches(i, controller)) {
            return i;
        }
    }
    return size;
}

int TextUndoStack::findPreviousIndex(int from, TextEditorController* controller) const
{
    for (int i = std::min(from, int(m_changes.size())) - 1; i >= 0; --i) {
        if (matches(i, controller)) {
            return i;
        }
    }
    return -1;
}

int TextUndoStack::findUndoIndex(TextEditorController* controller) const
{
    // An unregistered controller has nothing to undo, although position() reports 0 for it.
    if (controller && !m_controllerIndexes.contains(controller)) {
        return -1;
    }
    return findPreviousIndex(position(controller), controller);
}

Change* TextUndoStack::findUndoChange(TextEditorController* controller) const
{
    const int index = findUndoIndex(controller);
    return index >= 0 ? m_changes[size_t(index)].get() : nullptr;
}

Change* TextUndoStack::findRedoChange(TextEditorController* controller) const
{
    const int index = findNextIndex(position(controller), controller);
    return index < int(m_changes.size()) ? m_changes[size_t(index)].get() : nullptr;
}

Change* TextUndoStack::lastChange(TextEditorController* controller) const
{
    const int pos = position(controller);
    return pos > 0 ? m_changes[size_t(pos - 1)].get() : nullptr;
}

void TextUndoStack::registerController(TextEditorController* controller)
{
    if (controller) {
        m_controllerIndexes.insert(controller, m_changeIndex);
    }
}

void TextUndoStack::unregisterController(TextEditorController* controller)
{
    if (!controller) {
        return;
    }
    m_controllerIndexes.remove(controller);
    // Removing back to front keeps the indexes still to visit valid. The remaining changes and
    // open groups then drop what they hold for the controller.
    for (int i = int(m_changes.size()) - 1; i >= 0; --i) {
        if (m_changes[size_t(i)]->controllerContext() == controller) {
            removeChangeAt(i);
        }
    }
    for (const std::unique_ptr<Change>& change : m_changes) {
        change->controllerRemoved(controller);
    }
    for (const std::unique_ptr<ChangeGroup>& group : m_undoGroups) {
        if (group) {
            group->controllerRemoved(controller);
        }
    }
}

bool TextUndoStack::isControllerRegistered(TextEditorController* controller) const
{
    return m_controllerIndexes.contains(controller);
}

void TextUndoStack::removeChangeAt(int index)
{
    // A position counts the changes before it, so only positions past the removed entry lose one.
    // Example: removing index 1 moves 3 to 2, and a persisted index of -1 stays.
    m_changes.erase(m_changes.begin() + index);
    const auto shiftDown = [index](int& pos) {
        if (pos > index) {
            --pos;
        }
    };
    shiftDown(m_changeIndex);
    shiftDown(m_persistedIndex);
    for (auto it = m_controllerIndexes.begin(); it != m_controllerIndexes.end(); ++it) {
        shiftDown(it.value());
    }
}

void TextUndoStack::insertChangeAt(int index, Change* change)
{
    m_changes.emplace(m_changes.begin() + index, change);
    const auto shiftUp = [index](int& pos) {
        // A position equal to index stays in front of the new change, so the change counts as done
        // only for the caller that moves its own position afterwards.
        if (pos > index) {
            ++pos;
        }
    };
    shiftUp(m_changeIndex);
    shiftUp(m_persistedIndex);
    for (auto it = m_controllerIndexes.begin(); it != m_controllerIndexes.end(); ++it) {
        shiftUp(it.value());
    }
}

void TextUndoStack::setChangeIndex(int index)
{
    PersistedNotifier notifier(this);
    m_changeIndex = index;
}

// --- recording

void TextUndoStack::beginUndoGroup(ChangeGroup* group)
{
    // From here the stack owns the group. The new level gets its own coalesce id, so merging
    // inside the group ignores ids from outside.
    m_undoGroups.emplace_back(group);
    m_coalesceIds.append(0);
    emit undoGroupStarted(group);
}

void TextUndoStack::endUndoGroup(int coalesceId, bool flatten)
{
    if (m_undoGroups.empty()) {
        return;
    }
    std::unique_ptr<ChangeGroup> group = std::move(m_undoGroups.back());
    // The group is popped first, so the result is recorded into the enclosing level under that
    // level's coalesce id.
    m_undoGroups.pop_back();
    m_coalesceIds.removeLast();
    if (!group) {
        return;
    }
    group->groupClosed();
    if (flatten) {
        group->flatten();
    }
    // A collapsible group with one child records only the child, and an empty one records nothing.
    // The signal tells whether the result merged into an existing change, then 0 for a lone child,
    // 1 for nothing, 2 for the group.
    if (group->isCollapsible() && group->size() < 2) {
        if (group->size() == 1) {
            Change* child = group->take(0);
            group.reset();
            Change* holder = giveChange(child, coalesceId);
            emit undoGroupEnded(coalesceId, holder && holder != child, 0);
        } else {
            group.reset();
            emit undoGroupEnded(coalesceId, false, 1);
        }
        return;
    }
    ChangeGroup* given = group.release();
    Change* holder = giveChange(given, coalesceId);
    emit undoGroupEnded(coalesceId, holder && holder != given, 2);
}

void TextUndoStack::discardUndoGroup()
{
    if (m_undoGroups.empty()) {
        return;
    }
    std::unique_ptr<ChangeGroup> group = std::move(m_undoGroups.back());
    m_undoGroups.pop_back();
    m_coalesceIds.removeLast();
    if (group) {
        group->groupClosed();
    }
    group.reset();
    emit undoGroupEnded(0, false, 1);
}

void TextUndoStack::discardRedo(TextEditorController* context)
{
    if (!context) {
        {
            PersistedNotifier notifier(this);
            // The saved state lies among the undone changes about to be removed, so it can no
            // longer be reached.
            if (m_changeIndex < m_persistedIndex) {
                m_persistedIndex = -1;
            }
        }
        // Undone document changes go, with everything recorded after the
        // first of them. Of the selection steps before it, the ones still
        // done survive; undone ones go, since the new change will be
        // recorded after them and could otherwise bring them back.
        const int first = findNextIndex(m_changeIndex, nullptr);
        for (int i = int(m_changes.size()) - 1; i >= first; --i) {
            removeChangeAt(i);
        }
        // Example: [D0, S1(a), D2] with m_changeIndex 1 and a at 1: D2 is removed first, then S1,
        // which a has undone, leaving [D0].
        for (int i = int(m_changes.size()) - 1; i >= m_changeIndex; --i) {
            TextEditorController* owner = m_changes[size_t(i)]->controllerContext();
            if (owner && i >= position(owner)) {
                removeChangeAt(i);
            }
        }
        return;
    }
    // A selection step clears only its own controller's undone steps.
    const int from = m_controllerIndexes.contains(context) ? position(context) : m_changeIndex;
    for (int i = int(m_changes.size()) - 1; i >= from; --i) {
        if (m_changes[size_t(i)]->controllerContext() == context) {
            removeChangeAt(i);
        }
    }
}

Change* TextUndoStack::giveChange(Change* change, int coalesceId)
{
    if (!change) {
        return nullptr;
    }
    // The change is owned from here in every case. With recording off it is deleted at once.
    if (!m_collectionActive) {
        delete change;
        return nullptr;
    }
    ChangeGroup* group = m_undoGroups.empty() ? nullptr : m_undoGroups.back().get();
    // A change merges only when the level's last id is nonzero and equal to its own, or when its
    // id is -1. The id is stored even without a merge, so the next change is compared with this
    // one.
    bool mergeable = m_coalesceIds.last() != 0 && m_coalesceIds.last() == coalesceId;
    m_coalesceIds.last() = coalesceId;
    if (coalesceId == -1) {
        mergeable = true;
    }

    if (group) {
        // Inside a group only its last child is tried. The caller gets the group or that child
        // back, not the change it gave.
        if (mergeable && group->size() > 0) {
            Change* last = group->at(group->size() - 1);
            if (last->giveAndMerge(m_document, change)) {
                return last;
            }
        }
        group->addChange(m_document, change);
        return group;
    }

    TextEditorController* context = change->controllerContext();
    discardRedo(context);
    if (mergeable) {
        const int index = findUndoIndex(context);
        if (index >= 0) {
            Change* previous = m_changes[size_t(index)].get();
            // The text after the merged step is not the text that was saved
            // after it: the saved state is gone.
            const bool changesText = !context && change->affectsPersistence();
            PersistedNotifier notifier(this);
            if (previous->giveAndMerge(m_document, change)) {
                // Example: with the previous step at 5, a persisted index of 6 means the save came
                // after it, so the altered step makes the saved text unreachable. A persisted
                // index of 5 stays, because undoing still returns there.
                if (changesText && index < m_persistedIndex) {
                    m_persistedIndex = -1;
                }
                return previous;
            }
        }
    }
    if (context) {
        // A selection step goes right after the controller's position, in
        // front of document changes that are undone: it belongs to the text
        // the controller sees now, and undoing and redoing must meet it there.
        const int index = m_controllerIndexes.contains(context) ? position(context) : m_changeIndex;
        insertChangeAt(index, change);
        m_controllerIndexes.insert(context, index + 1);
    } else {
        m_changes.emplace_back(change);
        const int size = int(m_changes.size());
        // A document change becomes the newest done change, and every controller moves to the end,
        // since the new text is what each of them sees now.
        setChangeIndex(size);
        for (auto it = m_controllerIndexes.begin(); it != m_controllerIndexes.end(); ++it) {
            it.value() = m_changeIndex;
        }
    }
    emit changeAdded(change);
    return change;
}

// --- undo and redo

void TextUndoStack::resetCoalesceIds()
{
    // Every level is reset, so the first change recorded after an undo or redo never merges into
    // an older step.
    std::fill(m_coalesceIds.begin(), m_coalesceIds.end(), 0);
}

void TextUndoStack::undo(TextEditorController* controller, bool controllerOnly)
{
    m_undoRunning = true;
    resetCoalesceIds();
    Change* change = findUndoChange(controller);
    // The nearest step visible to the controller decides: the controller's own selection step is
    // undone alone, and anything else goes to undoDocumentStep() unless controllerOnly. A null
    // controller sees only document changes.
    if (change && change->controllerContext()) {
        undoControllerStep(controller);
    } else if (!controllerOnly) {
        undoDocumentStep();
    }
    m_undoRunning = false;
}

bool TextUndoStack::undoControllerStep(TextEditorController* controller)
{
    const int index = findUndoIndex(controller);
    if (index < 0) {
        return false;
    }
    Change* change = m_changes[size_t(index)].get();
    if (!change->controllerContext()) {
        return false;
    }
    change->revert(m_document);
    // Example: [D0, S1(c), S2(c)] with c at 3 reverts S2, and c moves to findPreviousIndex(2, c) +
    // 1 = 2.
    m_controllerIndexes.insert(controller, findPreviousIndex(index, controller) + 1);
    emit undoExecuted(change);
    return true;
}

void TextUndoStack::undoDocumentStep()
{
    // Selection steps recorded after the document change go first, so every
    // controller is back where it stood right after that change.
    const QList<TextEditorController*> controllers = m_controllerIndexes.keys();
    for (TextEditorController* controller : controllers) {
        while (undoControllerStep(controller)) {
        }
    }
    const int index = findPreviousIndex(m_changeIndex, nullptr);
    if (index < 0) {
        return;
    }
    Change* change = m_changes[size_t(index)].get();
    change->revert(m_document);
    for (TextEditorController* controller : controllers) {
        m_controllerIndexes.insert(controller, findPreviousIndex(index, controller) + 1);
    }
    // Example: [D0, S1(c), D2, S3(c)] with m_changeIndex 3 and c at 4: c undoes S3 and stops at
    // D2. D2 is reverted, c moves to 2 (after S1) and m_changeIndex to 1 (after D0).
    const int newIndex = findPreviousIndex(index, nullptr) + 1;
    if (newIndex != m_changeIndex) {
        setChangeIndex(newIndex);
    }
    emit undoExecuted(change);
}

void TextUndoStack::redo(TextEditorController* controller, bool controllerOnly)
{
    m_redoRunning = true;
    resetCoalesceIds();
    Change* change = findRedoChange(controller);
    if (change && change->controllerContext()) {
        redoControllerStep(controller);
    } else if (!controllerOnly) {
        redoDocumentStep();
    }
    m_redoRunning = false;
}

bool TextUndoStack::redoControllerStep(TextEditorController* controller)
{
    const int index = findNextIndex(position(controller), controller);
    if (index >= int(m_changes.size())) {
        return false;
    }
    Change* change = m_changes[size_t(index)].get();
    if (!change->controllerContext()) {
        return false;
    }
    change->execute(m_document);
    m_controllerIndexes.insert(controller, index + 1);
    emit redoExecuted(change);
    return true;
}

void TextUndoStack::redoDocumentStep()
{
    const int index = findNextIndex(m_changeIndex, nullptr);
    Change* change = index < int(m_changes.size()) ? m_changes[size_t(index)].get() : nullptr;
    // With no document change left, index is the list size, and every controller still ends there
    // after replaying its steps.
    const int newIndex = change ? index + 1 : index;
    // Every controller first replays its selection steps up to the change.
    const QList<TextEditorController*> controllers = m_controllerIndexes.keys();
    for (TextEditorController* controller : controllers) {
        while (redoControllerStep(controller)) {
        }
        m_controllerIndexes.insert(controller, newIndex);
    }
    if (!change) {
        return;
    }
    change->execute(m_document);
    if (newIndex != m_changeIndex) {
        setChangeIndex(newIndex);
    }
    emit redoExecuted(change);
}

void TextUndoStack::clear()
{
    PersistedNotifier notifier(this);
    clearChanges();
    // -1: no position matches the saved text any more.
    m_persistedIndex = -1;
}

void TextUndoStack::clearToSavedState()
{
    PersistedNotifier notifier(this);
    clearChanges();
    // 0: the empty history is the saved state, because m_changeIndex becomes 0.
    m_persistedIndex = 0;
}

void TextUndoStack::clearChanges()
{
    // Open groups go too. Controllers stay registered, but at position 0.
    m_undoGroups.clear();
    m_changes.clear();
    m_coalesceIds = {0};
    m_changeIndex = 0;
    for (auto it = m_controllerIndexes.begin(); it != m_controllerIndexes.end(); ++it) {
        it.value() = 0;
    }
}

// --- state

int TextUndoStack::lastCoalesceId() const
{
    return m_coalesceIds.last();
}

bool TextUndoStack::isPersisted() const
{
    if (m_persistedIndex == m_changeIndex) {
        return true;
    }
    if (m_persistedIndex < 0) {
        return false;
    }
    // Different positions still count as persisted when every change between them is a selection
    // step or does not affect persistence. Example: saved at 2 and now at 4, with only selection
    // steps at 2 and 3, gives true.
    const int from = std::max(0, std::min(m_changeIndex, m_persistedIndex));
    const int to = std::min(std::max(m_changeIndex, m_persistedIndex), int(m_changes.size()));
    for (int i = from; i < to; ++i) {
        const Change* change = m_changes[size_t(i)].get();
        if (!change->controllerContext() && change->affectsPersistence()) {
            return false;
        }
    }
    return true;
}

void TextUndoStack::setPersisted(bool persisted)
{
    PersistedNotifier notifier(this);
    m_persistedIndex = persisted ? m_changeIndex : -1;
}

bool TextUndoStack::isCollectionActive() const
{
    return m_collectionActive;
}

void TextUndoStack::setCollectionActive(bool active)
{
    m_collectionActive = active;
}

bool TextUndoStack::isUndoRunning() const
{
    return m_undoRunning;
}

bool TextUndoStack::isRedoRunning() const
{
    return m_redoRunning;
}

int TextUndoStack::changeCount() const
{
    return int(m_changes.size());
}

Change* TextUndoStack::changeAt(int index) const
{
    if (index < 0 || index >= int(m_changes.size())) {
        return nullptr;
    }
    return m_changes[size_t(index)].get();
}

int TextUndoStack::changeIndex() const
{
    return m_changeIndex;
}

int TextUndoStack::controllerIndex(TextEditorController* controller) const
{
    // Unlike position(), this returns -1 for an unregistered controller.
    return m_controllerIndexes.value(controller, -1);
}

int TextUndoStack::undoGroupLevel() const
{
    return int(m_undoGroups.size());
}

QString TextUndoStack::dump() const
{
    QStringList lines;
    lines << QStringLiteral("changeIndex %1, persistedIndex %2").arg(m_changeIndex).arg(m_persistedIndex);
    for (auto it = m_controllerIndexes.constBegin(); it != m_controllerIndexes.constEnd(); ++it) {
        lines << QStringLiteral("controller %1 at %2").arg(quintptr(it.key()), 0, 16).arg(it.value());
    }
    for (size_t i = 0; i < m_changes.size(); ++i) {
        lines << QStringLiteral("%1: %2").arg(i).arg(m_changes[i]->toString());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace dirir
