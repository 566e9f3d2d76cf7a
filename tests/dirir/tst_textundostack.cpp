/*
 * Tests TextUndoStack as it is driven through a CharTextDocument and one or more
 * TextEditorControllers. replace() records TextChange steps, which merge when their coalesce ids
 * allow and the edits are adjacent. Undo groups gather changes into a ChangeGroup or a
 * MergableChangeGroup step. Caret and selection moves made by controllers become selection steps
 * among the text steps, which soft undo and redo walk without touching text. The persisted flag is
 * true only while the current position is the saved one. Each test gets a new document, and the
 * stack pointer is borrowed from it and nulled before the document goes.
 */
#include "dirir/models/changes/changegroup.h"
#include "dirir/models/changes/mergablechangegroup.h"
#include "dirir/models/changes/textchange.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::caretsOf;

namespace {

// One replace() call: remove length characters at offset, insert text, and pass coalesceId to the
// stack.
struct Edit
{
    int offset;
    int length;
    QString text;
    int coalesceId;
};

} // namespace

// Registers the list type so it can be a QTest data column.
Q_DECLARE_METATYPE(QList<Edit>)

class TestTextUndoStack : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void coalescing_data();
    void coalescing();
    void typingAndBackspaceMergeIntoOneChange();
    void insertionBeforeAnEarlierOneKeepsTheTextBetween();
    void undoResetsCoalescing();
    void newChangeAfterUndoDropsRedo();
    void persistedFollowsSaveAndUndo();
    void persistedBecomesUnreachable();
    void groupActions_data();
    void groupActions();
    void nestedGroupsFoldIntoTheirParent();
    void discardedGroupRecordsNothing();
    void collectionOffDeletesChanges();
    void groupToString();
    void softUndoStopsAtDocumentChange();
    void hardUndoRevertsSelectionStepsFirst();
    void hardRedoReplaysSelectionStepsThenChange();
    void clearForgetsEverything();
    void mergableGroupRestoresSelections();
    void mergableGroupFoldsChangesItReaches();
    void randomCoalescedEditsUndoAndRedo();
    void randomMultiCaretStepsUndoAndRedo();
    void editCoalescedIntoTheSavedStepIsNotSaved_data();
    void editCoalescedIntoTheSavedStepIsNotSaved();
    void undoRevertsCaretMovesMadeAfterAnUndo();
    void redoDoesNotGoBackBehindCaretMoves();
    void caretMovesAfterSoftUndoDoNotComeBack();
    void noOpReplacementKeepsSavedStateAndRedo_data();
    void noOpReplacementKeepsSavedStateAndRedo();
    void flattenedGroupKeepsTheCaretRestore();
    void typingOfTwoControllersStaysApart();

private:
    std::unique_ptr<CharTextDocument> document;
    TextUndoStack* stack = nullptr;
};

void TestTextUndoStack::init()
{
    document = std::make_unique<CharTextDocument>();
    stack = document->textUndoStack();
}

void TestTextUndoStack::cleanup()
{
    stack = nullptr;
    document.reset();
}

void TestTextUndoStack::coalescing_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<int>("expectedSteps");
    // Equal non-zero ids merge when adjacent, 0 never merges, different ids stay apart, and -1
    // merges with the previous step whatever its id.
    QTest::addRow("same-id-adjacent-merge") << QList<Edit>{{0, 0, "a", 5}, {1, 0, "b", 5}} << 1;
    QTest::addRow("id-zero-never-merges") << QList<Edit>{{0, 0, "a", 0}, {1, 0, "b", 0}} << 2;
    QTest::addRow("different-ids-stay-apart") << QList<Edit>{{0, 0, "a", 5}, {1, 0, "b", 6}} << 2;
    QTest::addRow("minus-one-merges-with-any") << QList<Edit>{{0, 0, "a", 0}, {1, 0, "b", -1}} << 1;
    // After "abcdef", "a" at 0 gives "aabcdef". The "b" at 6 is nowhere near that insertion, so id
    // 5 alone does not merge them: 3 steps.
    QTest::addRow("same-id-far-apart-stay-apart") << QList<Edit>{{0, 0, "abcdef", 0}, {0, 0, "a", 5}, {6, 0, "b", 5}} << 3;
    // "abc" plus "x" at 2 gives "abxc". Deleting offset 1 removes "b", right before the "x", and
    // it merges because of the same id 5: 2 steps.
    QTest::addRow("backspace-before-insertion-merges") << QList<Edit>{{0, 0, "abc", 0}, {2, 0, "x", 5}, {1, 1, "", 5}} << 2;
}

