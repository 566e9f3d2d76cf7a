#include "dirir/commands/duplicatecommand.h"

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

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
// the text of its line, a selection its start and its text. The texts for one
// point are inserted together, the line first (once, for several carets on
// the line), so the copy of a line still stands above it.
void DuplicateCommand::execute(TextEditorController* controller)
{
    TextDocument* document = controller->textDocument();
    const TextSelection* selection = controller->textSelection();
    struct Copy
    {
        int point;
        bool wholeLine;
        QString text;
    };
    QVector<Copy> copies;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        if (range.isEmpty()) {
            const int line = document->lineFromOffset(range.caret());
            QString text = document->lineTextIncludingNewline(line);
            // The last line has no newline of its own; its copy needs one.
            if (!text.endsWith(QLatin1Char('\n'))) {
                text += QLatin1Char('\n');
            }
            copies.append({document->offsetFromLine(line), true, text});
        } else {
            copies.append({range.start(), false, document->textPart(range.start(), range.length())});
        }
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.point != b.point ? a.point < b.point : a.wholeLine && !b.wholeLine;
    });
    TextRangeSet points(document);
    QStringList texts;
    for (int i = 0; i < copies.size(); ++i) {
        const Copy& copy = copies.at(i);
        if (i > 0 && copies.at(i - 1).point == copy.point) {
            if (!(copy.wholeLine && copies.at(i - 1).wholeLine)) {
                texts.last() += copy.text;
            }
            continue;
        }
        points.addRange(copy.point, copy.point);
        texts << copy.text;
    }
    controller->replaceRangeSet(points, texts, duplicateCoalesceId);
}

} // namespace dirir
