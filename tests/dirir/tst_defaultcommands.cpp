/*
 * Table-driven check of the default command map: rows() holds one Row per command with the marked
 * text before and after, everyCommandHasARow compares the table's names with the map's, and
 * runByName runs each row as its own data case. A row may first put text on the clipboard and run
 * preparatory commands. Afterwards the test compares the marked text and, where the row gives
 * them, the clipboard and the searcher's text, then checks the status text. init sizes the
 * viewport to three lines so that page moves have a fixed size.
 */
#include "dirir/commands/texteditorcommand.h"
#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textsearcher.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/textrenderer.h"
#include "editortesthelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::markedText;
using editortest::setMarkedText;

// Every command of the default command map, run by name on a controller
// without a widget, as a key or a menu runs it.
class TestDefaultCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCommandHasARow();
    void runByName_data();
    void runByName();

private:
    std::unique_ptr<TextEditorController> controller;
};

namespace {

// One case: the command's name in the map, with before and after in marked-text form, "|" for a
// caret and "[...]" or "<...>" for selections, the latter with the caret at its start, as the
// sel_prev_char row shows.
struct Row
{
    const char* name;
    QStringList prepare; ///< commands run first
    QString clipboard;   ///< put on the clipboard first unless empty
    QString before;
    QString after;
    QString clipboardAfter = QString(); ///< the clipboard's text afterwards, unless empty
    QString searchText = QString();     ///< the searcher's text afterwards, unless empty
};

const QVector<Row>& rows()
{
    // Shared empty list for rows with no preparatory commands.
    const QStringList none;
    static const QVector<Row> table = {
        {"goto_next_char", none, "", "a|bc", "ab|c"},
        {"goto_prev_char", none, "", "a[b]c", "a|bc"},
        {"goto_next_word", none, "", "|foo bar", "foo| bar"},
        {"goto_prev_word", none, "", "foo bar|", "foo |bar"},
        {"goto_bol", none, "", "  ab|", "  |ab"},
        {"goto_eol", none, "", "a[b]c\nd", "abc|\nd"},
        {"goto_next_line", none, "", "a|b\ncd", "ab\nc|d"},
        {"goto_prev_line", none, "", "ab\nc|d", "a|b\ncd"},
        {"goto_bof", none, "", "ab|c", "|abc"},
        {"goto_eof", none, "", "a|bc", "abc|"},
        {"goto_page_down", none, "", "l|0\nl1\nl2\nl3\nl4\nl5\nl6", "l0\nl1\nl2\nl|3\nl4\nl5\nl6"},
        {"goto_page_up", none, "", "l0\nl1\nl2\nl3\nl|4\nl5\nl6", "l0\nl|1\nl2\nl3\nl4\nl5\nl6"},
        {"sel_next_char", none, "", "a|bc", "a[b]c"},
        {"sel_prev_char", none, "", "a|bc", "<a>bc"},
        {"sel_next_word", none, "", "|foo bar", "[foo] bar"},
        {"sel_prev_word", none, "", "foo bar|", "foo <bar>"},
        {"sel_to_bol", none, "", "  ab|", "  <ab>"},
        {"sel_to_eol", none, "", "a[b]c\nd", "a[bc]\nd"},
        {"sel_to_next_line", none, "", "a|b\ncd", "a[b\nc]d"},
        {"sel_to_prev_Line", none, "", "ab\nc|d", "a<b\nc>d"},
        {"sel_to_bof", none, "", "ab|c", "<ab>c"},
        {"sel_to_eof", none, "", "a|bc", "a[bc]"},
        {"sel_page_down", none, "", "l|0\nl1\nl2\nl3\nl4\nl5\nl6", "l[0\nl1\nl2\nl]3\nl4\nl5\nl6"},
        {"sel_page_up", none, "", "l0\nl1\nl2\nl3\nl|4\nl5\nl6", "l0\nl<1\nl2\nl3\nl>4\nl5\nl6"},
        {"sel_all", none, "", "a|bc", "[abc]"},
        {"sel_word", none, "", "foo b|ar", "foo [bar]"},
        {"sel_line", none, "", "a|b\ncd", "[ab\n]cd"},
        {"sel_prev_line", none, "", "ab\nc|d\nef", "ab\n<cd\n>ef"},
        {"add_caret_prev_line", none, "", "ab\nc|d", "a|b\nc|d"},
        {"add_caret_next_line", none, "", "a|b\ncd", "a|b\nc|d"},
        {"sel_reset", none, "", "|a|b", "|ab"},
        {"ins_newline", none, "", "  a|b", "  a\n  |b"},
        {"ins_newline_before", none, "", "  a|b", "  |\n  ab"},
        {"ins_newline_after", none, "", "  a|b", "  ab\n  |"},
        {"del_left", none, "", "ab|", "a|"},
        {"del_word_left", none, "", "foo bar|", "foo |"},
        {"del_line_left", none, "", "ab|cd", "|cd"},
        {"del_right", none, "", "|ab", "|b"},
        {"del_word_right", none, "", "|foo bar", "| bar"},
        {"del_line_right", none, "", "ab|cd\ne", "ab|\ne"},
        {"duplicate", none, "", "a|b", "ab\na|b"},
        // Plain text has no comment markers.
        {"toggle_comment", none, "", "a|b", "a|b"},
        {"toggle_block_comment", none, "", "a|b", "a|b"},
        {"tab", none, "", "a|b", "a   |b"},
        {"tab_back", none, "", "    |b", "|b"},
        {"indent", none, "", "a|b", "    a|b"},
        {"outdent", none, "", "    a|b", "a|b"},
        {"undo", {"del_left"}, "", "ab|", "ab|"},
        {"redo", {"del_left", "undo"}, "", "ab|", "a|"},
        {"soft_undo", {"goto_eol"}, "", "a|bc", "a|bc"},
        {"soft_redo", {"goto_eol", "soft_undo"}, "", "a|bc", "abc|"},
        {"copy", none, "", "a[bc]", "a[bc]", "bc"},
        {"cut", none, "", "a[bc]", "a|", "bc"},
        {"paste", none, "xy", "a|b", "axy|b", "xy"},
        {"debug_dump_scopes", none, "", "a|b", "a|b"},
        {"debug_rebuild_scopes", none, "", "a|b", "a|b"},
        {"debug_dump_undo_stack", {"del_left"}, "", "ab|", "a|"},
        {"debug_dump_character_codes", none, "", "a[b]", "a[b]"},
        {"find_use_sel", none, "", "b|ar foo bar", "b|ar foo bar", "", "bar"},
        {"find_next_match", {"find_use_sel"}, "", "b|ar foo bar", "bar foo [bar]"},
        {"find_prev_match", {"find_use_sel"}, "", "bar foo b|ar", "[bar] foo bar"},
        {"sel_next_match", {"find_use_sel"}, "", "[bar] foo bar", "[bar] foo [bar]"},
        {"sel_prev_match", {"find_use_sel"}, "", "bar foo [bar]", "[bar] foo [bar]"},
        {"sel_all_matches", {"find_use_sel"}, "", "b|ar bar", "[bar] [bar]"},
        {"select_under_expand", none, "", "b|ar bar", "[bar] bar"},
        {"select_all_under", none, "", "b|ar bar", "[bar] [bar]", "", "bar"},
        {"move_lines_up", none, "", "a\nb|", "b|\na"},
        {"move_lines_down", none, "", "a|\nb", "b\na|"},
    };
    return table;
}

} // namespace

