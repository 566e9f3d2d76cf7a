#ifndef DIRIR_TEXTEDITORCOMMAND_H
#define DIRIR_TEXTEDITORCOMMAND_H

#include <QMetaType>
#include <QString>

namespace dirir {

class TextEditorController;

/// One editing action, executed by a controller. Commands never touch the
/// buffer: they compute ranges or texts and hand them to the controller's
/// replace and selection operations, which record them as undoable changes.
class TextEditorCommand
{
public:
    TextEditorCommand() = default;
    virtual ~TextEditorCommand() = default;

    TextEditorCommand(const TextEditorCommand&) = delete;
    TextEditorCommand& operator=(const TextEditorCommand&) = delete;

    virtual void execute(TextEditorController* controller) = 0;
    virtual QString name() const = 0;
};

} // namespace dirir

Q_DECLARE_METATYPE(dirir::TextEditorCommand*)

#endif // DIRIR_TEXTEDITORCOMMAND_H
