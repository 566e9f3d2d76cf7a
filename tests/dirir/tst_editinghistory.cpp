// Random editing, undo and redo by two controllers on one document, compared
// after every step with a plain model of the history: the list of document
// states, the current and the saved position, and per controller and state the
// selections that its selection steps swap in and out.

#include "dirir/models/changes/change.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textbuffer.h"
#include "dirir/models/textrangeset.h"
#include "dirir/models/textundostack.h"
#include "editortesthelpers.h"

#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <memory>

using namespace dirir;
using editortest::caretsOf;
using editortest::Tag;
using editortest::tagsOf;

namespace {

constexpr int typingId = 196608;
constexpr int controllerCount = 2;

// One range of the model, as anchor and caret.
struct Span
{
    int anchor;
    int caret;
    int start() const { return std::min(anchor, caret); }
    int end() const { return std::max(anchor, caret); }
};

QString textOf(const QVector<Span>& spans)
{
    QStringList parts;
    for (const Span& span : spans) {
        parts << QStringLiteral("%1:%2").arg(span.anchor).arg(span.caret);
    }
    return parts.join(QLatin1Char(' '));
}

// The plain replacement of text and line tags: the line holding the start of
// the span keeps its tag, the lines after it that lose their newline lose
// their tags, and every inserted newline adds an untagged line after it.
void replaceInModel(QString& text, QStringList& tags, int offset, int length, const QString& inserted)
{
    const int line = text.left(offset).count(QLatin1Char('\n'));
    const int removedLines = text.mid(offset, length).count(QLatin1Char('\n'));
    const int insertedLines = inserted.count(QLatin1Char('\n'));
    text.replace(offset, length, inserted);
    for (int i = 0; i < removedLines; ++i) {
        tags.removeAt(line + 1);
    }
    for (int i = 0; i < insertedLines; ++i) {
        tags.insert(line + 1, QStringLiteral("-"));
    }
}

// One recorded document state.
struct State
{
    QString text;
    QStringList tags;
    int owner = -1;        ///< the controller whose selection the step restores, -1 for none
    QString caretsBefore;  ///< the owner's carets before the step
    QString caretsAfter;   ///< the owner's carets after the step
};

// The selection steps of one controller after one document state: slot 0 is
// the selection the state began with. The slot at `current` is the live
// selection; the others hold what the recorded steps would swap in.
struct SelectionTrack
{
    QStringList selections;
    int current = 0;
};

} // namespace

class TestEditingHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();

private:
    // Operations, each checked against the model.
    void type(int c, const QString& text, bool inFlattenedGroup = false);
    void deleteBackwards(int c);
    void deleteThroughACopy(int c);
    void retypeSelection(int c);
    void replaceBySameText(int c, const QStringList& texts);
    void select(int c);
    void replaceInDocument();
    void setLineData();
    void tagAndBreakInOneGroup(int c);
    void undo(int c, bool soft);
    void redo(int c, bool soft);
    void save();
    void startOver(bool load);

    // Model bookkeeping.
    int documentSteps() const;
    void syncLiveSelections();
    void recordDocumentStep(int stepsBefore, const State& state, int owner, const QString& caretsBefore);
    void recordSelectionStep(int c, const QString& before);
    void verify(const char* what);
    void verifyCarets(int c, const QString& expected, const char* what);

    std::unique_ptr<CharTextDocument> document;
    std::array<std::unique_ptr<TextEditorController>, controllerCount> controllers;
    QRandomGenerator random;

    QVector<State> states;
    int position = 0;
    int saved = 0;
    /// tracks[c][k]: the selection steps of controller c after state k.
    std::array<QVector<SelectionTrack>, controllerCount> tracks;
    /// The controller whose typing the next typing of the same controller
    /// merges with; -1 after anything else was handed to the history.
    int lastTypist = -1;
    int tagCounter = 0;
};

