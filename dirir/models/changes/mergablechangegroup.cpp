#include "mergablechangegroup.h"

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

// The selection set at the end makes following the text meanwhile useless,
// and with many carets each following would cost a walk over all of them.
void MergableChangeGroup::execute(TextDocument* document)
{
    const bool restores = m_selectionAfter && m_controller;
    if (restores) {
        m_controller->pauseSelectionFollowing();
    }
    ChangeGroup::execute(document);
    if (restores) {
        m_controller->resumeSelectionFollowing();
    }
    applySelection(m_selectionAfter.get());
}

void MergableChangeGroup::revert(TextDocument* document)
{
    const bool restores = m_selectionBefore && m_controller;
    if (restores) {
        m_controller->pauseSelectionFollowing();
    }
    ChangeGroup::revert(document);
    if (restores) {
        m_controller->resumeSelectionFollowing();
    }
    applySelection(m_selectionBefore.get());
}

bool MergableChangeGroup::giveAndMerge(TextDocument* document, Change* change)
{
    if (!change || change == this) {
        return false;
    }
    auto* mergable = dynamic_cast<MergableChangeGroup*>(change);
    if (mergable && mergable->m_controller != m_controller) {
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
    m_shiftFrom = m_textChanges.size();
    m_pendingShift = 0;
    addChangeUnshifted(document, change);
    applyPendingShift(int(m_textChanges.size()));
}

void MergableChangeGroup::addChangeUnshifted(TextDocument* document, Change* change)
{
    if (!change) {
        return;
    }
    if (auto* text = dynamic_cast<TextChange*>(change)) {
        addTextChange(document, text);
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
    // group are too (its text changes first to last, then the others in their
    // recorded order): adding them one by one as later changes keeps the
    // sorted, disjoint text changes and the order of the others valid.
    std::vector<Change*> children;
    for (int i = 0; i < group->size(); ++i) {
        children.push_back(group->at(i));
    }
    group->clear(false);
    for (Change* child : children) {
        addChangeUnshifted(document, child);
    }
    if (auto* mergable = dynamic_cast<MergableChangeGroup*>(group)) {
        if (mergable->m_selectionAfter) {
            std::swap(m_selectionAfter, mergable->m_selectionAfter);
        }
    }
    delete group;
}

int MergableChangeGroup::textOffset(int index) const
{
    const int offset = m_textChanges[size_t(index)]->offset();
    return size_t(index) >= m_shiftFrom ? offset + m_pendingShift : offset;
}

// Moves the entries [m_shiftFrom, end) by the pending shift now.
void MergableChangeGroup::applyPendingShift(int end)
{
    for (size_t i = m_shiftFrom; i < size_t(end); ++i) {
        m_textChanges[i]->moveOffset(m_pendingShift);
    }
    if (size_t(end) >= m_shiftFrom) {
        m_shiftFrom = size_t(end);
    }
    if (m_shiftFrom >= m_textChanges.size()) {
        m_pendingShift = 0;
    }
}

// Moves every entry from index on by shift: through the pending shift, after
// moving the entries between index and the pending run at once when that run
// has a shift of its own already.
void MergableChangeGroup::shiftTextChangesFrom(int index, int shift)
{
    if (size_t(index) > m_shiftFrom) {
        applyPendingShift(index);
    }
    if (m_pendingShift == 0 || m_shiftFrom >= m_textChanges.size()) {
        m_shiftFrom = std::min(size_t(index), m_textChanges.size());
        m_pendingShift = shift;
        return;
    }
    for (size_t i = size_t(index); i < m_shiftFrom; ++i) {
        m_textChanges[i]->moveOffset(shift);
    }
    m_pendingShift += shift;
}

// Merging one executed text change B into the sorted list. The entries are in
// the coordinates of the text just before B, and so is B's replaced span.
// Entries that B's replaced span overlaps or touches are folded, together with
// the unchanged text between them, into one entry that then absorbs B; an
// untouched B is inserted in order. Entries after B move by B's growth.
//
// The entries are disjoint and sorted, so their ends are sorted too: the
// entries B reaches are found by binary search, and in the usual case (the
// changes of a multi-caret edit arrive in text order) each one costs a
// logarithmic search and no walk over the entries behind it.
void MergableChangeGroup::addTextChange(TextDocument* document, TextChange* change)
{
    std::unique_ptr<TextChange> later(change);
    const int bo = later->offset();
    const int bt = later->textLength();
    const int shift = later->length() - bt;
    const int count = int(m_textChanges.size());

    // The first entry that ends at or after B's start, and the first that
    // starts at or after it.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (textOffset(middle) + m_textChanges[size_t(middle)]->length() < bo) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const int first = low;
    int last = first - 1;
    while (last + 1 < count && textOffset(last + 1) <= bo + bt) {
        ++last;
    }

    if (last < first) {
        int position = first;
        while (position < count && textOffset(position) < bo) {
            ++position;
        }
        applyPendingShift(position);
        m_textChanges.insert(m_textChanges.begin() + position, std::move(later));
        if (size_t(position) < m_shiftFrom) {
            ++m_shiftFrom;
        } else {
            m_shiftFrom = size_t(position) + 1;
        }
        shiftTextChangesFrom(position + 1, shift);
        return;
    }

    applyPendingShift(last + 1);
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
        m_shiftFrom -= size_t(last - first);
    }
    shiftTextChangesFrom(first + 1, shift);
}

Change* MergableChangeGroup::at(int index) const
{
    Q_ASSERT(index >= 0 && index < size());
    const int texts = int(m_textChanges.size());
    if (index < texts) {
        return m_textChanges[size_t(index)].get();
    }
    return m_otherChanges[size_t(index - texts)].get();
}

Change* MergableChangeGroup::take(int index)
{
    Q_ASSERT(index >= 0 && index < size());
    const int texts = int(m_textChanges.size());
    if (index < texts) {
        Change* change = m_textChanges[size_t(index)].release();
        m_textChanges.erase(m_textChanges.begin() + index);
        m_shiftFrom = m_textChanges.size();
        return change;
    }
    index -= texts;
    Change* change = m_otherChanges[size_t(index)].release();
    m_otherChanges.erase(m_otherChanges.begin() + index);
    return change;
}

int MergableChangeGroup::size() const
{
    return int(m_textChanges.size() + m_otherChanges.size());
}

void MergableChangeGroup::clear(bool deleteChanges)
{
    if (!deleteChanges) {
        for (auto& change : m_textChanges) {
            change.release();
        }
        for (auto& change : m_otherChanges) {
            change.release();
        }
    }
    m_textChanges.clear();
    m_otherChanges.clear();
    m_shiftFrom = 0;
    m_pendingShift = 0;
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
