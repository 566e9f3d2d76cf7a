/*
 * Shows the rows of a SentencePairs model as one running text per editor, sources in one and
 * translations in the other, each sentence followed by its mark, and carries edits both ways. Each
 * side keeps its sentence lengths and marks (a separator, a line break, or empty for an open last
 * sentence), from which offsetOfRow() finds a row's start. Model signals reach the texts through
 * applyEdit() while the applying flag mutes the editor's handler. The user's edits go through
 * foldBack(), which cuts the changed region into pieces and edits, inserts or removes rows while
 * the folding flag mutes that side's model handlers.
 */
#include "documents/commapresentation.h"

#include "dirir/commands/selectioncommand.h"
#include "dirir/commands/texteditorcommand.h"
#include "dirir/models/textbufferchange.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/sentencepairs.h"

#include <QTimer>

#include <algorithm>

namespace {

// A line break typed into the text ends a sentence as a separator does, and is kept as that
// sentence's mark.
const QString lineBreak = QStringLiteral("\n");

// Where the undo history's reach lies after the editor's text changed at
// offset (removed characters replaced by inserted ones) by the user or by a
// recorded edit: the reach moves with the text behind the change and covers
// the change itself.
int reachAfter(int reach, int offset, int removed, int inserted)
{
    // A reach at or behind the removed range shifts by the change in length; a reach inside it
    // moves to the end of the inserted text. Reach 20 with offset 5, 3 removed and 10 inserted
    // gives 27; reach 6 gives 15.
    int moved = reach;
    if (reach >= offset + removed)
        moved = reach + inserted - removed;
    else if (reach > offset)
        moved = offset + inserted;
    // The result always covers the change itself: a reach of 2, before that same change, still
    // becomes 15.
    return std::max(moved, offset + inserted);
}

} // namespace

QString CommaPresentation::chineseSeparator()
{
    return QStringLiteral("\uFF0C");
}

QString CommaPresentation::mongolianSeparator(int pauseMark)
{
    // A pauseMark of 0 gives a two-character separator ending in a space; any other value gives a
    // single space, which foldBack() never treats as a typed separator.
    return pauseMark == 0 ? QStringLiteral("\u060C ") : QStringLiteral(" ");
}

CommaPresentation::CommaPresentation(SentencePairs *pairs, dirir::TextEditorWidget *source,
                                     dirir::TextEditorWidget *translation, QObject *parent)
    : QObject(parent)
    , m_pairs(pairs)
{
    // Sources start with chineseSeparator() and translations with mongolianSeparator();
    // setSeparators() can replace both.
    m_sides[Source].editor = source;
    m_sides[Source].separator = chineseSeparator();
    m_sides[Translation].editor = translation;
    m_sides[Translation].separator = mongolianSeparator();
    connectSide(Source);
    connectSide(Translation);
    connect(m_pairs, &SentencePairs::rowsInserted, this, &CommaPresentation::rowsInserted);
    connect(m_pairs, &SentencePairs::rowsRemoved, this, &CommaPresentation::rowsRemoved);
    // Changed texts reach rowChanged() together with the side the model changed.
    connect(m_pairs, &SentencePairs::sourceChanged, this, [this](int row) { rowChanged(Source, row); });
    connect(m_pairs, &SentencePairs::translationChanged, this, [this](int row) { rowChanged(Translation, row); });
    // A reset rebuilds both texts, but only while active.
    connect(m_pairs, &SentencePairs::reset, this, [this] {
        if (m_active)
            rebuild();
    });
}

void CommaPresentation::connectSide(Side side)
{
    dirir::TextEditorWidget *editor = m_sides[side].editor;
    // Each edit of this side's editor text is folded back into the model.
    connect(editor->textDocument(), &dirir::TextDocument::textChanged, this,
            [this, side](const dirir::TextBufferChange &change) { textChanged(side, change); });
    dirir::TextEditorController *controller = editor->controller();
    // The selection is noted before and after every command, so historyReach covers any place a
    // command could touch.
    connect(controller, &dirir::TextEditorController::commandToBeExecuted, this, [this, side] { noteSelection(side); });
    connect(controller, &dirir::TextEditorController::commandExecuted, this, [this, side] { noteSelection(side); });
}

