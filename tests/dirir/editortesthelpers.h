#ifndef VELDRIN_TESTS_EDITORTESTHELPERS_H
#define VELDRIN_TESTS_EDITORTESTHELPERS_H

// Small helpers shared by the editor's tests: a line-data item that carries a
// name, text forms of line data and carets that QCOMPARE can print, and texts
// with their carets marked in them.

#include "dirir/models/textdocument.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textlinedata.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace editortest {

// A line-data item with a name, so tests can see where it ended up.
class Tag : public dirir::TextLineData
{
public:
    explicit Tag(const QString& name)
        : name(name)
    {
    }
    QString name;
};

inline QString tagAt(dirir::TextDocument* document, int line, int field = 0)
{
    auto* tag = static_cast<Tag*>(document->lineData(line, field));
    return tag ? tag->name : QString();
}

// The tags of every line entry, "-" for one without a tag.
inline QStringList tagsOf(dirir::TextDocument* document)
{
    QStringList tags;
    for (int line = 0; line < document->lineDataManager()->lineCount(); ++line) {
        const QString tag = tagAt(document, line);
        tags << (tag.isEmpty() ? QStringLiteral("-") : tag);
    }
    return tags;
}

// The controller's ranges as "anchor:caret", separated by spaces.
inline QString caretsOf(dirir::TextEditorController* controller)
{
    QStringList parts;
    const dirir::TextSelection* selection = controller->textSelection();
    for (int i = 0; i < selection->rangeCount(); ++i) {
        parts << QStringLiteral("%1:%2").arg(selection->constRange(i).anchor()).arg(selection->constRange(i).caret());
    }
    return parts.join(QLatin1Char(' '));
}

// A text with its ranges marked: "|" a bare caret, "[" ... "]" a selection
// with its caret at "]", "<" ... ">" one with its caret at "<".
inline void setMarkedText(dirir::TextEditorController* controller, const QString& marked)
{
    QString text;
    QVector<dirir::TextRange> ranges;
    int open = -1;
    for (const QChar c : marked) {
        const int at = text.size();
        if (c == QLatin1Char('|')) {
            ranges.append(dirir::TextRange(at, at));
        } else if (c == QLatin1Char('[') || c == QLatin1Char('<')) {
            open = at;
        } else if (c == QLatin1Char(']')) {
            ranges.append(dirir::TextRange(open, at));
        } else if (c == QLatin1Char('>')) {
            ranges.append(dirir::TextRange(at, open));
        } else {
            text += c;
        }
    }
    controller->textDocument()->setText(text);
    dirir::TextRangeSet set(controller->textDocument());
    for (const dirir::TextRange& range : ranges) {
        set.addRange(range);
    }
    *controller->textSelection() = set;
}

// The document's text with the controller's ranges marked as setMarkedText() reads them.
inline QString markedText(dirir::TextEditorController* controller)
{
    const QString text = controller->textDocument()->text();
    QVector<QPair<int, QChar>> marks;
    const dirir::TextSelection* selection = controller->textSelection();
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const dirir::TextRange& range = selection->constRange(i);
        if (range.isEmpty()) {
            marks.append({range.caret(), QLatin1Char('|')});
        } else if (range.isBackward()) {
            marks.append({range.caret(), QLatin1Char('<')});
            marks.append({range.anchor(), QLatin1Char('>')});
        } else {
            marks.append({range.anchor(), QLatin1Char('[')});
            marks.append({range.caret(), QLatin1Char(']')});
        }
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const QPair<int, QChar>& a, const QPair<int, QChar>& b) { return a.first < b.first; });
    QString result = text;
    for (int i = marks.size() - 1; i >= 0; --i) {
        result.insert(marks.at(i).first, marks.at(i).second);
    }
    return result;
}

} // namespace editortest

#endif // VELDRIN_TESTS_EDITORTESTHELPERS_H
