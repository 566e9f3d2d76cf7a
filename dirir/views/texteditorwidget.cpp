/*
 * Assembles an editor: it owns the controller, puts the editing surface into a scroll area, and
 * adds the autocomplete component on the surface. It keeps three things in step: the surface's
 * size (from the renderer's content extent and the view size), the renderer's viewport (from the
 * scroll bars), and painting (of the whole surface or from a changed offset on). Text changes are
 * batched, because textChanged only records the lowest offset and schedules one zero-delay pass.
 * m_updatingGeometry blocks re-entry: resizing the surface moves scroll bars, whose signals call
 * updateRendererViewport.
 */
#include "dirir/views/texteditorwidget.h"

#include "dirir/dirir.h"
#include "dirir/models/textdocument.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/views/privateshadowwidget.h"
#include "dirir/views/texteditorautocompletecomponent.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorrenderer.h"
#include "dirir/views/texteditorscrollarea.h"
#include "dirir/views/textrenderer.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace dirir {

namespace {

// The surface leaves this much of the view free along the text, so that a
// scroll bar coming or going never changes where the lines wrap.
constexpr int viewMargin = 30;

} // namespace

TextEditorWidget::TextEditorWidget(QWidget* parent)
    : QWidget(parent)
{
    DIrir::instance()->initOnce();
    m_controller = std::make_unique<TextEditorController>(this);
    m_scrollArea = new TextEditorScrollArea(this);
    // The surface is parented to the scroll area and then becomes its widget, so deleting the
    // scroll area deletes it; the destructor relies on that.
    m_editorComponent = new TextEditorComponent(m_controller.get(), m_scrollArea);
    m_scrollArea->setWidget(m_editorComponent);
    m_scrollArea->shadowWidget()->raise();
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea);
    m_autoCompleteComponent = new TextEditorAutoCompleteComponent(m_controller.get(), m_editorComponent);

    connectVerticalScrollBar();
    connectHorizontalScrollBar();
    connect(m_scrollArea, &TextEditorScrollArea::viewportResized, this, &TextEditorWidget::updateGeometryComponents);
    connect(m_editorComponent, &TextEditorComponent::focusGained, this, [this] { emit focusIn(this); });
    connect(m_editorComponent, &TextEditorComponent::focusLost, this, [this] { emit focusOut(this); });
    TextRenderer* renderer = m_controller->textRenderer();
    // More lines were laid out, so sizes may have changed from offset on; geometry is recomputed
    // before that part is repainted.
    connect(renderer, &TextRenderer::layoutsRefined, this, [this](int offset) {
        updateGeometryComponents();
        repaintFrom(offset);
    });
    connect(renderer, &TextRenderer::themeChanged, this, &TextEditorWidget::updateComponents);
    connect(renderer, &TextRenderer::viewportScrollRequested, this, [this](QPoint position) {
        // A requested scroll is carried out through the scroll bars, whose valueChanged hands the
        // new position back to the renderer in updateRendererViewport.
        m_scrollArea->horizontalScrollBar()->setValue(position.x());
        m_scrollArea->verticalScrollBar()->setValue(position.y());
    });
    connect(m_controller.get(), &TextEditorController::textDocumentChanged, this, [this] {
        updateGeometryComponents();
        updateComponents();
    });

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(m_editorComponent);
    // The renderer gets the widget's font before the first geometry pass measures lines with it.
    renderer->setFont(font());
    updateGeometryComponents();
}

// The surface goes before the controller it works with.
TextEditorWidget::~TextEditorWidget()
{
    // The children die with the scroll area; their pointers are cleared first, so calls reached
    // during the deletion hit the null checks and return.
    m_autoCompleteComponent = nullptr;
    m_editorComponent = nullptr;
    delete m_scrollArea;
    m_scrollArea = nullptr;
    m_controller.reset();
}

TextEditorController* TextEditorWidget::controller() const
{
    return m_controller.get();
}

TextDocument* TextEditorWidget::textDocument() const
{
    return m_controller->textDocument();
}

QString TextEditorWidget::text() const
{
    return m_controller->textDocument()->text();
}

