/*
 * Paints the editing surface from the layout state held by the controller's TextRenderer. render
 * fills the clip, finds the visual lines that cross it, and for each one draws the selection bands
 * and then the line. After the lines it places either a caret or the composed text at every
 * visible caret. The component sets the pre-edit text, formats and cursor; render reads them, and
 * so does caretRect, which places an input method's candidate window. The vertical flag is only
 * read from and written to the TextRenderer, so every other user of that renderer sees the same
 * mode. The edge shadow gradient is built once, then copied and moved to the scrolled edge on each
 * paint.
 */
#include "dirir/views/texteditorrenderer.h"

#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/textrenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace dirir {

TextEditorRenderer::TextEditorRenderer(TextEditorComponent* component)
    : m_component(component)
    , m_shadow(0, 0, 5, 0)
{
    // The stops run from 60% black (alpha 153 of 255) to transparent; render copies this gradient
    // and sets its start and end at the scrolled edge.
    m_shadow.setColorAt(0, QColor(0, 0, 0, 153));
    m_shadow.setColorAt(1, QColor(0, 0, 0, 0));
}

TextEditorRenderer::~TextEditorRenderer() = default;

TextEditorComponent* TextEditorRenderer::component() const
{
    return m_component;
}

TextRenderer* TextEditorRenderer::textRenderer() const
{
    // Looked up through the controller on each call rather than stored, so it always reaches the
    // renderer the controller holds at that moment.
    return m_component->controller()->textRenderer();
}

bool TextEditorRenderer::isVertical() const
{
    return textRenderer()->isVertical();
}

void TextEditorRenderer::setVertical(bool vertical)
{
    textRenderer()->setVertical(vertical);
}

void TextEditorRenderer::setPreedit(const QString& text, const QVector<QTextLayout::FormatRange>& formats,
                                    int cursor)
{
    m_preeditText = text;
    m_preeditFormats = formats;
    // Clamped into [0, text length]: a cursor of 7 on a 4-character text becomes 4, so left() and
    // cursorToX never run past the text.
    m_preeditCursor = std::clamp(cursor, 0, int(text.size()));
}

QString TextEditorRenderer::preeditText() const
{
    return m_preeditText;
}

int TextEditorRenderer::preeditCursor() const
{
    return m_preeditCursor;
}

QRect TextEditorRenderer::caretRect(int offset, bool withPreedit)
{
    TextRenderer* renderer = textRenderer();
    const QPoint at = renderer->positionForOffset(offset);
    int along = 0;
    if (withPreedit && !m_preeditText.isEmpty()) {
        // The composition cursor is measured as the advance of the pre-edit text before it, in the
        // renderer's font; 3 characters of 8 pixels each move the caret 24 pixels along the line.
        along = int(std::lround(QFontMetricsF(renderer->font()).horizontalAdvance(m_preeditText.left(m_preeditCursor))));
    }
    const int height = renderer->lineHeight();
    if (renderer->isVertical()) {
        // Turned in vertical mode: the line height spans x and the caret width spans y, and the
        // pre-edit advance is added downwards along the column.
        return QRect(at.x(), at.y() + along, height, caretWidth);
    }
    return QRect(at.x() + along, at.y(), caretWidth, height);
}

