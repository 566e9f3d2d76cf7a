/*
 * Unit tests for TextEditorController, run with Qt Test. Each slot starts with a new controller
 * from init, which brings its own document, and cleanup destroys it again. The tests drive the
 * controller through commands, caret moves, multi-range replacements, undo groups and the
 * searcher. They read the results back from the document text, from caretsOf, which gives
 * space-separated anchor:caret pairs, and from the undo stack's change count. Each data-driven
 * slot has a _data method that adds named rows and a test method that fetches those rows by column
 * name. The last three slots give the controller other documents and destroy either the controller
 * or the document first, to check which one outlives the other.
 */
#include "dirir/commands/texteditorcommand.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textsearcher.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::caretsOf;

namespace {

// Types its text at every caret, as the typing of the editor does.
class TypeCommand : public TextEditorCommand
{
public:
    explicit TypeCommand(QString text)
        : text(std::move(text))
    {
    }
    // All typing goes through replaceSelection with the same fixed second argument;
    // typedTextCoalesces shows that repeated executions of this command end up as a single undo
    // step.
    void execute(TextEditorController* controller) override { controller->replaceSelection(text, 196608); }
    QString name() const override { return QStringLiteral("type"); }
    QString text;
};

} // namespace

class TestTextEditorController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshControllerOwnsADocument();
    void executeCommandSignalsAroundExecution();
    void moveCaretTo_data();
    void moveCaretTo();
    void moveCaretToSameOffsetRecordsNothing();
    void addCaretAt();
    void replaceSelectionWithThreeCaretsIsOneStep();
    void typedTextCoalesces();
    void replaceMovesTheCaretsAlong();
    void caretsMeetingAfterAReplacementMerge();
    void caretsFollowEditsOfOthers_data();
    void caretsFollowEditsOfOthers();
    void undoGroupsOfTheController();
    void searcherWorksOnTheSelection();
    void statusText_data();
    void statusText();
    void setTextDocumentStartsOver();
    void controllerGoneBeforeDocument();
    void documentGoneBeforeController();

private:
    // Recreated for every test slot in init, with no QObject parent, so this unique_ptr alone
    // decides when the controller dies.
    std::unique_ptr<TextEditorController> controller;
    // Borrowed from the controller: it is valid only while the controller lives and keeps this
    // document.
    TextDocument* document = nullptr;
};

void TestTextEditorController::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
    // Cached so that tests can edit the document directly, past the controller, as another editor
    // would.
    document = controller->textDocument();
}

void TestTextEditorController::cleanup()
{
    // Destroying the controller also destroys the document it created, so the cached pointer is
    // cleared right after and cannot dangle into the next slot.
    controller.reset();
    document = nullptr;
}

void TestTextEditorController::freshControllerOwnsADocument()
{
    QVERIFY(document);
    // A controller built without a parent has no widget, so all of these tests run without any
    // painting.
    QCOMPARE(controller->widget(), nullptr);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:0"));
    QCOMPARE(controller->textSelection()->textDocument(), document);
    // The controller is registered with the document's undo stack, which is where caret and
    // selection steps get recorded against it.
    QVERIFY(document->textUndoStack()->isControllerRegistered(controller.get()));
}

void TestTextEditorController::executeCommandSignalsAroundExecution()
{
    TypeCommand command(QStringLiteral("hi"));
    QStringList log;
    // The lambdas capture by reference, so each log entry holds the document text at the moment
    // its signal fired: empty before execution, "hi" after it.
    connect(controller.get(), &TextEditorController::commandToBeExecuted, this,
            [&](TextEditorCommand* c) { log << QStringLiteral("before %1 '%2'").arg(c->name(), document->text()); });
    connect(controller.get(), &TextEditorController::commandExecuted, this,
            [&](TextEditorCommand* c) { log << QStringLiteral("after %1 '%2'").arg(c->name(), document->text()); });
    connect(controller.get(), &TextEditorController::updateStatusTextSignal, this,
            [&](const QString& text) { log << QStringLiteral("status ") + text.section(QStringLiteral(" | "), -1); });
    controller->executeCommand(&command);
    // The order matters: commandToBeExecuted comes before the edit, commandExecuted after it, and
    // the status update comes last.
    QCOMPARE(log, QStringList({"before type ''", "after type 'hi'", "status type"}));
}