void TestEditingHistory::init()
{
    document = std::make_unique<CharTextDocument>();
    for (auto& controller : controllers) {
        controller = std::make_unique<TextEditorController>(nullptr);
        controller->setTextDocument(document.get());
    }
    State empty;
    empty.tags = QStringList{QStringLiteral("-")};
    states = {empty};
    position = 0;
    saved = 0;
    for (int c = 0; c < controllerCount; ++c) {
        tracks[c] = {SelectionTrack{QStringList{caretsOf(controllers[c].get())}, 0}};
    }
    lastTypist = -1;
    tagCounter = 0;
}

void TestEditingHistory::cleanup()
{
    for (auto& controller : controllers) {
        controller.reset();
    }
    document.reset();
}

int TestEditingHistory::documentSteps() const
{
    TextUndoStack* stack = document->textUndoStack();
    int steps = 0;
    for (int i = 0; i < stack->changeIndex(); ++i) {
        if (!stack->changeAt(i)->controllerContext()) {
            ++steps;
        }
    }
    return steps;
}

// The live slot always holds what the controller shows now: other people's
// edits move carets in ways the model does not follow, only checks.
void TestEditingHistory::syncLiveSelections()
{
    for (int c = 0; c < controllerCount; ++c) {
        SelectionTrack& track = tracks[c][position];
        track.selections[track.current] = caretsOf(controllers[c].get());
    }
}

// A change after an undo throws the undone states away, and with them a saved
// state among them; every controller's undone selection steps go too.
void TestEditingHistory::recordDocumentStep(int stepsBefore, const State& state, int owner, const QString& caretsBefore)
{
    const int steps = documentSteps();
    if (steps == stepsBefore) {
        // Merged into the current step: the saved state, when it was this
        // one, no longer exists.
        QVERIFY2(position > 0, "a change merged into nothing");
        State& current = states[position];
        current.text = state.text;
        current.tags = state.tags;
        if (owner >= 0) {
            QCOMPARE(current.owner, owner);
            current.caretsAfter = caretsOf(controllers[owner].get());
        }
        if (saved == position) {
            saved = -1;
        }
        return;
    }
    QCOMPARE(steps, stepsBefore + 1);
    states.resize(position + 1);
    if (saved > position) {
        saved = -1;
    }
    for (int c = 0; c < controllerCount; ++c) {
        tracks[c].resize(position + 1);
        SelectionTrack& track = tracks[c][position];
        track.selections = track.selections.mid(0, track.current + 1);
    }
    State next = state;
    next.owner = owner;
    if (owner >= 0) {
        next.caretsBefore = caretsBefore;
        next.caretsAfter = caretsOf(controllers[owner].get());
    }
    states.append(next);
    ++position;
    for (int c = 0; c < controllerCount; ++c) {
        tracks[c].append(SelectionTrack{QStringList{caretsOf(controllers[c].get())}, 0});
    }
}

// A new selection step of controller c replaces its undone ones, here and in
// the undone states after this one.
void TestEditingHistory::recordSelectionStep(int c, const QString& before)
{
    SelectionTrack& track = tracks[c][position];
    track.selections = track.selections.mid(0, track.current + 1);
    track.selections[track.current] = before;
    track.selections.append(caretsOf(controllers[c].get()));
    ++track.current;
    for (int k = position + 1; k < tracks[c].size(); ++k) {
        tracks[c][k].selections = tracks[c][k].selections.mid(0, 1);
        tracks[c][k].current = 0;
    }
}

void TestEditingHistory::verifyCarets(int c, const QString& expected, const char* what)
{
    const QString actual = caretsOf(controllers[c].get());
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1, controller %2: carets %3 instead of %4")
                                                .arg(QLatin1String(what)).arg(c).arg(actual, expected)));
}

