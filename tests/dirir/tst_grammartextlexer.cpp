/*
 * Tests the grammar-driven lexer through CharTextDocument. Each test builds a small grammar from
 * the grammartest helpers, or loads the C grammar from test data, gives a fresh document text and
 * that grammar, and compares the scope runs of a line or the innermost scope name at an offset.
 * init() and cleanup() give every test function and data row its own document, so scopes and
 * multi-line ranges never carry over between tests. Later tests edit the document and check that
 * lexing is lazy, restarts at the changed line and agrees with lexing the same text from scratch.
 * Others check that empty matches, include cycles, slow or uncompilable patterns, a replaced
 * grammar and a destroyed environment all end in a usable state.
 */
#include "dirir/dirir.h"
#include "dirir/lexers/grammartextlexer.h"
#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/lexers/multilinescopedtextrangeset.h"
#include "dirir/lexers/scopedtextrangelist.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/models/chartextdocument.h"
#include "grammartesthelpers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace dirir;
using namespace grammartest;

class TestGrammarTextLexer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void matchRuleWithCaptures();
    void backReferenceEndsAtCapturedText_data();
    void backReferenceEndsAtCapturedText();
    void emptyMatchesDoNotHang_data();
    void emptyMatchesDoNotHang();
    void includeCyclesAndDeepChainsEnd();
    void catastrophicPatternIsGivenUp();
    void invalidPatternIsSkipped();
    void anchorsAndContentNames();
    void capturesWithPatterns();
    void capturesStayInsideTheMatch();
    void lexingLinesAgainAddsNoRanges();
    void editingInsideMultiLineComment();
    void lexingIsLazyAndRestartsAtTheChangedLine();
    void scopesAtRangeEnds();
    void cGrammarOnRealFile();
    void replacedGrammarKeepsDocumentsWorking();
    void environmentGoneLeavesDocumentInert();
    void randomEditsMatchFreshLexing();

private:
    TextGrammar* cGrammar();

    // Recreated by init() before every test function and data row, so each one starts with empty
    // text and no grammar.
    std::unique_ptr<CharTextDocument> document;
};

void TestGrammarTextLexer::init()
{
    document = std::make_unique<CharTextDocument>();
}

void TestGrammarTextLexer::cleanup()
{
    document.reset();
}

TextGrammar* TestGrammarTextLexer::cGrammar()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/grammars/c.tmLanguage"));
    // Returns null when the grammar file is missing. Callers that QVERIFY the result then fail
    // cleanly instead of lexing with no grammar.
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return registerGrammar(file.readAll());
}

void TestGrammarTextLexer::matchRuleWithCaptures()
{
    const QString rule = dict({{QStringLiteral("match"), str(QStringLiteral("(\\w+)(=)(\\d+)"))},
                               {QStringLiteral("name"), str(QStringLiteral("meta.assign"))},
                               {QStringLiteral("captures"), captures({{1, QStringLiteral("variable")},
                                                                      {2, QStringLiteral("keyword.operator")},
                                                                      {3, QStringLiteral("constant.numeric")}})}});
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.t"), {rule}));
    QVERIFY(grammar);
    document->setText(QStringLiteral("a=1 bc=22"));
    document->setLanguageGrammar(grammar);
    // runs() prints each piece of a line as "start-end scopes" and joins them with " | ". The
    // space at 3-4 matches no rule, so it keeps only the root scope source.t.
    QCOMPARE(runs(document.get(), 0),
             QStringLiteral("0-1 source.t meta.assign variable | 1-2 source.t meta.assign keyword.operator | "
                            "2-3 source.t meta.assign constant.numeric | 3-4 source.t | "
                            "4-6 source.t meta.assign variable | 6-7 source.t meta.assign keyword.operator | "
                            "7-9 source.t meta.assign constant.numeric"));
}

void TestGrammarTextLexer::backReferenceEndsAtCapturedText_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");

    // The end is the first later line that is exactly the word after "<<".
    QTest::addRow("heredoc-ends-at-its-own-word")
        << QStringLiteral("<<(\\w+)$") << QStringLiteral("^\\1$") << QStringLiteral("x <<EOT\nEOT2\nEOT\ny") << 2
        << QStringLiteral("0-3 source.t string.heredoc");
    QTest::addRow("heredoc-other-word-stays-inside")
        << QStringLiteral("<<(\\w+)$") << QStringLiteral("^\\1$") << QStringLiteral("x <<EOT\nEOT2\nEOT\ny") << 1
        << QStringLiteral("0-4 source.t string.heredoc");
    QTest::addRow("heredoc-after-end-is-outside")
        << QStringLiteral("<<(\\w+)$") << QStringLiteral("^\\1$") << QStringLiteral("x <<EOT\nEOT2\nEOT\ny") << 3
        << QStringLiteral("0-1 source.t");
    // "." captured and put into the end unescaped matches any character.
    QTest::addRow("captured-text-keeps-pattern-meaning")
        << QStringLiteral("\\[(.)\\]") << QStringLiteral("\\1") << QStringLiteral("[.]abc") << 0
        << QStringLiteral("0-4 source.t string.heredoc | 4-6 source.t");
    // Here the captured "b" becomes the end pattern "b", so the construct ends at the "b" at
    // offset 4 and gives 0-5.
    QTest::addRow("captured-letter-is-literal")
        << QStringLiteral("\\[(.)\\]") << QStringLiteral("\\1") << QStringLiteral("[b]abc") << 0
        << QStringLiteral("0-5 source.t string.heredoc | 5-6 source.t");
}

void TestGrammarTextLexer::backReferenceEndsAtCapturedText()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, expected);
    TextGrammar* grammar =
        registerGrammar(language(QStringLiteral("source.t"), {beginEndRule(begin, end, QStringLiteral("string.heredoc"))}));
    QVERIFY(grammar);
    document->setText(text);
    document->setLanguageGrammar(grammar);
    // Each row compares only its chosen line, so several rows can probe different places in the
    // same text.
    QCOMPARE(runs(document.get(), line), expected);
}

void TestGrammarTextLexer::emptyMatchesDoNotHang_data()
{
    QTest::addColumn<QStringList>("patterns");

    // The empty branch of the alternation lets this rule match zero characters at any position.
    QTest::addRow("empty-match-rule") << QStringList{matchRule(QStringLiteral("(?=a)|"), QStringLiteral("empty"))};
    QTest::addRow("word-boundary") << QStringList{matchRule(QStringLiteral("\\b"), QStringLiteral("boundary"))};
    // Empty begin and end patterns match at every position without consuming anything.
    QTest::addRow("empty-begin-and-empty-end")
        << QStringList{beginEndRule(QString(), QString(), QStringLiteral("nothing"))};
    QTest::addRow("look-ahead-begin-with-empty-end")
        << QStringList{beginEndRule(QStringLiteral("(?=b)"), QStringLiteral("(?=b)"), QStringLiteral("meta.b"))};
    // Every begin opens the same construct again at the same place.
    QTest::addRow("empty-begin-including-itself")
        << QStringList{beginEndRule(QStringLiteral("(?=a)"), QStringLiteral("z"), QStringLiteral("meta.a"),
                                    {includeRule(QStringLiteral("$self"))})};
}

void TestGrammarTextLexer::emptyMatchesDoNotHang()
{
    QFETCH(QStringList, patterns);
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.empty"), patterns));
    QVERIFY(grammar);
    document->setText(QStringLiteral("aab ba\n\nab\nb"));
    document->setLanguageGrammar(grammar);
    document->textLexer()->ensureLexed(0, document->length());
    QCOMPARE(document->scopes()->lastScopedOffset(), document->length());
    QVERIFY(document->scopes()->lineRanges(3));
}

