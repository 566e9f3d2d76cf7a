/*
 * Tests reading of XML property lists and of the two formats built on them. BasePListParser turns
 * plist XML into QVariant strings, lists and hashes. TmLanguageParser builds TextGrammar rule
 * trees and collects warnings for bad rules, and TmThemeParser builds TextTheme settings and
 * scoped rules. The plist, dict, arr, str and rule helpers from grammartesthelpers compose the XML
 * text, so each case states its input as structure. read and theme wrap one parser call and hand
 * back its error text; each test gets a fresh TextScopeManager from init for the theme parser.
 */
#include "dirir/io/baseplistparser.h"
#include "dirir/io/tmlanguageparser.h"
#include "dirir/io/tmthemeparser.h"
#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/lexers/textscopeselector.h"
#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthemerule.h"
#include "grammartesthelpers.h"

#include <QBuffer>
#include <QtTest>

#include <memory>

using namespace dirir;
using namespace grammartest;

class TestPListReaders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void propertyListValues_data();
    void propertyListValues();
    void badPropertyLists_data();
    void badPropertyLists();
    void grammarRules();
    void grammarCaptureMaps();
    void grammarProblems_data();
    void grammarProblems();
    void grammarWithoutNameIsRefused();
    void colourForms_data();
    void colourForms();
    void fontStyleWords_data();
    void fontStyleWords();
    void generalSettingsAndRules();
    void translucentBackgroundIsComposedOverBlack();
    void themeWithoutNameIsRefused();

private:
    // The error pointer is optional; when given, it receives the parser's error text, which is
    // empty on success.
    QVariant read(const QString& xml, QString* error = nullptr);
    // Wraps the given settings entries in a plist dictionary named "Test", which is why the theme
    // tests expect that name.
    std::unique_ptr<TextTheme> theme(const QStringList& settings, QString* error = nullptr);

    // TmThemeParser takes this by reference, so it must outlive any parser built in a test.
    std::unique_ptr<TextScopeManager> scopes;
};

void TestPListReaders::init()
{
    scopes = std::make_unique<TextScopeManager>();
}

void TestPListReaders::cleanup()
{
    scopes.reset();
}

QVariant TestPListReaders::read(const QString& xml, QString* error)
{
    BasePListParser parser;
    const QVariant value = parser.readPropertyList(xml.toUtf8());
    if (error) {
        *error = parser.errorText();
    }
    return value;
}

std::unique_ptr<TextTheme> TestPListReaders::theme(const QStringList& settings, QString* error)
{
    TmThemeParser parser(*scopes);
    std::unique_ptr<TextTheme> result = parser.parseData(
        plist(dict({{QStringLiteral("name"), str(QStringLiteral("Test"))}, {QStringLiteral("settings"), arr(settings)}}))
            .toUtf8());
    if (error) {
        *error = parser.errorText();
    }
    return result;
}

// Only strings, arrays and dictionaries yield values; other kinds are dropped from arrays and
// dictionaries alike. A repeated key keeps its last value, and a key left without a value at the
// end is dropped. A 200000-character string must come back whole.
void TestPListReaders::propertyListValues_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QVariant>("expected");

    // The text holds markup characters, so this row checks that they come back as plain text.
    QTest::addRow("string") << plist(str(QStringLiteral("a <b>"))) << QVariant(QStringLiteral("a <b>"));
    QTest::addRow("array-of-strings") << plist(arr({str("a"), str("b")})) << QVariant(QVariantList{"a", "b"});
    // Values of other kinds are left out, and the array goes on after them.
    QTest::addRow("array-skips-integer")
        << plist(arr({str("a"), QStringLiteral("<integer>5</integer>"), str("b")})) << QVariant(QVariantList{"a", "b"});
    QTest::addRow("dict-keeps-last-of-repeated-key")
        << plist(dict({{"k", str("first")}, {"k", str("second")}})) << QVariant(QVariantHash{{"k", "second"}});
    QTest::addRow("dict-leaves-out-other-kinds")
        << plist(dict({{"n", QStringLiteral("<real>1.5</real>")}, {"t", QStringLiteral("<true/>")}, {"s", str("x")}}))
        << QVariant(QVariantHash{{"s", "x"}});
    QTest::addRow("key-without-value-at-end")
        << plist(QStringLiteral("<dict><key>a</key><string>1</string><key>b</key></dict>")) << QVariant(QVariantHash{{"a", "1"}});
    QTest::addRow("nested") << plist(dict({{"list", arr({dict({{"x", str("y")}})})}}))
                            << QVariant(QVariantHash{{"list", QVariantList{QVariantHash{{"x", "y"}}}}});
    QTest::addRow("huge-string") << plist(str(QString(200000, QLatin1Char('z')))) << QVariant(QString(200000, QLatin1Char('z')));
}

