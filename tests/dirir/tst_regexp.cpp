/*
 * Checks the dirir RegExp wrapper against its two engines, Oniguruma and Qt's QRegExp, through Qt
 * Test data-driven slots: each _data slot fills a table of rows and its twin fetches one row per
 * run. Searches go through both the QString overloads and the raw (pointer, offset, length)
 * overloads, usually on a fresh RegExp each time so that no region from an earlier call can leak
 * into a result. Positions and lengths are counted in UTF-16 code units, and -1 means no match
 * while -2 means an invalid pattern or a failed search. The last tests change Oniguruma's global
 * retry limit and rely on the wrapper's own search-wide limit, so a runaway pattern ends with an
 * error text instead of hanging.
 */
#include "dirir/lexers/regexp.h"

#include <QtTest>

#include <oniguruma.h>

using dirir::RegExp;

namespace {

// U+1D11E MUSICAL SYMBOL G CLEF and U+20000 (a CJK extension B ideograph):
// each takes two UTF-16 code units.
const QString clef = QString::fromUcs4(U"\U0001D11E");
const QString cjkB = QString::fromUcs4(U"\U00020000");

} // namespace

// Each slot named X_data supplies the rows for slot X; Qt Test calls X once per row.
class TestRegExp : public QObject
{
    Q_OBJECT

private slots:
    void forwardSearch_data();
    void forwardSearch();
    void backwardSearch_data();
    void backwardSearch();
    void captureRegions_data();
    void captureRegions();
    void backwardSearchAgreesWithForwardProbes_data();
    void backwardSearchAgreesWithForwardProbes();
    void rawBufferSearchesOnlyItsLength_data();
    void rawBufferSearchesOnlyItsLength();
    void invalidPattern_data();
    void invalidPattern();
    void validPatternHasNoErrorText_data();
    void validPatternHasNoErrorText();
    void noMatchClearsTheRegion_data();
    void noMatchClearsTheRegion();
    void capOfStringFormOutlivesTheArgument();
    void searchErrorIsReported();
    void brokenSurrogatesAreSearchedSafely_data();
    void brokenSurrogatesAreSearchedSafely();
    void backtrackingIsLimitedPerSearch_data();
    void backtrackingIsLimitedPerSearch();
    void matchesNeverStartInsideASurrogatePair_data();
    void matchesNeverStartInsideASurrogatePair();
};

// Columns shared by the search tables: engine, pattern, case sensitivity,
// syntax, text, offset, expected position and length.
static void addSearchColumns()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("syntax");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
}

