/*
 * Checks how TextRenderer lays text out in visual lines and maps offsets to pixels and back, and
 * how SelectionCommand uses that layout to move carets by line and by page. Each test gets a fresh
 * TextEditorController from init(), reaching its document, renderer and layout cache through it,
 * with a 12-pixel monospaced font set on the renderer. Because each character then has the advance
 * of 'M', px() turns a column into an exact expected pixel, and wrapAt() sizes the viewport so a
 * visual line holds a given number of characters. Text goes in through the document, and caret
 * moves run as commands through the controller.
 */
#include "dirir/commands/selectioncommand.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/textlayoutcache.h"
#include "dirir/views/textrenderer.h"
#include "editortesthelpers.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace dirir;
using editortest::caretsOf;

// The renderer's layout without a widget: a monospaced font and a viewport
// size are all it needs.
class TestTextRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineHeight();
    void nothingWrapsWithoutViewport();
    void visualLines_data();
    void visualLines();
    void positionsOnWrappedLine_data();
    void positionsOnWrappedLine();
    void pointsMapBackToOffsets();
    void endOfWrappedVisualLineStaysOnIt();
    void pointsBeyondTheText();
    void tabStops();
    void verticalMode();
    void linesPerPageAndVisibleLines();
    void layoutCacheKeepsAtMostItsCapacity();
    void changesMoveTheCountsAlong();
    void settingsInvalidateTheLayouts();
    void visualLineCountsMatchPlainLayouts();

    void lineMovesKeepThePixelColumn_data();
    void lineMovesKeepThePixelColumn();
    void moveBeyondFirstAndLastLine();
    void columnForgottenAfterHorizontalMove();
    void pageMovesScrollTheView();
    void addCaretByLineKeepsTheColumn();
    void addCaretByLineAtTheDocumentEdge();

private:
    void setText(const QString& text);
    /// A viewport in which visual lines hold exactly `characters` characters.
    void wrapAt(int characters, int visibleLines = 20);
    int caret() const;
    void run(SelectionCommand::SelectionType type, int direction, bool keepAnchor = false);

    /// The pixel column of a character column.
    int px(int columns) const { return int(std::lround(columns * charWidth)); }

    // Set up once in initTestCase and given to each test's renderer.
    QFont font;
    // Advance of 'M', taken as the width of every character.
    qreal charWidth = 0;
    // Rebuilt for each test; document and renderer point into it and are cleared with it in
    // cleanup().
    std::unique_ptr<TextEditorController> controller;
    TextDocument* document = nullptr;
    TextRenderer* renderer = nullptr;
};

