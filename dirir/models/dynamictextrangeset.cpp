/*
 * Keeps a range set in step with its document: on every textChanged of the document, the ranges
 * are shifted by the change's offset, removed length and inserted length. The sticky and collapse
 * settings fixed at construction decide how those shifts are made.
 */
#include "dirir/models/dynamictextrangeset.h"

#include "dirir/models/textdocument.h"

namespace dirir {

DynamicTextRangeSet::DynamicTextRangeSet(TextDocument* document, bool stickyAtInsert, bool removeCollapsed,
                                         QObject* parent)
    : QObject(parent)
    , TextRangeSet(document)
    , m_stickyAtInsert(stickyAtInsert)
    , m_removeCollapsed(removeCollapsed)
{
    connectDocument();
}

DynamicTextRangeSet::DynamicTextRangeSet(TextDocument* document, const TextRangeSetBase& ranges,
                                         bool stickyAtInsert, bool removeCollapsed, QObject* parent)
    : QObject(parent)
    , TextRangeSet(ranges)
    , m_stickyAtInsert(stickyAtInsert)
    , m_removeCollapsed(removeCollapsed)
{
    // The copied ranges are bound to this document before connecting.
    m_document = document;
    connectDocument();
}

// QObject's destructor drops the connection to the document, also when the
// document went first.
DynamicTextRangeSet::~DynamicTextRangeSet() = default;

bool DynamicTextRangeSet::isStickyAtInsert() const
{
    return m_stickyAtInsert;
}

bool DynamicTextRangeSet::removesCollapsed() const
{
    return m_removeCollapsed;
}

void DynamicTextRangeSet::connectDocument()
{
    // With a null document the set is never connected and its ranges never move.
    if (m_document)
        connect(m_document, &TextDocument::textChanged, this, &DynamicTextRangeSet::textChanged);
}

void DynamicTextRangeSet::textChanged(dirir::TextBufferChange change)
{
    // A replacement of this very set places the ranges itself.
    if (m_document->isReplacingRangeSet(this))
        return;
    // Runs after the document has updated its lexer and line data, because the document emits
    // textChanged last.
    adjustForChange(change.offset(), change.length(), change.textLength(), m_stickyAtInsert, m_removeCollapsed);
}

} // namespace dirir
