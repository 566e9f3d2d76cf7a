#include "dirir/models/textrangesetbase.h"

#include "dirir/models/hanwordbreaker.h"
#include "dirir/models/textdocument.h"

#include <algorithm>

namespace dirir {

TextRangeSetBase::TextRangeSetBase(TextDocument* document)
    : m_document(document)
{
}

// A copy is a new set: it is never inside a change block of the original.
TextRangeSetBase::TextRangeSetBase(const TextRangeSetBase& other)
    : m_document(other.m_document)
{
}

TextRangeSetBase& TextRangeSetBase::operator=(const TextRangeSetBase& other)
{
    m_document = other.m_document;
    return *this;
}

TextRangeSetBase::~TextRangeSetBase() = default;

void TextRangeSetBase::processChangesIfReady(bool mergeTouching)
{
    if (m_changeDepth != 0)
        return;
    // Most modifications leave the set sorted and apart (moving carets,
    // appending matches in text order); then merging and sorting change
    // nothing, and the quadratic merge scan is skipped.
    if (isSortedAndApart(mergeTouching))
        return;
    m_changeDepth = 1;
    mergeRanges(mergeTouching);
    sortRanges();
    m_changeDepth = 0;
}

// Sorted by start, and each range ends before the next starts; two selections
// may touch unless mergeTouching. Exactly the sets the merge leaves alone.
bool TextRangeSetBase::isSortedAndApart(bool mergeTouching) const
{
    for (int i = 1; i < rangeCount(); ++i) {
        const TextRange& previous = constRange(i - 1);
        const TextRange& next = constRange(i);
        if (previous.end() < next.start())
            continue;
        if (previous.end() == next.start() && !mergeTouching && !previous.isEmpty() && !next.isEmpty())
            continue;
        return false;
    }
    return true;
}

void TextRangeSetBase::beginChanges()
{
    ++m_changeDepth;
}

void TextRangeSetBase::endChanges()
{
    Q_ASSERT(m_changeDepth > 0);
    --m_changeDepth;
    processChangesIfReady(false);
}

void TextRangeSetBase::endChangesWithoutProcessing()
{
    Q_ASSERT(m_changeDepth > 0);
    --m_changeDepth;
}

bool TextRangeSetBase::changesInProgress() const
{
    return m_changeDepth != 0;
}

TextDocument* TextRangeSetBase::textDocument() const
{
    return m_document;
}

// The merge. Each range R, from the last to the first, is compared with the
// ranges before it, nearest first. A range inside R goes; a range that holds
// R, or overlaps it from either side, swallows it (its start or end grows to
// R's) and R's scan ends. Because a grown range is itself compared later with
// everything before it, one pass leaves no overlaps. Spans are closed, so a
// bare caret at the edge of a selection merges into it, but two selections
// that only touch stay apart unless mergeTouching.
//
// Every way two ranges interact needs the earlier one to reach R's start, so
// the scan stops as soon as no range before it ends at or after R's start.
// `reach` holds, per index, an upper bound of the largest end up to that
// index; with it a nearly sorted set merges in about linear time instead of
// comparing every pair.
void TextRangeSetBase::mergeRanges(bool mergeTouching)
{
    const int count = rangeCount();
    QVector<int> reach(count);
    for (int i = 0; i < count; ++i)
        reach[i] = i == 0 ? constRange(i).end() : qMax(reach[i - 1], constRange(i).end());

    for (int r = count - 1; r > 0; --r) {
        const int s = constRange(r).start();
        const int e = constRange(r).end();
        for (int o = r - 1; o >= 0; --o) {
            if (reach[o] < s)
                break;
            const TextRange& other = constRange(o);
            const int os = other.start();
            const int oe = other.end();
            if (os >= s && oe <= e) {
                removeRange(o);
                reach.remove(o); // the bound of the next index still covers the rest
                --r;
                continue;
            }
            if (os <= s) {
                if (e <= oe) {
                    removeRange(r);
                    break;
                }
                if ((s < oe && oe < e) || (mergeTouching && s <= oe)) {
                    range(o).setEnd(e);
                    for (int i = o; i < r; ++i)
                        reach[i] = qMax(reach[i], e);
                    removeRange(r);
                    break;
                }
                continue;
            }
            if ((s < os && os < e && e < oe) || (mergeTouching && os <= e && e <= oe)) {
                range(o).setStart(s);
                removeRange(r);
                break;
            }
        }
    }
}

TextRange& TextRangeSetBase::firstRange()
{
    return range(0);
}

TextRange& TextRangeSetBase::lastRange()
{
    return range(rangeCount() - 1);
}

bool TextRangeSetBase::hasSelection() const
{
    for (int i = 0; i < rangeCount(); ++i) {
        if (!constRange(i).isEmpty())
            return true;
    }
    return false;
}

bool TextRangeSetBase::equals(const TextRangeSetBase& other) const
{
    if (rangeCount() != other.rangeCount())
        return false;
    for (int i = 0; i < rangeCount(); ++i) {
        if (constRange(i) != other.constRange(i))
            return false;
    }
    return true;
}

int TextRangeSetBase::indexOfRangeAt(int offset) const
{
    for (int i = 0; i < rangeCount(); ++i) {
        const TextRange& r = constRange(i);
        if (r.start() <= offset && offset <= r.end())
            return i;
    }
    return -1;
}

bool TextRangeSetBase::rangesBetween(int start, int end, int* first, int* last) const
{
    int firstIndex = -1;
    int lastIndex = -1;
    for (int i = 0; i < rangeCount(); ++i) {
        const TextRange& r = constRange(i);
        if (r.start() <= end && r.end() >= start) {
            if (firstIndex < 0)
                firstIndex = i;
            lastIndex = i;
        }
    }
    if (first)
        *first = firstIndex;
    if (last)
        *last = lastIndex;
    return firstIndex >= 0;
}

QString TextRangeSetBase::selectedText() const
{
    QString result;
    const int length = m_document->length();
    bool any = false;
    for (int i = 0; i < rangeCount(); ++i) {
        const TextRange& r = constRange(i);
        if (r.isEmpty())
            continue;
        if (any)
            result += QLatin1Char('\n');
        const int start = qBound(0, r.start(), length);
        const int end = qBound(0, r.end(), length);
        result += m_document->textPart(start, end - start);
        any = true;
    }
    return result;
}

QString TextRangeSetBase::wholeLinesText() const
{
    QString result;
    int lastWrittenLine = -1;
    for (int i = 0; i < rangeCount(); ++i) {
        const TextRange& r = constRange(i);
        const int firstLine = m_document->lineFromOffset(r.start());
        const int lastLine = m_document->lineFromOffset(r.end());
        for (int line = qMax(firstLine, lastWrittenLine + 1); line <= lastLine; ++line) {
            result += m_document->lineText(line);
            result += QLatin1Char('\n');
            lastWrittenLine = line;
        }
    }
    return result;
}

QString TextRangeSetBase::toString() const
{
    QStringList parts;
    parts.reserve(rangeCount());
    for (int i = 0; i < rangeCount(); ++i)
        parts.append(constRange(i).toString());
    return parts.join(QStringLiteral(", "));
}

void TextRangeSetBase::collapseToCarets()
{
    for (int i = 0; i < rangeCount(); ++i) {
        TextRange& r = range(i);
        r.setAnchor(r.caret());
    }
}

void TextRangeSetBase::collapseToAnchors()
{
    for (int i = 0; i < rangeCount(); ++i) {
        TextRange& r = range(i);
        r.setCaret(r.anchor());
    }
}

void TextRangeSetBase::setRange(int index, int anchor, int caret)
{
    range(index).set(anchor, caret);
    processChangesIfReady(false);
}

void TextRangeSetBase::moveCaretsByCharacter(int amount)
{
    for (int i = 0; i < rangeCount(); ++i)
        range(i).moveCaret(m_document, amount);
    processChangesIfReady(false);
}

void TextRangeSetBase::moveCaretsOrCollapse(int amount)
{
    const int length = m_document->length();
    for (int i = 0; i < rangeCount(); ++i) {
        TextRange& r = range(i);
        int caret;
        if (r.isEmpty())
            caret = qBound(0, r.caret() + amount, length);
        else
            caret = amount < 0 ? r.start() : r.end();
        caret = TextRange::skipLowSurrogate(m_document, caret, amount);
        r.set(caret, caret);
    }
    processChangesIfReady(false);
}

namespace {

// One step of word movement from `offset`; see moveCaretsByWord.
int wordStep(TextDocument* document, int offset, bool forward, const QString& whitespace,
             const QStringList& separatorGroups)
{
    const int length = document->length();
    const auto charInDirection = [&](int p) { return document->charAt(forward ? p : p - 1); };
    const auto atLimit = [&](int p) { return forward ? p >= length : p <= 0; };
    const int step = forward ? 1 : -1;

    int p = offset;
    while (!atLimit(p) && whitespace.contains(charInDirection(p)))
        p += step;
    if (atLimit(p))
        return p;
    const QChar c = charInDirection(p);
    if (c == QLatin1Char('\n'))
        return p == offset ? p + step : p;
    const QString cls = TextRange::characterClass(c, whitespace, separatorGroups);
    const auto hanInDirection = [&](int q) {
        return forward ? HanWordBreaker::isHanAt(document, q) : HanWordBreaker::isHanBefore(document, q);
    };
    if (!cls.isEmpty()) {
        while (!atLimit(p) && cls.contains(charInDirection(p)))
            p += step;
    } else if (hanInDirection(p)) {
        // Chinese words are not separated by blanks: one dictionary word.
        p = forward ? HanWordBreaker::wordEndAt(document, p)
                    : HanWordBreaker::wordStartAt(document, HanWordBreaker::characterStartBefore(document, p));
    } else {
        while (!atLimit(p) && !TextRange::isWordBreak(charInDirection(p), whitespace, separatorGroups)
               && !hanInDirection(p))
            p += step;
    }
    return p;
}

} // namespace

void TextRangeSetBase::moveCaretsByWord(int amount, const QString& whitespace, const QStringList& separatorGroups)
{
    const int length = m_document->length();
    const bool forward = amount > 0;
    for (int i = rangeCount() - 1; i >= 0; --i) {
        TextRange& r = range(i);
        int caret = qBound(0, r.caret(), length);
        for (int n = qAbs(amount); n > 0; --n) {
            if (forward ? caret >= length : caret <= 0)
                break;
            caret = wordStep(m_document, caret, forward, whitespace, separatorGroups);
        }
        r.setCaret(caret);
    }
    processChangesIfReady(false);
}

void TextRangeSetBase::moveCaretsToLineBoundary(int direction, const QString& whitespace)
{
    for (int i = rangeCount() - 1; i >= 0; --i)
        range(i).moveCaretToLineBoundary(m_document, direction, whitespace);
    processChangesIfReady(false);
}

void TextRangeSetBase::expandToWholeLines(int direction)
{
    TextDocument* doc = m_document;
    const auto lineStartOf = [doc](int line) { return doc->offsetFromLine(line); };
    const auto isLineStart = [doc](int offset) {
        return offset == doc->offsetFromLine(doc->lineFromOffset(offset));
    };
    for (int i = 0; i < rangeCount(); ++i) {
        TextRange& r = range(i);
        int s = r.start();
        const int e = r.end();
        if (direction == 0) {
            r.set(lineStartOf(doc->lineFromOffset(e) + 1), lineStartOf(doc->lineFromOffset(s)));
        } else if (direction > 0) {
            r.set(lineStartOf(doc->lineFromOffset(s)), lineStartOf(doc->lineFromOffset(e) + direction));
        } else if (r.isEmpty()) {
            // A bare caret selects its own line first, as the other directions
            // do; taken literally the rule below would select the line above a
            // caret at a line start, or nothing at all.
            const int line = doc->lineFromOffset(s);
            r.set(lineStartOf(line + 1), lineStartOf(line + direction + 1));
        } else {
            if (s > 0 && isLineStart(s))
                --s;
            const int anchor = isLineStart(e) ? e : lineStartOf(doc->lineFromOffset(e) + 1);
            r.set(anchor, lineStartOf(doc->lineFromOffset(s) + direction + 1));
        }
    }
    processChangesIfReady(false);
}

void TextRangeSetBase::selectWords(const QString& whitespace, const QStringList& separatorGroups)
{
    for (int i = 0; i < rangeCount(); ++i)
        range(i).expandToWord(m_document, whitespace, separatorGroups);
    processChangesIfReady(false);
}

void TextRangeSetBase::addWordAt(int offset, const QString& whitespace, const QStringList& separatorGroups)
{
    offset = qBound(0, offset, m_document->length());
    TextRange word(offset, offset);
    word.expandToWord(m_document, whitespace, separatorGroups);
    addRange(word);
}

void TextRangeSetBase::toggleWordSelectionAt(int offset, const QString& whitespace,
                                             const QStringList& separatorGroups)
{
    for (int i = 0; i < rangeCount(); ++i) {
        const TextRange& r = constRange(i);
        if (r.isEmpty() || offset < r.start() || offset > r.end())
            continue;
        if (rangeCount() == 1) {
            range(i).set(offset, offset);
        } else {
            beginChanges();
            removeRange(i);
            endChangesWithoutProcessing();
        }
        return;
    }
    addWordAt(offset, whitespace, separatorGroups);
}

namespace {

// One range through one replacement, by the rule of adjustForChange(); false
// when the range is to be removed.
bool adjustRange(TextRange& r, int offset, int removedLength, int insertedLength, bool stickyAtInsert,
                 bool removeCollapsed)
{
    const int end = offset + removedLength;
    const int delta = insertedLength - removedLength;
    const int threshold = stickyAtInsert ? offset : offset - 1;
    const auto adjusted = [&](int value) {
        if (value >= offset && value < end)
            return offset + insertedLength;
        return value > threshold ? value + delta : value;
    };
    int lo = r.start();
    const int hi = r.end();
    if (offset <= lo && lo < end) {
        // The whole range lies in the removed span. A selection that ends
        // exactly where the span ends has lost all its text too, so a set
        // that drops collapsed ranges drops it as well.
        if (end > hi || (removeCollapsed && end == hi)) {
            if (removeCollapsed)
                return false;
            r.set(offset, offset);
            return true;
        }
        lo = end;
    }
    r.setSpan(adjusted(lo), adjusted(hi));
    return true;
}

} // namespace

void TextRangeSetBase::adjustForChange(int offset, int removedLength, int insertedLength, bool stickyAtInsert,
                                       bool removeCollapsed)
{
    beginChanges();
    for (int i = rangeCount() - 1; i >= 0; --i) {
        if (!adjustRange(range(i), offset, removedLength, insertedLength, stickyAtInsert, removeCollapsed))
            removeRange(i);
    }
    endChanges();
}

// A run of replacements in text order, each starting at or after the end of
// the text the one before inserted (as a multi-caret replacement makes them),
// in one pass. In the text before the run they cover disjoint spans in the
// same order, so a range is only moved by the replacements that end at or
// before its start (their growths add up) and worked on by the few that reach
// into it, found by binary search; the ones after it leave it alone. The set
// is processed once at the end instead of after every replacement.
void TextRangeSetBase::adjustForReplacements(const QVector<Replacement>& replacements, bool stickyAtInsert,
                                             bool removeCollapsed)
{
    bool inOrder = !stickyAtInsert;
    for (int j = 1; inOrder && j < replacements.size(); ++j) {
        const Replacement& previous = replacements.at(j - 1);
        inOrder = replacements.at(j).offset >= previous.offset + previous.insertedLength;
    }
    beginChanges();
    if (!inOrder) {
        for (const Replacement& replacement : replacements) {
            for (int i = rangeCount() - 1; i >= 0; --i) {
                if (!adjustRange(range(i), replacement.offset, replacement.removedLength, replacement.insertedLength,
                                 stickyAtInsert, removeCollapsed))
                    removeRange(i);
            }
        }
        endChanges();
        return;
    }
    // growthBefore[j]: the growth of the replacements before j; removedEnd[j]:
    // the end of j's removed span in the text before the run.
    const int count = replacements.size();
    QVector<int> growthBefore(count + 1);
    QVector<int> removedEnd(count);
    for (int j = 0; j < count; ++j) {
        const Replacement& replacement = replacements.at(j);
        removedEnd[j] = replacement.offset - growthBefore.at(j) + replacement.removedLength;
        growthBefore[j + 1] = growthBefore.at(j) + replacement.insertedLength - replacement.removedLength;
    }
    for (int i = rangeCount() - 1; i >= 0; --i) {
        TextRange& r = range(i);
        const int first = int(std::upper_bound(removedEnd.begin(), removedEnd.end(), r.start()) - removedEnd.begin());
        r.set(r.anchor() + growthBefore.at(first), r.caret() + growthBefore.at(first));
        for (int j = first; j < count && replacements.at(j).offset <= r.end(); ++j) {
            const Replacement& replacement = replacements.at(j);
            if (!adjustRange(r, replacement.offset, replacement.removedLength, replacement.insertedLength, false,
                             removeCollapsed)) {
                removeRange(i);
                break;
            }
        }
    }
    endChanges();
}

} // namespace dirir