void TestTextUndoStack::coalescing()
{
    QFETCH(QList<Edit>, edits);
    QFETCH(int, expectedSteps);
    for (const Edit& edit : edits) {
        document->replace(edit.offset, edit.length, edit.text, edit.coalesceId);
    }
    QCOMPARE(stack->changeCount(), expectedSteps);
    // Undoing exactly expectedSteps steps must reach empty text, so each merged step has to hold
    // all that it merged.
    for (int i = 0; i < expectedSteps; ++i) {
        stack->undo(nullptr, false);
    }
    QCOMPARE(document->text(), QString());
}

void TestTextUndoStack::typingAndBackspaceMergeIntoOneChange()
{
    document->replace(0, 0, QStringLiteral("a"), 7);
    document->replace(1, 0, QStringLiteral("b"), 7);
    auto* change = dynamic_cast<TextChange*>(stack->changeAt(0));
    QVERIFY(change);
    // The merged insertion of "ab" is one change at offset 0 with length 2 and no removed text.
    QCOMPARE(change->offset(), 0);
    QCOMPARE(change->length(), 2);
    QCOMPARE(change->text(), QString());
    // Backspacing over "b" with the same id shrinks the change to length 1 instead of adding a
    // step.
    document->replace(1, 1, QString(), 7);
    QCOMPARE(stack->changeCount(), 1);
    QCOMPARE(change->length(), 1);
    QCOMPARE(change->toString(), QStringLiteral("SingleTextChange:0:1:"));
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
}

void TestTextUndoStack::insertionBeforeAnEarlierOneKeepsTheTextBetween()
{
    // Merging "x" at 5 with a later "yyy" at 3 once made one change that did
    // not hold the two characters between them, so undo deleted them.
    document->setText(QStringLiteral("abcdefgh"));
    document->replace(5, 0, QStringLiteral("x"), 9);
    document->replace(3, 0, QStringLiteral("yyy"), 9);
    QCOMPARE(document->text(), QStringLiteral("abcyyydexfgh"));
    // The first undo must remove only "yyy" and the second only "x", so "de" between them survives
    // both.
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("abcdexfgh"));
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("abcdefgh"));
}

void TestTextUndoStack::undoResetsCoalescing()
{
    document->replace(0, 0, QStringLiteral("a"), 0);
    document->replace(1, 0, QStringLiteral("b"), 5);
    stack->undo(nullptr, false);
    // An undo resets the last coalesce id to 0. "c" with id 5 therefore starts its own step, and
    // one undo leaves "a".
    QCOMPARE(stack->lastCoalesceId(), 0);
    document->replace(1, 0, QStringLiteral("c"), 5);
    QCOMPARE(stack->changeCount(), 2);
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("a"));
}

void TestTextUndoStack::newChangeAfterUndoDropsRedo()
{
    document->replace(0, 0, QStringLiteral("a"), 0);
    document->replace(1, 0, QStringLiteral("b"), 0);
    stack->undo(nullptr, false);
    QVERIFY(stack->findRedoChange(nullptr));
    document->replace(1, 0, QStringLiteral("c"), 0);
    // Recording "c" after an undo drops the pending redo of "b". The count stays 2, and redo has
    // nothing left, so the text stays "ac".
    QCOMPARE(stack->findRedoChange(nullptr), nullptr);
    QCOMPARE(stack->changeCount(), 2);
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("ac"));
}

