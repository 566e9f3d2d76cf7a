/*
 * Runs the editing commands of TextEditorController by name through executeCommand, and calls a
 * few command objects directly, then compares the resulting text and carets with expected strings.
 * Before each test, init builds a fresh controller with a tab size of four and spaces for
 * indentation, and the column arithmetic in the tables depends on that setup. In the data rows,
 * '|' marks a caret, square brackets a forward selection and angle brackets a backward one. check
 * loads the before text, runs the command and compares the result with the after text. Other tests
 * cover undo grouping, comment toggling with supplied definitions, search, debug dumps and command
 * names.
 */
#include "dirir/commands/commentcommand.h"
#include "dirir/commands/debugcommand.h"
#include "dirir/commands/findcommand.h"
#include "dirir/commands/movelinecommand.h"
#include "dirir/commands/newlinecommand.h"
#include "dirir/commands/redocommand.h"
#include "dirir/commands/removecommand.h"
#include "dirir/commands/tabcommand.h"
#include "dirir/commands/undocommand.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/models/changes/change.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textsearcher.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::markedText;
using editortest::setMarkedText;

// The commands that change the text, run by name as the keys run them. Each
// table row gives the text with its carets before and after.
class TestEditingCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void removeCharacter_data();
    void removeCharacter();
    void smartBackspaceWithTabs();
    void removeWordAndLine_data();
    void removeWordAndLine();
    void removalsInARowAreOneStep();
    void removeNothingRecordsNothing();
    void newline_data();
    void newline();
    void newlineWithTabs();
    void newlineWithoutAutoIndent();
    void tab_data();
    void tab();
    void tabAtColumnOneThenFive();
    void tabCharacters();
    void indentIsOneUndoStep();
    void duplicate_data();
    void duplicate();
    void moveLines_data();
    void moveLines();
    void moveLinesUndo();
    void lineComments_data();
    void lineComments();
    void blockComments_data();
    void blockComments();
    void commentsWithoutDefinitionChangeNothing();
    void undoAndRedo();
    void historyCommandNames();
    void find();
    void debugDumps();
    void removeCommandNames_data();
    void removeCommandNames();

private:
    // Shared body of the data-driven tests. Its QVERIFY and QCOMPARE return only from this helper,
    // so a caller that makes several calls goes on to the next one after a failure.
    void check(const QString& command, const QString& before, const QString& after);

    // Rebuilt by init before every test function and destroyed by cleanup, so no text, undo
    // history or config change carries over between tests.
    std::unique_ptr<TextEditorController> controller;
    // Borrowed from the controller in init and cleared in cleanup. It must not be used after the
    // controller is reset.
    TextDocument* document = nullptr;
};

void TestEditingCommands::init()
{
    // A new controller per test keeps the undo stack empty, which the changeCount checks rely on.
    controller = std::make_unique<TextEditorController>(nullptr);
    document = controller->textDocument();
    // The tables assume four-column stops. For example, "ab|c" with tab goes to column 4 and gains
    // two spaces.
    document->config()->setTabSize(4);
    // Spaces are the default here. smartBackspaceWithTabs, newlineWithTabs and tabCharacters
    // switch to tabs for their own runs.
    document->config()->setUseTabs(false);
}

void TestEditingCommands::cleanup()
{
    // The controller is released before the pointer is cleared, so no test keeps a dangling
    // document pointer.
    controller.reset();
    document = nullptr;
}

void TestEditingCommands::check(const QString& command, const QString& before, const QString& after)
{
    // The marked text sets both the document text and the selection that the command acts on.
    setMarkedText(controller.get(), before);
    // A false return means the command name was not handled, which fails the row before any
    // comparison.
    QVERIFY(controller->executeCommand(command));
    QCOMPARE(markedText(controller.get()), after);
}

