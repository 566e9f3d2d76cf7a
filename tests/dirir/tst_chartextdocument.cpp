/*
 * Checks CharTextDocument through its public calls: each slot gets a fresh empty document from
 * init, edits it with replace, setText, giveLineData or a raw append, and compares the text, the
 * per-line tags read by tagsOf and tagAt, and the undo stack before and after undo and redo. Line
 * data has to move with the lines it belongs to, so most tests tag every line first and then watch
 * where the tags land after an edit. RecordingLexer logs when the document notifies its lexer, so
 * that step can be ordered against the document's signals. FixedProvider answers completion
 * requests from a fixed word list.
 */
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textlexer.h"
#include "dirir/models/changes/change.h"
#include "dirir/models/changes/changegroup.h"
#include "dirir/models/chartextbuffer.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/lineending.h"
#include "dirir/models/textautocompleteproviderlist.h"
#include "dirir/models/textlinedata.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textundostack.h"
#include "editortesthelpers.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::Tag;
using editortest::tagAt;
using editortest::tagsOf;

namespace {

// Appends text the way loading a file does, past the history.
void loadMore(TextDocument* document, const QString& text)
{
    TextBuffer* buffer = document->buffer();
    // The begin and end calls bracket the append; the tests expect text added this way to leave no
    // undo step, mark the document persisted and give the new lines empty line data.
    buffer->rawAppendBegin();
    buffer->rawAppend(text.constData(), text.size());
    buffer->rawAppendEnd();
}

// Records the order in which the document's reactions to one change run.
class RecordingLexer : public TextLexer
{
public:
    // The lexer writes into the caller's list through this pointer, so the list has to exist
    // whenever the document reports a change.
    explicit RecordingLexer(QStringList* log)
        : log(log)
    {
    }
    // Logs "lexer <offset>", e.g. "lexer 1" for the newline inserted at offset 1 in
    // reactionsRunInFixedOrder.
    void textChanged(TextBufferChange change) override { log->append(QStringLiteral("lexer %1").arg(change.offset())); }
    // Nothing needs lexing; only the notification order matters here.
    void ensureLexed(int, int) override {}
    QStringList* log;
};

class FixedProvider : public TextAutoCompleteProvider
{
public:
    explicit FixedProvider(QStringList words)
        : words(std::move(words))
    {
    }
    QStringList findAutoCompletionList(TextDocument*, int, const QString& prefix) override
    {
        // Keeps the words that begin with the prefix, e.g. {"first", "other"} with prefix "f"
        // gives {"first"}.
        return words.filter(QRegularExpression(QLatin1Char('^') + prefix));
    }
    QStringList words;
};

} // namespace

class TestCharTextDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDocument();
    void charAtSafe_data();
    void charAtSafe();
    void lineDataFollowsLines_data();
    void lineDataFollowsLines();
    void typingWithinALineRecordsNoLineChange();
    void sameFieldTwiceIsOneStep();
    void fieldCountChangeKeepsFirstItemsAndClearsHistory();
    void setTextStartsACleanHistory();
    void loadingStartsACleanHistory();
    void groupUndoesLineDataInReverseOrder();
    void replaceRangeSetReusesTexts();
    void reactionsRunInFixedOrder();
    void setLanguageGrammarSignalsOnlyChanges();
    void rawAppendKeepsLineDataInStep();
    void autoCompleteProvidersConcatenate();
    void randomEditsKeepLineDataAndUndo();

private:
    // Rebuilt by init and released by cleanup, so no state carries over between slots.
    std::unique_ptr<CharTextDocument> document;
};

void TestCharTextDocument::init()
{
    document = std::make_unique<CharTextDocument>();
}

void TestCharTextDocument::cleanup()
{
    document.reset();
}

void TestCharTextDocument::newDocument()
{
    QCOMPARE(document->length(), 0);
    // An empty text still counts as one line, and the line data manager holds one entry for it.
    QCOMPARE(document->lineCount(), 1);
    QCOMPARE(document->lineEnding(), LineEnding::defaultLineEnding());
    QCOMPARE(QString::fromLatin1(document->lineEnding()->name()), QStringLiteral("Unix"));
    QVERIFY(document->isPersisted());
    QCOMPARE(document->lineDataManager()->lineCount(), 1);
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
}

void TestCharTextDocument::charAtSafe_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QChar>("expected");
    // Offsets outside 0..length-1 return a null QChar instead of failing; with "abc", the length 3
    // is the first offset past the end.
    QTest::addRow("before-start") << -1 << QChar();
    QTest::addRow("at-length") << 3 << QChar();
    QTest::addRow("inside") << 1 << QChar(QLatin1Char('b'));
}

