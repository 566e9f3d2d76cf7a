#ifndef DIRIR_TEXTEDITORSCROLLAREA_H
#define DIRIR_TEXTEDITORSCROLLAREA_H

#include <QScrollArea>

namespace dirir {

class PrivateShadowWidget;

/// The editor's scroll area: no frame, never the focus (the editing surface
/// inside it takes it), with shadows laid over its viewport's edges. The
/// wheel scrolls across the lines: downwards in horizontal mode, to the
/// right in vertical mode, where the lines are columns.
class TextEditorScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit TextEditorScrollArea(QWidget* parent = nullptr);
    ~TextEditorScrollArea() override;

    PrivateShadowWidget* shadowWidget() const;
    /// Whether the lines are columns (set by the editor with its renderer).
    void setVertical(bool vertical);
    bool isVertical() const;

signals:
    /// The viewport changed its size: the surface follows.
    void viewportResized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    PrivateShadowWidget* m_shadow; ///< owned through the QObject tree
    bool m_vertical = false;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORSCROLLAREA_H
