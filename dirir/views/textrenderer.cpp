#include "dirir/views/textrenderer.h"

#include "dirir/models/textdocument.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthemestyler.h"
#include "dirir/views/textlayoutcache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace dirir {

namespace {

// Visual lines in vertical mode start this far from the surface's left edge.
constexpr int verticalOrigin = 5;
// The viewport keeps this much room at the end of a visual line.
constexpr int wrapMargin = 5;

} // namespace

TextRenderer::TextRenderer(TextEditorController* controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_themeStyler(std::make_unique<TextThemeStyler>(this))
{
    connect(m_themeStyler.get(), &TextThemeStyler::themeChanged, this, [this](TextTheme* theme) {
        invalidateTextLayoutCaches(0);
        emit themeChanged(theme);
    });
}

TextRenderer::~TextRenderer() = default;

TextEditorController* TextRenderer::controller() const
{
    return m_controller;
}

TextDocument* TextRenderer::document() const
{
    return m_controller->textDocument();
}

TextThemeStyler* TextRenderer::themeStyler() const
{
    return m_themeStyler.get();
}

TextTheme* TextRenderer::theme() const
{
    return m_themeStyler->theme();
}

TextLayoutCache* TextRenderer::cache() const
{
    TextLayoutCache* cache = m_controller->layoutCache();
    Q_ASSERT(cache);
    cache->ensureLineCount(document()->lineCount());
    return cache;
}

QFont TextRenderer::font() const
{
    return m_fontSet ? m_font : document()->config()->font();
}

void TextRenderer::setFont(const QFont& font)
{
    if (m_fontSet && font == m_font) {
        return;
    }
    m_font = font;
    m_fontSet = true;
    invalidateCaches();
}

bool TextRenderer::isVertical() const
{
    return m_vertical;
}

void TextRenderer::setVertical(bool vertical)
{
    if (vertical == m_vertical) {
        return;
    }
    m_vertical = vertical;
    invalidateCaches();
}

QPoint TextRenderer::viewportPosition() const
{
    return m_viewportPosition;
}

QSize TextRenderer::viewportSize() const
{
    return m_viewportSize;
}

void TextRenderer::setViewport(const QPoint& position, const QSize& size)
{
    const int oldWrap = wrapWidth();
    m_viewportPosition = position;
    m_viewportSize = size;
    if (wrapWidth() != oldWrap) {
        invalidateCaches();
    }
}

int TextRenderer::lineHeight() const
{
    const QFontMetrics metrics(font());
    return std::max(1, metrics.ascent() + metrics.descent() + metrics.leading() + document()->config()->lineSpacing());
}

int TextRenderer::wrapWidth() const
{
    const int extent = m_vertical ? m_viewportSize.height() : m_viewportSize.width();
    return extent > wrapMargin ? extent - wrapMargin : 0;
}

int TextRenderer::widestLineWidth() const
{
    return m_widestLineWidth;
}

// One document line as the editor shows it: the widget's font, tab stops
// every tab size widths of "M", visible blanks when asked for, and visual
// lines one line height apart (towards negative y in vertical mode, where the
// painter turns the layout).
std::shared_ptr<QTextLayout> TextRenderer::layOut(int line) const
{
    TextDocument* doc = document();
    const TextEditorConfig* config = doc->config();
    const QFont lineFont = font();
    auto layout = std::make_shared<QTextLayout>(doc->lineText(line), lineFont);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setTabStopDistance(config->tabSize() * QFontMetricsF(lineFont).horizontalAdvance(QLatin1Char('M')));
    const int width = wrapWidth();
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (config->whitespaceMode() == 1) {
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
    }
    layout->setTextOption(option);
    layout->setFormats(m_themeStyler->formatsForLine(line));
    const int height = lineHeight();
    layout->beginLayout();
    for (int index = 0;; ++index) {
        QTextLine visualLine = layout->createLine();
        if (!visualLine.isValid()) {
            break;
        }
        if (width > 0) {
            visualLine.setLineWidth(width);
        }
        visualLine.setPosition(QPointF(0, (m_vertical ? -index : index) * height));
    }
    layout->endLayout();
    for (int index = 0; index < layout->lineCount(); ++index) {
        m_widestLineWidth = std::max(m_widestLineWidth, int(std::ceil(layout->lineAt(index).naturalTextWidth())));
    }
    return layout;
}

std::shared_ptr<QTextLayout> TextRenderer::textLayoutForLine(int line)
{
    TextLayoutCache* layouts = cache();
    line = std::clamp(line, 0, document()->lineCount() - 1);
    std::shared_ptr<QTextLayout> layout = layouts->layout(line);
    if (!layout) {
        layout = layOut(line);
        layouts->insert(line, layout);
        layouts->setVisualLineCount(line, std::max(1, layout->lineCount()));
    }
    return layout;
}

int TextRenderer::visualLineCount(int line)
{
    if (wrapWidth() <= 0) {
        return 1;
    }
    const int known = cache()->visualLineCount(line);
    return known >= 1 ? known : std::max(1, textLayoutForLine(line)->lineCount());
}

// The running totals of visual lines grow from the top as far as they are
// asked for; a change of the text cuts them back to the changed line.
int TextRenderer::firstVisualLine(int line)
{
    line = std::clamp(line, 0, document()->lineCount());
    if (wrapWidth() <= 0) {
        return line;
    }
    TextLayoutCache* layouts = cache();
    while (layouts->totalsValidUpTo() < line) {
        visualLineCount(layouts->totalsValidUpTo());
        layouts->extendTotals();
    }
    return layouts->visualLinesBefore(line);
}

int TextRenderer::totalVisualLineCount()
{
    return firstVisualLine(document()->lineCount());
}

int TextRenderer::lineForVisualLine(int visualLine, int* indexInLine)
{
    const int lineCount = document()->lineCount();
    visualLine = std::clamp(visualLine, 0, totalVisualLineCount() - 1);
    int line = visualLine;
    if (wrapWidth() > 0) {
        // The totals are all known now (counting them all came first).
        int low = 0;
        int high = lineCount - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (firstVisualLine(middle) <= visualLine) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        line = low;
    }
    if (indexInLine) {
        *indexInLine = visualLine - firstVisualLine(line);
    }
    return line;
}

int TextRenderer::visualLineForOffset(int offset)
{
    TextDocument* doc = document();
    offset = std::clamp(offset, 0, doc->length());
    const int line = doc->lineFromOffset(offset);
    if (wrapWidth() <= 0) {
        return line;
    }
    const int column = offset - doc->offsetFromLine(line);
    std::shared_ptr<QTextLayout> layout = textLayoutForLine(line);
    const QTextLine visualLine = layout->lineForTextPosition(column);
    return firstVisualLine(line) + (visualLine.isValid() ? visualLine.lineNumber() : 0);
}

int TextRenderer::textPositionForOffset(int offset)
{
    TextDocument* doc = document();
    offset = std::clamp(offset, 0, doc->length());
    const int line = doc->lineFromOffset(offset);
    const int column = offset - doc->offsetFromLine(line);
    std::shared_ptr<QTextLayout> layout = textLayoutForLine(line);
    const QTextLine visualLine = layout->lineForTextPosition(column);
    if (!visualLine.isValid()) {
        return 0;
    }
    return int(std::lround(visualLine.cursorToX(column)));
}

int TextRenderer::lineAxisOrigin() const
{
    return m_vertical ? verticalOrigin : 0;
}

QPoint TextRenderer::positionForOffset(int offset)
{
    const int along = textPositionForOffset(offset);
    const int across = lineAxisOrigin() + visualLineForOffset(offset) * lineHeight();
    return m_vertical ? QPoint(across, along) : QPoint(along, across);
}

int TextRenderer::offsetAtVisualLine(int visualLine, int textPosition)
{
    int indexInLine = 0;
    const int line = lineForVisualLine(visualLine, &indexInLine);
    std::shared_ptr<QTextLayout> layout = textLayoutForLine(line);
    const int lineStart = document()->offsetFromLine(line);
    if (layout->lineCount() == 0) {
        return lineStart;
    }
    const QTextLine target = layout->lineAt(std::min(indexInLine, layout->lineCount() - 1));
    int column = target.xToCursor(textPosition, QTextLine::CursorBetweenCharacters);
    const int end = target.textStart() + target.textLength();
    if (target.lineNumber() < layout->lineCount() - 1 && column >= end) {
        // The end of a wrapped visual line is the start of the next one.
        column = layout->previousCursorPosition(end);
    }
    column = std::clamp(column, 0, document()->lineLengthWithoutNewline(line));
    return lineStart + column;
}

int TextRenderer::textAxisPosition(const QPoint& surfacePoint) const
{
    return m_vertical ? surfacePoint.y() : surfacePoint.x();
}

int TextRenderer::lineAxisPosition(const QPoint& surfacePoint) const
{
    return m_vertical ? surfacePoint.x() : surfacePoint.y();
}

int TextRenderer::offsetAtPosition(const QPoint& surfacePoint)
{
    const int across = lineAxisPosition(surfacePoint) - lineAxisOrigin();
    const int visualLine = across < 0 ? 0 : across / lineHeight();
    return offsetAtVisualLine(visualLine, textAxisPosition(surfacePoint));
}

void TextRenderer::lineAndColumnAt(const QPoint& surfacePoint, int* line, int* column)
{
    TextDocument* doc = document();
    const int offset = offsetAtPosition(surfacePoint);
    const int at = doc->lineFromOffset(offset);
    if (line) {
        *line = at;
    }
    if (column) {
        *column = offset - doc->offsetFromLine(at);
    }
}

int TextRenderer::offsetByVisualLines(int offset, int lines, int textPosition)
{
    const int from = visualLineForOffset(offset);
    const int last = totalVisualLineCount() - 1;
    const int to = from + lines;
    if (to < 0 && from == 0) {
        return 0;
    }
    if (to > last && from == last) {
        return document()->length();
    }
    return offsetAtVisualLine(std::clamp(to, 0, last), textPosition);
}

int TextRenderer::lineAxisExtent() const
{
    return m_vertical ? m_viewportSize.width() : m_viewportSize.height();
}

int TextRenderer::linesPerPage() const
{
    return std::max(1, lineAxisExtent() / lineHeight());
}

int TextRenderer::contentExtent()
{
    const int height = lineHeight();
    int extent = (totalVisualLineCount() + 1) * height + lineAxisOrigin();
    if (document()->config()->scrollPastEnd()) {
        extent += std::max(0, lineAxisExtent() - 2 * height);
    }
    return extent;
}

int TextRenderer::firstVisibleLine()
{
    const int across = lineAxisPosition(m_viewportPosition) - lineAxisOrigin();
    return lineForVisualLine(std::max(0, across) / lineHeight());
}

int TextRenderer::lastVisibleLine()
{
    const int across = lineAxisPosition(m_viewportPosition) + lineAxisExtent() - lineAxisOrigin();
    return lineForVisualLine(std::max(0, across) / lineHeight());
}

void TextRenderer::scrollByPages(int pages)
{
    const int limit = std::max(0, contentExtent() - lineAxisExtent());
    const int across = std::clamp(lineAxisPosition(m_viewportPosition) + pages * linesPerPage() * lineHeight(), 0, limit);
    const QPoint position = m_vertical ? QPoint(across, m_viewportPosition.y()) : QPoint(m_viewportPosition.x(), across);
    if (position == m_viewportPosition) {
        return;
    }
    m_viewportPosition = position;
    emit viewportScrollRequested(position);
}

void TextRenderer::textDocumentChanged(TextDocument* oldDocument, TextDocument* newDocument)
{
    m_themeStyler->textDocumentChanged(oldDocument, newDocument);
    if (oldDocument) {
        disconnect(oldDocument, nullptr, this, nullptr);
    }
    if (newDocument) {
        connect(newDocument, &TextDocument::textChanged, this, &TextRenderer::textChanged);
        connect(newDocument, &TextDocument::lastScopedOffsetChanged, this, &TextRenderer::lastScopedOffsetChanged);
    }
}

void TextRenderer::textChanged(TextBufferChange change)
{
    if (TextLayoutCache* layouts = m_controller->layoutCache()) {
        layouts->textChanged(change);
    }
}

void TextRenderer::invalidateTextLayoutCaches(int fromLine)
{
    if (TextLayoutCache* layouts = m_controller->layoutCache()) {
        layouts->invalidateFrom(fromLine);
    }
}

void TextRenderer::invalidateCaches()
{
    m_widestLineWidth = 0;
    invalidateTextLayoutCaches(0);
}

// The formats of the lines from the lexed point on change.
void TextRenderer::lastScopedOffsetChanged(int previousOffset, int newOffset)
{
    TextDocument* doc = document();
    invalidateTextLayoutCaches(doc->lineFromOffset(std::min(previousOffset, newOffset)));
}

} // namespace dirir