void TestEditingCommands::removeCharacter_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Backspace removes the character left of each caret, or the selection where there is one. At
    // offset 0 nothing changes.
    QTest::addRow("backspace") << "del_left" << "ab|c" << "a|c";
    QTest::addRow("backspace-joins-lines") << "del_left" << "ab\n|c" << "ab|c";
    QTest::addRow("backspace-at-start") << "del_left" << "|abc" << "|abc";
    QTest::addRow("backspace-selection") << "del_left" << "a[bc]d" << "a|d";
    // Three carets each remove one character, and the carets that meet collapse into one: "a|b|c|"
    // becomes "|".
    QTest::addRow("backspace-every-caret") << "del_left" << "a|b|c|" << "|";
    // Smart backspace inside leading blanks goes back to the previous four-column stop. Here the
    // caret at column 6 goes to 4, so two spaces go.
    QTest::addRow("smart-backspace-to-previous-stop") << "del_left" << "      |x" << "    |x";
    QTest::addRow("smart-backspace-from-stop") << "del_left" << "        |x" << "    |x";
    // From column 4, the previous stop is the line start, so all four spaces go in one press.
    QTest::addRow("smart-backspace-first-stop-to-line-start") << "del_left" << "a\n    |x" << "a\n|x";
    QTest::addRow("smart-backspace-short-of-first-stop") << "del_left" << "  |x" << "|x";
    // The caret at column 5 sits between blanks, and only the blanks before it count. Column 5
    // goes back to stop 4 and the space after the caret stays.
    QTest::addRow("smart-backspace-caret-inside-indentation") << "del_left" << "     | x" << "    | x";
    // A tab counts up to the next stop. "\t" reaches column 4 and the two spaces reach 6, so
    // backing to stop 4 keeps the tab.
    QTest::addRow("smart-backspace-past-tab") << "del_left" << "\t  |x" << "\t|x";
    // The two spaces plus the tab end at column 4, so the previous stop is column 0 and all three
    // characters go.
    QTest::addRow("smart-backspace-over-tab") << "del_left" << "  \t|x" << "|x";
    // After non-blank text, smart behaviour is off and a single space is removed.
    QTest::addRow("plain-backspace-after-text") << "del_left" << "ab    |" << "ab   |";
    QTest::addRow("backspace-over-surrogate-pair")
        << "del_left" << (QString::fromUcs4(U"a\U0001D11E") + "|") << "a|";
    QTest::addRow("delete") << "del_right" << "a|bc" << "a|c";
    QTest::addRow("delete-joins-lines") << "del_right" << "ab|\nc" << "ab|c";
    QTest::addRow("delete-at-end") << "del_right" << "abc|" << "abc|";
    // With a selection and a caret, delete removes only the selected "a" and the bare caret
    // removes nothing. Both carets survive at offsets 0 and 1.
    QTest::addRow("delete-selection-only") << "del_right" << "[a]b|c" << "|b|c";
    // The caret at 0 deletes "a" and the caret at 1 deletes "b". Both end at offset 0 and merge
    // into one caret.
    QTest::addRow("delete-carets-meet") << "del_right" << "|a|bc" << "|c";
}

void TestEditingCommands::removeCharacter()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(command, before, after);
}

void TestEditingCommands::smartBackspaceWithTabs()
{
    document->config()->setUseTabs(true);
    // With tabs enabled, smart backspace does not jump to a stop: eight spaces lose only one.
    check(QStringLiteral("del_left"), QStringLiteral("        |x"), QStringLiteral("       |x"));
}

void TestEditingCommands::removeWordAndLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Word deletion removes the word left of the caret and keeps the blank before it.
    QTest::addRow("word-left") << "del_word_left" << "foo bar|" << "foo |";
    // Blanks left of the caret are removed together with the word before them, here clearing the
    // whole line.
    QTest::addRow("word-left-over-blanks") << "del_word_left" << "foo   |" << "|";
    QTest::addRow("word-right") << "del_word_right" << "|foo bar" << "| bar";
    // A selection is deleted as it is and is not widened to a word. The bare caret after "oo "
    // deletes nothing because a selection exists.
    QTest::addRow("word-selection-as-is") << "del_word_right" << "[f]oo |bar" << "|oo |bar";
    // Line-left deletion stops at the end of the indentation when the caret is past it.
    QTest::addRow("line-left-keeps-indentation") << "del_line_left" << "  ab|cd" << "  |cd";
    // When the caret is at the end of the indentation, the indentation itself goes.
    QTest::addRow("line-left-indentation") << "del_line_left" << "  |cd" << "|cd";
    // At column 0, line-left deletion joins with the previous line by removing the newline.
    QTest::addRow("line-left-at-line-start-joins") << "del_line_left" << "ab\n|cd" << "ab|cd";
    QTest::addRow("line-right") << "del_line_right" << "ab|cd\nef" << "ab|\nef";
    // At the end of a line, line-right deletion removes the newline and joins the lines.
    QTest::addRow("line-right-at-line-end-joins") << "del_line_right" << "ab|\nef" << "ab|ef";
    QTest::addRow("line-right-every-caret") << "del_line_right" << "a|b\nc|d" << "a|\nc|";
}

