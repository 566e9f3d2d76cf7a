/*
 * Drives SelectionCommand through a fresh TextEditorController for each test, using the helpers'
 * marked-text form to set and read carets and selections. In the rows, "|" is a caret, "[...]" a
 * selection whose caret is at its end and "<...>" one whose caret is at its start; the anchor is
 * at the other end. Commands run either by name through executeCommand(QString) or as a
 * SelectionCommand object built from a type, a direction or offset, and a keep-anchor flag.
 * Further checks cover command names, coalesce ids, undo steps and a document with no selection at
 * all.
 */
#include "dirir/commands/selectioncommand.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::markedText;
using editortest::setMarkedText;

using Type = SelectionCommand::SelectionType;
using S = SelectionCommand;
// Lets the enum be used as a QTest column type and fetched with QFETCH.
Q_DECLARE_METATYPE(SelectionCommand::SelectionType)

class TestSelectionCommand : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every test function, so each one starts from a new controller
    // with no leftover text, selection or undo history.
    void init();
    void cleanup();

    void endOfLineWithSelections_data();
    void endOfLineWithSelections();
    void types_data();
    void types();
    void namesAndCoalesceIds_data();
    void namesAndCoalesceIds();
    void unchangedSelectionRecordsNothing();
    void movesInARowAreOneStep();
    void emptySelectionGetsACaret();

private:
    void run(Type type, int direction, bool keepAnchor);

    std::unique_ptr<TextEditorController> controller;
};

void TestSelectionCommand::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
}

void TestSelectionCommand::cleanup()
{
    controller.reset();
}

// The command lives on the stack only for this call and is passed by pointer to the same
// controller the test inspects.
void TestSelectionCommand::run(Type type, int direction, bool keepAnchor)
{
    SelectionCommand command(type, direction, keepAnchor);
    controller->executeCommand(&command);
}

void TestSelectionCommand::endOfLineWithSelections_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::addRow("goto-eol-collapses-selection") << "goto_eol" << "ab[c]d\nxy" << "abcd|\nxy";
    QTest::addRow("sel-to-eol-keeps-anchor") << "sel_to_eol" << "ab[c]d\nxy" << "ab[cd]\nxy";
    // In "a<bc>d" the anchor is at 3 and the caret at 1; goto_eol drops the anchor, while
    // sel_to_eol keeps it and gives "abc[d]".
    QTest::addRow("goto-eol-backward-selection") << "goto_eol" << "a<bc>d" << "abcd|";
    QTest::addRow("sel-to-eol-backward-selection") << "sel_to_eol" << "a<bc>d" << "abc[d]";
    // Every caret and selection moves separately, each to the end of its own line.
    QTest::addRow("goto-eol-every-caret") << "goto_eol" << "a|b\nc[d]e" << "ab|\ncde|";
    QTest::addRow("sel-to-eol-every-caret") << "sel_to_eol" << "a|b\nc[d]e" << "a[b]\nc[de]";
    QTest::addRow("goto-eol-last-line") << "goto_eol" << "ab\nc|d" << "ab\ncd|";
    // goto_bol first stops at the first non-blank column, 4 here; from there, the next row shows,
    // it goes to column 0.
    QTest::addRow("goto-bol-first-non-blank") << "goto_bol" << "    ab|" << "    |ab";
    QTest::addRow("goto-bol-then-line-start") << "goto_bol" << "    |ab" << "|    ab";
    QTest::addRow("sel-to-bol") << "sel_to_bol" << "  ab|c" << "  <ab>c";
}

void TestSelectionCommand::endOfLineWithSelections()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    setMarkedText(controller.get(), before);
    QVERIFY(controller->executeCommand(command));
    QCOMPARE(markedText(controller.get()), after);
}

