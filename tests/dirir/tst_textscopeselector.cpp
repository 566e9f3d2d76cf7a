/*
 * Checks how TextScopeManager turns dot-separated names into 16-bit atom ids and caches one
 * TextScope per name, and how scopePath splits a space-separated stack into scopes. It also checks
 * how TextScopeSelector scores such a stack, where -1 means no match, and how DynamicVariables
 * returns the value whose selector scores highest. A fresh manager for each test function keeps
 * the asserted ids exact.
 */
#include "dirir/dynamicvariables.h"
#include "dirir/lexers/textscope.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/lexers/textscopeselector.h"

#include <QtTest>

#include <memory>

using namespace dirir;

class TestTextScopeSelector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void atomsAreInternedInOrderOfUse();
    void scopePathKeepsEmptyParts();
    void tooManyAtomsShareOneId();
    void selectorScores_data();
    void selectorScores();
    void longerSelectorOfOneScopeScoresHigher();
    void dynamicVariablesPickTheBestScore();

private:
    // init recreates this before every test function, so ids restart after the wildcard's 0
    // whatever order the tests run in.
    std::unique_ptr<TextScopeManager> scopes;
};

void TestTextScopeSelector::init()
{
    scopes = std::make_unique<TextScopeManager>();
}

void TestTextScopeSelector::cleanup()
{
    scopes.reset();
}

void TestTextScopeSelector::atomsAreInternedInOrderOfUse()
{
    QCOMPARE(scopes->wildcardAtom(), quint16(0));
    QCOMPARE(scopes->atomName(0), QStringLiteral("*"));
    // Even the empty name yields a scope object, and that object counts toward scopeCount below.
    TextScope* empty = scopes->scope(QString());
    QCOMPARE(empty->atomCount(), 0);
    TextScope* c = scopes->scope(QStringLiteral("source.c"));
    // "source" takes 1 and "c" takes 2; "source.js" then reuses 1 and only "js" takes the new id
    // 3.
    QCOMPARE(c->atoms(), (QVector<quint16>{1, 2}));
    QCOMPARE(scopes->scope(QStringLiteral("source.js"))->atoms(), (QVector<quint16>{1, 3}));
    QCOMPARE(scopes->scope(QStringLiteral("source.c")), c);
    QCOMPARE(scopes->scopeCount(), 3);
}

void TestTextScopeSelector::scopePathKeepsEmptyParts()
{
    // The two spaces leave an empty part, which maps to the empty-named scope instead of being
    // dropped.
    const QVector<TextScope*> path = scopes->scopePath(QStringLiteral("source.c  comment"));
    QCOMPARE(path.size(), 3);
    QCOMPARE(path.at(0)->name(), QStringLiteral("source.c"));
    QCOMPARE(path.at(1), scopes->scope(QString()));
    QCOMPARE(path.at(2)->name(), QStringLiteral("comment"));
}

void TestTextScopeSelector::tooManyAtomsShareOneId()
{
    // A hostile grammar with more distinct atoms than ids must not wrap
    // around onto the wildcard.
    for (int i = 0; i < 70000; ++i) {
        scopes->atom(QStringLiteral("a%1").arg(i));
    }
    // 70000 distinct names exceed the 16-bit range, so late new names get overflowAtom instead of
    // a wrapped id, while early names keep theirs: a5 is 6 because the wildcard is 0 and a0 is 1.
    QCOMPARE(scopes->atom(QStringLiteral("one.more")), TextScopeManager::overflowAtom());
    QCOMPARE(scopes->atom(QStringLiteral("a5")), quint16(6));
    TextScopeSelector selector(QStringLiteral("*"), *scopes);
    QVERIFY(selector.score({scopes->scope(QStringLiteral("a69999"))}) >= 0);
}