void TestRegExp::forwardSearch_data()
{
    addSearchColumns();
    // Each row is added once per engine, with the row name prefixed by "onig" or "qt", so both
    // engines must agree on every shared expectation.
    for (int engine : { int(RegExp::OnigEngine), int(RegExp::QtEngine) }) {
        const char* e = engine == RegExp::OnigEngine ? "onig" : "qt";
        QTest::addRow("%s-simple", e) << engine << "b+" << true << 0 << "aabbbc" << 0 << 2 << 3;
        QTest::addRow("%s-from-offset", e) << engine << "a" << true << 0 << "abca" << 1 << 3 << 1;
        QTest::addRow("%s-offset-at-match", e) << engine << "c" << true << 0 << "abc" << 2 << 2 << 1;
        QTest::addRow("%s-no-match", e) << engine << "x" << true << 0 << "abc" << 0 << -1 << -1;
        // A forward search past the end gives -1 and does not clamp: offset 4 on the 3-unit "abc"
        // finds nothing, unlike the backward rows below.
        QTest::addRow("%s-offset-past-end", e) << engine << "a" << true << 0 << "abc" << 4 << -1 << -1;
        // A negative offset counts back from the size: -2 on "abab" (size 4) starts at 2, where
        // the second "a" is found.
        QTest::addRow("%s-negative-offset-counts-from-end", e) << engine << "a" << true << 0 << "abab" << -2 << 2 << 1;
        // An empty match at the very end is a real hit: "$" on "ab" gives position 2, equal to the
        // size, and length 0 rather than -1.
        QTest::addRow("%s-empty-match-at-end", e) << engine << "$" << true << 0 << "ab" << 0 << 2 << 0;
        QTest::addRow("%s-ignore-case", e) << engine << "FOO" << false << 0 << "xfOo" << 0 << 1 << 3;
        QTest::addRow("%s-case-sensitive-misses", e) << engine << "FOO" << true << 0 << "xfoo" << 0 << -1 << -1;
        QTest::addRow("%s-fixed-string", e) << engine << "a.c" << true << 1 << "abc a.c" << 0 << 4 << 3;
        QTest::addRow("%s-fixed-string-ignore-case", e) << engine << "A(B" << false << 1 << "xa(b" << 0 << 1 << 3;
        QTest::addRow("%s-fixed-string-brackets", e) << engine << "[x]" << true << 1 << "x [x]" << 0 << 2 << 3;
        // Positions count UTF-16 code units: a pair before the match counts twice.
        QTest::addRow("%s-after-surrogate-pair", e) << engine << "b" << true << 0 << (clef + "ab") << 0 << 3 << 1;
        QTest::addRow("%s-pair-as-match", e) << engine << cjkB << true << 0 << ("x" + clef + cjkB) << 0 << 3 << 2;
        QTest::addRow("%s-chinese", e) << engine << QString::fromUtf8("翻译") << true << 0
                                       << QString::fromUtf8("机器翻译器") << 0 << 2 << 2;
    }
    // A dot is one character to Oniguruma, so it takes a whole surrogate pair.
    QTest::addRow("onig-dot-takes-whole-pair") << int(RegExp::OnigEngine) << "a.b" << true << 0
                                               << ("a" + clef + "b") << 0 << 0 << 4;
    // Greedy o+ first takes all four o's, then backs off to "oo" so that \k<n> can repeat it,
    // which gives position 1 and length 4.
    QTest::addRow("onig-ruby-named-group") << int(RegExp::OnigEngine) << "(?<n>o+)\\k<n>" << true << 0
                                           << "foooo" << 0 << 1 << 4;
    QTest::addRow("onig-ignore-case-non-ascii") << int(RegExp::OnigEngine) << QString::fromUtf8("ÄÖ") << false << 0
                                                << QString::fromUtf8("xäö") << 0 << 1 << 2;
}

void TestRegExp::forwardSearch()
{
    QFETCH(int, engine);
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(int, syntax);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, position);
    QFETCH(int, length);

    // QVERIFY2 prints the engine's error text, so an unexpected compile failure shows its reason
    // in the test log.
    RegExp regExp(pattern, caseSensitive, syntax, engine);
    QVERIFY2(regExp.isValid(), qPrintable(regExp.errorString()));
    QCOMPARE(regExp.indexIn(text, offset), position);
    QCOMPARE(regExp.pos(0), position);
    QCOMPARE(regExp.matchedLength(0), length);

    // A second object is used so the raw overload's result and region cannot come from the QString
    // search just made.
    RegExp raw(pattern, caseSensitive, syntax, engine);
    QCOMPARE(raw.indexIn(text.constData(), offset, text.size()), position);
    QCOMPARE(raw.matchedLength(0), length);
}