// What holds after every operation: the text, the line data and the saved
// flag of the current state, and carets of both controllers inside the text,
// sorted and apart.
void TestEditingHistory::verify(const char* what)
{
    const State& state = states[position];
    QVERIFY2(document->text() == state.text,
             qPrintable(QStringLiteral("%1: text \"%2\" instead of \"%3\"").arg(QLatin1String(what), document->text(), state.text)));
    QVERIFY2(tagsOf(document.get()) == state.tags,
             qPrintable(QStringLiteral("%1: tags %2 instead of %3")
                            .arg(QLatin1String(what), tagsOf(document.get()).join(QLatin1Char(',')), state.tags.join(QLatin1Char(',')))));
    QCOMPARE(document->lineDataManager()->lineCount(), document->lineCount());
    QVERIFY2(document->isPersisted() == (saved == position),
             qPrintable(QStringLiteral("%1: saved flag %2 at state %3, saved state %4")
                            .arg(QLatin1String(what)).arg(document->isPersisted()).arg(position).arg(saved)));
    for (int c = 0; c < controllerCount; ++c) {
        const TextSelection* selection = controllers[c]->textSelection();
        QVERIFY(selection->rangeCount() > 0);
        for (int i = 0; i < selection->rangeCount(); ++i) {
            const TextRange& range = selection->constRange(i);
            QVERIFY2(range.start() >= 0 && range.end() <= document->length(),
                     qPrintable(QStringLiteral("%1: controller %2 has %3 in a text of %4")
                                    .arg(QLatin1String(what)).arg(c).arg(caretsOf(controllers[c].get())).arg(document->length())));
            if (i > 0) {
                const TextRange& previous = selection->constRange(i - 1);
                const bool apart = previous.end() < range.start()
                    || (previous.end() == range.start() && !previous.isEmpty() && !range.isEmpty());
                QVERIFY2(apart, qPrintable(QStringLiteral("%1: controller %2 has %3")
                                               .arg(QLatin1String(what)).arg(c).arg(caretsOf(controllers[c].get()))));
            }
        }
    }
}

// Typing at every caret; inside a flattened undo group of the controller, as
// a command that types within a larger step does, it is a step of its own.
void TestEditingHistory::type(int c, const QString& text, bool inFlattenedGroup)
{
    TextEditorController* controller = controllers[c].get();
    const TextSelection* selection = controller->textSelection();
    bool sameText = true;
    for (int i = 0; i < selection->rangeCount() && sameText; ++i) {
        const TextRange& range = selection->constRange(i);
        sameText = document->textPart(range.start(), range.length()) == text;
    }
    if (sameText) {
        replaceBySameText(c, QStringList{text});
        return;
    }
    const int stepsBefore = documentSteps();
    const QString before = caretsOf(controller);
    State state = states[position];
    QVector<Span> carets;
    int delta = 0;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const int start = selection->constRange(i).start() + delta;
        const int length = selection->constRange(i).length();
        // A range that already holds the text is left alone, line data included.
        if (state.text.mid(start, length) != text) {
            replaceInModel(state.text, state.tags, start, length, text);
        }
        delta += text.size() - length;
        const int caret = start + text.size();
        if (carets.isEmpty() || carets.last().caret != caret) {
            carets.append(Span{caret, caret});
        }
    }
    if (inFlattenedGroup) {
        controller->beginUndoGroup();
        controller->replaceSelection(text, 0);
        controller->endUndoGroup(0, true);
        QCOMPARE(documentSteps(), stepsBefore + 1);
    } else {
        const bool merges = lastTypist == c;
        controller->replaceSelection(text, typingId);
        QCOMPARE(documentSteps() == stepsBefore, merges);
    }
    recordDocumentStep(stepsBefore, state, c, before);
    lastTypist = inFlattenedGroup ? -1 : c;
    verifyCarets(c, textOf(carets), "typing");
}

// Backspace at every caret: one selection step that extends every bare caret
// by one to the left, then the deletion.
void TestEditingHistory::deleteBackwards(int c)
{
    TextEditorController* controller = controllers[c].get();
    auto* extended = new TextRangeSet(static_cast<const TextRangeSet&>(*controller->textSelection()));
    for (int i = 0; i < extended->rangeCount(); ++i) {
        TextRange& range = extended->range(i);
        if (range.isEmpty() && range.caret() > 0) {
            range.setCaret(range.caret() - 1);
        }
    }
    extended->processChangesIfReady();
    const QString before = caretsOf(controller);
    controller->changeAndGiveTextSelection(extended);
    recordSelectionStep(c, before);
    lastTypist = -1;
    if (!controller->textSelection()->hasSelection()) {
        return;
    }
    const int stepsBefore = documentSteps();
    const QString selected = caretsOf(controller);
    State state = states[position];
    QVector<Span> carets;
    int delta = 0;
    const TextSelection* selection = controller->textSelection();
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const int start = selection->constRange(i).start() + delta;
        const int length = selection->constRange(i).length();
        replaceInModel(state.text, state.tags, start, length, QString());
        delta -= length;
        if (carets.isEmpty() || carets.last().caret != start) {
            carets.append(Span{start, start});
        }
    }
    controller->replaceSelection(QString(), 0);
    recordDocumentStep(stepsBefore, state, c, selected);
    verifyCarets(c, textOf(carets), "deleting");
}

// Backspace as a command does it: the ranges of a copy of the selection are
// deleted, and the selection follows the deletions by itself.
void TestEditingHistory::deleteThroughACopy(int c)
{
    TextEditorController* controller = controllers[c].get();
    TextRangeSet copy(*controller->textSelection());
    for (int i = 0; i < copy.rangeCount(); ++i) {
        TextRange& range = copy.range(i);
        if (range.isEmpty() && range.caret() > 0) {
            range.setCaret(range.caret() - 1);
        }
    }
    copy.processChangesIfReady();
    if (!copy.hasSelection()) {
        return;
    }
    const int stepsBefore = documentSteps();
    const QString before = caretsOf(controller);
    State state = states[position];
    int delta = 0;
    for (int i = 0; i < copy.rangeCount(); ++i) {
        const int start = copy.constRange(i).start() + delta;
        const int length = copy.constRange(i).length();
        replaceInModel(state.text, state.tags, start, length, QString());
        delta -= length;
    }
    controller->replaceRangeSet(copy, QString(), 0);
    recordDocumentStep(stepsBefore, state, c, before);
    lastTypist = -1;
}

// Typing each selected text over itself changes no text: at most the
// selections collapse, as one selection step.
void TestEditingHistory::retypeSelection(int c)
{
    const TextSelection* selection = controllers[c]->textSelection();
    QStringList texts;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const TextRange& range = selection->constRange(i);
        texts << document->textPart(range.start(), range.length());
    }
    replaceBySameText(c, texts);
}

void TestEditingHistory::replaceBySameText(int c, const QStringList& texts)
{
    TextEditorController* controller = controllers[c].get();
    const TextSelection* selection = controller->textSelection();
    QVector<Span> carets;
    for (int i = 0; i < selection->rangeCount(); ++i) {
        const int end = selection->constRange(i).end();
        if (carets.isEmpty() || carets.last().caret != end) {
            carets.append(Span{end, end});
        }
    }
    const int stepsBefore = documentSteps();
    const QString before = caretsOf(controller);
    controller->replaceSelection(texts, typingId);
    QCOMPARE(documentSteps(), stepsBefore);
    verifyCarets(c, textOf(carets), "typing the same text");
    if (before != caretsOf(controller)) {
        recordSelectionStep(c, before);
        lastTypist = -1;
    }
}

void TestEditingHistory::select(int c)
{
    TextEditorController* controller = controllers[c].get();
    const int length = document->length();
    auto* ranges = new TextRangeSet(document.get());
    const int count = 1 + random.bounded(3);
    for (int i = 0; i < count; ++i) {
        const int anchor = random.bounded(length + 1);
        const int caret = std::clamp(anchor + random.bounded(5) - 2, 0, length);
        ranges->addRange(anchor, caret);
    }
    const QString before = caretsOf(controller);
    controller->changeAndGiveTextSelection(ranges);
    recordSelectionStep(c, before);
    lastTypist = -1;
}

void TestEditingHistory::replaceInDocument()
{
    const int length = document->length();
    const int offset = random.bounded(length + 1);
    const int removed = random.bounded(std::min(length - offset, 4) + 1);
    const QStringList pieces{"", "q", "r\n", "\n", "st"};
    const QString text = random.bounded(8) == 0 ? document->textPart(offset, removed) : pieces.at(random.bounded(pieces.size()));
    const int stepsBefore = documentSteps();
    State state = states[position];
    replaceInModel(state.text, state.tags, offset, removed, text);
    const bool noOp = state.text == states[position].text;
    document->replace(offset, removed, text, random.bounded(2) == 0 ? 0 : 5);
    if (noOp) {
        QCOMPARE(documentSteps(), stepsBefore);
        return;
    }
    recordDocumentStep(stepsBefore, state, -1, QString());
    lastTypist = -1;
}

void TestEditingHistory::setLineData()
{
    const int line = random.bounded(document->lineCount());
    const QString tag = QStringLiteral("t%1").arg(++tagCounter);
    const int stepsBefore = documentSteps();
    State state = states[position];
    state.tags[line] = tag;
    document->giveLineData(line, 0, new Tag(tag));
    recordDocumentStep(stepsBefore, state, -1, QString());
    lastTypist = -1;
}

// A command of one controller that tags a line and then breaks a line above
// it, as one step that also restores the controller's carets.
void TestEditingHistory::tagAndBreakInOneGroup(int c)
{
    const int lines = document->lineCount();
    const int line = random.bounded(lines);
    const int above = random.bounded(line + 1);
    const int offset = document->offsetFromLine(above) + random.bounded(document->lineLengthWithoutNewline(above) + 1);
    const QString tag = QStringLiteral("t%1").arg(++tagCounter);
    const int stepsBefore = documentSteps();
    const QString before = caretsOf(controllers[c].get());
    State state = states[position];
    state.tags[line] = tag;
    replaceInModel(state.text, state.tags, offset, 0, QStringLiteral("\n"));
    document->beginMergableUndoGroup(controllers[c].get());
    document->giveLineData(line, 0, new Tag(tag));
    document->replace(offset, 0, QStringLiteral("\n"), 0);
    document->endUndoGroup(0);
    recordDocumentStep(stepsBefore, state, c, before);
    lastTypist = -1;
}

// A soft undo swaps back one selection step of the controller and stops at a
// document step; a hard one first takes back every controller's selection
// steps after the current state, then the state's step itself.
void TestEditingHistory::undo(int c, bool soft)
{
    lastTypist = -1;
    if (soft) {
        SelectionTrack& track = tracks[c][position];
        controllers[c]->undo(true);
        if (track.current > 0) {
            --track.current;
        }
        verifyCarets(c, track.selections[track.current], "soft undo");
        return;
    }
    for (int i = 0; i < controllerCount; ++i) {
        tracks[i][position].current = 0;
    }
    controllers[c]->undo(false);
    if (position == 0) {
        for (int i = 0; i < controllerCount; ++i) {
            verifyCarets(i, tracks[i][0].selections[0], "undo at the start");
        }
        return;
    }
    const State& undone = states[position];
    --position;
    if (undone.owner >= 0) {
        verifyCarets(undone.owner, undone.caretsBefore, "undo");
    }
}

void TestEditingHistory::redo(int c, bool soft)
{
    lastTypist = -1;
    if (soft) {
        SelectionTrack& track = tracks[c][position];
        controllers[c]->redo(true);
        if (track.current + 1 < track.selections.size()) {
            ++track.current;
        }
        verifyCarets(c, track.selections[track.current], "soft redo");
        return;
    }
    for (int i = 0; i < controllerCount; ++i) {
        tracks[i][position].current = tracks[i][position].selections.size() - 1;
    }
    controllers[c]->redo(false);
    if (position + 1 == states.size()) {
        for (int i = 0; i < controllerCount; ++i) {
            verifyCarets(i, tracks[i][position].selections.last(), "redo at the end");
        }
        return;
    }
    ++position;
    for (int i = 0; i < controllerCount; ++i) {
        tracks[i][position].current = 0;
    }
    const State& redone = states[position];
    if (redone.owner >= 0) {
        verifyCarets(redone.owner, redone.caretsAfter, "redo");
    }
}

