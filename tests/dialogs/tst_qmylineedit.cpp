/*
 * Checks the line edit used across the dialogs: the characters it refuses, with an error box, the
 * shared input history that feeds completion, the extra font size, its context menu and the
 * on-screen keyboard it opens. Tests that need focus, menus or modal dialogs put the field in a
 * real shown window through showField. The window member keeps that window alive until cleanup,
 * which first drops waiting answers and only then deletes it. Error boxes, menus and keyboards run
 * their own event loops inside the call under test, so answers are queued beforehand and write
 * what they saw into locals or a KeyboardSeen. init resets the static inputHistory and
 * extraPointSize that every field shares.
 */
#include "app/appresources.h"
#include "dialogs/qmykeyboard.h"
#include "dialogs/qmykeyboardtoolbutton.h"
#include "dialogs/qmylineedit.h"

#include "dialogtesthelpers.h"

#include <QAction>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Leaving the field is what adds its text to the history; the event is sent straight to the field,
// so no other widget has to take focus.
void leaveField(QMyLineEdit *edit)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusOut);
}

// The completions a field offers for `prefix`.
QStringList completionsOf(QMyLineEdit *edit, const QString &prefix)
{
    // The completer the field got when it was built; its model decides what can be offered.
    QCompleter *completer = edit->completer();
    completer->setCompletionPrefix(prefix);
    QStringList found;
    // setCurrentRow returns false once the row is past the last completion, which ends the loop.
    for (int i = 0; completer->setCurrentRow(i); ++i)
        found << completer->currentCompletion();
    return found;
}

// What a shown keyboard looked like when answered.
struct KeyboardSeen
{
    // Stays false unless the answer ran, so a keyboard that never appeared fails the test instead
    // of passing silently.
    bool seen = false;
    QString objectName;
    QString title;
    QString text;
    QPoint position;
    QSize size;
    // Includes the window frame, so the on-screen check covers the whole keyboard window.
    QRect frame;
};

} // namespace

class TestQMyLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void allowedCharactersAreTyped();
    void refusedKeyShowsError_data();
    void refusedKeyShowsError();
    void pastedRefusedCharacterIsUndone();
    void completesFromEarlierFieldsOnly();
    void leavingAddsEachTextOnce();
    void fontHasExtraPointSize();
    void appendText();
    void readOnlyFieldShowsNoContextMenu();
    void contextMenuOpensKeyboard();
    void keyboardOpenedBy_data();
    void keyboardOpenedBy();
    void keyboardCancelLeavesFieldUnchanged();
    void keyboardPlacedBelowField();
    void keyboardKeptOnScreen();
    void keyboardFieldRefusesCharactersToo();

private:
    // A shown window at `windowPosition` holding one field.
    QMyLineEdit *showField(const QString &text, QPoint windowPosition = QPoint(100, 100));
    // Answers the next keyboard: records it, runs `act`, then accepts or rejects.
    void answerKeyboard(KeyboardSeen *seen, bool accept, std::function<void(QMyKeyboard *)> act = {});

    // Owns the shown window and, through it, the field; cleared in cleanup.
    std::unique_ptr<QWidget> window;
};

void TestQMyLineEdit::initTestCase()
{
    QVERIFY(DialogTest::useTestSettingsStore(QStringLiteral("tst_qmylineedit")));
    Veldrin::initResources();
}

void TestQMyLineEdit::init()
{
    QSettings().clear();
    // The history is static, so texts left by one test would otherwise show up as completions in
    // the next.
    QMyLineEdit::inputHistory.clear();
    QMyLineEdit::extraPointSize = 0;
}

void TestQMyLineEdit::cleanup()
{
    DialogTest::cancelPendingAnswers();
    // Reset only after the answers are dropped, so no pending answer can reach a deleted field.
    window.reset();
}

void TestQMyLineEdit::cleanupTestCase()
{
    QSettings().clear();
}

QMyLineEdit *TestQMyLineEdit::showField(const QString &text, QPoint windowPosition)
{
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    auto *edit = new QMyLineEdit(text, window.get());
    layout->addWidget(edit);
    window->move(windowPosition);
    window->show();
    // Only a warning: a test that needed the window exposed fails later on its own checks.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    return edit;
}

