/*
 * Mirrors a text edit in the per-line data held by a TextLineDataManager. Executing detaches the
 * data lists of the removed lines into an array owned by the change, then has the manager replace
 * those lines by the new ones. Reverting hands the kept lists back through restoreLines(). The
 * ranged merge of AbstractRangedChange combines two such changes and calls mergeContent() for
 * their saved lists; lists still held at destruction go back through releaseList().
 */
#include "linedatalistchange.h"

#include "dirir/models/textlinedatalist.h"
#include "dirir/models/textlinedatamanager.h"

#include <algorithm>
#include <vector>

namespace dirir {

// removedLines becomes m_textLength and insertedLines becomes m_length, so they match textLength()
// and length() of the ranged merge rule.
LineDataListChange::LineDataListChange(TextLineDataManager* manager, int line, int removedLines, int insertedLines)
    : m_manager(manager)
    , m_line(line)
    , m_length(insertedLines)
    , m_textLength(removedLines)
{
}

LineDataListChange::~LineDataListChange()
{
    releaseSaved();
}

void LineDataListChange::releaseSaved()
{
    if (!m_savedLists) {
        return;
    }
    for (int i = 0; i < m_textLength; ++i) {
        // This runs for each of the m_textLength slots; slots that a merge nulled are not handed
        // back a second time.
        m_manager->releaseList(m_savedLists[size_t(i)]);
    }
    m_savedLists.reset();
}

void LineDataListChange::execute(TextDocument* document)
{
    Q_UNUSED(document)
    for (int i = 0; i < m_textLength; ++i) {
        TextLineDataList* list = m_manager->takeLineDataList(m_line + i);
        if (list) {
            if (!m_savedLists) {
                // The array is only made once a removed line has data, and its slots start as
                // nulls. A change over lines without data therefore never allocates, and revert()
                // takes the plain replaceLines() path.
                m_savedLists.reset(new TextLineDataList*[size_t(m_textLength)]());
            }
            m_savedLists[size_t(i)] = list;
        }
    }
    m_manager->replaceLines(m_line, m_textLength, m_length);
}

void LineDataListChange::revert(TextDocument* document)
{
    Q_UNUSED(document)
    if (m_savedLists) {
        m_manager->restoreLines(m_line, m_length, m_savedLists.get(), m_textLength);
        // Only the pointer array is freed here, not the lists it pointed to; the next execute()
        // takes the lists from the manager again.
        m_savedLists.reset();
    } else {
        m_manager->replaceLines(m_line, m_length, m_textLength);
    }
}

bool LineDataListChange::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    auto* other = dynamic_cast<LineDataListChange*>(change);
    return other && other->m_manager == m_manager && mergeRanged(other);
}

QString LineDataListChange::toString() const
{
    return QStringLiteral("LineDataListTextChange(%1,%2,%3)").arg(m_line).arg(m_textLength).arg(m_length);
}

int LineDataListChange::offset() const
{
    return m_line;
}

void LineDataListChange::setOffset(int offset)
{
    m_line = offset;
}

void LineDataListChange::setLength(int length)
{
    m_length = length;
}

int LineDataListChange::length() const
{
    return m_length;
}

int LineDataListChange::textLength() const
{
    return m_textLength;
}

TextLineDataList* LineDataListChange::savedList(int index) const
{
    if (!m_savedLists || index < 0 || index >= m_textLength) {
        return nullptr;
    }
    return m_savedLists[size_t(index)];
}

void LineDataListChange::mergeContent(AbstractRangedChange* other)
{
    auto* later = static_cast<LineDataListChange*>(other);
    const int o = m_line;
    const int bo = later->m_line;
    const int bt = later->m_textLength;
    // The merged content: the later change's saved lines before this span,
    // this change's saved lines, then the later change's saved lines after
    // this span. Lists of the later change that covered this change's new
    // lines were empty lines made by this change; they are dropped.
    std::vector<TextLineDataList*> merged;
    std::vector<bool> takenFromLater(size_t(std::max(bt, 0)), false);
    if (bo < o) {
        for (int i = 0; i < std::min(o - bo, bt); ++i) {
            merged.push_back(later->savedList(i));
            takenFromLater[size_t(i)] = true;
        }
    }
    for (int i = 0; i < m_textLength; ++i) {
        merged.push_back(savedList(i));
    }
    const int k = o + m_length - bo;
    if (k >= 0 && k < bt) {
        for (int i = k; i < bt; ++i) {
            merged.push_back(later->savedList(i));
            takenFromLater[size_t(i)] = true;
        }
    }
    // Whatever of the later change's content is not carried over is released
    // with it; the carried lists must not be released twice.
    if (later->m_savedLists) {
        for (int i = 0; i < bt; ++i) {
            if (takenFromLater[size_t(i)]) {
                // Nulled so that the later change, when it releases its slots, does not release
                // these lists as well.
                later->m_savedLists[size_t(i)] = nullptr;
            }
        }
    }
    m_savedLists.reset();
    m_textLength = int(merged.size());
    const bool any = std::any_of(merged.begin(), merged.end(), [](TextLineDataList* list) { return list; });
    if (any) {
        m_savedLists.reset(new TextLineDataList*[merged.size()]());
        std::copy(merged.begin(), merged.end(), m_savedLists.get());
    }
}

} // namespace dirir
