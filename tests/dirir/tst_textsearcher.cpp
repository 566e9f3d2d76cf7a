/*
 * Runs TextSearcher against a TextEditorController's document and selection. findMatch is tested
 * directly on a TextRangeSet under each combination of search text, mode, case, wrap and
 * direction. findNext, findPrev, selectNext, selectPrev, selectAll and selectUnderExpand are
 * tested through the controller, whose selection they read and rewrite. Ranges are written as
 * comma-separated "a:b" pairs, parsed by appendRanges and compared through toString, and
 * findMatch's empty result prints as "0:0". Each test function gets a new controller and searcher,
 * so no setting carries over between functions.
 */
#include "dirir/lexers/regexp.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textsearcher.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QtTest>

#include <memory>

using dirir::TextRangeSet;
using dirir::TextSearcher;

namespace {

// One code point outside the Basic Multilingual Plane, so offsets count UTF-16 units: in clef +
// "x" + clef + "x" the two x sit at 2 and 5.
const QString clef = QString::fromUcs4(U"\U0001D11E"); // two code units

// Splits "a:b, c:d" into addRange calls between beginChanges and endChanges; SkipEmptyParts turns
// an empty string into an empty set, which the empty-selection rows rely on.
void appendRanges(dirir::TextRangeSetBase& set, const QString& text)
{
    set.beginChanges();
    for (const QString& part : text.split(", ", Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(':');
        set.addRange(fields.at(0).toInt(), fields.at(1).toInt());
    }
    set.endChanges();
}

} // namespace

class TestTextSearcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findMatch_data();
    void findMatch();
    void changedSettingsRecompile();
    void findNextAndPrev_data();
    void findNextAndPrev();
    void selectNextAndPrev_data();
    void selectNextAndPrev();
    void selectAll_data();
    void selectAll();
    void selectUnderExpand_data();
    void selectUnderExpand();
    void selectUnderExpandSearchesTheSelectedText();
    void failedSearchSaysWhy_data();
    void failedSearchSaysWhy();

private:
    void setText(const QString& text);
    void setSelection(const QString& ranges);
    QString selection() const;

    std::unique_ptr<dirir::TextEditorController> controller;
    // Both are made by init and freed by cleanup, the searcher first.
    std::unique_ptr<TextSearcher> searcher;
};

void TestTextSearcher::init()
{
    controller = std::make_unique<dirir::TextEditorController>(nullptr);
    searcher = std::make_unique<TextSearcher>();
}

void TestTextSearcher::cleanup()
{
    searcher.reset();
    controller.reset();
}

void TestTextSearcher::setText(const QString& text)
{
    dirir::TextDocument* document = controller->textDocument();
    // Replaces everything from 0 to the document length, so each call starts from exactly the
    // given text.
    document->buffer()->replaceText(0, document->length(), text);
}

void TestTextSearcher::setSelection(const QString& ranges)
{
    // Builds the ranges on the controller's own document, then copies them over the controller's
    // selection.
    TextRangeSet set(controller->textDocument());
    appendRanges(set, ranges);
    *controller->textSelection() = set;
}

QString TestTextSearcher::selection() const
{
    return controller->textSelection()->toString();
}

