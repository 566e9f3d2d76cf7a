/*
 * Checks CommaPresentation, which shows the SentencePairs rows in two editor widgets, sources in
 * one and translations in the other, each row followed by its side's separator. Changes made to
 * the pairs must reach the editors as edits, and the user's edits made through the editors'
 * controllers must fold back into the rows. A typed separator or line break splits a row, and a
 * removed separator joins two rows. Every test ends in checkInStep, the shared invariant. The undo
 * tests check that only the user's own edits are undone, and a seeded random run mixes all of
 * these operations.
 */
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/commapresentation.h"
#include "documents/sentencepairs.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// Source-side separator, one UTF-16 unit, so "ab，cd，" places a0 b1 ，2 c3 d4 ，5.
const QString cn = QStringLiteral("\uFF0C");
// Translation-side separator, two units; the Arabic comma alone is ordinary text, as
// translationEditsFoldBack shows.
const QString mn = QStringLiteral("\u060C ");

} // namespace

// The comma presentation: the sentences reach the editors as edits, and what
// the user types in the editors is folded back into the sentences.
class tst_CommaPresentation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsEachSideWithItsSeparator();
    void dictatedSentenceIsAnEditAtTheEnd();
    void translationGoesWhereItsSentenceStands();
    void sourceEditsFoldBack_data();
    void sourceEditsFoldBack();
    void translationEditsFoldBack_data();
    void translationEditsFoldBack();
    void spaceSeparatorKeepsWordGaps();
    void typedSentenceAtTheEndStaysOpenUntilDictationCloses();
    void userEditsCountAsEdits();
    void undoGoesBackThroughTheUsersEditsOnly();
    void editBeforeTheUsersEditIsAStepOfItsOwn();
    void inactivePresentationFollowsNothing();
    void randomEditsKeepEditorsAndSentencesInStep_data();
    void randomEditsKeepEditorsAndSentencesInStep();

private:
    void setAll(const QStringList &sources, const QStringList &translations);
    // The user replaces [offset, offset + removed) of an editor by text.
    void userEdit(CommaPresentation::Side side, int offset, int removed, const QString &text);
    void checkInStep();

    std::unique_ptr<SentencePairs> pairs;
    std::unique_ptr<dirir::TextEditorWidget> source;
    std::unique_ptr<dirir::TextEditorWidget> translation;
    // Holds raw pointers to the other three, so cleanup resets it first, before the objects it
    // points at.
    std::unique_ptr<CommaPresentation> presentation;
};

void tst_CommaPresentation::init()
{
    pairs = std::make_unique<SentencePairs>();
    source = std::make_unique<dirir::TextEditorWidget>();
    translation = std::make_unique<dirir::TextEditorWidget>();
    presentation = std::make_unique<CommaPresentation>(pairs.get(), source.get(), translation.get());
    // The first separator goes to the source editor and the second to the translation editor.
    presentation->setSeparators(cn, mn);
    // While inactive the presentation follows no changes; see inactivePresentationFollowsNothing.
    presentation->setActive(true);
}

void tst_CommaPresentation::cleanup()
{
    presentation.reset();
    translation.reset();
    source.reset();
    pairs.reset();
}

void tst_CommaPresentation::setAll(const QStringList &sources, const QStringList &translations)
{
    pairs->setAll(sources, translations);
}

void tst_CommaPresentation::userEdit(CommaPresentation::Side side, int offset, int removed, const QString &text)
{
    dirir::TextEditorWidget *editor = side == CommaPresentation::Source ? source.get() : translation.get();
    editor->controller()->replace(offset, removed, text, 0);
}

void tst_CommaPresentation::checkInStep()
{
    // Each editor must hold exactly what the presentation would now build from the rows.
    QCOMPARE(source->text(), presentation->expectedText(CommaPresentation::Source));
    QCOMPARE(translation->text(), presentation->expectedText(CommaPresentation::Translation));
    QCOMPARE(pairs->sources().size(), pairs->translations().size());
    for (auto side : {CommaPresentation::Source, CommaPresentation::Translation}) {
        const QStringList &texts = side == CommaPresentation::Source ? pairs->sources() : pairs->translations();
        int offset = 0;
        for (int row = 0; row < pairs->size(); ++row) {
            // A line break would split the sentence in the saved file.
            QVERIFY(!texts.at(row).contains(QLatin1Char('\n')));
            // offsetOfRow must be the running sum of earlier texts and marks; for sources "ab",
            // "cd" with "，", row 1 starts at 2 + 1 = 3.
            QCOMPARE(presentation->offsetOfRow(side, row), offset);
            offset += texts.at(row).size() + presentation->markAfter(side, row).size();
            // Only the last row may lack a mark: the open sentence typed at the end.
            if (row + 1 < pairs->size())
                QVERIFY(!presentation->markAfter(side, row).isEmpty());
        }
    }
}

