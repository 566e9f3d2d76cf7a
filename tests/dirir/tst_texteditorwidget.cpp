/*
 * Tests TextEditorWidget inside a real, shown top-level window, feeding it key, mouse, input
 * method, context menu and wheel events and rendering the editor surface into images. initTestCase
 * chooses a 14-pixel monospaced font and skips every test if that font is not fixed-pitch, so that
 * character positions are predictable. init builds a new 400x300 window for each slot and waits
 * until the editor surface has the focus. It also caches the surface, the controller and the
 * renderer, and cleanup drops those pointers together with the window. Small helpers set the text
 * and relayout, turn an offset into a point inside its character cell in either orientation, and
 * send raw key events. The results are read from the text, from caretsOf, from the renderer's
 * blink and preedit state, and from painted pixels.
 */
#include "dirir/commands/texteditorcommand.h"
#include "dirir/models/textautocompleteproviderlist.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/models/textundostack.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/views/texteditorautocompletecomponent.h"
#include "dirir/views/texteditorcomponent.h"
#include "dirir/views/texteditorrenderer.h"
#include "dirir/views/texteditorscrollarea.h"
#include "dirir/views/texteditorwidget.h"
#include "dirir/views/textrenderer.h"
#include "editortesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace dirir;
using editortest::caretsOf;

namespace {

// Offers the words of a fixed list that start with the typed prefix.
class WordList : public TextAutoCompleteProvider
{
public:
    explicit WordList(QStringList words)
        : m_words(std::move(words))
    {
    }
    // The document and offset arguments are ignored, so only the prefix decides what is offered.
    QStringList findAutoCompletionList(TextDocument*, int, const QString& prefix) override
    {
        QStringList found;
        for (const QString& word : m_words) {
            // The prefix itself is left out, so a word that is already complete offers nothing.
            if (word.startsWith(prefix) && word != prefix) {
                found << word;
            }
        }
        return found;
    }

private:
    QStringList m_words;
};

} // namespace

// The editor widget in a shown window (offscreen): keys, mouse, input
// methods, painting, the completion popup and the vertical column mode.
class TestTextEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void surfaceSizeFollowsTheView();
    void typingAndWordUndo();
    void multiKeySequence();
    void unboundKeyAfterPartialSequenceTypesNothing();
    void controlKeysAndAltGr_data();
    void controlKeysAndAltGr();
    void tabStaysInTheEditor();
    void arrowKeys_data();
    void arrowKeys();
    void clicksAndDrags_data();
    void clicksAndDrags();
    void doubleClickSelectsWord();
    void statusTextWithTwoCarets();
    void inputMethodCommitsAtEveryCaret();
    void inputMethodPreeditAndCaretRectangle_data();
    void inputMethodPreeditAndCaretRectangle();
    void caretBlinks();
    void caretRepaintOfANarrowAreaDrawsTheCaret();
    void selectionChangeShowsTheCaretAtOnce();
    void verticalModePaintsColumns();
    void contextMenuEntries();
    void completionPopup();
    void editorKeysWinOverWindowShortcuts();
    void typingScrollsTheCaretIntoView();
    void wheelScrollsAlongTheColumns();

private:
    void setText(const QString& text);
    QPoint pointOf(int offset) const;
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
    int caret() const;

    // Chosen once in initTestCase and applied to every new editor in init.
    QFont font;
    // Owns the editor and everything inside it; resetting it in cleanup destroys them all.
    std::unique_ptr<QWidget> window;
    // These raw pointers point into the window's widget tree and are valid only until cleanup
    // resets it.
    TextEditorWidget* editor = nullptr;
    TextEditorComponent* surface = nullptr;
    TextEditorController* controller = nullptr;
    TextRenderer* renderer = nullptr;
};