void TestTextSearcher::findMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("search");
    // 0 is a fixed string and 1 a regular expression; the row using 7 checks that other values
    // fall back to fixed strings.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wrapAround");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("expected");

    const QString foo = "foo bar foo";
    QTest::addRow("empty-set-starts-at-text-start") << foo << "" << "foo" << 0 << false << true << false << "0:3";
    // The search starts after the end of the last range, so from caret 1 the "foo" at 0 is passed
    // over and the one at 8 is found.
    QTest::addRow("forward-from-caret") << foo << "1:1" << "foo" << 0 << false << true << false << "8:11";
    // With 0:0 and 0:3 the search starts at 3, the end of the last range, not at the first one.
    QTest::addRow("forward-from-end-of-last-range") << foo << "0:0, 0:3" << "foo" << 0 << false << true << false << "8:11";
    QTest::addRow("wraps-to-text-start") << foo << "9:9" << "foo" << 0 << false << true << false << "0:3";
    QTest::addRow("no-wrap-finds-nothing") << foo << "9:9" << "foo" << 0 << false << false << false << "0:0";
    QTest::addRow("reverse-from-first-range-start") << foo << "8:11" << "foo" << 0 << false << true << true << "0:3";
    QTest::addRow("reverse-wraps-from-text-end") << foo << "0:3" << "foo" << 0 << false << true << true << "8:11";
    QTest::addRow("reverse-no-wrap-finds-nothing") << foo << "0:3" << "foo" << 0 << false << false << true << "0:0";
    // A reverse match must lie wholly before the first range's start: in "aaaa" from 2:4 the
    // overlapping 1:3 is skipped and 0:2 is returned.
    QTest::addRow("reverse-match-ends-before-selection") << "aaaa" << "2:4" << "aa" << 0 << false << true << true << "0:2";
    QTest::addRow("reverse-match-may-end-at-caret") << "ab ab" << "5:5" << "ab" << 0 << false << false << true << "3:5";
    QTest::addRow("ignores-case-by-default") << "x FOO" << "0:0" << "foo" << 0 << false << true << false << "2:5";
    QTest::addRow("case-sensitive") << "x FOO" << "0:0" << "foo" << 0 << true << true << false << "0:0";
    QTest::addRow("fixed-string-is-literal") << "abc a.c" << "0:0" << "a.c" << 0 << false << true << false << "4:7";
    QTest::addRow("regular-expression") << "abc a.c" << "0:0" << "a.c" << 1 << false << true << false << "0:3";
    QTest::addRow("other-modes-are-fixed-strings") << "abc a.c" << "0:0" << "a.c" << 7 << false << true << false << "4:7";
    QTest::addRow("invalid-expression-finds-nothing") << "a(b" << "0:0" << "(" << 1 << false << true << false << "0:0";
    // "x*" matches only the empty string here, and an empty match is not reported.
    QTest::addRow("empty-match-is-not-found") << "abc" << "0:0" << "x*" << 1 << false << true << false << "0:0";
    QTest::addRow("empty-search-text-finds-nothing") << "abc" << "0:0" << "" << 0 << false << true << false << "0:0";
    // From 3, just past the first x, the next x occupies units 5 to 6.
    QTest::addRow("offsets-after-surrogate-pairs") << (clef + "x" + clef + "x") << "3:3" << "x" << 0 << false << false << false << "5:6";
    QTest::addRow("reverse-after-surrogate-pairs") << (clef + "x" + clef + "x") << "5:6" << "x" << 0 << false << false << true << "2:3";
    // Each character is one unit: from 1 the pair at 0 is passed over and the one at 4 is found.
    QTest::addRow("chinese") << QString::fromUtf8("翻译机器翻译") << "1:1" << QString::fromUtf8("翻译") << 0 << false << true << false << "4:6";
}

void TestTextSearcher::findMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, ranges);
    QFETCH(QString, search);
    QFETCH(int, mode);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wrapAround);
    QFETCH(bool, reverse);
    QFETCH(QString, expected);

    setText(text);
    TextRangeSet set(controller->textDocument());
    appendRanges(set, ranges);
    searcher->setSearchText(search);
    searcher->setSearchMode(mode);
    searcher->setCaseSensitive(caseSensitive);
    searcher->setWrapAround(wrapAround);
    searcher->setReverse(reverse);
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), expected);
}

// The compiled expression used to survive a change of mode or case and kept
// searching with the old settings.
void TestTextSearcher::changedSettingsRecompile()
{
    // Case-insensitive "abc" from caret 1 finds "ABC" at 4; case-sensitive, it must wrap back to
    // 0:3; "a.c", literal or as an expression, then finds 8:11, and from 0 the expression matches
    // "abc" first.
    setText("abc ABC a.c");
    TextRangeSet set(controller->textDocument());
    set.addRange(1, 1);
    searcher->setSearchText("abc");
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), QString("4:7"));
    searcher->setCaseSensitive(true);
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), QString("0:3"));
    searcher->setSearchText("a.c");
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), QString("8:11"));
    searcher->setSearchMode(TextSearcher::RegularExpression);
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), QString("8:11"));
    set.range(0).set(0, 0);
    QCOMPARE(searcher->findMatch(controller->textDocument(), set).toString(), QString("0:3"));
    // The compiled expression is exposed and must carry the current search text.
    QCOMPARE(searcher->regExp()->pattern(), QString("a.c"));
}

