/*
 * Tests TextRange against a CharTextDocument through data-driven rows, with each slot reading its
 * columns by QFETCH. It covers how the range keeps its orientation, clamps offsets, steps over
 * surrogate pairs, finds smart line boundaries and grows to word bounds. init() gives every test
 * function a fresh, empty document, and cleanup() drops it. A test fills the document with
 * setText() before it builds a range against it. The expected strings read anchor first and caret
 * second, so "7:1" is a backward range.
 */
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textrange.h"

#include <QtTest>

#include <memory>

using dirir::TextRange;

namespace {

// One character outside the Basic Multilingual Plane, so the rows can check that caret moves and
// word bounds never stop between its two halves.
const QString clef = QString::fromUcs4(U"\U0001D11E"); // two code units

} // namespace

class TestTextRange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void spanAndOrientation_data();
    void spanAndOrientation();
    void clamping_data();
    void clamping();
    void moveCaret_data();
    void moveCaret();
    void lineBoundary_data();
    void lineBoundary();
    void expandToWord_data();
    void expandToWord();

private:
    // Fills the shared document, which must already exist because init() runs before every test
    // function.
    void setText(const QString& text);

    std::unique_ptr<dirir::CharTextDocument> document;
};

void TestTextRange::init()
{
    document = std::make_unique<dirir::CharTextDocument>();
}

void TestTextRange::cleanup()
{
    document.reset();
}

void TestTextRange::setText(const QString& text)
{
    // Replaces the whole current content, from 0 to the document's length, so the call works
    // whether the document starts empty or not.
    document->buffer()->replaceText(0, document->length(), text);
}

void TestTextRange::spanAndOrientation_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    // The setters move whichever end lies at that side. In a forward range setStart moves the
    // anchor, and in a backward range it moves the caret.
    QTest::addColumn<QString>("expected"); // after setStart(newStart), setEnd(newEnd)

    QTest::addRow("forward-keeps-anchor-first") << 2 << 5 << 1 << 7 << "1:7";
    QTest::addRow("backward-keeps-caret-first") << 5 << 2 << 1 << 7 << "7:1";
    // With anchor equal to caret the range is treated as forward, so setStart(1) moves the anchor
    // and setEnd(4) moves the caret.
    QTest::addRow("empty-counts-as-forward") << 3 << 3 << 1 << 4 << "1:4";
}

void TestTextRange::spanAndOrientation()
{
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    QFETCH(QString, expected);

    TextRange range(anchor, caret);
    QCOMPARE(range.start(), qMin(anchor, caret));
    QCOMPARE(range.end(), qMax(anchor, caret));
    QCOMPARE(range.length(), qAbs(caret - anchor));
    range.setStart(newStart);
    range.setEnd(newEnd);
    QCOMPARE(range.toString(), expected);
    TextRange spanned(anchor, caret);
    // setSpan must give the same result as the two setters applied in turn, orientation included.
    spanned.setSpan(newStart, newEnd);
    QCOMPARE(spanned.toString(), expected);
}

void TestTextRange::clamping_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    QTest::addRow("inside") << 2 << 2;
    QTest::addRow("negative") << -3 << 0;
    QTest::addRow("at-end") << 5 << 5;
    // "hello" has 5 code units, so the valid offsets are 0 to 5: a negative offset gives 0 and 99
    // gives 5.
    QTest::addRow("past-end") << 99 << 5;
}

void TestTextRange::clamping()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    setText("hello");
    TextRange range(1, 1);
    range.setAnchorClamped(document.get(), offset);
    range.setCaretClamped(document.get(), offset);
    QCOMPARE(range.anchor(), expected);
    QCOMPARE(range.caret(), expected);
}

void TestTextRange::moveCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("expected");

    QTest::addRow("plain-right") << "abc" << 1 << 1 << 2;
    QTest::addRow("plain-left") << "abc" << 1 << -1 << 0;
    QTest::addRow("clamped-at-end") << "abc" << 2 << 5 << 3;
    QTest::addRow("clamped-at-start") << "abc" << 1 << -5 << 0;
    // Starting at 1, right before the pair at units 1 and 2, one step moves the caret to 3 and not
    // into the middle of the pair.
    QTest::addRow("right-over-surrogate-pair") << ("a" + clef + "b") << 1 << 1 << 3;
    QTest::addRow("left-over-surrogate-pair") << ("a" + clef + "b") << 3 << -1 << 1;
    QTest::addRow("right-two-lands-after-pair") << ("a" + clef + "b") << 0 << 2 << 3;
    // The pair ends the text, so the move lands exactly on the text length 3 and does not clamp
    // inside it.
    QTest::addRow("pair-at-text-end") << ("a" + clef) << 1 << 1 << 3;
    QTest::addRow("pair-at-text-start") << (clef + "a") << 2 << -1 << 0;
}

void TestTextRange::moveCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, amount);
    QFETCH(int, expected);
    setText(text);
    TextRange range(0, caret);
    range.moveCaret(document.get(), amount);
    QCOMPARE(range.caret(), expected);
    // Only the caret moves; the anchor stays at 0 even when the caret moves left past it or stays
    // put.
    QCOMPARE(range.anchor(), 0);
}