void TestTextEditorWidget::initTestCase()
{
    font = QFont(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    if (!QFontInfo(font).fixedPitch()) {
        // A skip in initTestCase skips the whole test case, because every pixel check depends on
        // fixed-width glyphs.
        QSKIP("needs a monospaced font");
    }
}

void TestTextEditorWidget::init()
{
    window = std::make_unique<QWidget>();
    editor = new TextEditorWidget(window.get());
    editor->setFont(font);
    editor->setGeometry(0, 0, 400, 300);
    window->resize(400, 300);
    window->show();
    // The window must be exposed before focus, geometry and painting can be relied on.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    surface = editor->textEditorComponent();
    controller = editor->controller();
    renderer = controller->textRenderer();
    surface->setFocus();
    QApplication::setActiveWindow(window.get());
    // Focus and activation may arrive only through later events, so QTRY_VERIFY keeps processing
    // events until the surface has the focus.
    QTRY_VERIFY(surface->hasFocus());
}

void TestTextEditorWidget::cleanup()
{
    window.reset();
    editor = nullptr;
    surface = nullptr;
    controller = nullptr;
    renderer = nullptr;
}

void TestTextEditorWidget::setText(const QString& text)
{
    controller->textDocument()->setText(text);
    // Relayouts right after the change, so that surface sizes and renderer positions read
    // afterwards match the new text.
    editor->updateGeometryComponents();
}

// A point inside the character cell that starts at offset.
QPoint TestTextEditorWidget::pointOf(int offset) const
{
    // The renderer gives the top-left corner of the character cell at this offset.
    const QPoint at = renderer->positionForOffset(offset);
    const int half = renderer->lineHeight() / 2;
    // Across the line the cell is lineHeight deep, which is downwards in rows and sideways in
    // columns. The point moves half a line across and 1 pixel along; with a line height of 18, a
    // row cell at (40, 0) gives (41, 9).
    return renderer->isVertical() ? at + QPoint(half, 1) : at + QPoint(1, half);
}

void TestTextEditorWidget::press(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // The event is sent directly, so the text travels exactly as given, even when the key code and
    // the text disagree.
    QApplication::sendEvent(surface, &event);
}

int TestTextEditorWidget::caret() const
{
    // Only the first range's caret is read; tests that create several ranges use caretsOf instead.
    return controller->textSelection()->constRange(0).caret();
}

void TestTextEditorWidget::surfaceSizeFollowsTheView()
{
    setText(QStringLiteral("one\ntwo\nthree"));
    const QSize view = editor->scrollArea()->maximumViewportSize();
    // Across the view, the surface is 30 pixels narrower than the viewport, and the three lines
    // take four line heights downwards.
    QCOMPARE(surface->width(), view.width() - 30);
    QCOMPARE(surface->height(), 4 * renderer->lineHeight());
    // Wrapping keeps 5 more pixels back: a surface 350 wide wraps at 345.
    QCOMPARE(renderer->wrapWidth(), view.width() - 30 - 5);
    editor->setVertical(true);
    // In columns the roles are swapped: the surface takes the view's height, less 30, and its
    // width comes from the line count plus 5.
    QCOMPARE(surface->height(), view.height() - 30);
    QCOMPARE(surface->width(), 4 * renderer->lineHeight() + 5);
    QCOMPARE(renderer->wrapWidth(), view.height() - 30 - 5);
}

void TestTextEditorWidget::typingAndWordUndo()
{
    // keyClicks sends one key press per character, so each character goes through the normal
    // typing path.
    QTest::keyClicks(surface, QStringLiteral("ab cd"));
    QCOMPARE(editor->text(), QStringLiteral("ab cd"));
    QCOMPARE(caret(), 5);
    // The space starts the second step.
    controller->undo();
    QCOMPARE(editor->text(), QStringLiteral("ab"));
    controller->undo();
    QCOMPARE(editor->text(), QString());
    // Losing the focus ends a step too.
    QTest::keyClicks(surface, QStringLiteral("xy"));
    // Taking the focus away and giving it back ends the current undo step.
    surface->clearFocus();
    surface->setFocus();
    QTest::keyClicks(surface, QStringLiteral("z"));
    // Only "z" is undone, because it was typed after the focus change.
    controller->undo();
    QCOMPARE(editor->text(), QStringLiteral("xy"));
}

void TestTextEditorWidget::multiKeySequence()
{
    setText(QStringLiteral("abc"));
    int executed = 0;
    connect(controller, &TextEditorController::commandExecuted, this, [&executed] { ++executed; });
    // Ctrl+Shift+X is only the first part of a bound sequence, so it waits as pending and nothing
    // runs yet.
    press(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x18"));
    QCOMPARE(surface->pendingKeySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    QCOMPARE(executed, 0);
    // The second key completes the sequence: exactly one command runs, the pending sequence is
    // cleared, and the text stays unchanged.
    press(Qt::Key_U, Qt::NoModifier, QStringLiteral("u"));
    QCOMPARE(executed, 1);
    QCOMPARE(surface->pendingKeySequence(), QKeySequence());
    QCOMPARE(editor->text(), QStringLiteral("abc"));
}

void TestTextEditorWidget::unboundKeyAfterPartialSequenceTypesNothing()
{
    setText(QStringLiteral("abc"));
    press(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x18"));
    // A key that no binding continues from the pending prefix is dropped, not typed, and the
    // pending sequence is cleared.
    press(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCOMPARE(editor->text(), QStringLiteral("abc"));
    QCOMPARE(surface->pendingKeySequence(), QKeySequence());
    // The next key types again.
    press(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCOMPARE(editor->text(), QStringLiteral("abcq"));
}

void TestTextEditorWidget::controlKeysAndAltGr_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");

    QTest::addRow("plain-letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << "a";
    QTest::addRow("shifted-letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << "A";
    // Control with a letter types nothing, even though the event carries text.
    QTest::addRow("control-letter-is-no-typing") << int(Qt::Key_K) << int(Qt::ControlModifier) << "\x0b" << "";
    // Control together with Alt is taken as AltGr when the event carries a printable character, so
    // that character is typed.
    QTest::addRow("altgr-at-sign") << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << "@";
    QTest::addRow("altgr-euro") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier)
                                << QString(QChar(0x20AC)) << QString(QChar(0x20AC));
    // With Shift added, the combination is treated as a shortcut, and the capital letter is not
    // typed.
    QTest::addRow("control-alt-capital-is-no-typing")
        << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << "Q" << "";
    // A character that is not assigned is not typed under Control+Alt.
    QTest::addRow("control-alt-unassigned-is-no-typing")
        << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << QString(QChar(0x0378)) << "";
    // Meta with a letter types nothing, even though the event carries the letter.
    QTest::addRow("meta-letter-is-no-typing") << int(Qt::Key_Q) << int(Qt::MetaModifier) << "q" << "";
    // A key code of 0 with text, as some input methods send it, still types the character.
    QTest::addRow("chinese-character") << 0 << int(Qt::NoModifier) << QString::fromUtf8("会") << QString::fromUtf8("会");
}

void TestTextEditorWidget::controlKeysAndAltGr()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    press(key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(editor->text(), typed);
}

void TestTextEditorWidget::tabStaysInTheEditor()
{
    // A second widget that takes focus by tab, so Tab has somewhere else it could move the focus.
    auto* other = new QWidget(window.get());
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    QTest::keyClick(surface, Qt::Key_Tab);
    QVERIFY(surface->hasFocus());
    // Tab stays in the editor and inserts four spaces.
    QCOMPARE(editor->text(), QStringLiteral("    "));
}

void TestTextEditorWidget::arrowKeys_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("expectedAnchor");

    // "abcdef\nghijkl\nmnopqr", caret at 8 (line 1, column 1).
    QTest::addRow("horizontal-right-next-char") << false << int(Qt::Key_Right) << 0 << 9 << 9;
    // The lines start at 0, 7 and 14; Down keeps column 1, giving 14 + 1 = 15.
    QTest::addRow("horizontal-down-next-line") << false << int(Qt::Key_Down) << 0 << 15 << 15;
    QTest::addRow("horizontal-up-previous-line") << false << int(Qt::Key_Up) << 0 << 1 << 1;
    // With Shift, the anchor stays at 8 and only the caret moves.
    QTest::addRow("horizontal-shift-right-selects") << false << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 9 << 8;
    // In columns the keys are exchanged: right goes to the next column (line).
    QTest::addRow("vertical-right-next-column") << true << int(Qt::Key_Right) << 0 << 15 << 15;
    QTest::addRow("vertical-left-previous-column") << true << int(Qt::Key_Left) << 0 << 1 << 1;
    // Along a column, Down moves to the next character, from 8 to 9.
    QTest::addRow("vertical-down-next-char") << true << int(Qt::Key_Down) << 0 << 9 << 9;
    QTest::addRow("vertical-up-previous-char") << true << int(Qt::Key_Up) << 0 << 7 << 7;
    QTest::addRow("vertical-shift-down-selects-along") << true << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 9 << 8;
    // Shift with Right selects across to column 1 of the next line, with the anchor kept at 8.
    QTest::addRow("vertical-shift-right-selects-across")
        << true << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 15 << 8;
}

void TestTextEditorWidget::arrowKeys()
{
    QFETCH(bool, vertical);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedCaret);
    QFETCH(int, expectedAnchor);
    editor->setVertical(vertical);
    setText(QStringLiteral("abcdef\nghijkl\nmnopqr"));
    controller->moveCaretToOffset(8, false);
    QTest::keyClick(surface, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // caretsOf writes anchor:caret, so the anchor comes first in the expected string.
    QCOMPARE(caretsOf(controller), QStringLiteral("%1:%2").arg(expectedAnchor).arg(expectedCaret));
}

void TestTextEditorWidget::clicksAndDrags_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addRow("horizontal") << false;
    QTest::addRow("vertical") << true;
}

void TestTextEditorWidget::clicksAndDrags()
{
    QFETCH(bool, vertical);
    editor->setVertical(vertical);
    // The lines start at 0, 11 and 23, so 14 lies in "second" and 25 lies in "third".
    setText(QStringLiteral("first line\nsecond line\nthird line"));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(14));
    QCOMPARE(caretsOf(controller), QStringLiteral("14:14"));
    // Shift extends the selection to the click.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, pointOf(25));
    QCOMPARE(caretsOf(controller), QStringLiteral("14:25"));
    // Control adds a caret.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(2));
    // The plain click collapses the selection to 2; Control then adds a second caret at 16 and
    // keeps the first.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, pointOf(16));
    QCOMPARE(caretsOf(controller), QStringLiteral("2:2 16:16"));
    // A drag selects from the press to where the pointer is.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf(3));
    // The move carries the left button in its buttons, which makes it a drag rather than a hover.
    QMouseEvent move(QEvent::MouseMove, pointOf(15), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QCOMPARE(caretsOf(controller), QStringLiteral("3:15"));
    QMouseEvent further(QEvent::MouseMove, pointOf(26), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &further);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf(26));
    // The release, at the same point as the last move, keeps the selection from 3 to 26.
    QCOMPARE(caretsOf(controller), QStringLiteral("3:26"));
    // Typing replaces the dragged selection.
    QTest::keyClicks(surface, QStringLiteral("X"));
    // The offsets 3 to 26 are replaced: "fir", then "X", then "rd line" from offset 26.
    QCOMPARE(editor->text(), QStringLiteral("firXrd line"));
}

void TestTextEditorWidget::doubleClickSelectsWord()
{
    setText(QStringLiteral("alpha beta gamma"));
    // A double click comes after the press of its first click.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(7));
    // In "alpha beta gamma", offset 7 lies inside "beta", which spans 6 to 10.
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(7));
    QCOMPARE(controller->textSelection()->selectedText(), QStringLiteral("beta"));
    // With Control the word under the pointer joins.
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::ControlModifier, pointOf(13));
    // Offset 13 lies inside "gamma", 11 to 16, and it joins the selection as a second range.
    QCOMPARE(caretsOf(controller), QStringLiteral("6:10 11:16"));
}

void TestTextEditorWidget::statusTextWithTwoCarets()
{
    setText(QStringLiteral("abc\ndef"));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(1));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, pointOf(5));
    QVERIFY(controller->statusText().startsWith(QStringLiteral("2 ranges")));
    QTest::keyClicks(surface, QStringLiteral("x"));
    // "x" is typed at each caret, at 1 and at 5, one in each line.
    QCOMPARE(editor->text(), QStringLiteral("axbc\ndxef"));
    // The status gains the modified marker and still reports two ranges.
    QCOMPARE(controller->statusText(), QStringLiteral("[*] 2 ranges"));
}