void TestQMyLineEdit::answerKeyboard(KeyboardSeen *seen, bool accept, std::function<void(QMyKeyboard *)> act)
{
    DialogTest::answerNextModal<QMyKeyboard>([seen, accept, act](QMyKeyboard *keyboard) {
        // Recorded before act runs, so text holds what the keyboard opened with rather than what
        // the test typed.
        seen->seen = true;
        seen->objectName = keyboard->objectName();
        seen->title = keyboard->windowTitle();
        seen->text = keyboard->text();
        seen->position = keyboard->pos();
        seen->size = keyboard->size();
        seen->frame = keyboard->frameGeometry();
        if (act)
            act(keyboard);
        // Accepting or rejecting ends the keyboard's exec(), which lets the call under test
        // return.
        if (accept)
            keyboard->accept();
        else
            keyboard->reject();
    });
}

void TestQMyLineEdit::allowedCharactersAreTyped()
{
    QMyLineEdit *edit = showField(QString());
    // Slashes, colons, digits, question mark and equals sign all get through.
    QTest::keyClicks(edit, QStringLiteral("http://host:8080/a?b=c"));
    QCOMPARE(edit->text(), QStringLiteral("http://host:8080/a?b=c"));
}

void TestQMyLineEdit::refusedKeyShowsError_data()
{
    QTest::addColumn<char>("refused");
    // The rows cover apostrophe and backslash, the two characters expected to be refused.
    QTest::addRow("apostrophe") << '\'';
    QTest::addRow("backslash") << '\\';
}

void TestQMyLineEdit::refusedKeyShowsError()
{
    QFETCH(char, refused);
    QMyLineEdit *edit = showField(QStringLiteral("host"));
    QString title;
    QString message;
    QWidget *boxParent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Capturing by reference is enough, because the answer runs inside keyClick while these locals
    // are still alive.
    DialogTest::answerNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        message = box->text();
        boxParent = box->parentWidget();
        icon = box->icon();
        box->accept();
    });
    // The refused key opens the error box modally inside this call, where the queued answer closes
    // it.
    QTest::keyClick(edit, refused);
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    // The box is parented to the field itself, not to the window.
    QCOMPARE(boxParent, static_cast<QWidget *>(edit));
    // The message names the character that was refused.
    QVERIFY2(message.contains(QLatin1Char(refused)), qPrintable(message));
    // The refused character never reaches the text.
    QCOMPARE(edit->text(), QStringLiteral("host"));
}

void TestQMyLineEdit::pastedRefusedCharacterIsUndone()
{
    QMyLineEdit *edit = showField(QStringLiteral("host"));
    // Cursor at the end, so each paste appends.
    edit->setCursorPosition(4);
    QGuiApplication::clipboard()->setText(QStringLiteral("a'b"));
    edit->paste();
    // The whole paste is taken back, including "a" and "b", not only the refused apostrophe.
    QCOMPARE(edit->text(), QStringLiteral("host"));
    QGuiApplication::clipboard()->setText(QStringLiteral(":80"));
    edit->paste();
    // A paste without refused characters is kept as it was pasted.
    QCOMPARE(edit->text(), QStringLiteral("host:80"));
}

void TestQMyLineEdit::completesFromEarlierFieldsOnly()
{
    // Braces, because with parentheses "first(QString())" would declare a function instead of a
    // field.
    QMyLineEdit first{QString()};
    QMyLineEdit builtBefore{QString()};
    first.setText(QStringLiteral("abc"));
    // Adds "abc" to the shared history.
    leaveField(&first);
    QMyLineEdit builtAfter{QString()};
    // The prefix "A" finds "abc", so matching ignores case; the field built before "abc" was added
    // offers nothing, so each field takes the history as it was when the field was built.
    QCOMPARE(completionsOf(&builtAfter, QStringLiteral("A")), QStringList{QStringLiteral("abc")});
    QCOMPARE(completionsOf(&builtBefore, QStringLiteral("A")), QStringList());
}