void TestEditingCommands::removeWordAndLine()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(command, before, after);
}

void TestEditingCommands::removalsInARowAreOneStep()
{
    setMarkedText(controller.get(), QStringLiteral("abcdef|"));
    // Three backspaces in a row are expected to merge into one undo step.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(controller->executeCommand(QStringLiteral("del_left")));
    }
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|"));
    // One undo restores all three characters, which shows the removals were merged.
    QVERIFY(controller->executeCommand(QStringLiteral("undo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("abcdef|"));
    QVERIFY(controller->executeCommand(QStringLiteral("redo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|"));
}

void TestEditingCommands::removeNothingRecordsNothing()
{
    setMarkedText(controller.get(), QStringLiteral("|abc"));
    // Both removals at offset 0 have nothing to remove. They still report success but must not
    // touch the history.
    QVERIFY(controller->executeCommand(QStringLiteral("del_left")));
    QVERIFY(controller->executeCommand(QStringLiteral("del_word_left")));
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
    // With nothing recorded, the document keeps its saved state.
    QVERIFY(document->isPersisted());
}

void TestEditingCommands::newline_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The new line copies the blank prefix of the caret's line, up to the caret.
    QTest::addRow("keeps-indentation") << "ins_newline" << "    ab|c" << "    ab\n    |c";
    QTest::addRow("no-indentation") << "ins_newline" << "ab|c" << "ab\n|c";
    // The caret stands inside the indentation at column 2, so only the two blanks before it are
    // copied.
    QTest::addRow("indentation-up-to-caret") << "ins_newline" << "  |  ab" << "  \n  |  ab";
    // Copied indentation is written as spaces: the tab (to column 4) plus one space gives five
    // spaces.
    QTest::addRow("tab-indentation-as-spaces") << "ins_newline" << "\t x|" << "\t x\n     |";
    QTest::addRow("replaces-selection") << "ins_newline" << "  a[bc]d" << "  a\n  |d";
    // Each caret copies the indentation of its own line: none for "a" and two spaces for "  b".
    QTest::addRow("every-caret-its-own-indentation") << "ins_newline" << "a|\n  b|" << "a\n|\n  b\n  |";
    // The before and after variants open an indented empty line above or below the caret's line,
    // and the caret moves onto it.
    QTest::addRow("line-before") << "ins_newline_before" << "  ab|c" << "  |\n  abc";
    QTest::addRow("line-after") << "ins_newline_after" << "  a|bc\nx" << "  abc\n  |\nx";
    QTest::addRow("line-after-last-line") << "ins_newline_after" << "a|b" << "ab\n|";
    // Two carets on one line open only one line above it.
    QTest::addRow("line-before-each-caret-line-once") << "ins_newline_before" << "a|b|\nc|d"
                                                      << "|\nab\n|\ncd";
}

void TestEditingCommands::newline()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(command, before, after);
}

void TestEditingCommands::newlineWithTabs()
{
    document->config()->setUseTabs(true);
    // With tabs on, the six columns of indentation become one tab (4 columns) plus two spaces.
    check(QStringLiteral("ins_newline"), QStringLiteral("      x|"), QStringLiteral("      x\n\t  |"));
}

void TestEditingCommands::newlineWithoutAutoIndent()
{
    document->config()->setAutoIndent(false);
    // Without auto-indent, the new line starts at column 0 even after four spaces.
    check(QStringLiteral("ins_newline"), QStringLiteral("    a|b"), QStringLiteral("    a\n|b"));
    check(QStringLiteral("ins_newline_after"), QStringLiteral("    a|b"), QStringLiteral("    ab\n|"));
}

void TestEditingCommands::tab_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::addRow("spaces-to-next-stop") << "tab" << "ab|c" << "ab  |c";
    // At a stop, tab inserts a whole four columns, so column 4 goes to 8.
    QTest::addRow("at-a-stop-a-whole-tab") << "tab" << "abcd|" << "abcd    |";
    // Each caret pads to its own next stop: column 0 gains four spaces and column 3 gains one.
    QTest::addRow("every-caret-its-own-column") << "tab" << "|a\nabc|" << "    |a\nabc |";
    // A single-line selection is replaced by padding to the next stop. After "a", column 1 needs
    // three spaces.
    QTest::addRow("single-line-selection-replaced") << "tab" << "a[bc]d" << "a   |d";
    // A selection across lines indents every line it touches and shifts the selection with the
    // text.
    QTest::addRow("multi-line-selection-indents") << "tab" << "a[b\nc]d" << "    a[b\n    c]d";
    // A selection that ends at the start of a line does not indent that line.
    QTest::addRow("whole-line-selection-leaves-next-line") << "tab" << "[ab\n]cd" << "    [ab\n]cd";
    // Back-tab in indentation removes one indent of four columns (6 to 2), not just back to a
    // stop.
    QTest::addRow("back-in-indentation-outdents") << "tab_back" << "      |x" << "  |x";
    QTest::addRow("back-at-line-start-outdents") << "tab_back" << "|    x" << "|x";
    // A caret after text gives back-tab nothing to do.
    QTest::addRow("back-after-text-does-nothing") << "tab_back" << "    x|" << "    x|";
    QTest::addRow("back-outdents-tab") << "tab_back" << "\t\t|x" << "\t|x";
    // Both carets follow text, so neither line changes.
    QTest::addRow("back-outdents-spaces-then-tab") << "tab_back" << "  \tx|\ny|" << "  \tx|\ny|";
    // Indent works per line, so two carets on one line add only one indent.
    QTest::addRow("indent-each-line-once") << "indent" << "a|b|\nc" << "    a|b|\nc";
    QTest::addRow("indent-from-anywhere") << "indent" << "ab|" << "    ab|";
    // Outdent removes up to four columns of leading blanks from each selected line. A line with
    // fewer blanks, such as "  a", loses all of them.
    QTest::addRow("outdent-lines") << "outdent" << "[  a\n      b\nc]" << "[a\n  b\nc]";
    // The leading space and tab together span four columns and are removed, which leaves one space
    // before "x".
    QTest::addRow("outdent-spaces-and-a-tab") << "outdent" << " \t x|" << " x|";
}