void TestGrammarTextLexer::includeCyclesAndDeepChainsEnd()
{
    // "#a" and "#b" include each other; "#r0" starts a chain of includes far
    // deeper than any real grammar, ending in a match rule.
    QString repository = QStringLiteral("<dict><key>a</key>%1<key>b</key>%2")
                             .arg(dict({{QStringLiteral("patterns"), arr({includeRule(QStringLiteral("#b"))})}}),
                                  dict({{QStringLiteral("patterns"), arr({includeRule(QStringLiteral("#a")),
                                                                          matchRule(QStringLiteral("x"), QStringLiteral("found.x"))})}}));
    const int chain = 200;
    for (int i = 0; i < chain; ++i) {
        // Each rN only includes r(N+1), so the "y" rule sits 200 includes below #r0.
        repository += QStringLiteral("<key>r%1</key>%2").arg(i).arg(includeRule(QStringLiteral("#r%1").arg(i + 1)));
    }
    repository += QStringLiteral("<key>r%1</key>%2</dict>").arg(chain).arg(matchRule(QStringLiteral("y"), QStringLiteral("found.y")));
    TextGrammar* grammar = registerGrammar(
        language(QStringLiteral("source.cycle"),
                 {includeRule(QStringLiteral("#a")), includeRule(QStringLiteral("#r0")), includeRule(QStringLiteral("$self"))},
                 repository));
    QVERIFY(grammar);
    document->setText(QStringLiteral("x y"));
    document->setLanguageGrammar(grammar);
    // The "x" is still found through the a/b cycle. The "y" gets only the root scope, so the deep
    // chain is cut off and the cut is reported in errorText().
    QCOMPARE(runs(document.get(), 0), QStringLiteral("0-1 source.cycle found.x | 1-3 source.cycle"));
    QVERIFY2(lexerOf(document.get())->errorText().contains(QLatin1String("deeper than")),
             qPrintable(lexerOf(document.get())->errorText()));
}

void TestGrammarTextLexer::catastrophicPatternIsGivenUp()
{
    TextGrammar* grammar = registerGrammar(language(
        QStringLiteral("source.slow"),
        {matchRule(QStringLiteral("(\\w+\\s?)+$"), QStringLiteral("slow")), matchRule(QStringLiteral("!"), QStringLiteral("bang"))}));
    QVERIFY(grammar);
    // Each line has 60 word characters followed by "!", so the anchored pattern can never match.
    // Backtracking over such a line grows very fast, and the lexer has to give up on that rule.
    const QString line = QString(QStringLiteral("abcdefghij")).repeated(6) + QLatin1Char('!');
    QStringList lines;
    for (int i = 0; i < 10; ++i) {
        lines << line;
    }
    document->setText(lines.join(QLatin1Char('\n')));
    document->setLanguageGrammar(grammar);
    document->textLexer()->ensureLexed(0, document->length());
    // Lexing still reaches the end of the text and records an error mentioning a failure. The "!"
    // at the end of the last line, index 9, still gets "bang" from the second rule.
    QCOMPARE(document->scopes()->lastScopedOffset(), document->length());
    QVERIFY2(lexerOf(document.get())->errorText().contains(QLatin1String("failed")),
             qPrintable(lexerOf(document.get())->errorText()));
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(9) + line.size() - 1), QStringLiteral("bang"));
}

void TestGrammarTextLexer::invalidPatternIsSkipped()
{
    QString warnings;
    TextGrammar* grammar = registerGrammar(
        language(QStringLiteral("source.bad"), {matchRule(QStringLiteral("(unclosed"), QStringLiteral("never")),
                                                matchRule(QStringLiteral("ok"), QStringLiteral("fine"))}),
        &warnings);
    // The grammar still registers, with the warning passed back through the string given to
    // registerGrammar.
    QVERIFY(grammar);
    QVERIFY2(warnings.contains(QLatin1String("does not compile")), qPrintable(warnings));
    document->setText(QStringLiteral("(unclosed ok"));
    document->setLanguageGrammar(grammar);
    // The uncompilable rule is dropped, so the literal text "(unclosed" stays unscoped over 0-10
    // and "ok" at 10-12 gets "fine".
    QCOMPARE(runs(document.get(), 0), QStringLiteral("0-10 source.bad | 10-12 source.bad fine"));
}

