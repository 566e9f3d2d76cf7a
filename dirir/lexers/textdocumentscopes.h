#ifndef DIRIR_TEXTDOCUMENTSCOPES_H
#define DIRIR_TEXTDOCUMENTSCOPES_H

#include "dirir/models/gapvector.h"

#include <QObject>
#include <QVector>

#include <memory>

namespace dirir {

class MultiLineScopedTextRange;
class MultiLineScopedTextRangeSet;
class ScopedTextRangeList;
class TextDocument;
class TextGrammarRule;
class TextScope;

/// The scopes of one document as its lexer found them: per line a list of
/// scoped ranges, the document's multi-line ranges (begin/end constructs),
/// and the root range over the whole text with the grammar's scope.
///
/// Lexing runs lazily from the start: the scopes are valid up to
/// lastScopedOffset(), which is always a line start or the document end.
/// invariant: every line before the line of lastScopedOffset() has a list;
/// no line after it has one, except while a lexing pass runs.
/// invariant: no list refers to a multi-line range that was removed (lists
/// are removed from the line where the first removed range starts).
class TextDocumentScopes : public QObject
{
    Q_OBJECT

public:
    /// One run of a line with the same scopes, outermost first.
    struct Segment
    {
        int start;
        int end;
        QVector<TextScope*> scopes;
    };

    explicit TextDocumentScopes(TextDocument* document);
    ~TextDocumentScopes() override;

    TextDocument* textDocument() const;

    /// The range over the whole document; its scope is the grammar's ("text.plain"
    /// until a grammar is set) and its rule the grammar's root rule.
    MultiLineScopedTextRange* rootRange() const;
    MultiLineScopedTextRangeSet* multiLineRanges() const;

    /// The scopes of the ranges of the offset's line that hold the offset
    /// (a range ending there only with includeEnd), outermost first. Empty
    /// for a line not lexed.
    QVector<TextScope*> scopesAt(int offset, bool includeEnd = false) const;
    /// The multi-line ranges (not the root) that hold the whole span
    /// [start, end], ordered by start.
    QVector<MultiLineScopedTextRange*> multiLineRangesAt(int start, int end) const;
    /// The context at offset: the root range, then every multi-line range
    /// opened before offset and still open there, in start order.
    QVector<MultiLineScopedTextRange*> contextAt(int offset) const;

    /// The list of line, or null when it is not lexed.
    ScopedTextRangeList* lineRanges(int line) const;
    /// Replaces the list of line (ownership passes).
    void setLineRanges(int line, ScopedTextRangeList* ranges);
    /// The number of lines that have an entry (lexed or not).
    int lineEntryCount() const;
    /// The line's runs of equal scopes over [0, lineLength), from its list.
    QVector<Segment> lineSegments(int line, int lineLength) const;

    /// The offset up to which the scopes are valid.
    int lastScopedOffset() const;
    void setLastScopedOffset(int offset);
    /// Forgets the scopes from the line of offset on: multi-line ranges
    /// starting there are removed, those reaching past it are open again, and
    /// lastScopedOffset() moves back to that line's start.
    void removeScopesAfter(int offset);
    /// Grows whenever scopes are forgotten, so that a lexer knows when the
    /// ranges it holds on to may be gone.
    quint64 removalCount() const;
    /// Forgets everything, the root scope and rule included (the scopes and
    /// grammars they came from are gone).
    void clear();

    /// Sets the root range's scope and rule and forgets every other scope.
    void setRoot(TextScope* scope, TextGrammarRule* rule);

signals:
    void lastScopedOffsetChanged(int previousOffset, int lastScopedOffset);

protected slots:
    void grammarChanged();

private:
    void removeLinesFrom(int line);

    TextDocument* m_document; ///< not owned; the scopes live as long as it
    std::unique_ptr<MultiLineScopedTextRange> m_rootRange;
    std::unique_ptr<MultiLineScopedTextRangeSet> m_multiLineRanges;
    /// One owned list (or null) per line, from line 0.
    GapVector<ScopedTextRangeList*> m_lineRanges;
    int m_lastScopedOffset = 0;
    quint64 m_removalCount = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTDOCUMENTSCOPES_H
