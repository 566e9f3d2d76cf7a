#pragma once

#include <QLineEdit>
#include <QStringList>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// The single-line text field of the settings dialogs. It refuses the
// apostrophe and the backslash, completes from the texts left in such fields
// earlier in this run, and opens the on-screen keyboard (QMyKeyboard) from its
// context menu, by double-click or with F9.
class QMyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QMyLineEdit(const QString &contents, QWidget *parent = nullptr);

    // Points added to the default font size of line edits, keyboard keys and
    // the keyboard's text field; shared by the whole process, 0 at start. Only
    // widgets built after a change use the new value.
    static int extraPointSize;
    // Texts left behind in line edits during this run, in the order first
    // left, each once (the empty text included); not saved. A field completes
    // from the history as it was when the field was built.
    static QStringList inputHistory;

    // `font` with its size raised by extraPointSize points.
    static QFont withExtraPointSize(QFont font);
    // The characters no field of this kind accepts.
    static bool isRefusedCharacter(QChar c);

    // Whether the field's input may be accepted by its dialog; derived
    // fields that check their input override it.
    virtual bool isInputAcceptable();

public slots:
    // The field's own look-up action; this class opens the keyboard.
    virtual void search();
    // Sets the text to the current text followed by `text`.
    void appendText(QString text);
    // Opens the on-screen keyboard below the field; on OK the field takes its text.
    void keyboard();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refuseCharacter(QChar c);
};