void TestTextEditorWidget::inputMethodCommitsAtEveryCaret()
{
    setText(QStringLiteral("ab\ncd"));
    controller->moveCaretToOffset(1, false);
    controller->addCaretAtOffset(4);
    controller->addCaretAtOffset(5);
    QInputMethodEvent composing(QString::fromUtf8("hui"), {});
    // The preedit string is only composition and leaves the document untouched.
    QApplication::sendEvent(surface, &composing);
    QCOMPARE(editor->text(), QStringLiteral("ab\ncd"));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("会"));
    QApplication::sendEvent(surface, &commit);
    // The commit goes in at each caret, at 1, 4 and 5, and every insertion moves the carets that
    // follow it.
    QCOMPARE(editor->text(), QString::fromUtf8("a会b\nc会d会"));
    // After the commit, the composition shown by the renderer is cleared.
    QCOMPARE(surface->renderer()->preeditText(), QString());
    // A selection is replaced by what is composed.
    controller->moveCaretToOffset(0, false);
    controller->moveCaretToOffset(2, true);
    QInputMethodEvent again;
    again.setCommitString(QString::fromUtf8("议"));
    QApplication::sendEvent(surface, &again);
    // The selection from 0 to 2, which is "a" and the first committed character, is replaced by
    // the new commit.
    QCOMPARE(editor->text(), QString::fromUtf8("议b\nc会d会"));
}