void TestGrammarTextLexer::anchorsAndContentNames()
{
    const QString quoted =
        dict({{QStringLiteral("begin"), str(QStringLiteral("\""))},
              {QStringLiteral("end"), str(QStringLiteral("\""))},
              {QStringLiteral("name"), str(QStringLiteral("string"))},
              {QStringLiteral("contentName"), str(QStringLiteral("string.content"))},
              // "\G" holds only right after the begin match.
              {QStringLiteral("patterns"), arr({matchRule(QStringLiteral("\\Gx"), QStringLiteral("first.x"))})}});
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.q"), {quoted}));
    QVERIFY(grammar);
    document->setText(QStringLiteral("\"xx\" \"x\ny\""));
    document->setLanguageGrammar(grammar);
    // The quotes carry only "string", and contentName applies between them. In the first string
    // only the x right after the quote is first.x, and the second x at 2-3 is plain content.
    QCOMPARE(runs(document.get(), 0),
             QStringLiteral("0-1 source.q string | 1-2 source.q string string.content first.x | "
                            "2-3 source.q string string.content | 3-4 source.q string | 4-5 source.q | "
                            "5-6 source.q string | 6-7 source.q string string.content first.x"));
    QCOMPARE(runs(document.get(), 1), QStringLiteral("0-1 source.q string string.content | 1-2 source.q string"));
}

void TestGrammarTextLexer::capturesWithPatterns()
{
    // The number's text is lexed again: its suffix gets a scope of its own.
    const QString number = dict(
        {{QStringLiteral("match"), str(QStringLiteral("\\d+[uU]?"))},
         {QStringLiteral("captures"),
          dict({{QStringLiteral("0"),
                 dict({{QStringLiteral("name"), str(QStringLiteral("constant.numeric"))},
                       {QStringLiteral("patterns"), arr({matchRule(QStringLiteral("[uU]$"), QStringLiteral("suffix"))})}})}})}});
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.n"), {number}));
    QVERIFY(grammar);
    document->setText(QStringLiteral("12u 7"));
    document->setLanguageGrammar(grammar);
    // Capture 0 covers "12u", and its inner pattern sees only that captured text. So "[uU]$"
    // matches at the "u" even though more text follows on the line, and "7" gets no suffix.
    QCOMPARE(runs(document.get(), 0),
             QStringLiteral("0-2 source.n constant.numeric | 2-3 source.n constant.numeric suffix | 3-4 source.n | "
                            "4-5 source.n constant.numeric"));
}

void TestGrammarTextLexer::capturesStayInsideTheMatch()
{
    // The group lies in a look-ahead, past the (empty) begin match: the rule
    // inside styles that text, and it gets the scope once, not twice.
    const QString declaration = dict({{QStringLiteral("begin"), str(QStringLiteral("(?=(let)\\b)"))},
                                      {QStringLiteral("end"), str(QStringLiteral(";"))},
                                      {QStringLiteral("name"), str(QStringLiteral("meta.var"))},
                                      {QStringLiteral("beginCaptures"), captures({{1, QStringLiteral("storage.type")}})},
                                      {QStringLiteral("patterns"), arr({matchRule(QStringLiteral("let"), QStringLiteral("storage.type"))})}});
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.v"), {declaration}));
    QVERIFY(grammar);
    document->setText(QStringLiteral("let x;"));
    document->setLanguageGrammar(grammar);
    // If both the capture and the inner rule applied, 0-3 would list storage.type twice.
    QCOMPARE(runs(document.get(), 0),
             QStringLiteral("0-3 source.v meta.var storage.type | 3-6 source.v meta.var"));
}