void TestRegExp::backwardSearch_data()
{
    addSearchColumns();
    for (int engine : { int(RegExp::OnigEngine), int(RegExp::QtEngine) }) {
        const char* e = engine == RegExp::OnigEngine ? "onig" : "qt";
        // Offset -1 on the 8-unit text means 7; the last "ab" starting at or before 7 is at 6.
        QTest::addRow("%s-last-from-end", e) << engine << "ab" << true << 0 << "ab ab ab" << -1 << 6 << 2;
        QTest::addRow("%s-starts-at-offset", e) << engine << "ab" << true << 0 << "ab ab ab" << 3 << 3 << 2;
        // Oniguruma 6.9.8 alone missed these: a literal match starting just at the offset.
        QTest::addRow("%s-literal-at-offset-0", e) << engine << "ab" << true << 0 << "ab ab ab" << 0 << 0 << 2;
        QTest::addRow("%s-alternative-at-offset", e) << engine << "b|ab" << true << 0 << "ab ab ab" << 3 << 3 << 2;
        // A backward match only has to start at or before the offset, not end there: " ab" starts
        // at 5 and runs to 8, past offset 6.
        QTest::addRow("%s-long-literal-near-offset", e) << engine << " ab" << true << 0 << "ab ab ab" << 6 << 5 << 3;
        QTest::addRow("%s-before-offset", e) << engine << "ab" << true << 0 << "ab ab ab" << 2 << 0 << 2;
        // -3 on size 8 means 5, and the last "ab" starting at or before 5 is at 3.
        QTest::addRow("%s-negative-offset", e) << engine << "ab" << true << 0 << "ab ab ab" << -3 << 3 << 2;
        // A backward offset past the end clamps to the size: 9 on "abab" becomes 4, and the last
        // "b" is at 3.
        QTest::addRow("%s-offset-past-end-clamps", e) << engine << "b" << true << 0 << "abab" << 9 << 3 << 1;
        // A large negative offset clamps to 0 instead of failing, so "a" at 0 is still found.
        QTest::addRow("%s-very-negative-clamps-to-0", e) << engine << "a" << true << 0 << "abab" << -100 << 0 << 1;
        QTest::addRow("%s-nothing-before", e) << engine << "b" << true << 0 << "ab" << 0 << -1 << -1;
        QTest::addRow("%s-ignore-case", e) << engine << "x" << false << 0 << "xaX" << -1 << 2 << 1;
        QTest::addRow("%s-fixed-string", e) << engine << "*" << true << 1 << "a*b*c" << -1 << 3 << 1;
        // Layout: a at 0, the pair at 1-2, a at 3, the pair at 4-5; offset -1 means 5, so the last
        // "a" is at 3.
        QTest::addRow("%s-after-surrogate-pair", e) << engine << "a" << true << 0 << ("a" + cjkB + "a" + clef) << -1 << 3 << 1;
    }
}

void TestRegExp::backwardSearch()
{
    QFETCH(int, engine);
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(int, syntax);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, position);
    QFETCH(int, length);

    RegExp regExp(pattern, caseSensitive, syntax, engine);
    QCOMPARE(regExp.lastIndexIn(text, offset), position);
    QCOMPARE(regExp.matchedLength(0), length);

    RegExp raw(pattern, caseSensitive, syntax, engine);
    QCOMPARE(raw.lastIndexIn(text.constData(), offset, text.size()), position);
    QCOMPARE(raw.pos(0), position);
    QCOMPARE(raw.matchedLength(0), length);
}

void TestRegExp::backwardSearchAgreesWithForwardProbes_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("pattern");
    // The patterns cover alternation, quantifiers, look-behind, an empty-matching b*, a word
    // boundary and an end anchor, so backward search is checked against more than plain literals.
    const QStringList patterns = { "ab", "b|ab", "a+b?", "[ab]{2,3}", " a", "(?<=a)b", "b*", "a\\b", "\\w+$" };
    for (int engine : { int(RegExp::OnigEngine), int(RegExp::QtEngine) }) {
        for (const QString& pattern : patterns) {
            if (engine == RegExp::QtEngine && pattern.contains("(?<="))
                continue; // QRegExp has no look-behind
            QTest::addRow("%s-%s", engine == RegExp::OnigEngine ? "onig" : "qt", qPrintable(pattern))
                << engine << pattern;
        }
    }
}

