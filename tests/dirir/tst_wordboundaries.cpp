/*
 * Checks how the editor finds word boundaries in Han and Mongolian text. Each test function gets a
 * fresh TextEditorController and drives it through SelectionCommand or RemoveCommand, then reads
 * back the caret range or the document text. Each data row loads a text and a caret with setText,
 * runs a command one or more times and compares the result in UTF-16 offsets. hanScript calls
 * HanWordBreaker::isHan directly, and longRunWithoutPunctuation checks that moves stay short deep
 * inside a very long Han run.
 */
#include "dirir/commands/removecommand.h"
#include "dirir/commands/selectioncommand.h"
#include "dirir/models/hanwordbreaker.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/texteditorcontroller.h"
#include "editortesthelpers.h"

#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::caretsOf;

// Words in the program's own languages: Chinese is written without blanks,
// so its words come from a dictionary; Mongolian words are separated by
// blanks and keep their suffix joiners (U+202F) and variation selectors.
class TestWordBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wordMoves_data();
    void wordMoves();
    void selectWord_data();
    void selectWord();
    void deleteWord_data();
    void deleteWord();
    void hanScript_data();
    void hanScript();
    void longRunWithoutPunctuation();

private:
    void setText(const QString& text, int caret);

    // Owns the controller for one test function; init builds it and cleanup drops it, so no text
    // or caret carries over between rows.
    std::unique_ptr<TextEditorController> controller;
    // Not owned: it points at the controller's own document and is cleared in cleanup together
    // with the controller.
    TextDocument* document = nullptr;
};

namespace {

// In UTF-16 offsets the words span 0–2, 2–3, 3–4, 4–6, 6–7, 7–8, 8–10 and 10–12; the rows below
// are traced against these.
const QString meeting = QStringLiteral("会议将在下午三点准时开始"); // 会议|将|在|下午|三|点|准时|开始
// ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ: "Mongolian language", two words of 6 and 4 letters.
const QString mongolian = QString::fromUtf8("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ");
// ᠪᠢᠴᠢᠭ + U+202F + ᠦᠨ: a word with its genitive suffix, one word.
const QString withSuffix = QString::fromUtf8("ᠪᠢᠴᠢᠭ\u202Fᠦᠨ ᠨᠣᠮ");
// Two surrogate pairs, so the two ideographs take offsets 0–2 and 2–4.
const QString extensionB = QString::fromUcs4(U"\U00020000\U00020001"); // Han outside the basic plane

} // namespace

void TestWordBoundaries::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
    document = controller->textDocument();
}

void TestWordBoundaries::cleanup()
{
    controller.reset();
    document = nullptr;
}

void TestWordBoundaries::setText(const QString& text, int caret)
{
    // The text is set before the caret is placed, so the caret offset is taken against the new
    // text.
    document->setText(text);
    controller->moveCaretToOffset(caret, false);
}

void TestWordBoundaries::wordMoves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("expected");

    QTest::addRow("stops-after-first-chinese-word") << meeting << 0 << 1 << 1 << 2;
    // Four moves from 0 stop at 2, 3, 4 and 6, the ends of 会议, 将, 在 and 下午.
    QTest::addRow("chinese-words-one-by-one") << meeting << 0 << 1 << 4 << 6;
    QTest::addRow("chinese-back-to-word-start") << meeting << 12 << -1 << 1 << 10;
    // From 5, inside 下午 (4–6), a backward move stops at the word's own start, 4.
    QTest::addRow("chinese-back-from-inside-word") << meeting << 5 << -1 << 1 << 4;
    QTest::addRow("chinese-forward-from-inside-word") << meeting << 1 << 1 << 1 << 2;
    // 你好 spans 0–2, the fullwidth comma 2–3 and 世界 3–5, so one move from 2 stops just after the
    // comma.
    QTest::addRow("chinese-punctuation-is-its-own-stop") << QString::fromUtf8("你好，世界") << 2 << 1 << 1 << 3;
    QTest::addRow("over-chinese-punctuation-then-word") << QString::fromUtf8("你好，世界") << 2 << 1 << 2 << 5;
    QTest::addRow("latin-stops-where-han-starts") << QString::fromUtf8("abc会议") << 0 << 1 << 1 << 3;
    QTest::addRow("han-stops-where-latin-starts") << QString::fromUtf8("会议abc") << 0 << 1 << 1 << 2;
    // The blank sits at 4; a move from 0 stops at 2, between the pairs, and never at 1.
    QTest::addRow("han-outside-basic-plane-never-splits-a-pair") << (extensionB + QStringLiteral(" x")) << 0 << 1 << 1 << 2;
    QTest::addRow("han-outside-basic-plane-back") << (extensionB + QStringLiteral(" x")) << 4 << -1 << 1 << 2;
    // The first word is 0–6, the blank is at 6 and the second word is 7–11.
    QTest::addRow("mongolian-word") << mongolian << 0 << 1 << 1 << 6;
    QTest::addRow("mongolian-next-word") << mongolian << 0 << 1 << 2 << 11;
    QTest::addRow("mongolian-back") << mongolian << 11 << -1 << 1 << 7;
    // Five letters, the joiner at 5 and two suffix letters make one word 0–8.
    QTest::addRow("mongolian-suffix-stays-in-word") << withSuffix << 0 << 1 << 1 << 8;
}