void TestTextUndoStack::persistedFollowsSaveAndUndo()
{
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    QSignalSpy spy(document.get(), &TextDocument::persistedChanged);
    document->setPersisted(true);
    document->replace(0, 0, QStringLiteral("a"), 0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    // Each caret move is recorded as a selection step after the text step, so a soft controller
    // undo reverts only the move.
    controller.moveCaretToOffset(1, false);
    controller.moveCaretToOffset(0, false);
    controller.undo(true);
    QCOMPARE(spy.size(), 1);  // selection steps never touch the saved state
    // The hard stack undo removes the insertion and returns to the saved empty text, which emits
    // persistedChanged(true).
    stack->undo(nullptr, false);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QVERIFY(document->isPersisted());
}

void TestTextUndoStack::persistedBecomesUnreachable()
{
    document->replace(0, 0, QStringLiteral("a"), 0);
    // The saved state is "a". Undoing leaves it, and recording "b" drops the redo that led back to
    // it, so no later state can be the saved one.
    document->setPersisted(true);
    stack->undo(nullptr, false);
    QVERIFY(!document->isPersisted());
    document->replace(0, 0, QStringLiteral("b"), 0);
    QVERIFY(!document->isPersisted());
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
    QVERIFY(!document->isPersisted());
}

void TestTextUndoStack::groupActions_data()
{
    QTest::addColumn<bool>("mergable");
    QTest::addColumn<int>("changes");
    // expectedAction is argument 2 of undoGroupEnded: 0 when a single change is recorded on its
    // own, 1 when the group is dropped, 2 when it is recorded as a group. A mergable group is
    // recorded even when empty.
    QTest::addColumn<int>("expectedAction");
    QTest::addColumn<int>("expectedSteps");
    QTest::addRow("one-change-recorded-by-itself") << false << 1 << 0 << 1;
    QTest::addRow("empty-group-dropped") << false << 0 << 1 << 0;
    QTest::addRow("two-changes-recorded-as-group") << false << 2 << 2 << 1;
    QTest::addRow("empty-mergable-group-recorded") << true << 0 << 2 << 1;
    QTest::addRow("mergable-with-one-change-recorded") << true << 1 << 2 << 1;
}

void TestTextUndoStack::groupActions()
{
    QFETCH(bool, mergable);
    QFETCH(int, changes);
    QFETCH(int, expectedAction);
    QFETCH(int, expectedSteps);
    QSignalSpy ended(stack, &TextUndoStack::undoGroupEnded);
    // nullptr opens a plain group; otherwise the new MergableChangeGroup object is passed in.
    document->beginUndoGroup(mergable ? new MergableChangeGroup(nullptr) : nullptr);
    for (int i = 0; i < changes; ++i) {
        // Each insertion of "ab" goes at the current end, offset i*2.
        document->replace(i * 2, 0, QStringLiteral("ab"), 0);
    }
    document->endUndoGroup(0);
    QCOMPARE(ended.last().at(2).toInt(), expectedAction);
    QCOMPARE(stack->changeCount(), expectedSteps);
    // An empty step leaves the document in its saved state.
    QCOMPARE(document->isPersisted(), changes == 0);
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
}

void TestTextUndoStack::nestedGroupsFoldIntoTheirParent()
{
    document->beginUndoGroup();
    document->replace(0, 0, QStringLiteral("a"), 0);
    document->beginUndoGroup();
    document->replace(1, 0, QStringLiteral("b"), 0);
    document->replace(2, 0, QStringLiteral("c"), 0);
    // The inner group is closed with false and folds into the outer one. The outer true flag
    // flattens it, so all three text changes sit directly in one ChangeGroup.
    document->endUndoGroup(0, false);
    document->endUndoGroup(0, true);
    QCOMPARE(stack->changeCount(), 1);
    auto* group = dynamic_cast<ChangeGroup*>(stack->changeAt(0));
    QVERIFY(group);
    QCOMPARE(group->size(), 3);  // flattened
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("abc"));
}

void TestTextUndoStack::discardedGroupRecordsNothing()
{
    QSignalSpy ended(stack, &TextUndoStack::undoGroupEnded);
    document->beginUndoGroup();
    document->replace(0, 0, QStringLiteral("a"), 0);
    // Discarding keeps the text but records no step, and reports action 1 like a dropped empty
    // group.
    document->discardUndoGroup();
    QCOMPARE(stack->changeCount(), 0);
    QCOMPARE(document->text(), QStringLiteral("a"));  // nothing is reverted
    QCOMPARE(ended.last(), QVariantList({0, false, 1}));
    const int endings = ended.size();
    document->discardUndoGroup();  // no group open: nothing happens
    QCOMPARE(ended.size(), endings);
}

