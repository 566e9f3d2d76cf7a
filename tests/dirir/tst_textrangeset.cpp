/*
 * Exercises TextRangeSet, a set of anchor:caret ranges over a CharTextDocument, and
 * DynamicTextRangeSet, which follows edits made through the document's buffer. Each test function
 * gets a fresh empty document from init(), and setText() replaces its whole content through the
 * buffer. Fixtures come from rangeSet(), which adds the ranges inside a change block closed
 * without processing, so the method under test sees them unmerged and in the written order.
 * Results are compared through toString(), whose "a:c, a:c" form is the one appendRanges parses.
 * The merge rules are checked three ways: by fixed rows, against a sweep over sorted spans, and
 * against plainMerge.
 */
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/dynamictextrangeset.h"
#include "dirir/models/textrangeset.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>

using dirir::DynamicTextRangeSet;
using dirir::TextRange;
using dirir::TextRangeSet;

namespace {

// Offsets count UTF-16 units, so in "a" + clef + "b" the clef covers offsets 1 to 3, and the rows
// expect carets and word ends to pass over it whole, never stopping at 2.
const QString clef = QString::fromUcs4(U"\U0001D11E"); // two code units
// Blank characters for the word and line-boundary methods; a newline is not among them, and the
// word rows treat it as a stop of its own.
const QString whitespace = " \t";
// Each string is one group of separators: a run from one group moves as a unit, so in "a.(b" a
// caret at 1 stops at 2, between '.' and '('.
const QStringList separators = { ".,;", "()" };

// "a:c, a:c" as written by toString(); the ranges are appended as they are.
void appendRanges(TextRangeSet& set, const QString& text)
{
    // Inside a change block addRange only appends; closing it with endChangesWithoutProcessing
    // keeps that order, so "6:9, 0:7" stays two ranges in that order instead of merging into 0:9.
    set.beginChanges();
    // SkipEmptyParts lets an empty string give a set with no ranges instead of a parse of one
    // empty part.
    for (const QString& part : text.split(", ", Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(':');
        // The first field is the anchor and the second the caret, so "9:8" is a backward range.
        set.addRange(fields.at(0).toInt(), fields.at(1).toInt());
    }
    set.endChangesWithoutProcessing();
}

} // namespace

// QtTest runs each private slot as a test function, with init() before and cleanup() after it, so
// no test sees another's document or text.
class TestTextRangeSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each _data slot supplies named rows that QFETCH reads in the slot of the same name without
    // the suffix; the test function runs once per row.
    void merge_data();
    void merge();
    void mergeWaitsForTheOutermostBlock();
    void mergeTouching();
    void mergeMatchesNaiveUnion();
    void queries();
    void rangesBetween_data();
    void rangesBetween();
    void selectedText_data();
    void selectedText();
    void wholeLinesText_data();
    void wholeLinesText();
    void collapse();
    void moveCaretsOrCollapse_data();
    void moveCaretsOrCollapse();
    void moveCaretsByWord_data();
    void moveCaretsByWord();
    void moveCaretsToLineBoundary();
    void expandToWholeLines_data();
    void expandToWholeLines();
    void selectWords();
    void toggleWordSelectionAt_data();
    void toggleWordSelectionAt();
    void adjustForChange_data();
    void adjustForChange();
    void runOfReplacementsMatchesOneByOne_data();
    void runOfReplacementsMatchesOneByOne();
    void removeAllButFirst();
    void copiesAreIndependent();

    void dynamicSetFollowsEdits_data();
    void dynamicSetFollowsEdits();
    void dynamicSetOutlivesItsDocument();

private:
    void setText(const QString& text);
    TextRangeSet rangeSet(const QString& ranges);

    // Owned by the fixture and rebuilt for each test; sets only hold its raw pointer, which is why
    // dynamicSetOutlivesItsDocument can destroy it before its set.
    std::unique_ptr<dirir::CharTextDocument> document;
};

void TestTextRangeSet::init()
{
    document = std::make_unique<dirir::CharTextDocument>();
}

void TestTextRangeSet::cleanup()
{
    document.reset();
}

void TestTextRangeSet::setText(const QString& text)
{
    // Replacing 0 to length() goes through the buffer, the same route as an edit, so a
    // DynamicTextRangeSet bound to the document is adjusted as well.
    document->buffer()->replaceText(0, document->length(), text);
}

// Returned unprocessed: rangeSet("3:6, 0:3") still reads "3:6, 0:3" until something processes it.
TextRangeSet TestTextRangeSet::rangeSet(const QString& ranges)
{
    TextRangeSet set(document.get());
    appendRanges(set, ranges);
    return set;
}