void TestTextEditorWidget::inputMethodPreeditAndCaretRectangle_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addRow("horizontal") << false;
    QTest::addRow("vertical") << true;
}

void TestTextEditorWidget::inputMethodPreeditAndCaretRectangle()
{
    QFETCH(bool, vertical);
    editor->setVertical(vertical);
    setText(QStringLiteral("hello\nworld"));
    controller->moveCaretToOffset(8, false);
    const QRect caretRect = surface->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = renderer->positionForOffset(8);
    // Offset 8 is column 2 of "world"; the input method's rectangle starts at the caret's cell.
    QCOMPARE(caretRect.topLeft(), at);
    // Across the column in vertical mode, across the line otherwise.
    if (vertical) {
        QCOMPARE(caretRect.width(), renderer->lineHeight());
    } else {
        QCOMPARE(caretRect.height(), renderer->lineHeight());
    }
    // The surrounding text is the caret's own line, and the cursor position is the caret's column
    // within that line.
    QCOMPARE(surface->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("world"));
    QCOMPARE(surface->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    QVERIFY(surface->inputMethodQuery(Qt::ImEnabled).toBool());

    QList<QInputMethodEvent::Attribute> attributes;
    // The Cursor attribute puts the composition's cursor at position 3 inside the preedit string.
    attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1, QVariant());
    QInputMethodEvent composing(QStringLiteral("zhong"), attributes);
    QApplication::sendEvent(surface, &composing);
    QCOMPARE(surface->renderer()->preeditText(), QStringLiteral("zhong"));
    // The candidate window follows the composition's cursor.
    const QRect composingRect = surface->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (vertical) {
        // The composition's cursor is further along the text than the caret, which is downwards in
        // columns and to the right in rows.
        QVERIFY(composingRect.top() > caretRect.top());
        QCOMPARE(composingRect.left(), caretRect.left());
    } else {
        QVERIFY(composingRect.left() > caretRect.left());
        QCOMPARE(composingRect.top(), caretRect.top());
    }
    // The composed text is painted at the caret.
    QImage image(surface->size(), QImage::Format_RGB32);
    surface->render(&image);
    // The area around the caret and the composition is widened by 40 pixels to the right and
    // downwards, and clipped to the image, so that it covers the painted preedit.
    const QRect around = composingRect.united(caretRect).adjusted(-2, -2, 40, 40) & image.rect();
    const QColor background = renderer->theme()->background;
    int ink = 0;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            ink += image.pixelColor(x, y) != background ? 1 : 0;
        }
    }
    // More than 20 pixels that differ from the background show that the composed text was painted.
    QVERIFY(ink > 20);
}