void TestTextUndoStack::collectionOffDeletesChanges()
{
    // With collection off the edit still applies and line data still counts two lines for "a\nb",
    // but no step is recorded.
    document->setCollectionActive(false);
    document->replace(0, 0, QStringLiteral("a\nb"), 0);
    QCOMPARE(document->text(), QStringLiteral("a\nb"));
    QCOMPARE(stack->changeCount(), 0);
    QCOMPARE(document->lineDataManager()->lineCount(), 2);
    document->setCollectionActive(true);
    document->replace(0, 0, QStringLiteral("x"), 0);
    QCOMPARE(stack->changeCount(), 1);
}

void TestTextUndoStack::groupToString()
{
    document->beginUndoGroup();
    document->replace(0, 0, QStringLiteral("a"), 0);
    document->replace(1, 0, QStringLiteral("\n"), 0);  // a group of line data and text
    document->endUndoGroup(0, false);
    QCOMPARE(stack->changeAt(0)->toString(),
             QStringLiteral("ChangeGroup(2/3)\n - 0: SingleTextChange:0:1:\n - 1: ChangeGroup(2/2)\n"
                            " - 0: LineDataListTextChange(1,0,1)\n - 1: SingleTextChange:1:1:\n\n"));
}

void TestTextUndoStack::softUndoStopsAtDocumentChange()
{
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("abcdef"), 0);
    // moveCaretToOffset and addCaretAtOffset each record a selection step after the text step.
    controller.moveCaretToOffset(2, false);
    controller.addCaretAtOffset(4);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2 4:4"));
    controller.undo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
    controller.undo(true);  // back to where the caret followed the inserted text
    QCOMPARE(caretsOf(&controller), QStringLiteral("6:6"));
    controller.undo(true);  // the next step is the text: a soft undo leaves it
    QCOMPARE(document->text(), QStringLiteral("abcdef"));
    // Two soft redos replay both selection steps and bring back both carets.
    controller.redo(true);
    controller.redo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2 4:4"));
}

void TestTextUndoStack::hardUndoRevertsSelectionStepsFirst()
{
    TextEditorController first(nullptr);
    TextEditorController second(nullptr);
    first.setTextDocument(document.get());
    second.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("abcdef"), 0);
    first.moveCaretToOffset(1, false);
    second.moveCaretToOffset(5, false);
    first.moveCaretToOffset(3, false);
    // One hard undo reverts the caret steps of both controllers and then the text step, and both
    // carets end at 0:0.
    stack->undo(nullptr, false);
    QCOMPARE(caretsOf(&first), QStringLiteral("0:0"));
    QCOMPARE(caretsOf(&second), QStringLiteral("0:0"));
    QCOMPARE(document->text(), QString());
}

void TestTextUndoStack::hardRedoReplaysSelectionStepsThenChange()
{
    TextEditorController first(nullptr);
    TextEditorController second(nullptr);
    first.setTextDocument(document.get());
    second.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("abcdef"), 0);
    first.moveCaretToOffset(1, false);
    second.moveCaretToOffset(5, false);
    document->replace(0, 0, QStringLiteral("X"), 0);
    // The first hard undo takes "X" and the second takes "abcdef" together with the caret moves
    // recorded after it.
    stack->undo(nullptr, false);
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("abcdef"));
    QCOMPARE(caretsOf(&first), QStringLiteral("6:6"));  // followed the text in again
    stack->redo(nullptr, false);  // the carets of 1 and 5, moved by the "X" before them
    QCOMPARE(caretsOf(&first), QStringLiteral("2:2"));
    QCOMPARE(caretsOf(&second), QStringLiteral("6:6"));
    QCOMPARE(document->text(), QStringLiteral("Xabcdef"));
}

void TestTextUndoStack::clearForgetsEverything()
{
    QSignalSpy persisted(document.get(), &TextDocument::persistedChanged);
    document->replace(0, 0, QStringLiteral("a"), 5);
    document->setPersisted(true);
    document->beginUndoGroup();
    // clear() drops the steps, the open group level, the last coalesce id and the saved state, and
    // emits persistedChanged(false).
    stack->clear();
    QCOMPARE(stack->changeCount(), 0);
    QCOMPARE(stack->undoGroupLevel(), 0);
    QCOMPARE(stack->lastCoalesceId(), 0);
    QVERIFY(!document->isPersisted());
    QCOMPARE(persisted.last().at(0).toBool(), false);
    document->endUndoGroup(0);  // the group went with the history
    // With no steps left, undo has nothing to revert and "a" stays.
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("a"));
}

