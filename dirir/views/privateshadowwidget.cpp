/*
 * Shades the edges of a scroll area's viewport where the content goes on beyond them. Each paint
 * reads both scroll bars. A value above the minimum shades the left or top edge, and a value below
 * the maximum shades the right or bottom edge. The gradients are built once at the origin, and
 * copies of the right and bottom ones are moved to the far edges on each paint, since the size can
 * change.
 */
#include "dirir/views/privateshadowwidget.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace dirir {

namespace {

// This is the width in pixels of each shaded band.
constexpr int shadowSize = 8;

QLinearGradient edge(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QLinearGradient gradient(x1, y1, x2, y2);
    gradient.setColorAt(0, QColor(0, 0, 0, 153));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    return gradient;
}

} // namespace

// The widget is a child of the viewport, so it lies over the scrolled content and not over the
// scroll bars.
PrivateShadowWidget::PrivateShadowWidget(QScrollArea* parent)
    : QWidget(parent ? parent->viewport() : nullptr)
    , m_area(parent)
    , m_left(edge(0, 0, shadowSize, 0))
    , m_top(edge(0, 0, 0, shadowSize))
    , m_right(edge(shadowSize, 0, 0, 0))
    , m_bottom(edge(0, shadowSize, 0, 0))
{
    // Mouse events pass through to the widget below, and no background is filled, so only the
    // gradients show.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

PrivateShadowWidget::~PrivateShadowWidget() = default;

// Each gradient is moved to its edge; an edge with nothing beyond it stays clear.
void PrivateShadowWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_area) {
        return;
    }
    QPainter painter(this);
    const QScrollBar* horizontal = m_area->horizontalScrollBar();
    const QScrollBar* vertical = m_area->verticalScrollBar();
    const int w = width();
    const int h = height();
    // Scrolled away from the start, so there is content hidden to the left.
    if (horizontal->value() > horizontal->minimum()) {
        painter.fillRect(QRect(0, 0, shadowSize, h), m_left);
    }
    if (vertical->value() > vertical->minimum()) {
        painter.fillRect(QRect(0, 0, w, shadowSize), m_top);
    }
    if (horizontal->value() < horizontal->maximum()) {
        QLinearGradient right(m_right);
        // For example, with a width of 400 the band runs from 392 to 400, darkest at 400 and clear
        // at 392.
        right.setStart(w, 0);
        right.setFinalStop(w - shadowSize, 0);
        painter.fillRect(QRect(w - shadowSize, 0, shadowSize, h), right);
    }
    if (vertical->value() < vertical->maximum()) {
        QLinearGradient bottom(m_bottom);
        bottom.setStart(0, h);
        bottom.setFinalStop(0, h - shadowSize);
        painter.fillRect(QRect(0, h - shadowSize, w, shadowSize), bottom);
    }
}

} // namespace dirir
