/*
 * Replays the shipped edit trace and checks its totals, then builds two small trace directories by
 * hand to check the failure paths. In one, a trace line the replay must reject makes it fail with
 * that line's number in the error. In the other, a checkpoint with the wrong line count makes it
 * fail with the operation count and the actual value in the error.
 */
#include "bench/textbuffer/edittracereplay.h"

#include <QtTest>

// Replays a small generated edit trace (2000 lines, 20000 operations) and
// checks its checkpoints, so a wrong line index or gap move fails here.
class TestEditTrace : public QObject
{
    Q_OBJECT

private slots:
    void replayMatchesCheckpoints();
    void brokenTraceIsReported();
    void checkpointMismatchIsReported();
};

void TestEditTrace::replayMatchesCheckpoints()
{
    const edittrace::Report report = edittrace::replay(QStringLiteral(VELDRIN_TEST_DATA "/edittrace"));
    // The error text is printed on failure, so a mismatch shows which checkpoint or trace line
    // went wrong.
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(report.checkpoints, 2);
    // Every operation in the trace is either an edit or a query, so together they must add up to
    // all 20000 operations.
    QCOMPARE(report.edits + report.queries, qint64(20000));
    QCOMPARE(report.documentLines, 2000);
}

// Writes one file of a hand-made trace directory.
static void writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& data)
{
    // A failing QVERIFY or QCOMPARE here returns only from this helper, but the test is already
    // marked failed.
    QFile file(dir.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
}

void TestEditTrace::brokenTraceIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&dir](const char* name, const QByteArray& data) { writeFile(dir, name, data); };
    write("document.txt", "ab\ncd");
    write("trace.txt", "I 1 x\nQ 3\n");
    write("trace.expected", "C 0 5 2 00000000 811c9dc5\n");
    const edittrace::Report report = edittrace::replay(dir.path());
    QVERIFY(!report.ok);
    QVERIFY2(report.error.contains(QLatin1String("line 2")), qPrintable(report.error));
}

void TestEditTrace::checkpointMismatchIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&dir](const char* name, const QByteArray& data) { writeFile(dir, name, data); };
    write("document.txt", "ab\ncd");
    // In C++ the literal "x\\n" is backslash and n, so the trace file holds an escaped newline and
    // the insertion splits the first line.
    write("trace.txt", "I 1 x\\n\nL 1\n");
    // After the insertion the text is "ax\nb\ncd" with 3 lines; claim 2.
    write("trace.expected", "C 2 7 2 00000000 00000000\n");
    const edittrace::Report report = edittrace::replay(dir.path());
    QVERIFY(!report.ok);
    // The error must begin with the checkpoint's operation count and also report the line count
    // the replay actually found.
    QVERIFY2(report.error.startsWith(QLatin1String("Checkpoint after 2 operations")), qPrintable(report.error));
    QVERIFY2(report.error.contains(QLatin1String("lines 3")), qPrintable(report.error));
}

QTEST_GUILESS_MAIN(TestEditTrace)
#include "tst_edittrace.moc"
