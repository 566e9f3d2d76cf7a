/*
 * Tests the character text buffer by recording what each change signal reports and checking the
 * buffer's line and offset queries against hand-worked numbers. init() makes a fresh buffer for
 * every test and connects both signals, so textAboutToBeChanged appends to before and textChanged
 * appends to after. Data-driven tests pair a _data table with a body that QFETCHes its columns and
 * runs the same checks on each row. The final test runs thousands of random edits and compares
 * every change and query with line starts computed directly from a plain QString.
 */
#include "dirir/models/chartextbuffer.h"
#include "dirir/models/textrange.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using dirir::CharTextBuffer;
using dirir::TextBufferChange;

namespace {

// What a listener can keep of a change after the signal (the text pointer dies).
struct Record
{
    // offset and length are the replaced range in the old text, textLength the inserted length,
    // line the first line touched, lineCount how many line breaks the removed range held, and
    // newLineOffsets the line starts that follow each inserted newline, in new-text offsets.
    int offset, length, textLength, line, lineCount;
    QVector<int> newLineOffsets;
    QString text;
};

// Copies the inserted text through textString(), so the record stays usable after the signal
// returns.
Record recordOf(const TextBufferChange& change)
{
    return {change.offset(),    change.length(),    change.textLength(),    change.line(),
            change.lineCount(), change.newLineOffsets(), change.textString()};
}

// The naive model: the line starts are the positions after every newline.
QVector<int> lineStartsOf(const QString& text)
{
    QVector<int> starts{0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            starts.append(i + 1);
        }
    }
    return starts;
}

int lineOf(const QVector<int>& starts, int offset)
{
    int line = 0;
    while (line + 1 < starts.size() && starts.at(line + 1) <= offset) {
        ++line;
    }
    return line;
}

} // namespace

// Qt Test runs each private slot as a test, calling init() before it and cleanup() after it.
class TestCharTextBuffer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newBufferHasOneEmptyLine();
    void insertionAnnouncesOneChange();
    void removalOfALineReportsIt();
    void listenersSeeOldThenNewText();
    void replaceClamps_data();
    void replaceClamps();
    void lineQueries_data();
    void lineQueries();
    void offsetFromLineAndColumn_data();
    void offsetFromLineAndColumn();
    void columnFromOffsetAndLine_data();
    void columnFromOffsetAndLine();
    void findCharPos_data();
    void findCharPos();
    void rawAppendIsOneChange();
    void rawDataPointerIsContiguous();
    void replaceBackwardRange();
    void changeTravelsThroughQueuedConnections();
    void randomEditsMatchNaiveModel();

private:
    // buffer is rebuilt for every test; before and after hold one Record per emission of the two
    // change signals, in order.
    std::unique_ptr<CharTextBuffer> buffer;
    QList<Record> before;
    QList<Record> after;
};

void TestCharTextBuffer::init()
{
    // The connections are tied to this buffer, so they are made again for each new one; clearing
    // the lists keeps one test's changes out of the next.
    buffer = std::make_unique<CharTextBuffer>();
    before.clear();
    after.clear();
    connect(buffer.get(), &CharTextBuffer::textAboutToBeChanged, this,
            [this](const TextBufferChange& change) { before.append(recordOf(change)); });
    connect(buffer.get(), &CharTextBuffer::textChanged, this,
            [this](const TextBufferChange& change) { after.append(recordOf(change)); });
}

void TestCharTextBuffer::cleanup()
{
    buffer.reset();
}

void TestCharTextBuffer::newBufferHasOneEmptyLine()
{
    // An empty buffer still reports one empty line starting at 0.
    QCOMPARE(buffer->length(), 0);
    QCOMPARE(buffer->lineCount(), 1);
    QCOMPARE(buffer->offsetFromLine(0), 0);
    QCOMPARE(buffer->lineFromOffset(0), 0);
    QCOMPARE(buffer->lineText(0), QString());
    QCOMPARE(buffer->lineOffsetsString(), QStringLiteral("0"));
}