void CommaPresentation::setSeparators(const QString &source, const QString &translation)
{
    // Unchanged separators skip the rebuild; while inactive, new separators are only stored and
    // take effect at the next rebuild.
    if (source == m_sides[Source].separator && translation == m_sides[Translation].separator)
        return;
    m_sides[Source].separator = source;
    m_sides[Translation].separator = translation;
    if (m_active)
        rebuild();
}

QString CommaPresentation::separator(Side side) const
{
    return m_sides[side].separator;
}

void CommaPresentation::setActive(bool active)
{
    // Turning on builds both texts from the model; turning off leaves the editor texts as they
    // are, and the handlers below then do nothing.
    if (active == m_active)
        return;
    m_active = active;
    if (m_active)
        rebuild();
}

dirir::TextEditorWidget *CommaPresentation::editor(Side side) const
{
    return m_sides[side].editor;
}

const QStringList &CommaPresentation::textsOf(Side side) const
{
    return side == Source ? m_pairs->sources() : m_pairs->translations();
}

QString CommaPresentation::markAfter(Side side, int row) const
{
    const SideState &state = m_sides[side];
    // Rows outside the known marks have no mark, so an empty string is returned.
    return row >= 0 && row < state.marks.size() ? state.marks.at(row) : QString();
}

int CommaPresentation::offsetOfRow(Side side, int row) const
{
    const SideState &state = m_sides[side];
    // The row is clamped to the known rows, and the offset sums each earlier sentence with its
    // mark: lengths 3 and 5 with one-character marks put row 2 at offset 10.
    row = std::clamp(row, 0, int(state.lengths.size()));
    int offset = 0;
    for (int k = 0; k < row; ++k)
        offset += state.lengths.at(k) + state.marks.at(k).size();
    return offset;
}

QString CommaPresentation::expectedText(Side side) const
{
    const SideState &state = m_sides[side];
    const QStringList &texts = textsOf(side);
    QString text;
    // Rows beyond the known marks are given the side's separator.
    for (int row = 0; row < texts.size(); ++row)
        text += texts.at(row) + (row < state.marks.size() ? state.marks.at(row) : state.separator);
    return text;
}

void CommaPresentation::rebuild()
{
    build(Source);
    build(Translation);
}

// A fresh text: every sentence with its separator, the caret at the end.
void CommaPresentation::build(Side side)
{
    SideState &state = m_sides[side];
    const QStringList &texts = textsOf(side);
    // Lengths and marks are rebuilt together with the text, so every row starts with the side's
    // separator as its mark.
    state.lengths.clear();
    state.marks.clear();
    QString text;
    for (const QString &sentence : texts) {
        state.lengths.append(sentence.size());
        state.marks.append(state.separator);
        text += sentence + state.separator;
    }
    dirir::TextDocument *document = state.editor->textDocument();
    // applying mutes this side's textChanged handler, so setting the text is not folded back into
    // the model.
    state.applying = true;
    document->setText(text);
    state.applying = false;
    // A freshly set text has nothing undo can reach into, so the reach starts at 0.
    state.historyReach = 0;
    dirir::SelectionCommand toEnd(dirir::SelectionCommand::MoveCaretToDocumentEnd);
    state.editor->controller()->executeCommand(&toEnd);
}

void CommaPresentation::applyEdit(Side side, int offset, int removed, const QString &text)
{
    SideState &state = m_sides[side];
    dirir::TextDocument *document = state.editor->textDocument();
    dirir::TextEditorController *controller = state.editor->controller();
    // Whether any caret sits at the old end of the text is read before the edit changes the
    // length.
    const int length = document->length();
    bool caretAtEnd = false;
    const dirir::TextSelection *selection = controller->textSelection();
    for (int i = 0; i < selection->rangeCount() && !caretAtEnd; ++i)
        caretAtEnd = selection->constRange(i).caret() == length;
    state.applying = true;
    // Edits at or behind the reach are made with collection turned off, and the previous
    // collection state is restored afterwards.
    if (offset >= state.historyReach) {
        // Behind everything undo and redo can touch: no step of its own, so
        // undoing goes back through the user's edits only.
        const bool collecting = document->isCollectionActive();
        document->setCollectionActive(false);
        document->replace(offset, removed, text, 0);
        document->setCollectionActive(collecting);
    } else {
        // An edit inside the reach is recorded, and the reach moves with it through reachAfter().
        document->replace(offset, removed, text, 0);
        state.historyReach = reachAfter(state.historyReach, offset, removed, text.size());
    }
    state.applying = false;
    // A caret at the end follows what comes in there, and stays in view.
    if (caretAtEnd && offset + removed >= length && state.editor->isVisible())
        controller->scrollCaretVisible();
}

