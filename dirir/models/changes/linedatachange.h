#ifndef DIRIR_LINEDATACHANGE_H
#define DIRIR_LINEDATACHANGE_H

#include "dirir/models/changes/change.h"

#include <memory>

namespace dirir {

class TextLineData;

/// Sets one field of one line's data. Executing and reverting swap the stored
/// item with the one in the line-data manager.
class LineDataChange : public Change
{
public:
    LineDataChange(int line, int field);
    ~LineDataChange() override;

    void execute(TextDocument* document) override;
    void revert(TextDocument* document) override;
    /// Absorbs a later setting of the same field of the same line: the
    /// earlier change keeps the value to restore on undo.
    bool giveAndMerge(TextDocument* document, Change* change) override;
    QString toString() const override;

    virtual void adjustLine(int fromLine, int subtract, int add);

    int line() const;
    int field() const;
    /// The stored item (the value to put in on the next swap).
    TextLineData* data() const;
    /// Takes ownership of data, deleting a previously stored item.
    void giveData(TextLineData* data);

private:
    int m_line;
    int m_field;
    std::unique_ptr<TextLineData> m_data;
};

} // namespace dirir

#endif // DIRIR_LINEDATACHANGE_H