void TestTextUndoStack::mergableGroupRestoresSelections()
{
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->setText(QStringLiteral("one two"));
    controller.moveCaretToOffset(3, false);
    controller.addCaretAtOffset(7);
    // Typing "!" at carets 3 and 7 inserts at 3 and then at 8, which shifted by the first "!",
    // giving "one! two!" with carets 4 and 9.
    controller.replaceSelection(QStringLiteral("!"));
    QCOMPARE(document->text(), QStringLiteral("one! two!"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("4:4 9:9"));
    auto* group = dynamic_cast<MergableChangeGroup*>(stack->changeAt(stack->changeIndex() - 1));
    QVERIFY(group);
    QVERIFY(group->toString().startsWith(QLatin1String("Complex::ChangeGroup(2/2)")));
    // Undoing the mergable step restores both the text and the carets from before it, and redo
    // restores the carets after it.
    controller.undo();
    QCOMPARE(document->text(), QStringLiteral("one two"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("3:3 7:7"));
    controller.redo();
    QCOMPARE(document->text(), QStringLiteral("one! two!"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("4:4 9:9"));
}

void TestTextUndoStack::mergableGroupFoldsChangesItReaches()
{
    // Three separate insertions, then one deletion reaching over all of them:
    // the group keeps one change holding the original text in between.
    document->setText(QStringLiteral("0123456789"));
    document->beginMergableUndoGroup(nullptr);
    document->replace(2, 0, QStringLiteral("a"), 0);  // 01a23456789
    document->replace(6, 0, QStringLiteral("b"), 0);  // 01a234b56789
    document->replace(10, 0, QStringLiteral("c"), 0); // 01a234b567c89
    document->replace(0, 0, QStringLiteral("z"), 0);  // z01a234b567c89, before the others
    QCOMPARE(document->text(), QStringLiteral("z01a234b567c89"));
    document->replace(2, 8, QStringLiteral("-"), 0);  // deletes "1a234b56"
    QCOMPARE(document->text(), QStringLiteral("z0-7c89"));
    document->endUndoGroup(0);
    auto* group = dynamic_cast<MergableChangeGroup*>(stack->changeAt(stack->changeIndex() - 1));
    QVERIFY(group);
    // The deletion of 2..10 covers "a" and "b", which fold with it into one change at 2 that
    // removed "123456" of the first text and inserted one character. "z" and "c" stay separate,
    // making three.
    QCOMPARE(group->textChangeCount(), 3);
    QCOMPARE(group->textChangeAt(1)->toString(), QStringLiteral("SingleTextChange:2:1:123456"));
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("0123456789"));
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("z0-7c89"));
}

void TestTextUndoStack::randomCoalescedEditsUndoAndRedo()
{
    // Edits with a few coalesce ids at nearby places merge into steps; every
    // recorded step must restore exactly the text it started from.
    QRandomGenerator random(1234);
    QStringList states{QString()};
    const QString alphabet = QStringLiteral("ab \n");
    int caret = 0;
    for (int i = 0; i < 2000; ++i) {
        const int length = document->length();
        // One edit in ten jumps the caret at random. Otherwise each edit continues from the last
        // caret, as typing does, so merges really happen.
        if (random.bounded(10) == 0) {
            caret = random.bounded(length + 1);
        }
        caret = std::min(caret, length);
        int offset = caret;
        int removed = 0;
        QString text;
        switch (random.bounded(4)) {
        case 0: // backspace
            offset = std::max(caret - 1, 0);
            removed = caret - offset;
            break;
        case 1: // delete forwards
            removed = std::min(2, length - caret);
            break;
        default:
            text = alphabet.at(random.bounded(alphabet.size()));
            break;
        }
        // Id 5 is drawn three times in six so equal ids come up often, while 0 and -1 cover the
        // never-merge and merge-with-any cases.
        const int ids[] = {0, 5, 5, 5, 6, -1};
        const int id = ids[random.bounded(6)];
        const int before = stack->changeIndex();
        document->replace(offset, removed, text, id);
        caret = offset + text.size();
        // If the edit merged into the current step, the state that step ends at is overwritten.
        // Otherwise exactly one new step must exist.
        if (stack->changeIndex() == before) {
            states.last() = document->text();
        } else {
            QCOMPARE(stack->changeIndex(), before + 1);
            states << document->text();
        }
    }
    // The last state is the current text, so undo checks start one before it, and redo then walks
    // forward to the end.
    for (int i = states.size() - 2; i >= 0; --i) {
        stack->undo(nullptr, false);
        QCOMPARE(document->text(), states.at(i));
    }
    for (int i = 1; i < states.size(); ++i) {
        stack->redo(nullptr, false);
        QCOMPARE(document->text(), states.at(i));
    }
}

void TestTextUndoStack::randomMultiCaretStepsUndoAndRedo()
{
    // Several carets typing, deleting and replacing inside one mergable group
    // per step (nested groups included); undo and redo restore each state.
    QRandomGenerator random(99);
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->setText(QStringLiteral("alpha beta\ngamma delta\nepsilon zeta eta theta"));
    QStringList states{document->text()};
    for (int step = 0; step < 200; ++step) {
        const int length = document->length();
        auto ranges = std::make_unique<TextRangeSet>(document.get());
        // One to four ranges, each with its caret within 3 characters of its anchor, clamped into
        // 0..length.
        const int count = 1 + random.bounded(4);
        for (int i = 0; i < count; ++i) {
            const int anchor = random.bounded(length + 1);
            const int caret = std::clamp(anchor + random.bounded(7) - 3, 0, length);
            ranges->addRange(anchor, caret);
        }
        // The controller is handed the pointer, so the unique_ptr releases it.
        controller.changeAndGiveTextSelection(ranges.release());
        // Everything in one outer step goes into one mergable group, so each hard undo below
        // reverts exactly one recorded state.
        document->beginMergableUndoGroup(&controller);
        const int rounds = 1 + random.bounded(3);
        for (int round = 0; round < rounds; ++round) {
            const QStringList texts{"", "x", "yz\n", "", "\n"};
            if (random.bounded(3) == 0) {
                // A nested mergable group, as a command inside a command.
                controller.replaceSelection(texts.at(random.bounded(texts.size())));
            } else {
                // Extend every caret one to the left (a backspace) and delete.
                TextSelection* selection = controller.textSelection();
                // The copy is made through the base class, so it is a plain TextRangeSet rather
                // than a TextSelection.
                auto extended = std::make_unique<TextRangeSet>(static_cast<const TextRangeSet&>(*selection));
                for (int i = 0; i < extended->rangeCount(); ++i) {
                    TextRange& range = extended->range(i);
                    // Only empty ranges not at offset 0 grow one character to the left; ranges
                    // that already select text are deleted as they are.
                    if (range.isEmpty() && range.caret() > 0) {
                        range.setCaret(range.caret() - 1);
                    }
                }
                extended->processChangesIfReady();
                document->replaceRangeSet(*extended, texts.at(random.bounded(texts.size())));
                controller.changeAndGiveTextSelection(extended.release());
            }
        }
        document->endUndoGroup(0);
        states << document->text();
    }
    for (int i = states.size() - 2; i >= 0; --i) {
        controller.undo();
        QCOMPARE(document->text(), states.at(i));
    }
    for (int i = 1; i < states.size(); ++i) {
        controller.redo();
        QCOMPARE(document->text(), states.at(i));
    }
}

void TestTextUndoStack::editCoalescedIntoTheSavedStepIsNotSaved_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addRow("typed-at-the-caret") << true;
    QTest::addRow("document-replace") << false;
}