void TestTextRangeSet::merge_data()
{
    QTest::addColumn<QString>("added"); // added one by one, each processed
    QTest::addColumn<QString>("expected");

    QTest::addRow("overlap-merges-into-earlier") << "0:5, 3:8" << "0:8";
    QTest::addRow("touching-selections-stay-apart") << "0:3, 3:6" << "0:3, 3:6";
    QTest::addRow("inside-is-dropped") << "0:10, 2:4" << "0:10";
    QTest::addRow("container-swallows") << "2:4, 0:10" << "0:10";
    QTest::addRow("same-caret-twice") << "5:5, 5:5" << "5:5";
    // A caret at either edge of a selection is absorbed by it, unlike a touching selection, which
    // stays apart.
    QTest::addRow("caret-at-selection-end") << "0:5, 5:5" << "0:5";
    QTest::addRow("caret-at-selection-start") << "5:5, 5:9" << "5:9";
    QTest::addRow("overlap-from-the-left") << "5:9, 2:6" << "2:9";
    // When two ranges merge, the one already in the set keeps its direction and only its lower or
    // upper end moves: backward 8:3 joined by 6:10 becomes 10:3, forward 6:10 joined by 8:3
    // becomes 3:10.
    QTest::addRow("backward-range-keeps-orientation") << "8:3, 6:10" << "10:3";
    QTest::addRow("forward-grows-at-start") << "6:10, 8:3" << "3:10";
    QTest::addRow("sorted-by-start") << "10:12, 0:2, 5:5" << "0:2, 5:5, 10:12";
    QTest::addRow("bridge-joins-three") << "0:2, 4:6, 10:12, 5:11" << "0:2, 4:12";
    QTest::addRow("separate-carets") << "7:7, 1:1, 4:4" << "1:1, 4:4, 7:7";
}