void CommaPresentation::rowsInserted(int first, int count)
{
    if (!m_active)
        return;
    // A side in the middle of foldBack() is skipped, because its text already holds the change.
    for (Side side : {Source, Translation}) {
        SideState &state = m_sides[side];
        if (state.folding)
            continue;
        const QStringList &texts = textsOf(side);
        for (int row = first; row < first + count; ++row) {
            const QString &text = texts.at(row);
            const int rows = state.lengths.size();
            // When a row is appended after two rows whose last mark is empty, the open sentence
            // first gets the separator, then the new text follows with its own separator.
            if (row >= rows) {
                // At the end: an open last sentence gets its separator first.
                const int offset = offsetOfRow(side, rows);
                QString inserted;
                if (rows > 0 && state.marks.last().isEmpty()) {
                    inserted = state.separator;
                    state.marks.last() = state.separator;
                }
                inserted += text + state.separator;
                state.lengths.append(text.size());
                state.marks.append(state.separator);
                applyEdit(side, offset, 0, inserted);
            } else {
                // A row inserted before others puts its text and a separator at that row's start,
                // and the later rows move along.
                const int offset = offsetOfRow(side, row);
                state.lengths.insert(row, text.size());
                state.marks.insert(row, state.separator);
                applyEdit(side, offset, 0, text + state.separator);
            }
        }
    }
}

void CommaPresentation::rowsRemoved(int first, int count)
{
    if (!m_active)
        return;
    for (Side side : {Source, Translation}) {
        SideState &state = m_sides[side];
        // Rows from first on that this side never had need no change.
        if (state.folding || first >= state.lengths.size())
            continue;
        // Removal is limited to the known rows: with five rows, first 3 and count 4 remove two.
        const int removed = std::min(count, int(state.lengths.size()) - first);
        const int from = offsetOfRow(side, first);
        const int to = offsetOfRow(side, first + removed);
        state.lengths.remove(first, removed);
        state.marks.remove(first, removed);
        // The sentences are removed together with their marks in one edit.
        applyEdit(side, from, to - from, QString());
    }
}

void CommaPresentation::rowChanged(Side side, int row)
{
    SideState &state = m_sides[side];
    // Ignored while inactive, while this side is folding, or for rows this side doesn't hold.
    if (!m_active || state.folding || row < 0 || row >= state.lengths.size())
        return;
    const QString &text = textsOf(side).at(row);
    const int offset = offsetOfRow(side, row);
    const int old = state.lengths.at(row);
    state.lengths[row] = text.size();
    // Only the sentence's text is replaced; its mark stays.
    applyEdit(side, offset, old, text);
}

void CommaPresentation::noteSelection(Side side)
{
    SideState &state = m_sides[side];
    const dirir::TextSelection *selection = state.editor->controller()->textSelection();
    // The reach only grows here, to the end of the furthest selection range.
    for (int i = 0; i < selection->rangeCount(); ++i)
        state.historyReach = std::max(state.historyReach, selection->constRange(i).end());
}

void CommaPresentation::textChanged(Side side, const dirir::TextBufferChange &change)
{
    SideState &state = m_sides[side];
    // Changes made by build() or applyEdit(), and those made while folding, are not folded back.
    if (!m_active || state.applying || state.folding)
        return;
    // The reach follows the user's change before the model is updated.
    state.historyReach = reachAfter(state.historyReach, change.offset(), change.length(), change.textLength());
    foldBack(side, change.offset(), change.length(), change.textString());
}