void TestTextRenderer::initTestCase()
{
    // The family is only a request; the check below decides whether the font that matched is
    // monospaced.
    font = QFont(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    if (!QFontInfo(font).fixedPitch()) {
        // QSKIP in initTestCase skips every test in the class, since each expected pixel position
        // assumes one width for all characters.
        QSKIP("needs a monospaced font");
    }
    charWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    QVERIFY(charWidth > 0);
}

void TestTextRenderer::init()
{
    controller = std::make_unique<TextEditorController>(nullptr);
    document = controller->textDocument();
    renderer = controller->textRenderer();
    renderer->setFont(font);
}

void TestTextRenderer::cleanup()
{
    controller.reset();
    document = nullptr;
    renderer = nullptr;
}

void TestTextRenderer::setText(const QString& text)
{
    document->setText(text);
}

void TestTextRenderer::wrapAt(int characters, int visibleLines)
{
    // Half a character of room keeps rounding out of the way.
    const int width = int(std::ceil((characters + 0.5) * charWidth)) + 5;
    // With a 7-pixel character, wrapAt(10) asks for ceil(73.5) + 5 = 79 pixels; the height is a
    // whole number of line heights.
    renderer->setViewport(QPoint(0, 0), QSize(width, visibleLines * renderer->lineHeight()));
}

int TestTextRenderer::caret() const
{
    // Only the first range is read; tests with several carets use caretsOf instead.
    return controller->textSelection()->constRange(0).caret();
}

void TestTextRenderer::run(SelectionCommand::SelectionType type, int direction, bool keepAnchor)
{
    SelectionCommand command(type, direction, keepAnchor);
    controller->executeCommand(&command);
}

void TestTextRenderer::lineHeight()
{
    const QFontMetrics metrics(font);
    // Ascent plus descent plus leading; the config's line spacing is added on top, and the
    // renderer picks the change up with no new font.
    QCOMPARE(renderer->lineHeight(), metrics.ascent() + metrics.descent() + metrics.leading());
    document->config()->setLineSpacing(3);
    QCOMPARE(renderer->lineHeight(), metrics.ascent() + metrics.descent() + metrics.leading() + 3);
}

void TestTextRenderer::nothingWrapsWithoutViewport()
{
    setText(QString(500, QLatin1Char('x')) + QStringLiteral("\nb\nc"));
    // Before any setViewport the wrap width is 0, and the 500-unit line stays one visual line.
    QCOMPARE(renderer->wrapWidth(), 0);
    QCOMPARE(renderer->visualLineCount(0), 1);
    QCOMPARE(renderer->firstVisualLine(2), 2);
    QCOMPARE(renderer->totalVisualLineCount(), 3);
    QCOMPARE(renderer->textPositionForOffset(500), px(500));
    // The widest line is measured in unrounded character widths and rounded up.
    QCOMPARE(renderer->widestLineWidth(), int(std::ceil(500 * charWidth)));
}

void TestTextRenderer::visualLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("counts");

    QTest::addRow("short-lines") << "ab\ncd" << QVector<int>{1, 1};
    QTest::addRow("long-word-wraps-anywhere") << (QString(25, 'x') + "\nab") << QVector<int>{3, 1};
    QTest::addRow("exactly-one-line") << QString(10, 'x') << QVector<int>{1};
    // Breaks fall at blanks, giving two visual lines with no word split.
    QTest::addRow("words-wrap-at-blanks") << "aaaa bbbb cccc dddd" << QVector<int>{2};
    QTest::addRow("empty-lines") << "\n\n" << QVector<int>{1, 1, 1};
    QTest::addRow("chinese-wraps-between-characters")
        << QString::fromUtf8("会议将在下午三点准时开始会议将在下午三点准时开始") << QVector<int>{-1};
}

void TestTextRenderer::visualLines()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, counts);
    setText(text);
    wrapAt(10);
    int first = 0;
    for (int line = 0; line < counts.size(); ++line) {
        // Each line's first visual line must be the running total of the counts before it.
        QCOMPARE(renderer->firstVisualLine(line), first);
        if (counts.at(line) < 0) {
            // Wide characters: as many lines as their layout needs, more than one.
            QVERIFY(renderer->visualLineCount(line) > 1);
        } else {
            QCOMPARE(renderer->visualLineCount(line), counts.at(line));
        }
        first += renderer->visualLineCount(line);
    }
    QCOMPARE(renderer->totalVisualLineCount(), first);
}

void TestTextRenderer::positionsOnWrappedLine_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("visualLine");
    QTest::addColumn<int>("column");

    // Line 0: 25 x in visual lines of 10, 10 and 5; line 1: "ab".
    QTest::addRow("start") << 0 << 0 << 0;
    QTest::addRow("first-visual-line") << 7 << 0 << 7;
    // The wrap point, offset 10, is shown at column 0 of the next visual line, not at the end of
    // the first.
    QTest::addRow("wrap-point-starts-next-line") << 10 << 1 << 0;
    QTest::addRow("second-visual-line") << 12 << 1 << 2;
    QTest::addRow("third-visual-line") << 22 << 2 << 2;
    QTest::addRow("line-end") << 25 << 2 << 5;
    QTest::addRow("next-line-after-wrapped-one") << 27 << 3 << 1;
}

void TestTextRenderer::positionsOnWrappedLine()
{
    QFETCH(int, offset);
    QFETCH(int, visualLine);
    QFETCH(int, column);
    setText(QString(25, 'x') + "\nab");
    wrapAt(10);
    QCOMPARE(renderer->visualLineForOffset(offset), visualLine);
    QCOMPARE(renderer->textPositionForOffset(offset), px(column));
    // positionForOffset gives the top of the visual line, y = visualLine × lineHeight.
    QCOMPARE(renderer->positionForOffset(offset), QPoint(px(column), visualLine * renderer->lineHeight()));
}

