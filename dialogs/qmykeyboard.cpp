/*
 * Builds an on-screen keyboard that edits a copy of a field's text. Each character key inserts its
 * label at the cursor in textEdit, Caps lock flips the case of every key label, and backspace
 * deletes before the cursor. addKey() creates each character key and records it in keys, so the
 * caps-lock handling can reach all of them. The starting caps state comes from the settings store,
 * and the labels are lowered after building when it is off. On each show, setVisible() puts the
 * cursor at the end so typing extends the existing text.
 */
#include "dialogs/qmykeyboard.h"

#include "dialogs/dialogbuttons.h"

#include "dialogs/qmykeyboardtoolbutton.h"
#include "dialogs/qmylineedit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

QMyKeyboard::QMyKeyboard(const QString &objectName, const QString &text, const QString &title,
                         QWidget *parent)
    : QMyModalDialog(objectName, title, parent)
{
    // The program never writes this key; a user or an administrator may set it.
    capsLock = QSettings().value(QStringLiteral("mykeyboard/capslock"), false).toBool();

    auto *box = new QGroupBox(this);

    textEdit = new QLineEdit(text, box);
    textEdit->setObjectName(QStringLiteral("keyboardText"));
    textEdit->setFont(QMyLineEdit::withExtraPointSize(textEdit->font()));

    capsLockButton = new QMyKeyboardToolButton(box);
    capsLockButton->setObjectName(QStringLiteral("capsLockKey"));
    capsLockButton->setText(tr("Caps lock"));
    capsLockButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Checked while upper case is on, so the state can be seen.
    capsLockButton->setCheckable(true);
    // Sets the button to the starting state before any click, since the click handler only flips
    // it from here on.
    capsLockButton->setChecked(capsLock);
    connect(capsLockButton, SIGNAL(clicked()), this, SLOT(capsLockClicked()));

    auto *backspaceButton = new QMyKeyboardToolButton(box);
    backspaceButton->setObjectName(QStringLiteral("backspaceKey"));
    backspaceButton->setText(QStringLiteral("<-"));
    backspaceButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(backspaceButton, SIGNAL(clicked()), this, SLOT(backspaceClicked()));

    auto *row1 = new QHBoxLayout;
    for (int digit = 0; digit <= 9; ++digit)
        row1->addWidget(addKey(QString::number(digit), box));

    auto *row2 = new QHBoxLayout;
    row2->addWidget(capsLockButton);
    // Letters are created in upper case and lowered further down when caps lock starts off.
    for (const QChar c : QStringLiteral("QWERTYUIOP"))
        row2->addWidget(addKey(QString(c), box));
    row2->addWidget(backspaceButton);

    auto *row3 = new QHBoxLayout;
    for (const QChar c : QStringLiteral("ASDFGHJKL*`"))
        row3->addWidget(addKey(QString(c), box));

    auto *row4 = new QHBoxLayout;
    for (const QChar c : QStringLiteral("ZXCVBNM,."))
        row4->addWidget(addKey(QString(c), box));

    auto *row5 = new QHBoxLayout;
    // A single key whose label is one space, used as the space bar.
    row5->addWidget(addKey(QStringLiteral(" "), box));

    QHBoxLayout *buttonRow = DialogButtons::okCancelRow(this, tr("OK"), tr("Cancel"),
                                                        DialogButtons::Style::RightIcons, box);

    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(textEdit);
    boxLayout->addLayout(row1);
    boxLayout->addLayout(row2);
    boxLayout->addLayout(row3);
    boxLayout->addLayout(row4);
    boxLayout->addLayout(row5);
    boxLayout->addLayout(buttonRow);

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(box);

    // toLower leaves digits and punctuation unchanged, so only the letter labels change.
    if (!capsLock) {
        for (QMyKeyboardToolButton *key : qAsConst(keys))
            key->setText(key->text().toLower());
    }
    textEdit->setFocus();
}

QString QMyKeyboard::text() const
{
    return textEdit->text();
}

void QMyKeyboard::setVisible(bool visible)
{
    QMyModalDialog::setVisible(visible);
    // Showing the dialog focuses the text as if tabbed into, which selects all
    // of it; the first key would then replace the text the keyboard was opened
    // to edit. Continue at its end instead.
    if (visible) {
        textEdit->deselect();
        textEdit->end(false);
    }
}

void QMyKeyboard::buttonPressed()
{
    // sender() is null, or not a tool button, when the slot is called directly rather than through
    // a key's clicked() signal; nothing is typed then.
    const auto *key = qobject_cast<const QToolButton *>(sender());
    if (!key)
        return;
    const QString typed = key->text();
    // insert() replaces any selection and leaves the cursor after the typed text, so the next key
    // continues from there.
    textEdit->insert(typed);
    emit buttonPressedSignal(typed);
}

void QMyKeyboard::capsLockClicked()
{
    for (QMyKeyboardToolButton *key : qAsConst(keys))
        key->setText(capsLock ? key->text().toLower() : key->text().toUpper());
    capsLock = !capsLock;
    // The checkable button already toggled itself on the click; setting it from the flag keeps the
    // two in step.
    capsLockButton->setChecked(capsLock);
}

void QMyKeyboard::backspaceClicked()
{
    textEdit->backspace();
}

QMyKeyboardToolButton *QMyKeyboard::addKey(const QString &text, QWidget *parent)
{
    auto *key = new QMyKeyboardToolButton(parent);
    // Expanding keys share a row's width, so a row with fewer keys gets wider keys.
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    key->setText(text);
    key->setFont(QMyLineEdit::withExtraPointSize(key->font()));
    connect(key, SIGNAL(clicked()), this, SLOT(buttonPressed()));
    keys.append(key);
    return key;
}