// The user changed [offset, offset + removed) of the editor's text into
// inserted. The sentences the change touches are found by their places; if
// it touches (or breaks) a separator, the sentence behind it joins in. The
// new text of that region is cut at the separators that stayed untouched and
// at those the change brought in; the pieces replace the sentences: equal
// ones at either end stay as they are, the others are paired in order, extra
// pieces become new sentences, extra sentences are joined into the last
// paired one (or removed when no piece is left).
void CommaPresentation::foldBack(Side side, int offset, int removed, const QString &inserted)
{
    SideState &state = m_sides[side];
    const int rows = state.lengths.size();
    // A row count that differs from the model makes both texts rebuild on the next event loop pass
    // instead of folding.
    if (rows != m_pairs->size()) {
        // Cannot happen while every change goes through the sentences; the
        // editors are built again rather than folded wrongly.
        QTimer::singleShot(0, this, [this] {
            if (m_active)
                rebuild();
        });
        return;
    }
    // starts holds the old text's row starts, each row spanning its sentence plus its mark;
    // starts[rows] is the old total length.
    QVector<int> starts(rows + 1);
    starts[0] = 0;
    for (int k = 0; k < rows; ++k)
        starts[k + 1] = starts.at(k) + state.lengths.at(k) + state.marks.at(k).size();
    const int total = starts.at(rows);
    // openEnd is true when the last sentence has no mark, so text typed at the end belongs to it.
    const bool openEnd = rows > 0 && state.marks.last().isEmpty();
    // The row whose sentence or separator holds position; the end of the text
    // belongs to an open last sentence, else to a new one (rows).
    const auto rowAt = [&](int position) {
        // With starts 0, 4, 10, position 3 (row 0's mark) gives row 0 and position 4 gives row 1.
        if (position >= total)
            return openEnd ? rows - 1 : rows;
        return int(std::upper_bound(starts.cbegin(), starts.cend(), position) - starts.cbegin()) - 1;
    };
    // A mark counts as touched when the removed range overlaps it, or when an insertion falls
    // strictly inside it: for a two-character mark at 3, inserting at 4 touches it and inserting
    // at 3 does not.
    const auto markTouched = [&](int k) {
        if (k >= rows)
            return false;
        const int markStart = starts.at(k) + state.lengths.at(k);
        const int markEnd = starts.at(k + 1);
        if (markEnd == markStart)
            return false;
        return (offset < markEnd && offset + removed > markStart)
               || (removed == 0 && offset > markStart && offset < markEnd);
    };

    // The change spans from the row of its first character to the row of its last removed one; a
    // touched mark pulls the following row in.
    const int first = rowAt(offset);
    int last = removed > 0 ? rowAt(offset + removed - 1) : first;
    if (last < rows && markTouched(last) && last + 1 < rows)
        ++last;
    // oldCount is 0 when the change begins past every row, as when text is typed after the last
    // mark.
    const int oldCount = first < rows ? std::min(last, rows - 1) - first + 1 : 0;
    const int delta = inserted.size() - removed;
    // The region is the affected rows in the new text, so its end shifts by delta: with starts 0,
    // 4, 10 and two characters inserted at 1, the region runs from 0 to 6.
    const int regionStart = first < rows ? starts.at(first) : total;
    const int regionEnd = (first < rows && last < rows ? starts.at(last + 1) : total) + delta;
    const QString region = state.editor->textDocument()->textPart(regionStart, regionEnd - regionStart);

    struct Mark
    {
        int position;
        QString text;
    };
    QVector<Mark> marks;
    // Untouched marks of the old rows are kept at their positions within the region; those after
    // the removed range move by delta.
    for (int k = first; k < first + oldCount; ++k) {
        if (markTouched(k) || state.marks.at(k).isEmpty())
            continue;
        const int markStart = starts.at(k) + state.lengths.at(k);
        marks.append({(markStart >= offset + removed ? markStart + delta : markStart) - regionStart,
                      state.marks.at(k)});
    }
    // Separators and line breaks that the inserted text brought in.
    const QString &separator = state.separator;
    const int insertedFrom = offset - regionStart;
    const int insertedTo = insertedFrom + inserted.size();
    // overlapsMark keeps a mark found in the inserted text from taking the place of a kept one.
    const auto overlapsMark = [&marks](int from, int to) {
        for (const Mark &mark : marks) {
            if (from < mark.position + mark.text.size() && to > mark.position)
                return true;
        }
        return false;
    };
    // A separator of white space only (the Mongolian pause mark "add
    // space") is never typed as one: a typed space is a gap between words.
    const bool typedSeparatorSplits = !separator.trimmed().isEmpty();
    // The scan reaches separator.size() - 1 characters on either side of the inserted text, so a
    // separator completed by typed characters together with their neighbours is found: with a
    // two-character separator and text inserted at 7 to 9, it scans 6 to 10.
    if (!inserted.isEmpty()) {
        const int scanFrom = std::max(0, insertedFrom - int(separator.size()) + 1);
        const int scanTo = std::min(int(region.size()), insertedTo + int(separator.size()) - 1);
        QVector<Mark> found;
        for (int at = scanFrom; at < scanTo;) {
            QString mark;
            // A separator must overlap the inserted text, and a line break must lie inside it. A
            // found mark is skipped whole; otherwise the scan moves on by one character.
            if (typedSeparatorSplits && region.midRef(at, separator.size()) == separator && at < insertedTo
                && at + separator.size() > insertedFrom)
                mark = separator;
            else if (region.at(at) == QLatin1Char('\n') && at >= insertedFrom && at < insertedTo)
                mark = lineBreak;
            if (!mark.isEmpty() && !overlapsMark(at, at + mark.size())) {
                found.append({at, mark});
                at += mark.size();
            } else {
                ++at;
            }
        }
        marks += found;
    }
    // Kept and found marks are sorted into text order before the region is cut.
    std::sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.position < b.position; });

    QStringList pieces;
    QVector<QString> pieceMarks;
    int at = 0;
    // The text between marks becomes the pieces, and any text after the last mark is a final piece
    // with an empty mark: ab, a one-character mark, then cd give ab with that mark and cd with
    // none.
    for (const Mark &mark : qAsConst(marks)) {
        pieces << region.mid(at, mark.position - at);
        pieceMarks << mark.text;
        at = mark.position + mark.text.size();
    }
    if (at < region.size()) {
        pieces << region.mid(at);
        pieceMarks << QString();
    }

    const QStringList &texts = textsOf(side);
    const int count = pieces.size();
    int front = 0;
    // Pieces equal to the old sentences at the front and back are left alone; back stops before
    // the front's rows, so no row is counted twice.
    while (front < oldCount && front < count && texts.at(first + front) == pieces.at(front))
        ++front;
    int back = 0;
    while (back < oldCount - front && back < count - front
           && texts.at(first + oldCount - 1 - back) == pieces.at(count - 1 - back))
        ++back;
    const int olds = oldCount - front - back;
    const int news = count - front - back;
    const int row = first + front;
    const Side other = side == Source ? Translation : Source;

    // folding mutes this side's model handlers; the other side still follows the inserts and
    // removals below.
    state.folding = true;
    const auto editText = [this](Side which, int at, const QString &text) {
        if (which == Source)
            m_pairs->editSource(at, text);
        else
            m_pairs->editTranslation(at, text);
    };
    const int paired = std::min(olds, news);
    // The first min(olds, news) changed rows get the new pieces in order.
    for (int k = 0; k < paired; ++k)
        editText(side, row + k, pieces.at(front + k));
    if (news > olds) {
        for (int k = olds; k < news; ++k) {
            const QString &text = pieces.at(front + k);
            // Extra pieces become new rows with an empty text on the other side.
            m_pairs->insert(row + k, side == Source ? text : QString(), side == Source ? QString() : text);
        }
    } else if (olds > news) {
        if (news > 0) {
            // The joined sentences keep their other side too, in the row
            // that stays.
            const QStringList &others = textsOf(other);
            // The other side's texts of the rows that go are appended to the last paired row. When
            // that side's separator isn't chineseSeparator(), a space goes between two non-empty
            // texts that don't already meet at one: ab and cd give ab cd.
            QString joined = others.at(row + news - 1);
            const bool mongolian = m_sides[other].separator != chineseSeparator();
            for (int k = news; k < olds; ++k) {
                const QString &next = others.at(row + k);
                if (!joined.isEmpty() && !next.isEmpty() && mongolian && !joined.endsWith(QLatin1Char(' '))
                    && !next.startsWith(QLatin1Char(' ')))
                    joined += QLatin1Char(' ');
                joined += next;
            }
            editText(other, row + news - 1, joined);
        }
        // Removing at the same index each time drops the following rows, because each removal
        // moves the next row down.
        for (int k = news; k < olds; ++k)
            m_pairs->removeAt(row + news);
    }
    state.folding = false;

    QVector<int> lengths;
    for (const QString &piece : qAsConst(pieces))
        lengths << piece.size();
    // The old rows' lengths and marks are replaced by those of every piece, so the side again has
    // as many rows as the model: the model changed by news - olds, which equals count - oldCount.
    state.lengths.remove(first, oldCount);
    state.marks.remove(first, oldCount);
    for (int k = 0; k < count; ++k) {
        state.lengths.insert(first + k, lengths.at(k));
        state.marks.insert(first + k, pieceMarks.at(k));
    }
}
