#ifndef DIRIR_TEXTLINELAYOUT_H
#define DIRIR_TEXTLINELAYOUT_H

#include <QTextLayout>
#include <QTextLine>
#include <QVector>

#include <functional>
#include <memory>

namespace dirir {

/// One document line as the renderer lays it out: its visual lines, taken in
/// order from one or more QTextLayouts ("pieces"). A short line is one piece
/// over its whole text. A long line (the comma presentation keeps thousands
/// of sentences on one line) is laid out in windows, and an edit lays out
/// again only the visual lines around it, so that typing costs the same in a
/// line of a hundred characters and in one of a million.
///
/// The visual lines are those of one QTextLayout over the whole line: lines
/// are broken greedily, so the lines from any line start on depend only on
/// the text from there on. A window of text is laid out and all of its
/// visual lines but the last are taken (the last one may be cut by the
/// window's end); the next window starts where that last line started.
/// After an edit the lines are laid out again from the visual line before the
/// edit until a new line starts exactly where an old one started behind the
/// edit; from there on the old lines are taken over, moved along.
///
/// In text of equal-width characters that can break anywhere (Chinese), an
/// insertion moves every later line break and the lines never meet again.
/// Laying out all of them at every key would cost the whole line, so an
/// edit lays out at most a few windows and then joins the old lines at the
/// next old line start: that line starts a little early, a "seam". refine()
/// removes the seams one window at a time (the renderer runs it when idle),
/// so the line soon looks exactly as one layout would show it.
///
/// Columns count UTF-16 code units from the line start; a column at a wrap
/// point belongs to the visual line that starts there.
class TextLineLayout
{
public:
    /// Lays out the line's current text [origin, origin + length), creating
    /// every visual line wrapped at the renderer's width.
    using Factory = std::function<std::shared_ptr<QTextLayout>(int origin, int length)>;

    /// A run of visual lines of one layout. The layout's text starts at
    /// column origin (it may go on past the piece's last line).
    struct Piece
    {
        std::shared_ptr<QTextLayout> layout;
        int origin = 0;
        int firstLine = 0;
        int lineCount = 0;
    };

    /// One visual line: its QTextLine in layout (relative positions) and its columns.
    struct VisualLine
    {
        QTextLayout* layout = nullptr;
        QTextLine line;
        int origin = 0;
        int start = 0;
        int end = 0; ///< the next visual line's start, or the line's length
    };

    /// Lines at least this long are laid out in windows and follow edits.
    static constexpr int longLine = 4096;

    TextLineLayout();
    ~TextLineLayout();

    TextLineLayout(const TextLineLayout&) = delete;
    TextLineLayout& operator=(const TextLineLayout&) = delete;

    /// Lays out a whole line of length columns.
    void build(int length, const Factory& factory);
    /// Notes that the text [column, column + removed) became inserted
    /// characters; the lines follow at the next update().
    void edit(int column, int removed, int inserted);
    bool hasPendingEdit() const;
    /// Lays out what the edits since the last update changed.
    void update(const Factory& factory);
    /// Removes the first seam, laying out a few windows; false when there was
    /// none. *from (when given) is the column the lines may differ from.
    bool refine(const Factory& factory, int* from = nullptr);
    bool hasSeams() const;
    /// The seams' columns, in order.
    QVector<int> seams() const;

    /// The line's length when it was last laid out or edited.
    int length() const;
    int visualLineCount() const;
    int pieceCount() const;
    const Piece& piece(int index) const;
    /// The layout of the whole line when it is one piece; null otherwise.
    std::shared_ptr<QTextLayout> singleLayout() const;
    /// The widest visual line, in pixels.
    qreal widestLineWidth() const;

    /// The formats the line was laid out with; the renderer compares them
    /// with the current ones when the scopes may have changed.
    QVector<QTextLayout::FormatRange> formats() const;
    void setFormats(const QVector<QTextLayout::FormatRange>& formats);
    bool isStyleStale() const;
    void setStyleStale(bool stale);

    /// The visual line holding column (clamped to the line).
    int visualLineForColumn(int column) const;
    /// visualLine clamped to the line's visual lines.
    VisualLine visualLine(int visualLine) const;
    /// The position of column along its visual line.
    qreal xForColumn(int column) const;
    /// The column on visualLine nearest to x. A visual line that wraps on
    /// keeps its caret before the wrap point, which belongs to the next line.
    int columnAt(int visualLine, qreal x) const;

private:
    int pieceForColumn(int column) const;
    int pieceForVisualLine(int visualLine) const;
    int pieceStart(int index) const;
    void recount();
    /// Whether an old visual line starts at column; then *pieceIndex and
    /// *lineIndex (a line of that piece's layout) say which.
    bool lineStartsAt(int column, int* pieceIndex, int* lineIndex) const;
    /// Lays the text out again from the visual line holding from (a line
    /// start) until a new line starts where an old one started, at or behind
    /// syncNew in the new text and syncOld in the old one; columns of the
    /// old lines behind it move by delta. With budget > 0, at most about that
    /// many characters are laid out before the old lines are joined at a seam.
    void relayout(int from, int syncNew, int syncOld, int delta, int budget, const Factory& factory);

    QVector<Piece> m_pieces;
    /// m_firstVisual[i]: the visual lines of the pieces before piece i; one
    /// entry more than pieces (the total).
    QVector<int> m_firstVisual;
    /// m_starts[i]: the column piece i starts at.
    QVector<int> m_starts;
    QVector<int> m_seams;
    int m_length = 0;
    qreal m_widest = 0;
    QVector<QTextLayout::FormatRange> m_formats;
    bool m_styleStale = false;
    /// The edits not laid out yet, as one: [m_editStart, m_editEndOld) of the
    /// laid-out text became [m_editStart, m_editEndNew). -1 when none.
    int m_editStart = -1;
    int m_editEndOld = 0;
    int m_editEndNew = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTLINELAYOUT_H
