/*
 * Keeps one selection for a controller and swaps it with the controller's current selection on
 * each run. Executing and reverting are therefore the same step, and each run leaves the other
 * selection stored for the next run.
 */
#include "selectionchange.h"

#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

namespace dirir {

SelectionChange::SelectionChange(TextEditorController* controller)
    : ControllerChange(controller)
{
}

SelectionChange::~SelectionChange() = default;

void SelectionChange::execute(TextDocument* document)
{
    Q_UNUSED(document)
    if (!m_rangeSet || !m_controller) {
        return;
    }
    TextSelection* selection = m_controller->textSelection();
    // The copy taken before the assignment becomes the stored set, and it is also what
    // onSelectionChanged() gets as the old selection.
    auto old = std::make_unique<TextRangeSet>(static_cast<const TextRangeSet&>(*selection));
    *selection = *m_rangeSet;
    m_rangeSet = std::move(old);
    m_controller->onSelectionChanged(m_rangeSet.get());
}

void SelectionChange::revert(TextDocument* document)
{
    execute(document);
}

bool SelectionChange::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    auto* other = dynamic_cast<SelectionChange*>(change);
    if (!other || other == this) {
        return false;
    }
    // The later change is deleted and this one kept, because this one stores the selection from
    // before the earlier step.
    delete other;
    return true;
}

QString SelectionChange::toString() const
{
    return QStringLiteral("SelectionTextChange(%1)").arg(m_rangeSet ? m_rangeSet->toString() : QString());
}

void SelectionChange::setRangeSet(TextRangeSet* rangeSet)
{
    m_rangeSet.reset(rangeSet);
}

TextRangeSet* SelectionChange::takeRangeSet()
{
    return m_rangeSet.release();
}

const TextRangeSet* SelectionChange::rangeSet() const
{
    return m_rangeSet.get();
}

} // namespace dirir