void TestTextRangeSet::merge()
{
    QFETCH(QString, added);
    QFETCH(QString, expected);
    TextRangeSet set(document.get());
    // addRange outside a change block processes at once, so each part is merged into whatever the
    // earlier parts left.
    for (const QString& part : added.split(", ")) {
        const QStringList fields = part.split(':');
        set.addRange(TextRange(fields.at(0).toInt(), fields.at(1).toInt()));
    }
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::mergeWaitsForTheOutermostBlock()
{
    TextRangeSet set(document.get());
    set.beginChanges();
    // Blocks nest: only the endChanges matching the outermost beginChanges processes, so the inner
    // one leaves both ranges as added.
    set.beginChanges();
    set.addRange(6, 9);
    set.addRange(0, 7);
    set.endChanges();
    QVERIFY(set.changesInProgress());
    QCOMPARE(set.toString(), QString("6:9, 0:7"));
    set.endChanges();
    QVERIFY(!set.changesInProgress());
    QCOMPARE(set.toString(), QString("0:9"));
}

void TestTextRangeSet::mergeTouching()
{
    TextRangeSet set = rangeSet("3:6, 0:3, 8:6, 10:12");
    // With true the row expects touching selections to join as well: 0:3, 3:6 and backward 8:6
    // chain into 0:8, while 10:12, two offsets further on, stays alone.
    set.processChangesIfReady(true);
    QCOMPARE(set.toString(), QString("0:8, 10:12"));
}

namespace {

// The merge as plainly as it can be written: every range against every
// earlier one, on a bare vector. The set's merge skips comparisons that cannot
// matter, so it must give exactly this, orientation included.
QVector<TextRange> plainMerge(QVector<TextRange> ranges)
{
    // r walks from the last range down; each is checked against every earlier range o, nearest
    // first, and the first merge ends the inner loop for that r.
    for (int r = ranges.size() - 1; r > 0; --r) {
        for (int o = r - 1; o >= 0; --o) {
            const int s = ranges[r].start(), e = ranges[r].end();
            const int os = ranges[o].start(), oe = ranges[o].end();
            // o lies within r, equal spans included: o is removed, and r moves down one index
            // because the removal shifted it.
            if (os >= s && oe <= e) {
                ranges.remove(o);
                --r;
            } else if (os <= s) {
                // r lies within o; this also drops a caret sitting at either end of o, as with 0:5
                // and 5:5.
                if (e <= oe) {
                    ranges.remove(r);
                    break;
                }
                // Strict comparison: r starting exactly where o ends is a touching pair, and both
                // stay.
                if (s < oe) {
                    // o starts first and r runs past its end: o takes r's upper end and keeps its
                    // own orientation.
                    ranges[o].setEnd(e);
                    ranges.remove(r);
                    break;
                }
            } else if (os < e && e < oe) {
                ranges[o].setStart(s);
                ranges.remove(r);
                break;
            }
        }
    }
    // Stable, so ranges with equal starts keep the order the merge left them in.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const TextRange& a, const TextRange& b) { return a.start() < b.start(); });
    return ranges;
}

} // namespace

// After processing, the set must cover exactly the union of the closed spans
// that went in, sorted, with only non-empty selections touching; and every
// range must have the orientation the plain merge gives it.
void TestTextRangeSet::mergeMatchesNaiveUnion()
{
    // A fixed seed makes the 3000 rounds the same on every run, so a failing input can be
    // replayed.
    QRandomGenerator random(1234);
    for (int round = 0; round < 3000; ++round) {
        TextRangeSet set(document.get());
        QVector<QPair<int, int>> spans;
        QVector<TextRange> added;
        set.beginChanges();
        // One round in ten is big, with up to 60 ranges over offsets 0 to 200; other rounds add up
        // to 8 ranges over 0 to 30, so overlaps there are frequent.
        const bool big = round % 10 == 0;
        const int count = 1 + random.bounded(big ? 60 : 8);
        const int limit = big ? 200 : 30;
        for (int i = 0; i < count; ++i) {
            // Mostly ascending input, as editing produces, with strays.
            const int base = big && random.bounded(4) != 0 ? i * limit / count : random.bounded(limit);
            const int a = qMin(base, limit);
            // A third of the ranges are carets; the others reach up to 8 offsets either way,
            // clamped to 0 and limit, so both forward and backward ranges occur.
            const int c = random.bounded(3) == 0 ? a : qBound(0, a + random.bounded(-8, 9), limit);
            set.addRange(a, c);
            added.append(TextRange(a, c));
            // The model keeps only the covered span, lower end first; orientation is checked
            // separately against plainMerge.
            spans.append({ qMin(a, c), qMax(a, c) });
        }
        // Read before endChanges, while the ranges are still in the order added, for the failure
        // message.
        const QString input = set.toString();
        set.endChanges();

        // Sorting by start, then end, lets one sweep merge each span into the last one kept.
        std::sort(spans.begin(), spans.end());
        QVector<QPair<int, int>> model;
        for (const auto& span : spans) {
            if (!model.isEmpty()) {
                auto& last = model.last();
                const bool overlaps = span.first < last.second;
                // Touching joins only when one side is a caret: (0,3) then (3,3) stays (0,3), but
                // (0,3) then (3,6) stays two spans.
                const bool touchesEmpty = span.first == last.second
                    && (span.first == span.second || last.first == last.second);
                if (overlaps || touchesEmpty) {
                    last.second = qMax(last.second, span.second);
                    continue;
                }
            }
            model.append(span);
        }
        QVector<QPair<int, int>> actual;
        for (int i = 0; i < set.rangeCount(); ++i)
            actual.append({ set.constRange(i).start(), set.constRange(i).end() });
        QVERIFY2(actual == model, qPrintable(QString("from %1 got %2").arg(input, set.toString())));
        // ranges() is set against plainMerge of the same input in the order added, so this check
        // covers each range as plainMerge leaves it, not only its span.
        QVERIFY2(set.ranges() == plainMerge(added), qPrintable(QString("orientation from %1").arg(input)));
    }
}

void TestTextRangeSet::queries()
{
    setText("hello world");
    // Built unprocessed, so 9:8 stays backward and third.
    TextRangeSet set = rangeSet("0:0, 3:6, 9:8");
    QVERIFY(set.hasSelection());
    QCOMPARE(set.firstRange(), TextRange(0, 0));
    QCOMPARE(set.lastRange(), TextRange(9, 8));
    QCOMPARE(set.indexOfRangeAt(0), 0);
    // A range's end counts as inside it: 6 is the end of 3:6. Offset 7 lies in the gap, and 9 is
    // the upper end of backward 9:8.
    QCOMPARE(set.indexOfRangeAt(6), 1);
    QCOMPARE(set.indexOfRangeAt(7), -1);
    QCOMPARE(set.indexOfRangeAt(9), 2);
    QVERIFY(set.equals(rangeSet("0:0, 3:6, 9:8")));
    // equals tells orientation and count apart: 8:9 instead of 9:8, or a missing range, both
    // differ.
    QVERIFY(!set.equals(rangeSet("0:0, 3:6, 8:9")));
    QVERIFY(!set.equals(rangeSet("0:0, 3:6")));
    QVERIFY(!rangeSet("1:1, 4:4").hasSelection());
}

void TestTextRangeSet::rangesBetween_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // Ranges 2:4, 6:6, 8:12.
    QTest::addRow("none-before") << 0 << 1 << -1 << -1;
    // The bounds are closed: 0 to 2 reaches the start of 2:4, and 12 to 15 the end of 8:12.
    QTest::addRow("touches-start") << 0 << 2 << 0 << 0;
    QTest::addRow("gap") << 5 << 5 << -1 << -1;
    // A caret inside the span counts, so 5 to 7 finds only 6:6.
    QTest::addRow("caret-inside-span") << 5 << 7 << 1 << 1;
    QTest::addRow("all") << 0 << 20 << 0 << 2;
    QTest::addRow("touches-end") << 12 << 15 << 2 << 2;
    QTest::addRow("from-caret-to-last") << 6 << 9 << 1 << 2;
}

