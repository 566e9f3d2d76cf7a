/*
 * Checks the on-screen keyboard dialog: which keys it builds and in what order, caps lock read
 * from the settings store, how key clicks and backspace edit its text field, the OK and Cancel
 * buttons, the key size hint and font enlargement. Every test builds a fresh keyboard through
 * make() with the object name "kbd". init empties the settings store and resets the shared extra
 * font size. cleanup drops any answer still waiting, so none fires into a later test. Ordinary
 * keys are reached through the keys list, by index or by text, while caps lock and backspace are
 * separate buttons found by object name.
 */
#include "app/appresources.h"
#include "dialogs/qmykeyboard.h"
#include "dialogs/qmykeyboardtoolbutton.h"
#include "dialogs/qmylineedit.h"

#include "dialogtesthelpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Joining the labels in list order lets one string compare check which keys exist and their order
// at once.
QString keyTexts(const QMyKeyboard &keyboard)
{
    QString texts;
    for (const QMyKeyboardToolButton *key : keyboard.keys)
        texts += key->text();
    return texts;
}

// Returns the first key with that label; a missing key ends the whole run through qFatal, so
// callers never receive null.
QMyKeyboardToolButton *keyWithText(const QMyKeyboard &keyboard, const QString &text)
{
    for (QMyKeyboardToolButton *key : keyboard.keys) {
        if (key->text() == text)
            return key;
    }
    qFatal("no key %s", qPrintable(text));
    return nullptr;
}

// Caps lock is a plain QToolButton found by object name; it is not part of keys.
QToolButton *capsLockKey(QMyKeyboard &keyboard)
{
    return keyboard.findChild<QToolButton *>(QStringLiteral("capsLockKey"));
}

// The 41 labels with caps lock off: digits 0 to 9 at indices 0 to 9, "q" at 10, "w" at 11, the two
// marks at 29 and 30, and comma, full stop and space at 38 to 40.
const QString lowerKeys = QStringLiteral("0123456789qwertyuiopasdfghjkl*`zxcvbnm,. ");

} // namespace

class TestQMyKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keySetInCreationOrder();
    void capsLockFromStore();
    void capsLockPresses_data();
    void capsLockPresses();
    void keyInsertsAtCursorReplacingSelection();
    void backspace();
    void okAndCancel_data();
    void okAndCancel();
    void keySizeHint();
    void extraPointSize();

private:
    std::unique_ptr<QMyKeyboard> make(const QString &text = QString());
};

void TestQMyKeyboard::initTestCase()
{
    QVERIFY(DialogTest::useTestSettingsStore(QStringLiteral("tst_qmykeyboard")));
    // Loads the application's resources; okAndCancel expects the OK and Cancel buttons to have
    // icons.
    Veldrin::initResources();
}

void TestQMyKeyboard::init()
{
    QSettings().clear();
    // extraPointSize is static and shared by every field and keyboard; extraPointSize() sets it to
    // 3, so it is reset here to keep font sizes independent of test order.
    QMyLineEdit::extraPointSize = 0;
}

void TestQMyKeyboard::cleanup()
{
    // Without this, an answer waiting for a keyboard that never appeared would outlive the test
    // and the variables it captured.
    DialogTest::cancelPendingAnswers();
}

void TestQMyKeyboard::cleanupTestCase()
{
    QSettings().clear();
}

std::unique_ptr<QMyKeyboard> TestQMyKeyboard::make(const QString &text)
{
    // The keyboard's first argument becomes its object name, checked in keySetInCreationOrder.
    return std::make_unique<QMyKeyboard>(QStringLiteral("kbd"), text, QStringLiteral("Keyboard"));
}

void TestQMyKeyboard::keySetInCreationOrder()
{
    auto keyboard = make(QStringLiteral("start"));
    // 41 keys: ten digits, twenty-six letters and five other keys.
    QCOMPARE(keyboard->keys.size(), 41);
    QCOMPARE(keyTexts(*keyboard), lowerKeys);
    QCOMPARE(keyboard->capsLock, false);
    QCOMPARE(keyboard->text(), QStringLiteral("start"));
    QCOMPARE(keyboard->objectName(), QStringLiteral("kbd"));
    QCOMPARE(keyboard->windowTitle(), QStringLiteral("Keyboard"));
    QVERIFY(capsLockKey(*keyboard));
    // The cast only lets contains() take the pointer; caps lock must not be counted among the
    // keys.
    QVERIFY(!keyboard->keys.contains(static_cast<QMyKeyboardToolButton *>(capsLockKey(*keyboard))));
}

void TestQMyKeyboard::capsLockFromStore()
{
    // Written before construction, because the keyboard reads the stored state while it is built.
    QSettings().setValue(QStringLiteral("mykeyboard/capslock"), true);
    auto keyboard = make();
    QVERIFY(keyboard->capsLock);
    QVERIFY(capsLockKey(*keyboard)->isChecked());
    // toUpper changes only the letters; digits, marks and space keep their labels.
    QCOMPARE(keyTexts(*keyboard), lowerKeys.toUpper());
    // The keyboard only reads the key.
    capsLockKey(*keyboard)->click();
    QCOMPARE(QSettings().value(QStringLiteral("mykeyboard/capslock")).toBool(), true);
}