void TestGrammarTextLexer::lexingLinesAgainAddsNoRanges()
{
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    document->setText(QStringLiteral("/* a\nb */ \"c\" {\n}\n"));
    document->setLanguageGrammar(grammar);
    GrammarTextLexer* lexer = lexerOf(document.get());
    // Lexes every line first, so the counts below are taken on a fully lexed document.
    lexer->lexLines(0, document->lineCount());
    const QString first = runs(document.get(), 1);
    const int ranges = document->scopes()->multiLineRanges()->rangeCount();
    // This text gives three multi-line ranges. Later partial relexing must keep exactly that many.
    QCOMPARE(ranges, 3);
    // Lexing lines again (which once added their ranges a second time).
    lexer->lexLines(0, 2);
    QCOMPARE(document->scopes()->multiLineRanges()->rangeCount(), ranges);
    QVERIFY(document->scopes()->multiLineRanges()->multiLineRange(2)->isOpen());
    lexer->lexLines(1, document->lineCount());
    QCOMPARE(document->scopes()->multiLineRanges()->rangeCount(), ranges);
    QCOMPARE(runs(document.get(), 1), first);
}

void TestGrammarTextLexer::editingInsideMultiLineComment()
{
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    document->setText(QStringLiteral("int a; /* one\ntwo\nthree */ int b;\nint c;"));
    document->setLanguageGrammar(grammar);
    const int two = document->offsetFromLine(1);
    QCOMPARE(innermostAt(document.get(), two + 1), QStringLiteral("comment.block.c"));
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2) + 9), QStringLiteral("storage.type.c"));

    // Typing inside the comment keeps it open until its end is found again.
    document->replace(two + 1, 0, QStringLiteral("x"), 0);
    QCOMPARE(document->scopes()->lastScopedOffset(), two);
    QCOMPARE(innermostAt(document.get(), two + 1), QStringLiteral("comment.block.c"));
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2) + 2), QStringLiteral("comment.block.c"));
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2) + 9), QStringLiteral("storage.type.c"));

    // Closing it earlier turns the lines after into code.
    document->replace(two + 4, 0, QStringLiteral("*/"), 0);
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2) + 2), QStringLiteral("source.c"));
    QCOMPARE(runs(document.get(), 3), QStringLiteral("0-3 source.c storage.type.c | 3-6 source.c"));

    // Undoing it opens the comment again over the next line.
    document->replace(two + 4, 2, QString(), 0);
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2) + 2), QStringLiteral("comment.block.c"));
    QCOMPARE(document->scopes()->multiLineRangesAt(two, two).size(), 1);
}

void TestGrammarTextLexer::lexingIsLazyAndRestartsAtTheChangedLine()
{
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << QStringLiteral("int v%1 = %1; /* note */").arg(i);
    }
    document->setText(lines.join(QLatin1Char('\n')));
    document->setLanguageGrammar(grammar);
    QSignalSpy moved(document->scopes(), &TextDocumentScopes::lastScopedOffsetChanged);

    document->textLexer()->ensureLexed(0, document->offsetFromLine(10));
    QCOMPARE(document->scopes()->lastScopedOffset(), document->offsetFromLine(11));
    QVERIFY(document->scopes()->lineRanges(10));
    QVERIFY(!document->scopes()->lineRanges(11));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), document->offsetFromLine(11));

    // Asking again for scopes already there lexes nothing.
    document->textLexer()->ensureLexed(0, document->offsetFromLine(5));
    QCOMPARE(moved.size(), 1);

    // A change forgets the scopes from its line on.
    const int lexedTo = document->scopes()->lastScopedOffset();
    document->replace(document->offsetFromLine(5) + 3, 0, QStringLiteral(" "), 0);
    QCOMPARE(document->scopes()->lastScopedOffset(), document->offsetFromLine(5));
    QCOMPARE(moved.size(), 2);
    QCOMPARE(moved.at(1).at(0).toInt(), lexedTo);
    QVERIFY(document->scopes()->lineRanges(4));
    QVERIFY(!document->scopes()->lineRanges(5));
    QCOMPARE(document->scopes()->scopesAt(document->offsetFromLine(7)), QVector<TextScope*>());
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(7) + 16), QStringLiteral("comment.block.c"));
}

