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
#include <QTimer>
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

// The styler is created with this renderer as its argument and owned through a unique_ptr; the
// refine timer has the renderer as its parent and is deleted with it.
TextRenderer::TextRenderer(TextEditorController* controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_themeStyler(std::make_unique<TextThemeStyler>(this))
    , m_refineTimer(new QTimer(this))
{
    // Single-shot with interval 0, the timer fires once control returns to the event loop;
    // scheduleRefine() starts it only when it is not already running, so many requests within one
    // event give one refine step.
    m_refineTimer->setSingleShot(true);
    m_refineTimer->setInterval(0);
    connect(m_refineTimer, &QTimer::timeout, this, [this] {
        int changedFrom = 0;
        // Each timeout refines at most one line; changedFrom is only read when a step was actually
        // done.
        if (refineLayouts(&changedFrom)) {
            emit layoutsRefined(changedFrom);
        }
    });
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
    // Grows the cache to the document's line count before handing it out, so the per-line calls
    // below can index any line; callers of cache() require a cache, unlike refineLayouts() and the
    // slots, which check for one.
    TextLayoutCache* cache = m_controller->layoutCache();
    Q_ASSERT(cache);
    cache->ensureLineCount(document()->lineCount());
    return cache;
}

QFont TextRenderer::font() const
{
    // Until setFont() is called, the configuration's font is read again on every call, so changes
    // to it take effect.
    return m_fontSet ? m_font : document()->config()->font();
}

void TextRenderer::setFont(const QFont& font)
{
    // The first setFont() always invalidates, even with a font equal to the configured one,
    // because m_fontSet is still false.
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
    // Only a change of the wrap width drops layouts; scrolling, or resizing across the lines (the
    // height in horizontal mode), keeps them.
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
    // For example, ascent 12, descent 3, leading 1 and spacing 2 give 18. The floor of 1 keeps the
    // divisions by lineHeight() elsewhere from dividing by zero, even with a negative spacing.
    return std::max(1, metrics.ascent() + metrics.descent() + metrics.leading() + document()->config()->lineSpacing());
}

int TextRenderer::wrapWidth() const
{
    const int extent = m_vertical ? m_viewportSize.height() : m_viewportSize.width();
    // A 400-pixel extent wraps at 395; an extent of 5 or less gives 0, which layOut() takes as no
    // wrapping.
    return extent > wrapMargin ? extent - wrapMargin : 0;
}

int TextRenderer::widestLineWidth() const
{
    return m_widestLineWidth;
}

// One window of a document line as the editor shows it: the widget's font,
// tab stops every tab size widths of "M", visible blanks when asked for, and
// visual lines one line height apart (towards negative y in vertical mode,
// where the painter turns the layout).
std::shared_ptr<QTextLayout> TextRenderer::layOut(const QString& text,
                                                  const QVector<QTextLayout::FormatRange>& formats) const
{
    const TextEditorConfig* config = document()->config();
    const QFont lineFont = font();
    auto layout = std::make_shared<QTextLayout>(text, lineFont);
    layout->setCacheEnabled(true);
    QTextOption option;
    // Tab stops are tabSize widths of M apart: a tab size of 4 with an M 9.5 pixels wide puts them
    // 38 pixels apart.
    option.setTabStopDistance(config->tabSize() * QFontMetricsF(lineFont).horizontalAdvance(QLatin1Char('M')));
    const int width = wrapWidth();
    // With a wrap width, a word wider than the line is broken inside the word rather than running
    // past the edge.
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (config->whitespaceMode() == 1) {
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
    }
    layout->setTextOption(option);
    layout->setFormats(formats);
    const int height = lineHeight();
    layout->beginLayout();
    // createLine() returns an invalid line once the whole text is placed, which ends the loop;
    // without a wrap width no line width is set, so one visual line takes all the text.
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
    // m_widestLineWidth is mutable because layOut() is const; it only grows here and is reset by
    // invalidateCaches(). Rounding up counts a 120.3-pixel line as 121.
    for (int index = 0; index < layout->lineCount(); ++index) {
        m_widestLineWidth = std::max(m_widestLineWidth, int(std::ceil(layout->lineAt(index).naturalTextWidth())));
    }
    return layout;
}

// The formats of the whole line are cut to each window.
TextLineLayout::Factory TextRenderer::factoryForLine(int line, const QVector<QTextLayout::FormatRange>& formats) const
{
    TextDocument* doc = document();
    // lineStart is read once, when the factory is made; the factory's origin and length are
    // columns within the line, and the lambda keeps its own copy of the formats.
    const int lineStart = doc->offsetFromLine(line);
    return [this, doc, lineStart, formats](int origin, int length) {
        QVector<QTextLayout::FormatRange> windowFormats;
        for (const QTextLayout::FormatRange& range : formats) {
            // Each range is intersected with the window and shifted so the window starts at 0: a
            // range at 10 of length 20 and a window at origin 15 of length 10 give start 15 and
            // end 25, so the range {0, 10}. Ranges with start >= end lie outside the window and
            // are dropped.
            const int start = std::max(range.start, origin);
            const int end = std::min(range.start + range.length, origin + length);
            if (start < end) {
                windowFormats.append({start - origin, end - start, range.format});
            }
        }
        return layOut(doc->textPart(lineStart + origin, length), windowFormats);
    };
}

// A kept layout is used as long as the line's formats are those it was laid
// out with; an edit of a long line without formats lays out only around the
// edit (with formats, where a change anywhere may restyle the rest of the
// line, the line is laid out again).
std::shared_ptr<TextLineLayout> TextRenderer::lineLayout(int line)
{
    TextLayoutCache* layouts = cache();
    line = std::clamp(line, 0, document()->lineCount() - 1);
    std::shared_ptr<TextLineLayout> layout = layouts->layout(line);
    // A cached layout needs checking only when its style was marked stale or it holds an edit not
    // yet laid out.
    if (layout && (layout->isStyleStale() || layout->hasPendingEdit())) {
        const QVector<QTextLayout::FormatRange> formats = m_themeStyler->formatsForLine(line);
        // Changed formats, or a pending edit on a line that has formats, throw the layout away so
        // it is built again below; otherwise the stale mark is cleared and only the edited part is
        // laid out again.
        if (formats != layout->formats() || (layout->hasPendingEdit() && !formats.isEmpty())) {
            layout.reset();
        } else {
            layout->setStyleStale(false);
            layout->update(factoryForLine(line, formats));
        }
    }
    if (!layout) {
        const QVector<QTextLayout::FormatRange> formats = m_themeStyler->formatsForLine(line);
        layout = std::make_shared<TextLineLayout>();
        // A new layout covers the line without its newline and records the formats it was built
        // with, which the check above compares against.
        layout->build(document()->lineLengthWithoutNewline(line), factoryForLine(line, formats));
        layout->setFormats(formats);
        layouts->insert(line, layout);
    }
    // This stored count is what firstVisualLine() sums; it is at least 1, so an empty line still
    // takes one visual line.
    layouts->setVisualLineCount(line, std::max(1, layout->visualLineCount()));
    if (layout->hasSeams()) {
        scheduleRefine();
    }
    return layout;
}

std::shared_ptr<QTextLayout> TextRenderer::textLayoutForLine(int line)
{
    line = std::clamp(line, 0, document()->lineCount() - 1);
    std::shared_ptr<TextLineLayout> laidOut = lineLayout(line);
    // Only a line laid out in one piece has a QTextLayout to share; otherwise a fresh, uncached
    // layout of the whole line is made with the cached formats.
    if (std::shared_ptr<QTextLayout> single = laidOut->singleLayout()) {
        return single;
    }
    return factoryForLine(line, laidOut->formats())(0, document()->lineLengthWithoutNewline(line));
}

TextRenderer::VisualLineAt TextRenderer::visualLineAt(int visualLine)
{
    VisualLineAt result;
    int indexInLine = 0;
    result.line = lineForVisualLine(visualLine, &indexInLine);
    result.lineOffset = document()->offsetFromLine(result.line);
    // The line layout is kept in the result so that the visual line taken from it stays valid.
    result.lineLayout = lineLayout(result.line);
    result.visual = result.lineLayout->visualLine(indexInLine);
    return result;
}

int TextRenderer::lineAxisPositionOfVisualLine(int visualLine) const
{
    return lineAxisOrigin() + visualLine * lineHeight();
}

QPointF TextRenderer::paintPositionOfVisualLine(int visualLine) const
{
    // Turned by 90 degrees, a layout point (x, y) lands at (-y, x) on the
    // surface: visual line i spans y from -((i + 1) * h + 5) to -(i * h + 5).
    const int height = lineHeight();
    if (m_vertical) {
        return QPointF(0, -((visualLine + 1) * height + verticalOrigin));
    }
    return QPointF(0, visualLine * height);
}

int TextRenderer::visualLineCount(int line)
{
    // Without wrapping, each line is one visual line and nothing needs to be laid out.
    if (wrapWidth() <= 0) {
        return 1;
    }
    const int known = cache()->visualLineCount(line);
    // A stored count of 1 or more is used as it is; otherwise the line is laid out, which also
    // stores its count.
    return known >= 1 ? known : std::max(1, lineLayout(line)->visualLineCount());
}

// The running totals of visual lines grow from the top as far as they are
// asked for; a change of the text cuts them back to the changed line.
int TextRenderer::firstVisualLine(int line)
{
    // Clamping to lineCount, one past the last line, lets firstVisualLine(lineCount) give the
    // total.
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
    // totalVisualLineCount() makes every line's total known, so the search below lays nothing more
    // out.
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
    // The column is turned into an index among the line's own visual lines, then the visual lines
    // before the line are added.
    const int inLine = lineLayout(line)->visualLineForColumn(column);
    return firstVisualLine(line) + inLine;
}

int TextRenderer::textPositionForOffset(int offset)
{
    TextDocument* doc = document();
    offset = std::clamp(offset, 0, doc->length());
    const int line = doc->lineFromOffset(offset);
    const int column = offset - doc->offsetFromLine(line);
    return int(std::lround(lineLayout(line)->xForColumn(column)));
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
    std::shared_ptr<TextLineLayout> layout = lineLayout(line);
    const int lineStart = document()->offsetFromLine(line);
    // A layout with no visual lines has no columns to choose from, so the line's start is
    // returned.
    if (layout->visualLineCount() == 0) {
        return lineStart;
    }
    const int column = layout->columnAt(indexInLine, textPosition);
    // The column is kept within the line's text, never past its newline.
    return lineStart + std::clamp(column, 0, document()->lineLengthWithoutNewline(line));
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
    // For example, 100 visual lines of height 18 in horizontal mode give 1818 pixels; with
    // scrollPastEnd and a 600-pixel viewport, 564 more let the last line scroll up near the top.
    int extent = (totalVisualLineCount() + 1) * height + lineAxisOrigin();
    if (document()->config()->scrollPastEnd()) {
        extent += std::max(0, lineAxisExtent() - 2 * height);
    }
    return extent;
}

int TextRenderer::firstVisibleLine()
{
    const int across = lineAxisPosition(m_viewportPosition) - lineAxisOrigin();
    // These return document lines, not visual lines; the position across the lines is first turned
    // into a visual line.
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
    // One page with 33 lines per page and height 18 moves 594 pixels, clamped between 0 and the
    // content extent minus the viewport.
    const int across = std::clamp(lineAxisPosition(m_viewportPosition) + pages * linesPerPage() * lineHeight(), 0, limit);
    const QPoint position = m_vertical ? QPoint(across, m_viewportPosition.y()) : QPoint(m_viewportPosition.x(), across);
    if (position == m_viewportPosition) {
        return;
    }
    // The position is stored before the signal, so handlers already read the new one.
    m_viewportPosition = position;
    emit viewportScrollRequested(position);
}

// One step at a time, so that the editor answers keys in between; the timer
// comes back while seams are left.
bool TextRenderer::refineLayouts(int* changedFrom)
{
    // A missing cache ends the step with false instead of asserting as cache() does.
    TextLayoutCache* layouts = m_controller->layoutCache();
    if (!layouts) {
        return false;
    }
    layouts->ensureLineCount(document()->lineCount());
    const QList<int> lines = layouts->cachedLines();
    for (int line : lines) {
        std::shared_ptr<TextLineLayout> layout = layouts->layout(line);
        // Layouts with a pending edit are left to lineLayout(), which lays them out when asked;
        // per call, only the first line in cachedLines() order that has seams is refined.
        if (!layout || layout->hasPendingEdit() || !layout->hasSeams()) {
            continue;
        }
        int column = 0;
        layout->refine(factoryForLine(line, layout->formats()), &column);
        // changedFrom is the line's start plus the column that refine() reports.
        if (changedFrom) {
            *changedFrom = document()->offsetFromLine(line) + column;
        }
        layouts->setVisualLineCount(line, std::max(1, layout->visualLineCount()));
        // Seams still left rearm the timer for another step.
        if (layout->hasSeams()) {
            scheduleRefine();
        }
        return true;
    }
    return false;
}

void TextRenderer::scheduleRefine()
{
    // Checking isActive() keeps repeated requests from restarting the timer.
    if (!m_refineTimer->isActive()) {
        m_refineTimer->start();
    }
}

int TextRenderer::caretBlinkPeriod() const
{
    return std::max(0, document()->config()->caretBlinkPeriod());
}

bool TextRenderer::isBlinking() const
{
    return m_blinkStart >= 0;
}

qint64 TextRenderer::blinkStart() const
{
    return m_blinkStart;
}

void TextRenderer::startBlinking(qint64 now)
{
    m_blinkStart = now;
}

void TextRenderer::stopBlinking()
{
    m_blinkStart = -1;
}

// Shown for the first half of every period, beginning at the start.
bool TextRenderer::caretsShown(qint64 now) const
{
    if (m_blinkStart < 0) {
        return false;
    }
    const int period = caretBlinkPeriod();
    // With period 1000 started at 0, now 1300 gives 300 < 500, so the carets are shown; 1700 gives
    // 700, so they are hidden. A period of 0 keeps the carets shown.
    return period == 0 || (now - m_blinkStart) % period < period / 2;
}

void TextRenderer::textDocumentChanged(TextDocument* oldDocument, TextDocument* newDocument)
{
    // The styler is switched first; then every connection from the old document to this renderer
    // is dropped before the new document's are made.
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
        // The cache adjusts its layouts and totals to the change; with no cache, nothing is done.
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
    // The widest width is reset so that it is measured again from the new layouts.
    m_widestLineWidth = 0;
    invalidateTextLayoutCaches(0);
}

// The formats of the lines from the lexed point on may change; a layout is
// only laid out again when its formats really did.
void TextRenderer::lastScopedOffsetChanged(int previousOffset, int newOffset)
{
    TextDocument* doc = document();
    if (TextLayoutCache* layouts = m_controller->layoutCache()) {
        // The lower of the two offsets covers both the old and the new boundary: a move from 500
        // back to 200 marks lines from the line holding offset 200.
        layouts->markStylesStaleFrom(doc->lineFromOffset(std::min(previousOffset, newOffset)));
    }
}

} // namespace dirir