void TestTextScopeSelector::selectorScores_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("scopes");
    QTest::addColumn<double>("score");

    // Innermost scope "comment.block.c" (3 atoms): its atoms weigh 1/8, 1/4, 1/2.
    QTest::addRow("first-atom") << "comment" << "source.c comment.block.c" << 0.125;
    // The first two atoms match: 0.125 + 0.25 = 0.375; adding "c" gives 0.875.
    QTest::addRow("two-atoms") << "comment.block" << "source.c comment.block.c" << 0.375;
    QTest::addRow("whole-scope") << "comment.block.c" << "source.c comment.block.c" << 0.875;
    QTest::addRow("wildcard-atom") << "comment.*" << "source.c comment.block.c" << 0.375;
    // This innermost scope has two atoms, weighing 1/4 and 1/2, and its "*" accepts "block": 0.25
    // + 0.5 = 0.75.
    QTest::addRow("wildcard-in-scope") << "comment.block" << "source.c comment.*" << 0.75;
    QTest::addRow("more-atoms-than-scope") << "comment.block.c.extra" << "source.c comment.block.c" << -1.0;
    QTest::addRow("other-atom") << "comment.line" << "source.c comment.block.c" << -1.0;
    // The outer scope sits deeper in the stack: its atoms weigh far less.
    QTest::addRow("outer-scope") << "source.c" << "source.c comment.block.c" << 0.03125 + 0.0625;
    // "comment" hits the innermost scope for 1/8 and "source" hits the outermost of three for
    // 1/256; the middle scope adds nothing.
    QTest::addRow("path-in-order") << "source comment" << "source.c meta.block.c comment.block.c" << 0.125 + 0.00390625;
    QTest::addRow("path-out-of-order") << "comment source" << "source.c comment.block.c" << -1.0;
    QTest::addRow("best-alternative") << "string, comment.block" << "source.c comment.block.c" << 0.375;
    QTest::addRow("empty-selector-matches-anything") << "" << "source.c" << 0.0;
    QTest::addRow("no-scopes") << "source" << "" << -1.0;
}

void TestTextScopeSelector::selectorScores()
{
    QFETCH(QString, selector);
    QFETCH(QString, scopes);
    QFETCH(double, score);
    const TextScopeSelector scopeSelector(selector, *this->scopes);
    // The local string shadows the member, hence this->scopes; an empty string becomes a stack
    // with no entries.
    const QVector<TextScope*> stack = scopes.isEmpty() ? QVector<TextScope*>() : this->scopes->scopePath(scopes);
    QCOMPARE(scopeSelector.score(stack), score);
}

void TestTextScopeSelector::longerSelectorOfOneScopeScoresHigher()
{
    const QVector<TextScope*> stack{scopes->scope(QStringLiteral("source.c"))};
    const TextScopeSelector first(QStringLiteral("source"), *scopes);
    const TextScopeSelector both(QStringLiteral("source.c"), *scopes);
    QVERIFY(first.score(stack) >= 0);
    // "source.c" also matches atom "c", so it must score strictly above "source".
    QVERIFY(both.score(stack) > first.score(stack));
}

void TestTextScopeSelector::dynamicVariablesPickTheBestScore()
{
    DynamicVariables variables(*scopes);
    variables.setVariable(QStringLiteral("MARK"), QStringLiteral("plain"));
    variables.setVariable(QStringLiteral("MARK"), QStringLiteral("c"), QStringLiteral("source.c"));
    variables.setVariable(QStringLiteral("MARK"), QStringLiteral("comment"), QStringLiteral("source.c comment"));
    variables.setVariable(QStringLiteral("MARK"), QStringLiteral("also c"), QStringLiteral("source.c, source.c++"));
    const auto at = [this, &variables](const QString& stack) {
        return variables.variable(QStringLiteral("MARK"), scopes->scopePath(stack));
    };
    // Equal scores: the one added last wins.
    QCOMPARE(at(QStringLiteral("source.c")), QStringLiteral("also c"));
    // "source.c comment" matches because "comment" is the first atom of comment.line, and it
    // outscores the one-scope selectors.
    QCOMPARE(at(QStringLiteral("source.c comment.line")), QStringLiteral("comment"));
    QCOMPARE(at(QStringLiteral("source.js")), QStringLiteral("plain"));
    QVERIFY(!variables.hasVariable(QStringLiteral("OTHER"), scopes->scopePath(QStringLiteral("source.c"))));
    // An unknown name gives a null string, not merely an empty one.
    QVERIFY(variables.variable(QStringLiteral("OTHER"), {}).isNull());
}

QTEST_GUILESS_MAIN(TestTextScopeSelector)
#include "tst_textscopeselector.moc"
