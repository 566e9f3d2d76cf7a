#ifndef DIRIR_DYNAMICTEXTRANGESET_H
#define DIRIR_DYNAMICTEXTRANGESET_H

#include "dirir/models/textbufferchange.h"
#include "dirir/models/textrangeset.h"

#include <QObject>

namespace dirir {

/// A range set that follows every modification of its document's text, so its
/// ranges stay valid while a command changes the text under them.
class DynamicTextRangeSet : public QObject, public TextRangeSet
{
    Q_OBJECT

public:
    /// `stickyAtInsert`: a caret at an insertion point stays before the new
    /// text. `removeCollapsed`: a range whose whole text is removed disappears
    /// instead of becoming a bare caret.
    explicit DynamicTextRangeSet(TextDocument* document, bool stickyAtInsert = false,
                                 bool removeCollapsed = false, QObject* parent = nullptr);
    /// Starts with a copy of `ranges`.
    DynamicTextRangeSet(TextDocument* document, const TextRangeSetBase& ranges, bool stickyAtInsert,
                        bool removeCollapsed, QObject* parent = nullptr);
    ~DynamicTextRangeSet() override;

    bool isStickyAtInsert() const;
    bool removesCollapsed() const;

protected slots:
    void textChanged(dirir::TextBufferChange change);

private:
    void connectDocument();

    bool m_stickyAtInsert;
    bool m_removeCollapsed;
};

} // namespace dirir

#endif // DIRIR_DYNAMICTEXTRANGESET_H