// Success also requires an empty error text.
void TestPListReaders::propertyListValues()
{
    QFETCH(QString, xml);
    QFETCH(QVariant, expected);
    QString error;
    QCOMPARE(read(xml, &error), expected);
    QCOMPARE(error, QString());
}

void TestPListReaders::badPropertyLists_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("error");

    QTest::addRow("root-not-plist") << QStringLiteral("<dict><key>a</key><string>b</string></dict>")
                                    << QStringLiteral("line 1: Start element not found!");
    QTest::addRow("truncated") << QStringLiteral("<plist>\n<dict><key>a</key><string>b")
                               << QStringLiteral("line 2: Premature end of document.");
    QTest::addRow("not-xml") << QStringLiteral("{\"json\": true}") << QStringLiteral("line 1: Start tag expected.");
    QTest::addRow("value-instead-of-key") << plist(QStringLiteral("<dict><string>a</string></dict>"))
                                          << QStringLiteral("line 2: Expected key while parsing");
    QTest::addRow("key-instead-of-value") << plist(QStringLiteral("<dict><key>a</key><key>b</key></dict>"))
                                          << QStringLiteral("line 2: Expected value while parsing");
    // Found by fuzzing: a root of a kind the reader skips gave no value and no error.
    QTest::addRow("root-of-unknown-kind") << plist(QStringLiteral("<dic/>"))
                                          << QStringLiteral("Expected value while parsing");
    QTest::addRow("nested-too-deep") << plist(QStringLiteral("<array>").repeated(5000))
                                     << QStringLiteral("line 2: Elements nest deeper than 256 levels.");
}

// Every failure must give a null QVariant along with its error text.
void TestPListReaders::badPropertyLists()
{
    QFETCH(QString, xml);
    QFETCH(QString, error);
    QString actual;
    QCOMPARE(read(xml, &actual), QVariant());
    QCOMPARE(actual, error);
}

// The root rule should take the scope name and keep the three patterns in order. The include text
// stays literal as "#group", and the begin/end rule keeps its nested pattern. A repository entry
// holding patterns becomes a group rule.
void TestPListReaders::grammarRules()
{
    const QString repository = dict({{QStringLiteral("group"), dict({{QStringLiteral("patterns"), arr({matchRule("x", "x.name")})}})}});
    TmLanguageParser parser;
    std::unique_ptr<TextGrammar> grammar = parser.parseData(language(
        QStringLiteral("source.r"),
        {matchRule(QStringLiteral("m"), QStringLiteral("match.name")), includeRule(QStringLiteral("#group")),
         beginEndRule(QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("angle"), {matchRule("i", "inner")})},
        repository));
    QVERIFY2(grammar, qPrintable(parser.errorText()));
    QCOMPARE(parser.warnings(), QStringList());
    QCOMPARE(grammar->scopeName, QStringLiteral("source.r"));
    QCOMPARE(grammar->name, QStringLiteral("Test"));
    QCOMPARE(grammar->rootRule->type, int(TextGrammarRule::RootType));
    QCOMPARE(grammar->rootRule->name, QStringLiteral("source.r"));
    QCOMPARE(int(grammar->rootRule->patterns.size()), 3);
    const TextGrammarRule* match = grammar->rootRule->patterns.at(0).get();
    QCOMPARE(match->type, int(TextGrammarRule::MatchType));
    QCOMPARE(match->regExp->pattern(), QStringLiteral("m"));
    QCOMPARE(grammar->rootRule->patterns.at(1)->include, QStringLiteral("#group"));
    const TextGrammarRule* angle = grammar->rootRule->patterns.at(2).get();
    QCOMPARE(angle->type, int(TextGrammarRule::BeginEndType));
    QCOMPARE(angle->endPattern, QStringLiteral(">"));
    QCOMPARE(angle->patterns.at(0)->name, QStringLiteral("inner"));
    QVERIFY(grammar->repositoryRule(QStringLiteral("group")));
    QCOMPARE(grammar->repositoryRule(QStringLiteral("group"))->type, int(TextGrammarRule::GroupType));
}

