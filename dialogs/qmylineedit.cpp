#include "dialogs/qmylineedit.h"

#include "dialogs/qmykeyboard.h"

#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QValidator>

#include <algorithm>

int QMyLineEdit::extraPointSize = 0;
QStringList QMyLineEdit::inputHistory;

namespace {

// Keeps refused characters out of a field whatever way they come in other than
// a key press (pasting, dropping, input methods, the completer): such an edit
// is undone by the line edit. Text set by the program is left alone.
class RefusedCharacterValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const bool refused = std::any_of(input.cbegin(), input.cend(), QMyLineEdit::isRefusedCharacter);
        return refused ? Invalid : Acceptable;
    }
};

// The character a key press would type that the field refuses, or a null QChar.
QChar refusedCharacterOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Apostrophe)
        return QLatin1Char('\'');
    if (event->key() == Qt::Key_Backslash)
        return QLatin1Char('\\');
    const QString text = event->text();
    const auto found = std::find_if(text.cbegin(), text.cend(), QMyLineEdit::isRefusedCharacter);
    return found != text.cend() ? *found : QChar();
}

// Keeps a window of `size` with its top-left at `topLeft` inside `area` where
// it fits; a window larger than the area keeps the area's top-left corner.
QPoint clampedInto(QPoint topLeft, const QSize &size, const QRect &area)
{
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
    return topLeft;
}

} // namespace

QMyLineEdit::QMyLineEdit(const QString &contents, QWidget *parent)
    : QLineEdit(contents, parent)
{
    setFont(withExtraPointSize(font()));
    setValidator(new RefusedCharacterValidator(this));

    auto *completer = new QCompleter(inputHistory, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(completer);
}

QFont QMyLineEdit::withExtraPointSize(QFont font)
{
    // A font sized in pixels has no point size to raise.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() + extraPointSize));
    return font;
}

bool QMyLineEdit::isRefusedCharacter(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('\\');
}

bool QMyLineEdit::isInputAcceptable()
{
    return true;
}

void QMyLineEdit::search()
{
    keyboard();
}

void QMyLineEdit::appendText(QString text)
{
    setText(this->text() + text);
}

void QMyLineEdit::keyboard()
{
    QPointer<QMyKeyboard> keyboard =
        new QMyKeyboard(QStringLiteral("mylineedits1"), text(), tr("Keyboard"), this);
    // The keyboard's own text field may not bring in what this field refuses.
    keyboard->textEdit->setValidator(new RefusedCharacterValidator(keyboard->textEdit));

    // Just below the field, but never partly off the screen: the keyboard is
    // large and the field may sit low. Its window frame is not known before it
    // is shown; the frame of the field's own window is a close estimate.
    QPoint topLeft = mapToGlobal(QPoint(0, height() - 2));
    const QScreen *screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = this->screen();
    if (screen) {
        const QWidget *fieldWindow = window();
        const QSize frameExtra = fieldWindow->isVisible()
            ? fieldWindow->frameGeometry().size() - fieldWindow->size()
            : QSize(0, 0);
        topLeft = clampedInto(topLeft, keyboard->size() + frameExtra, screen->availableGeometry());
    }
    keyboard->move(topLeft);

    const int result = keyboard->exec();
    if (!keyboard)
        return; // the field and with it the keyboard went away meanwhile
    if (result == QDialog::Accepted)
        setText(keyboard->text());
    delete keyboard;
}

void QMyLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    search();
}

void QMyLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar refused = refusedCharacterOf(event);
    if (!refused.isNull()) {
        event->accept();
        refuseCharacter(refused);
        return;
    }
    if (event->key() == Qt::Key_F9) {
        event->accept();
        search();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QMyLineEdit::focusOutEvent(QFocusEvent *event)
{
    const QString current = text();
    if (!inputHistory.contains(current))
        inputHistory.append(current);
    QLineEdit::focusOutEvent(event);
}

void QMyLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (isReadOnly())
        return;
    QPointer<QMenu> menu = createStandardContextMenu();
    // Owned by the menu, so that every opening does not leave an action behind.
    auto *keyboardAction = new QAction(tr("Keyboard"), menu);
    connect(keyboardAction, SIGNAL(triggered()), this, SLOT(keyboard()));
    menu->addAction(keyboardAction);
    menu->exec(event->globalPos());
    delete menu;
}

void QMyLineEdit::refuseCharacter(QChar c)
{
    QMessageBox::critical(this, tr("Error"),
                          tr("The character %1 cannot be used in this field.").arg(c),
                          QMessageBox::Ok);
}
