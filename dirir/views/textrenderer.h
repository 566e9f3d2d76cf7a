#ifndef DIRIR_TEXTRENDERER_H
#define DIRIR_TEXTRENDERER_H

#include "dirir/models/textbufferchange.h"
#include "dirir/views/textlinelayout.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>

class QTextLayout;
class QTimer;

namespace dirir {

class TextDocument;
class TextEditorController;
class TextLayoutCache;
class TextTheme;
class TextThemeStyler;

/// The layout state of one controller: how its document's lines are laid out
/// in the editor's font and viewport, and the conversions between offsets and
/// pixel positions that caret moves, the mouse and painting need.
///
/// Every document line is one QTextLayout that wraps at the viewport's width
/// minus 5 pixels (its height minus 5 in vertical mode), so a line occupies
/// one or more visual lines; the visual lines of the whole document follow
/// each other one line height apart. Without a viewport (or one of at most 5
/// pixels) nothing wraps.
///
/// Positions have two axes: along the text (x in horizontal mode, y in
/// vertical mode) and across the lines (y, or x in vertical mode, where
/// visual line i starts at i * lineHeight() + 5). Surface points are in the
/// coordinates of the editing surface, before scrolling.
///
/// Long lines are laid out piece by piece (TextLineLayout); what an edit
/// left inexact is made exact when the event loop is idle, and
/// layoutsRefined() tells the view.
///
/// It also keeps the caret blink state of its editor: a start time while the
/// carets blink (the editor has the focus), -1 while they are off.
///
/// It needs a font and a viewport size only, no widget.
class TextRenderer : public QObject
{
    Q_OBJECT

public:
    explicit TextRenderer(TextEditorController* controller);
    ~TextRenderer() override;

    TextEditorController* controller() const;

    /// The widget's font; the document configuration's font until one is set.
    QFont font() const;
    void setFont(const QFont& font);
    /// Vertical (column) mode for Mongolian.
    bool isVertical() const;
    void setVertical(bool vertical);
    /// The scroll position of the visible area and its size.
    QPoint viewportPosition() const;
    QSize viewportSize() const;
    void setViewport(const QPoint& position, const QSize& size);

    /// The font's ascent + descent + leading plus the configured line spacing; at least 1.
    int lineHeight() const;
    /// The width visual lines wrap at; 0 when nothing wraps.
    int wrapWidth() const;
    /// The layout of line, up to date (from the cache when it is there).
    std::shared_ptr<TextLineLayout> lineLayout(int line);
    /// One QTextLayout over the whole of line: the cached one when the line is
    /// laid out in one piece, else a fresh one (slow for long lines).
    std::shared_ptr<QTextLayout> textLayoutForLine(int line);
    /// A visual line of the document (visualLine counted over all lines,
    /// clamped): its line, and its QTextLine with the columns it holds.
    struct VisualLineAt
    {
        int line = 0;
        int lineOffset = 0; ///< the document offset of the line's start
        TextLineLayout::VisualLine visual;
        std::shared_ptr<TextLineLayout> lineLayout; ///< keeps visual valid
    };
    VisualLineAt visualLineAt(int visualLine);
    /// Where visual line visualLine starts across the lines, on the surface.
    int lineAxisPositionOfVisualLine(int visualLine) const;
    /// Where to put the top left corner of visual line visualLine when
    /// painting with the painter turned as paint() turns it in vertical mode.
    QPointF paintPositionOfVisualLine(int visualLine) const;
    /// The widest laid-out visual line seen so far, in pixels.
    int widestLineWidth() const;
    /// Gives the lines their formats from the scopes.
    TextThemeStyler* themeStyler() const;
    /// The theme the document's configuration names; never null.
    TextTheme* theme() const;

    int visualLineCount(int line);
    /// The index, over the whole document, of the first visual line of line.
    int firstVisualLine(int line);
    int totalVisualLineCount();
    /// The line holding visual line visualLine (clamped), and in
    /// *indexInLine which of its visual lines it is.
    int lineForVisualLine(int visualLine, int* indexInLine = nullptr);
    int visualLineForOffset(int offset);