void TestTextRangeSet::rangesBetween()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, first);
    QFETCH(int, last);
    const TextRangeSet set = rangeSet("2:4, 6:6, 8:12");
    // Starting the outputs at 99 shows they are written even when nothing is found, as -1.
    int actualFirst = 99;
    int actualLast = 99;
    QCOMPARE(set.rangesBetween(start, end, &actualFirst, &actualLast), first >= 0);
    QCOMPARE(actualFirst, first);
    QCOMPARE(actualLast, last);
}

void TestTextRangeSet::selectedText_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("expected");
    QTest::addRow("one-selection") << "6:11" << "world";
    // A backward range gives its text in document order.
    QTest::addRow("backward-selection") << "5:0" << "hello";
    // Selections are joined by a newline in set order and carets add nothing: 0:2 gives "he" and
    // 6:8 gives "wo".
    QTest::addRow("carets-are-skipped") << "1:1, 0:2, 4:4, 6:8" << "he\nwo";
    QTest::addRow("only-carets") << "1:1, 4:4" << "";
}

void TestTextRangeSet::selectedText()
{
    QFETCH(QString, ranges);
    QFETCH(QString, expected);
    setText("hello world");
    QCOMPARE(rangeSet(ranges).selectedText(), expected);
}

void TestTextRangeSet::wholeLinesText_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("expected");
    // Lines "aa", "bb", "cc" start at 0, 3, 6.
    QTest::addRow("caret") << "4:4" << "bb\n";
    // The selection ends at 4, inside "bb", so that whole line is included.
    QTest::addRow("selection-over-two-lines") << "1:4" << "aa\nbb\n";
    QTest::addRow("two-carets-on-one-line") << "3:3, 5:5" << "bb\n";
    QTest::addRow("shared-line-written-once") << "0:4, 5:7" << "aa\nbb\ncc\n";
    QTest::addRow("last-line") << "8:8" << "cc\n";
}

void TestTextRangeSet::wholeLinesText()
{
    QFETCH(QString, ranges);
    QFETCH(QString, expected);
    setText("aa\nbb\ncc");
    QCOMPARE(rangeSet(ranges).wholeLinesText(), expected);
}

void TestTextRangeSet::collapse()
{
    TextRangeSet set = rangeSet("0:3, 7:5");
    // collapseToCarets keeps each caret, the second number, and collapseToAnchors each anchor, the
    // first, whatever the direction: 7:5 gives 5:5 or 7:7.
    set.collapseToCarets();
    QCOMPARE(set.toString(), QString("3:3, 5:5"));
    set = rangeSet("0:3, 7:5");
    set.collapseToAnchors();
    QCOMPARE(set.toString(), QString("0:0, 7:7"));
}

void TestTextRangeSet::moveCaretsOrCollapse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("expected");

    QTest::addRow("carets-move") << "abcdef" << "1:1, 4:4" << 1 << "2:2, 5:5";
    QTest::addRow("carets-clamped") << "abc" << "0:0, 3:3" << -1 << "0:0, 2:2";
    // A selection does not move: it collapses to its end in the move direction, the upper end for
    // +1 and the lower for -1, whichever end the caret was on.
    QTest::addRow("selection-collapses-to-end") << "abcdef" << "4:1" << 1 << "4:4";
    QTest::addRow("selection-collapses-to-start") << "abcdef" << "1:4" << -1 << "1:1";
    // The caret at 1 moves to 0 and the one at 0 is clamped there, so the two become one.
    QTest::addRow("carets-meeting-merge") << "abcdef" << "0:0, 1:1" << -1 << "0:0";
    QTest::addRow("over-surrogate-pair") << ("a" + clef + "b") << "1:1" << 1 << "3:3";
    QTest::addRow("back-over-surrogate-pair") << ("a" + clef + "b") << "3:3" << -1 << "1:1";
}