// The naive model: the last match at or before the offset is the greatest
// position p <= offset where a forward search from p finds a match at p.
void TestRegExp::backwardSearchAgreesWithForwardProbes()
{
    QFETCH(int, engine);
    QFETCH(QString, pattern);
    const QStringList pieces = { "a", "b", " ", "ab", clef };
    // A fixed seed makes the 200 random texts the same on every run, so a failure message's text
    // and offset can be reproduced.
    QRandomGenerator random(4711);
    RegExp regExp(pattern, true, RegExp::RegularExpression, engine);
    RegExp probe(pattern, true, RegExp::RegularExpression, engine);
    QVERIFY2(regExp.isValid(), qPrintable(regExp.errorString()));
    for (int round = 0; round < 200; ++round) {
        QString text;
        // bounded(12) yields 0 to 11 pieces, so the empty text is included; pieces "ab" and clef
        // add two code units each.
        const int pieceCount = random.bounded(12);
        for (int i = 0; i < pieceCount; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        // The offset runs up to and including the size, which covers the position just past the
        // last code unit.
        for (int offset = 0; offset <= text.size(); ++offset) {
            int expected = -1;
            for (int p = offset; p >= 0 && expected < 0; --p) {
                // A forward search from p returns p only when a match begins exactly at p; any
                // later hit would mean nothing starts at p itself.
                if (probe.indexIn(text, p) == p)
                    expected = p;
            }
            const int actual = regExp.lastIndexIn(text, offset);
            QVERIFY2(actual == expected, qPrintable(QString("text \"%1\" offset %2: %3 instead of %4")
                                                        .arg(text).arg(offset).arg(actual).arg(expected)));
            if (expected >= 0) {
                // This puts the probe's region on the match at the expected position, so its
                // length can be compared with the backward search's.
                probe.indexIn(text, expected);
                QCOMPARE(regExp.matchedLength(0), probe.matchedLength(0));
            }
        }
    }
}

void TestRegExp::captureRegions_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("positions"); // per group, then -1 past the last group
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QStringList>("caps");

    for (int engine : { int(RegExp::OnigEngine), int(RegExp::QtEngine) }) {
        const char* e = engine == RegExp::OnigEngine ? "onig" : "qt";
        // In "x: key=42;" the whole match "key=42" starts at 3 with length 6, "key" at 3 with
        // length 3, "42" at 7 with length 2; the -1 column queries a group index past the last
        // one.
        QTest::addRow("%s-two-groups", e) << engine << "(\\w+)=(\\d+)" << "x: key=42;"
                                          << QList<int>{ 3, 3, 7, -1 } << QList<int>{ 6, 3, 2, -1 }
                                          << QStringList{ "key=42", "key", "42", "" };
        // Against "ac" the optional (b) takes no part, so group 1 has position and length -1 and
        // an empty capture.
        QTest::addRow("%s-group-not-taking-part", e) << engine << "a(b)?(c)" << "ac"
                                                     << QList<int>{ 0, -1, 1, -1 } << QList<int>{ 2, -1, 1, -1 }
                                                     << QStringList{ "ac", "", "c", "" };
        // The two pairs take units 0 to 3, so "a" is at 4 and "b" at 5, and the whole match is
        // "ab" at 4.
        QTest::addRow("%s-groups-after-pair", e) << engine << "(a)(b)" << (clef + cjkB + "ab")
                                                 << QList<int>{ 4, 4, 5, -1 } << QList<int>{ 2, 1, 1, -1 }
                                                 << QStringList{ "ab", "a", "b", "" };
    }
    // QRegExp reports an empty capture as not taking part; Oniguruma knows better.
    QTest::addRow("onig-empty-group") << int(RegExp::OnigEngine) << "a(x*)b" << "ab"
                                      << QList<int>{ 0, 1, -1 } << QList<int>{ 2, 0, -1 }
                                      << QStringList{ "ab", "", "" };
    // The dot takes the whole clef pair, so group 1 has length 2 and the whole match "x", pair,
    // "y" has length 4.
    QTest::addRow("onig-group-holds-pair") << int(RegExp::OnigEngine) << "x(.)y" << ("x" + clef + "y")
                                           << QList<int>{ 0, 1, -1 } << QList<int>{ 4, 2, -1 }
                                           << QStringList{ "x" + clef + "y", clef, "" };
}