void TestQMyLineEdit::leavingAddsEachTextOnce()
{
    QMyLineEdit edit{QString()};
    leaveField(&edit);
    // Leaving twice with the same empty text records it only once, and the empty text counts as an
    // entry.
    leaveField(&edit);
    QCOMPARE(QMyLineEdit::inputHistory, QStringList{QString()});
    edit.setText(QStringLiteral("Host"));
    leaveField(&edit);
    edit.setText(QStringLiteral("host"));
    leaveField(&edit);
    edit.setText(QStringLiteral("Host"));
    leaveField(&edit);
    // "Host" and "host" are both kept, so duplicates are compared with case; the second "Host"
    // adds nothing, and entries stay in the order they first appeared.
    QCOMPARE(QMyLineEdit::inputHistory,
             (QStringList{QString(), QStringLiteral("Host"), QStringLiteral("host")}));
}

void TestQMyLineEdit::fontHasExtraPointSize()
{
    // A temporary field is enough, because each field reads extraPointSize when it is built.
    const qreal plain = QMyLineEdit(QString()).font().pointSizeF();
    QMyLineEdit::extraPointSize = 3;
    QCOMPARE(QMyLineEdit(QString()).font().pointSizeF(), plain + 3);
}

void TestQMyLineEdit::appendText()
{
    QMyLineEdit edit(QStringLiteral("10.0."));
    // The text goes onto the end with no separator.
    edit.appendText(QStringLiteral("0.1"));
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.1"));
}

void TestQMyLineEdit::readOnlyFieldShowsNoContextMenu()
{
    QMyLineEdit *edit = showField(QStringLiteral("fixed"));
    edit->setReadOnly(true);
    bool menuShown = false;
    // If a menu did appear, this answer would close it so that sendEvent could return.
    DialogTest::answerNextPopup([&menuShown](QMenu *menu) {
        menuShown = true;
        menu->close();
    });
    // The event carries the local position and its global counterpart.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    // A menu would have been run (and closed by the answer) inside sendEvent.
    QVERIFY(!menuShown);
    // A read-only field still accepts the event, so it does not travel on to the window.
    QVERIFY(event.isAccepted());
}