void TestPListReaders::grammarCaptureMaps()
{
    // "captures" fills both maps; "beginCaptures" and "endCaptures" win.
    const QString rule = dict({{QStringLiteral("begin"), str(QStringLiteral("(a)(b)"))},
                               {QStringLiteral("end"), str(QStringLiteral("(c)(d)"))},
                               {QStringLiteral("captures"), captures({{1, "both.one"}, {2, "both.two"}})},
                               {QStringLiteral("beginCaptures"), captures({{2, "begin.two"}})},
                               {QStringLiteral("endCaptures"), captures({{1, "end.one"}})}});
    TmLanguageParser parser;
    std::unique_ptr<TextGrammar> grammar = parser.parseData(language(QStringLiteral("source.cap"), {rule}));
    QVERIFY(grammar);
    const TextGrammarRule* parsed = grammar->rootRule->patterns.at(0).get();
    // Group 1 comes from captures, and group 2 is overridden by beginCaptures to begin.two.
    QCOMPARE(parsed->captures, (QMap<int, QString>{{1, "both.one"}, {2, "begin.two"}}));
    // Group 1 is overridden by endCaptures to end.one, and group 2 falls back to captures as
    // both.two.
    QCOMPARE(parsed->endCaptures, (QMap<int, QString>{{1, "end.one"}, {2, "both.two"}}));
}

// Each row is one faulty rule placed at patterns[0], paired with the single warning it should
// raise. The warning names the rule by that path.
void TestPListReaders::grammarProblems_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("warning");

    QTest::addRow("invalid-pattern") << matchRule(QStringLiteral("a(b"), QStringLiteral("x"))
                                     << QStringLiteral("Pattern of rule patterns[0] does not compile: end pattern with unmatched parenthesis");
    QTest::addRow("invalid-end-pattern") << beginEndRule(QStringLiteral("a"), QStringLiteral("[b"), QStringLiteral("x"))
                                         << QStringLiteral("End pattern of rule patterns[0] does not compile: premature end of char-class");
    QTest::addRow("begin-without-end") << dict({{QStringLiteral("begin"), str(QStringLiteral("a"))}})
                                       << QStringLiteral("Rule patterns[0] has a begin but no end");
    QTest::addRow("rule-not-a-dict") << str(QStringLiteral("just text")) << QStringLiteral("Rule patterns[0] is not a dictionary");
    QTest::addRow("match-not-a-string") << dict({{QStringLiteral("match"), arr({str("a")})}})
                                        << QStringLiteral("match of rule patterns[0] is not a string");
    QTest::addRow("patterns-not-an-array")
        << dict({{QStringLiteral("patterns"), str(QStringLiteral("x"))}}) << QStringLiteral("patterns[0].patterns is not an array");
    QTest::addRow("capture-not-a-number")
        << dict({{QStringLiteral("match"), str(QStringLiteral("a"))}, {QStringLiteral("captures"), dict({{"one", dict({})}})}})
        << QStringLiteral("Capture one of rule patterns[0] is not a group number");
}

// Only one warning is expected, and the valid rule after the broken one must still be parsed,
// which shows that parsing went on.
void TestPListReaders::grammarProblems()
{
    QFETCH(QString, rule);
    QFETCH(QString, warning);
    TmLanguageParser parser;
    // The grammar is still made; the broken rule never matches.
    std::unique_ptr<TextGrammar> grammar =
        parser.parseData(language(QStringLiteral("source.p"), {rule, matchRule(QStringLiteral("ok"), QStringLiteral("ok"))}));
    QVERIFY(grammar);
    QCOMPARE(parser.warnings(), QStringList{warning});
    QCOMPARE(grammar->rootRule->patterns.back()->name, QStringLiteral("ok"));
}

// A grammar with a scope but no name is refused with a line-prefixed error. A file that cannot be
// read also gives null, with some error text.
void TestPListReaders::grammarWithoutNameIsRefused()
{
    TmLanguageParser parser;
    const QByteArray data = plist(dict({{QStringLiteral("scopeName"), str(QStringLiteral("source.x"))}})).toUtf8();
    QCOMPARE(parser.parseData(data).get(), nullptr);
    QCOMPARE(parser.errorText(), QStringLiteral("line 2: Name or scope is empty. Cannot parse language!"));
    QCOMPARE(parser.parseFile(QStringLiteral("/nonexistent/x.tmLanguage")).get(), nullptr);
    QVERIFY(!parser.errorText().isEmpty());
}

// Eight hex digits are read as red, green, blue and then alpha, unlike QColor's alpha-first form,
// so #11223380 has alpha 0x80. Three digits are each doubled, so #f0a gives FF, 00, AA. Names go
// through QColor, and anything else gives an invalid colour.
void TestPListReaders::colourForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");

    QTest::addRow("rgb-with-alpha-last") << "#11223380" << QColor(0x11, 0x22, 0x33, 0x80);
    QTest::addRow("six-digits") << "#A0B1C2" << QColor(0xA0, 0xB1, 0xC2);
    QTest::addRow("three-digits") << "#f0a" << QColor(0xFF, 0x00, 0xAA);
    QTest::addRow("colour-name") << "red" << QColor(Qt::red);
    QTest::addRow("not-a-colour") << "#12345" << QColor();
    QTest::addRow("nine-characters-not-hex") << "#zzzzzzzz" << QColor();
    QTest::addRow("empty") << "" << QColor();
}

