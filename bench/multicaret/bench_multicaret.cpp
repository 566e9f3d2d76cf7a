// Prints how long multi-caret editing takes on the editor controller: a
// document of N lines with one caret at the end of every line, three typed
// characters (one coalesced undo step), a backspace, undo and redo, and a
// replacement that puts a newline at every caret. Run it from a Release build;
// the time per caret should stay about the same as N grows.
//
// bench_multicaret [N ...]   (default: 2500 5000 10000)

#include "dirir/models/chartextdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace dirir;

namespace {

// Typed text coalesces into one undo step under this id, as the editor's typing does.
constexpr int typingCoalesceId = 196608;

double timedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Result
{
    double setUp = 0;
    double typing = 0;
    double backspace = 0;
    double undo = 0;
    double redo = 0;
    double newlines = 0;
    bool ok = false;
};

Result run(int carets)
{
    Result result;
    TextEditorController controller(nullptr);
    TextDocument* document = controller.textDocument();
    QString text;
    for (int line = 0; line < carets; ++line) {
        text += QStringLiteral("line %1 of the multi-caret benchmark\n").arg(line);
    }
    document->setText(text);

    result.setUp = timedMs([&] {
        auto* ranges = new TextRangeSet(document);
        ranges->beginChanges();
        for (int line = 0; line < carets; ++line) {
            const int end = document->offsetFromLine(line + 1) - 1;
            ranges->addRange(end, end);
        }
        ranges->endChanges();
        controller.changeAndGiveTextSelection(ranges);
    });
    const QString before = document->text();

    result.typing = timedMs([&] {
        controller.replaceSelection(QStringLiteral("a"), typingCoalesceId);
        controller.replaceSelection(QStringLiteral("b"), typingCoalesceId);
        controller.replaceSelection(QStringLiteral("c"), typingCoalesceId);
    });
    const QString typed = document->text();

    result.backspace = timedMs([&] {
        TextRangeSet ranges(*controller.textSelection());
        ranges.beginChanges();
        for (int i = 0; i < ranges.rangeCount(); ++i) {
            TextRange& range = ranges.range(i);
            range.setCaret(range.caret() - 1);
        }
        ranges.endChanges();
        controller.replaceRangeSet(ranges, QString());
    });

    result.undo = timedMs([&] {
        controller.undo();
        controller.undo();
    });
    const bool undone = document->text() == before;
    result.redo = timedMs([&] { controller.redo(); });
    const bool redone = document->text() == typed && controller.textSelection()->rangeCount() == carets;

    result.newlines = timedMs([&] { controller.replaceSelection(QStringLiteral("\n")); });
    result.ok = undone && redone && document->lineCount() == 2 * carets + 1;
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> counts;
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        bool ok = false;
        const int count = arg.toInt(&ok);
        if (!ok || count <= 0) {
            QTextStream(stderr) << "Usage: bench_multicaret [CARETS ...]\n";
            return 2;
        }
        counts << count;
    }
    if (counts.isEmpty()) {
        counts = {2500, 5000, 10000};
    }
    int status = 0;
    for (int carets : counts) {
        const Result r = run(carets);
        out << QStringLiteral("%1 carets: select %2 ms, type 3 keys %3 ms, backspace %4 ms, undo 2 %5 ms,"
                              " redo %6 ms, newline %7 ms%8\n")
                   .arg(carets)
                   .arg(r.setUp, 0, 'f', 1)
                   .arg(r.typing, 0, 'f', 1)
                   .arg(r.backspace, 0, 'f', 1)
                   .arg(r.undo, 0, 'f', 1)
                   .arg(r.redo, 0, 'f', 1)
                   .arg(r.newlines, 0, 'f', 1)
                   .arg(r.ok ? QString() : QStringLiteral("  (WRONG RESULT)"));
        out.flush();
        if (!r.ok) {
            status = 1;
        }
    }
    return status;
}
