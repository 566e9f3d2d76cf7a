#ifndef DIRIR_TEXTDOCUMENT_H
#define DIRIR_TEXTDOCUMENT_H

#include "dirir/models/textbufferchange.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace dirir {

class Change;
class ChangeGroup;
class LineEnding;
class TextAutoCompleteProviderList;
class TextBuffer;
class TextDocumentDelegate;
class TextDocumentScopes;
class TextEditorConfig;
class TextEditorController;
class TextGrammar;
class TextLexer;
class TextLineData;
class TextLineDataManager;
class TextRangeSet;
class TextRangeSetBase;
class TextUndoStack;
struct TextEncoding;

/// The unit an editor controller edits: one text with its buffer, per-line
/// data, scopes and lexer, undo stack, encoding, line ending, configuration
/// and completion providers.
///
/// Every recorded modification goes through executeAndGiveChange(): it is
/// executed and handed to the undo stack inside a fresh undo group, which also
/// collects the line-data change that keeps the per-line data in step with
/// the text (recorded first).
class TextDocument : public QObject
{
    Q_OBJECT

public:
    explicit TextDocument(QObject* parent = nullptr);
    ~TextDocument() override;

    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    virtual TextBuffer* buffer() const = 0;
    /// Sets the number of data fields per line and clears the undo history
    /// (recorded line-data changes refer to field numbers).
    virtual void setLineDataFieldCount(int count);
    virtual TextLineDataManager* lineDataManager() const = 0;
    /// Sets a line-data field as an undoable step (ownership of data passes);
    /// repeated settings of the same field of the same line form one step.
    virtual void giveLineData(int line, int field, TextLineData* data);
    virtual TextLineData* lineData(int line, int field) const;
    virtual TextDocumentScopes* scopes() const = 0;
    /// Null when the environment has no encoding of that name.
    virtual const TextEncoding* encoding() const = 0;
    virtual void setEncoding(const TextEncoding* encoding) = 0;
    virtual const LineEnding* lineEnding() const = 0;
    virtual void setLineEnding(const LineEnding* lineEnding) = 0;
    /// Null until a lexer is installed.
    virtual TextLexer* textLexer() const = 0;
    virtual TextGrammar* languageGrammar() const = 0;
    virtual void setLanguageGrammar(TextGrammar* grammar) = 0;
    virtual TextAutoCompleteProviderList* autoCompleteProviders() const = 0;
    virtual TextUndoStack* textUndoStack() const = 0;
    /// Opens an undo group; with none given, a new ChangeGroup without a controller.
    virtual void beginUndoGroup(ChangeGroup* group = nullptr);
    virtual void endUndoGroup(int coalesceId, bool flatten);
    virtual void discardUndoGroup();
    /// The undo stack's recording switch.
    virtual bool isCollectionActive() const;
    virtual void setCollectionActive(bool active);
    virtual bool isUndoRunning() const;
    virtual bool isRedoRunning() const;
    virtual bool isUndoOrRedoRunning() const;
    virtual bool isPersisted() const;
    virtual void setPersisted(bool persisted);
    virtual TextEditorConfig* config() const = 0;
    /// Installs a delegate without ownership (deleting an owned one).
    virtual void setDelegate(TextDocumentDelegate* delegate);
    /// Installs a delegate and takes ownership.
    virtual void giveDelegate(TextDocumentDelegate* delegate);
    virtual TextDocumentDelegate* delegateObject() const;
    /// Hands an executed change to the undo stack (ownership passes).
    virtual Change* giveChange(Change* change, int coalesceId) = 0;

    int length() const;
    int lineCount() const;
    int lineFromOffset(int offset) const;
    int offsetFromLine(int line) const;
    int offsetFromLineAndColumn(int line, int column) const;
    int columnFromOffsetAndLine(int offset, int line = -1) const;
    QString lineText(int line) const;
    QString lineTextIncludingNewline(int line) const;
    int lineLength(int line) const;
    int lineLengthWithoutNewline(int line) const;
    /// Unchecked: offset must be in [0, length()).
    QChar charAt(int offset) const;
    /// The null character outside [0, length()).
    QChar charAtSafe(int offset) const;
    QString text() const;
    QString textPart(int offset, int length) const;

    /// Executes change and records it (ownership passes), or hands it to the
    /// delegate. Returns the document-level entry just before the document
    /// position, which is the change (or what absorbed it) unless an outer
    /// group is open.
    Change* executeAndGiveChange(Change* change, int coalesceId);
    /// Whether a change handed to executeAndGiveChange() is running: buffer
    /// modifications outside one (and outside undo and redo) are not part of
    /// the history.
    bool isExecutingChange() const;
    /// Whether replaceRangeSet() is working on rangeSet right now: it places
    /// the set's ranges itself, so followers of the text leave them alone.
    bool isReplacingRangeSet(const TextRangeSetBase* rangeSet) const;
    /// Whether replaceRangeSet() is running: its replacements come in text
    /// order, and followers may take them together once rangeSetReplaced()
    /// is emitted.
    bool isReplacingRanges() const;
    /// Whether replacing [offset, offset + length) (clamped to the text) by
    /// text would leave the text as it is.
    bool isNoOpReplacement(int offset, int length, const QString& text) const;
    /// Opens a MergableChangeGroup for controller: everything until the
    /// matching endUndoGroup() becomes one step that also restores the
    /// controller's selection.
    void beginMergableUndoGroup(TextEditorController* controller);
    /// endUndoGroup(coalesceId, true).
    void endUndoGroup(int coalesceId);
    /// Records nothing when the text stays as it is.
    Change* replace(int offset, int length, const QString& text, int coalesceId);
    /// Replaces the whole text as a fresh start: the line data is dropped, the
    /// history is cleared and the document counts as unmodified.
    void setText(const QString& text);
    /// Sets the controller's selection as a recorded step (ownership of rangeSet passes).
    void changeSelection(TextEditorController* controller, TextRangeSet* rangeSet);
    void replaceRangeSet(TextRangeSet& rangeSet, const QString& text);
    /// Replaces every range by texts[i modulo texts.size()]; each range ends
    /// empty at the end of its inserted text, and ranges that meet there
    /// merge. A range whose text stays the same records nothing.
    void replaceRangeSet(TextRangeSet& rangeSet, const QStringList& texts);

signals:
    void textAboutToBeChanged(dirir::TextBufferChange change);
    void textChanged(dirir::TextBufferChange change);
    void persistedChanged(bool persisted);
    void languageGrammarChanged();
    void lastScopedOffsetChanged(int previousOffset, int lastScopedOffset);
    /// replaceRangeSet() has made all its replacements.
    void rangeSetReplaced();

private:
    std::unique_ptr<TextDocumentDelegate> m_ownedDelegate;
    TextDocumentDelegate* m_delegate = nullptr; ///< owned only when it is m_ownedDelegate
    /// invariant: >= 0; the number of executeAndGiveChange() calls running.
    int m_executingChanges = 0;
    /// The range set replaceRangeSet() is working on; null outside it.
    const TextRangeSetBase* m_replacingRangeSet = nullptr;
};

} // namespace dirir

#endif // DIRIR_TEXTDOCUMENT_H