void TestTextRenderer::pointsMapBackToOffsets()
{
    setText(QString(25, 'x') + "\nab cd\n\nlast");
    wrapAt(10);
    const int height = renderer->lineHeight();
    // Every offset, wrap points and the empty line included, must survive the trip from offset to
    // point and back.
    for (int offset = 0; offset <= document->length(); ++offset) {
        const QPoint at = renderer->positionForOffset(offset);
        const int line = document->lineFromOffset(offset);
        const int column = offset - document->offsetFromLine(line);
        // The wrap point is shown at the start of the next visual line.
        QCOMPARE(renderer->offsetAtPosition(at + QPoint(1, height / 2)), offset);
        int foundLine = -1;
        int foundColumn = -1;
        renderer->lineAndColumnAt(at + QPoint(1, height / 2), &foundLine, &foundColumn);
        QCOMPARE(foundLine, line);
        QCOMPARE(foundColumn, column);
    }
}

void TestTextRenderer::endOfWrappedVisualLineStaysOnIt()
{
    setText(QString(25, 'x'));
    wrapAt(10);
    // Far right on the first visual line: before its last character, not on
    // the wrap point that belongs to the next visual line.
    QCOMPARE(renderer->offsetAtVisualLine(0, px(100)), 9);
    QCOMPARE(renderer->offsetAtVisualLine(1, px(100)), 19);
    // The last visual line has no wrap point after it, so the far right gives the line end, 25.
    QCOMPARE(renderer->offsetAtVisualLine(2, px(100)), 25);
}

void TestTextRenderer::pointsBeyondTheText()
{
    setText(QStringLiteral("abc\ndef"));
    wrapAt(10);
    // Points are clamped into the text: above and left gives 0, below and right the length 7, and
    // left of the second line its start, 4.
    QCOMPARE(renderer->offsetAtPosition(QPoint(-50, -50)), 0);
    QCOMPARE(renderer->offsetAtPosition(QPoint(1000, 1000)), 7);
    QCOMPARE(renderer->offsetAtPosition(QPoint(-5, renderer->lineHeight() + 1)), 4);
}

void TestTextRenderer::tabStops()
{
    setText(QStringLiteral("\tX\n  \tY"));
    // Tab stops count in character widths: X after a tab of size 4 is at column 4, and in "  \tY"
    // the tab goes from column 2 to the same stop, so Y at offset 6 is at column 4 too.
    document->config()->setTabSize(4);
    QCOMPARE(renderer->textPositionForOffset(1), px(4));
    QCOMPARE(renderer->textPositionForOffset(6), px(4));
    // A new tab size takes effect without new text.
    document->config()->setTabSize(2);
    QCOMPARE(renderer->textPositionForOffset(1), px(2));
}

void TestTextRenderer::verticalMode()
{
    setText(QString(25, 'x') + "\nab");
    renderer->setVertical(true);
    // The same size as wrapAt(10), used as the viewport height because lines now run downwards.
    const int height = int(std::ceil(10.5 * charWidth)) + 5;
    // A width of three line heights makes a page of three columns.
    renderer->setViewport(QPoint(0, 0), QSize(3 * renderer->lineHeight(), height));
    const int lineHeight = renderer->lineHeight();
    // Wraps at the height: columns of 10 characters from top to bottom, the
    // columns from left to right, starting 5 pixels in.
    QCOMPARE(renderer->visualLineCount(0), 3);
    QCOMPARE(renderer->positionForOffset(12), QPoint(5 + lineHeight, px(2)));
    QCOMPARE(renderer->positionForOffset(27), QPoint(5 + 3 * lineHeight, px(1)));
    QCOMPARE(renderer->offsetAtPosition(QPoint(5 + lineHeight + 1, px(2) + 1)), 12);
    QCOMPARE(renderer->linesPerPage(), 3);
    // The visual lines of the layout run towards negative y.
    const std::shared_ptr<QTextLayout> layout = renderer->textLayoutForLine(0);
    QCOMPARE(layout->lineAt(1).y(), qreal(-lineHeight));
}

