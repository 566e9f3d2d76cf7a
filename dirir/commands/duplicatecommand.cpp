#include "dirir/commands/duplicatecommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QPair>
#include <QVector>

#include <algorithm>

namespace dirir {

namespace {

constexpr int duplicateCoalesceId = 655360;

} // namespace

DuplicateCommand::DuplicateCommand() = default;

QString DuplicateCommand::name() const
{
    return QStringLiteral("DuplicateCommand");
}

// Each range gives an insertion point and a text: a bare caret the start and
// the text of its line, a selection its start and its text. Points are taken
// in text order; two carets on one line give one copy of it.
void DuplicateCommand::execute(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    QVector<QPair<int, QString>> copies;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        if (range.isEmpty()) {
            const int line = document->lineFromOffset(range.caret());
            QString text = document->lineTextIncludingNewline(line);
            // The last line has no newline of its own; its copy needs one.
            if (!text.endsWith(QLatin1Char('\n'))) {
                text += QLatin1Char('\n');
            }
            copies.append({document->offsetFromLine(line), text});
        } else {
            copies.append({range.start(), document->textPart(range.start(), range.length())});
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    TextRangeSet points(document);
    QStringList texts;
    for (const auto& copy : copies) {
        if (points.rangeCount() > 0 && points.constRange(points.rangeCount() - 1).caret() == copy.first) {
            continue;
        }
        points.addRange(copy.first, copy.first);
        texts << copy.second;
    }
    controller->replaceRangeSet(points, texts, duplicateCoalesceId);
}

} // namespace dirir
