#include "mergablechangegroup.h"

#include "dirir/models/changes/linedatalistchange.h"
#include "dirir/models/changes/selectionchange.h"
#include "dirir/models/changes/textchange.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <algorithm>

namespace dirir {

namespace {

/// The span [from, to) of the text as it was before `later` was executed,
/// read from the current text and from what `later` removed.
QString textBefore(TextBuffer* buffer, const TextChange* later, int from, int to)
{
    const int lo = later->offset();
    const int removed = later->textLength();
    const int shift = later->length() - removed;
    QString result;
    if (from < std::min(to, lo)) {
        result += buffer->textPart(from, std::min(to, lo) - from);
    }
    const int midFrom = std::max(from, lo);
    const int midTo = std::min(to, lo + removed);
    if (midFrom < midTo) {
        result += later->text().mid(midFrom - lo, midTo - midFrom);
    }
    const int tailFrom = std::max(from, lo + removed);
    if (tailFrom < to) {
        result += buffer->textPart(tailFrom + shift, to - tailFrom);
    }
    return result;
}

} // namespace

MergableChangeGroup::MergableChangeGroup(TextEditorController* controller)
    : ChangeGroup(controller)
{
    if (controller && controller->textSelection()) {
        m_selectionBefore = std::make_unique<TextRangeSet>(static_cast<const TextRangeSet&>(*controller->textSelection()));
    }
}

MergableChangeGroup::~MergableChangeGroup() = default;

void MergableChangeGroup::applySelection(const TextRangeSet* rangeSet)
{
    if (!rangeSet || !m_controller || !m_controller->textSelection()) {
        return;
    }
    TextSelection* selection = m_controller->textSelection();
    TextRangeSet old(static_cast<const TextRangeSet&>(*selection));
    *selection = *rangeSet;
    m_controller->onSelectionChanged(&old);
}

void MergableChangeGroup::execute(TextDocument* document)
{
    ChangeGroup::execute(document);
    applySelection(m_selectionAfter.get());
}

void MergableChangeGroup::revert(TextDocument* document)
{
    ChangeGroup::revert(document);
    applySelection(m_selectionBefore.get());
}

bool MergableChangeGroup::giveAndMerge(TextDocument* document, Change* change)
{
    if (!change || change == this) {
        return false;
    }
    addChange(document, change);
    return true;
}

QString MergableChangeGroup::toString() const
{
    return QStringLiteral("Complex::%1").arg(groupText());
}

bool MergableChangeGroup::isCollapsible() const
{
    return false;
}

void MergableChangeGroup::groupClosed()
{
    if (m_controller && m_controller->textSelection()) {
        m_selectionAfter = std::make_unique<TextRangeSet>(static_cast<const TextRangeSet&>(*m_controller->textSelection()));
    }
}

void MergableChangeGroup::addChange(TextDocument* document, Change* change)
{
    if (!change) {
        return;
    }
    if (auto* text = dynamic_cast<TextChange*>(change)) {
        addTextChange(document, text);
    } else if (auto* lines = dynamic_cast<LineDataListChange*>(change)) {
        m_lineDataListChanges.emplace_back(lines);
    } else if (auto* selection = dynamic_cast<SelectionChange*>(change)) {
        m_selectionAfter.reset(selection->takeRangeSet());
        delete selection;
    } else if (change->isGroup()) {
        dissolveGroup(document, static_cast<ChangeGroup*>(change));
    } else {
        m_otherChanges.emplace_back(change);
    }
}

void MergableChangeGroup::dissolveGroup(TextDocument* document, ChangeGroup* group)
{
    // The children of a group are in execution order, and those of a mergable
    // group are too (its text changes first to last): adding them one by one
    // as later changes keeps the sorted, disjoint text changes valid.
    std::vector<Change*> children;
    for (int i = 0; i < group->size(); ++i) {
        children.push_back(group->at(i));
    }
    group->clear(false);
    for (Change* child : children) {
        addChange(document, child);
    }
    if (auto* mergable = dynamic_cast<MergableChangeGroup*>(group)) {
        if (mergable->m_selectionAfter) {
            std::swap(m_selectionAfter, mergable->m_selectionAfter);
        }
    }
    delete group;
}

// Merging one executed text change B into the sorted list. The entries are in
// the coordinates of the text just before B, and so is B's replaced span.
// Entries that B's replaced span overlaps or touches are folded, together with
// the unchanged text between them, into one entry that then absorbs B; an
// untouched B is inserted in order. Entries after B move by B's growth.
void MergableChangeGroup::addTextChange(TextDocument* document, TextChange* change)
{
    std::unique_ptr<TextChange> later(change);
    const int bo = later->offset();
    const int bt = later->textLength();
    const int shift = later->length() - bt;

    int first = -1;
    int last = -1;
    for (int i = 0; i < int(m_textChanges.size()); ++i) {
        if (m_textChanges[size_t(i)]->canMerge(later.get())) {
            if (first < 0) {
                first = i;
            }
            last = i;
        } else if (first >= 0) {
            break;
        }
    }

    if (first < 0) {
        auto position = std::find_if(m_textChanges.begin(), m_textChanges.end(),
                                     [bo](const std::unique_ptr<TextChange>& entry) { return entry->offset() >= bo; });
        for (auto it = position; it != m_textChanges.end(); ++it) {
            (*it)->moveOffset(shift);
        }
        m_textChanges.insert(position, std::move(later));
        return;
    }

    TextChange* target = m_textChanges[size_t(first)].get();
    if (first == last) {
        const bool merged = target->giveAndMerge(document, later.release());
        Q_ASSERT(merged);
        Q_UNUSED(merged)
    } else {
        // B reaches over several entries: build the one change from the text
        // before all of them to the text after B directly.
        TextBuffer* buffer = document->buffer();
        const TextChange* lastEntry = m_textChanges[size_t(last)].get();
        const int start = std::min(target->offset(), bo);
        const int end = std::max(lastEntry->offset() + lastEntry->length(), bo + bt);
        QString original = textBefore(buffer, later.get(), start, target->offset());
        int position = target->offset();
        for (int i = first; i <= last; ++i) {
            const TextChange* entry = m_textChanges[size_t(i)].get();
            original += textBefore(buffer, later.get(), position, entry->offset());
            original += entry->text();
            position = entry->offset() + entry->length();
        }
        original += textBefore(buffer, later.get(), position, end);
        target->setText(original);
        target->setOffset(start);
        target->setLength(end - start + shift);
        m_textChanges.erase(m_textChanges.begin() + first + 1, m_textChanges.begin() + last + 1);
    }
    for (size_t i = size_t(first) + 1; i < m_textChanges.size(); ++i) {
        m_textChanges[i]->moveOffset(shift);
    }
}

Change* MergableChangeGroup::at(int index) const
{
    Q_ASSERT(index >= 0 && index < size());
    const int texts = int(m_textChanges.size());
    if (index < texts) {
        return m_textChanges[size_t(index)].get();
    }
    index -= texts;
    const int lines = int(m_lineDataListChanges.size());
    if (index < lines) {
        return m_lineDataListChanges[size_t(index)].get();
    }
    return m_otherChanges[size_t(index - lines)].get();
}

Change* MergableChangeGroup::take(int index)
{
    Q_ASSERT(index >= 0 && index < size());
    const int texts = int(m_textChanges.size());
    if (index < texts) {
        Change* change = m_textChanges[size_t(index)].release();
        m_textChanges.erase(m_textChanges.begin() + index);
        return change;
    }
    index -= texts;
    const int lines = int(m_lineDataListChanges.size());
    if (index < lines) {
        Change* change = m_lineDataListChanges[size_t(index)].release();
        m_lineDataListChanges.erase(m_lineDataListChanges.begin() + index);
        return change;
    }
    index -= lines;
    Change* change = m_otherChanges[size_t(index)].release();
    m_otherChanges.erase(m_otherChanges.begin() + index);
    return change;
}

int MergableChangeGroup::size() const
{
    return int(m_textChanges.size() + m_lineDataListChanges.size() + m_otherChanges.size());
}

void MergableChangeGroup::clear(bool deleteChanges)
{
    if (!deleteChanges) {
        for (auto& change : m_textChanges) {
            change.release();
        }
        for (auto& change : m_lineDataListChanges) {
            change.release();
        }
        for (auto& change : m_otherChanges) {
            change.release();
        }
    }
    m_textChanges.clear();
    m_lineDataListChanges.clear();
    m_otherChanges.clear();
}

const TextRangeSet* MergableChangeGroup::selectionBefore() const
{
    return m_selectionBefore.get();
}

const TextRangeSet* MergableChangeGroup::selectionAfter() const
{
    return m_selectionAfter.get();
}

int MergableChangeGroup::textChangeCount() const
{
    return int(m_textChanges.size());
}

TextChange* MergableChangeGroup::textChangeAt(int index) const
{
    return m_textChanges[size_t(index)].get();
}

} // namespace dirir
