#ifndef DIRIR_CHANGE_H
#define DIRIR_CHANGE_H

#include <QString>

namespace dirir {

class TextDocument;
class TextEditorController;

/// One recorded modification of a document. A change is executed once by
/// whoever creates it, then handed to the document's undo stack, which owns it
/// from then on and reverts or executes it again for undo and redo.
class Change
{
public:
    Change();
    virtual ~Change();

    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    virtual void execute(TextDocument* document) = 0;
    /// Does nothing by default.
    virtual void revert(TextDocument* document);
    /// Tries to absorb a later change. On true this change has taken ownership
    /// of `change` (absorbed or deleted it); on false nothing happened.
    virtual bool giveAndMerge(TextDocument* document, Change* change);
    /// Always false in this component.
    virtual bool flagFalse() const;
    /// Whether this change, as a document change, makes the document differ
    /// from its saved state. True in every class of the component.
    virtual bool affectsPersistence() const;
    /// The controller this change belongs to; null for a document change.
    virtual TextEditorController* controllerContext() const;
    virtual bool isGroup() const;
    /// One-line description for debug dumps.
    virtual QString toString() const = 0;
    /// The controller is going away: forget every reference to it so that
    /// undoing this change later never touches it. Does nothing by default.
    virtual void controllerRemoved(TextEditorController* controller);
};

} // namespace dirir

#endif // DIRIR_CHANGE_H