void TestTextEditorWidget::caretBlinks()
{
    controller->textDocument()->config()->setCaretBlinkPeriod(700);
    // The timer toggles at half the blink period: 700 gives 350.
    QCOMPARE(surface->caretTimer()->interval(), 350);
    surface->repaintCarets();
    QVERIFY(renderer->isBlinking());
    const qint64 start = renderer->blinkStart();
    // The carets show during the first half of each period, [0, 350), hide during [350, 700), and
    // show again at 700.
    QVERIFY(renderer->caretsShown(start));
    QVERIFY(renderer->caretsShown(start + 349));
    QVERIFY(!renderer->caretsShown(start + 350));
    QVERIFY(!renderer->caretsShown(start + 699));
    QVERIFY(renderer->caretsShown(start + 700));
    surface->clearFocus();
    surface->repaintCarets();
    // Without the focus the carets stop blinking and stay hidden.
    QVERIFY(!renderer->isBlinking());
    QVERIFY(!renderer->caretsShown(start));
}

// The caret's own repaints are 8 pixels wide; painting a rectangle that
// narrow must draw the caret, or it never blinks on its own.
void TestTextEditorWidget::caretRepaintOfANarrowAreaDrawsTheCaret()
{
    setText(QStringLiteral("abc"));
    controller->moveCaretToOffset(1, false);
    surface->repaintCarets();
    QVERIFY(renderer->isBlinking());
    // Blinking is restarted now, so that the render below falls in the phase where the caret is
    // shown.
    renderer->startBlinking(QDateTime::currentMSecsSinceEpoch());
    const QRect caretRect = surface->renderer()->caretRect(1);
    const QRect area(caretRect.x() - 4, caretRect.y(), 8, caretRect.height());
    QImage image(surface->size(), QImage::Format_RGB32);
    // The magenta fill means no pixel left unpainted can match the caret colour by chance.
    image.fill(Qt::magenta);
    // Only the 8-pixel-wide region around the caret is painted.
    surface->render(&image, area.topLeft(), QRegion(area));
    const QColor caretColor = renderer->theme()->caret;
    QCOMPARE(image.pixelColor(caretRect.x(), caretRect.center().y()), caretColor);
}