void TestDefaultCommands::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
    // Three lines to a page.
    TextRenderer* renderer = controller->textRenderer();
    renderer->setViewport(QPoint(0, 0), QSize(400, 3 * renderer->lineHeight()));
    QGuiApplication::clipboard()->clear();
}

void TestDefaultCommands::cleanup()
{
    controller.reset();
}

void TestDefaultCommands::everyCommandHasARow()
{
    QStringList named;
    for (const Row& row : rows()) {
        named << QLatin1String(row.name);
    }
    // The names are sorted before comparing, so the table's order need not match the map's; a
    // command without a row, or a row without a command, fails here.
    named.sort();
    QCOMPARE(named, controller->commandMap()->names());
}

void TestDefaultCommands::runByName_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows().size(); ++i) {
        // Each row becomes a data case named after its command, so a failure names the command.
        QTest::newRow(rows().at(i).name) << i;
    }
}

void TestDefaultCommands::runByName()
{
    QFETCH(int, index);
    const Row& row = rows().at(index);
    const QString name = QLatin1String(row.name);
    // An empty clipboard field leaves the clipboard as init cleared it.
    if (!row.clipboard.isEmpty()) {
        QGuiApplication::clipboard()->setText(row.clipboard);
    }
    setMarkedText(controller.get(), row.before);
    for (const QString& step : row.prepare) {
        // A failing preparatory step fails the case and reports that step's name.
        QVERIFY2(controller->executeCommand(step), qPrintable(step));
    }
    QString status;
    // Connected after the preparation, and each signal overwrites the last, so status holds the
    // last text sent while the command itself runs.
    connect(controller.get(), &TextEditorController::updateStatusTextSignal, this,
            [&status](const QString& text) { status = text; });
    QVERIFY(controller->executeCommand(name));
    QCOMPARE(markedText(controller.get()), row.after);
    // Empty expected values mean the clipboard or the searcher is not checked for this row.
    if (!row.clipboardAfter.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->text(), row.clipboardAfter);
    }
    if (!row.searchText.isEmpty()) {
        QCOMPARE(controller->textSearcher()->searchText(), row.searchText);
    }
    // The status text ends with what ran.
    QVERIFY2(status.endsWith(QStringLiteral(" | ") + controller->commandMap()->get(name)->name()), qPrintable(status));
}

QTEST_MAIN(TestDefaultCommands)
#include "tst_defaultcommands.moc"