void TestTextRange::lineBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whitespace");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");

    const QString indented = "x\n    foo\nbar"; // line 1 starts at 2, "foo" at 6, newline at 9
    // Home toggles. From the line end (9) or the line start (2) it goes to the first non-blank
    // (6); from 6, or from inside the indentation (4), it goes to the line start (2).
    QTest::addRow("home-from-line-end-to-first-non-blank") << indented << " \t" << 9 << -1 << 6;
    QTest::addRow("home-again-to-line-start") << indented << " \t" << 6 << -1 << 2;
    QTest::addRow("home-from-line-start-to-first-non-blank") << indented << " \t" << 2 << -1 << 6;
    QTest::addRow("home-inside-indentation-to-line-start") << indented << " \t" << 4 << -1 << 2;
    QTest::addRow("end-stops-before-newline") << indented << " \t" << 3 << 1 << 9;
    // On the last line "bar" (10 to 13) there is no newline, so End stops at the text length 13.
    QTest::addRow("end-on-last-line-goes-to-text-end") << indented << " \t" << 10 << 1 << 13;
    QTest::addRow("home-on-last-line") << indented << " \t" << 13 << -1 << 10;
    QTest::addRow("end-on-empty-last-line") << "ab\n" << " " << 3 << 1 << 3;
    QTest::addRow("end-on-empty-line") << "a\n\nb" << " " << 2 << 1 << 2;
    // Whitespace holding the newline must not carry the caret of a blank line
    // into the next line: the end of the blank line stands for its first
    // non-blank character.
    QTest::addRow("blank-line-whitespace-with-newline") << "  \n  x" << " \n" << 0 << -1 << 2;
    // In "  \n  x" the first line is all blanks. From 0, Home reaches its end at 2 whether or not
    // the whitespace set holds "\n", and does not go on into the "  x" line.
    QTest::addRow("blank-line-whitespace-without-newline") << "  \n  x" << " " << 0 << -1 << 2;
    QTest::addRow("blank-line-from-its-end") << "  \n  x" << " \n" << 2 << -1 << 0;
}

void TestTextRange::lineBoundary()
{
    QFETCH(QString, text);
    QFETCH(QString, whitespace);
    QFETCH(int, caret);
    QFETCH(int, direction);
    QFETCH(int, expected);
    setText(text);
    TextRange range(caret, caret);
    range.moveCaretToLineBoundary(document.get(), direction, whitespace);
    QCOMPARE(range.caret(), expected);
    // The anchor stays at the starting caret, so a boundary move can grow a selection.
    QCOMPARE(range.anchor(), caret);
}

void TestTextRange::expandToWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");

    QTest::addRow("caret-in-word") << "foo.bar" << 1 << 1 << "0:3";
    // At a boundary both sides are taken. Caret 3 in "foo.bar" joins "foo" on the left with "." on
    // the right, giving 0:4, and caret 4 joins "." with "bar", giving 3:7.
    QTest::addRow("word-left-separators-right") << "foo.bar" << 3 << 3 << "0:4";
    QTest::addRow("separators-left-word-right") << "foo.bar" << 4 << 4 << "3:7";
    // ".," and "(" belong to different separator groups, so caret 2 in "a.,(b" grows only over
    // ".," at 1 to 3.
    QTest::addRow("separator-groups-apart") << "a.,(b" << 2 << 2 << "1:3";
    QTest::addRow("run-of-whitespace") << "a   b" << 2 << 2 << "1:4";
    // Anchor 6 and caret 5 span within "two"; the anchor grows to its end 7 and the caret to its
    // start 4, so the range stays backward.
    QTest::addRow("backward-range-keeps-orientation") << "one two three" << 6 << 5 << "7:4";
    QTest::addRow("selection-over-two-words") << "one two three" << 1 << 5 << "0:7";
    QTest::addRow("word-stops-at-newline") << "foo\nbar" << 3 << 3 << "0:3";
    QTest::addRow("word-after-newline") << "foo\nbar" << 4 << 4 << "4:7";
    QTest::addRow("text-end") << "foo" << 3 << 3 << "0:3";
    QTest::addRow("text-start") << "foo bar" << 0 << 0 << "0:3";
    QTest::addRow("empty-text") << "" << 0 << 0 << "0:0";
    // The pair at units 1 and 2 counts as a word character, so "x", the pair and "y" make one word
    // from 0 to 4.
    QTest::addRow("word-with-surrogate-pair") << ("x" + clef + "y z") << 1 << 1 << "0:4";
    // A run of Han characters is split into dictionary words, not taken whole.
    QTest::addRow("chinese-dictionary-word") << QString::fromUtf8("说 你好吗") << 3 << 3 << "2:4";
}

void TestTextRange::expandToWord()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    setText(text);
    TextRange range(anchor, caret);
    // Blanks are space and tab, and the separator groups are ".," and "()"; every row of
    // expandToWord_data is read with this setup.
    range.expandToWord(document.get(), " \t", { ".,", "()" });
    QCOMPARE(range.toString(), expected);
}

// These tests need no widgets or fonts, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestTextRange)

#include "tst_textrange.moc"