void TestCharTextBuffer::insertionAnnouncesOneChange()
{
    buffer->replaceText(0, 0, QStringLiteral("a\nb\n"));
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    const Record& change = after.first();
    QCOMPARE(change.offset, 0);
    QCOMPARE(change.length, 0);
    QCOMPARE(change.textLength, 4);
    QCOMPARE(change.line, 0);
    QCOMPARE(change.lineCount, 0);
    // The newlines sit at 1 and 3, so the new lines start at 2 and 4; lineCount is 0 because
    // nothing was removed.
    QCOMPARE(change.newLineOffsets, QVector<int>({2, 4}));
    QCOMPARE(buffer->lineCount(), 3);
    QCOMPARE(buffer->lineOffsetsString(), QStringLiteral("0,2,4"));
    QCOMPARE(buffer->lineText(2), QString());
}

void TestCharTextBuffer::removalOfALineReportsIt()
{
    buffer->replaceText(0, 0, QStringLiteral("a\nb\n"));
    buffer->replaceText(2, 2, QString());
    const Record& change = after.last();
    QCOMPARE(change.line, 1);
    QCOMPARE(change.lineCount, 1);
    QCOMPARE(change.newLineOffsets, QVector<int>());
    QCOMPARE(buffer->lineCount(), 2);
    QCOMPARE(buffer->text(), QStringLiteral("a\n"));
}

void TestCharTextBuffer::listenersSeeOldThenNewText()
{
    buffer->appendText(QStringLiteral("one\ntwo"));
    QString seenBefore;
    QString seenAfter;
    int linesBefore = 0;
    int linesAfter = 0;
    // These lambdas read the buffer itself inside the signals, showing the old text before the
    // edit and the new text after it; replacing the newline at 3 with a space joins the two lines.
    connect(buffer.get(), &CharTextBuffer::textAboutToBeChanged, this, [&] {
        seenBefore = buffer->text();
        linesBefore = buffer->lineCount();
    });
    connect(buffer.get(), &CharTextBuffer::textChanged, this, [&] {
        seenAfter = buffer->text();
        linesAfter = buffer->lineCount();
    });
    buffer->replaceText(3, 1, QStringLiteral(" "));
    QCOMPARE(seenBefore, QStringLiteral("one\ntwo"));
    QCOMPARE(linesBefore, 2);
    QCOMPARE(seenAfter, QStringLiteral("one two"));
    QCOMPARE(linesAfter, 1);
}

void TestCharTextBuffer::replaceClamps_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedOffset");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("expectedText");
    // With text "abc": an offset past the end moves to 3 with length 0, a length past the end is
    // cut to 3-1=2, a negative offset becomes 0 and keeps its length, and a negative length
    // becomes 0, so the call inserts.
    QTest::addRow("offset-past-end-appends") << 10 << 5 << 3 << 0 << "abcX";
    QTest::addRow("length-past-end-shortened") << 1 << 10 << 1 << 2 << "aX";
    QTest::addRow("negative-offset-starts-at-zero") << -4 << 1 << 0 << 1 << "Xbc";
    QTest::addRow("negative-length-inserts") << 1 << -3 << 1 << 0 << "aXbc";
    QTest::addRow("inside") << 1 << 1 << 1 << 1 << "aXc";
}

void TestCharTextBuffer::replaceClamps()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, expectedOffset);
    QFETCH(int, expectedLength);
    QFETCH(QString, expectedText);
    buffer->appendText(QStringLiteral("abc"));
    buffer->replaceText(offset, length, QStringLiteral("X"));
    QCOMPARE(after.last().offset, expectedOffset);
    QCOMPARE(after.last().length, expectedLength);
    QCOMPARE(buffer->text(), expectedText);
}

