/*
 * Hosts the editing surface at the size the editor gives it and keeps the shadow widget covering
 * the viewport, above the content, after every resize and scroll. It reports viewport resizes so
 * the owner can resize the surface. In vertical mode a purely vertical wheel turn becomes
 * horizontal scrolling.
 */
#include "dirir/views/texteditorscrollarea.h"

#include "dirir/views/privateshadowwidget.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace dirir {

TextEditorScrollArea::TextEditorScrollArea(QWidget* parent)
    : QScrollArea(parent)
    , m_shadow(new PrivateShadowWidget(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The surface keeps the size the editor sets; the scroll area only moves it.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

TextEditorScrollArea::~TextEditorScrollArea() = default;

PrivateShadowWidget* TextEditorScrollArea::shadowWidget() const
{
    return m_shadow;
}

void TextEditorScrollArea::setVertical(bool vertical)
{
    m_vertical = vertical;
}

bool TextEditorScrollArea::isVertical() const
{
    return m_vertical;
}

void TextEditorScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    m_shadow->setGeometry(viewport()->rect());
    m_shadow->raise();
    emit viewportResized();
}

void TextEditorScrollArea::wheelEvent(QWheelEvent* event)
{
    if (m_vertical && event->angleDelta().x() == 0 && event->angleDelta().y() != 0) {
        // Columns follow each other to the right: the wheel moves along them.
        QScrollBar* bar = horizontalScrollBar();
        // One wheel notch is 120 units, and smaller deltas from fine-grained devices still count
        // as one step in their direction. Each step moves three single steps, and turning down
        // (negative y) scrolls to the right.
        const int steps = event->angleDelta().y() / 120;
        const int delta = steps != 0 ? steps : (event->angleDelta().y() > 0 ? 1 : -1);
        bar->setValue(bar->value() - delta * bar->singleStep() * 3);
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void TextEditorScrollArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    // Scrolling can bring the content over the shadow, so the shadow is raised and repainted each
    // time.
    m_shadow->raise();
    m_shadow->update();
}

} // namespace dirir