void TestTextRenderer::linesPerPageAndVisibleLines()
{
    QStringList lines;
    for (int i = 0; i < 50; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    setText(lines.join('\n'));
    const int lineHeight = renderer->lineHeight();
    renderer->setViewport(QPoint(0, 10 * lineHeight + 2), QSize(400, 7 * lineHeight + 3));
    QCOMPARE(renderer->linesPerPage(), 7);
    QCOMPARE(renderer->firstVisibleLine(), 10);
    QCOMPARE(renderer->lastVisibleLine(), 17);
    renderer->setViewport(QPoint(0, 0), QSize(400, 2));
    // A view shorter than one line still counts one line per page.
    QCOMPARE(renderer->linesPerPage(), 1);
}

void TestTextRenderer::layoutCacheKeepsAtMostItsCapacity()
{
    QStringList lines;
    for (int i = 0; i < 150; ++i) {
        // Lengths of 15 to 20, each two visual lines at a wrap of 10, so 300 in all.
        lines << QString(15 + i % 6, 'y');
    }
    setText(lines.join('\n'));
    wrapAt(10);
    QCOMPARE(renderer->totalVisualLineCount(), 300);
    TextLayoutCache* cache = controller->layoutCache();
    // After the totals were computed over all 150 lines, 100 layouts remain.
    QCOMPARE(cache->capacity(), 100);
    QCOMPARE(cache->layoutCount(), 100);
    // The counts outlive the layouts.
    QCOMPARE(cache->visualLineCount(0), 2);
    QCOMPARE(renderer->firstVisualLine(149), 298);
    QCOMPARE(cache->layoutCount(), 100);
    QCOMPARE(renderer->positionForOffset(document->offsetFromLine(3) + 12).y(), 7 * renderer->lineHeight());
}

void TestTextRenderer::changesMoveTheCountsAlong()
{
    setText(QString(25, 'x') + "\n" + QString(15, 'y') + "\nz");
    wrapAt(10);
    QCOMPARE(renderer->firstVisualLine(2), 5);
    // Two new short lines above the long ones.
    document->replace(0, 0, QStringLiteral("a\nb\n"), 0);
    QCOMPARE(renderer->firstVisualLine(2), 2);
    QCOMPARE(renderer->firstVisualLine(4), 7);
    QCOMPARE(renderer->visualLineCount(3), 2);
    // The long line becomes short.
    document->replace(4, 20, QString(), 0);
    QCOMPARE(renderer->visualLineCount(2), 1);
    // Offset 4 is the start of the x line; removing 20 leaves 5 x on one visual line, so "z"
    // starts at 1 + 1 + 1 + 2 = 5 and the total is 6.
    QCOMPARE(renderer->firstVisualLine(4), 5);
    QCOMPARE(renderer->totalVisualLineCount(), 6);
    // Setting the whole text drops the old counts: one line, one visual line.
    document->setText(QStringLiteral("one"));
    QCOMPARE(renderer->totalVisualLineCount(), 1);
}

void TestTextRenderer::settingsInvalidateTheLayouts()
{
    setText(QStringLiteral("\tabcdefghijkl"));
    wrapAt(10);
    // The word does not fit after the tab and is longer than a visual line.
    QCOMPARE(renderer->visualLineCount(0), 3);
    // A wider viewport lays the line out again, and now it fits on one visual line.
    wrapAt(40);
    QCOMPARE(renderer->visualLineCount(0), 1);
    document->config()->setTabSize(8);
    QCOMPARE(renderer->textPositionForOffset(1), px(8));
    // Whitespace mode 1 must reach the text option of the cached layout, where tabs and spaces are
    // shown.
    document->config()->setWhitespaceMode(1);
    QVERIFY(renderer->textLayoutForLine(0)->textOption().flags() & QTextOption::ShowTabsAndSpaces);
    QFont larger = font;
    larger.setPixelSize(24);
    renderer->setFont(larger);
    const qreal largerWidth = QFontMetricsF(larger).horizontalAdvance(QLatin1Char('M'));
    // Offset 2 is 'b', after a tab to column 8 and 'a', so column 9 at the larger advance.
    QCOMPARE(renderer->textPositionForOffset(2), int(std::lround(9 * largerWidth)));
}

// Random edits of the text and of the wrap width, against the visual lines of
// every line laid out on its own.
void TestTextRenderer::visualLineCountsMatchPlainLayouts()
{
    // Lays one line out on its own with the renderer's tab distance, wrap mode and wrap width, and
    // counts its visual lines.
    const auto plainCount = [this](const QString& line) {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setTabStopDistance(document->config()->tabSize() * charWidth);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine visualLine = layout.createLine(); visualLine.isValid(); visualLine = layout.createLine()) {
            visualLine.setLineWidth(renderer->wrapWidth());
            ++count;
        }
        layout.endLayout();
        // An empty line still counts as one visual line, as in the empty-lines row.
        return std::max(count, 1);
    };
    // Short and long words, blanks, a tab and one or two newlines, so edits both split and join
    // lines.
    const QStringList pieces = {"x", "yy yy", "\n", "\n\n", QString(23, 'z'), "w w w w w w w w", "\t"};
    for (quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        setText(QStringLiteral("start"));
        wrapAt(8);
        for (int step = 0; step < 400; ++step) {
            const int length = document->length();
            // One step in ten changes the wrap width to 4 to 15 characters, three delete up to 12
            // units, and the rest insert a piece.
            const int action = random.bounded(10);
            if (action == 0) {
                wrapAt(4 + random.bounded(12));
            } else if (action < 4 && length > 0) {
                const int offset = random.bounded(length);
                document->replace(offset, random.bounded(std::min(length - offset, 12) + 1), QString(), 0);
            } else {
                document->replace(random.bounded(length + 1), 0, pieces.at(random.bounded(pieces.size())), 0);
            }
            // Ask something at a random line first, so that the totals are
            // partly known when the next change comes.
            renderer->firstVisualLine(random.bounded(document->lineCount()));
            // The full comparison runs every 10th step, after the edits and queries in between.
            if (step % 10 != 0) {
                continue;
            }
            int first = 0;
            for (int line = 0; line < document->lineCount(); ++line) {
                // Each line's first visual line must equal the sum of the plain counts above it.
                QCOMPARE(renderer->firstVisualLine(line), first);
                QCOMPARE(renderer->visualLineCount(line), plainCount(document->lineText(line)));
                first += plainCount(document->lineText(line));
            }
            QCOMPARE(renderer->totalVisualLineCount(), first);
        }
    }
}

void TestTextRenderer::lineMovesKeepThePixelColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QVector<int>>("downs");

    // Line 0 wraps into 10, 10 and 5 characters.
    QTest::addRow("through-wrapped-visual-lines") << (QString(25, 'x') + "\n" + QString(10, 'y')) << 7
                                                  << QVector<int>{17, 25, 33};
    QTest::addRow("through-a-short-line") << "xxxxxxxxx\nab\nxxxxxxxxx" << 8 << QVector<int>{12, 21};
    QTest::addRow("through-an-empty-line") << "xxxxx\n\nxxxxx" << 3 << QVector<int>{6, 10};
}

void TestTextRenderer::lineMovesKeepThePixelColumn()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QVector<int>, downs);
    setText(text);
    wrapAt(10);
    // In the first row, down from 7 gives 17 on the second visual line, then 25, the end of the
    // 5-character third one, then 33, column 7 again on the next line.
    controller->moveCaretToOffset(start, false);
    for (int expected : downs) {
        run(SelectionCommand::MoveCaretByLine, 1);
        QCOMPARE(caret(), expected);
    }
    // And back up the same way, to the column it started in.
    for (int i = downs.size() - 2; i >= 0; --i) {
        run(SelectionCommand::MoveCaretByLine, -1);
        QCOMPARE(caret(), downs.at(i));
    }
    run(SelectionCommand::MoveCaretByLine, -1);
    QCOMPARE(caret(), start);
}