void TestCharTextBuffer::lineQueries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lengthWithoutNewline");
    QTest::addColumn<QString>("lineText");
    // length counts the line's newline and lengthWithoutNewline does not; a negative line starts
    // at 0, a line past the end starts at the text length 5, and only "\n" ends a line, so "\r"
    // stays in the line's text.
    QTest::addRow("first-line") << "ab\ncd\nef" << 0 << 0 << 3 << 2 << "ab";
    QTest::addRow("middle-line") << "ab\ncd\nef" << 1 << 3 << 3 << 2 << "cd";
    QTest::addRow("last-line-has-no-newline") << "ab\ncd\nef" << 2 << 6 << 2 << 2 << "ef";
    QTest::addRow("empty-last-line") << "ab\n" << 1 << 3 << 0 << 0 << "";
    QTest::addRow("negative-line") << "ab\ncd" << -1 << 0 << 0 << 0 << "";
    QTest::addRow("line-past-end") << "ab\ncd" << 7 << 5 << 0 << 0 << "";
    QTest::addRow("carriage-return-is-ordinary") << "a\r\nb" << 0 << 0 << 3 << 2 << "a\r";
}

void TestCharTextBuffer::lineQueries()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, lengthWithoutNewline);
    QFETCH(QString, lineText);
    buffer->appendText(text);
    QCOMPARE(buffer->offsetFromLine(line), start);
    QCOMPARE(buffer->lineLength(line), length);
    QCOMPARE(buffer->lineLengthWithoutNewline(line), lengthWithoutNewline);
    QCOMPARE(buffer->lineText(line), lineText);
}

void TestCharTextBuffer::offsetFromLineAndColumn_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // Text "ab\ncd\nef": lines start at 0, 3 and 6; newlines at 2 and 5.
    QTest::addRow("inside-line") << 1 << 1 << 4;
    QTest::addRow("column-at-line-length-lands-on-newline") << 0 << 3 << 2;
    QTest::addRow("column-far-past-line-stays-on-newline") << 0 << 50 << 2;
    QTest::addRow("last-line-end") << 2 << 2 << 8;
    QTest::addRow("last-line-past-end-clamped") << 2 << 9 << 8;
    QTest::addRow("line-past-end") << 9 << 0 << 8;
    QTest::addRow("negative-column") << 1 << -2 << 3;
    QTest::addRow("negative-line") << -3 << 1 << 1;
}

void TestCharTextBuffer::offsetFromLineAndColumn()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, expected);
    buffer->appendText(QStringLiteral("ab\ncd\nef"));
    QCOMPARE(buffer->offsetFromLineAndColumn(line, column), expected);
}

void TestCharTextBuffer::columnFromOffsetAndLine_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("expected");
    QTest::addRow("line-computed") << 4 << -1 << 1;
    QTest::addRow("line-given") << 4 << 0 << 3;
    QTest::addRow("offset-before-line") << 1 << 1 << 0;
    QTest::addRow("line-past-end") << 4 << 3 << 0;
    QTest::addRow("clamped-to-line-length") << 7 << 1 << 3;
    QTest::addRow("text-end") << 8 << -1 << 2;
}

void TestCharTextBuffer::columnFromOffsetAndLine()
{
    QFETCH(int, offset);
    QFETCH(int, line);
    QFETCH(int, expected);
    buffer->appendText(QStringLiteral("ab\ncd\nef"));
    QCOMPARE(buffer->columnFromOffsetAndLine(offset, line), expected);
}

void TestCharTextBuffer::findCharPos_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<bool>("inSet");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedOrClamp");
    // Text "ab cd ef": spaces at 2 and 5.
    QTest::addRow("start-position-counts-backwards") << 5 << -2 << " " << true << 2 << 2;
    QTest::addRow("forward-first-space") << 0 << 1 << " " << true << 2 << 2;
    QTest::addRow("forward-second-space") << 0 << 2 << " " << true << 5 << 5;
    QTest::addRow("forward-not-found") << 6 << 1 << " " << true << -1 << 8;
    QTest::addRow("backward-not-found") << 1 << -1 << " " << true << -1 << 0;
    QTest::addRow("not-in-set") << 2 << 1 << " " << false << 3 << 3;
    QTest::addRow("direction-zero") << 3 << 0 << " " << true << 5 << 5;
    QTest::addRow("direction-zero-not-found-clamps-to-minus-one") << 6 << 0 << " " << true << -1 << -1;
    QTest::addRow("case-sensitive") << 0 << 1 << "CD" << true << -1 << 8;
    QTest::addRow("offset-at-end") << 8 << -1 << " " << true << -1 << 0;
}