void TestRegExp::captureRegions()
{
    QFETCH(int, engine);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, lengths);
    QFETCH(QStringList, caps);

    RegExp regExp(pattern, true, RegExp::RegularExpression, engine);
    // The value indexIn returns is the start of group 0, so it must equal the first expected
    // position.
    QCOMPARE(regExp.indexIn(text), positions.first());
    for (int group = 0; group < positions.size(); ++group) {
        QCOMPARE(regExp.pos(group), positions.at(group));
        QCOMPARE(regExp.matchedLength(group), lengths.at(group));
        QCOMPARE(regExp.cap(group), caps.at(group));
    }
    // A negative group index gives -1 like a group that took no part.
    QCOMPARE(regExp.pos(-1), -1);

    // The raw form gives the same region and reads its captures from the buffer.
    RegExp raw(pattern, true, RegExp::RegularExpression, engine);
    // The raw overload must give the same captures, which it reads back from the caller's buffer
    // after the search.
    QCOMPARE(raw.indexIn(text.constData(), 0, text.size()), positions.first());
    for (int group = 0; group < positions.size(); ++group)
        QCOMPARE(raw.cap(group), caps.at(group));
}

void TestRegExp::rawBufferSearchesOnlyItsLength_data()
{
    QTest::addColumn<int>("engine");
    QTest::addRow("onig") << int(RegExp::OnigEngine);
    QTest::addRow("qt") << int(RegExp::QtEngine);
}

void TestRegExp::rawBufferSearchesOnlyItsLength()
{
    QFETCH(int, engine);
    const QString text = "abc abc";
    RegExp regExp("c$", true, RegExp::RegularExpression, engine);
    // Only the first three code units are the text: its end is right after "c".
    QCOMPARE(regExp.indexIn(text.constData(), 0, 3), 2);
    RegExp word("abc", true, RegExp::RegularExpression, engine);
    // With length 6 the buffer ends after "abc ab", so from offset 1 no full "abc" is left: the
    // second one would need index 6.
    QCOMPARE(word.indexIn(text.constData(), 1, 6), -1);
    // The backward search sees the same 6 units, so the only full "abc" is the one at 0.
    QCOMPARE(word.lastIndexIn(text.constData(), 6, 6), 0);
}

void TestRegExp::invalidPattern_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("errorText");

    // The Oniguruma rows expect the library's own error messages word for word as errorString.
    QTest::addRow("onig-unmatched-paren") << int(RegExp::OnigEngine) << "(ab" << "end pattern with unmatched parenthesis";
    QTest::addRow("onig-unclosed-class") << int(RegExp::OnigEngine) << "[ab" << "premature end of char-class";
    QTest::addRow("onig-nothing-to-repeat") << int(RegExp::OnigEngine) << "*a" << "target of repeat operator is not specified";
    QTest::addRow("onig-undefined-name") << int(RegExp::OnigEngine) << "\\k<nope>" << "undefined name <nope> reference";
    // QRegExp reports both the open parenthesis and the open class as an unexpected end.
    QTest::addRow("qt-unmatched-paren") << int(RegExp::QtEngine) << "(ab" << "unexpected end";
    QTest::addRow("qt-unclosed-class") << int(RegExp::QtEngine) << "[ab" << "unexpected end";
}

void TestRegExp::invalidPattern()
{
    QFETCH(int, engine);
    QFETCH(QString, pattern);
    QFETCH(QString, errorText);

    RegExp regExp(pattern, true, RegExp::RegularExpression, engine);
    QVERIFY(!regExp.isValid());
    QCOMPARE(regExp.errorString(), errorText);
    QCOMPARE(regExp.pattern(), pattern);
    const QString text = "ab (ab [ab *a";
    // Every search overload on an invalid pattern returns -2, which is kept apart from -1 for no
    // match.
    QCOMPARE(regExp.indexIn(text), -2);
    QCOMPARE(regExp.lastIndexIn(text), -2);
    QCOMPARE(regExp.indexIn(text.constData(), 0, text.size()), -2);
    QCOMPARE(regExp.lastIndexIn(text.constData(), -1, text.size()), -2);
    QCOMPARE(regExp.pos(0), -1);
    QCOMPARE(regExp.cap(0), QString());
    // The reason stays after the failed searches.
    QCOMPARE(regExp.errorString(), errorText);

    // As a fixed string the same text is valid and found literally.
    RegExp fixed(pattern, true, RegExp::FixedString, engine);
    // The same text that fails as a regular expression compiles as a fixed string and is found
    // literally after the "x", at 1.
    QVERIFY(fixed.isValid());
    QCOMPARE(fixed.indexIn("x" + pattern), 1);
}

