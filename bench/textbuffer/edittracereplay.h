/*
 * Reads document.txt, trace.txt and trace.expected from one directory, parses the trace into a
 * flat operation list that shares one text pool, and parses the expected checkpoints. replay then
 * loads the document into a CharTextBuffer with a single raw append and runs the operations in
 * order. It stops at each checkpoint's operation count to compare length, line count, a hash of
 * the text and a running hash of every query answer. Runs of consecutive edits and of consecutive
 * queries are timed separately, and every run also ends at the next checkpoint, so checking is
 * never timed. The first unreadable file, parse error or mismatch ends replay with ok false and
 * error set.
 */
#ifndef VELDRIN_BENCH_EDITTRACEREPLAY_H
#define VELDRIN_BENCH_EDITTRACEREPLAY_H

// Replays an edit trace (document.txt, trace.txt, trace.expected) on a
// CharTextBuffer, timing the load, the edits and the line queries apart and
// checking every checkpoint. Shared by the benchmark program and the test that
// guards the line index with a small trace.

#include "dirir/models/chartextbuffer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace edittrace {

// Filled in by replay; checkpoints counts those matched before any failure, and main uses that
// count to choose its exit code.
struct Report
{
    // Set only at the very end of replay, after every checkpoint has matched and the trace has run
    // out.
    bool ok = false;
    /// The reason when ok is false: unreadable input or the first checkpoint mismatch.
    QString error;
    // loadMs includes decoding the UTF-8 document as well as appending it; editMs and queryMs are
    // sums over many short timed runs.
    double loadMs = 0;
    double editMs = 0;
    double queryMs = 0;
    // Operations actually executed, split by kind, so they fall short of the trace when a
    // checkpoint fails.
    qint64 edits = 0;
    qint64 queries = 0;
    int checkpoints = 0;
    // Measured right after the load; finalLength and finalLines are measured after the last
    // operation.
    int documentLength = 0;
    int documentLines = 0;
    int finalLength = 0;
    int finalLines = 0;
    // memoryUsage of the buffer at the end of the trace; bufferBytesAfterLoad is taken straight
    // after the load for comparison.
    qint64 bufferBytes = 0;
    qint64 bufferBytesAfterLoad = 0;
};

// One parsed trace line, with fields reused by kind: 'I' inserts pool text at value, 'D' removes
// textStart units at value, 'L' asks offsetFromLine(value) and 'O' asks lineFromOffset(value).
struct Operation
{
    char kind;      // 'I', 'D', 'L' or 'O'
    int value;      // offset or line
    int textStart;  // insert: index into the text pool; delete: length
    int textLength; // insert only
};

// The expected state once `ops` operations have run, so ops 0 checks the freshly loaded document;
// queryHash covers every query since the start, because replay never resets it.
struct Checkpoint
{
    qint64 ops;
    int length;
    int lines;
    quint32 textHash;
    quint32 queryHash;
};

// Folds one whole 32-bit value per step rather than one byte, and the text hash feeds one UTF-16
// code unit per step, so the expected file must be produced the same way.
inline quint32 fnvStep(quint32 hash, quint32 value)
{
    return (hash ^ value) * 0x01000193u;
}

constexpr quint32 fnvBasis = 0x811c9dc5u;

// On failure it writes the path and Qt's reason into error and leaves data untouched.
inline bool readFile(const QString& path, QByteArray* data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *data = file.readAll();
    return true;
}

// A backslash followed by n becomes a newline, and a backslash followed by any other character
// yields that character, so the bytes a\nb become a, newline, b and a doubled backslash gives one
// backslash; text without a backslash is returned as decoded.
inline QString unescape(const QByteArray& raw)
{
    QString text = QString::fromUtf8(raw);
    if (!text.contains(QLatin1Char('\\'))) {
        return text;
    }
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The bounds test keeps a backslash at the very end of the text as a literal backslash.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            result.append(next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next);
        } else {
            result.append(c);
        }
    }
    return result;
}