void TestTextUndoStack::editCoalescedIntoTheSavedStepIsNotSaved()
{
    // Text that merged into the step current at the save left the document
    // "saved": no "[*]" and no save question for what was typed after saving.
    QFETCH(bool, typed);
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    // Both ways of typing record "b" into the step that holds "a": through the controller with
    // 196608, or at the document end with id 5.
    const auto type = [&](const QString& text) {
        if (typed) {
            controller.replaceSelection(text, 196608);
        } else {
            document->replace(document->length(), 0, text, 5);
        }
    };
    type(QStringLiteral("a"));
    document->setPersisted(true);
    QSignalSpy persisted(document.get(), &TextDocument::persistedChanged);
    type(QStringLiteral("b"));
    QCOMPARE(document->text(), QStringLiteral("ab"));
    QVERIFY(!document->isPersisted());
    // Exactly one signal, to false, because the step that was saved now also holds "b".
    QCOMPARE(persisted.size(), 1);
    // The saved text "a" is no longer a state of the history.
    stack->undo(nullptr, false);
    QCOMPARE(document->text(), QString());
    QVERIFY(!document->isPersisted());
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("ab"));
    QVERIFY(!document->isPersisted());
}

void TestTextUndoStack::undoRevertsCaretMovesMadeAfterAnUndo()
{
    // A caret move made after an undo was recorded behind the undone edit; the
    // next undo skipped it and left the caret past the end of the text.
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("hello world"), 0);
    controller.moveCaretToOffset(10, false);
    controller.replaceSelection(QStringLiteral("x"), 196608);
    // Undoing the "x" restores "hello world" and the caret 10:10. The move to 5 made afterwards
    // must be reverted by the next hard undo, along with the text, ending at 0:0.
    controller.undo();
    QCOMPARE(caretsOf(&controller), QStringLiteral("10:10"));
    controller.moveCaretToOffset(5, false);
    controller.undo();
    QCOMPARE(document->text(), QString());
    QCOMPARE(caretsOf(&controller), QStringLiteral("0:0"));
    controller.redo();
    QCOMPARE(document->text(), QStringLiteral("hello world"));
    // The second redo brings back "x" at 10 and leaves the caret after it at 11.
    controller.redo();
    QCOMPARE(document->text(), QStringLiteral("hello worlxd"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("11:11"));
}