    /// The position of offset along the text: its pixel column.
    int textPositionForOffset(int offset);
    /// The top left corner of the caret at offset, on the surface.
    QPoint positionForOffset(int offset);
    /// The offset on visual line visualLine nearest to textPosition. On a
    /// line that wraps further the result stays before the wrap, so the caret
    /// is shown on that visual line.
    int offsetAtVisualLine(int visualLine, int textPosition);
    /// The offset nearest to a surface point; points beyond the text give
    /// its first or last visual line.
    int offsetAtPosition(const QPoint& surfacePoint);
    /// The document line and column nearest to a surface point.
    void lineAndColumnAt(const QPoint& surfacePoint, int* line, int* column);
    /// Moves offset by lines visual lines at pixel column textPosition. A
    /// move past the first or last visual line stops there; from the first
    /// visual line upwards it goes to the text start, from the last one
    /// downwards to the text end.
    int offsetByVisualLines(int offset, int lines, int textPosition);

    /// Visual lines that fit in the viewport; at least 1.
    int linesPerPage() const;
    /// The extent of the text across the lines: all visual lines plus one,
    /// and with scrollPastEnd room to scroll the last line up.
    int contentExtent();
    int firstVisibleLine();
    int lastVisibleLine();
    /// Scrolls the viewport by pages pages across the lines, within the
    /// content, and asks for the scroll with viewportScrollRequested().
    void scrollByPages(int pages);

    /// Makes one step of the inexact layouts exact; false when none is left.
    /// *changedFrom (when given) is the document offset the visual lines
    /// may have changed from.
    bool refineLayouts(int* changedFrom = nullptr);

    /// The configured blink period in milliseconds; 0 keeps the carets on.
    int caretBlinkPeriod() const;
    /// Whether the carets blink (start time set), and the start time.
    bool isBlinking() const;
    qint64 blinkStart() const;
    /// Starts the blink now (carets shown from now on), or stops it (-1).
    void startBlinking(qint64 now);
    void stopBlinking();
    /// Whether the carets are shown at time now (milliseconds since the epoch).
    bool caretsShown(qint64 now) const;
signals:
    /// The view should scroll to position (the widget follows).
    void viewportScrollRequested(QPoint position);
    /// Lines are drawn with another theme now.
    void themeChanged(dirir::TextTheme* theme);
    /// Inexact line layouts were made exact from offset on: the view resizes
    /// and repaints what it shows of them.
    void layoutsRefined(int offset);

public slots:
    void textDocumentChanged(dirir::TextDocument* oldDocument, dirir::TextDocument* newDocument);
    void textChanged(dirir::TextBufferChange change);
    /// Forgets the layouts of fromLine and the lines after it.
    void invalidateTextLayoutCaches(int fromLine = 0);
    /// Forgets every layout and measure (font, tab size or wrapping changed).
    void invalidateCaches();

protected slots:
    void lastScopedOffsetChanged(int previousOffset, int newOffset);

private:
    TextDocument* document() const;
    TextLayoutCache* cache() const;
    /// Lays out windows of line's text with formats (those of the whole line).
    TextLineLayout::Factory factoryForLine(int line, const QVector<QTextLayout::FormatRange>& formats) const;
    std::shared_ptr<QTextLayout> layOut(const QString& text, const QVector<QTextLayout::FormatRange>& formats) const;
    void scheduleRefine();
    int lineAxisOrigin() const;
    int lineAxisExtent() const;
    int textAxisPosition(const QPoint& surfacePoint) const;
    int lineAxisPosition(const QPoint& surfacePoint) const;

    TextEditorController* m_controller; ///< not owned; the renderer lives as long as it
    std::unique_ptr<TextThemeStyler> m_themeStyler;
    QFont m_font;
    bool m_fontSet = false;
    bool m_vertical = false;
    QPoint m_viewportPosition;
    QSize m_viewportSize;
    mutable int m_widestLineWidth = 0;
    QTimer* m_refineTimer; ///< owned through the QObject tree
    qint64 m_blinkStart = -1;
};

} // namespace dirir

#endif // DIRIR_TEXTRENDERER_H