// Expects one operation per line: "I OFFSET TEXT", "D OFFSET LENGTH", "L LINE" or "O OFFSET".
// Blank lines and lines starting with '#' are skipped, but lineNumber still counts them, so errors
// name the real file line.
inline bool parseTrace(const QByteArray& data, QVector<Operation>* ops, QString* pool, QString* error)
{
    int lineNumber = 0;
    int start = 0;
    while (start < data.size()) {
        // The last line may lack a trailing newline; end then falls back to the end of the data.
        int end = data.indexOf('\n', start);
        if (end < 0) {
            end = data.size();
        }
        const QByteArray line = data.mid(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const char kind = line.at(0);
        const int firstSpace = line.indexOf(' ');
        // A space at index 1 is required, so the kind must be a single character.
        bool valid = firstSpace == 1;
        Operation op{kind, 0, 0, 0};
        if (valid && kind == 'I') {
            const int secondSpace = line.indexOf(' ', 2);
            // Requires at least one character of offset; the text after the second space may be
            // empty, so "I 5 " parses as an insert of length 0.
            valid = secondSpace > 2;
            if (valid) {
                op.value = line.mid(2, secondSpace - 2).toInt(&valid);
                const QString text = unescape(line.mid(secondSpace + 1));
                // textStart is taken before the append, so it indexes the first unit of this text
                // within the pool. For "I 12 a b" the pool gains "a b", because the text runs to
                // the end of the line, spaces included.
                op.textStart = pool->size();
                op.textLength = text.size();
                pool->append(text);
            }
        } else if (valid && kind == 'D') {
            // Fields are split on single spaces, so a doubled space yields an empty field and
            // makes the line malformed.
            const QList<QByteArray> fields = line.mid(2).split(' ');
            bool validLength = false;
            valid = fields.size() == 2;
            if (valid) {
                op.value = fields.at(0).toInt(&valid);
                op.textStart = fields.at(1).toInt(&validLength);
                valid = valid && validLength;
            }
        } else if (valid && (kind == 'L' || kind == 'O')) {
            // toInt fails on anything after the number, so extra fields are rejected here too.
            op.value = line.mid(2).toInt(&valid);
        } else {
            valid = false;
        }
        if (!valid) {
            *error = QStringLiteral("Malformed trace line %1: %2").arg(lineNumber).arg(QString::fromUtf8(line.left(80)));
            return false;
        }
        ops->append(op);
    }
    return true;
}

// Each line must read "C OPS LENGTH LINES TEXTHASH QUERYHASH", with both hashes in hex. Lines are
// trimmed first, so CR line endings pass. Checkpoints keep file order, and replay relies on their
// ops values rising.
inline bool parseExpected(const QByteArray& data, QVector<Checkpoint>* checkpoints, QString* error)
{
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        bool ok[5] = {false, false, false, false, false};
        Checkpoint checkpoint{};
        // With the wrong field count or tag, every ok flag stays false and the line is reported as
        // malformed.
        if (fields.size() == 6 && fields.at(0) == "C") {
            checkpoint.ops = fields.at(1).toLongLong(&ok[0]);
            checkpoint.length = fields.at(2).toInt(&ok[1]);
            checkpoint.lines = fields.at(3).toInt(&ok[2]);
            checkpoint.textHash = fields.at(4).toUInt(&ok[3], 16);
            checkpoint.queryHash = fields.at(5).toUInt(&ok[4], 16);
        }
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4])) {
            *error = QStringLiteral("Malformed checkpoint line %1: %2").arg(i + 1).arg(QString::fromUtf8(line.left(80)));
            return false;
        }
        checkpoints->append(checkpoint);
    }
    return true;
}