void TestCharTextDocument::charAtSafe()
{
    QFETCH(int, offset);
    QFETCH(QChar, expected);
    document->setText(QStringLiteral("abc"));
    QCOMPARE(document->charAtSafe(offset), expected);
}

void TestCharTextDocument::lineDataFollowsLines_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // Each expected entry is a line's tag, or "-" for none; offset 7 lies inside "l2", so
    // inserting two breaks splits it into "l", "" and "2": the tag stays on the first piece and
    // the two new lines get none.
    QTest::addColumn<QStringList>("expected");
    // Lines 0..4 ("l0".."l4"), tagged t0..t4; each line is 3 units with its newline.
    QTest::addRow("two-newlines-in-the-middle-move-data-down")
        << 7 << 0 << "\n\n" << QStringList{"t0", "t1", "t2", "-", "-", "t3", "t4"};
    QTest::addRow("three-newlines-deleted-take-their-data")
        << 2 << 9 << "" << QStringList{"t0", "t4"};
    QTest::addRow("replace-one-line-break-by-two")
        << 5 << 1 << "\nx\n" << QStringList{"t0", "t1", "-", "-", "t3", "t4"};
}

void TestCharTextDocument::lineDataFollowsLines()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    document->setText(QStringLiteral("l0\nl1\nl2\nl3\nl4"));
    for (int line = 0; line < 5; ++line) {
        document->giveLineData(line, 0, new Tag(QStringLiteral("t%1").arg(line)));
    }
    const QStringList before = tagsOf(document.get());
    const QString textBefore = document->text();

    document->replace(offset, length, text, 0);
    QCOMPARE(tagsOf(document.get()), expected);
    // After every edit the manager must hold exactly one entry per line.
    QCOMPARE(document->lineDataManager()->lineCount(), document->lineCount());

    // One undo must restore both the text and every tag, and redo must bring the edited state
    // back.
    document->textUndoStack()->undo(nullptr, false);
    QCOMPARE(document->text(), textBefore);
    QCOMPARE(tagsOf(document.get()), before);

    document->textUndoStack()->redo(nullptr, false);
    QCOMPARE(tagsOf(document.get()), expected);
}

void TestCharTextDocument::typingWithinALineRecordsNoLineChange()
{
    document->setText(QStringLiteral("abc\ndef"));
    const int count = document->textUndoStack()->changeCount();
    // Offset 5 lies inside "def" and the inserted text has no break, so only a single ungrouped
    // text change is expected on the stack.
    document->replace(5, 0, QStringLiteral("x"), 0);
    QCOMPARE(document->textUndoStack()->changeCount(), count + 1);
    Change* last = document->textUndoStack()->changeAt(count);
    QVERIFY(!last->isGroup());
    QVERIFY(last->toString().startsWith(QLatin1String("SingleTextChange:")));
}

void TestCharTextDocument::sameFieldTwiceIsOneStep()
{
    document->setText(QStringLiteral("a\nb"));
    document->giveLineData(1, 0, new Tag(QStringLiteral("first")));
    // The second setting of the same line and field merges with the first, so one undo clears the
    // field instead of bringing back "first"; setText added no step, so the text stays.
    document->giveLineData(1, 0, new Tag(QStringLiteral("second")));
    QCOMPARE(tagAt(document.get(), 1), QStringLiteral("second"));
    document->textUndoStack()->undo(nullptr, false);
    QCOMPARE(tagAt(document.get(), 1), QString());
    QCOMPARE(document->text(), QStringLiteral("a\nb"));
}

void TestCharTextDocument::fieldCountChangeKeepsFirstItemsAndClearsHistory()
{
    document->setText(QStringLiteral("a\nb"));
    document->setLineDataFieldCount(3);
    document->giveLineData(0, 0, new Tag(QStringLiteral("zero")));
    document->giveLineData(0, 2, new Tag(QStringLiteral("two")));
    QCOMPARE(tagAt(document.get(), 0, 2), QStringLiteral("two"));
    // Shrinking from three fields to one keeps field 0, drops field 2, and empties the undo stack
    // even though two settings were recorded.
    document->setLineDataFieldCount(1);
    QCOMPARE(tagAt(document.get(), 0, 0), QStringLiteral("zero"));
    QCOMPARE(document->lineData(0, 2), nullptr);
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
}

void TestCharTextDocument::setTextStartsACleanHistory()
{
    // Setting the whole text was an undoable step that marked the document
    // modified; one undo left the line data out of step with the text.
    document->replace(0, 0, QStringLiteral("old\ntext"), 0);
    document->giveLineData(1, 0, new Tag(QStringLiteral("old")));
    // The replace made the document modified, so setText must flip it back and emit
    // persistedChanged exactly once.
    QVERIFY(!document->isPersisted());
    QSignalSpy persisted(document.get(), &TextDocument::persistedChanged);
    document->setText(QStringLiteral("two\nnew\nlines"));
    QCOMPARE(document->text(), QStringLiteral("two\nnew\nlines"));
    QCOMPARE(tagsOf(document.get()), QStringList({"-", "-", "-"}));
    QVERIFY(document->isPersisted());
    QCOMPARE(persisted.size(), 1);
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
    // With an empty stack, undo changes nothing, and the manager still matches the three lines.
    document->textUndoStack()->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("two\nnew\nlines"));
    QCOMPARE(document->lineDataManager()->lineCount(), 3);
}

void TestCharTextDocument::loadingStartsACleanHistory()
{
    // Text appended by a load was recorded as a step of line data alone: the
    // document counted as modified, and undo took the lines' data away while
    // the lines stayed.
    document->replace(0, 0, QStringLiteral("a"), 0);
    document->giveLineData(0, 0, new Tag(QStringLiteral("first")));
    loadMore(document.get(), QStringLiteral("\nb\nc"));
    // The replace had made the document modified; the raw append is expected to mark it persisted
    // again and empty the stack.
    QVERIFY(document->isPersisted());
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
    // Undo on the empty stack must leave both the loaded lines and the first line's tag in place.
    document->textUndoStack()->undo(nullptr, false);
    QCOMPARE(document->text(), QStringLiteral("a\nb\nc"));
    QCOMPARE(tagsOf(document.get()), QStringList({"first", "-", "-"}));
}

void TestCharTextDocument::groupUndoesLineDataInReverseOrder()
{
    // A group that set a line's data and then inserted a line above it undid
    // the data first, at the line's old number: the data landed on the wrong line.
    document->setText(QStringLiteral("l0\nl1\nl2\nl3"));
    for (int line = 0; line < 4; ++line) {
        document->giveLineData(line, 0, new Tag(QStringLiteral("t%1").arg(line)));
    }
    // Everything up to endUndoGroup forms one undo step, so the single undo below reverts both the
    // tag and the break.
    document->beginMergableUndoGroup(nullptr);
    document->giveLineData(2, 0, new Tag(QStringLiteral("new")));
    document->replace(3, 0, QStringLiteral("\n"), 0);
    document->endUndoGroup(0);
    const QStringList after{"t0", "t1", "-", "new", "t3"};
    QCOMPARE(tagsOf(document.get()), after);
    document->textUndoStack()->undo(nullptr, false);
    QCOMPARE(tagsOf(document.get()), QStringList({"t0", "t1", "t2", "t3"}));
    document->textUndoStack()->redo(nullptr, false);
    QCOMPARE(tagsOf(document.get()), after);
}

void TestCharTextDocument::replaceRangeSetReusesTexts()
{
    document->setText(QStringLiteral("aa bb cc"));
    TextRangeSet ranges(document.get());
    ranges.addRange(0, 2);
    ranges.addRange(3, 5);
    // Anchor 8 and caret 6 select "cc" backward.
    ranges.addRange(8, 6);  // a backward range
    // Two texts for three ranges; here the third range gets the first text, "X", again.
    document->replaceRangeSet(ranges, QStringList{QStringLiteral("X"), QStringLiteral("YYY")});
    QCOMPARE(document->text(), QStringLiteral("X YYY X"));
    QCOMPARE(ranges.rangeCount(), 3);
    // Each range collapses to a caret after its new text: "X" ends at 1, "YYY" at 5 and the last
    // "X" at 7, whatever the range's direction.
    const int expectedCarets[] = {1, 5, 7};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(ranges.constRange(i).anchor(), expectedCarets[i]);
        QCOMPARE(ranges.constRange(i).caret(), expectedCarets[i]);
    }
}

void TestCharTextDocument::reactionsRunInFixedOrder()
{
    QStringList log;
    document->giveTextLexer(new RecordingLexer(&log));
    // The setText runs before the log is cleared, so only the replace below is recorded.
    document->setText(QStringLiteral("ab"));
    log.clear();
    connect(document.get(), &TextDocument::textAboutToBeChanged, this,
            [&](TextBufferChange change) { log << QStringLiteral("about %1 %2").arg(change.offset()).arg(document->text()); });
    connect(document->lineDataManager(), &TextLineDataManager::lineDataChanged, this,
            [&](int line, int length, int newLength) { log << QStringLiteral("lines %1 %2 %3").arg(line).arg(length).arg(newLength); });
    connect(document.get(), &TextDocument::textChanged, this,
            [&](TextBufferChange change) { log << QStringLiteral("changed %1 %2").arg(change.offset()).arg(document->text()); });
    document->replace(1, 0, QStringLiteral("\n"), 0);
    QCOMPARE(log, QStringList({"about 1 ab", "lexer 1", "lines 1 0 1", "changed 1 a\nb"}));
}