void TestSelectionCommand::types_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("keepAnchor");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QTest::addRow("char-extends") << S::MoveCaretByCharacter << 1 << true << "a|bc" << "a[b]c";
    // A character step moves over both halves of a pair, so the caret goes from 1 to 3, never to
    // 2.
    QTest::addRow("char-over-surrogate-pair") << S::MoveCaretByCharacter << 1 << false << ("a|" + clef)
                                              << ("a" + clef + "|");
    QTest::addRow("arrow-collapses-to-end") << S::MoveCaretOrCollapse << 1 << false << "[ab]c" << "ab|c";
    QTest::addRow("arrow-collapses-to-start") << S::MoveCaretOrCollapse << -1 << false << "a[bc]" << "a|bc";
    QTest::addRow("arrow-moves-caret") << S::MoveCaretOrCollapse << 1 << false << "a|bc" << "ab|c";
    QTest::addRow("arrow-with-shift-extends") << S::MoveCaretOrCollapse << -1 << true << "ab|c" << "a<b>c";
    // Carets at 0 and 1 both move to 0 and are merged into one.
    QTest::addRow("arrows-merge-carets") << S::MoveCaretOrCollapse << -1 << false << "|a|bc" << "|abc";
    QTest::addRow("word") << S::MoveCaretByWord << 1 << false << "|foo bar" << "foo| bar";
    QTest::addRow("word-selects") << S::MoveCaretByWord << -1 << true << "foo bar|" << "foo <bar>";
    QTest::addRow("document-begin-one-caret") << S::MoveCaretToDocumentBegin << 0 << false << "a|b|c" << "|abc";
    QTest::addRow("document-begin-selects") << S::MoveCaretToDocumentBegin << -1 << true << "ab|c" << "<ab>c";
    QTest::addRow("document-end") << S::MoveCaretToDocumentEnd << 0 << false << "a|b|c" << "abc|";
    QTest::addRow("document-end-selects") << S::MoveCaretToDocumentEnd << 1 << true << "a|bc" << "a[bc]";
    QTest::addRow("exact-offset") << S::MoveCaretToExactOffset << 2 << false << "a|b|c" << "ab|c";
    // Offset 99 on the 3-unit text clamps to the end.
    QTest::addRow("exact-offset-clamped") << S::MoveCaretToExactOffset << 99 << false << "|abc" << "abc|";
    QTest::addRow("exact-offset-keeps-anchor") << S::MoveCaretToExactOffset << 3 << true << "a|bcd" << "a[bc]d";
    // Offset 2 falls between the halves of the clef pair at 1-2, so the caret is moved on to 3.
    QTest::addRow("exact-offset-not-inside-pair") << S::MoveCaretToExactOffset << 2 << false << ("|a" + clef)
                                                  << ("a" + clef + "|");
    QTest::addRow("select-all") << S::SelectAll << 0 << false << "a|b|c" << "[abc]";
    QTest::addRow("select-word") << S::SelectWord << 0 << false << "foo b|ar" << "foo [bar]";
    QTest::addRow("select-word-every-caret") << S::SelectWord << 0 << false << "f|oo b|ar" << "[foo] [bar]";
    // Each SelectFullLine step adds one line including its newline; run again, as the next row
    // shows, it takes in the following line.
    QTest::addRow("full-line-down") << S::SelectFullLine << 1 << false << "a|b\ncd\nef" << "[ab\n]cd\nef";
    QTest::addRow("full-line-down-again") << S::SelectFullLine << 1 << false << "[ab\n]cd\nef" << "[ab\ncd\n]ef";
    QTest::addRow("full-line-up") << S::SelectFullLine << -1 << false << "ab\nc|d\nef" << "ab\n<cd\n>ef";
    QTest::addRow("full-line-up-again") << S::SelectFullLine << -1 << false << "ab\n<cd\n>ef" << "<ab\ncd\n>ef";
    QTest::addRow("word-at-offset") << S::SelectWordAt << 6 << false << "|foo barbaz qux" << "foo [barbaz] qux";
    // Offset 5 lies in "bar", which is added as a selection while the existing caret at 1 stays.
    QTest::addRow("toggle-adds-word") << S::ToggleWordSelectionAt << 5 << false << "f|oo bar" << "f|oo [bar]";
    QTest::addRow("toggle-removes-selection") << S::ToggleWordSelectionAt << 5 << false << "[foo] [bar]"
                                              << "[foo] bar";
    // Removing the only selection leaves a caret at the given offset 5 rather than no caret at
    // all.
    QTest::addRow("toggle-last-selection-leaves-caret") << S::ToggleWordSelectionAt << 5 << false << "foo [bar]"
                                                        << "foo b|ar";
    QTest::addRow("add-caret-at-offset") << S::AddCaretAtOffset << 2 << false << "|abc" << "|ab|c";
    // Adding a caret where one already is does not create a duplicate.
    QTest::addRow("add-caret-on-a-caret") << S::AddCaretAtOffset << 2 << false << "ab|c" << "ab|c";
    QTest::addRow("reset-to-first-caret") << S::ResetToSingleCaret << 0 << false << "|a|b|c" << "|abc";
    // Each selection collapses to its anchor, its start here, and the plain caret stays.
    QTest::addRow("reset-selections-to-anchors") << S::ResetToSingleCaret << 0 << false << "[ab] [cd] |e"
                                                 << "|ab |cd |e";
    // In "<ab>" the anchor is at 2, so the caret ends at 2, not at the selection's start.
    QTest::addRow("reset-backward-selection") << S::ResetToSingleCaret << 0 << false << "<ab>" << "ab|";
}