void TestTextEditorWidget::selectionChangeShowsTheCaretAtOnce()
{
    setText(QStringLiteral("abc def"));
    controller->moveCaretToOffset(0, false);
    // Starting the blink 400 ms in the past puts it in a hidden phase, as the first check
    // confirms.
    renderer->startBlinking(QDateTime::currentMSecsSinceEpoch() - 400);
    QVERIFY(!renderer->caretsShown(QDateTime::currentMSecsSinceEpoch()));
    QTest::keyClick(surface, Qt::Key_Right);
    // A selection change must restart the blinking, so the caret shows at once and not only at the
    // next toggle.
    QVERIFY(renderer->caretsShown(QDateTime::currentMSecsSinceEpoch()));
}

// Mongolian is shown in columns: the first line is the leftmost column, its
// text runs downwards; painted pixels of line 1 lie right of those of line 0.
void TestTextEditorWidget::verticalModePaintsColumns()
{
    editor->setVertical(true);
    setText(QStringLiteral("MMMMMMMM\nMMMMMMMM"));
    QImage image(surface->size(), QImage::Format_RGB32);
    surface->render(&image);
    const QColor background = renderer->theme()->background;
    const int height = renderer->lineHeight();
    const auto inkIn = [&](const QRect& rect) {
        int ink = 0;
        const QRect area = rect & image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ink += image.pixelColor(x, y) != background ? 1 : 0;
            }
        }
        return ink;
    };
    // The distance along the column up to offset 8, which is the drawn length of eight characters.
    const int textLength = renderer->textPositionForOffset(8);
    // Columns start 5 pixels in and are each one line height wide; the first line fills the first
    // column.
    QVERIFY(inkIn(QRect(5, 0, height, textLength)) > 50);
    QVERIFY(inkIn(QRect(5 + height, 0, height, textLength)) > 50);
    // There are only two lines, so the third column must stay background.
    QCOMPARE(inkIn(QRect(5 + 2 * height + 2, 0, height, textLength)), 0);
    // Nothing beyond the text's length downwards.
    QCOMPARE(inkIn(QRect(5, textLength + 4, 2 * height, 20)), 0);
}