void TestTextRangeSet::moveCaretsOrCollapse()
{
    QFETCH(QString, text);
    QFETCH(QString, ranges);
    QFETCH(int, amount);
    QFETCH(QString, expected);
    setText(text);
    TextRangeSet set = rangeSet(ranges);
    set.moveCaretsOrCollapse(amount);
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::moveCaretsByWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("expected");

    // Each row keeps the anchor and moves the caret; blanks before a word are crossed with it, so
    // from 0 in "  foo bar" the caret passes the blanks and "foo" and stops at 5.
    QTest::addRow("blanks-then-word") << "  foo bar" << "0:0" << 1 << "0:5";
    QTest::addRow("two-words") << "foo bar baz" << "0:0" << 2 << "0:7";
    QTest::addRow("word-stops-at-separator") << "foo.bar" << "0:0" << 1 << "0:3";
    QTest::addRow("separator-run") << "foo..bar" << "3:3" << 1 << "3:5";
    QTest::addRow("separator-groups-apart") << "a.(b" << "1:1" << 1 << "1:2";
    QTest::addRow("back-one-word") << "foo bar" << "7:7" << -1 << "7:4";
    QTest::addRow("back-over-blanks") << "foo   " << "6:6" << -1 << "6:0";
    // A newline is a stop of its own: from 3 the caret crosses only the newline, to 4, and blanks
    // before a newline stop at it, so "foo  \nbar" from 3 gives 5.
    QTest::addRow("steps-over-newline") << "foo\nbar" << "3:3" << 1 << "3:4";
    QTest::addRow("stops-before-newline-after-blanks") << "foo  \nbar" << "3:3" << 1 << "3:5";
    QTest::addRow("back-over-newline") << "foo\nbar" << "4:4" << -1 << "4:3";
    // Backwards, blanks after a newline are crossed and the caret stops just after the newline: 6
    // goes to 4.
    QTest::addRow("back-stops-after-newline") << "foo\n  bar" << "6:6" << -1 << "6:4";
    QTest::addRow("stays-at-end") << "foo" << "3:3" << 1 << "3:3";
    QTest::addRow("stays-at-start") << "foo" << "0:0" << -1 << "0:0";
    // Asking for more words than remain stops at the text end.
    QTest::addRow("more-words-than-text") << "a b" << "0:0" << 9 << "0:3";
    QTest::addRow("every-caret") << "ab cd ef" << "0:0, 3:3" << 1 << "0:2, 3:5";
    QTest::addRow("keeps-selection-anchor") << "ab cd" << "1:0" << 1 << "1:2";
    // "a", the clef's two units and "b" form one word spanning offsets 0 to 4.
    QTest::addRow("word-with-surrogate-pair") << ("a" + clef + "b c") << "0:0" << 1 << "0:4";
}

void TestTextRangeSet::moveCaretsByWord()
{
    QFETCH(QString, text);
    QFETCH(QString, ranges);
    QFETCH(int, amount);
    QFETCH(QString, expected);
    setText(text);
    TextRangeSet set = rangeSet(ranges);
    set.moveCaretsByWord(amount, whitespace, separators);
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::moveCaretsToLineBoundary()
{
    setText("    ab\n  cd\nef"); // lines start at 0, 7, 12
    TextRangeSet set = rangeSet("6:6, 11:11, 14:14");
    // Moving back from a line end first stops at the first non-blank character, 4 and 9, keeping
    // the anchor; "ef" has no indent, so its caret goes to 12.
    set.moveCaretsToLineBoundary(-1, whitespace);
    QCOMPARE(set.toString(), QString("6:4, 11:9, 14:12"));
    // From the first non-blank the next move goes to the line start, and the one after that back
    // to the first non-blank.
    set.moveCaretsToLineBoundary(-1, whitespace);
    QCOMPARE(set.toString(), QString("6:0, 11:7, 14:12"));
    set.moveCaretsToLineBoundary(-1, whitespace);
    QCOMPARE(set.toString(), QString("6:4, 11:9, 14:12"));
    set.collapseToCarets();
    // After collapsing to 4, 9 and 12, moving forward reaches each line end, 6, 11 and 14.
    set.moveCaretsToLineBoundary(1, whitespace);
    QCOMPARE(set.toString(), QString("4:6, 9:11, 12:14"));
}

void TestTextRangeSet::expandToWholeLines_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    // Lines "aa", "bb", "cc", "dd" start at 0, 3, 6, 9; the text ends at 11.
    QTest::addRow("select-line-of-caret") << "4:4" << 0 << "6:3";
    QTest::addRow("select-lines-of-selection") << "1:7" << 0 << "9:0";
    // The last line has no newline, so its selection ends at 11.
    QTest::addRow("select-last-line") << "10:10" << 0 << "11:9";
    QTest::addRow("down-selects-line") << "4:4" << 1 << "3:6";
    QTest::addRow("down-again-extends") << "3:6" << 1 << "3:9";
    QTest::addRow("down-two-lines") << "4:4" << 2 << "3:9";
    QTest::addRow("down-clamped-at-end") << "10:10" << 1 << "9:11";
    QTest::addRow("up-selects-line") << "4:4" << -1 << "6:3";
    QTest::addRow("up-again-extends") << "6:3" << -1 << "6:0";
    QTest::addRow("up-from-selection-into-line") << "4:7" << -1 << "9:3";
    QTest::addRow("up-clamped-at-start") << "3:0" << -1 << "3:0";
    // A caret at a line start selects its own line, not the one above.
    QTest::addRow("up-caret-at-line-start-selects-its-line") << "3:3" << -1 << "6:3";
    QTest::addRow("every-range") << "1:1, 10:10" << 1 << "0:3, 9:11";
    // 3:0 and 6:3 touch at 3 and, being selections, stay apart.
    QTest::addRow("neighbouring-lines-stay-apart") << "1:1, 4:4" << 0 << "3:0, 6:3";
}

