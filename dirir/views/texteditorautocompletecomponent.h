#ifndef DIRIR_TEXTEDITORAUTOCOMPLETECOMPONENT_H
#define DIRIR_TEXTEDITORAUTOCOMPLETECOMPONENT_H

#include <QModelIndex>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace dirir {

class TextEditorComponent;
class TextEditorController;

/// The completion list that appears below the caret while a word is typed,
/// when the document's completion providers offer entries for it. It never
/// takes the focus: it watches the editing surface's keys instead. Tab,
/// Return or Enter (or a click) put the current entry in place of the typed
/// word at every caret; Escape closes it; Up, Down and the page keys move in
/// the list; letters and digits go on typing; any other key closes it and
/// does its usual work.
class TextEditorAutoCompleteComponent : public QWidget
{
    Q_OBJECT

public:
    TextEditorAutoCompleteComponent(TextEditorController* controller, TextEditorComponent* parent);
    ~TextEditorAutoCompleteComponent() override;

    QListWidget* listWidget() const;
    /// The word the entries complete (empty while hidden).
    QString prefix() const;

public slots:
    /// Looks for entries for the word before the first caret.
    void textKeyPressed();
    void listItemClicked(QListWidgetItem* item);
    void selectItemOnHover(QModelIndex modelIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The word before offset: the characters back to the last blank or word separator.
    QString wordBefore(int offset) const;
    /// Whether any completion provider is there to ask.
    bool hasProviders() const;
    void accept(const QString& entry);

    TextEditorController* m_controller; ///< not owned
    TextEditorComponent* m_component;   ///< not owned: the parent
    QListWidget* m_list;                ///< owned through the QObject tree
    QString m_prefix;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORAUTOCOMPLETECOMPONENT_H
