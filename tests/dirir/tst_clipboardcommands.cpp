/*
 * Runs the clipboard commands by name on a TextEditorController without a widget, against the
 * application's real clipboard, which init clears so that no slot sees another's text.
 * setMarkedText and markedText turn a string with carets "|" and selections "[...]" or "<...>"
 * into editor state and back, so each test states the text and carets before and after. Copy or
 * cut at bare carets takes whole lines and marks the clipboard data, so paste puts them above the
 * caret lines. Other text is pasted at each caret, one clipboard line per caret when the counts
 * match.
 */
#include "dirir/commands/copycommand.h"
#include "dirir/commands/pastecommand.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::markedText;
using editortest::setMarkedText;

class TestClipboardCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copySelection();
    void copyWholeLines();
    void pasteWholeLinesAboveCaretLines_data();
    void pasteWholeLinesAboveCaretLines();
    void wholeLinesWithoutFinalNewline();
    void cutSelection();
    void threeLineCutsCollectAsOneStep();
    void lineCutsStartOverAfterAMove();
    void lineCutOfLastLine();
    void pasteOneLinePerCaret_data();
    void pasteOneLinePerCaret();
    void pasteIsOneUndoStep();
    void pasteTurnsOtherLineEndsIntoNewlines();
    void pasteOfNothing();
    void pasteOfFiftyMegabytes();
    void pasteOfLoneSurrogatesAndNul();

private:
    // The application's global clipboard, shared by all slots.
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
    // Returns what executeCommand reports for the command.
    bool run(const char* command) { return controller->executeCommand(QLatin1String(command)); }

    std::unique_ptr<TextEditorController> controller;
    TextDocument* document = nullptr;
};

void TestClipboardCommands::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
    document = controller->textDocument();
    clipboard()->clear();
}

void TestClipboardCommands::cleanup()
{
    controller.reset();
    document = nullptr;
}

void TestClipboardCommands::copySelection()
{
    setMarkedText(controller.get(), QStringLiteral("[ab]c <de>f"));
    QVERIFY(run("copy"));
    QCOMPARE(clipboard()->text(), QStringLiteral("ab\nde"));
    // The two selections are joined by a newline and, being selected text, are not marked as whole
    // lines.
    QVERIFY(!CopyCommand::holdsWholeLines(clipboard()));
    QCOMPARE(markedText(controller.get()), QStringLiteral("[ab]c <de>f"));
}

void TestClipboardCommands::copyWholeLines()
{
    // Carets without a selection copy their lines; the two carets on the last line copy it once,
    // and it gains a newline even though the document has none there.
    setMarkedText(controller.get(), QStringLiteral("a|b\ncd\ne|f|"));
    QVERIFY(run("copy"));
    QCOMPARE(clipboard()->text(), QStringLiteral("ab\nef\n"));
    const QMimeData* data = clipboard()->mimeData();
    // The extra format holding "line" is what marks the clipboard text as whole lines.
    QVERIFY(data->hasFormat(QStringLiteral("application/vnd.dirir.text-type")));
    QCOMPARE(data->data(QStringLiteral("application/vnd.dirir.text-type")), QByteArray("line"));
}

void TestClipboardCommands::pasteWholeLinesAboveCaretLines_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::addRow("above-the-caret-line") << "one\ntw|o" << "one\nxy\ntw|o";
    // Two carets on one line still insert a single copy above that line.
    QTest::addRow("each-caret-line-once") << "a|b|\nc|d" << "xy\na|b|\nxy\nc|d";
    // With a selection over two lines, the copy goes above the line where the selection starts.
    QTest::addRow("above-a-selection-start") << "a[b\nc]d" << "xy\na[b\nc]d";
}

void TestClipboardCommands::pasteWholeLinesAboveCaretLines()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Copying at a bare caret puts the whole line "xy\n" on the clipboard.
    setMarkedText(controller.get(), QStringLiteral("x|y"));
    QVERIFY(run("copy"));
    setMarkedText(controller.get(), before);
    QVERIFY(run("paste"));
    QCOMPARE(markedText(controller.get()), after);
}