void TestTextRangeSet::expandToWholeLines()
{
    QFETCH(QString, ranges);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    setText("aa\nbb\ncc\ndd");
    TextRangeSet set = rangeSet(ranges);
    set.expandToWholeLines(direction);
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::selectWords()
{
    setText("foo.bar baz");
    TextRangeSet set = rangeSet("1:1, 3:3, 9:9");
    // Each caret selects the word around it: 1 gives "foo" and 9 gives "baz".
    set.selectWords(whitespace, separators);
    // 0:3 and 0:4 merge; the word under the last caret is selected on its own.
    QCOMPARE(set.toString(), QString("0:4, 8:11"));
    // addWordAt selects the word at an offset and leaves the other ranges as they are; 5 lies in
    // "bar", 4 to 7.
    set.addWordAt(5, whitespace, separators);
    QCOMPARE(set.toString(), QString("0:4, 4:7, 8:11")); // touching selections stay apart
}

void TestTextRangeSet::toggleWordSelectionAt_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");

    // Text "one two three": words at 0-3, 4-7, 8-13.
    QTest::addRow("adds-word") << "0:3" << 9 << "0:3, 8:13";
    // A selection containing the offset is removed instead of a word being added.
    QTest::addRow("removes-selection-under-offset") << "0:3, 4:7" << 5 << "0:3";
    // Removing the only selection leaves a caret at the offset in its place.
    QTest::addRow("only-selection-becomes-caret") << "4:7" << 5 << "5:5";
    // A caret at the offset is not a selection: the word 4:7 is selected and swallows the caret.
    QTest::addRow("caret-does-not-count") << "5:5, 8:13" << 5 << "4:7, 8:13";
}

