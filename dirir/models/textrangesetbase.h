#ifndef DIRIR_TEXTRANGESETBASE_H
#define DIRIR_TEXTRANGESETBASE_H

#include "dirir/models/textrange.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace dirir {

class TextDocument;

/// The interface of a set of ranges over one document, and every operation
/// that works on such a set.
///
/// Every modification ends with processChangesIfReady(), which merges
/// overlapping ranges and sorts the set by range start, so outside a
/// beginChanges()/endChanges() block the set is always sorted and free of
/// overlaps (ranges that merely touch stay separate). Inside a block the
/// processing waits for the outermost endChanges().
class TextRangeSetBase
{
public:
    explicit TextRangeSetBase(TextDocument* document);
    TextRangeSetBase(const TextRangeSetBase& other);
    TextRangeSetBase& operator=(const TextRangeSetBase& other);
    virtual ~TextRangeSetBase();

    virtual int rangeCount() const = 0;
    /// index must be valid.
    virtual TextRange& range(int index) = 0;
    virtual const TextRange& constRange(int index) const = 0;
    virtual void addRange(const TextRange& range) = 0;
    virtual void addRange(int anchor, int caret) = 0;
    virtual void removeRange(int index) = 0;
    /// No processing.
    virtual void removeAll() = 0;
    /// No processing.
    virtual void removeAllButFirst() = 0;
    /// By range start, ascending.
    virtual void sortRanges() = 0;
    /// Merges and sorts, unless a change block is open.
    virtual void processChangesIfReady(bool mergeTouching = false);

    void beginChanges();
    /// Closes a block and processes the set when it was the outermost one.
    void endChanges();
    void endChangesWithoutProcessing();
    bool changesInProgress() const;

    TextDocument* textDocument() const;

    // Queries

    TextRange& firstRange();
    TextRange& lastRange();
    /// Some range is not empty.
    bool hasSelection() const;
    /// Same count and, index by index, the same anchor and caret.
    bool equals(const TextRangeSetBase& other) const;
    /// The first range with start <= offset <= end, or -1.
    int indexOfRangeAt(int offset) const;
    /// The first and last index of the ranges touching [start, end] (both ends
    /// included); -1 and false when there is none.
    bool rangesBetween(int start, int end, int* first, int* last) const;
    /// The non-empty ranges' texts in set order, one per line.
    QString selectedText() const;
    /// The lines of every range, each with a newline; a line shared with the
    /// previous range is written once.
    QString wholeLinesText() const;
    /// The ranges in set order, as "anchor:caret" joined by ", ".
    QString toString() const;

    // Operations; each ends with processChangesIfReady() unless stated.

    /// No processing.
    void collapseToCarets();
    /// No processing.
    void collapseToAnchors();
    void setRange(int index, int anchor, int caret);
    void moveCaretsByCharacter(int amount);
    /// Arrow keys without selection: an empty range moves as a whole, a
    /// selection collapses to its start (amount < 0) or end.
    void moveCaretsOrCollapse(int amount);
    /// Moves every caret over |amount| words (whitespace, then one run of a
    /// separator group or of word characters); a newline is a stop of its own.
    void moveCaretsByWord(int amount, const QString& whitespace, const QStringList& separatorGroups);
    void moveCaretsToLineBoundary(int direction, const QString& whitespace);
    /// 0 selects the lines of every range (caret at the top); > 0 extends the
    /// selection downwards by `direction` lines, < 0 upwards.
    void expandToWholeLines(int direction);
    void selectWords(const QString& whitespace, const QStringList& separatorGroups);
    void addWordAt(int offset, const QString& whitespace, const QStringList& separatorGroups);
    /// Ctrl-double-click: removes the selection under offset, or adds the word there.
    void toggleWordSelectionAt(int offset, const QString& whitespace, const QStringList& separatorGroups);
    /// Follows one replacement of `removedLength` code units at `offset` by
    /// `insertedLength` new ones. Without `stickyAtInsert` a caret at the
    /// insertion point moves behind the inserted text. A range lying wholly
    /// in the removed span collapses to `offset`, or is removed with
    /// `removeCollapsed`.
    void adjustForChange(int offset, int removedLength, int insertedLength, bool stickyAtInsert,
                         bool removeCollapsed);

    /// One replacement of the text, as adjustForChange() takes it.
    struct Replacement
    {
        int offset;
        int removedLength;
        int insertedLength;
    };
    /// Follows a run of replacements, each given in the text the ones before
    /// it left, with one processing at the end. A run in text order (every
    /// replacement at or after the end of the text the previous one
    /// inserted, without stickyAtInsert) takes about linear time; others are
    /// followed one by one.
    void adjustForReplacements(const QVector<Replacement>& replacements, bool stickyAtInsert, bool removeCollapsed);

protected:
    /// Merges overlapping ranges (and, with mergeTouching, touching ones);
    /// leaves the order otherwise.
    void mergeRanges(bool mergeTouching);
    bool isSortedAndApart(bool mergeTouching) const;

    TextDocument* m_document; ///< not owned
    /// invariant: >= 0; the number of open change blocks.
    int m_changeDepth = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTRANGESETBASE_H