void TestRegExp::validPatternHasNoErrorText_data()
{
    // The rows here are only the two engines, so the same table is reused.
    rawBufferSearchesOnlyItsLength_data();
}

void TestRegExp::validPatternHasNoErrorText()
{
    QFETCH(int, engine);
    RegExp regExp("a+", true, RegExp::RegularExpression, engine);
    QVERIFY(regExp.isValid());
    QCOMPARE(regExp.errorString(), QString());
    QCOMPARE(regExp.pattern(), QString("a+"));
    // Before any search there is no match.
    QCOMPARE(regExp.pos(0), -1);
    QCOMPARE(regExp.matchedLength(0), -1);
}

void TestRegExp::noMatchClearsTheRegion_data()
{
    rawBufferSearchesOnlyItsLength_data();
}

void TestRegExp::noMatchClearsTheRegion()
{
    QFETCH(int, engine);
    RegExp regExp("(b)", true, RegExp::RegularExpression, engine);
    QCOMPARE(regExp.indexIn("abc"), 1);
    QCOMPARE(regExp.cap(1), QString("b"));
    // The failed search after a hit must reset every group, not just report -1.
    QCOMPARE(regExp.indexIn("xyz"), -1);
    QCOMPARE(regExp.pos(0), -1);
    QCOMPARE(regExp.pos(1), -1);
    QCOMPARE(regExp.matchedLength(0), -1);
    QCOMPARE(regExp.cap(1), QString());
}

void TestRegExp::capOfStringFormOutlivesTheArgument()
{
    // The one-argument constructor is used here and in the last tests, with no engine given.
    RegExp regExp("(\\d+)");
    {
        QString text = "abc 123 def";
        QCOMPARE(regExp.indexIn(text), 4);
        text.replace(4, 3, "999"); // the caller changes its string afterwards
    }
    // The capture still holds "123" after the caller's string has changed and gone out of scope.
    QCOMPARE(regExp.cap(1), QString("123"));
}

void TestRegExp::searchErrorIsReported()
{
    // Catastrophic backtracking runs into the library's retry limit: the search
    // fails with -2 and its reason, instead of hanging.
    const unsigned long oldLimit = onig_get_retry_limit_in_match();
    // A low limit makes the blow-up of (a|aa)* over 40 a's followed by "!" hit the limit quickly.
    onig_set_retry_limit_in_match(10000);
    RegExp regExp("(a|aa)*$");
    const QString text = QString(40, QLatin1Char('a')) + "!";
    const int result = regExp.indexIn(text);
    // The global limit is restored before any QCOMPARE, because a failed compare returns at once
    // and would leave the changed limit for the tests that follow.
    onig_set_retry_limit_in_match(oldLimit);
    QCOMPARE(result, -2);
    QCOMPARE(regExp.errorString(), QString("retry-limit-in-match over"));
    QCOMPARE(regExp.pos(0), -1);
    // The next search that works clears the reason.
    QCOMPARE(regExp.indexIn("aa"), 0);
    QCOMPARE(regExp.errorString(), QString());
}

void TestRegExp::brokenSurrogatesAreSearchedSafely_data()
{
    QTest::addColumn<QString>("text");
    const QChar high(0xD834);
    const QChar low(0xDD1E);
    QTest::addRow("lone-high-at-end") << (QString("ab") + high);
    QTest::addRow("lone-low-at-start") << (QString(low) + "ab");
    // A low half followed by a high half forms no valid pair.
    QTest::addRow("swapped-pair") << (QString("a") + low + high + "b");
    QTest::addRow("only-a-high-half") << QString(high);
}

