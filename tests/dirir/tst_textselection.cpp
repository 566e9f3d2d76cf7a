/*
 * Exercises TextSelection, the range set that an editor controller holds. The tests check that it
 * keeps its controller and document, that its processing hook runs only while no change block is
 * open, which operations drop the remembered columns of its ranges, and that assignment from a
 * plain TextRangeSet takes the ranges and document but keeps the controller. Each test function
 * gets a fresh parentless TextEditorController from init(), and cleanup() destroys it, so no
 * selection outlives it. CountingSelection overrides the hook only to count its calls and record
 * the last flag passed.
 */
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QtTest>

#include <memory>

using dirir::TextRangeSet;
using dirir::TextSelection;

namespace {

// Counts the processing hook.
class CountingSelection : public TextSelection
{
public:
    using TextSelection::TextSelection;
    // The override never calls the base class, yet the selection still shows merged ranges such as
    // "1:6", so merging happens before this hook is called.
    void rangesProcessed(bool mergeTouching) override
    {
        ++processed;
        lastMergeTouching = mergeTouching;
    }
    int processed = 0;
    bool lastMergeTouching = false;
};

} // namespace

class TestTextSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void belongsToItsController();
    void hookRunsOnlyOutsideChangeBlocks();
    void rememberedColumns_data();
    void rememberedColumns();
    void assignmentTakesRangesAndDocument();

private:
    std::unique_ptr<dirir::TextEditorController> controller;
};

void TestTextSelection::init()
{
    controller = std::make_unique<dirir::TextEditorController>(nullptr);
}

void TestTextSelection::cleanup()
{
    controller.reset();
}

void TestTextSelection::belongsToItsController()
{
    // A selection made for the controller's own document starts empty, and a copy keeps the
    // controller pointer.
    TextSelection selection(controller.get(), controller->textDocument());
    QCOMPARE(selection.textEditorController(), controller.get());
    QCOMPARE(selection.textDocument(), controller->textDocument());
    QCOMPARE(selection.rangeCount(), 0);
    TextSelection copy(selection);
    QCOMPARE(copy.textEditorController(), controller.get());
}

void TestTextSelection::hookRunsOnlyOutsideChangeBlocks()
{
    CountingSelection selection(controller.get(), controller->textDocument());
    // Between beginChanges and endChanges, adding the overlapping ranges 4:6 and 1:5 does not run
    // the hook. endChanges then processes once and merges them into 1:6.
    selection.beginChanges();
    selection.addRange(4, 6);
    selection.addRange(1, 5);
    QCOMPARE(selection.processed, 0);
    selection.endChanges();
    QCOMPARE(selection.processed, 1);
    QCOMPARE(selection.toString(), QString("1:6"));
    // Outside a block each addRange runs the hook at once. The flag given to
    // processChangesIfReady(true) reaches the hook, and only after that call is the touching range
    // 6:8 expected joined into 1:8.
    selection.addRange(6, 8);
    QCOMPARE(selection.processed, 2);
    selection.processChangesIfReady(true);
    QCOMPARE(selection.processed, 3);
    QVERIFY(selection.lastMergeTouching);
    QCOMPARE(selection.toString(), QString("1:8"));
}

void TestTextSelection::rememberedColumns_data()
{
    // Each row names an operation and whether range 0 still reports its remembered column 40
    // afterwards, or -1 once the columns are forgotten.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("kept");

    QTest::addRow("processing-forgets") << "process" << false;
    QTest::addRow("adding-a-range-forgets") << "add" << false;
    QTest::addRow("change-inside-block-keeps") << "block" << true;
    QTest::addRow("closing-the-block-forgets") << "block-closed" << false;
    QTest::addRow("closing-without-processing-keeps") << "block-unprocessed" << true;
    QTest::addRow("assignment-forgets") << "assign" << false;
    QTest::addRow("collapsing-keeps") << "collapse" << true;
}

void TestTextSelection::rememberedColumns()
{
    QFETCH(QString, operation);
    QFETCH(bool, kept);

    TextSelection selection(controller.get(), controller->textDocument());
    selection.addRange(0, 0);
    selection.addRange(5, 5);
    // Columns are matched to ranges by index, so range 0 gets 40 and range 1 gets 120. An index
    // past the list or a negative index gives -1.
    selection.setRememberedColumns({ 40, 120 });
    QCOMPARE(selection.rememberedColumn(1), 120);
    QCOMPARE(selection.rememberedColumn(2), -1);
    QCOMPARE(selection.rememberedColumn(-1), -1);

    if (operation == "process") {
        selection.processChangesIfReady();
    } else if (operation == "add") {
        selection.addRange(9, 9);
    } else if (operation.startsWith("block")) {
        // While the block is open, moving a caret and calling processChangesIfReady keep the
        // columns. Whether they survive closing depends on whether the block is closed with or
        // without processing.
        selection.beginChanges();
        selection.range(1).setCaret(6);
        selection.processChangesIfReady();
        if (operation == "block-closed")
            selection.endChanges();
        else if (operation == "block-unprocessed")
            selection.endChangesWithoutProcessing();
    } else if (operation == "assign") {
        // The selection is copied as a plain TextRangeSet and assigned back through the base-class
        // assignment.
        TextRangeSet other(selection);
        selection = other;
    } else if (operation == "collapse") {
        selection.collapseToCarets();
    }
    QCOMPARE(selection.rememberedColumn(0), kept ? 40 : -1);
}

void TestTextSelection::assignmentTakesRangesAndDocument()
{
    dirir::CharTextDocument otherDocument;
    // The ranges belong to a second document. Range 4:3 has its caret before its anchor and is
    // kept that way, as the expected "1:2, 4:3" shows.
    TextRangeSet ranges(&otherDocument);
    ranges.addRange(1, 2);
    ranges.addRange(4, 3);
    TextSelection selection(controller.get(), controller->textDocument());
    selection.addRange(0, 0);
    // The assignment replaces the earlier 0:0 range and switches the selection to the other
    // document, while the controller stays the same.
    selection = ranges;
    QCOMPARE(selection.toString(), QString("1:2, 4:3"));
    QCOMPARE(selection.textDocument(), &otherDocument);
    QCOMPARE(selection.textEditorController(), controller.get());
}

QTEST_MAIN(TestTextSelection)

#include "tst_textselection.moc"