// The visual lines that cross the clip are painted in order, each as a whole
// (selection below the text), then the carets on top. Everything between is
// in layout coordinates: the painter is turned in vertical mode.
void TextEditorRenderer::render(QPainter* painter, const QRect& clip, qint64 now)
{
    TextEditorController* controller = m_component->controller();
    TextRenderer* renderer = textRenderer();
    TextTheme* theme = renderer->theme();
    const bool vertical = renderer->isVertical();
    painter->fillRect(clip, theme->background);

    const int height = renderer->lineHeight();
    const int origin = renderer->lineAxisPositionOfVisualLine(0);
    const int acrossFrom = (vertical ? clip.left() : clip.top()) - origin;
    const int acrossTo = (vertical ? clip.right() : clip.bottom()) - origin;
    const int total = renderer->totalVisualLineCount();
    // Integer division truncates towards zero, so a negative start needs one line less: with
    // height 20, acrossFrom -5 gives 0 - 1 = -1, which is clamped to 0.
    const int firstVisual = std::clamp(acrossFrom / height - (acrossFrom < 0 ? 1 : 0), 0, total - 1);
    const int lastVisual = std::clamp(acrossTo / height, 0, total - 1);
    // A clip that ends before the first line gets only the background filled above.
    if (acrossTo < 0) {
        return;
    }

    painter->save();
    if (vertical) {
        // The 90-degree turn lets every line be drawn with the horizontal-mode code below; save
        // and restore keep the rotation away from the shadow painted afterwards.
        painter->rotate(90);
    }
    const TextRenderer::VisualLineAt firstLine = renderer->visualLineAt(firstVisual);
    const TextRenderer::VisualLineAt lastLine = renderer->visualLineAt(lastVisual);
    // Document offsets of the first and last painted characters, used to drop selection ranges
    // that lie wholly outside the painted text.
    const int fromOffset = firstLine.lineOffset + firstLine.visual.start;
    const int toOffset = lastLine.lineOffset + lastLine.visual.end;

    // The ranges that reach into the painted text.
    const TextSelection* selection = controller->textSelection();
    QVector<int> visibleRanges;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        // Ranges that only touch an end still count, so a caret sitting exactly at fromOffset or
        // toOffset is painted.
        if (range.end() >= fromOffset && range.start() <= toOffset) {
            visibleRanges << i;
        }
    }

    painter->setPen(theme->foreground);
    for (int visual = firstVisual; visual <= lastVisual; ++visual) {
        const TextRenderer::VisualLineAt at = renderer->visualLineAt(visual);
        const QTextLine& line = at.visual.line;
        const QPointF top = renderer->paintPositionOfVisualLine(visual);
        const QPointF drawAt = top - line.position();
        const int lineFrom = at.lineOffset + at.visual.start;
        const int lineTo = at.lineOffset + at.visual.end;
        // True on the last visual line of a document line, where a selection running on crosses
        // the line break.
        const bool endsDocumentLine = at.visual.end >= at.lineLayout->length();
        for (int index : qAsConst(visibleRanges)) {
            const TextRange& range = selection->constRange(index);
            if (range.isEmpty() || range.end() < lineFrom || range.start() > lineTo
                || (range.start() == lineTo && !endsDocumentLine)) {
                continue;
            }
            // Document offsets become positions in the line layout's text, as cursorToX expects,
            // by subtracting the document line's start and the visual line's origin.
            const int from = std::max(range.start(), lineFrom) - at.lineOffset - at.visual.origin;
            const int to = std::min(range.end(), lineTo) - at.lineOffset - at.visual.origin;
            qreal left = line.cursorToX(from);
            qreal right = line.cursorToX(to);
            if (range.end() > lineTo) {
                // The selection goes on past this visual line (over the
                // line break when the document line ends here).
                right = std::max(right, line.naturalTextWidth()) + (endsDocumentLine ? height / 3.0 : 0.0);
            }
            if (right > left) {
                painter->fillRect(QRectF(drawAt.x() + line.x() + left, top.y(), right - left, height), theme->selection);
            }
        }
        line.draw(painter, drawAt);
    }

    // Composed text is painted even while the blink hides the carets, so it never flickers; at
    // each visible caret it takes the place of the caret.
    if (renderer->caretsShown(now) || !m_preeditText.isEmpty()) {
        const bool showCarets = renderer->caretsShown(now);
        for (int index : qAsConst(visibleRanges)) {
            const int caret = selection->constRange(index).caret();
            // Carets on lines outside the painted range are skipped; the others are placed in
            // layout coordinates from their visual line's paint position plus their offset along
            // it.
            const int visual = renderer->visualLineForOffset(caret);
            if (visual < firstVisual || visual > lastVisual) {
                continue;
            }
            const QPointF top = renderer->paintPositionOfVisualLine(visual);
            const QPointF caretTop(top.x() + renderer->textPositionForOffset(caret), top.y());
            if (!m_preeditText.isEmpty()) {
                paintPreedit(painter, caretTop, height);
            } else if (showCarets) {
                painter->fillRect(QRectF(caretTop.x(), caretTop.y(), caretWidth, height), theme->caret);
            }
        }
    }
    painter->restore();

    // The shadow at the left edge while the text is scrolled sideways.
    const int scrolled = renderer->viewportPosition().x();
    if (!vertical && scrolled > 0) {
        // The copy's 5-pixel run is moved to the scrolled position, so scrolled 120 spans x 120 to
        // 125, the left edge of the view on this surface.
        QLinearGradient shadow(m_shadow);
        shadow.setStart(scrolled, 0);
        shadow.setFinalStop(scrolled + 5, 0);
        painter->fillRect(QRect(scrolled, clip.top(), 5, clip.height()), shadow);
    }
}

// The text being composed, over the text at the caret: on the theme's
// background, underlined where the input method asks, with its own cursor.
void TextEditorRenderer::paintPreedit(QPainter* painter, const QPointF& caretTop, int lineHeight)
{
    TextRenderer* renderer = textRenderer();
    TextTheme* theme = renderer->theme();
    QTextLayout layout(m_preeditText, renderer->font());
    QVector<QTextLayout::FormatRange> formats = m_preeditFormats;
    // With no formats from the input method, the whole composition is underlined so it stands
    // apart from the committed text.
    if (formats.isEmpty()) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        formats << QTextLayout::FormatRange{0, int(m_preeditText.size()), underline};
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // The single line is not given a width and is placed at the layout origin, so drawing the
        // layout at caretTop puts it right over the caret.
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    // The box covers the text plus one caret width, hiding the document text beneath and leaving
    // room for a cursor after the last character.
    const QRectF box(caretTop.x(), caretTop.y(), line.naturalTextWidth() + caretWidth, lineHeight);
    painter->fillRect(box, theme->background);
    layout.draw(painter, caretTop);
    const qreal cursorX = line.cursorToX(m_preeditCursor);
    painter->fillRect(QRectF(caretTop.x() + cursorX, caretTop.y(), caretWidth, lineHeight), theme->caret);
}

} // namespace dirir
