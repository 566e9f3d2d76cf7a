/*
 * Holds one line's items as a lazily allocated array of unique_ptr slots, one per field, so every
 * item is deleted when its slot is overwritten, shrunk away or reset. The first give() allocates
 * the array with the manager's field count, take() hands ownership back, and resize() moves the
 * surviving items into a new array.
 */
#include "textlinedatalist.h"

#include "dirir/models/textlinedata.h"

#include <QtGlobal>

#include <algorithm>

namespace dirir {

TextLineDataList::TextLineDataList() = default;

TextLineDataList::~TextLineDataList() = default;

void TextLineDataList::releaseData(TextLineDataManager* manager)
{
    // Resetting the array destroys every stored item, and the zero count makes at() and take()
    // return null.
    Q_UNUSED(manager)
    m_items.reset();
    m_fieldCount = 0;
}

bool TextLineDataList::hasItems() const
{
    return m_items != nullptr;
}

int TextLineDataList::fieldCount() const
{
    return m_fieldCount;
}

TextLineData* TextLineDataList::at(int field) const
{
    if (!m_items || field < 0 || field >= m_fieldCount) {
        return nullptr;
    }
    return m_items[size_t(field)].get();
}

void TextLineDataList::give(int field, TextLineData* data, int fieldCount)
{
    if (!m_items) {
        // Only the first store sizes the array. A later give() with a different fieldCount does
        // not resize it.
        resize(fieldCount);
    }
    Q_ASSERT(field >= 0 && field < m_fieldCount);
    // In release builds an out-of-range field still takes ownership, so the data is deleted rather
    // than leaked.
    if (field < 0 || field >= m_fieldCount) {
        delete data;
        return;
    }
    m_items[size_t(field)].reset(data);
}

TextLineData* TextLineDataList::take(int field)
{
    if (!m_items || field < 0 || field >= m_fieldCount) {
        return nullptr;
    }
    return m_items[size_t(field)].release();
}

void TextLineDataList::resize(int count)
{
    count = std::max(count, 0);
    // The new slots start null, so added fields hold no item.
    std::unique_ptr<std::unique_ptr<TextLineData>[]> items(new std::unique_ptr<TextLineData>[size_t(count)]);
    for (int i = 0; i < std::min(count, m_fieldCount); ++i) {
        items[size_t(i)] = std::move(m_items[size_t(i)]);
    }
    // Replacing the old array destroys the items at index count and beyond: resizing 4 slots to 2
    // deletes fields 2 and 3.
    m_items = std::move(items);
    m_fieldCount = count;
}

} // namespace dirir