void TestGrammarTextLexer::scopesAtRangeEnds()
{
    TextGrammar* grammar = registerGrammar(language(QStringLiteral("source.e"), {matchRule(QStringLiteral("ab"), QStringLiteral("word"))}));
    QVERIFY(grammar);
    document->setText(QStringLiteral("ab c"));
    document->setLanguageGrammar(grammar);
    document->textLexer()->ensureLexed(0, document->length());
    // At offset 2, just past "ab", the plain query sees only the root, while the second argument
    // also counts the range ending there. At 4, the end of the text, no range ends, so only the
    // root is left.
    QCOMPARE(names(document->scopes()->scopesAt(0)), QStringLiteral("source.e word"));
    QCOMPARE(names(document->scopes()->scopesAt(2)), QStringLiteral("source.e"));
    QCOMPARE(names(document->scopes()->scopesAt(2, true)), QStringLiteral("source.e word"));
    QCOMPARE(names(document->scopes()->scopesAt(4, true)), QStringLiteral("source.e"));
}

void TestGrammarTextLexer::cGrammarOnRealFile()
{
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/c/wordcount.c"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    document->setText(QString::fromUtf8(file.readAll()));
    document->setLanguageGrammar(grammar);
    // Gives the document offset of the first occurrence of text on the line, or -1 when that line
    // does not contain it.
    const auto at = [this](int line, const QString& text) {
        const int column = document->lineText(line).indexOf(text);
        return column < 0 ? -1 : document->offsetFromLine(line) + column;
    };
    QCOMPARE(innermostAt(document.get(), at(1, QStringLiteral("word being"))), QStringLiteral("comment.block.c"));
    QCOMPARE(innermostAt(document.get(), at(2, QStringLiteral("include"))),
             QStringLiteral("keyword.control.directive.include.c"));
    QCOMPARE(innermostAt(document.get(), at(3, QStringLiteral("stdio"))),
             QStringLiteral("string.quoted.other.lt-gt.include.c"));
    QCOMPARE(innermostAt(document.get(), at(5, QStringLiteral("1024"))), QStringLiteral("constant.numeric.c"));
    QCOMPARE(innermostAt(document.get(), at(5, QStringLiteral("longest"))), QStringLiteral("comment.line.double-slash.c"));
    QCOMPARE(innermostAt(document.get(), at(7, QStringLiteral("count_words"))), QStringLiteral("entity.name.function.c"));
    QCOMPARE(innermostAt(document.get(), at(18, QStringLiteral("return"))), QStringLiteral("keyword.control.c"));
    QCOMPARE(innermostAt(document.get(), at(28, QStringLiteral("\\n"))), QStringLiteral("constant.character.escape.c"));
    QCOMPARE(names(document->scopes()->scopesAt(at(28, QStringLiteral("words\\n")))),
             QStringLiteral("source.c meta.block.c string.quoted.double.c"));
    QCOMPARE(innermostAt(document.get(), at(29, QStringLiteral("0"))), QStringLiteral("constant.numeric.c"));
    // The whole file must lex without any error recorded by the lexer.
    QVERIFY(lexerOf(document.get())->errorText().isEmpty());
}

void TestGrammarTextLexer::replacedGrammarKeepsDocumentsWorking()
{
    const QByteArray first = language(QStringLiteral("source.r"), {matchRule(QStringLiteral("a"), QStringLiteral("first.a"))});
    const QByteArray second = language(QStringLiteral("source.r"), {matchRule(QStringLiteral("a"), QStringLiteral("second.a"))});
    TextGrammar* old = registerGrammar(first);
    document->setText(QStringLiteral("a\na\na"));
    document->setLanguageGrammar(old);
    QCOMPARE(innermostAt(document.get(), 0), QStringLiteral("first.a"));
    // The document's grammar is replaced in the environment (a reload); the
    // document keeps lexing with the grammar it has, which stays alive.
    TextGrammar* replacement = registerGrammar(second);
    // Registering a second grammar with the same scope name makes it the one the manager hands
    // out.
    QCOMPARE(DIrir::instance()->grammarManager()->grammarForScope(QStringLiteral("source.r")), replacement);
    QCOMPARE(innermostAt(document.get(), document->offsetFromLine(2)), QStringLiteral("first.a"));
    // A grammar that includes it by scope name sees the new one.
    TextGrammar* outer =
        registerGrammar(language(QStringLiteral("source.outer"), {includeRule(QStringLiteral("source.r"))}));
    document->setLanguageGrammar(outer);
    // The new outer grammar resolves "source.r" at lookup, so it picks up the replacement's
    // second.a.
    QCOMPARE(innermostAt(document.get(), 0), QStringLiteral("second.a"));
}

