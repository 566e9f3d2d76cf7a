#pragma once

#include "dialogs/qmymodaldialog.h"

#include <QList>

class QLineEdit;
class QMyKeyboardToolButton;

// The on-screen keyboard: a modal dialog with a copy of a field's text, a grid
// of character keys, "Caps lock", "<-" (backspace) and OK/Cancel. The caller
// reads text() after an accepted exec().
class QMyKeyboard : public QMyModalDialog
{
    Q_OBJECT

public:
    QMyKeyboard(const QString &objectName, const QString &text, const QString &title,
                QWidget *parent = nullptr);

    // The text typed so far.
    QString text() const;

    void setVisible(bool visible) override;

    // The text being typed, initialised with the given text.
    QLineEdit *textEdit = nullptr;
    // Every character key, in creation order: "0"-"9", Q-P, A-L "*" "`",
    // Z-M "," ".", " ". "Caps lock" and "<-" are not among them.
    QList<QMyKeyboardToolButton *> keys;
    // Letters are shown (and typed) in upper case while set.
    bool capsLock = false;

signals:
    // Emitted with a key's text after it was typed.
    void buttonPressedSignal(QString text);

public slots:
    // Types the text of the key that sent the signal at the cursor, replacing a selection.
    void buttonPressed();
    // Switches the letters between upper and lower case.
    void capsLockClicked();
    // Deletes the character before the cursor, or the selection.
    void backspaceClicked();

private:
    QMyKeyboardToolButton *addKey(const QString &text, QWidget *parent);

    QMyKeyboardToolButton *capsLockButton = nullptr;
};
