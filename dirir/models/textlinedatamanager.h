#ifndef DIRIR_TEXTLINEDATAMANAGER_H
#define DIRIR_TEXTLINEDATAMANAGER_H

#include "dirir/models/gapvector.h"

#include <QObject>

namespace dirir {

class LineDataListChange;
class TextLineData;
class TextLineDataList;

/// Per-line data of one document: one list per line (null for a line without
/// data), each with fieldsPerLine slots. The document keeps the entries in
/// step with inserted and removed lines through LineDataListChange.
class TextLineDataManager : public QObject
{
    Q_OBJECT

public:
    explicit TextLineDataManager(int fieldsPerLine, QObject* parent = nullptr);
    ~TextLineDataManager() override;

    int fieldsPerLine() const;
    /// Number of line entries.
    int lineCount() const;

    /// Null when the line has no data in that field.
    TextLineData* lineData(int line, int field) const;
    /// Stores data (ownership passes), deleting a previous item in that field.
    void giveLineData(int line, int field, TextLineData* data);
    /// Removes and returns the item; null when absent. No signal.
    TextLineData* takeLineData(int line, int field);
    /// Removes and returns the line's list (ownership passes), leaving a null
    /// entry. No signal.
    TextLineDataList* takeLineDataList(int line);
    /// The line's list, or null; still owned by the manager.
    TextLineDataList* lineDataList(int line) const;

    /// Replaces the count entries at line by newCount empty entries.
    void replaceLines(int line, int count, int newCount);
    /// Replaces the count entries at line by the newCount given lists
    /// (ownership passes; null entries are allowed).
    void restoreLines(int line, int count, TextLineDataList** lists, int newCount);
    /// A not yet executed change that keeps the entries in step with a text
    /// change; null when both counts are 0.
    LineDataListChange* createLineDataListChange(int line, int removedLines, int insertedLines);
    /// Resizes every list to count fields, deleting the items beyond.
    void setFieldCount(int count);

    /// Releases and deletes a list that is not (or no longer) held by the manager.
    void releaseList(TextLineDataList* list);

signals:
    /// The entries [line, line + length) were replaced by newLength entries.
    void lineDataChanged(int line, int length, int newLength);

private:
    void removeEntries(int line, int count);
    /// Clamps a span of entries to the entries that exist.
    void clampSpan(int* line, int* count) const;

    int m_fieldsPerLine;
    /// Owns the lists it points to. invariant: never empty.
    GapVector<TextLineDataList*> m_lineLists;
};

} // namespace dirir

#endif // DIRIR_TEXTLINEDATAMANAGER_H