void TestEditingCommands::tab()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(command, before, after);
}

void TestEditingCommands::tabAtColumnOneThenFive()
{
    // Tab from column 1 reaches stop 4, and the next tab reaches 8.
    setMarkedText(controller.get(), QStringLiteral(" |x"));
    QVERIFY(controller->executeCommand(QStringLiteral("tab")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("    |x"));
    QVERIFY(controller->executeCommand(QStringLiteral("tab")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("        |x"));

    setMarkedText(controller.get(), QStringLiteral("     |x"));
    // Tab from column 5 also lands on stop 8, so only three spaces go in.
    QVERIFY(controller->executeCommand(QStringLiteral("tab")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("        |x"));
}

void TestEditingCommands::tabCharacters()
{
    document->config()->setUseTabs(true);
    // With tabs on, tab at a caret inserts one tab character.
    check(QStringLiteral("tab"), QStringLiteral("ab|c"), QStringLiteral("ab\t|c"));
    // Indenting lines uses spaces all the same.
    check(QStringLiteral("indent"), QStringLiteral("ab|"), QStringLiteral("    ab|"));
}

void TestEditingCommands::indentIsOneUndoStep()
{
    setMarkedText(controller.get(), QStringLiteral("[a\nb\nc]"));
    // Two indents in a row are taken back by one undo, so consecutive indents share one undo step.
    QVERIFY(controller->executeCommand(QStringLiteral("indent")));
    QVERIFY(controller->executeCommand(QStringLiteral("indent")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("        [a\n        b\n        c]"));
    QVERIFY(controller->executeCommand(QStringLiteral("undo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("[a\nb\nc]"));
}

void TestEditingCommands::duplicate_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // A bare caret copies its whole line above it, and the caret stays on the lower copy.
    QTest::addRow("line-of-caret") << "a|b\ncd" << "ab\na|b\ncd";
    // The last line has no newline, so one is added between the two copies.
    QTest::addRow("last-line-gets-newline") << "ab\nc|d" << "ab\ncd\nc|d";
    QTest::addRow("only-line") << "a|b" << "ab\na|b";
    // A selection copies just its text in front of itself, and the selection stays on the second
    // copy.
    QTest::addRow("selection") << "a[bc]d" << "abc[bc]d";
    // A backward selection stays backward after the copy.
    QTest::addRow("backward-selection") << "a<bc>d" << "abc<bc>d";
    // Each range is duplicated on its own: the caret copies its line, and the selection copies its
    // text.
    QTest::addRow("every-range") << "a|\n[b]c" << "a\na|\nb[b]c";
    // Two carets on one line copy that line once.
    QTest::addRow("two-carets-one-line-copied-once") << "a|b|\nc" << "ab\na|b|\nc";
    // A selection and a caret on one line copy that line once, and the selected text is not copied
    // separately.
    QTest::addRow("selection-and-caret-on-one-line") << "[a]b|\nc" << "ab\na[a]b|\nc";
    // Empty text still gets a newline, and the caret lands on the second empty line.
    QTest::addRow("empty-text") << "|" << "\n|";
}

void TestEditingCommands::duplicate()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(QStringLiteral("duplicate"), before, after);
}

void TestEditingCommands::moveLines_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::addRow("up") << "move_lines_up" << "ab\nc|d\nef" << "c|d\nab\nef";
    QTest::addRow("down") << "move_lines_down" << "a|b\ncd\nef" << "cd\na|b\nef";
    QTest::addRow("up-at-first-line") << "move_lines_up" << "a|b\ncd" << "a|b\ncd";
    QTest::addRow("down-at-last-line") << "move_lines_down" << "ab\nc|d" << "ab\nc|d";
    // The text ends with a newline, so an empty last line sits below "cd". "cd" is expected to
    // stay put.
    QTest::addRow("down-before-final-empty-line") << "move_lines_down" << "ab\nc|d\n" << "ab\nc|d\n";
    QTest::addRow("last-line-without-newline-up") << "move_lines_up" << "ab\nc|d" << "c|d\nab";
    QTest::addRow("down-onto-last-line") << "move_lines_down" << "a|b\ncd" << "cd\na|b";
    // The empty first line and "ab" swap places, and the text then ends with a newline.
    QTest::addRow("up-below-empty-first-line") << "move_lines_up" << "\na|b" << "a|b\n";
    QTest::addRow("selection-of-lines") << "move_lines_up" << "x\n[a\nb]\ny" << "[a\nb]\nx\ny";
    QTest::addRow("whole-line-selection") << "move_lines_down" << "[a\n]b\nc" << "b\n[a\n]c";
    // Two separate carets move two separate blocks, each one line up.
    QTest::addRow("two-blocks") << "move_lines_up" << "1\na|\n2\nb|" << "a|\n1\nb|\n2";
    // Carets on neighbouring lines form one block, which moves down past "c".
    QTest::addRow("adjacent-carets-one-block") << "move_lines_down" << "a|\nb|\nc" << "c\na|\nb|";
    // One block already sits at the first line, so the whole command does nothing, and the other
    // block stays too.
    QTest::addRow("one-block-at-first-line-stops-all") << "move_lines_up" << "a|\nb\nc|" << "a|\nb\nc|";
}

void TestEditingCommands::moveLines()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    check(command, before, after);
}

void TestEditingCommands::moveLinesUndo()
{
    setMarkedText(controller.get(), QStringLiteral("a\nb\nc|\nd"));
    // The two moves are expected to merge: one undo below restores the order before both.
    QVERIFY(controller->executeCommand(QStringLiteral("move_lines_up")));
    QVERIFY(controller->executeCommand(QStringLiteral("move_lines_up")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("c|\na\nb\nd"));
    QVERIFY(controller->executeCommand(QStringLiteral("undo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("a\nb\nc|\nd"));
    QVERIFY(controller->executeCommand(QStringLiteral("redo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("c|\na\nb\nd"));
}

namespace {

// One line comment, whose marker carries its trailing space, and one block comment pair. The empty
// QString() shows that the line form has no end marker.
const QVector<CommentCommand::Definition> cDefinitions = {{QStringLiteral("// "), QString()},
                                                          {QStringLiteral("/*"), QStringLiteral("*/")}};

// The block comments of a text, found as the lexer would scope them.
QVector<TextRange> blockCommentsAt(TextDocument* document, int offset)
{
    const QString text = document->text();
    QVector<TextRange> found;
    for (int start = text.indexOf(QLatin1String("/*")); start >= 0; start = text.indexOf(QLatin1String("/*"), start + 2)) {
        const int end = text.indexOf(QLatin1String("*/"), start + 2);
        if (end >= 0 && start <= offset && offset <= end + 2) {
            found.append(TextRange(start, end + 2));
        }
    }
    return found;
}

} // namespace

void TestEditingCommands::lineComments_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("again");

    // A marker goes in before a caret standing where it is inserted, as
    // typed text does.
    QTest::addRow("comment-line") << "  a|b" << "  // a|b" << "  ab";
    // The "again" column is compared as plain text only, so carets from the second toggle are not
    // checked.
    QTest::addRow("uncomment-line") << "  // a|b" << "  a|b" << "  // ab";
    // Uncommenting accepts a marker without its blank, but commenting again writes the full "// ".
    QTest::addRow("uncomment-without-blank") << "//ab|" << "ab|" << "// ab";
    QTest::addRow("comment-lines-of-selection") << "[a\n  b]" << "// [a\n  // b]" << "a\n  b";
    // When any non-blank line lacks the marker, every non-blank line gets one, including a line
    // that already had one.
    QTest::addRow("mixed-lines-get-commented") << "[// a\nb]" << "// [// a\n// b]" << "// a\nb";
    QTest::addRow("uncomment-all") << "[// a\n  // b]" << "[a\n  b]" << "// a\n  // b";
    QTest::addRow("whole-line-selection-leaves-next-line") << "[a\n]b" << "// [a\n]b" << "a\nb";
    // Empty and blank-only lines get no marker.
    QTest::addRow("blank-lines-left-alone") << "[a\n\n  \nb]" << "// [a\n\n  \n// b]" << "a\n\n  \nb";
    QTest::addRow("blank-lines-uncomment-too") << "[// a\n\n// b]" << "[a\n\nb]" << "// a\n\n// b";
    // An empty text on its own still gets a marker, and toggling it again removes it completely.
    QTest::addRow("empty-line-alone") << "|" << "// |" << "";
    QTest::addRow("every-caret") << "a|\nb\nc|" << "// a|\nb\n// c|" << "a\nb\nc";
}

void TestEditingCommands::lineComments()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, again);
    setMarkedText(controller.get(), before);
    const QString text = document->text();
    // Called directly so that comment definitions and block lookup can be injected, which
    // executeCommand does not do here.
    CommentCommand command(false);
    // The definitions do not depend on the offset. Every position sees both cDefinitions entries.
    const auto definitions = [](int) { return cDefinitions; };
    const auto blocks = [this](int offset) { return blockCommentsAt(document, offset); };
    // The first toggle is checked with carets, and the second toggle is checked by text only.
    command.toggle(controller.get(), definitions, blocks);
    QCOMPARE(markedText(controller.get()), after);
    command.toggle(controller.get(), definitions, blocks);
    QCOMPARE(document->text(), again);
    // Each toggle is one undo step.
    controller->undo();
    QCOMPARE(markedText(controller.get()), after);
    // A second undo goes back to the text before the first toggle.
    controller->undo();
    QCOMPARE(document->text(), text);
}

void TestEditingCommands::blockComments_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::addRow("wrap-selection") << true << "a[bc]d" << "a/*[bc]*/d";
    // Without a selection, the block markers wrap the caret's whole line, not including its
    // newline.
    QTest::addRow("wrap-line-of-caret") << true << "ab|\ncd" << "/*ab|*/\ncd";
    QTest::addRow("remove-markers") << true << "a/*b|c*/d" << "ab|cd";
    // The line-comment command also removes block markers around the caret.
    QTest::addRow("line-command-removes-block-too") << false << "/*a|b*/" << "a|b";
}

void TestEditingCommands::blockComments()
{
    QFETCH(bool, block);
    QFETCH(QString, before);
    QFETCH(QString, after);
    setMarkedText(controller.get(), before);
    CommentCommand command(block);
    command.toggle(controller.get(), [](int) { return cDefinitions; },
                   [this](int offset) { return blockCommentsAt(document, offset); });
    QCOMPARE(markedText(controller.get()), after);
}

void TestEditingCommands::commentsWithoutDefinitionChangeNothing()
{
    setMarkedText(controller.get(), QStringLiteral("plain| text"));
    // Both commands report success and leave the text and the undo stack untouched.
    QVERIFY(controller->executeCommand(QStringLiteral("toggle_comment")));
    QVERIFY(controller->executeCommand(QStringLiteral("toggle_block_comment")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("plain| text"));
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
}

void TestEditingCommands::undoAndRedo()
{
    setMarkedText(controller.get(), QStringLiteral("ab|"));
    // This adds "c" through replaceSelection with the id 196608, so the text becomes "abc" as one
    // change.
    controller->replaceSelection(QStringLiteral("c"), 196608);
    QVERIFY(controller->executeCommand(QStringLiteral("goto_bof")));
    // Soft undo first restores the caret from before goto_bof and leaves the text "abc".
    QVERIFY(controller->executeCommand(QStringLiteral("soft_undo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|"));
    // Soft redo moves the caret back to the start of the text.
    QVERIFY(controller->executeCommand(QStringLiteral("soft_redo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("|abc"));
    // A hard undo then removes the typed "c", and the caret returns to offset 2.
    QVERIFY(controller->executeCommand(QStringLiteral("undo")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("ab|"));
    QVERIFY(controller->executeCommand(QStringLiteral("redo")));
    QCOMPARE(document->text(), QStringLiteral("abc"));
}

void TestEditingCommands::historyCommandNames()
{
    QCOMPARE(UndoCommand(true).name(), QStringLiteral("UndoCommand(soft)"));
    QCOMPARE(UndoCommand(false).name(), QStringLiteral("UndoCommand(hard)"));
    QCOMPARE(RedoCommand(true).name(), QStringLiteral("RedoCommand(soft)"));
    // A hard redo has a coalesce id of 0.
    QCOMPARE(RedoCommand(false).coalesceId(), 0);
    QCOMPARE(NewlineCommand(0).name(), QStringLiteral("NewlineCommand"));
    QCOMPARE(TabCommand(0, true).name(), QStringLiteral("TabCommand(fwd)"));
    QCOMPARE(TabCommand(1, false).name(), QStringLiteral("TabCommand(back)"));
    QCOMPARE(MoveLineCommand(1).name(), QStringLiteral("MoveLineCommand"));
    QCOMPARE(CommentCommand(true).name(), QStringLiteral("CommentCommand"));
    // The constructor argument selects a mode, which name() includes in parentheses.
    QCOMPARE(FindCommand(6).name(), QStringLiteral("FindCommand(SelectUnderExpand)"));
    QCOMPARE(DebugCommand(2).name(), QStringLiteral("DebugCommand"));
}

void TestEditingCommands::find()
{
    setMarkedText(controller.get(), QStringLiteral("foo b|ar foo bar"));
    // With a bare caret, the search text comes from the word under the caret ("bar"), and the
    // selection does not change.
    QVERIFY(controller->executeCommand(QStringLiteral("find_use_sel")));
    QCOMPARE(controller->textSearcher()->searchText(), QStringLiteral("bar"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo b|ar foo bar"));
    QVERIFY(controller->executeCommand(QStringLiteral("find_next_match")));
    // Next match from the caret at offset 5 skips the "bar" around it and selects the one at
    // offset 12.
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo bar foo [bar]"));
    QVERIFY(controller->executeCommand(QStringLiteral("find_prev_match")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo [bar] foo bar"));
    QVERIFY(controller->executeCommand(QStringLiteral("sel_next_match")));
    // Adds the next match to the selection and keeps the current one.
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo [bar] foo [bar]"));
    QVERIFY(controller->executeCommand(QStringLiteral("sel_reset")));
    // After two resets, the selection is one caret at offset 4, the start of the first "bar".
    QVERIFY(controller->executeCommand(QStringLiteral("sel_reset")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo |bar foo bar"));
    QVERIFY(controller->executeCommand(QStringLiteral("sel_all_matches")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("foo [bar] foo [bar]"));

    setMarkedText(controller.get(), QStringLiteral("f|oo bar foo"));
    // The first expand selects the word under the caret, and the second adds its next occurrence.
    QVERIFY(controller->executeCommand(QStringLiteral("select_under_expand")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("[foo] bar foo"));
    QVERIFY(controller->executeCommand(QStringLiteral("select_under_expand")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("[foo] bar [foo]"));
    setMarkedText(controller.get(), QStringLiteral("f|oo bar foo"));
    QVERIFY(controller->executeCommand(QStringLiteral("select_all_under")));
    QCOMPARE(markedText(controller.get()), QStringLiteral("[foo] bar [foo]"));
}

void TestEditingCommands::debugDumps()
{
    setMarkedText(controller.get(), QStringLiteral("a[bé]"));
    // Each selected character is listed with a one-based index and its code point. The character
    // "a" is outside the selection and does not appear.
    QCOMPARE(DebugCommand::dumpText(controller.get(), DebugCommand::DumpCharacterCodes),
             QStringLiteral("1: U+0062\n2: U+00E9\n"));
    QVERIFY(DebugCommand::dumpText(controller.get(), DebugCommand::DumpScopes).startsWith("\nMultiLineScopes:---\n"));
    // Exactly one change follows, so the undo stack dump is that change's text plus a newline.
    controller->replaceSelection(QStringLiteral("x"), 0);
    const QString stack = DebugCommand::dumpText(controller.get(), DebugCommand::DumpUndoStack);
    QCOMPARE(stack, document->textUndoStack()->changeAt(0)->toString() + QLatin1Char('\n'));
    // Setting the offset to 2 beforehand shows that the rebuild command resets it to 0.
    document->scopes()->setLastScopedOffset(2);
    QVERIFY(controller->executeCommand(QStringLiteral("debug_rebuild_scopes")));
    QCOMPARE(document->scopes()->lastScopedOffset(), 0);
    // The dump command logs through qDebug, and the expected message must contain U+0078 for "x".
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("U\\+0078"));
    setMarkedText(controller.get(), QStringLiteral("|x"));
    QVERIFY(controller->executeCommand(QStringLiteral("debug_dump_character_codes")));
}

void TestEditingCommands::removeCommandNames_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("name");

    QTest::addRow("char-left") << 0 << 0 << "RemoveCommand(Char,Left)";
    QTest::addRow("word-right") << 1 << 1 << "RemoveCommand(Word,Right)";
    QTest::addRow("line-left") << 2 << 0 << "RemoveCommand(Line,Left)";
    // Unit 7 falls outside the named units, and the table expects the fallback text shown in this
    // row in place of a unit name.
    QTest::addRow("other-unit") << 7 << 1 << "RemoveCommand(Unkown!,Right)";
}

void TestEditingCommands::removeCommandNames()
{
    QFETCH(int, unit);
    QFETCH(int, direction);
    QFETCH(QString, name);
    QCOMPARE(RemoveCommand(unit, direction).name(), name);
}

QTEST_MAIN(TestEditingCommands)
#include "tst_editingcommands.moc"