void TestPListReaders::colourForms()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    QCOMPARE(TmThemeParser::parseColor(text), expected);
}

// Each style word is found anywhere in the text, in any order and with any separator.
void TestPListReaders::fontStyleWords_data()
{
    QTest::addColumn<QString>("fontStyle");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::addRow("bold-and-italic") << "bold italic" << true << true << false;
    QTest::addRow("underline-then-bold") << "underline bold" << true << false << true;
    QTest::addRow("empty") << "" << false << false << false;
    QTest::addRow("any-separator") << "italic,underline" << false << true << true;
}

void TestPListReaders::fontStyleWords()
{
    QFETCH(QString, fontStyle);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    std::unique_ptr<TextTheme> parsed =
        theme({dict({{"scope", str("keyword")}, {"settings", dict({{"fontStyle", str(fontStyle)}})}})});
    QVERIFY(parsed);
    QCOMPARE(parsed->ruleCount(), 1);
    QCOMPARE(parsed->rule(0)->bold, bold);
    QCOMPARE(parsed->rule(0)->italic, italic);
    QCOMPARE(parsed->rule(0)->underline, underline);
}

// An entry with settings but no name or scope sets theme-wide values and does not become a rule,
// so only two rules result. A scope with a comma gives two selector alternatives, and a rule with
// no background keeps an invalid one.
void TestPListReaders::generalSettingsAndRules()
{
    std::unique_ptr<TextTheme> parsed = theme({
        dict({{"settings", dict({{"foreground", str("#010203")}, {"caret", str("#040506")}, {"lineHighlight", str("nonsense")},
                                 {"tagsOptions", str("stippled_underline")}})}}),
        // Only a name: a rule, with an empty selector that matches anything.
        dict({{"name", str("Named")}, {"settings", dict({{"foreground", str("#0A0B0C")}})}}),
        dict({{"name", str("Keyword")}, {"scope", str("keyword, storage")}, {"comment", str("ignored")},
              {"settings", dict({{"foreground", str("#FF0000")}, {"background", str("#00FF00")}})}}),
    });
    QVERIFY(parsed);
    QCOMPARE(parsed->name, QStringLiteral("Test"));
    QCOMPARE(parsed->foreground, QColor(1, 2, 3));
    QCOMPARE(parsed->caret, QColor(4, 5, 6));
    // An unreadable colour keeps the one a new theme has.
    QCOMPARE(parsed->lineHighlight, QColor(0x99, 0x99, 0x99));
    QCOMPARE(parsed->tagsOptions, QStringLiteral("stippled_underline"));
    QCOMPARE(parsed->ruleCount(), 2);
    QCOMPARE(parsed->rule(0)->name, QStringLiteral("Named"));
    QCOMPARE(parsed->rule(0)->selector->text(), QString());
    QCOMPARE(parsed->rule(1)->selector->alternatives().size(), 2);
    QCOMPARE(parsed->rule(1)->foreground, QColor(Qt::red));
    QCOMPARE(parsed->rule(1)->background, QColor(Qt::green));
    QVERIFY(!parsed->rule(0)->background.isValid());
}

// #FF804080 has alpha 0x80 (128) over black, so each channel is scaled by 128/255. That gives
// 255→128, 128→64.25→64 and 64→32.1→32, and the result is opaque.
void TestPListReaders::translucentBackgroundIsComposedOverBlack()
{
    std::unique_ptr<TextTheme> parsed = theme({dict({{"settings", dict({{"background", str("#FF804080")}})}})});
    QVERIFY(parsed);
    QCOMPARE(parsed->background.alpha(), 255);
    QCOMPARE(parsed->background.red(), 128);
    QCOMPARE(parsed->background.green(), 64);
    QCOMPARE(parsed->background.blue(), 32);
}

void TestPListReaders::themeWithoutNameIsRefused()
{
    TmThemeParser parser(*scopes);
    QCOMPARE(parser.parseData(plist(dict({{"settings", arr({})}})).toUtf8()).get(), nullptr);
    QCOMPARE(parser.errorText(), QStringLiteral("line 2: Name is empty. Cannot parse theme!"));
    QCOMPARE(parser.parseData("<plist><dict><key>name</key><string>Cut").get(), nullptr);
    QCOMPARE(parser.errorText(), QStringLiteral("line 1: Premature end of document."));
}

QTEST_GUILESS_MAIN(TestPListReaders)
#include "tst_plistreaders.moc"