void TestQMyKeyboard::capsLockPresses_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("typed");
    QTest::addRow("never") << 0 << "q";
    QTest::addRow("once") << 1 << "Q";
    QTest::addRow("twice") << 2 << "q";
}

void TestQMyKeyboard::capsLockPresses()
{
    QFETCH(int, presses);
    QFETCH(QString, typed);
    auto keyboard = make();
    for (int i = 0; i < presses; ++i)
        capsLockKey(*keyboard)->click();
    // Each click toggles, so an odd number of presses leaves caps lock on.
    QCOMPARE(keyboard->capsLock, presses % 2 == 1);
    QCOMPARE(capsLockKey(*keyboard)->isChecked(), keyboard->capsLock);
    // Index 10 is the first key after the ten digits.
    keyboard->keys.at(10)->click(); // the Q key
    QCOMPARE(keyboard->text(), typed);
    // Keys without case look the same either way.
    const QString texts = keyTexts(*keyboard);
    // Keys without case keep their labels with caps lock on or off.
    QCOMPARE(texts.left(10), QStringLiteral("0123456789"));
    QCOMPARE(texts.mid(29, 2), QStringLiteral("*`"));
    QCOMPARE(texts.mid(38), QStringLiteral(",. "));
}

void TestQMyKeyboard::keyInsertsAtCursorReplacingSelection()
{
    auto keyboard = make(QStringLiteral("hello"));
    QSignalSpy spy(keyboard.get(), SIGNAL(buttonPressedSignal(QString)));
    // Selects "ell", starting at 1 with length 3, so the key's text replaces it: "h" + "x" + "o".
    keyboard->textEdit->setSelection(1, 3);
    keyWithText(*keyboard, QStringLiteral("x"))->click();
    QCOMPARE(keyboard->text(), QStringLiteral("hxo"));
    keyWithText(*keyboard, QStringLiteral(" "))->click();
    // With no selection left, the space goes in at the cursor just after "x".
    QCOMPARE(keyboard->text(), QStringLiteral("hx o"));
    // One signal per click, each carrying the text of the key pressed.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("x"));
}

void TestQMyKeyboard::backspace()
{
    auto keyboard = make(QStringLiteral("abc"));
    auto *backspaceKey = keyboard->findChild<QToolButton *>(QStringLiteral("backspaceKey"));
    // The cursor sits between "b" and "c", so backspace removes the "b" before it.
    keyboard->textEdit->setCursorPosition(2);
    backspaceKey->click();
    QCOMPARE(keyboard->text(), QStringLiteral("ac"));
    keyboard->textEdit->setCursorPosition(0);
    backspaceKey->click();
    // At position 0 nothing precedes the cursor, and the text is left as it was.
    QCOMPARE(keyboard->text(), QStringLiteral("ac"));
}

void TestQMyKeyboard::okAndCancel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addRow("ok") << "okButton" << int(QDialog::Accepted);
    QTest::addRow("cancel") << "cancelButton" << int(QDialog::Rejected);
}

void TestQMyKeyboard::okAndCancel()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    auto keyboard = make(QStringLiteral("a"));
    auto *push = keyboard->findChild<QPushButton *>(button);
    QVERIFY(push);
    QVERIFY(!push->icon().isNull());
    // exec() blocks in its own event loop; the answer polls from inside that loop, types a key and
    // clicks the button, which ends exec() with that button's result.
    DialogTest::answerNextModal<QMyKeyboard>([push](QMyKeyboard *shown) {
        shown->keys.at(11)->click(); // "w"
        push->click();
    });
    QCOMPARE(keyboard->exec(), result);
    // The typed "w" stays after Cancel too: rejecting ends the dialog without undoing the
    // keyboard's own text.
    QCOMPARE(keyboard->text(), QStringLiteral("aw"));
}

void TestQMyKeyboard::keySizeHint()
{
    auto keyboard = make();
    // qAsConst keeps the range-for from detaching the shared list.
    for (const QMyKeyboardToolButton *key : qAsConst(keyboard->keys)) {
        // A plain tool button with the same text and font gives the size the key's hint is
        // measured against.
        QToolButton plain;
        plain.setText(key->text());
        plain.setFont(key->font());
        const QSize base = plain.sizeHint();
        const QSize hint = key->sizeHint();
        QCOMPARE(hint.height(), base.height() + 2);
        // For example, a base of 20x24 gives a hint of max(20, 26) x 26 = 26x26, so a narrow key
        // is widened to at least a square.
        QCOMPARE(hint.width(), qMax(base.width(), base.height() + 2));
    }
}

void TestQMyKeyboard::extraPointSize()
{
    auto plain = make();
    const qreal plainText = plain->textEdit->font().pointSizeF();
    const qreal plainKey = plain->keys.first()->font().pointSizeF();
    // Set only after the first keyboard was built; only widgets created after this get the larger
    // font.
    QMyLineEdit::extraPointSize = 3;
    auto larger = make();
    QCOMPARE(larger->textEdit->font().pointSizeF(), plainText + 3);
    // The keys grow by the same 3 points as the text field.
    QCOMPARE(larger->keys.first()->font().pointSizeF(), plainKey + 3);
}

QTEST_MAIN(TestQMyKeyboard)
#include "tst_qmykeyboard.moc"