void TestTextEditorWidget::contextMenuEntries()
{
    setText(QStringLiteral("abc"));
    QStringList texts;
    // A zero timer runs only when events are processed. The check at the end passes only if this
    // runs while the menu is open, inside the handling of the context menu event.
    QTimer::singleShot(0, this, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pointOf(1), surface->mapToGlobal(pointOf(1)));
    QApplication::sendEvent(surface, &event);
    // The list shows the menu's entries in order, with "-" for the separator.
    QCOMPARE(texts, (QStringList{"Cut", "Copy", "Paste", "-", "Select All"}));
}

void TestTextEditorWidget::completionPopup()
{
    // A provider that is added after the widget exists must still be consulted.
    controller->textDocument()->autoCompleteProviders()->add(new WordList({"herder", "herdsman", "meeting"}));
    TextEditorAutoCompleteComponent* popup = editor->autoCompleteComponent();
    QTest::keyClicks(surface, QStringLiteral("a he"));
    QVERIFY(popup->isVisible());
    // Only "herder" and "herdsman" start with "he".
    QCOMPARE(popup->listWidget()->count(), 2);
    QCOMPARE(popup->prefix(), QStringLiteral("he"));
    QTest::keyClick(surface, Qt::Key_Down);
    // Down moves through the popup, not the text, to the second entry, "herdsman".
    QCOMPARE(popup->listWidget()->currentRow(), 1);
    // Tab accepts the current entry and replaces the prefix with it.
    QTest::keyClick(surface, Qt::Key_Tab);
    QVERIFY(!popup->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("a herdsman"));
    // Escape closes it and types nothing.
    QTest::keyClicks(surface, QStringLiteral(" me"));
    // "me" matches "meeting", so the popup opens again.
    QVERIFY(popup->isVisible());
    QTest::keyClick(surface, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("a herdsman me"));
    // Any other key closes it and does its work.
    QTest::keyClicks(surface, QStringLiteral("e"));
    // "mee" still matches "meeting".
    QVERIFY(popup->isVisible());
    QTest::keyClick(surface, Qt::Key_Backspace);
    QVERIFY(!popup->isVisible());
    // Backspace closes the popup and still deletes the "e".
    QCOMPARE(editor->text(), QStringLiteral("a herdsman me"));
}

// A window's action with the shortcut Delete must not take the key from
// the editor that has the focus.
void TestTextEditorWidget::editorKeysWinOverWindowShortcuts()
{
    auto* action = new QAction(window.get());
    action->setShortcut(QKeySequence::Delete);
    // The action hangs on the window, so its shortcut would apply anywhere inside it.
    window->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    setText(QStringLiteral("abc"));
    controller->moveCaretToOffset(0, false);
    QTest::keyClick(surface, Qt::Key_Delete);
    // The editor handles Delete itself and the action never fires.
    QCOMPARE(editor->text(), QStringLiteral("bc"));
    QCOMPARE(triggered.size(), 0);
}

void TestTextEditorWidget::typingScrollsTheCaretIntoView()
{
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    setText(lines.join(QLatin1Char('\n')));
    controller->moveCaretToOffset(0, false);
    QScrollBar* bar = editor->scrollArea()->verticalScrollBar();
    bar->setValue(0);
    // Control+End jumps to the end of the last of the hundred lines.
    QTest::keyClick(surface, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(bar->value() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(0);
    // After scrolling back to the top, typing at the end must scroll back to the caret.
    QTest::keyClicks(surface, QStringLiteral("x"));
    QCOMPARE(bar->value(), bar->maximum());
}

// In vertical mode the lines are columns side by side: the wheel moves
// across them, sideways.
void TestTextEditorWidget::wheelScrollsAlongTheColumns()
{
    editor->setVertical(true);
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << QStringLiteral("column %1").arg(i);
    }
    setText(lines.join(QLatin1Char('\n')));
    QScrollBar* sideways = editor->scrollArea()->horizontalScrollBar();
    // A hundred columns are wider than the view, so there is room to scroll sideways.
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(0);
    QWidget* viewport = editor->scrollArea()->viewport();
    const QPoint at(10, 10);
    // An angle delta of -120 is one notch of the wheel turned down.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    // In columns, the wheel moves the horizontal scroll bar instead of the vertical one.
    QVERIFY(sideways->value() > 0);
}

QTEST_MAIN(TestTextEditorWidget)
#include "tst_texteditorwidget.moc"