void TestCharTextBuffer::findCharPos()
{
    QFETCH(int, offset);
    QFETCH(int, direction);
    QFETCH(QString, chars);
    QFETCH(bool, inSet);
    QFETCH(int, expected);
    QFETCH(int, expectedOrClamp);
    buffer->appendText(QStringLiteral("ab cd ef"));
    QCOMPARE(buffer->findCharPos(offset, direction, chars, inSet), expected);
    QCOMPARE(buffer->findCharPosOrClamp(offset, direction, chars, inSet), expectedOrClamp);
}

void TestCharTextBuffer::rawAppendIsOneChange()
{
    // Clearing after the append leaves only the raw append's own records.
    buffer->appendText(QStringLiteral("a"));
    before.clear();
    after.clear();
    QString textSeenBefore;
    connect(buffer.get(), &CharTextBuffer::textAboutToBeChanged, this,
            [&](const TextBufferChange& change) { textSeenBefore = change.textString(); });
    // Between rawAppendBegin() and rawAppendEnd() no signal is sent; the whole batch is announced
    // as one change at the old text end, offset 1.
    buffer->rawAppendBegin();
    buffer->rawAppend(QLatin1Char('x'));
    const QString rest = QStringLiteral("\ny");
    buffer->rawAppend(rest.constData(), rest.size());
    QCOMPARE(after.size(), 0);
    buffer->rawAppendEnd();
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.first().offset, 1);
    QCOMPARE(after.first().length, 0);
    QCOMPARE(after.first().textLength, 3);
    QCOMPARE(after.first().line, 0);
    QCOMPARE(after.first().lineCount, 0);
    QCOMPARE(after.first().newLineOffsets, QVector<int>({3}));
    // textAboutToBeChanged already carries the appended text, so listeners see it before the
    // buffer's text changes.
    QCOMPARE(textSeenBefore, QStringLiteral("x\ny"));
    QCOMPARE(buffer->lineCount(), 2);
    QCOMPARE(buffer->lineText(1), QStringLiteral("y"));
}

void TestCharTextBuffer::rawDataPointerIsContiguous()
{
    buffer->appendText(QStringLiteral("hello world"));
    // The space at 5 becomes a newline and "--" goes in at 2, so the expected text mixes both
    // edits.
    buffer->replaceText(5, 1, QStringLiteral("\n"));
    buffer->replaceText(2, 0, QStringLiteral("--"));
    const QChar* data = buffer->rawDataPointer();
    QCOMPARE(QString(data), QStringLiteral("he--llo\nworld"));
}

void TestCharTextBuffer::replaceBackwardRange()
{
    buffer->appendText(QStringLiteral("abcdef"));
    // TextRange(4, 1) has its caret before its anchor; the change is reported as offset 1, length
    // 3.
    buffer->replaceText(dirir::TextRange(4, 1), QStringLiteral("X"));
    QCOMPARE(buffer->text(), QStringLiteral("aXef"));
    QCOMPARE(after.last().offset, 1);
    QCOMPARE(after.last().length, 3);
}