void TestWordBoundaries::wordMoves()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, direction);
    QFETCH(int, times);
    QFETCH(int, expected);
    setText(text, caret);
    SelectionCommand move(SelectionCommand::MoveCaretByWord, direction, false);
    for (int i = 0; i < times; ++i) {
        controller->executeCommand(&move);
    }
    // caretsOf gives the range as "a:b"; "%1:%1" asks for both ends at expected, so the moves
    // leave no selection.
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("%1:%1").arg(expected));
}

void TestWordBoundaries::selectWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");

    QTest::addRow("inside-chinese-word") << meeting << 5 << "4:6";
    // At 2 the caret lies between 会议 and 将, and the following word 将 (2–3) is taken.
    QTest::addRow("between-chinese-words-takes-the-next") << meeting << 2 << "2:3";
    // The appended full stop is at 12, and the range 10–13 takes 开始 together with it.
    QTest::addRow("end-of-chinese-run") << (meeting + QString::fromUtf8("。")) << 12 << "10:13";
    QTest::addRow("mongolian-word") << mongolian << 3 << "0:6";
    QTest::addRow("mongolian-word-with-suffix") << withSuffix << 2 << "0:8";
}

void TestWordBoundaries::selectWord()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    setText(text, caret);
    SelectionCommand select(SelectionCommand::SelectWord);
    controller->executeCommand(&select);
    QCOMPARE(caretsOf(controller.get()), expected);
}

void TestWordBoundaries::deleteWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    // From 0 a right delete takes 会议 (0–2); from 6 a left delete takes 下午 (4–6).
    QTest::addRow("chinese-word-right") << meeting << 0 << int(RemoveCommand::Right)
                                        << QStringLiteral("将在下午三点准时开始");
    QTest::addRow("chinese-word-left") << meeting << 6 << int(RemoveCommand::Left)
                                       << QStringLiteral("会议将在三点准时开始");
    // From 11 the second word 7–11 goes, leaving the first word and its blank.
    QTest::addRow("mongolian-word-left") << mongolian << 11 << int(RemoveCommand::Left)
                                         << QString::fromUtf8("ᠮᠣᠩᠭᠣᠯ ");
}

void TestWordBoundaries::deleteWord()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    setText(text, caret);
    RemoveCommand remove(RemoveCommand::Word, direction);
    controller->executeCommand(&remove);
    QCOMPARE(document->text(), expected);
}

void TestWordBoundaries::hanScript_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<bool>("han");

    QTest::addRow("ideograph") << uint(0x4F1A) << true;
    QTest::addRow("extension-b") << uint(0x20000) << true;
    QTest::addRow("iteration-mark") << uint(0x3005) << true;
    QTest::addRow("fullwidth-comma") << uint(0xFF0C) << false;
    QTest::addRow("ideographic-full-stop") << uint(0x3002) << false;
    QTest::addRow("mongolian-letter") << uint(0x182E) << false;
    QTest::addRow("latin") << uint('a') << false;
}

void TestWordBoundaries::hanScript()
{
    QFETCH(uint, codePoint);
    QFETCH(bool, han);
    QCOMPARE(HanWordBreaker::isHan(codePoint), han);
}

// Only a window of a run is segmented: in the middle of a very long run of
// Han characters the moves still stop at words of one to a few characters.
void TestWordBoundaries::longRunWithoutPunctuation()
{
    QString text;
    // 20000 copies of the 12-unit sentence give 240000 units; the middle, 120000, is a multiple of
    // 12, so the caret starts at the first word of a copy.
    for (int i = 0; i < 20000; ++i) {
        text += meeting;
    }
    setText(text, text.size() / 2);
    SelectionCommand move(SelectionCommand::MoveCaretByWord, 1, false);
    for (int i = 0; i < 200; ++i) {
        controller->executeCommand(&move);
    }
    const int caret = controller->textSelection()->constRange(0).caret();
    // 200 moves must cover more than 200 and fewer than 600 units, one to three per move; one copy
    // averages 1.5 (12 units in 8 words).
    QVERIFY(caret > text.size() / 2 + 200);
    QVERIFY(caret < text.size() / 2 + 200 * 3);
}

QTEST_MAIN(TestWordBoundaries)
#include "tst_wordboundaries.moc"
