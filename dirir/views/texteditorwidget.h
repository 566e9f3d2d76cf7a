#ifndef DIRIR_TEXTEDITORWIDGET_H
#define DIRIR_TEXTEDITORWIDGET_H

#include <QWidget>

#include <memory>

class QScrollBar;

namespace dirir {

class TextDocument;
class TextEditorAutoCompleteComponent;
class TextEditorComponent;
class TextEditorController;
class TextEditorScrollArea;

/// The editor widget: a scroll area holding the editing surface, the
/// completion popup, and the controller that edits the document.
///
/// The surface is as wide as the view minus 30 pixels and as tall as the
/// text (every visual line plus one); in vertical mode the two exchange, so
/// the columns scroll sideways. The renderer is told the scroll position and
/// the part of the surface in view, and wraps the lines 5 pixels before the
/// surface's edge along the text.
class TextEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TextEditorWidget(QWidget* parent = nullptr);
    ~TextEditorWidget() override;

    TextEditorController* controller() const;
    TextDocument* textDocument() const;
    /// The whole text of the document.
    QString text() const;
    TextEditorScrollArea* scrollArea() const;
    TextEditorComponent* textEditorComponent() const;
    TextEditorAutoCompleteComponent* autoCompleteComponent() const;

    /// Vertical (column) mode, for traditional Mongolian.
    bool isVertical() const;
    void setVertical(bool vertical);

    /// Scrolls the view so that the surface point (x, y) is in view, with
    /// margins of 50 pixels.
    void scrollPositionVisible(int x, int y);
    /// The selection changed (carets are shown at once).
    void selectionChanged();
    /// The text changed at offset: size and painting follow when the event
    /// loop comes back (many changes in a row cost one update), and only
    /// the visual lines from the change's on are painted again.
    void textChanged(int offset);

signals:
    void focusIn(QWidget* event);
    void focusOut(QWidget* event);
    void verticalScrollBarChanged(QScrollBar* newScrollBar);
    void horizontalScrollBarChanged(QScrollBar* newScrollBar);

public slots:
    /// Scrolls so that line's first visual line is the first one in view.
    void scrollTopToLine(int line);
    void updateLineAtOffset(int offset);
    void updateAreaAroundOffset(int offset, int width = 0);
    void updateLine(int line, int length = 0);
    /// Repaints the editing surface.
    void updateComponents();
    /// Recomputes the surface's size.
    void updateGeometryComponents();
    /// Hands the scroll position, the view's size and the font to the renderer.
    void updateRendererViewport();

protected slots:
    void connectVerticalScrollBar();
    void connectHorizontalScrollBar();

protected:
    void changeEvent(QEvent* event) override;

private:
    /// The surface's extent along the text: the view's minus 30 pixels.
    QSize surfaceViewSize() const;
    /// Repaints the visible visual lines from the one before offset's on.
    void repaintFrom(int offset);

    std::unique_ptr<TextEditorController> m_controller;
    TextEditorScrollArea* m_scrollArea;                      ///< owned through the QObject tree
    TextEditorComponent* m_editorComponent;                  ///< owned by the scroll area
    QWidget* m_marginComponent = nullptr;                    ///< no margin is shown
    TextEditorAutoCompleteComponent* m_autoCompleteComponent; ///< owned by the surface
    bool m_updatingGeometry = false;
    bool m_geometryPending = false;
    /// The first offset changed since the last repaint of the text; -1 when none.
    int m_changedFrom = -1;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORWIDGET_H