void tst_CommaPresentation::buildsEachSideWithItsSeparator()
{
    setAll({"第一句", "第二句"}, {"ᠨᠢᠭᠡ", "ᠬᠣᠶᠠᠷ"});
    QCOMPARE(source->text(), QStringLiteral("第一句") + cn + QStringLiteral("第二句") + cn);
    QCOMPARE(translation->text(), QStringLiteral("ᠨᠢᠭᠡ") + mn + QStringLiteral("ᠬᠣᠶᠠᠷ") + mn);
    // The caret waits at the end, where dictation goes on.
    QCOMPARE(source->controller()->textSelection()->constRange(0).caret(), source->text().size());
    // Mongolian recognition: the sides exchange their separators.
    presentation->setSeparators(mn, cn);
    // setSeparators alone rebuilds the text with the exchanged separator, without a new setAll.
    QCOMPARE(source->text(), QStringLiteral("第一句") + mn + QStringLiteral("第二句") + mn);
}

// Before, every sentence replaced the whole text (and the user's edits in it).
void tst_CommaPresentation::dictatedSentenceIsAnEditAtTheEnd()
{
    setAll({"ab", "cd"}, {"", ""});
    dirir::TextEditorController *controller = source->controller();
    // The user corrects the first sentence and leaves the caret there.
    controller->moveCaretToOffset(1, false);
    controller->replaceSelection(QStringLiteral("X"), 0);
    // The user's edit reaches the rows at once, before any dictation arrives.
    QCOMPARE(pairs->sources(), (QStringList{"aXb", "cd"}));
    pairs->append(QStringLiteral("ef"));
    QCOMPARE(source->text(), QStringLiteral("aXb") + cn + "cd" + cn + "ef" + cn);
    // The caret was put at 1 and X typed, leaving it at 2; the append at the end does not move it.
    QCOMPARE(controller->textSelection()->constRange(0).caret(), 2);
    checkInStep();
    // A caret at the end follows the next sentence.
    controller->moveCaretToOffset(source->text().size(), false);
    pairs->append(QStringLiteral("gh"));
    QCOMPARE(controller->textSelection()->constRange(0).caret(), source->text().size());
}

void tst_CommaPresentation::translationGoesWhereItsSentenceStands()
{
    setAll({"ab", "cd", "ef"}, {"", "", ""});
    const SentencePairs::SentenceId id = pairs->idAt(1);
    // The two zeros are edit counts. Nothing has been edited yet, so the translation is placed. In
    // userEditsCountAsEdits a count that no longer matches gives SourceChanged instead.
    QCOMPARE(pairs->placeTranslation(id, QStringLiteral("ᠬᠣᠶᠠᠷ"), 0, 0), SentencePairs::Placement::Placed);
    // Empty translations keep their separators, so row 1's text lands between the first and second
    // mn.
    QCOMPARE(translation->text(), mn + QStringLiteral("ᠬᠣᠶᠠᠷ") + mn + mn);
    checkInStep();
}