TextEditorScrollArea* TextEditorWidget::scrollArea() const
{
    return m_scrollArea;
}

TextEditorComponent* TextEditorWidget::textEditorComponent() const
{
    return m_editorComponent;
}

TextEditorAutoCompleteComponent* TextEditorWidget::autoCompleteComponent() const
{
    return m_autoCompleteComponent;
}

bool TextEditorWidget::isVertical() const
{
    return m_controller->textRenderer()->isVertical();
}

void TextEditorWidget::setVertical(bool vertical)
{
    // Nothing happens before the surface exists or when the mode stays the same; otherwise the
    // renderer, the wheel handling and the surface size all switch together.
    if (!m_editorComponent || vertical == isVertical()) {
        return;
    }
    m_controller->textRenderer()->setVertical(vertical);
    m_scrollArea->setVertical(vertical);
    updateGeometryComponents();
    updateComponents();
}

QSize TextEditorWidget::surfaceViewSize() const
{
    // Along the text this uses the maximum viewport size, the size without scroll bars, less
    // viewMargin; across the lines it uses the size shown now. A 600-pixel maximum width gives
    // 570; both sides are at least 1.
    const QSize most = m_scrollArea->maximumViewportSize();
    const QSize shown = m_scrollArea->viewport()->size();
    if (isVertical()) {
        return QSize(std::max(shown.width(), 1), std::max(most.height() - viewMargin, 1));
    }
    return QSize(std::max(most.width() - viewMargin, 1), std::max(shown.height(), 1));
}

void TextEditorWidget::scrollPositionVisible(int x, int y)
{
    if (m_scrollArea) {
        // Geometry is brought up to date first so the surface reaches the position; ensureVisible
        // keeps 50 pixels around it.
        updateGeometryComponents();
        m_scrollArea->ensureVisible(x, y, 50, 50);
    }
}

// A click does not scroll: the caret is where the pointer is.
void TextEditorWidget::selectionChanged()
{
    if (!m_editorComponent) {
        return;
    }
    m_editorComponent->selectionChanged();
    if (!m_editorComponent->isPressingMouse() && m_controller->scrollsCaretIntoView()) {
        m_controller->scrollCaretVisible();
    }
}

void TextEditorWidget::textChanged(int offset)
{
    if (!m_editorComponent) {
        return;
    }
    // Text before the change stays where it is, so painting from the change
    // on is enough.
    m_changedFrom = m_changedFrom < 0 ? offset : std::min(m_changedFrom, offset);
    // One zero-delay pass serves every change made before it runs. If updateGeometryComponents
    // runs in between, it clears m_geometryPending and the pass skips geometry.
    if (!m_geometryPending) {
        m_geometryPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_geometryPending) {
                updateGeometryComponents();
            }
            if (m_changedFrom >= 0) {
                repaintFrom(m_changedFrom);
                m_changedFrom = -1;
            }
        });
    }
}

// The line before may have given or taken a word, so it is painted too;
// behind the change everything visible may have moved.
void TextEditorWidget::repaintFrom(int offset)
{
    TextRenderer* renderer = m_controller->textRenderer();
    offset = std::clamp(offset, 0, m_controller->textDocument()->length());
    const int visual = std::max(renderer->visualLineForOffset(offset) - 1, 0);
    const int across = renderer->lineAxisPositionOfVisualLine(visual);
    const QSize size = m_editorComponent->size();
    if (isVertical()) {
        // The dirty area runs from that line's position across the lines to the far edge of the
        // surface; the extent drops to 0 if the line lies beyond it.
        m_editorComponent->update(QRect(across, 0, std::max(size.width() - across, 0), size.height()));
    } else {
        m_editorComponent->update(QRect(0, across, size.width(), std::max(size.height() - across, 0)));
    }
}

void TextEditorWidget::scrollTopToLine(int line)
{
    if (!m_scrollArea) {
        return;
    }
    TextRenderer* renderer = m_controller->textRenderer();
    updateGeometryComponents();
    // The scroll bar across the lines is set so that the document line's first visual line is at
    // the top, or at the left in vertical mode.
    const int across = renderer->lineAxisPositionOfVisualLine(renderer->firstVisualLine(line));
    if (isVertical()) {
        m_scrollArea->horizontalScrollBar()->setValue(across);
    } else {
        m_scrollArea->verticalScrollBar()->setValue(across);
    }
}