void TestEditingHistory::save()
{
    document->setPersisted(true);
    saved = position;
}

// Setting the whole text, or loading more, starts a history with nothing to
// undo, in its saved state.
void TestEditingHistory::startOver(bool load)
{
    State state;
    if (load) {
        const QString more = QStringLiteral("\nloaded line");
        state = states[position];
        replaceInModel(state.text, state.tags, state.text.size(), 0, more);
        TextBuffer* buffer = document->buffer();
        buffer->rawAppendBegin();
        buffer->rawAppend(more.constData(), more.size());
        buffer->rawAppendEnd();
    } else {
        state.text = QStringLiteral("fresh\ntext");
        state.tags = QStringList{QStringLiteral("-"), QStringLiteral("-")};
        document->setText(state.text);
    }
    QCOMPARE(document->textUndoStack()->changeCount(), 0);
    states = {state};
    position = 0;
    saved = 0;
    for (int c = 0; c < controllerCount; ++c) {
        tracks[c] = {SelectionTrack{QStringList{caretsOf(controllers[c].get())}, 0}};
    }
    lastTypist = -1;
}

void TestEditingHistory::randomEditsUndoAndRedo_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addRow("seed-1") << 1u;
    QTest::addRow("seed-2024") << 2024u;
    QTest::addRow("seed-77777") << 77777u;
}

void TestEditingHistory::randomEditsUndoAndRedo()
{
    QFETCH(quint32, seed);
    random.seed(seed);
    const QStringList typed{"a", "b", " ", "\n", "xy"};
    QStringList recent;
    for (int step = 0; step < 3000; ++step) {
        syncLiveSelections();
        const int c = random.bounded(controllerCount);
        const int choice = random.bounded(100);
        const char* what = "";
        if (choice < 19) {
            what = "type";
            type(c, typed.at(random.bounded(typed.size())));
        } else if (choice < 22) {
            what = "type in a group";
            type(c, typed.at(random.bounded(typed.size())), true);
        } else if (choice < 30) {
            what = "delete";
            deleteBackwards(c);
        } else if (choice < 33) {
            what = "retype";
            retypeSelection(c);
        } else if (choice < 36) {
            what = "delete through a copy";
            deleteThroughACopy(c);
        } else if (choice < 43) {
            what = "select";
            select(c);
        } else if (choice < 51) {
            what = "replace";
            replaceInDocument();
        } else if (choice < 55) {
            what = "line data";
            setLineData();
        } else if (choice < 58) {
            what = "group";
            tagAndBreakInOneGroup(c);
        } else if (choice < 72) {
            what = "undo";
            undo(c, false);
        } else if (choice < 78) {
            what = "soft undo";
            undo(c, true);
        } else if (choice < 89) {
            what = "redo";
            redo(c, false);
        } else if (choice < 94) {
            what = "soft redo";
            redo(c, true);
        } else if (choice < 98) {
            what = "save";
            save();
        } else {
            what = "start over";
            startOver(choice == 98);
        }
        recent.append(QStringLiteral("%1 %2 by %3").arg(step).arg(QLatin1String(what)).arg(c));
        if (recent.size() > 8) {
            recent.removeFirst();
        }
        if (!QTest::currentTestFailed()) {
            verify(what);
        }
        if (QTest::currentTestFailed()) {
            qWarning("after %s\nhistory: %s", qPrintable(recent.join(QStringLiteral(", "))),
                     qPrintable(document->textUndoStack()->dump()));
            return;
        }
        // Keep the text small, so every comparison stays cheap.
        if (document->length() > 300) {
            startOver(false);
        }
    }
}

QTEST_MAIN(TestEditingHistory)
#include "tst_editinghistory.moc"