void tst_CommaPresentation::sourceEditsFoldBack_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QStringList>("newSources");
    QTest::addColumn<QStringList>("newTranslations");

    // "ab，cd，" with translations "ta" and "tc".
    const QStringList abcd{"ab", "cd"};
    QTest::addRow("typing-inside-a-sentence") << abcd << 1 << 0 << "x" << QStringList{"axb", "cd"}
                                              << QStringList{"ta", "tc"};
    // Typing "，" at 1 splits "ab" into "a" and "b"; the translation stays with the first part and
    // the new row gets an empty one.
    QTest::addRow("separator-splits-the-sentence") << abcd << 1 << 0 << cn << QStringList{"a", "b", "cd"}
                                                   << QStringList{"ta", "", "tc"};
    QTest::addRow("separator-before-a-sentence-makes-a-new-one")
        << abcd << 0 << 0 << QString("z" + cn) << QStringList{"z", "ab", "cd"} << QStringList{"", "ta", "tc"};
    // Removing the separator at 2 joins the rows: sources are concatenated, translations joined
    // with a space.
    QTest::addRow("removed-separator-joins-both-sides") << abcd << 2 << 1 << "" << QStringList{"abcd"}
                                                        << QStringList{"ta tc"};
    QTest::addRow("whole-sentence-with-separator-goes") << abcd << 0 << 3 << "" << QStringList{"cd"}
                                                        << QStringList{"tc"};
    // Removing 1–4 takes "b，c" across a separator, so both rows merge with X in its place.
    QTest::addRow("selection-over-two-sentences-replaced") << abcd << 1 << 3 << "X" << QStringList{"aXd"}
                                                           << QStringList{"ta tc"};
    QTest::addRow("line-break-stands-for-a-separator") << abcd << 1 << 0 << "\n" << QStringList{"a", "b", "cd"}
                                                       << QStringList{"ta", "", "tc"};
    // Offset 6 is the end of the text; each line break in the pasted text starts a new row.
    QTest::addRow("pasted-lines-become-sentences")
        << abcd << 6 << 0 << "x\ny\nz" << QStringList{"ab", "cd", "x", "y", "z"} << QStringList{"ta", "tc", "", "", ""};
    QTest::addRow("everything-deleted") << abcd << 0 << 6 << "" << QStringList{} << QStringList{};
    // The text is "a，b，"; a comma already inside a row is not reread as a separator when the user
    // types after it.
    QTest::addRow("recognised-comma-stays-text")
        << QStringList{"a" + cn + "b"} << 3 << 0 << "x" << QStringList{"a" + cn + "bx"} << QStringList{"ta"};
    // Emptying a row keeps the row and its translation, unlike the open row at the end, which goes
    // when emptied.
    QTest::addRow("sentence-emptied-stays")
        << abcd << 0 << 2 << "" << QStringList{"", "cd"} << QStringList{"ta", "tc"};
}

void tst_CommaPresentation::sourceEditsFoldBack()
{
    QFETCH(QStringList, sources);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QStringList, newSources);
    QFETCH(QStringList, newTranslations);
    QStringList translations;
    for (int i = 0; i < sources.size(); ++i)
        translations << (i == 0 ? "ta" : "tc");
    setAll(sources, translations);
    userEdit(CommaPresentation::Source, offset, removed, inserted);
    QCOMPARE(pairs->sources(), newSources);
    QCOMPARE(pairs->translations(), newTranslations);
    checkInStep();
}

void tst_CommaPresentation::translationEditsFoldBack_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QStringList>("newSources");
    QTest::addColumn<QStringList>("newTranslations");

    // "ta، tc، " beside "ab，cd，".
    QTest::addRow("typing-in-a-translation") << 2 << 0 << "x" << QStringList{"ab", "cd"} << QStringList{"tax", "tc"};
    // The text is t0 a1 ،2 space3 t4 c5 ،6 space7. Removing the space at 3 breaks the separator
    // and joins the rows. The leftover comma stays in the joined translation, while the sources
    // join with nothing between.
    QTest::addRow("broken-separator-joins") << 3 << 1 << "" << QStringList{"abcd"}
                                            << QStringList{"ta\u060Ctc"};
    // A full separator typed at 1 splits "ta" into "t" and "a", and the new row's source is empty.
    QTest::addRow("typed-separator-splits") << 1 << 0 << mn << QStringList{"ab", "", "cd"}
                                            << QStringList{"t", "a", "tc"};
    QTest::addRow("half-a-separator-is-text") << 1 << 0 << "\u060C" << QStringList{"ab", "cd"}
                                              << QStringList{"t\u060Ca", "tc"};
}

void tst_CommaPresentation::translationEditsFoldBack()
{
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QStringList, newSources);
    QFETCH(QStringList, newTranslations);
    setAll({"ab", "cd"}, {"ta", "tc"});
    userEdit(CommaPresentation::Translation, offset, removed, inserted);
    QCOMPARE(pairs->sources(), newSources);
    QCOMPARE(pairs->translations(), newTranslations);
    checkInStep();
}

// With the pause mark "add space" the Mongolian sentences are parted by a
// space alone: a space typed between words stays in its sentence, while
// removing a separator still joins two sentences.
void tst_CommaPresentation::spaceSeparatorKeepsWordGaps()
{
    presentation->setSeparators(cn, CommaPresentation::mongolianSeparator(1));
    setAll({"ab", "cd"}, {"ta tb", "tc"});
    QCOMPARE(translation->text(), QStringLiteral("ta tb tc "));
    // The space in " x" stays inside row 0 as a word gap, so there are still two rows.
    userEdit(CommaPresentation::Translation, 2, 0, QStringLiteral(" x"));
    QCOMPARE(pairs->translations(), (QStringList{"ta x tb", "tc"}));
    QCOMPARE(pairs->size(), 2);
    checkInStep();
    // The text is now "ta x tb tc "; offset 7 is the separator after "tb", so removing it joins
    // the rows.
    userEdit(CommaPresentation::Translation, 7, 1, QString());
    QCOMPARE(pairs->sources(), (QStringList{"abcd"}));
    QCOMPARE(pairs->translations(), (QStringList{"ta x tbtc"}));
    checkInStep();
    // A line break still parts them.
    userEdit(CommaPresentation::Translation, 4, 0, QStringLiteral("\n"));
    QCOMPARE(pairs->translations(), (QStringList{"ta x", " tbtc"}));
    checkInStep();
}