void TestCharTextDocument::setLanguageGrammarSignalsOnlyChanges()
{
    QSignalSpy spy(document.get(), &TextDocument::languageGrammarChanged);
    TextGrammar language(QStringLiteral("source.test"), QStringLiteral("Test"));
    TextGrammar* grammar = &language;
    document->setLanguageGrammar(grammar);
    // Setting the same pointer again must not emit a second signal.
    document->setLanguageGrammar(grammar);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(document->languageGrammar(), grammar);
    // nullptr differs from the current grammar, so it counts as a change.
    document->setLanguageGrammar(nullptr);
    QCOMPARE(spy.size(), 2);
    // None stands for plain text, the environment's default grammar.
    QCOMPARE(document->languageGrammar()->scopeName, QStringLiteral("text.plain"));
}

void TestCharTextDocument::rawAppendKeepsLineDataInStep()
{
    document->setText(QStringLiteral("a"));
    document->giveLineData(0, 0, new Tag(QStringLiteral("first")));
    loadMore(document.get(), QStringLiteral("\nb\nc"));
    QCOMPARE(document->lineCount(), 3);
    QCOMPARE(tagsOf(document.get()), QStringList({"first", "-", "-"}));
}

void TestCharTextDocument::autoCompleteProvidersConcatenate()
{
    TextAutoCompleteProviderList fallback;
    fallback.add(new FixedProvider({QStringLiteral("fallback")}));
    TextAutoCompleteProviderList* list = document->autoCompleteProviders();
    list->add(new FixedProvider({QStringLiteral("first"), QStringLiteral("other")}));
    list->add(new FixedProvider({QStringLiteral("fine")}));
    list->setFallback(&fallback);
    // Results come in the order the providers were added, with the fallback's after them; "other"
    // is dropped because it does not start with "f".
    QCOMPARE(list->findAutoCompletionList(document.get(), 0, QStringLiteral("f")),
             QStringList({"first", "fine", "fallback"}));
}

void TestCharTextDocument::randomEditsKeepLineDataAndUndo()
{
    // Every replace that changes the text and every line-data setting below
    // is one undo step; the recorded states must come back exactly, in both
    // directions.
    QRandomGenerator random(77);
    // The fixed seed 77 makes the edit sequence the same on every run.
    document->setText(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n7\n8\n9"));
    for (int line = 0; line < 10; ++line) {
        document->giveLineData(line, 0, new Tag(QStringLiteral("t%1").arg(line)));
    }
    TextUndoStack* stack = document->textUndoStack();
    // Steps are counted from here, after the setup's own tag settings.
    const int firstStep = stack->changeIndex();
    QStringList texts{document->text()};
    QList<QStringList> tags{tagsOf(document.get())};
    const QStringList pieces{"\n", "x", "y\nz", "\n\n", ""};
    for (int step = 0; step < 300; ++step) {
        const int length = document->length();
        // The offset lies in 0..length and the removed count in 0..min(length - offset, 6), so the
        // range never runs past the end.
        const int offset = random.bounded(length + 1);
        const int removed = random.bounded(std::min(length - offset, 6) + 1);
        document->replace(offset, removed, pieces.at(random.bounded(pieces.size())), 0);
        QCOMPARE(document->lineDataManager()->lineCount(), document->lineCount());
        // A replace that leaves the text as it was, such as an empty piece over nothing, is
        // expected to add no undo step, so no state is stored for it.
        if (document->text() != texts.last()) {
            texts << document->text();
            tags << tagsOf(document.get());
        }
        // Every seventh step tags a random line with a name unique to that step, which always
        // changes the data and so always stores a state.
        if (step % 7 == 0) {
            const int line = random.bounded(document->lineCount());
            document->giveLineData(line, 0, new Tag(QStringLiteral("s%1").arg(step)));
            texts << document->text();
            tags << tagsOf(document.get());
        }
    }
    // The stack must have grown by one step for each stored state after the first.
    QCOMPARE(stack->changeIndex() - firstStep, texts.size() - 1);
    // Walking back from the second-to-last state checks each earlier state in turn; the redo loop
    // then replays them forward.
    for (int i = texts.size() - 2; i >= 0; --i) {
        stack->undo(nullptr, false);
        QCOMPARE(document->text(), texts.at(i));
        QCOMPARE(tagsOf(document.get()), tags.at(i));
    }
    for (int i = 1; i < texts.size(); ++i) {
        stack->redo(nullptr, false);
        QCOMPARE(document->text(), texts.at(i));
        QCOMPARE(tagsOf(document.get()), tags.at(i));
    }
}

QTEST_MAIN(TestCharTextDocument)
#include "tst_chartextdocument.moc"