void TestTextRangeSet::toggleWordSelectionAt()
{
    QFETCH(QString, ranges);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    setText("one two three");
    TextRangeSet set = rangeSet(ranges);
    set.toggleWordSelectionAt(offset, whitespace, separators);
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::adjustForChange_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("removeCollapsed");
    QTest::addColumn<QString>("expected");

    // Columns: offset, removed and inserted lengths, then the sticky and removeCollapsed flags.
    // Without sticky, text inserted exactly at a caret pushes it past the new text, 5:5 with 3 at
    // 5 giving 8:8; with sticky it stays at 5.
    QTest::addRow("insert-at-caret-moves-it") << "5:5" << 5 << 0 << 3 << false << false << "8:8";
    QTest::addRow("sticky-caret-stays") << "5:5" << 5 << 0 << 3 << true << false << "5:5";
    QTest::addRow("insert-before-caret") << "5:5" << 2 << 0 << 3 << true << false << "8:8";
    // Text inserted after a range leaves it alone.
    QTest::addRow("insert-after-caret") << "5:5" << 6 << 0 << 3 << false << false << "5:5";
    QTest::addRow("multi-caret-typing") << "1:1, 5:5, 9:9" << 5 << 0 << 2 << false << false << "1:1, 7:7, 11:11";
    QTest::addRow("insert-at-selection-end-grows-it") << "2:5" << 5 << 0 << 2 << false << false << "2:7";
    QTest::addRow("sticky-selection-does-not-grow") << "2:5" << 5 << 0 << 2 << true << false << "2:5";
    // An insertion at a selection's lower end shifts it whole: 5:2 with 2 at 2 gives 7:4.
    QTest::addRow("insert-at-selection-start-shifts-it") << "5:2" << 2 << 0 << 2 << false << false << "7:4";
    QTest::addRow("delete-before") << "6:8" << 1 << 2 << 0 << false << false << "4:6";
    // Removing 2 to 8 swallows 4:6, whose ends both go to 2; with removeCollapsed the collapsed
    // range is dropped instead.
    QTest::addRow("delete-containing-range-collapses") << "4:6" << 2 << 6 << 0 << false << false << "2:2";
    QTest::addRow("delete-containing-range-removes") << "0:0, 4:6" << 2 << 6 << 0 << false << true << "0:0";
    // A range ending inside the removed span collapses before the inserted text, at 2.
    QTest::addRow("replace-containing-range-collapses-before-text") << "4:6" << 2 << 6 << 3 << false << false << "2:2";
    // Only the removed part is cut from a selection: 3:9 less 2 to 6 keeps 2 to 5, and 9:3 less 5
    // to 11 keeps 5:3, orientation kept.
    QTest::addRow("delete-head-of-selection") << "3:9" << 2 << 4 << 0 << false << false << "2:5";
    QTest::addRow("delete-tail-of-selection") << "9:3" << 5 << 6 << 0 << false << false << "5:3";
    QTest::addRow("delete-ending-at-range-end") << "4:6" << 2 << 4 << 0 << false << false << "2:2";
    // A selection whose every character went used to survive as a caret here.
    QTest::addRow("delete-ending-at-range-end-removes") << "0:0, 4:6" << 2 << 4 << 0 << false << true << "0:0";
    QTest::addRow("delete-exactly-the-range-removes") << "0:0, 4:6" << 4 << 2 << 0 << false << true << "0:0";
    // A caret that was already a caret is not dropped by removeCollapsed: 4:4 after removing 2 to
    // 4 stays as 2:2.
    QTest::addRow("caret-at-deletion-end-survives") << "4:4" << 2 << 2 << 0 << false << true << "2:2";
    // A range ending exactly where the removal ends collapses after the inserted text: 4:6 with 2
    // to 6 replaced by 3 gives 5:5, against 2:2 when the removal runs on to 8.
    QTest::addRow("replace-ending-at-range-end") << "4:6" << 2 << 4 << 3 << false << false << "5:5";
    // Both carets land on 2 and merge; removeCollapsed drops neither, as neither lost any width.
    QTest::addRow("carets-meeting-merge") << "2:2, 4:4" << 2 << 2 << 0 << false << false << "2:2";
    QTest::addRow("carets-meeting-one-removed") << "2:2, 4:4" << 2 << 2 << 0 << false << true << "2:2";
    QTest::addRow("caret-at-deletion-point-collapses") << "2:2" << 2 << 3 << 0 << false << false << "2:2";
    // Replacing 2 units inside the selection with 5 moves its end 3 further.
    QTest::addRow("replace-inside-selection") << "1:9" << 3 << 2 << 5 << false << false << "1:12";
}

void TestTextRangeSet::adjustForChange()
{
    QFETCH(QString, ranges);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(bool, sticky);
    QFETCH(bool, removeCollapsed);
    QFETCH(QString, expected);
    TextRangeSet set = rangeSet(ranges);
    set.adjustForChange(offset, removed, inserted, sticky, removeCollapsed);
    QCOMPARE(set.toString(), expected);
    // adjustForChange leaves no change block open.
    QVERIFY(!set.changesInProgress());
}

void TestTextRangeSet::runOfReplacementsMatchesOneByOne_data()
{
    QTest::addColumn<bool>("inTextOrder");
    QTest::addColumn<bool>("removeCollapsed");
    QTest::addRow("in-text-order") << true << false;
    QTest::addRow("in-text-order-removing-collapsed") << true << true;
    QTest::addRow("any-order") << false << false;
}

// The model: the same replacements followed one by one inside one change
// block, so that both process the set once at the end.
void TestTextRangeSet::runOfReplacementsMatchesOneByOne()
{
    QFETCH(bool, inTextOrder);
    QFETCH(bool, removeCollapsed);
    // Fixed seed, so a failing round repeats on every run.
    QRandomGenerator random(31337);
    for (int round = 0; round < 500; ++round) {
        int length = 40;
        TextRangeSet set(document.get());
        set.beginChanges();
        // One to eight ranges, each within 3 units of its anchor and clamped to the text.
        for (int i = random.bounded(8); i >= 0; --i) {
            const int anchor = random.bounded(length + 1);
            set.addRange(anchor, std::clamp(anchor + random.bounded(7) - 3, 0, length));
        }
        set.endChanges();
        QVector<TextRange> ranges;
        QVector<TextRangeSet::Replacement> replacements;
        // position is where the previous replacement's inserted text ends; in text order each
        // offset lies up to 4 past it.
        int position = 0;
        for (int j = random.bounded(6); j >= 0 && position <= length; --j) {
            // Each offset refers to the text as the earlier replacements left it, which is why
            // length is updated after each one.
            const int offset = inTextOrder ? position + random.bounded(std::min(4, length - position) + 1)
                                           : random.bounded(length + 1);
            // removed never runs past the end of the text.
            const int removed = random.bounded(std::min(3, length - offset) + 1);
            const int inserted = random.bounded(3);
            replacements.append({offset, removed, inserted});
            length += inserted - removed;
            position = offset + inserted;
        }
        // The copy is independent, so adjusting it leaves set unchanged for adjustForReplacements.
        TextRangeSet expected(set);
        expected.beginChanges();
        for (const TextRangeSet::Replacement& r : replacements)
            expected.adjustForChange(r.offset, r.removedLength, r.insertedLength, false, removeCollapsed);
        expected.endChanges();
        // Recorded before the batch for the failure message.
        const QString before = set.toString();
        set.adjustForReplacements(replacements, false, removeCollapsed);
        QVERIFY2(set.toString() == expected.toString(),
                 qPrintable(QString("%1 after %2 replacements: %3 instead of %4")
                                .arg(before).arg(replacements.size()).arg(set.toString(), expected.toString())));
    }
}