void TestTextEditorController::moveCaretTo_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // "ab\ncde\nf": lines start at 0, 3 and 7.
    QTest::addRow("last-line-start") << -1 << 0 << 7;
    QTest::addRow("line-counted-back") << -2 << 1 << 4;
    QTest::addRow("line-counted-back-too-far") << -9 << 1 << 1;
    QTest::addRow("column-counted-back-from-length-with-newline") << 1 << -1 << 6;
    QTest::addRow("column-past-line-end-clamped") << 0 << 10 << 2;
    QTest::addRow("line-past-end-clamped") << 8 << 0 << 7;
}

void TestTextEditorController::moveCaretTo()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, expected);
    document->setText(QStringLiteral("ab\ncde\nf"));
    // With false the selection is not extended, so the anchor and the caret end up at the same
    // offset.
    controller->moveCaretTo(line, column, false);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("%1:%1").arg(expected));
}

void TestTextEditorController::moveCaretToSameOffsetRecordsNothing()
{
    document->setText(QStringLiteral("abc"));
    controller->moveCaretToOffset(0, false);
    const int count = document->textUndoStack()->changeCount();
    // Moving to the offset where the caret already stands must leave the change count as it was.
    controller->moveCaretToOffset(0, false);
    QCOMPARE(document->textUndoStack()->changeCount(), count);
    // Moving with true keeps the anchor at 0 and records exactly one selection step.
    controller->moveCaretToOffset(2, true);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:2"));
    QCOMPARE(document->textUndoStack()->changeCount(), count + 1);
}

void TestTextEditorController::addCaretAt()
{
    document->setText(QStringLiteral("ab\ncd"));
    controller->moveCaretToOffset(0, false);
    controller->addCaretAt(1, 1);
    controller->addCaretAt(0, 0);  // already there: merged away, nothing recorded
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:0 4:4"));
}

void TestTextEditorController::replaceSelectionWithThreeCaretsIsOneStep()
{
    document->setText(QStringLiteral("a\nb\nc"));
    // Allocated here and never deleted by the test; the set is passed on with
    // changeAndGiveTextSelection.
    auto* carets = new TextRangeSet(document);
    carets->addRange(1, 1);
    carets->addRange(3, 3);
    carets->addRange(5, 5);
    controller->changeAndGiveTextSelection(carets);
    const int steps = document->textUndoStack()->changeCount();
    // Each caret gets its own string, in order of the ranges.
    controller->replaceSelection(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QCOMPARE(document->text(), QStringLiteral("a1\nb2\nc3"));
    // Worked trace: "1" goes in at 1, so the caret is at 2. The old 3 has shifted to 4, and "2"
    // put there leaves the caret at 5. The old 5 has shifted to 7, and "3" put there leaves the
    // caret at 8.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("2:2 5:5 8:8"));
    // All three insertions together are a single undo step.
    QCOMPARE(document->textUndoStack()->changeCount(), steps + 1);
    controller->undo();
    QCOMPARE(document->text(), QStringLiteral("a\nb\nc"));
    // The undo also brings back the three carets as they were before the replacement.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("1:1 3:3 5:5"));
}

void TestTextEditorController::typedTextCoalesces()
{
    TypeCommand a(QStringLiteral("a"));
    TypeCommand b(QStringLiteral("b"));
    controller->executeCommand(&a);
    controller->executeCommand(&b);
    controller->executeCommand(&a);
    QCOMPARE(document->text(), QStringLiteral("aba"));
    // A fresh document has no changes, so a count of 1 means the three typed commands merged into
    // one step.
    QCOMPARE(document->textUndoStack()->changeCount(), 1);
    controller->undo();
    // One undo removes all three characters, because they form a single step.
    QCOMPARE(document->text(), QString());
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:0"));
}

void TestTextEditorController::replaceMovesTheCaretsAlong()
{
    // replace() works on its own range set; the carets once stayed where they
    // were and stood past the end of the shorter text.
    document->setText(QStringLiteral("hello world"));
    // The caret stands at the end of the text, at 11.
    controller->moveCaretToOffset(11, false);
    controller->replace(0, 5, QStringLiteral("bye"), 0);
    QCOMPARE(document->text(), QStringLiteral("bye world"));
    // Replacing five characters with three shortens the text by 2, so the caret moves from 11 to
    // 9.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("9:9"));
}

void TestTextEditorController::caretsMeetingAfterAReplacementMerge()
{
    // Deleting two touching selections left two carets at one place, and the
    // next key typed its character twice.
    document->setText(QStringLiteral("abab"));
    TextSearcher* searcher = controller->textSearcher();
    searcher->setSearchText(QStringLiteral("ab"));
    // selectAll turns every match of the search text into its own selected range.
    QVERIFY(searcher->selectAll(controller.get()));
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:2 2:4"));
    controller->replaceSelection(QString());
    // Once the text between them is deleted, both ranges collapse to 0 and merge into a single
    // caret, so the next key types once.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:0"));
    TypeCommand x(QStringLiteral("x"));
    controller->executeCommand(&x);
    QCOMPARE(document->text(), QStringLiteral("x"));
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("1:1"));
}