void TestTextSearcher::findNextAndPrev_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("wrapAround");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    // Text "one two one two one": "one" at 0, 8 and 16.
    QTest::addRow("next-after-caret") << "1:1" << false << true << true << "8:11";
    // All three ranges give way to one match, found after 9, the end of the last range.
    QTest::addRow("next-replaces-every-range") << "0:0, 4:7, 9:9" << false << true << true << "16:19";
    QTest::addRow("next-wraps") << "17:17" << false << true << true << "0:3";
    // A failed search returns false and leaves the selection as it was.
    QTest::addRow("next-without-wrap-fails") << "17:17" << false << false << false << "17:17";
    QTest::addRow("prev-before-selection") << "16:19" << true << true << true << "8:11";
    QTest::addRow("prev-wraps") << "2:2" << true << true << true << "16:19";
    QTest::addRow("prev-without-wrap-fails") << "2:2" << true << false << false << "2:2";
}

void TestTextSearcher::findNextAndPrev()
{
    QFETCH(QString, selection);
    QFETCH(bool, previous);
    QFETCH(bool, wrapAround);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    // "one" sits at 0, 8 and 16.
    setText("one two one two one");
    setSelection(selection);
    searcher->setSearchText("one");
    searcher->setWrapAround(wrapAround);
    QCOMPARE(previous ? searcher->findPrev(controller.get()) : searcher->findNext(controller.get()), found);
    QCOMPARE(this->selection(), expected);
    QVERIFY(!searcher->isReverse()); // the inversion holds for the call only
}

void TestTextSearcher::selectNextAndPrev_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    // A lone empty range is dropped when a match is added, while a non-empty selection is kept and
    // the match is appended.
    QTest::addRow("bare-caret-is-replaced") << "1:1" << false << true << "8:11";
    QTest::addRow("selection-is-kept") << "0:3" << false << true << "0:3, 8:11";
    QTest::addRow("from-the-last-range") << "0:3, 8:11" << false << true << "0:3, 8:11, 16:19";
    // The next match wraps to 0:3, which is already selected, so the call succeeds but the set
    // stays the same.
    QTest::addRow("wraps-into-a-caret-set") << "0:3, 8:11, 16:19" << false << true << "0:3, 8:11, 16:19";
    // Both carets stay, unlike the single caret in the first row.
    QTest::addRow("two-carets-are-kept") << "1:1, 5:5" << false << true << "1:1, 5:5, 8:11";
    QTest::addRow("prev-from-the-first-range") << "8:11" << true << true << "0:3, 8:11";
    // Searching back from caret 10 finds 0:3, and the lone caret is dropped as in the forward
    // case.
    QTest::addRow("prev-replaces-a-bare-caret") << "10:10" << true << true << "0:3";
}

void TestTextSearcher::selectNextAndPrev()
{
    QFETCH(QString, selection);
    QFETCH(bool, previous);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    setText("one two one two one");
    setSelection(selection);
    searcher->setSearchText("one");
    QCOMPARE(previous ? searcher->selectPrev(controller.get()) : searcher->selectNext(controller.get()), found);
    QCOMPARE(this->selection(), expected);
}

void TestTextSearcher::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    QTest::addRow("every-match") << "one two one two one" << "one" << true << "0:3, 8:11, 16:19";
    // Matches that touch end to start stay separate ranges.
    QTest::addRow("adjacent-matches-stay-apart") << "ababab" << "ab" << true << "0:2, 2:4, 4:6";
    // With nothing found, the starting selection 5:6 remains.
    QTest::addRow("no-match-keeps-selection") << "one two" << "xyz" << false << "5:6";
    QTest::addRow("surrogate-pairs") << (clef + "a" + clef + "a") << "a" << true << "2:3, 5:6";
}

void TestTextSearcher::selectAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    setText(text);
    setSelection("5:6");
    searcher->setSearchText(search);
    // selectAll must find every match whatever the direction; afterwards the reverse flag set here
    // must be back, and wrap around must be on.
    searcher->setReverse(true); // switched off for the duration
    QCOMPARE(searcher->selectAll(controller.get()), found);
    QCOMPARE(selection(), expected);
    QVERIFY(searcher->isReverse());
    QVERIFY(searcher->isWrapAround());
}