// Zero-padded to eight hex digits, so 255 prints as 000000ff.
inline QString hex(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

/// Compares the buffer with one checkpoint; an empty result means it matches.
inline QString checkCheckpoint(dirir::CharTextBuffer& buffer, const Checkpoint& expected, quint32 queryHash)
{
    // Reads the buffer's text through rawDataPointer as length consecutive code units and hashes
    // it in the same way the expected file does.
    quint32 textHash = fnvBasis;
    const int length = buffer.length();
    const QChar* data = buffer.rawDataPointer();
    for (int i = 0; i < length; ++i) {
        textHash = fnvStep(textHash, data[i].unicode());
    }
    // All four values must agree, and the message lists the measured values next to the expected
    // ones.
    if (length != expected.length || buffer.lineCount() != expected.lines || textHash != expected.textHash
        || queryHash != expected.queryHash) {
        return QStringLiteral("Checkpoint after %1 operations differs: got length %2, lines %3, text %4, queries %5;"
                              " expected %6, %7, %8, %9")
            .arg(expected.ops)
            .arg(length)
            .arg(buffer.lineCount())
            .arg(hex(textHash), hex(queryHash))
            .arg(expected.length)
            .arg(expected.lines)
            .arg(hex(expected.textHash), hex(expected.queryHash));
    }
    return QString();
}

// Nothing is timed until all three files are read and parsed; readFile calls short-circuit, so the
// first unreadable file is the one reported.
inline Report replay(const QString& directory)
{
    Report report;
    QByteArray documentData;
    QByteArray traceData;
    QByteArray expectedData;
    if (!readFile(directory + QStringLiteral("/document.txt"), &documentData, &report.error)
        || !readFile(directory + QStringLiteral("/trace.txt"), &traceData, &report.error)
        || !readFile(directory + QStringLiteral("/trace.expected"), &expectedData, &report.error)) {
        return report;
    }
    QVector<Operation> ops;
    QString pool;
    QVector<Checkpoint> checkpoints;
    if (!parseTrace(traceData, &ops, &pool, &report.error) || !parseExpected(expectedData, &checkpoints, &report.error)) {
        return report;
    }
    // ops and pool now hold the whole trace, so the raw bytes are dropped before the buffer grows;
    // documentData is dropped the same way after the load. This keeps the peak resident size that
    // main prints lower.
    traceData.clear();
    // Refuses to time a trace that would verify nothing.
    if (checkpoints.isEmpty()) {
        report.error = QStringLiteral("No checkpoints in trace.expected");
        return report;
    }

    dirir::CharTextBuffer buffer;
    QElapsedTimer timer;
    timer.start();
    {
        const QString document = QString::fromUtf8(documentData);
        buffer.rawAppendBegin();
        buffer.rawAppend(document.constData(), document.size());
        buffer.rawAppendEnd();
    }
    report.loadMs = timer.nsecsElapsed() / 1e6;
    documentData.clear();
    report.documentLength = buffer.length();
    report.documentLines = buffer.lineCount();
    report.bufferBytesAfterLoad = buffer.memoryUsage();

    quint32 queryHash = fnvBasis;
    qint64 editNs = 0;
    qint64 queryNs = 0;
    // nextCheckpoint indexes checkpoints; text points into the pool, which is never modified again
    // after parsing.
    int nextCheckpoint = 0;
    const QChar* text = pool.constData();
    qint64 index = 0;
    const qint64 count = ops.size();
    // Runs of edits and runs of queries are timed apart; checkpoints are not timed.
    while (true) {
        // A loop rather than an if, so several checkpoints with the same ops value are all
        // checked; checkpoints with ops 0 are checked before any operation runs.
        while (nextCheckpoint < checkpoints.size() && checkpoints.at(nextCheckpoint).ops == index) {
            const QString mismatch = checkCheckpoint(buffer, checkpoints.at(nextCheckpoint), queryHash);
            if (!mismatch.isEmpty()) {
                report.error = mismatch;
                return report;
            }
            ++report.checkpoints;
            ++nextCheckpoint;
        }
        // The loop breaks only after the checkpoints at index == count have been checked, so a
        // checkpoint at the very end of the trace is verified.
        if (index >= count) {
            break;
        }
        // A run never crosses the next checkpoint. With checkpoints at 0 and 1000 and 1500
        // operations, runs stop at 1000 and then at 1500.
        const qint64 stop = nextCheckpoint < checkpoints.size() ? std::min(count, checkpoints.at(nextCheckpoint).ops) : count;
        timer.restart();
        const bool queries = ops.at(index).kind == 'L' || ops.at(index).kind == 'O';
        while (index < stop) {
            const Operation& op = ops.at(index);
            const bool isQuery = op.kind == 'L' || op.kind == 'O';
            if (isQuery != queries) {
                break;
            }
            switch (op.kind) {
            case 'I':
                // An insert replaces zero units at value with textLength units from the pool.
                buffer.replaceText(op.value, 0, text + op.textStart, op.textLength);
                break;
            case 'D':
                // A delete replaces textStart units at value with nothing.
                buffer.replaceText(op.value, op.textStart, nullptr, 0);
                break;
            case 'L':
                // Answers are folded into queryHash, so checkpoints can verify every query without
                // storing the answers; a negative result hashes as its two's-complement bit
                // pattern.
                queryHash = fnvStep(queryHash, quint32(buffer.offsetFromLine(op.value)));
                break;
            default:
                queryHash = fnvStep(queryHash, quint32(buffer.lineFromOffset(op.value)));
                break;
            }
            ++index;
            // Counted by the run's kind, which equals the operation's kind, since a mismatched
            // operation broke out of the run above.
            ++(queries ? report.queries : report.edits);
        }
        (queries ? queryNs : editNs) += timer.nsecsElapsed();
    }
    // A checkpoint whose ops exceeds the trace length was never reached, and that counts as a
    // failure.
    if (nextCheckpoint < checkpoints.size()) {
        report.error = QStringLiteral("The trace ended before the checkpoint after %1 operations").arg(checkpoints.at(nextCheckpoint).ops);
        return report;
    }
    report.editMs = editNs / 1e6;
    report.queryMs = queryNs / 1e6;
    report.finalLength = buffer.length();
    report.finalLines = buffer.lineCount();
    report.bufferBytes = buffer.memoryUsage();
    report.ok = true;
    return report;
}

} // namespace edittrace

#endif // VELDRIN_BENCH_EDITTRACEREPLAY_H