void TestTextEditorController::caretsFollowEditsOfOthers_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("carets");
    QTest::addColumn<QString>("typed");
    // "hello world" with carets at 6 and 11; each edit is made past the controller.
    QTest::addRow("set-text") << "set-text" << "0:0 3:3" << "!abc!";
    // The replace shortens "hello " by 2, which moves the carets to 4 and 9; the "!" inserted at 4
    // is then undone, and the carets stay at 4 and 9.
    QTest::addRow("document-replace") << "document-replace" << "4:4 9:9" << "bye !world!";
    // The second controller deletes "hello ", which is six characters, so the carets move from 6
    // and 11 to 0 and 5.
    QTest::addRow("other-controller") << "other-controller" << "0:0 5:5" << "!world!";
    // Deleting "h" and the space removes two characters in front of both carets: 6 becomes 4 and
    // 11 becomes 9.
    QTest::addRow("replacement-of-other-ranges") << "other-ranges" << "4:4 9:9" << "ello!world!";
    QTest::addRow("undo-of-a-plain-step") << "undo" << "6:6 11:11" << "hello !world!";
    // The redo puts "###" back at 11, where one caret stands, and that caret moves past it to 14.
    QTest::addRow("redo-of-a-plain-step") << "redo" << "6:6 14:14" << "hello !world###!";
}

void TestTextEditorController::caretsFollowEditsOfOthers()
{
    // Carets stayed where they were when something else changed the text; they
    // stood past its end, and the next multi-caret edit landed in wrong places.
    QFETCH(QString, edit);
    QFETCH(QString, carets);
    QFETCH(QString, typed);
    document->setText(QStringLiteral("hello world"));
    auto* ranges = new TextRangeSet(document);
    ranges->addRange(6, 6);
    ranges->addRange(11, 11);
    controller->changeAndGiveTextSelection(ranges);
    // A second controller on the same document. It lives on the stack and is destroyed at the end
    // of the slot, before cleanup runs.
    TextEditorController other(nullptr);
    other.setTextDocument(document);
    if (edit == QLatin1String("set-text")) {
        document->setText(QStringLiteral("abc"));
    } else if (edit == QLatin1String("document-replace")) {
        document->replace(0, 5, QStringLiteral("bye"), 0);
        document->replace(4, 0, QStringLiteral("!"), 0);
        // Undoes only the "!" insertion, without a controller, so no caret is restored from this
        // step.
        document->textUndoStack()->undo(nullptr, false);
    } else if (edit == QLatin1String("other-controller")) {
        auto* selection = new TextRangeSet(document);
        selection->addRange(0, 6);
        other.changeAndGiveTextSelection(selection);
        other.replaceSelection(QString());
    } else if (edit == QLatin1String("other-ranges")) {
        // This local set hides the outer ranges and lives on the stack; it is not the controller's
        // selection.
        TextRangeSet ranges(document);
        ranges.addRange(0, 1);
        ranges.addRange(5, 6);
        // The controller edits ranges other than its selection, so its own carets must still be
        // shifted by the deletions.
        controller->replaceRangeSet(ranges, QString());
    } else {
        document->replace(11, 0, QStringLiteral("###"), 0);
        document->textUndoStack()->undo(nullptr, false);
        if (edit == QLatin1String("redo")) {
            document->textUndoStack()->redo(nullptr, false);
        }
    }
    QCOMPARE(caretsOf(controller.get()), carets);
    TypeCommand bang(QStringLiteral("!"));
    controller->executeCommand(&bang);
    QCOMPARE(document->text(), typed);
}

