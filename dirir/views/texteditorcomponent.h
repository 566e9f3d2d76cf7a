#ifndef DIRIR_TEXTEDITORCOMPONENT_H
#define DIRIR_TEXTEDITORCOMPONENT_H

#include <QKeySequence>
#include <QWidget>

#include <memory>

class QTimer;

namespace dirir {

class SelectionCommand;
class TextEditorController;
class TextEditorRenderer;
class TextEditorScrollArea;

/// The editing surface inside the editor's scroll area: it paints the text
/// through its TextEditorRenderer and turns keys, the mouse and input
/// methods into commands of the controller.
///
/// Keys are collected into a pending sequence as long as the key map knows a
/// longer binding that starts with them (Ctrl+Shift+X, then S). A key that no
/// binding takes is typed when it carries text, unless Control or Meta is
/// held (Control+Alt is AltGr and types). In vertical mode the arrow keys are
/// exchanged: Left and Right go from column to column, Up and Down along the
/// text of a column.
///
/// The carets blink while the surface has the focus: shown for the first half
/// of every blink period, and shown at once whenever the selection changes.
class TextEditorComponent : public QWidget
{
    Q_OBJECT

public:
    TextEditorComponent(TextEditorController* controller, TextEditorScrollArea* parent);
    ~TextEditorComponent() override;

    TextEditorController* controller() const;
    TextEditorRenderer* renderer() const;
    /// The keys typed so far of a binding of several keys.
    QKeySequence pendingKeySequence() const;
    QTimer* caretTimer() const;

    /// The selection changed: carets are shown at once and blink from now.
    void selectionChanged();
    /// The caret rectangle an input method's candidate window goes beside,
    /// on this surface.
    QRect inputCaretRect() const;
    /// Whether a mouse press is being handled (its caret move does not scroll).
    bool isPressingMouse() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// A key or an input method typed text.
    void textKeyPressed();
    void focusGained();
    void focusLost();

public slots:
    void repaintCarets();
    void updateLineAtOffset(int offset);
    void updateAreaAroundOffset(int offset, int width = 0);
    void updateLine(int line, int length);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The key of event, exchanged for its counterpart in vertical mode.
    int keyOf(const QKeyEvent* event) const;
    bool typesText(const QKeyEvent* event) const;
    void typeText(const QString& text);
    /// The document line and column under a point of this surface.
    void lineAndColumnAt(const QPoint& point, int* line, int* column) const;
    void restartCaretTimer();
    /// Replaces every selected range by nothing (before composed text).
    void removeSelectedText();

    TextEditorController* m_controller; ///< not owned
    QTimer* m_caretTimer;
    QKeySequence m_pendingKeys;
    std::unique_ptr<TextEditorRenderer> m_renderer;
    /// The word selection of double clicks, one for all of them.
    std::unique_ptr<SelectionCommand> m_selectWord;
    bool m_pressingMouse = false;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORCOMPONENT_H