void TestTextRangeSet::removeAllButFirst()
{
    TextRangeSet set = rangeSet("1:1, 3:3, 5:5");
    set.removeAllButFirst();
    QCOMPARE(set.toString(), QString("1:1"));
    // removeAll empties the set, and removeAllButFirst on an empty set leaves it empty.
    set.removeAll();
    QCOMPARE(set.rangeCount(), 0);
    set.removeAllButFirst();
    QCOMPARE(set.rangeCount(), 0);
}

void TestTextRangeSet::copiesAreIndependent()
{
    TextRangeSet original = rangeSet("1:1, 5:5");
    TextRangeSet copy(original);
    // range(0) gives a modifiable range of the copy; setCaret moves the caret of 1:1 to 3 and
    // leaves the anchor.
    copy.range(0).setCaret(3);
    copy.addRange(8, 8);
    QCOMPARE(original.toString(), QString("1:1, 5:5"));
    QCOMPARE(copy.toString(), QString("1:3, 5:5, 8:8"));
    QCOMPARE(copy.textDocument(), document.get());
    // Assignment also takes the document pointer, replacing the null one.
    TextRangeSet assigned(nullptr);
    assigned = copy;
    QCOMPARE(assigned.textDocument(), document.get());
    QVERIFY(assigned.equals(copy));
}

void TestTextRangeSet::dynamicSetFollowsEdits_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("removeCollapsed");
    QTest::addColumn<QString>("expected");

    // Text "hello world".
    QTest::addRow("typing-at-caret") << "5:5" << 5 << 0 << "!!" << false << false << "7:7";
    QTest::addRow("typing-at-sticky-caret") << "5:5" << 5 << 0 << "!!" << true << false << "5:5";
    QTest::addRow("newline-before-selection") << "6:11" << 0 << 0 << "\n" << false << false << "7:12";
    QTest::addRow("deleting-a-selected-word") << "0:0, 6:11" << 5 << 6 << "" << false << false << "0:0, 5:5";
    QTest::addRow("deleting-removes-collapsed") << "0:0, 6:11" << 5 << 6 << "" << false << true << "0:0";
    // Replacing all 11 units sends both ranges to 0, where they merge into one caret.
    QTest::addRow("whole-text-replaced") << "2:2, 6:8" << 0 << 11 << "x" << false << false << "0:0";
}

void TestTextRangeSet::dynamicSetFollowsEdits()
{
    QFETCH(QString, ranges);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(bool, sticky);
    QFETCH(bool, removeCollapsed);
    QFETCH(QString, expected);
    setText("hello world");
    // The dynamic set takes the unprocessed ranges and the flags; the next check shows they are
    // kept as written.
    DynamicTextRangeSet set(document.get(), rangeSet(ranges), sticky, removeCollapsed);
    QCOMPARE(set.toString(), ranges);
    // The edit goes through the buffer, not through the set, so the set must learn of it from the
    // document.
    document->buffer()->replaceText(offset, removed, inserted);
    QCOMPARE(set.toString(), expected);
}

void TestTextRangeSet::dynamicSetOutlivesItsDocument()
{
    // Built with only the document and the two flags; the caret is added afterwards.
    auto set = std::make_unique<DynamicTextRangeSet>(document.get(), false, false);
    set->addRange(1, 1);
    setText("abc");
    QCOMPARE(set->toString(), QString("4:4")); // the text went in before the caret
    // The document goes first, so the set's destructor runs after the document is gone.
    document.reset();
    set.reset(); // no dangling connection to a deleted document
}

// No GUI application object is created; nothing here draws or measures text.
QTEST_GUILESS_MAIN(TestTextRangeSet)

#include "tst_textrangeset.moc"
