#include "dirir/views/textlinelayout.h"

#include <algorithm>

namespace dirir {

namespace {

// Characters laid out per window when a long line is built, and after an
// edit; an edit lays out about editBudget characters before it makes a seam.
constexpr int buildWindow = 4096;
constexpr int editWindow = 1024;
constexpr int editBudget = 4096;

qreal widestOf(const TextLineLayout::Piece& piece)
{
    qreal widest = 0;
    for (int i = piece.firstLine; i < piece.firstLine + piece.lineCount; ++i) {
        widest = std::max(widest, piece.layout->lineAt(i).naturalTextWidth());
    }
    return widest;
}

} // namespace

TextLineLayout::TextLineLayout() = default;

TextLineLayout::~TextLineLayout() = default;

void TextLineLayout::build(int length, const Factory& factory)
{
    m_pieces.clear();
    m_seams.clear();
    m_editStart = -1;
    m_length = std::max(length, 0);
    m_widest = 0;
    if (m_length < longLine) {
        Piece piece;
        piece.layout = factory(0, m_length);
        piece.lineCount = piece.layout->lineCount();
        m_pieces.append(piece);
        recount();
        return;
    }
    // Nothing old to meet: the windows go to the end.
    relayout(0, m_length + 1, m_length + 1, 0, 0, factory);
}

void TextLineLayout::edit(int column, int removed, int inserted)
{
    if (m_editStart < 0) {
        m_editStart = column;
        m_editEndOld = column + removed;
        m_editEndNew = column + inserted;
        return;
    }
    // Both edits as one: everything from the first start to the end of the
    // later one (in the newest text) is laid out again.
    const int deltaBefore = m_editEndNew - m_editEndOld;
    const int end = column + removed;
    int mappedEnd = m_editEndNew;
    if (mappedEnd >= end) {
        mappedEnd += inserted - removed;
    } else if (mappedEnd > column) {
        mappedEnd = column + inserted;
    }
    const int endNew = std::max(mappedEnd, column + inserted);
    const int delta = deltaBefore + inserted - removed;
    m_editStart = std::min(m_editStart, column);
    m_editEndNew = endNew;
    m_editEndOld = endNew - delta;
}

bool TextLineLayout::hasPendingEdit() const
{
    return m_editStart >= 0;
}

void TextLineLayout::update(const Factory& factory)
{
    if (m_editStart < 0) {
        return;
    }
    const int start = std::clamp(m_editStart, 0, m_length);
    const int endOld = std::clamp(m_editEndOld, start, m_length);
    const int delta = m_editEndNew - m_editEndOld;
    const int endNew = endOld + delta;
    m_editStart = -1;
    if (m_length + delta < longLine || m_pieces.isEmpty()) {
        build(m_length + delta, factory);
        return;
    }
    // The line before the edit may take the first word of the edited one
    // (or give its last word away), so it is laid out again too.
    const int visual = std::max(visualLineForColumn(start) - 1, 0);
    relayout(visualLine(visual).start, endNew, endOld, delta, editBudget, factory);
}

bool TextLineLayout::refine(const Factory& factory, int* from)
{
    if (m_seams.isEmpty() || m_editStart >= 0) {
        return false;
    }
    const int seam = m_seams.first();
    const int visual = std::max(visualLineForColumn(seam) - 1, 0);
    const int start = visualLine(visual).start;
    if (from) {
        *from = start;
    }
    relayout(start, seam, seam, 0, editBudget, factory);
    return true;
}

bool TextLineLayout::hasSeams() const
{
    return !m_seams.isEmpty();
}

QVector<int> TextLineLayout::seams() const
{
    return m_seams;
}

int TextLineLayout::length() const
{
    return m_length;
}

int TextLineLayout::visualLineCount() const
{
    return m_firstVisual.isEmpty() ? 0 : m_firstVisual.last();
}

int TextLineLayout::pieceCount() const
{
    return m_pieces.size();
}

const TextLineLayout::Piece& TextLineLayout::piece(int index) const
{
    return m_pieces.at(index);
}

std::shared_ptr<QTextLayout> TextLineLayout::singleLayout() const
{
    if (m_pieces.size() != 1) {
        return nullptr;
    }
    const Piece& only = m_pieces.first();
    const bool whole = only.origin == 0 && only.firstLine == 0 && only.lineCount == only.layout->lineCount()
                       && only.layout->text().size() == m_length;
    return whole ? only.layout : nullptr;
}

qreal TextLineLayout::widestLineWidth() const
{
    return m_widest;
}

QVector<QTextLayout::FormatRange> TextLineLayout::formats() const
{
    return m_formats;
}

void TextLineLayout::setFormats(const QVector<QTextLayout::FormatRange>& formats)
{
    m_formats = formats;
}

bool TextLineLayout::isStyleStale() const
{
    return m_styleStale;
}

void TextLineLayout::setStyleStale(bool stale)
{
    m_styleStale = stale;
}

int TextLineLayout::pieceStart(int index) const
{
    const Piece& at = m_pieces.at(index);
    return at.origin + at.layout->lineAt(at.firstLine).textStart();
}

void TextLineLayout::recount()
{
    m_starts.resize(m_pieces.size());
    m_firstVisual.resize(m_pieces.size() + 1);
    m_firstVisual[0] = 0;
    m_widest = 0;
    for (int i = 0; i < m_pieces.size(); ++i) {
        m_starts[i] = pieceStart(i);
        m_firstVisual[i + 1] = m_firstVisual.at(i) + m_pieces.at(i).lineCount;
        m_widest = std::max(m_widest, widestOf(m_pieces.at(i)));
    }
}

int TextLineLayout::pieceForColumn(int column) const
{
    const auto it = std::upper_bound(m_starts.cbegin(), m_starts.cend(), column);
    return std::max(int(it - m_starts.cbegin()) - 1, 0);
}

int TextLineLayout::pieceForVisualLine(int visualLine) const
{
    // The first entry greater than visualLine ends the piece that holds it.
    const auto it = std::upper_bound(m_firstVisual.cbegin() + 1, m_firstVisual.cend(), visualLine);
    return std::min(int(it - m_firstVisual.cbegin()) - 1, int(m_pieces.size()) - 1);
}

int TextLineLayout::visualLineForColumn(int column) const
{
    if (m_pieces.isEmpty()) {
        return 0;
    }
    column = std::clamp(column, 0, m_length);
    const int index = pieceForColumn(column);
    const Piece& at = m_pieces.at(index);
    const QTextLine found = at.layout->lineForTextPosition(column - at.origin);
    int line = found.isValid() ? found.lineNumber() : at.firstLine + at.lineCount - 1;
    line = std::clamp(line, at.firstLine, at.firstLine + at.lineCount - 1);
    return m_firstVisual.at(index) + line - at.firstLine;
}

TextLineLayout::VisualLine TextLineLayout::visualLine(int visualLine) const
{
    VisualLine result;
    if (m_pieces.isEmpty()) {
        return result;
    }
    visualLine = std::clamp(visualLine, 0, visualLineCount() - 1);
    const int index = pieceForVisualLine(visualLine);
    const Piece& at = m_pieces.at(index);
    const int inLayout = at.firstLine + visualLine - m_firstVisual.at(index);
    result.layout = at.layout.get();
    result.line = at.layout->lineAt(inLayout);
    result.origin = at.origin;
    result.start = at.origin + result.line.textStart();
    if (inLayout + 1 < at.firstLine + at.lineCount) {
        result.end = at.origin + at.layout->lineAt(inLayout + 1).textStart();
    } else if (index + 1 < m_pieces.size()) {
        result.end = m_starts.at(index + 1);
    } else {
        result.end = m_length;
    }
    return result;
}

qreal TextLineLayout::xForColumn(int column) const
{
    if (m_pieces.isEmpty()) {
        return 0;
    }
    column = std::clamp(column, 0, m_length);
    const VisualLine at = visualLine(visualLineForColumn(column));
    return at.line.cursorToX(column - at.origin);
}

int TextLineLayout::columnAt(int visualLine, qreal x) const
{
    if (m_pieces.isEmpty()) {
        return 0;
    }
    visualLine = std::clamp(visualLine, 0, visualLineCount() - 1);
    const VisualLine at = this->visualLine(visualLine);
    int column = at.origin + at.line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    if (visualLine < visualLineCount() - 1 && column >= at.end) {
        // The end of a wrapped visual line is the start of the next one.
        column = at.origin + at.layout->previousCursorPosition(at.end - at.origin);
    }
    return std::clamp(column, at.start, std::max(at.start, at.end));
}

bool TextLineLayout::lineStartsAt(int column, int* pieceIndex, int* lineIndex) const
{
    if (m_pieces.isEmpty() || column < 0 || column > m_length) {
        return false;
    }
    const int index = pieceForColumn(column);
    const Piece& at = m_pieces.at(index);
    const QTextLine found = at.layout->lineForTextPosition(column - at.origin);
    const int line = found.isValid() ? found.lineNumber() : -1;
    if (line < at.firstLine || line >= at.firstLine + at.lineCount
        || at.origin + at.layout->lineAt(line).textStart() != column) {
        return false;
    }
    *pieceIndex = index;
    *lineIndex = line;
    return true;
}

// The old pieces before from are kept (the one holding from up to its line),
// new windows are laid out from there, and the old lines are taken over from
// the first old line start the new lines meet behind the edit. Seams before
// from and behind the meeting point stay (moved along), the others were laid
// out anew.
void TextLineLayout::relayout(int from, int syncNew, int syncOld, int delta, int budget, const Factory& factory)
{
    const int newLength = m_length + delta;
    QVector<Piece> result;
    QVector<int> seams;
    for (int seam : qAsConst(m_seams)) {
        if (seam < from) {
            seams.append(seam);
        }
    }
    int fromPiece = 0;
    int fromLine = 0;
    if (!lineStartsAt(from, &fromPiece, &fromLine)) {
        // Not a line start: nothing can be kept.
        from = 0;
        fromPiece = 0;
        fromLine = m_pieces.isEmpty() ? 0 : m_pieces.first().firstLine;
    }
    for (int i = 0; i < fromPiece; ++i) {
        result.append(m_pieces.at(i));
    }
    if (!m_pieces.isEmpty() && fromLine > m_pieces.at(fromPiece).firstLine) {
        Piece before = m_pieces.at(fromPiece);
        before.lineCount = fromLine - before.firstLine;
        result.append(before);
    }

    // Takes the old lines from (piece, line) on, moved by delta.
    const auto takeOldLines = [&](int oldPiece, int oldLine, int oldColumn) {
        Piece rest = m_pieces.at(oldPiece);
        rest.lineCount -= oldLine - rest.firstLine;
        rest.firstLine = oldLine;
        rest.origin += delta;
        result.append(rest);
        for (int i = oldPiece + 1; i < m_pieces.size(); ++i) {
            Piece moved = m_pieces.at(i);
            moved.origin += delta;
            result.append(moved);
        }
        for (int seam : qAsConst(m_seams)) {
            if (seam > oldColumn) {
                seams.append(seam + delta);
            }
        }
    };

    int position = from;
    int laidOut = 0;
    int window = budget > 0 ? editWindow : buildWindow;
    for (;;) {
        const int length = std::min(window, newLength - position);
        std::shared_ptr<QTextLayout> layout = factory(position, length);
        const bool reachedEnd = position + length >= newLength;
        const int lines = layout->lineCount();
        // The last two lines of a window that ends inside the text may be
        // cut by its end; the lines before them are final.
        const int accepted = reachedEnd ? lines : lines - 2;
        if (accepted <= 0) {
            window *= 2;
            continue;
        }
        const int lastStart = reachedEnd ? accepted - 1 : accepted;
        for (int j = 1; j <= lastStart; ++j) {
            const int start = position + layout->lineAt(j).textStart();
            int oldPiece = 0;
            int oldLine = 0;
            if (start >= syncNew && start - delta >= syncOld && lineStartsAt(start - delta, &oldPiece, &oldLine)) {
                result.append(Piece{layout, position, 0, j});
                takeOldLines(oldPiece, oldLine, start - delta);
                m_pieces = result;
                m_seams = seams;
                m_length = newLength;
                recount();
                return;
            }
        }
        result.append(Piece{layout, position, 0, accepted});
        if (reachedEnd) {
            break;
        }
        const int next = position + layout->lineAt(accepted).textStart();
        laidOut += next - position;
        position = next;
        if (budget <= 0 || laidOut < budget || position < syncNew) {
            continue;
        }
        // Enough for one edit: the old lines go on from the next old line
        // start, and the line before it ends early until refine() comes.
        int oldPiece = -1;
        int oldLine = 0;
        int joint = std::max(position - delta + 1, syncOld);
        for (int i = pieceForColumn(joint); i < m_pieces.size() && oldPiece < 0; ++i) {
            const Piece& at = m_pieces.at(i);
            for (int line = at.firstLine; line < at.firstLine + at.lineCount; ++line) {
                const int start = at.origin + at.layout->lineAt(line).textStart();
                if (start >= joint) {
                    oldPiece = i;
                    oldLine = line;
                    joint = start;
                    break;
                }
            }
        }
        if (oldPiece < 0) {
            budget = 0; // no old line left behind: lay out to the end
            continue;
        }
        std::shared_ptr<QTextLayout> bridge = factory(position, joint + delta - position);
        result.append(Piece{bridge, position, 0, bridge->lineCount()});
        seams.append(joint + delta);
        takeOldLines(oldPiece, oldLine, joint);
        m_pieces = result;
        m_seams = seams;
        m_length = newLength;
        recount();
        return;
    }
    m_pieces = result;
    m_seams = seams;
    m_length = newLength;
    recount();
}

} // namespace dirir
