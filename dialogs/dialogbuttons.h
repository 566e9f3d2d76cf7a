#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QWidget;

// The OK and Cancel row of the settings dialogs: OK is the default button and
// accepts, Cancel rejects. The texts come translated in the dialog's own
// context; the buttons are named "okButton" and "cancelButton".
namespace DialogButtons {

enum class Style {
    Plain,       // two buttons side by side
    RightIcons,  // pushed to the right, with the OK and Cancel icons
};

// The buttons are created as children of `parent` (the dialog when null).
QHBoxLayout *okCancelRow(QDialog *dialog, const QString &okText, const QString &cancelText,
                         Style style = Style::Plain, QWidget *parent = nullptr);

} // namespace DialogButtons
