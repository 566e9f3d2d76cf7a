#ifndef DIRIR_LINEDATALISTCHANGE_H
#define DIRIR_LINEDATALISTCHANGE_H

#include "dirir/models/changes/abstractrangedchange.h"

#include <memory>

namespace dirir {

class TextLineDataList;
class TextLineDataManager;

/// Keeps the per-line data in step with a text change that removed
/// textLength() lines at line and put length() new lines in their place.
/// Executing saves the data of the removed lines, so that reverting gives it
/// back to exactly those lines.
class LineDataListChange : public AbstractRangedChange
{
public:
    LineDataListChange(TextLineDataManager* manager, int line, int removedLines, int insertedLines);
    ~LineDataListChange() override;

    void execute(TextDocument* document) override;
    void revert(TextDocument* document) override;
    /// Accepts only another LineDataListChange, through the ranged merge rule.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    /// The first affected line.
    int offset() const override;
    void setOffset(int offset) override;
    void setLength(int length) override;
    /// Number of lines after the change.
    int length() const override;
    /// Number of lines before the change.
    int textLength() const override;
    void mergeContent(AbstractRangedChange* other) override;

    /// The saved list of old line index; null when that line had no data or
    /// nothing is saved.
    TextLineDataList* savedList(int index) const;

private:
    void releaseSaved();

    TextLineDataManager* m_manager; ///< not owned
    int m_line;
    int m_length;
    /// Owned lists of the removed lines; null until one of them had data.
    /// invariant: when set, it has m_textLength entries.
    std::unique_ptr<TextLineDataList*[]> m_savedLists;
    int m_textLength;
};

} // namespace dirir

#endif // DIRIR_LINEDATALISTCHANGE_H
