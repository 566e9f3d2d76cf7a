/*
 * Keeps one owned list pointer per document line in a gap vector, null until data is first stored
 * on that line. Single items are stored, read and taken through the line's list. replaceLines and
 * restoreLines splice entries when lines are removed or inserted, and restoreLines can put back
 * lists that were taken earlier. Storing and splicing emit lineDataChanged, while the take methods
 * stay silent. The vector is never left empty.
 */
#include "textlinedatamanager.h"

#include "dirir/models/changes/linedatalistchange.h"
#include "dirir/models/textlinedata.h"
#include "dirir/models/textlinedatalist.h"

#include <algorithm>
#include <vector>

namespace dirir {

TextLineDataManager::TextLineDataManager(int fieldsPerLine, QObject* parent)
    : QObject(parent)
    , m_fieldsPerLine(std::max(fieldsPerLine, 0))
    , m_lineLists(2, 16)
{
    // The manager starts with one line entry, and the splice methods re-add one whenever the
    // vector would end up empty.
    m_lineLists.append(nullptr);
}

TextLineDataManager::~TextLineDataManager()
{
    // Lists taken out earlier are no longer here; their taker releases them through releaseList.
    for (int i = 0; i < m_lineLists.size(); ++i) {
        releaseList(m_lineLists.at(i));
    }
}

int TextLineDataManager::fieldsPerLine() const
{
    return m_fieldsPerLine;
}

int TextLineDataManager::lineCount() const
{
    return m_lineLists.size();
}

TextLineDataList* TextLineDataManager::lineDataList(int line) const
{
    if (line < 0 || line >= m_lineLists.size()) {
        return nullptr;
    }
    return m_lineLists.at(line);
}

TextLineData* TextLineDataManager::lineData(int line, int field) const
{
    const TextLineDataList* list = lineDataList(line);
    return list ? list->at(field) : nullptr;
}

void TextLineDataManager::giveLineData(int line, int field, TextLineData* data)
{
    if (line < 0 || line >= m_lineLists.size() || field < 0 || field >= m_fieldsPerLine) {
        // No such line or field: the data has nowhere to live.
        delete data;
        return;
    }
    TextLineDataList*& list = m_lineLists[line];
    if (!list) {
        // Lists are created on demand, so a line without data costs only a null pointer.
        list = new TextLineDataList;
    }
    list->give(field, data, m_fieldsPerLine);
    // The change is reported as one entry replaced by one, so listeners see an unchanged line
    // count.
    emit lineDataChanged(line, 1, 1);
}

TextLineData* TextLineDataManager::takeLineData(int line, int field)
{
    TextLineDataList* list = lineDataList(line);
    return list ? list->take(field) : nullptr;
}

TextLineDataList* TextLineDataManager::takeLineDataList(int line)
{
    if (line < 0 || line >= m_lineLists.size()) {
        return nullptr;
    }
    TextLineDataList* list = m_lineLists.at(line);
    // Nulling instead of removing keeps the line count, and the line then reads as having no data.
    m_lineLists[line] = nullptr;
    return list;
}

void TextLineDataManager::clampSpan(int* line, int* count) const
{
    *line = std::clamp(*line, 0, m_lineLists.size());
    *count = std::clamp(*count, 0, m_lineLists.size() - *line);
}

void TextLineDataManager::removeEntries(int line, int count)
{
    // Each list is released before its plain pointer is dropped from the vector.
    for (int i = 0; i < count; ++i) {
        releaseList(m_lineLists.at(line + i));
    }
    m_lineLists.remove(line, count);
}

void TextLineDataManager::replaceLines(int line, int count, int newCount)
{
    // Clamping first makes the signal report the span that was actually replaced.
    clampSpan(&line, &count);
    newCount = std::max(newCount, 0);
    removeEntries(line, count);
    m_lineLists.insertDefault(line, newCount);
    if (m_lineLists.isEmpty()) {
        m_lineLists.append(nullptr);
    }
    emit lineDataChanged(line, count, newCount);
}

void TextLineDataManager::restoreLines(int line, int count, TextLineDataList** lists, int newCount)
{
    clampSpan(&line, &count);
    newCount = std::max(newCount, 0);
    removeEntries(line, count);
    // A null array inserts newCount empty entries, as replaceLines does.
    if (lists) {
        m_lineLists.insert(line, lists, newCount);
    } else {
        m_lineLists.insertDefault(line, newCount);
    }
    if (m_lineLists.isEmpty()) {
        m_lineLists.append(nullptr);
    }
    emit lineDataChanged(line, count, newCount);
}

LineDataListChange* TextLineDataManager::createLineDataListChange(int line, int removedLines, int insertedLines)
{
    // A no-op edit yields no change, so callers must handle null.
    if (removedLines == 0 && insertedLines == 0) {
        return nullptr;
    }
    return new LineDataListChange(this, line, removedLines, insertedLines);
}

void TextLineDataManager::setFieldCount(int count)
{
    count = std::max(count, 0);
    for (int i = 0; i < m_lineLists.size(); ++i) {
        TextLineDataList* list = m_lineLists.at(i);
        // Lists that never allocated their array are skipped, since their first give() allocates
        // with the new m_fieldsPerLine.
        if (list && list->hasItems()) {
            list->resize(count);
        }
    }
    m_fieldsPerLine = count;
}

void TextLineDataManager::releaseList(TextLineDataList* list)
{
    if (list) {
        list->releaseData(this);
        delete list;
    }
}

} // namespace dirir