void tst_CommaPresentation::typedSentenceAtTheEndStaysOpenUntilDictationCloses()
{
    setAll({"ab"}, {"ta"});
    // end is 3, just after "ab，".
    const int end = source->text().size();
    userEdit(CommaPresentation::Source, end, 0, QStringLiteral("c"));
    userEdit(CommaPresentation::Source, end + 1, 0, QStringLiteral("d"));
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cd"}));
    // The typed row has no separator after it in the source editor, though the translation editor
    // already shows one for it.
    QCOMPARE(source->text(), QStringLiteral("ab") + cn + "cd");
    QCOMPARE(presentation->markAfter(CommaPresentation::Source, 1), QString());
    QCOMPARE(translation->text(), QStringLiteral("ta") + mn + mn);
    checkInStep();
    // A dictated sentence behind it closes it with a separator.
    pairs->append(QStringLiteral("ef"));
    QCOMPARE(source->text(), QStringLiteral("ab") + cn + "cd" + cn + "ef" + cn);
    checkInStep();
    // Deleting the open sentence's text removes it.
    setAll({"ab"}, {"ta"});
    userEdit(CommaPresentation::Source, 3, 0, QStringLiteral("xy"));
    QCOMPARE(pairs->size(), 2);
    // Removing all of the open row's text removes the row itself.
    userEdit(CommaPresentation::Source, 3, 2, QString());
    QCOMPARE(pairs->sources(), QStringList{"ab"});
    checkInStep();
}

// The user's changes are counted: a translation requested before is not
// placed over an edited sentence, and an interim phrase becomes final.
void tst_CommaPresentation::userEditsCountAsEdits()
{
    setAll({"ab"}, {""});
    pairs->append(QStringLiteral("cd"), true);
    QVERIFY(pairs->isInterim(1));
    // The text is "ab，cd，"; offset 5 is just after "d", inside the interim row.
    userEdit(CommaPresentation::Source, 5, 0, QStringLiteral("!"));
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cd!"}));
    QVERIFY(!pairs->isInterim(1));
    QCOMPARE(pairs->sourceEdits(1), 1u);
    // The translation was requested at source edit count 0 and the row is now at 1, so it is
    // refused.
    QCOMPARE(pairs->placeTranslation(pairs->idAt(1), QStringLiteral("t"), 0, 0),
             SentencePairs::Placement::SourceChanged);
}

void tst_CommaPresentation::undoGoesBackThroughTheUsersEditsOnly()
{
    setAll({"ab", "cd"}, {"", ""});
    dirir::TextEditorController *controller = source->controller();
    controller->moveCaretToOffset(1, false);
    controller->replaceSelection(QStringLiteral("X"), 0);
    pairs->append(QStringLiteral("ef"));
    pairs->placeTranslation(pairs->idAt(2), QStringLiteral("te"), 0, 0);
    // Undo reverts only the typed X. The appended row and the placed translation stay, since they
    // came through the pairs and not from the user.
    controller->undo();
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cd", "ef"}));
    QCOMPARE(source->text(), QStringLiteral("ab") + cn + "cd" + cn + "ef" + cn);
    controller->redo();
    QCOMPARE(pairs->sources(), (QStringList{"aXb", "cd", "ef"}));
    checkInStep();
}

// An edit before what the user changed cannot pass under the history: it
// is recorded, and undo meets it first.
void tst_CommaPresentation::editBeforeTheUsersEditIsAStepOfItsOwn()
{
    setAll({"ab", "cd"}, {"", ""});
    dirir::TextEditorController *controller = source->controller();
    // Offset 4 lies between c and d.
    controller->moveCaretToOffset(4, false);
    controller->replaceSelection(QStringLiteral("X"), 0);
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cXd"}));
    // This changes row 0, which lies before the user's edit in row 1.
    pairs->setSource(0, QStringLiteral("abc"));
    QCOMPARE(source->text(), QStringLiteral("abc") + cn + "cXd" + cn);
    // The first undo takes back setSource's change, recorded as its own step; the second takes
    // back the user's X.
    controller->undo();
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cXd"}));
    controller->undo();
    QCOMPARE(pairs->sources(), (QStringList{"ab", "cd"}));
    checkInStep();
}