void TestTextUndoStack::redoDoesNotGoBackBehindCaretMoves()
{
    // A hard redo moved the controller's position back behind a caret move
    // already made, so the next soft redo applied an old selection again.
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("hello world"), 0);
    controller.moveCaretToOffset(10, false);
    controller.replaceSelection(QStringLiteral("x"), 196608);
    controller.undo();
    controller.moveCaretToOffset(5, false);
    controller.redo();
    QCOMPARE(document->text(), QStringLiteral("hello worlxd"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("11:11"));
    // After the hard redo, neither a soft redo nor a soft undo may move the caret from 11:11 to an
    // older selection.
    controller.redo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("11:11"));
    controller.undo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("11:11"));
}

void TestTextUndoStack::caretMovesAfterSoftUndoDoNotComeBack()
{
    // A selection undone softly stayed in the history as done once the next
    // edit was recorded, and a later soft undo applied it once more.
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("abcdef"), 0);
    // Each call hands the controller a new one-range selection, which records a selection step.
    const auto select = [&](int anchor, int caret) {
        auto* ranges = new TextRangeSet(document.get());
        ranges->addRange(anchor, caret);
        controller.changeAndGiveTextSelection(ranges);
    };
    select(2, 2);
    select(2, 4);
    controller.undo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
    // The edit is recorded after the soft undo, while selection 2:4 is undone.
    document->replace(0, 0, QStringLiteral("X"), 0);
    controller.undo();
    QCOMPARE(document->text(), QStringLiteral("abcdef"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
    // The soft undo reaches the caret that followed the "abcdef" insertion. The two soft redos
    // then stop at 2:2 and never bring back 2:4.
    controller.undo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("6:6"));
    controller.redo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
    controller.redo(true);
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
}

void TestTextUndoStack::noOpReplacementKeepsSavedStateAndRedo_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("carets");
    // In every row the replacement text equals what is already there, and carets gives the
    // expected carets afterwards.
    QTest::addRow("nothing-at-a-bare-caret") << "1:1" << "" << "1:1";
    QTest::addRow("same-text-over-a-selection") << "1:3" << "bc" << "3:3";
    QTest::addRow("same-text-at-two-ranges") << "0:1 3:4" << "a" << "1:1 4:4";
}

