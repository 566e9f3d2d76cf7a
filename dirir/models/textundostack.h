#ifndef DIRIR_TEXTUNDOSTACK_H
#define DIRIR_TEXTUNDOSTACK_H

#include <QMap>
#include <QObject>
#include <QVector>

#include <memory>
#include <vector>

namespace dirir {

class Change;
class ChangeGroup;
class TextDocument;
class TextEditorController;

/// The undo history of one document: every recorded change in one list, with
/// a document position and one position per controller.
///
/// Document changes (no controller context) move the document position and
/// every controller's position; selection steps move only their controller's.
/// A hard undo (no controller) first reverts the selection steps above the
/// last document change, then that change; a soft undo reverts one selection
/// step of one controller and stops at a document change. Changes handed over
/// with the same non-zero coalesce id at the same group level merge into one
/// step; -1 always tries to merge. The stack never limits its size.
///
/// invariant: every controller's position lies between the document position
/// and the first undone document change. A selection step is recorded at its
/// controller's position (in front of undone document changes), and a new
/// document change drops every controller's undone selection steps, so undo
/// and redo meet each step exactly once, in order.
class TextUndoStack : public QObject
{
    Q_OBJECT

public:
    explicit TextUndoStack(TextDocument* document);
    ~TextUndoStack() override;

    /// Pushes group (ownership passes; may be null) as the innermost open group.
    void beginUndoGroup(ChangeGroup* group);
    /// Closes the innermost group and hands its content to the next level.
    void endUndoGroup(int coalesceId, bool flatten);
    /// Drops the innermost group and its children without reverting anything.
    void discardUndoGroup();
    /// Records an executed change (ownership passes). Returns the change that
    /// now holds it: itself, an earlier change that absorbed it, the open
    /// group it went into, or null when collection is off (it was deleted).
    Change* giveChange(Change* change, int coalesceId);

    void undo(TextEditorController* controller, bool controllerOnly);
    void redo(TextEditorController* controller, bool controllerOnly);

    /// Deletes every change and open group; the saved state becomes unreachable.
    void clear();
    /// As clear(), but the text as it is now counts as saved: for a text that
    /// was just loaded or set as a whole.
    void clearToSavedState();

    /// Sets the controller's position to the document position.
    void registerController(TextEditorController* controller);
    /// Forgets the controller: drops its position and its selection steps, and
    /// makes the remaining changes forget it, so that no undo ever reaches a
    /// controller that no longer edits this document.
    void unregisterController(TextEditorController* controller);
    bool isControllerRegistered(TextEditorController* controller) const;

    /// The entry just before the position of controller (the document
    /// position for null); null when there is none.
    Change* lastChange(TextEditorController* controller) const;
    Change* findUndoChange(TextEditorController* controller) const;
    Change* findRedoChange(TextEditorController* controller) const;
    int lastCoalesceId() const;
    /// Nothing handed over next merges with what came before (an editor that
    /// loses the focus, or a typed space between words).
    void resetCoalesceIds();

    bool isPersisted() const;
    void setPersisted(bool persisted);

    bool isCollectionActive() const;
    void setCollectionActive(bool active);
    bool isUndoRunning() const;
    bool isRedoRunning() const;

    int changeCount() const;
    Change* changeAt(int index) const;
    /// The document position: the index after the last executed document change.
    int changeIndex() const;
    /// The position of a controller; -1 when it is not registered.
    int controllerIndex(TextEditorController* controller) const;
    int undoGroupLevel() const;
    /// The entries and positions as text, for debugging.
    QString dump() const;

signals:
    void undoGroupStarted(dirir::ChangeGroup* group);
    /// action: 0 one change given, 1 empty group dropped, 2 group given.
    void undoGroupEnded(int coalesceId, bool merged, int action);
    void changeAdded(dirir::Change* change);
    void undoExecuted(dirir::Change* change);
    void redoExecuted(dirir::Change* change);
    void persistedChanged(bool persisted);

private:
    class PersistedNotifier;

    int position(TextEditorController* controller) const;
    bool matches(int index, TextEditorController* controller) const;
    int findNextIndex(int from, TextEditorController* controller) const;
    int findPreviousIndex(int from, TextEditorController* controller) const;
    int findUndoIndex(TextEditorController* controller) const;
    void discardRedo(TextEditorController* context);
    void removeChangeAt(int index);
    /// Inserts before index (ownership passes), moving the positions behind it.
    void insertChangeAt(int index, Change* change);
    void setChangeIndex(int index);
    bool undoControllerStep(TextEditorController* controller);
    void undoDocumentStep();
    bool redoControllerStep(TextEditorController* controller);
    void redoDocumentStep();
    void clearChanges();

    TextDocument* m_document; ///< not owned; the stack lives as long as it
    std::vector<std::unique_ptr<Change>> m_changes;
    /// invariant: 0 <= m_changeIndex <= m_changes.size()
    int m_changeIndex = 0;
    QMap<TextEditorController*, int> m_controllerIndexes;
    /// -1 when the saved state cannot be reached by undo or redo.
    int m_persistedIndex = 0;
    /// Open groups, innermost last; owned while open (entries may be null).
    std::vector<std::unique_ptr<ChangeGroup>> m_undoGroups;
    /// invariant: m_coalesceIds.size() == m_undoGroups.size() + 1
    QVector<int> m_coalesceIds;
    bool m_collectionActive = true;
    bool m_undoRunning = false;
    bool m_redoRunning = false;
};

} // namespace dirir

#endif // DIRIR_TEXTUNDOSTACK_H