void TestTextRenderer::moveBeyondFirstAndLastLine()
{
    setText(QStringLiteral("abc\ndef"));
    controller->moveCaretToOffset(5, false);
    // On the last line, down goes to the text end, 7; on the first line, up goes to 0.
    run(SelectionCommand::MoveCaretByLine, 1);
    QCOMPARE(caret(), 7);
    controller->moveCaretToOffset(2, false);
    run(SelectionCommand::MoveCaretByLine, -1);
    QCOMPARE(caret(), 0);
    // Selecting upwards from the first line reaches the text start.
    controller->moveCaretToOffset(6, false);
    run(SelectionCommand::MoveCaretByLine, -5, true);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("6:2"));
}

void TestTextRenderer::columnForgottenAfterHorizontalMove()
{
    setText(QStringLiteral("xxxxxxxxx\nab\nxxxxxxxxx"));
    controller->moveCaretToOffset(8, false);
    run(SelectionCommand::MoveCaretByLine, 1);
    QCOMPARE(caret(), 12);
    run(SelectionCommand::MoveCaretOrCollapse, -1);
    QCOMPARE(caret(), 11);
    run(SelectionCommand::MoveCaretByLine, 1);
    QCOMPARE(caret(), 14);
}

void TestTextRenderer::pageMovesScrollTheView()
{
    QStringList lines;
    for (int i = 0; i < 30; ++i) {
        lines << QStringLiteral("line %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    setText(lines.join('\n'));
    const int lineHeight = renderer->lineHeight();
    renderer->setViewport(QPoint(0, 0), QSize(400, 10 * lineHeight));
    // Counts the scroll requests the renderer emits.
    QSignalSpy scrolls(renderer, &TextRenderer::viewportScrollRequested);
    controller->moveCaretTo(2, 3, false);
    run(SelectionCommand::MoveCaretByPage, 1);
    QCOMPARE(document->lineFromOffset(caret()), 12);
    QCOMPARE(caret() - document->offsetFromLine(12), 3);
    QCOMPARE(renderer->viewportPosition(), QPoint(0, 10 * lineHeight));
    QCOMPARE(scrolls.count(), 1);
    run(SelectionCommand::MoveCaretByPage, 1);
    run(SelectionCommand::MoveCaretByPage, 1);
    // The last line, then the view stops where the last line is at the bottom.
    QCOMPARE(document->lineFromOffset(caret()), 29);
    // contentExtent() less the viewport height is as far down as the view goes.
    QCOMPARE(renderer->viewportPosition(), QPoint(0, renderer->contentExtent() - 10 * lineHeight));
    // Page up with keepAnchor moves ten lines back from 29 and leaves a selection.
    run(SelectionCommand::MoveCaretByPage, -1, true);
    QCOMPARE(document->lineFromOffset(caret()), 19);
    QVERIFY(controller->textSelection()->hasSelection());
}

void TestTextRenderer::addCaretByLineKeepsTheColumn()
{
    setText(QStringLiteral("xxxxxxxxx\nab\nxxxxxxxxx\nxxxxxxxxx"));
    // Lines start at 0, 10, 13 and 23; each new caret goes one line below the last added, column 7
    // clamped to 12 on "ab", then 20 and 30, back at column 7.
    controller->moveCaretToOffset(7, false);
    run(SelectionCommand::AddCaretByLine, 1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("7:7 12:12"));
    run(SelectionCommand::AddCaretByLine, 1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("7:7 12:12 20:20"));
    run(SelectionCommand::AddCaretByLine, 1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("7:7 12:12 20:20 30:30"));
    run(SelectionCommand::AddCaretByLine, -1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("7:7 12:12 20:20 30:30"));
}

void TestTextRenderer::addCaretByLineAtTheDocumentEdge()
{
    setText(QStringLiteral("abc\ndef"));
    controller->moveCaretToOffset(5, false);
    run(SelectionCommand::AddCaretByLine, 1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("5:5"));
    run(SelectionCommand::AddCaretByLine, -1);
    QCOMPARE(caretsOf(controller.get()), QStringLiteral("1:1 5:5"));
}

// QTEST_MAIN creates a GUI application object, which QFont and QTextLayout need.
QTEST_MAIN(TestTextRenderer)
#include "tst_textrenderer.moc"