void TestTextEditorController::undoGroupsOfTheController()
{
    controller->beginUndoGroup();
    // The second insert at 4 relies on the first one having put "one " in front.
    controller->replace(0, 0, QStringLiteral("one "), 0);
    controller->replace(4, 0, QStringLiteral("two"), 0);
    controller->endUndoGroup();
    QCOMPARE(document->text(), QStringLiteral("one two"));
    // The group makes a single undo step, so one undo removes both inserts.
    controller->undo();
    QCOMPARE(document->text(), QString());
    controller->redo();
    QCOMPARE(document->text(), QStringLiteral("one two"));
}

void TestTextEditorController::searcherWorksOnTheSelection()
{
    document->setText(QStringLiteral("one two one"));
    TextSearcher* searcher = controller->textSearcher();
    QCOMPARE(controller->textSearcher(), searcher);  // created once
    searcher->setSearchText(QStringLiteral("one"));
    // The caret at 4 is past the first "one", so findNext selects the match from 8 to 11.
    controller->moveCaretToOffset(4, false);
    QVERIFY(searcher->findNext(controller.get()));
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("8:11"));
    // The selection made by the search is undone as a step of its own, so the caret goes back to
    // 4.
    controller->undo(true);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("4:4"));
}

void TestTextEditorController::statusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("carets");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    QTest::addRow("single-caret-saved") << "ab\ncd" << true << QStringList{"4:4"} << ""
                                        << "Line 2, Column 2, Offset 4 | scope:  (0)";
    // A document changed after setText carries the "[*]" marker at the front.
    QTest::addRow("unsaved-marker") << "ab" << false << QStringList{"1:1"} << ""
                                    << "[*] Line 1, Column 2, Offset 1 | scope:  (0)";
    // Anchor 1 and caret 3: the status reports the caret as column 4, reports 2 selected chars,
    // and appends the extra after the last separator.
    QTest::addRow("selection-length") << "abcd" << true << QStringList{"1:3"} << "sel"
                                      << "Line 1, Column 4, Offset 3 | 2 chars selected | sel";
    // With more than one range, the status shows only the number of ranges, the marker and the
    // extra.
    QTest::addRow("two-carets-unsaved") << "abcd" << false << QStringList{"1:1", "3:3"} << "cmd"
                                        << "[*] 2 ranges | cmd";
}

void TestTextEditorController::statusText()
{
    QFETCH(QString, text);
    QFETCH(bool, save);
    QFETCH(QStringList, carets);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    // Setting a text leaves the document unmodified; the same text typed is not.
    document->setText(save ? text : QString());
    if (!save) {
        document->replace(0, 0, text, 0);
    }
    auto* ranges = new TextRangeSet(document);
    for (const QString& caret : carets) {
        // Each entry is "anchor:caret"; the two sections become the arguments to addRange.
        ranges->addRange(caret.section(QLatin1Char(':'), 0, 0).toInt(), caret.section(QLatin1Char(':'), 1, 1).toInt());
    }
    controller->changeAndGiveTextSelection(ranges);
    // The spy is created after the selection change, so it counts only the explicit
    // updateStatusText call.
    QSignalSpy spy(controller.get(), &TextEditorController::updateStatusTextSignal);
    controller->updateStatusText(extra);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), expected);
}