void TestGrammarTextLexer::environmentGoneLeavesDocumentInert()
{
    TextGrammar* grammar = cGrammar();
    document->setText(QStringLiteral("int a; /* b */"));
    document->setLanguageGrammar(grammar);
    QCOMPARE(innermostAt(document.get(), 0), QStringLiteral("storage.type.c"));
    // Destroys the shared environment while this document still exists. The calls below must still
    // work on the document.
    DIrir::destroy();
    // Its grammars and scopes are gone with it: nothing is lexed any more.
    QCOMPARE(document->languageGrammar(), nullptr);
    QCOMPARE(document->encoding(), nullptr);
    document->setText(QStringLiteral("int b;"));
    document->textLexer()->ensureLexed(0, document->length());
    QCOMPARE(document->scopes()->scopesAt(0), QVector<TextScope*>());
    document->setLanguageGrammar(nullptr);
    // Clearing the grammar with no environment leaves no multi-line ranges behind.
    QCOMPARE(document->scopes()->multiLineRanges()->rangeCount(), 0);
    // The next document brings a new environment up.
    CharTextDocument next;
    next.setText(QStringLiteral("text"));
    QCOMPARE(innermostAt(&next, 0), QStringLiteral("text.plain"));
}

// Random edits, each followed by lexing some way down the document, must
// always leave the scopes that lexing the same text from scratch gives.
void TestGrammarTextLexer::randomEditsMatchFreshLexing()
{
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    // The pieces open and close comments, strings, blocks and macros, add line breaks and escapes.
    // Random edits therefore often open or close constructs that span lines.
    const QStringList pieces = {QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("\""), QStringLiteral("\n"),
                                QStringLiteral("int "), QStringLiteral("x"), QStringLiteral("{"), QStringLiteral("}"),
                                QStringLiteral("// c\n"), QStringLiteral("#define A 1\n"), QStringLiteral("42"),
                                QStringLiteral("f("), QStringLiteral(")"), QStringLiteral("\\")};
    for (quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        CharTextDocument edited;
        edited.setLanguageGrammar(grammar);
        for (int step = 0; step < 700; ++step) {
            const int length = edited.length();
            // One step in three deletes up to 6 characters from a random offset. The others insert
            // a piece anywhere, including at the very end.
            if (length > 0 && random.bounded(3) == 0) {
                const int offset = random.bounded(length);
                edited.replace(offset, random.bounded(std::min(6, length - offset) + 1), QString(), 0);
            } else {
                edited.replace(random.bounded(length + 1), 0, pieces.at(random.bounded(pieces.size())), 0);
            }
            // Lexing only to a random point leaves the document partly lexed, so the next edit
            // hits both lexed and unlexed text.
            edited.textLexer()->ensureLexed(0, random.bounded(edited.length() + 1));

            CharTextDocument fresh;
            fresh.setLanguageGrammar(grammar);
            fresh.setText(edited.text());
            // Only lines before the one holding lastScopedOffset are compared. That line may be
            // only partly lexed.
            const int lexedLines = edited.lineFromOffset(edited.scopes()->lastScopedOffset());
            for (int line = 0; line < lexedLines; ++line) {
                const QString expected = runs(&fresh, line);
                const QString actual = runs(&edited, line);
                // On a mismatch the seed, step and text are logged, so the failing case can be
                // rebuilt.
                if (actual != expected) {
                    qDebug() << "seed" << seed << "step" << step << "line" << line << "text" << edited.text();
                }
                QCOMPARE(actual, expected);
            }
        }
    }
}

QTEST_MAIN(TestGrammarTextLexer)
#include "tst_grammartextlexer.moc"