void TextEditorWidget::updateLineAtOffset(int offset)
{
    if (m_editorComponent) {
        m_editorComponent->updateLineAtOffset(offset);
    }
}

void TextEditorWidget::updateAreaAroundOffset(int offset, int width)
{
    if (m_editorComponent) {
        m_editorComponent->updateAreaAroundOffset(offset, width);
    }
}

void TextEditorWidget::updateLine(int line, int length)
{
    if (m_editorComponent) {
        m_editorComponent->updateLine(line, length);
    }
}

void TextEditorWidget::updateComponents()
{
    if (m_editorComponent) {
        m_editorComponent->update();
    }
}

// The surface is as long across the lines as the text, and along the text as
// the view minus its margin; the renderer wraps at that width.
void TextEditorWidget::updateGeometryComponents()
{
    if (!m_editorComponent || m_updatingGeometry) {
        return;
    }
    m_updatingGeometry = true;
    // Cleared here, so a queued textChanged pass does not repeat this work.
    m_geometryPending = false;
    TextRenderer* renderer = m_controller->textRenderer();
    const QSize view = surfaceViewSize();
    const QPoint scrolled(m_scrollArea->horizontalScrollBar()->value(), m_scrollArea->verticalScrollBar()->value());
    // The renderer first gets the view size so it wraps at it and can report the content extent.
    renderer->setViewport(scrolled, view);
    const int extent = renderer->contentExtent();
    // The extent becomes the surface's size across the lines; along the text the surface takes the
    // view's size.
    const QSize size = isVertical() ? QSize(extent, view.height()) : QSize(view.width(), extent);
    if (m_editorComponent->size() != size) {
        m_editorComponent->resize(size);
    }
    // The scroll bars may have moved with the new size.
    renderer->setViewport(
        QPoint(m_scrollArea->horizontalScrollBar()->value(), m_scrollArea->verticalScrollBar()->value()),
        surfaceViewSize());
    m_updatingGeometry = false;
}

void TextEditorWidget::updateRendererViewport()
{
    if (!m_editorComponent || m_updatingGeometry) {
        return;
    }
    TextRenderer* renderer = m_controller->textRenderer();
    // Only a change of wrap width changes the layout, so geometry and a full repaint follow only
    // then; a plain scroll just moves the viewport.
    const int wrapBefore = renderer->wrapWidth();
    const QFont surfaceFont = font();
    // The renderer takes the widget's font when they differ, before the viewport is set.
    if (renderer->font() != surfaceFont) {
        renderer->setFont(surfaceFont);
    }
    renderer->setViewport(
        QPoint(m_scrollArea->horizontalScrollBar()->value(), m_scrollArea->verticalScrollBar()->value()),
        surfaceViewSize());
    if (renderer->wrapWidth() != wrapBefore) {
        updateGeometryComponents();
        updateComponents();
    }
    // The caret moved on the screen: a candidate window follows it.
    if (m_editorComponent->hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

void TextEditorWidget::connectVerticalScrollBar()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    // UniqueConnection keeps repeated calls from connecting the same bar twice; the signal lets
    // others attach to the bar.
    connect(bar, &QScrollBar::valueChanged, this, &TextEditorWidget::updateRendererViewport, Qt::UniqueConnection);
    emit verticalScrollBarChanged(bar);
}

void TextEditorWidget::connectHorizontalScrollBar()
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &TextEditorWidget::updateRendererViewport, Qt::UniqueConnection);
    emit horizontalScrollBarChanged(bar);
}

// A new font lays every line out again.
void TextEditorWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_editorComponent) {
        // The renderer and the surface take the widget's font, then sizes and painting are
        // recomputed with it.
        m_controller->textRenderer()->setFont(font());
        m_editorComponent->setFont(font());
        updateGeometryComponents();
        updateComponents();
    }
}

} // namespace dirir
