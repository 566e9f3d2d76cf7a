#ifndef DIRIR_TEXTLINEDATALIST_H
#define DIRIR_TEXTLINEDATALIST_H

#include <memory>

namespace dirir {

class TextLineData;
class TextLineDataManager;

/// The data items of one line, one slot per field. The item array is
/// allocated, zero-filled, on the first store.
class TextLineDataList
{
public:
    TextLineDataList();
    virtual ~TextLineDataList();

    TextLineDataList(const TextLineDataList&) = delete;
    TextLineDataList& operator=(const TextLineDataList&) = delete;

    /// Deletes every item and the item array.
    virtual void releaseData(TextLineDataManager* manager);

    bool hasItems() const;
    int fieldCount() const;
    /// The item of field; null when absent or out of range.
    TextLineData* at(int field) const;
    /// Stores data in field (ownership passes), deleting a previous item.
    /// Allocates fieldCount slots when the array does not exist yet.
    void give(int field, TextLineData* data, int fieldCount);
    /// Removes and returns the item of field; null when absent.
    TextLineData* take(int field);
    /// Resizes the array to count slots, keeping the first min(old, count)
    /// items and deleting the others.
    void resize(int count);

private:
    std::unique_ptr<std::unique_ptr<TextLineData>[]> m_items;
    int m_fieldCount = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTLINEDATALIST_H