void TestTextEditorController::setTextDocumentStartsOver()
{
    // The QPointer turns null once the document it watches is destroyed; that is how the test
    // detects that the document is gone.
    QPointer<TextDocument> owned = document;
    controller->moveCaretToOffset(0, false);
    CharTextDocument other;
    other.setText(QStringLiteral("other text"));
    QList<QPair<TextDocument*, TextDocument*>> changes;
    connect(controller.get(), &TextEditorController::textDocumentChanged, this,
            [&](TextDocument* oldDocument, TextDocument* newDocument) { changes.append(qMakePair(oldDocument, newDocument)); });
    // The raw address is saved beforehand, because once the document is destroyed the QPointer
    // reads null and can no longer be compared.
    TextDocument* ownedAddress = owned.data();
    controller->setTextDocument(&other);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).first, ownedAddress);
    QCOMPARE(changes.at(0).second, static_cast<TextDocument*>(&other));
    QVERIFY(owned.isNull());  // the controller's own document is gone
    QCOMPARE(controller->textDocument(), static_cast<TextDocument*>(&other));
    // The carets start over at 0 in the new document.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("0:0"));
    // Setting the document the controller already has again emits no textDocumentChanged.
    controller->setTextDocument(&other);
    QCOMPARE(changes.size(), 1);
    controller->moveCaretToOffset(5, false);
    controller->replaceSelection(QStringLiteral("!"));
    // Offset 5 is just after "other", so the "!" lands there.
    QCOMPARE(other.text(), QStringLiteral("other! text"));
    // The controller has to go before other, which lives on this stack frame; cleanup then finds
    // nothing left to reset.
    controller.reset();  // leaves the document it does not own alone
    QCOMPARE(other.text(), QStringLiteral("other! text"));
}

void TestTextEditorController::controllerGoneBeforeDocument()
{
    // The document's history once kept selection steps of a deleted
    // controller, and undoing them wrote into freed memory.
    CharTextDocument shared;
    // The insert of "abc" becomes the first step in the document's own history.
    shared.replace(0, 0, QStringLiteral("abc"), 0);
    {
        // Scoped, so this controller is destroyed while the document and its history live on.
        TextEditorController other(nullptr);
        other.setTextDocument(&shared);
        other.moveCaretToOffset(2, false);
        // The "X" goes in at 2, so the text becomes "abXc"; together with the caret moves, this
        // leaves steps recorded for this controller.
        other.replaceSelection(QStringLiteral("X"));
        other.moveCaretToOffset(1, false);
    }
    TextUndoStack* stack = shared.textUndoStack();
    // Everything is undone without a controller, including the initial "abc", until no undo step
    // is left.
    while (stack->findUndoChange(nullptr)) {
        stack->undo(nullptr, false);
    }
    QCOMPARE(shared.text(), QString());
    // Redoing everything brings back both inserts, but not the caret state of the deleted
    // controller.
    while (stack->findRedoChange(nullptr)) {
        stack->redo(nullptr, false);
    }
    QCOMPARE(shared.text(), QStringLiteral("abXc"));
}

void TestTextEditorController::documentGoneBeforeController()
{
    auto external = std::make_unique<CharTextDocument>();
    // The controller edits a document that it does not own.
    controller->setTextDocument(external.get());
    external->setText(QStringLiteral("text"));
    // The document is destroyed while the controller still uses it.
    external.reset();
    QVERIFY(controller->textDocument());
    // The controller now has a document again, but an empty one.
    QCOMPARE(controller->textDocument()->length(), 0);
    controller->replaceSelection(QStringLiteral("still works"));
    QCOMPARE(controller->textDocument()->text(), QStringLiteral("still works"));
}

QTEST_MAIN(TestTextEditorController)
#include "tst_texteditorcontroller.moc"