void TestQMyLineEdit::contextMenuOpensKeyboard()
{
    QMyLineEdit *edit = showField(QStringLiteral("abc"));
    QString lastAction;
    DialogTest::answerNextPopup([&lastAction](QMenu *menu) {
        // The keyboard entry is the last action; triggering it opens the keyboard while the menu's
        // own loop is still running.
        QAction *keyboardAction = menu->actions().constLast();
        lastAction = keyboardAction->text();
        keyboardAction->trigger();
        menu->close();
    });
    KeyboardSeen seen;
    // Accepting carries the keyboard's text over, replacing the field's "abc".
    answerKeyboard(&seen, true, [](QMyKeyboard *keyboard) { keyboard->textEdit->setText(QStringLiteral("xyz")); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    QCOMPARE(lastAction, QStringLiteral("Keyboard"));
    QVERIFY(seen.seen);
    QCOMPARE(edit->text(), QStringLiteral("xyz"));
    // Before: every opening left one more "Keyboard" action on the field.
    QCOMPARE(edit->findChildren<QAction *>().size(), 0);
}

void TestQMyLineEdit::keyboardOpenedBy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("f9") << "f9";
    QTest::addRow("double-click") << "double-click";
    QTest::addRow("search") << "search";
}

void TestQMyLineEdit::keyboardOpenedBy()
{
    QFETCH(QString, how);
    QMyLineEdit *edit = showField(QStringLiteral("abc"));
    KeyboardSeen seen;
    answerKeyboard(&seen, true, [](QMyKeyboard *keyboard) {
        // end(false) moves the cursor to the end without selecting, so the key appends instead of
        // replacing.
        keyboard->textEdit->end(false);
        // Index 0 is the "0" key.
        keyboard->keys.at(0)->click(); // "0"
    });
    if (how == QLatin1String("f9"))
        QTest::keyClick(edit, Qt::Key_F9);
    else if (how == QLatin1String("double-click"))
        QTest::mouseDClick(edit, Qt::LeftButton);
    else
        edit->search();
    QVERIFY(seen.seen);
    // Every field's keyboard uses this object name, so they all share one stored geometry entry.
    QCOMPARE(seen.objectName, QStringLiteral("mylineedits1"));
    QCOMPARE(seen.title, QStringLiteral("Keyboard"));
    QCOMPARE(seen.text, QStringLiteral("abc"));
    // Accepting writes the keyboard's edited text back into the field.
    QCOMPARE(edit->text(), QStringLiteral("abc0"));
    // The field owns no keyboard afterwards.
    QCOMPARE(edit->findChildren<QMyKeyboard *>().size(), 0);
}

void TestQMyLineEdit::keyboardCancelLeavesFieldUnchanged()
{
    QMyLineEdit *edit = showField(QStringLiteral("abc"));
    KeyboardSeen seen;
    answerKeyboard(&seen, false, [](QMyKeyboard *keyboard) {
        // Keys 1 and 2 and then backspace change the keyboard's text; rejecting must throw all of
        // it away.
        keyboard->keys.at(1)->click();
        keyboard->keys.at(2)->click();
        keyboard->findChild<QToolButton *>(QStringLiteral("backspaceKey"))->click();
    });
    // Runs the keyboard modally and returns once the answer has rejected it.
    edit->keyboard();
    QVERIFY(seen.seen);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

void TestQMyLineEdit::keyboardPlacedBelowField()
{
    // Seeded under the keyboard's object name so that opening it picks up this size.
    QSettings().setValue(QStringLiteral("mylineedits1/Size"), QSize(640, 400));
    QMyLineEdit *edit = showField(QStringLiteral("abc"), QPoint(60, 80));
    KeyboardSeen seen;
    answerKeyboard(&seen, false);
    edit->keyboard();
    QVERIFY(seen.seen);
    // The top-left corner is the field's bottom-left point raised by 2 pixels and mapped to the
    // screen: a field at (71, 91) that is 30 high puts it at (71, 119).
    QCOMPARE(seen.position, edit->mapToGlobal(QPoint(0, edit->height() - 2)));
    // Its size comes from the remembered geometry, and its place is remembered.
    QCOMPARE(seen.size, QSize(640, 400));
    // The position is stored even though the keyboard was rejected.
    QCOMPARE(QSettings().value(QStringLiteral("mylineedits1/Position")).toPoint(), seen.position);
}

void TestQMyLineEdit::keyboardKeptOnScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Default keyboard size, three quarters of the screen, below a field near the bottom right.
    QMyLineEdit *edit = showField(QStringLiteral("abc"), QPoint(area.right() - 200, area.bottom() - 80));
    KeyboardSeen seen;
    answerKeyboard(&seen, false);
    edit->keyboard();
    QVERIFY(seen.seen);
    // The frame, decorations included, must fit inside the available area.
    QVERIFY2(area.contains(seen.frame), qPrintable(QStringLiteral("keyboard at %1,%2 %3x%4")
                                                       .arg(seen.frame.x()).arg(seen.frame.y())
                                                       .arg(seen.frame.width()).arg(seen.frame.height())));
}

void TestQMyLineEdit::keyboardFieldRefusesCharactersToo()
{
    QMyLineEdit *edit = showField(QStringLiteral("abc"));
    KeyboardSeen seen;
    answerKeyboard(&seen, true, [](QMyKeyboard *keyboard) {
        keyboard->textEdit->end(false);
        // Types through the keyboard's own field, which refuses the same characters as any other.
        QTest::keyClicks(keyboard->textEdit, QStringLiteral("d'e\\f"));
    });
    edit->keyboard();
    QVERIFY(seen.seen);
    // Only the apostrophe and the backslash are missing from what reaches the field.
    QCOMPARE(edit->text(), QStringLiteral("abcdef"));
}

QTEST_MAIN(TestQMyLineEdit)
#include "tst_qmylineedit.moc"
