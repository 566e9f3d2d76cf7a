#ifndef DIRIR_TEXTSELECTION_H
#define DIRIR_TEXTSELECTION_H

#include "dirir/models/textrangeset.h"

#include <QVector>

namespace dirir {

class TextEditorController;

/// The carets and selections of one controller.
///
/// Besides its ranges it keeps, per caret, the pixel column that vertical
/// moves (by lines or pages) try to hold. Any processing of the set outside a
/// change block forgets those columns, as does assigning another set: after a
/// horizontal move or an edit the next vertical move starts from where the
/// caret really is.
class TextSelection : public TextRangeSet
{
public:
    /// `document` is the controller's document.
    TextSelection(TextEditorController* controller, TextDocument* document);
    TextSelection(const TextSelection& other);
    /// Takes the document and ranges of `other` and forgets the remembered columns.
    TextSelection& operator=(const TextRangeSet& other);
    TextSelection& operator=(const TextSelection& other);
    ~TextSelection() override;

    void processChangesIfReady(bool mergeTouching = false) override;
    virtual TextEditorController* textEditorController() const;
    /// Called after every processing outside a change block; does nothing here.
    virtual void rangesProcessed(bool mergeTouching);

    /// The remembered pixel column of the caret of range `index`; -1 when none.
    int rememberedColumn(int index) const;
    /// One column per range, in set order; -1 entries remember nothing.
    void setRememberedColumns(const QVector<int>& columns);
    void forgetRememberedColumns();

private:
    TextEditorController* m_controller; ///< not owned; the selection lives as long as it
    QVector<int> m_rememberedColumns;
};

} // namespace dirir

#endif // DIRIR_TEXTSELECTION_H