void TestSelectionCommand::types()
{
    QFETCH(Type, type);
    QFETCH(int, direction);
    QFETCH(bool, keepAnchor);
    QFETCH(QString, before);
    QFETCH(QString, after);
    setMarkedText(controller.get(), before);
    run(type, direction, keepAnchor);
    QCOMPARE(markedText(controller.get()), after);
}

void TestSelectionCommand::namesAndCoalesceIds_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("coalesceId");

    // Forward and backward ids of one type differ by one.
    QTest::addRow("char-forward") << S::MoveCaretByCharacter << 1 << "SelectionCommand(MoveCaretByCharacter)" << 65537;
    QTest::addRow("char-back") << S::MoveCaretByCharacter << -1 << "SelectionCommand(MoveCaretByCharacter)" << 65536;
    QTest::addRow("line-down") << S::MoveCaretByLine << 1 << "SelectionCommand(MoveCaretByLine)" << 65567;
    QTest::addRow("line-boundary-start") << S::MoveCaretToLineBoundary << -1
                                         << "SelectionCommand(MoveCaretToLineBoundary)" << 65586;
    QTest::addRow("exact-offset-zero") << S::MoveCaretToExactOffset << 0 << "SelectionCommand(MoveCaretToExactOffset)"
                                       << 65616;
    // Offset 12 gives only one more than offset 0, so the id does not carry the offset's value.
    QTest::addRow("exact-offset") << S::MoveCaretToExactOffset << 12 << "SelectionCommand(MoveCaretToExactOffset)"
                                  << 65617;
    QTest::addRow("select-all") << S::SelectAll << 0 << "SelectionCommand(SelectAll)" << 65626;
    QTest::addRow("add-caret-below") << S::AddCaretByLine << 1 << "SelectionCommand(AddCaretByLine)" << 65687;
    QTest::addRow("reset") << S::ResetToSingleCaret << 0 << "SelectionCommand(ResetToSingleCaret)" << 65696;
}

void TestSelectionCommand::namesAndCoalesceIds()
{
    QFETCH(Type, type);
    QFETCH(int, direction);
    QFETCH(QString, name);
    QFETCH(int, coalesceId);
    // name and coalesceId are read without running the command.
    const SelectionCommand command(type, direction, false);
    QCOMPARE(command.name(), name);
    QCOMPARE(command.coalesceId(), coalesceId);
}

void TestSelectionCommand::unchangedSelectionRecordsNothing()
{
    setMarkedText(controller.get(), QStringLiteral("abc|"));
    TextUndoStack* stack = controller->textDocument()->textUndoStack();
    // changeCount is the measure: a command that leaves the selection as it was must not record an
    // undo step.
    const int changes = stack->changeCount();
    QVERIFY(controller->executeCommand(QStringLiteral("goto_next_char")));
    QVERIFY(controller->executeCommand(QStringLiteral("goto_eof")));
    QVERIFY(controller->executeCommand(QStringLiteral("goto_eol")));
    QCOMPARE(stack->changeCount(), changes);
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|"));
}

void TestSelectionCommand::movesInARowAreOneStep()
{
    setMarkedText(controller.get(), QStringLiteral("|abcdef"));
    for (int i = 0; i < 3; ++i) {
        // These three moves are expected to merge into a single undo step, while the extending
        // move after them forms its own.
        QVERIFY(controller->executeCommand(QStringLiteral("goto_next_char")));
    }
    QVERIFY(controller->executeCommand(QStringLiteral("sel_next_char")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc[d]ef"));
    // The first undo takes back only the selection step; the second takes back all three caret
    // moves at once.
    controller->undo(true);
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|def"));
    controller->undo(true);
    QCOMPARE(markedText(controller.get()), QStringLiteral("|abcdef"));
}

void TestSelectionCommand::emptySelectionGetsACaret()
{
    controller->textDocument()->setText(QStringLiteral("abc"));
    // After removeAll the document has no caret; the command still ends with a caret at 1, just as
    // if it had moved from 0.
    controller->textSelection()->removeAll();
    run(S::MoveCaretOrCollapse, 1, false);
    QCOMPARE(markedText(controller.get()), QStringLiteral("a|bc"));
}

QTEST_MAIN(TestSelectionCommand)
#include "tst_selectioncommand.moc"
