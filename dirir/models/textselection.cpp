/*
 * A range set tied to one controller that also keeps remembered caret columns, indexed by range.
 * Completed processing and assignment both clear the columns, because merging or sorting can
 * change which range an index names.
 */
#include "dirir/models/textselection.h"

namespace dirir {

TextSelection::TextSelection(TextEditorController* controller, TextDocument* document)
    : TextRangeSet(document)
    , m_controller(controller)
{
}

TextSelection::TextSelection(const TextSelection& other) = default;

TextSelection& TextSelection::operator=(const TextRangeSet& other)
{
    TextRangeSet::operator=(other);
    m_rememberedColumns.clear();
    return *this;
}

TextSelection& TextSelection::operator=(const TextSelection& other)
{
    // Copy assignment goes through the TextRangeSet overload, so it also forgets the columns and
    // keeps this selection's own controller. Only the copy constructor carries columns over.
    return operator=(static_cast<const TextRangeSet&>(other));
}

TextSelection::~TextSelection() = default;

void TextSelection::processChangesIfReady(bool mergeTouching)
{
    TextRangeSet::processChangesIfReady(mergeTouching);
    // Inside a change block the columns stay. They are cleared, and the hook runs, only after the
    // outermost block closes.
    if (changesInProgress())
        return;
    m_rememberedColumns.clear();
    rangesProcessed(mergeTouching);
}

TextEditorController* TextSelection::textEditorController() const
{
    return m_controller;
}

void TextSelection::rangesProcessed(bool mergeTouching)
{
    Q_UNUSED(mergeTouching)
}

int TextSelection::rememberedColumn(int index) const
{
    return index >= 0 && index < m_rememberedColumns.size() ? m_rememberedColumns.at(index) : -1;
}

void TextSelection::setRememberedColumns(const QVector<int>& columns)
{
    m_rememberedColumns = columns;
}

void TextSelection::forgetRememberedColumns()
{
    m_rememberedColumns.clear();
}

} // namespace dirir