// Whole lines from elsewhere may lack the last newline; they still go above.
void TestClipboardCommands::wholeLinesWithoutFinalNewline()
{
    // Marks "xy" as whole lines; paste supplies the missing newline.
    CopyCommand::setWholeLines(clipboard(), QStringLiteral("xy"));
    setMarkedText(controller.get(), QStringLiteral("a|b"));
    QVERIFY(run("paste"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("xy\na|b"));
}

void TestClipboardCommands::cutSelection()
{
    setMarkedText(controller.get(), QStringLiteral("a[bc]d"));
    QVERIFY(run("cut"));
    QCOMPARE(clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("a|d"));
    QVERIFY(run("paste"));
    // Cut text is plain, so paste puts it at the caret rather than above the line.
    QCOMPARE(markedText(controller.get()), QStringLiteral("abc|d"));
}

void TestClipboardCommands::threeLineCutsCollectAsOneStep()
{
    setMarkedText(controller.get(), QStringLiteral("zero\no|ne\ntwo\nthree\nfour"));
    // Each cut at a bare caret takes the caret's line; the later cuts add their lines to the
    // clipboard instead of replacing it, and all three form one undo step.
    QVERIFY(run("cut"));
    QVERIFY(run("cut"));
    QVERIFY(run("cut"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("zero\n|four"));
    QCOMPARE(clipboard()->text(), QStringLiteral("one\ntwo\nthree\n"));
    QVERIFY(CopyCommand::holdsWholeLines(clipboard()));
    QVERIFY(run("undo"));
    // Undo also returns the caret to where it stood before the first cut.
    QCOMPARE(markedText(controller.get()), QStringLiteral("zero\no|ne\ntwo\nthree\nfour"));
    QVERIFY(run("redo"));
    QCOMPARE(document->text(), QStringLiteral("zero\nfour"));
    // Pasted back as lines, above the caret's line.
    QVERIFY(run("paste"));
    QCOMPARE(document->text(), QStringLiteral("zero\none\ntwo\nthree\nfour"));
}

void TestClipboardCommands::lineCutsStartOverAfterAMove()
{
    setMarkedText(controller.get(), QStringLiteral("|a\nb\nc"));
    QVERIFY(run("cut"));
    // The move between the cuts ends the collecting, so the second cut replaces the clipboard with
    // "b\n" alone.
    QVERIFY(run("goto_eol"));
    QVERIFY(run("cut"));
    QCOMPARE(clipboard()->text(), QStringLiteral("b\n"));
    QCOMPARE(document->text(), QStringLiteral("c"));
}

void TestClipboardCommands::lineCutOfLastLine()
{
    setMarkedText(controller.get(), QStringLiteral("ab\ncd|"));
    QVERIFY(run("cut"));
    // The last line has no newline, but its copy on the clipboard gets one; the break before it
    // stays, leaving an empty last line.
    QCOMPARE(clipboard()->text(), QStringLiteral("cd\n"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("ab\n|"));
}

void TestClipboardCommands::pasteOneLinePerCaret_data()
{
    QTest::addColumn<QString>("clipboardText");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Three lines and three carets: each caret gets its own line.
    QTest::addRow("as-many-lines-as-carets") << "1\n2\n3" << "a|\nb|\nc|" << "a1|\nb2|\nc3|";
    // The empty middle line goes to the middle caret, which therefore gets nothing.
    QTest::addRow("empty-lines-kept") << "1\n\n3" << "|a |b |c" << "1|a |b 3|c";
    QTest::addRow("replacing-selections") << "x\ny" << "[a]b[c]" << "x|by|";
    // Two lines for three carets: every caret gets the whole text.
    QTest::addRow("fewer-lines-whole-text-everywhere") << "1\n2" << "a|b|c|" << "a1\n2|b1\n2|c1\n2|";
    QTest::addRow("one-caret-whole-text") << "1\n2" << "a|b" << "a1\n2|b";
}

void TestClipboardCommands::pasteOneLinePerCaret()
{
    QFETCH(QString, clipboardText);
    QFETCH(QString, before);
    QFETCH(QString, after);
    clipboard()->setText(clipboardText);
    setMarkedText(controller.get(), before);
    QVERIFY(run("paste"));
    QCOMPARE(markedText(controller.get()), after);
}

void TestClipboardCommands::pasteIsOneUndoStep()
{
    clipboard()->setText(QStringLiteral("1\n2\n3"));
    setMarkedText(controller.get(), QStringLiteral("a|\nb|\nc|"));
    QVERIFY(run("paste"));
    QVERIFY(run("paste"));
    QCOMPARE(document->text(), QStringLiteral("a11\nb22\nc33"));
    // Both pastes join one undo step, so one undo removes all six inserted characters.
    QVERIFY(run("undo"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("a|\nb|\nc|"));
    QCOMPARE(PasteCommand().coalesceId(), 589824);
}

void TestClipboardCommands::pasteTurnsOtherLineEndsIntoNewlines()
{
    clipboard()->setText(QStringLiteral("one\r\ntwo\rthree\n"));
    setMarkedText(controller.get(), QStringLiteral("|"));
    QVERIFY(run("paste"));
    // "\r\n" and a lone "\r" both become "\n"; the trailing newline gives a fourth, empty line.
    QCOMPARE(markedText(controller.get()), QStringLiteral("one\ntwo\nthree\n|"));
    QCOMPARE(document->lineCount(), 4);
}

void TestClipboardCommands::pasteOfNothing()
{
    setMarkedText(controller.get(), QStringLiteral("a|b"));
    // The clipboard was cleared in init; pasting nothing still succeeds.
    QVERIFY(run("paste"));
    clipboard()->setText(QString());
    QVERIFY(run("paste"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("a|b"));
    // Neither paste may record an undo step.
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
}

void TestClipboardCommands::pasteOfFiftyMegabytes()
{
    // 50 MB of UTF-16 text in lines of 100 characters.
    const QString line = QString(99, QLatin1Char('x')) + QLatin1Char('\n');
    QString text;
    // 25 Mi UTF-16 units make 50 MiB; the loop adds whole 100-unit lines while they fit.
    text.reserve(25 * 1024 * 1024);
    while (text.size() + line.size() <= 25 * 1024 * 1024) {
        text += line;
    }
    clipboard()->setText(text);
    setMarkedText(controller.get(), QStringLiteral("a|b"));
    QVERIFY(run("paste"));
    // The two extra units are the document's own "a" and "b".
    QCOMPARE(document->length(), text.size() + 2);
    QCOMPARE(document->lineCount(), text.count(QLatin1Char('\n')) + 1);
    QCOMPARE(controller->textSelection()->constRange(0).caret(), text.size() + 1);
    // Document offset size - 5 holds the pasted text's last five "x", then its newline, then the
    // original "b", so the paste sits intact between "a" and "b".
    QCOMPARE(document->textPart(text.size() - 5, 7), QStringLiteral("xxxxx\nb"));
    QVERIFY(run("undo"));
    QCOMPARE(markedText(controller.get()), QStringLiteral("a|b"));
}

// Text from other programs may hold anything; it is pasted as it is.
void TestClipboardCommands::pasteOfLoneSurrogatesAndNul()
{
    QString odd;
    odd += QChar(0xD800);
    odd += QLatin1Char('x');
    odd += QChar(0);
    odd += QLatin1Char('y');
    odd += QChar(0xDC00);
    clipboard()->setText(odd);
    QCOMPARE(clipboard()->text(), odd);
    setMarkedText(controller.get(), QStringLiteral("a|b"));
    QVERIFY(run("paste"));
    QCOMPARE(document->text(), QStringLiteral("a") + odd + QStringLiteral("b"));
    // One unit for "a" plus five pasted units puts the caret at 6.
    QCOMPARE(controller->textSelection()->constRange(0).caret(), 6);
    // Each command must succeed and leave the caret within the document despite the unpaired
    // surrogates and the NUL.
    for (const char* command : {"goto_prev_char", "goto_prev_word", "goto_next_word", "sel_word", "del_left",
                                "del_word_left", "goto_bof", "goto_next_line", "copy", "paste", "duplicate"}) {
        QVERIFY(run(command));
        const int caret = controller->textSelection()->constRange(0).caret();
        QVERIFY(caret >= 0 && caret <= document->length());
    }
    // Undoes until nothing is left to undo, which must bring back the original "ab".
    while (document->textUndoStack()->findUndoChange(nullptr)) {
        QVERIFY(run("undo"));
    }
    QCOMPARE(document->text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestClipboardCommands)
#include "tst_clipboardcommands.moc"