void TestTextUndoStack::noOpReplacementKeepsSavedStateAndRedo()
{
    // A replacement that changed nothing marked the document modified and
    // dropped the steps that could be redone.
    QFETCH(QString, selection);
    QFETCH(QString, text);
    QFETCH(QString, carets);
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    // "abca" is saved while the "!" step is undone, so a redo is pending when the no-op
    // replacements run.
    document->replace(0, 0, QStringLiteral("abca"), 0);
    document->replace(4, 0, QStringLiteral("!"), 0);
    stack->undo(nullptr, false);
    document->setPersisted(true);
    auto* ranges = new TextRangeSet(document.get());
    for (const QString& range : selection.split(QLatin1Char(' '))) {
        // Each "anchor:caret" pair becomes one range.
        ranges->addRange(range.section(QLatin1Char(':'), 0, 0).toInt(), range.section(QLatin1Char(':'), 1, 1).toInt());
    }
    controller.changeAndGiveTextSelection(ranges);
    QSignalSpy persisted(document.get(), &TextDocument::persistedChanged);

    controller.replaceSelection(text, 196608);
    // Replacing "bc" at 1 with "bc" is also a no-op. Together with the controller call, it must
    // leave the saved state, emit no signal and keep the redo of "!".
    document->replace(1, 2, QStringLiteral("bc"), 0);
    QCOMPARE(document->text(), QStringLiteral("abca"));
    QCOMPARE(caretsOf(&controller), carets);
    QVERIFY(document->isPersisted());
    QCOMPARE(persisted.size(), 0);
    stack->redo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("abca!"));
}

void TestTextUndoStack::flattenedGroupKeepsTheCaretRestore()
{
    // Flattening a group dissolved the merged group of a replacement in it,
    // and with it the selection that its undo restores.
    TextEditorController controller(nullptr);
    controller.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("abcd"), 0);
    auto* selection = new TextRangeSet(document.get());
    selection->addRange(1, 3);
    controller.changeAndGiveTextSelection(selection);
    controller.beginUndoGroup();
    // The replacement runs inside a controller group that is closed flattened. Undo still restores
    // selection 1:3, and redo puts the caret after the "x" at 2.
    controller.replaceSelection(QStringLiteral("x"));
    controller.endUndoGroup(0, true);
    QCOMPARE(document->text(), QStringLiteral("axd"));
    controller.undo();
    QCOMPARE(document->text(), QStringLiteral("abcd"));
    QCOMPARE(caretsOf(&controller), QStringLiteral("1:3"));
    controller.redo();
    QCOMPARE(caretsOf(&controller), QStringLiteral("2:2"));
}

void TestTextUndoStack::typingOfTwoControllersStaysApart()
{
    // Typing of a second controller merged into the first one's step: one
    // undo took both away, and a redo gave the first controller the second's carets.
    TextEditorController first(nullptr);
    TextEditorController second(nullptr);
    first.setTextDocument(document.get());
    second.setTextDocument(document.get());
    document->replace(0, 0, QStringLiteral("1234"), 0);
    first.moveCaretToOffset(3, false);
    second.moveCaretToOffset(1, false);
    // "a" goes in at 3, making "123a4". Then "b" goes in at 1, before it, making "1b23a4", and
    // each controller's typing is its own step.
    first.replaceSelection(QStringLiteral("a"), 196608);
    second.replaceSelection(QStringLiteral("b"), 196608);
    QCOMPARE(document->text(), QStringLiteral("1b23a4"));
    // Each of the second controller's undos takes one step: first "b", then "a".
    second.undo();
    QCOMPARE(document->text(), QStringLiteral("123a4"));
    second.undo();
    QCOMPARE(document->text(), QStringLiteral("1234"));
    first.redo();
    first.redo();
    QCOMPARE(document->text(), QStringLiteral("1b23a4"));
    // After both redos, "a" sits at 4 behind the "b", so the first caret is 5 and the second is 2.
    QCOMPARE(caretsOf(&first), QStringLiteral("5:5"));
    QCOMPARE(caretsOf(&second), QStringLiteral("2:2"));
}

QTEST_MAIN(TestTextUndoStack)
#include "tst_textundostack.moc"