// Documents may hold broken surrogate pairs (from a damaged file); searching
// them must neither crash nor report a match outside the text.
void TestRegExp::brokenSurrogatesAreSearchedSafely()
{
    QFETCH(QString, text);
    for (const QString& pattern : { QString("."), QString("b"), QString("$"), QString("\\W") }) {
        for (int engine : { int(RegExp::OnigEngine), int(RegExp::QtEngine) }) {
            RegExp regExp(pattern, true, RegExp::RegularExpression, engine);
            for (int offset = 0; offset <= text.size(); ++offset) {
                // Both directions are searched from every offset, including the size itself.
                for (int position : { regExp.indexIn(text, offset), regExp.lastIndexIn(text, offset) }) {
                    // -2 is allowed here; only a result outside the text fails.
                    QVERIFY(position >= -2 && position <= text.size());
                    if (position >= 0)
                        QVERIFY(position + regExp.matchedLength(0) <= text.size());
                }
            }
        }
    }
}

void TestRegExp::backtrackingIsLimitedPerSearch_data()
{
    QTest::addColumn<bool>("backward");
    QTest::addRow("forward") << false;
    QTest::addRow("backward") << true;
}

// Each start position stays below the library's limit for one match, but
// together they took seconds over a few lines, growing with the text, and the
// search then reported nothing found.
void TestRegExp::backtrackingIsLimitedPerSearch()
{
    QFETCH(bool, backward);
    RegExp regExp("(x+x+)+y");
    // 40 lines of 22 x's and a newline make 920 code units; each start position stays below the
    // per-match limit, so only a limit on the whole search stops it.
    const QString text = (QString(22, QLatin1Char('x')) + "\n").repeated(40);
    const int result = backward ? regExp.lastIndexIn(text) : regExp.indexIn(text);
    QCOMPARE(result, -2);
    // This text differs from the per-match message checked in searchErrorIsReported, so the two
    // limits can be told apart.
    QCOMPARE(regExp.errorString(), QString("retry-limit-in-search over"));
    QCOMPARE(regExp.pos(0), -1);
    // A simple search afterwards must succeed and clear the error text.
    QCOMPARE(regExp.indexIn("xxy"), 0);
    QCOMPARE(regExp.errorString(), QString());
}

void TestRegExp::matchesNeverStartInsideASurrogatePair_data()
{
    QTest::addColumn<QString>("pattern");
    // The empty pattern and lookarounds match at every position they are tried, so they would show
    // a start between the two halves of a pair.
    for (const char* pattern : { "", ".", "\\W", "[^a]", "(?!a)", "\\B" })
        QTest::addRow("pattern-%s", pattern) << QString(pattern);
}

// A search that started between the two halves of a pair matched there, at
// the low half alone.
void TestRegExp::matchesNeverStartInsideASurrogatePair()
{
    QFETCH(QString, pattern);
    // Layout: a at 0, clef at 1-2, b at 3, clef at 4-5, cjkB at 6-7, c at 8; positions 2, 5 and 7
    // lie inside a pair.
    const QString text = "a" + clef + "b" + clef + cjkB + "c";
    // A position is inside a pair only when it holds a low half right after a high half; -1 and
    // the size are never inside.
    const auto insidePair = [&](int position) {
        return position > 0 && position < text.size() && text.at(position).isLowSurrogate()
            && text.at(position - 1).isHighSurrogate();
    };
    RegExp regExp(pattern);
    for (int offset = 0; offset <= text.size(); ++offset) {
        // A forward result must not start before the offset; from 2, for example, an empty pattern
        // has to report 3, not 2.
        const int forward = regExp.indexIn(text.constData(), offset, text.size());
        QVERIFY2(forward == -1 || (forward >= offset && !insidePair(forward)),
                 qPrintable(QString("forward from %1: %2").arg(offset).arg(forward)));
        const int backward = regExp.lastIndexIn(text.constData(), offset, text.size());
        // backward >= -1 also rules out the -2 error result, and a hit may not lie past the
        // offset.
        QVERIFY2(backward >= -1 && backward <= offset && !insidePair(backward),
                 qPrintable(QString("backward from %1: %2").arg(offset).arg(backward)));
    }
}

QTEST_GUILESS_MAIN(TestRegExp)

#include "tst_regexp.moc"
