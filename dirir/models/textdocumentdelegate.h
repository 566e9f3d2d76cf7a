#ifndef DIRIR_TEXTDOCUMENTDELEGATE_H
#define DIRIR_TEXTDOCUMENTDELEGATE_H

namespace dirir {

class Change;
class TextDocument;
class TextRangeSet;

/// Takes over the execution and recording of a document's changes, for hosts
/// that keep their own history (a collaborative session, say). The document
/// hands every recorded change to it instead of executing and recording it.
class TextDocumentDelegate
{
public:
    TextDocumentDelegate() = default;
    virtual ~TextDocumentDelegate() = default;

    TextDocumentDelegate(const TextDocumentDelegate&) = delete;
    TextDocumentDelegate& operator=(const TextDocumentDelegate&) = delete;

    /// Executes and records change (ownership passes); returns the change that
    /// holds it, as TextDocument::executeAndGiveChange() does.
    virtual Change* executeAndGiveChange(TextDocument* document, Change* change, int coalesceId) = 0;
    /// Called before a range-set replacement hands its changes over.
    virtual void replaceRangeSetBegin(TextDocument* document, TextRangeSet& rangeSet) = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTDOCUMENTDELEGATE_H
