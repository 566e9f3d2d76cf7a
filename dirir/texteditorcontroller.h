#ifndef DIRIR_TEXTEDITORCONTROLLER_H
#define DIRIR_TEXTEDITORCONTROLLER_H

#include "dirir/models/textbufferchange.h"
#include "dirir/models/textrangesetbase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;

namespace dirir {

class ChangeGroup;
class DynamicTextRangeSet;
class TextDocument;
class TextEditorCommand;
class TextEditorCommandMap;
class TextEditorKeyMap;
class TextEditorWidget;
class TextLayoutCache;
class TextRangeSet;
class TextRenderer;
class TextSearcher;
class TextSelection;

/// The editing brain behind one editor widget: it holds the current document
/// and the caret set, executes commands (by name through the editor
/// environment's command map), and turns replacements and selection changes
/// into undoable changes on the document. It works without a widget too;
/// then there is simply nothing to repaint or scroll, and its renderer lays
/// the text out for whatever font and viewport it is given.
class TextEditorController : public QObject
{
    Q_OBJECT

public:
    /// widget may be null. A fresh controller edits a document of its own.
    explicit TextEditorController(TextEditorWidget* widget, QObject* parent = nullptr);
    ~TextEditorController() override;

    TextEditorController(const TextEditorController&) = delete;
    TextEditorController& operator=(const TextEditorController&) = delete;

    TextEditorWidget* widget() const;
    TextDocument* textDocument() const;
    /// Makes document the edited one (not owned). The selection starts over
    /// with one caret at 0, and the document of the controller's own is
    /// deleted. A null document is refused.
    void setTextDocument(TextDocument* document);
    TextSelection* textSelection() const;
    /// Follows every change of the current document; commands use it to keep
    /// ranges valid while they modify the text.
    DynamicTextRangeSet* dynamicTextRangeSet() const;
    /// The searcher of the find commands, created on first use.
    TextSearcher* textSearcher();
    TextRenderer* textRenderer() const;
    /// The renderer's layouts of the current document.
    TextLayoutCache* layoutCache() const;
    /// The key map asked for the commands of typed keys: the environment's
    /// default map unless another is set. Null once the environment is gone.
    TextEditorKeyMap* keyMap() const;
    void setKeyMap(TextEditorKeyMap* keyMap);
    /// The commands executeCommand(QString) runs: the environment's map
    /// unless another is set. Null once that map is gone.
    TextEditorCommandMap* commandMap() const;
    void setCommandMap(TextEditorCommandMap* commandMap);

    /// An action with text that shows the shortcut the key map binds to
    /// commandName and executes that command when triggered.
    QAction* createAction(const QString& commandName, const QString& text, QObject* parent);

    /// After a replacement the caret is scrolled into view when this is 0, or
    /// when it is 1 and the widget has focus; other values never scroll.
    virtual int caretScrollMode() const;
    void setCaretScrollMode(int mode);
    /// Whether the caret scroll mode scrolls the caret into view now.
    bool scrollsCaretIntoView() const;

    /// The status text as it was last composed.
    QString statusText() const;

    /// While paused, the selection does not follow changes of the text: for
    /// work that sets the whole selection afterwards anyway (undoing a step
    /// that restores it). Pauses nest.
    void pauseSelectionFollowing();
    void resumeSelectionFollowing();

signals:
    void updateStatusTextSignal(QString text);
    void textDocumentChanged(dirir::TextDocument* oldDocument, dirir::TextDocument* newDocument);
    void commandToBeExecuted(dirir::TextEditorCommand* command);
    void commandExecuted(dirir::TextEditorCommand* command);

public slots:
    void onTextChanged(dirir::TextBufferChange change);
    void onSelectionChanged(dirir::TextRangeSet* oldRangeSet);
    void onLineDataChanged(int line, int length, int newLength);
    void updateAfterConfigChange();

    /// Composes the status text (saved state, carets, selection, scopes, and
    /// extraText) and emits updateStatusTextSignal().
    virtual void updateStatusText(QString extraText);
    virtual void updateStatusText();
    /// Asks the widget to repaint.
    virtual void update();
    /// Scrolls the widget to show a surface position, with margins of 50 pixels.
    virtual void scrollPositionVisible(int xPos, int yPos);
    virtual void scrollOffsetVisible(int offset);
    virtual void scrollCaretVisible();

    /// Records a copy of the current selection as a selection step.
    virtual void storeSelection(int coalesceId = 0);
    virtual void replace(int offset, int length, QString text, int coalesceId);
    /// Replaces every range of rangeSet in one undo step; every range ends
    /// empty at the end of its inserted text. When no text changes at all,
    /// only the ranges collapse (for the selection, as a selection step).
    virtual void replaceRangeSet(dirir::TextRangeSet& rangeSet, QString text, int coalesceId = 0);
    virtual void replaceRangeSet(dirir::TextRangeSet& rangeSet, QStringList texts, int coalesceId = 0);
    virtual void replaceSelection(QString text, int coalesceId = 0);
    /// Range i gets texts[i], the texts being reused cyclically.
    virtual void replaceSelection(QStringList texts, int coalesceId = 0);
    /// A negative line counts back from the line count, a negative column
    /// from the line's length including its newline; the column is clamped
    /// to the line.
    virtual void moveCaretTo(int line, int col, bool keepAnchors);
    virtual void moveCaretToOffset(int offset, bool keepAnchors);
    virtual void addCaretAt(int line, int col);
    virtual void addCaretAtOffset(int offset);
    /// Makes rangeSet (ownership passes) the selection as an undoable step.
    virtual void changeAndGiveTextSelection(dirir::TextRangeSet* rangeSet, int coalesceId = 0);
    /// A soft undo or redo works on this controller's selection steps, a hard
    /// one on the document's changes.
    virtual void undo(bool soft = false);
    virtual void redo(bool soft = false);
    /// With no group, a new ChangeGroup for this controller (ownership passes).
    virtual void beginUndoGroup(dirir::ChangeGroup* group = nullptr);
    virtual void endUndoGroup(int coalesceId = 0, bool flatten = false);
    virtual void executeCommand(dirir::TextEditorCommand* textCommand);
    /// Executes the command registered under name; false (running nothing)
    /// when there is none.
    bool executeCommand(QString name);
    /// Executes the command named by the data of the QAction that sent the
    /// signal; false without one.
    bool executeCommand();

private:
    void connectDocument();
    void disconnectDocument();
    /// Moves the selection along the replacements made since it last followed.
    void followPendingReplacements();
    /// Hands a new selection over unless it equals the current one.
    void giveSelectionIfChanged(std::unique_ptr<TextRangeSet> rangeSet, int coalesceId);
    /// Whether replacing every range of rangeSet by its text leaves the text as it is.
    bool changesNothing(const TextRangeSet& rangeSet, const QStringList& texts) const;
    void collapseToEnds(TextRangeSet& rangeSet);

    TextEditorWidget* m_widget; ///< not owned; may be null
    std::unique_ptr<TextDocument> m_ownedDocument;
    /// Not owned unless it is m_ownedDocument; never null.
    QPointer<TextDocument> m_document;
    std::unique_ptr<TextSelection> m_textSelection;
    std::unique_ptr<DynamicTextRangeSet> m_dynamicRangeSet;
    std::unique_ptr<TextSearcher> m_textSearcher;
    std::unique_ptr<TextRenderer> m_textRenderer;
    /// Recreated for every document; never null.
    std::unique_ptr<TextLayoutCache> m_layoutCache;
    QPointer<TextEditorCommandMap> m_commandMap;
    TextEditorKeyMap* m_keyMap = nullptr; ///< not owned; cleared when the environment goes
    int m_caretScrollMode = 0;
    /// invariant: >= 0; the selection follows the text only while it is 0.
    int m_selectionFollowingPaused = 0;
    /// Replacements of the text the selection has still to follow.
    QVector<TextRangeSetBase::Replacement> m_pendingReplacements;
    QString m_statusText;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORCONTROLLER_H
