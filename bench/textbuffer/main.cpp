// bench_textbuffer DIR: replays DIR/trace.txt on DIR/document.txt in a
// CharTextBuffer and prints the time of each phase. Exits with 1 when a
// checkpoint of DIR/trace.expected does not match, 2 on unreadable input.

#include "edittracereplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Operations per second as count divided by seconds, so 5000 ops in 250 ms give 20000; a zero or
// negative time prints "-" instead of dividing by zero.
QString rate(qint64 count, double ms)
{
    if (ms <= 0) {
        return QStringLiteral("-");
    }
    return QString::number(count / (ms / 1000.0), 'f', 0);
}

// Reads the VmHWM line of the Linux /proc/self/status and returns its number as written, so
// "VmHWM:   123456 kB" gives 123456; it returns -1 when the file or the line is missing.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "Usage: bench_textbuffer DIR  (DIR holds document.txt, trace.txt, trace.expected;"
               " make them with: node gen.js --out DIR)\n";
        return 2;
    }
    const edittrace::Report report = edittrace::replay(args.at(1));
    if (!report.ok) {
        err << report.error << '\n';
        // Exit code 1 means a checkpoint failed: either the message comes from a checkpoint
        // mismatch, or some checkpoints had already matched, as when the trace ends early.
        // Otherwise the input was unreadable or malformed, which gives 2.
        return report.checkpoints > 0 || report.error.startsWith(QLatin1String("Checkpoint")) ? 1 : 2;
    }
    out << QStringLiteral("load     %1 ms  (%2 code units, %3 lines; buffer %4 bytes)\n")
               .arg(report.loadMs, 0, 'f', 1)
               .arg(report.documentLength)
               .arg(report.documentLines)
               .arg(report.bufferBytesAfterLoad);
    out << QStringLiteral("edits    %1 ms  %2 ops  %3 ops/s\n")
               .arg(report.editMs, 0, 'f', 1)
               .arg(report.edits)
               .arg(rate(report.edits, report.editMs));
    out << QStringLiteral("queries  %1 ms  %2 ops  %3 ops/s\n")
               .arg(report.queryMs, 0, 'f', 1)
               .arg(report.queries)
               .arg(rate(report.queries, report.queryMs));
    // Bytes per code unit of the final text, with 0 for an empty final document so nothing is
    // divided by zero.
    const double perUnit = report.finalLength > 0 ? double(report.bufferBytes) / report.finalLength : 0;
    out << QStringLiteral("memory   %1 bytes in the buffer (%2 per code unit incl. line index; %3 code units, %4 lines);"
                          " peak resident %5 KiB\n")
               .arg(report.bufferBytes)
               .arg(perUnit, 0, 'f', 2)
               .arg(report.finalLength)
               .arg(report.finalLines)
               .arg(peakResidentKiB());
    out << QStringLiteral("checkpoints %1 matched\n").arg(report.checkpoints);
    return 0;
}