void TestCharTextBuffer::changeTravelsThroughQueuedConnections()
{
    // The text pointer is dead by the time a queued slot runs; the numbers are not.
    QList<TextBufferChange> queued;
    // A queued connection runs the slot only once the event loop turns, so the list is still empty
    // right after the append; QTRY_COMPARE processes events until the change arrives.
    connect(buffer.get(), &CharTextBuffer::textChanged, this,
            [&](const TextBufferChange& change) { queued.append(change); }, Qt::QueuedConnection);
    buffer->appendText(QStringLiteral("a\nb"));
    QVERIFY(queued.isEmpty());
    QTRY_COMPARE(queued.size(), 1);
    QCOMPARE(queued.first().textLength(), 3);
    QCOMPARE(queued.first().newLineOffsets(), QVector<int>({2}));
    // Queued delivery of the change needs TextBufferChange registered with Qt's meta-type system.
    QVERIFY(QMetaType::type("dirir::TextBufferChange") != QMetaType::UnknownType);
}

void TestCharTextBuffer::randomEditsMatchNaiveModel()
{
    // Edits far apart make the deferred line-start step move in both directions.
    QRandomGenerator random(20240611);
    QString model;
    // Two newlines in the alphabet make line breaks common, and the non-ASCII character is one
    // UTF-16 unit like the rest.
    const QString alphabet = QStringLiteral("ab\n\n\u4e2d xy");
    for (int step = 0; step < 3000; ++step) {
        const int size = model.size();
        int offset = random.bounded(size + 1);
        if (step % 3 == 0) {
            // Every third step edits at the very start or the very end, jumping between them on
            // alternate steps.
            offset = (step % 2) ? size : 0;  // far jumps between start and end
        }
        // At most 12 characters are removed, never past the end of the model.
        const int removeLength = random.bounded(std::min(size - offset, 12) + 1);
        QString text;
        const int insertLength = random.bounded(10);
        for (int i = 0; i < insertLength; ++i) {
            text.append(alphabet.at(random.bounded(alphabet.size())));
        }
        // line and lineCount describe the old text, so its line starts are taken before the edit.
        const QVector<int> startsBefore = lineStartsOf(model);
        after.clear();
        buffer->replaceText(offset, removeLength, text);

        QCOMPARE(after.size(), 1);
        const Record& change = after.first();
        QCOMPARE(change.offset, offset);
        QCOMPARE(change.length, removeLength);
        QCOMPARE(change.text, text);
        QCOMPARE(change.line, lineOf(startsBefore, offset));
        QCOMPARE(change.lineCount, lineOf(startsBefore, offset + removeLength) - change.line);
        QVector<int> expectedOffsets;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\n')) {
                // Each inserted newline at index i starts a new line at offset+1+i in the new
                // text.
                expectedOffsets.append(offset + 1 + i);
            }
        }
        QCOMPARE(change.newLineOffsets, expectedOffsets);

        model.replace(offset, removeLength, text);
        const QVector<int> starts = lineStartsOf(model);
        QCOMPARE(buffer->length(), model.size());
        QCOMPARE(buffer->lineCount(), starts.size());
        if (step % 50 == 0) {
            // Comparing the whole text only every 50 steps keeps the run short while still
            // checking the contents.
            QCOMPARE(buffer->text(), model);
        }
        // Probing a few lines each step keeps the step where it is, so the
        // queries see both halves of the index.
        for (int probe = 0; probe < 3; ++probe) {
            const int line = random.bounded(starts.size());
            QCOMPARE(buffer->offsetFromLine(line), starts.at(line));
            QCOMPARE(buffer->lineFromOffset(starts.at(line)), line);
            const int anyOffset = random.bounded(model.size() + 1);
            QCOMPARE(buffer->lineFromOffset(anyOffset), lineOf(starts, anyOffset));
        }
    }
    // A final sweep checks every line start in both directions.
    const QVector<int> starts = lineStartsOf(model);
    for (int line = 0; line < starts.size(); ++line) {
        QCOMPARE(buffer->offsetFromLine(line), starts.at(line));
        QCOMPARE(buffer->lineFromOffset(starts.at(line)), line);
    }
}

// QTEST_GUILESS_MAIN supplies main with a core application, whose event loop the queued-connection
// test needs; the moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestCharTextBuffer)
#include "tst_chartextbuffer.moc"
