#ifndef VELDRIN_TESTS_EDITORTESTHELPERS_H
#define VELDRIN_TESTS_EDITORTESTHELPERS_H

// Small helpers shared by the editor's tests: a line-data item that carries a
// name, and text forms of line data and carets that QCOMPARE can print.

#include "dirir/models/textdocument.h"
#include "dirir/models/textlinedata.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QString>
#include <QStringList>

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

} // namespace editortest

#endif // VELDRIN_TESTS_EDITORTESTHELPERS_H