void tst_CommaPresentation::inactivePresentationFollowsNothing()
{
    setAll({"ab"}, {"ta"});
    presentation->setActive(false);
    pairs->append(QStringLiteral("cd"));
    QCOMPARE(source->text(), QStringLiteral("ab") + cn);
    presentation->setActive(true);
    // Reactivating rebuilds both editors from the current rows.
    QCOMPARE(source->text(), QStringLiteral("ab") + cn + "cd" + cn);
    checkInStep();
}

// The user types, pastes, deletes, undoes and redoes in both editors while
// sentences and translations arrive, are inserted, removed and changed;
// after every step both editors hold exactly the sentences with their
// separators.
void tst_CommaPresentation::randomEditsKeepEditorsAndSentencesInStep_data()
{
    QTest::addColumn<QString>("mongolianSeparator");
    QTest::addRow("arabic-comma") << CommaPresentation::mongolianSeparator(0);
    QTest::addRow("space") << CommaPresentation::mongolianSeparator(1);
}

void tst_CommaPresentation::randomEditsKeepEditorsAndSentencesInStep()
{
    QFETCH(QString, mongolianSeparator);
    presentation->setSeparators(cn, mongolianSeparator);
    // Full separators, a lone Arabic comma, a line break, a space and a piece with a separator
    // inside make splits and joins frequent.
    const QStringList pieces = {"a", "bc", cn, mn, "\n", QStringLiteral("会议"), " ", "\u060C", "x" + cn + "y"};
    // Fixed seeds make every run repeat, so a failing step can be replayed from the printed seed.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        QRandomGenerator random(seed);
        setAll({"ab", "cd", "ef"}, {"ta", "tc", "te"});
        for (int step = 0; step < 700; ++step) {
            const auto side = random.bounded(2) == 0 ? CommaPresentation::Source : CommaPresentation::Translation;
            dirir::TextEditorWidget *editor = side == CommaPresentation::Source ? source.get() : translation.get();
            const int length = editor->text().size();
            // Actions 0–5 insert, 6–8 delete, 9–10 replace, 11–12 undo, 13 redo, 14–18 change the
            // pairs, and the rest move the caret. A failed guard falls through to later branches,
            // so action 6 on an empty editor becomes an undo.
            const int action = random.bounded(20);
            if (action < 6) {
                // bounded(length + 1) lets an insertion land at the very end of the text.
                userEdit(side, random.bounded(length + 1), 0, pieces.at(random.bounded(pieces.size())));
            } else if (action < 9 && length > 0) {
                const int offset = random.bounded(length);
                // offset stays below length and at most min(length - offset, 8) units go, so the
                // range never passes the end; zero units is possible.
                userEdit(side, offset, random.bounded(std::min(length - offset, 8) + 1), QString());
            } else if (action < 11 && length > 0) {
                const int offset = random.bounded(length);
                userEdit(side, offset, random.bounded(std::min(length - offset, 8) + 1),
                         pieces.at(random.bounded(pieces.size())));
            } else if (action < 13) {
                editor->controller()->undo();
            } else if (action < 14) {
                editor->controller()->redo();
            } else if (action < 15) {
                pairs->append(QStringLiteral("s%1").arg(step), random.bounded(2) == 0);
            } else if (action < 16 && pairs->size() > 0) {
                const int row = random.bounded(pairs->size());
                // Passing the row's current edit counts requests the translation as if nothing had
                // changed since.
                pairs->placeTranslation(pairs->idAt(row), QStringLiteral("t%1").arg(step), pairs->sourceEdits(row),
                                        pairs->translationEdits(row));
            } else if (action < 17 && pairs->size() > 0) {
                pairs->setSource(pairs->size() - 1, QStringLiteral("i%1").arg(step));
            } else if (action < 18) {
                pairs->insert(random.bounded(pairs->size() + 1), QStringLiteral("n"), QStringLiteral("m"));
            } else if (action < 19 && pairs->size() > 0) {
                pairs->removeAt(random.bounded(pairs->size()));
            } else {
                editor->controller()->moveCaretToOffset(random.bounded(length + 1), random.bounded(2) == 0);
            }
            checkInStep();
            // A failed QCOMPARE in checkInStep returns only from that helper, so the loop must
            // check and stop here.
            if (QTest::currentTestFailed()) {
                qWarning("seed %u step %d action %d", seed, step, action);
                return;
            }
        }
        // The run went through splits, joins and open sentences.
        QVERIFY(pairs->size() > 1);
    }
}

QTEST_MAIN(tst_CommaPresentation)
#include "tst_commapresentation.moc"