void TestTextSearcher::selectUnderExpand_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("selectAllTexts");
    QTest::addColumn<QString>("expected");
    // "old" means the search text must keep its value from before the call, "bar"; any other value
    // is the search text expected afterwards.
    QTest::addColumn<QString>("searchText");

    // Text "foo bar foo.bar foo": "foo" at 0, 8 and 16.
    QTest::addRow("caret-selects-its-word-only") << "9:9" << false << "8:11" << "old";
    QTest::addRow("selection-adds-next-match") << "8:11" << false << "8:11, 16:19" << "foo";
    // From the last "foo", the next match wraps to 0:3.
    QTest::addRow("selection-wraps-to-first-match") << "16:19" << false << "0:3, 16:19" << "foo";
    QTest::addRow("caret-selects-all-its-words") << "9:9" << true << "0:3, 8:11, 16:19" << "foo";
    // "bar" also matches inside "foo.bar", at 12.
    QTest::addRow("selection-selects-all") << "4:7" << true << "4:7, 12:15" << "bar";
    // With two ranges the search text stays "bar", and the next "bar", at 12:15, is added.
    QTest::addRow("several-selections-keep-the-search") << "0:3, 4:7" << false << "0:3, 4:7, 12:15" << "old";
}

void TestTextSearcher::selectUnderExpand()
{
    QFETCH(QString, selection);
    QFETCH(bool, selectAllTexts);
    QFETCH(QString, expected);
    QFETCH(QString, searchText);
    setText("foo bar foo.bar foo");
    setSelection(selection);
    // This value differs from every expected result, so an unchanged search text can be told apart
    // from a replaced one.
    searcher->setSearchText(searchText == "old" ? "bar" : "something else");
    searcher->selectUnderExpand(controller.get(), selectAllTexts);
    QCOMPARE(this->selection(), expected);
    QCOMPARE(searcher->searchText(), searchText == "old" ? QString("bar") : searchText);
}

void TestTextSearcher::selectUnderExpandSearchesTheSelectedText()
{
    // Repeated presses: the word, then each next occurrence.
    setText("ab x ab y ab");
    // The first press selects the word around the caret; each later press searches the selected
    // "ab" and adds its next occurrence.
    setSelection("1:1");
    searcher->selectUnderExpand(controller.get(), false);
    QCOMPARE(selection(), QString("0:2"));
    searcher->selectUnderExpand(controller.get(), false);
    QCOMPARE(selection(), QString("0:2, 5:7"));
    searcher->selectUnderExpand(controller.get(), false);
    QCOMPARE(selection(), QString("0:2, 5:7, 10:12"));

    // With all texts and no match (the selected text is no valid expression
    // here), a single caret stays at the first range's old caret.
    setText("x ( y");
    // Range 3:2 covers the "(" at offset 2, which is invalid as a regular expression.
    setSelection("3:2");
    searcher->setSearchMode(TextSearcher::RegularExpression);
    searcher->selectUnderExpand(controller.get(), true);
    QCOMPARE(selection(), QString("2:2"));
}

void TestTextSearcher::failedSearchSaysWhy_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("errorText");
    // The expected texts are the expression engine's own messages, compared word for word.
    QTest::addRow("invalid-expression") << "a(b" << "end pattern with unmatched parenthesis";
    // Nested repeats over long runs of x with no y backtrack until the search stops with a limit
    // error, which is not the same as finding nothing.
    QTest::addRow("too-much-backtracking") << "(x+x+)+y" << "retry-limit-in-search over";
    QTest::addRow("nothing-found-is-no-error") << "z" << "";
}

// A search that failed looked the same as one that found nothing.
void TestTextSearcher::failedSearchSaysWhy()
{
    QFETCH(QString, pattern);
    QFETCH(QString, errorText);
    // Forty lines of 22 x each give the nested pattern enough input to reach that limit.
    setText((QString(22, QLatin1Char('x')) + "\n").repeated(40));
    setSelection("1:1");
    searcher->setSearchMode(TextSearcher::RegularExpression);
    searcher->setSearchText(pattern);
    QVERIFY(!searcher->findNext(controller.get()));
    QCOMPARE(searcher->errorText(), errorText);
    // A failed search leaves the selection untouched.
    QCOMPARE(selection(), QString("1:1"));
    searcher->setSearchText("x");
    QVERIFY(searcher->findNext(controller.get()));
    // A later successful search clears the stored error.
    QCOMPARE(searcher->errorText(), QString());
}

// Creates the application object Qt Test picks for the linked Qt modules and runs every private
// slot as a test.
QTEST_MAIN(TestTextSearcher)

#include "tst_textsearcher.moc"
