/*
 * Exercises the key-binding layer of the editor. TextEditorKeyMap turns key text into QKeySequence
 * bindings and resolves typed sequences to command names, falling back to a parent map.
 * TextKeyMapManager holds named maps and the default bindings, TextEditorCommandMap owns command
 * objects by name, and TextEditorController joins them to run commands by name and to build
 * QActions. init gives each test a fresh manager with defaults loaded and keeps its unnamed map in
 * defaults, and cleanup drops both, so no test sees another's bindings. The controller tests use
 * the shared DIrir environment, which one test destroys and then expects the next controller to
 * bring back.
 */
#include "dirir/commands/texteditorcommand.h"
#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/dirir.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/models/textdocument.h"
#include "dirir/models/textselection.h"
#include "dirir/texteditorcontroller.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace dirir;

// QTest data columns and QFETCH need a registered meta type, and the findCommand rows carry a
// SequenceMatch column.
Q_DECLARE_METATYPE(QKeySequence::SequenceMatch)

namespace {

// Counts how often it ran and tells when it is deleted.
class ProbeCommand : public TextEditorCommand
{
public:
    // With no flag pointer, destruction reports nothing; the flag must stay alive until the probe
    // is gone.
    explicit ProbeCommand(bool* deleted = nullptr)
        : deleted(deleted)
    {
    }
    // Lets a test observe whether the command map deleted the probe.
    ~ProbeCommand() override
    {
        if (deleted) {
            *deleted = true;
        }
    }
    // The controller argument is ignored; only the count changes, and the tests read runs to see
    // that the command actually ran.
    void execute(TextEditorController*) override { ++runs; }
    QString name() const override { return QStringLiteral("probe"); }
    bool* deleted;
    int runs = 0;
};

// PortableText reads the English key names used throughout the test data.
QKeySequence keys(const char* text)
{
    return QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText);
}

} // namespace

class TestKeyMaps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bind_data();
    void bind();
    void laterBindingStandsInFront();
    void findCommand_data();
    void findCommand();
    void emptySequenceMatchesNothing();
    void parentChain();
    void parentLoopRefused();
    void everyDefaultKeyResolvesToItsCommand();
    void standardKeysShowTheirStandardSequence();
    void everyDefaultBindingNamesARegisteredCommand();
    void standardKeyNames();
    void concatenate_data();
    void concatenate();
    void manager();

    void reRegisteringDeletesTheOldCommand();
    void refusedRegistrations();
    void defaultCommandNames();
    void unknownCommandNameRunsNothing();
    void actionShowsShortcutAndRunsCommand();
    void actionForUnboundCommandHasNoShortcut();
    void controllerTakesTheEnvironmentsMaps();
    void environmentGoneBeforeController();

private:
    // Owned here and rebuilt for every test by init.
    std::unique_ptr<TextKeyMapManager> manager_;
    // Points into manager_ without owning it, so it is valid only between init and cleanup.
    TextEditorKeyMap* defaults = nullptr;
};

// QSignalSpy can only record arguments of registered types, so this registration lets spies record
// any signal that carries a command pointer.
void TestKeyMaps::init()
{
    qRegisterMetaType<TextEditorCommand*>();
    manager_ = std::make_unique<TextKeyMapManager>();
    manager_->loadDefaults();
    // The map stored under an empty name is the default one; manager() shows that it exists even
    // before loadDefaults.
    defaults = manager_->get(QString());
}

void TestKeyMaps::cleanup()
{
    // Cleared first so that no pointer into the destroyed manager survives.
    defaults = nullptr;
    manager_.reset();
}

// Each row gives the text handed to bind, whether bind should accept it, and the sequence it
// should then report. Lower-case standard key names map to QKeySequence standard keys, modifier
// words are accepted in any case, and a comma starts a second key. Anything unreadable is refused,
// including the standard name unknown_key.
void TestKeyMaps::bind_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QKeySequence>("sequence");

    QTest::addRow("standard-key-name") << "copy" << true << QKeySequence(QKeySequence::Copy);
    QTest::addRow("portable-text") << "Ctrl+L" << true << keys("Ctrl+L");
    QTest::addRow("lower-case-modifier-word") << "Meta+shift+Up" << true << keys("Meta+Shift+Up");
    QTest::addRow("two-keys") << "Ctrl+Shift+X,S" << true << keys("Ctrl+Shift+X, S");
    QTest::addRow("unknown-key-name-is-no-key") << "unknown_key" << false << QKeySequence();
    QTest::addRow("empty") << "" << false << QKeySequence();
    QTest::addRow("unparseable-key") << "Ctrl+Nonsense" << false << QKeySequence();
    QTest::addRow("unparseable-second-key") << "Ctrl+K,Blah" << false << QKeySequence();
    QTest::addRow("modifiers-only") << "Ctrl+Shift+" << false << QKeySequence();
    QTest::addRow("misspelt-standard-name") << "copy_all" << false << QKeySequence();
}

// Checks that the return value, the binding count and the lookup agree; a refused bind must store
// nothing and report an empty sequence.
void TestKeyMaps::bind()
{
    QFETCH(QString, keyText);
    QFETCH(bool, bound);
    QFETCH(QKeySequence, sequence);
    TextEditorKeyMap map;
    QCOMPARE(map.bind(QStringLiteral("cmd"), keyText), bound);
    QCOMPARE(map.bindingCount(), bound ? 1 : 0);
    QCOMPARE(map.keySequenceForCommand(QStringLiteral("cmd")), sequence);
}

// Binds copy twice. The single-sequence lookup should return the newest binding, while the list
// puts it first and the older Ctrl+Insert after it; keys("Ctrl+Ins") is expected to compare equal
// to that Ctrl+Insert.
void TestKeyMaps::laterBindingStandsInFront()
{
    TextEditorKeyMap map;
    QVERIFY(map.bind(QStringLiteral("copy"), QStringLiteral("Ctrl+Insert")));
    QVERIFY(map.bind(QStringLiteral("copy"), QStringLiteral("copy")));
    QCOMPARE(map.keySequenceForCommand(QStringLiteral("copy")), QKeySequence(QKeySequence::Copy));
    QCOMPARE(map.keySequencesForCommand(QStringLiteral("copy")),
             QList<QKeySequence>({QKeySequence(QKeySequence::Copy), keys("Ctrl+Ins")}));
}

// A command ending in '*' is only a name prefix, because both S and U complete Ctrl+Shift+X, so a
// partial match may report either command.
void TestKeyMaps::findCommand_data()
{
    QTest::addColumn<QKeySequence>("typed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence::SequenceMatch>("match");

    QTest::addRow("first-key-of-two-is-partial") << keys("Ctrl+Shift+X") << "debug_*"
                                                 << QKeySequence::PartialMatch;
    QTest::addRow("second-key-completes-it") << keys("Ctrl+Shift+X, S") << "debug_dump_scopes"
                                             << QKeySequence::ExactMatch;
    QTest::addRow("other-second-key") << keys("Ctrl+Shift+X, U") << "debug_dump_undo_stack"
                                      << QKeySequence::ExactMatch;
    QTest::addRow("unbound-second-key") << keys("Ctrl+Shift+X, Q") << "" << QKeySequence::NoMatch;
    QTest::addRow("unbound-key") << keys("F12") << "" << QKeySequence::NoMatch;
    // A typed sequence that runs past a whole binding must be no match, not an exact match on its
    // first key.
    QTest::addRow("typed-longer-than-binding") << keys("Ctrl+L, Ctrl+L") << "" << QKeySequence::NoMatch;
    QTest::addRow("lower-case-modifier-binding") << keys("Meta+Shift+Up") << "add_caret_prev_line"
                                                 << QKeySequence::ExactMatch;
    QTest::addRow("escape") << keys("Escape") << "sel_reset" << QKeySequence::ExactMatch;
}

void TestKeyMaps::findCommand()
{
    QFETCH(QKeySequence, typed);
    QFETCH(QString, command);
    QFETCH(QKeySequence::SequenceMatch, match);
    // Preset to ExactMatch so the test proves that findCommand overwrites the flag, even when
    // nothing is found.
    QKeySequence::SequenceMatch found = QKeySequence::ExactMatch;
    const QString name = defaults->findCommand(typed, &found);
    QCOMPARE(found, match);
    // For a prefix row, the failure message shows the name that was actually returned.
    if (command.endsWith(QLatin1Char('*'))) {
        QVERIFY2(name.startsWith(command.chopped(1)), qPrintable(name));
    } else {
        QCOMPARE(name, command);
    }
}

// An empty sequence is a prefix of every binding; it is no key typed at all.
void TestKeyMaps::emptySequenceMatchesNothing()
{
    QKeySequence::SequenceMatch found = QKeySequence::ExactMatch;
    QCOMPARE(defaults->findCommand(QKeySequence(), &found), QString());
    QCOMPARE(found, QKeySequence::NoMatch);
}

// The child should see the parent's bindings, and its own Ctrl+J should shadow the parent's jump.
// Reverse lookup should also climb to the parent. Typing past a parent binding gives no match.
void TestKeyMaps::parentChain()
{
    TextEditorKeyMap parent;
    QVERIFY(parent.bind(QStringLiteral("save_all"), QStringLiteral("Ctrl+Alt+S")));
    QVERIFY(parent.bind(QStringLiteral("jump"), QStringLiteral("Ctrl+J")));
    TextEditorKeyMap child(&parent);
    QVERIFY(child.bind(QStringLiteral("join"), QStringLiteral("Ctrl+J")));

    // Preset to NoMatch, the opposite of findCommand(), so the ExactMatch result is known to come
    // from the call.
    QKeySequence::SequenceMatch found = QKeySequence::NoMatch;
    QCOMPARE(child.findCommand(keys("Ctrl+Alt+S"), &found), QStringLiteral("save_all"));
    QCOMPARE(found, QKeySequence::ExactMatch);
    QCOMPARE(child.findCommand(keys("Ctrl+J"), &found), QStringLiteral("join"));
    QCOMPARE(child.keySequenceForCommand(QStringLiteral("save_all")), keys("Ctrl+Alt+S"));
    QCOMPARE(parent.findCommand(keys("Ctrl+Alt+S, X"), &found), QString());
    QCOMPARE(found, QKeySequence::NoMatch);
}

// With the chain c→b→a, making c or a itself the parent of a would close a loop, so both calls
// must fail and a must stay without a parent. Looking up F5 from c must then end at a rather than
// cycle.
void TestKeyMaps::parentLoopRefused()
{
    TextEditorKeyMap a;
    TextEditorKeyMap b(&a);
    TextEditorKeyMap c(&b);
    QVERIFY(!a.setParent(&c));
    QVERIFY(!a.setParent(&a));
    QCOMPARE(a.parent(), nullptr);
    QKeySequence::SequenceMatch found = QKeySequence::ExactMatch;
    QCOMPARE(c.findCommand(keys("F5"), &found), QString());
    QCOMPARE(found, QKeySequence::NoMatch);
}

// Every default key must resolve exactly to its own command. Two default bindings sharing one
// sequence would make one of them fail here.
void TestKeyMaps::everyDefaultKeyResolvesToItsCommand()
{
    int resolved = 0;
    for (const auto& binding : TextKeyMapManager::defaultBindings()) {
        const QKeySequence sequence = TextEditorKeyMap::parseKeyText(binding.first);
        if (sequence.isEmpty()) {
            // Only a standard key this platform has no sequence for.
            QVERIFY2(TextEditorKeyMap::standardKeyNames().contains(binding.first), qPrintable(binding.first));
            continue;
        }
        QKeySequence::SequenceMatch found = QKeySequence::NoMatch;
        const QString command = defaults->findCommand(sequence, &found);
        QVERIFY2(found == QKeySequence::ExactMatch && command == binding.second,
                 qPrintable(QStringLiteral("%1 gives %2").arg(binding.first, command)));
        ++resolved;
    }
    // The floor catches a defaults list that shrank or whose entries mostly parsed to empty
    // sequences and were skipped above.
    QVERIFY(resolved >= 70);
}

// For standard keys, the reverse lookup should give the sequence built from the standard key, not
// some other text. A two-key binding comes back whole, and an unknown command gives an empty
// sequence.
void TestKeyMaps::standardKeysShowTheirStandardSequence()
{
    for (const char* name : {"copy", "cut", "paste", "undo", "redo"}) {
        const QKeySequence standard(TextEditorKeyMap::standardKeyNames().value(QLatin1String(name)));
        QCOMPARE(defaults->keySequenceForCommand(QLatin1String(name)), standard);
    }
    QCOMPARE(defaults->keySequenceForCommand(QStringLiteral("debug_dump_scopes")), keys("Ctrl+Shift+X, S"));
    QCOMPARE(defaults->keySequenceForCommand(QStringLiteral("no_such_command")), QKeySequence());
}

// Guards against a default key naming a command that registerDefaults does not provide.
void TestKeyMaps::everyDefaultBindingNamesARegisteredCommand()
{
    TextEditorCommandMap commands;
    commands.registerDefaults();
    for (const auto& binding : TextKeyMapManager::defaultBindings()) {
        QVERIFY2(commands.get(binding.second), qPrintable(binding.second));
    }
}

// Pins the size of the name table and sample entries, including the integer value of full_screen.
// unknown_key is present here even though bind refuses it.
void TestKeyMaps::standardKeyNames()
{
    const auto& names = TextEditorKeyMap::standardKeyNames();
    QCOMPARE(names.size(), 67);
    QCOMPARE(names.value(QStringLiteral("unknown_key")), QKeySequence::UnknownKey);
    QCOMPARE(names.value(QStringLiteral("move_to_next_word")), QKeySequence::MoveToNextWord);
    QCOMPARE(names.value(QStringLiteral("full_screen")), QKeySequence::FullScreen);
    QCOMPARE(int(names.value(QStringLiteral("full_screen"))), 66);
}

// The first column is the keys already pending and the second is the new key. Since QKeySequence
// holds at most four keys, a fifth key drops the pending ones and starts over with just the new
// key.
void TestKeyMaps::concatenate_data()
{
    QTest::addColumn<QKeySequence>("first");
    QTest::addColumn<QKeySequence>("second");
    QTest::addColumn<QKeySequence>("expected");

    QTest::addRow("nothing-pending") << QKeySequence() << keys("Ctrl+Shift+X") << keys("Ctrl+Shift+X");
    QTest::addRow("one-pending") << keys("Ctrl+Shift+X") << keys("S") << keys("Ctrl+Shift+X, S");
    QTest::addRow("up-to-four") << keys("A, B, C") << keys("D") << keys("A, B, C, D");
    QTest::addRow("fifth-key-starts-over") << keys("A, B, C, D") << keys("E") << keys("E");
}

void TestKeyMaps::concatenate()
{
    QFETCH(QKeySequence, first);
    QFETCH(QKeySequence, second);
    QFETCH(QKeySequence, expected);
    QCOMPARE(TextKeyMapManager::concatenate(first, second), expected);
}

// get never creates a map, while getOrCreate returns the same map on a second call. names is
// expected to list the unnamed map first. loadDefaults should fill only the unnamed map and leave
// vim empty.
void TestKeyMaps::manager()
{
    TextKeyMapManager fresh;
    QVERIFY(fresh.get(QString()));
    QCOMPARE(fresh.get(QString())->bindingCount(), 0);
    QCOMPARE(fresh.get(QStringLiteral("vim")), nullptr);
    TextEditorKeyMap* vim = fresh.getOrCreate(QStringLiteral("vim"));
    QVERIFY(vim);
    QCOMPARE(fresh.getOrCreate(QStringLiteral("vim")), vim);
    QCOMPARE(fresh.names(), QStringList({QString(), QStringLiteral("vim")}));
    fresh.loadDefaults();
    QVERIFY(fresh.get(QString())->bindingCount() >= 70);
    QCOMPARE(vim->bindingCount(), 0);
}

// Adding under a taken name still succeeds, but the map owns its commands, so the replaced one
// must be deleted and the new one kept.
void TestKeyMaps::reRegisteringDeletesTheOldCommand()
{
    TextEditorCommandMap commands;
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new ProbeCommand(&firstDeleted);
    auto* second = new ProbeCommand(&secondDeleted);
    QVERIFY(commands.add(QStringLiteral("probe"), first));
    QVERIFY(commands.add(QStringLiteral("probe"), second));
    QVERIFY(firstDeleted);
    QVERIFY(!secondDeleted);
    QCOMPARE(commands.get(QStringLiteral("probe")), second);
}

// A null command is refused and leaves no entry.
void TestKeyMaps::refusedRegistrations()
{
    TextEditorCommandMap commands;
    QVERIFY(!commands.add(QStringLiteral("nothing"), nullptr));
    QCOMPARE(commands.get(QStringLiteral("nothing")), nullptr);
    auto* probe = new ProbeCommand;
    QVERIFY(commands.add(QStringLiteral("probe"), probe));
    // The same object under a second name would be deleted twice.
    QVERIFY(!commands.add(QStringLiteral("alias"), probe));
    QCOMPARE(commands.get(QStringLiteral("alias")), nullptr);
    // Adding it again under its own name changes nothing.
    QVERIFY(commands.add(QStringLiteral("probe"), probe));
    QCOMPARE(commands.get(QStringLiteral("probe")), probe);
}

// names() is expected in sorted order, so the list is sorted before comparing. Adding or removing
// a default command means updating this list.
void TestKeyMaps::defaultCommandNames()
{
    TextEditorCommandMap commands;
    commands.registerDefaults();
    QStringList expected = {
        "goto_next_char", "goto_prev_char", "goto_next_word", "goto_prev_word", "goto_bol", "goto_eol",
        "goto_next_line", "goto_prev_line", "goto_bof", "goto_eof", "goto_page_down", "goto_page_up",
        "sel_next_char", "sel_prev_char", "sel_next_word", "sel_prev_word", "sel_to_bol", "sel_to_eol",
        "sel_to_next_line", "sel_to_prev_Line", "sel_to_bof", "sel_to_eof", "sel_page_down", "sel_page_up",
        "sel_all", "sel_word", "sel_line", "sel_prev_line", "add_caret_prev_line", "add_caret_next_line",
        "sel_reset", "ins_newline", "ins_newline_before", "ins_newline_after", "del_left", "del_word_left",
        "del_line_left", "del_right", "del_word_right", "del_line_right", "duplicate", "toggle_comment",
        "toggle_block_comment", "tab", "tab_back", "indent", "outdent", "undo", "redo", "soft_undo",
        "soft_redo", "copy", "cut", "paste", "debug_dump_scopes", "debug_rebuild_scopes",
        "debug_dump_undo_stack", "debug_dump_character_codes", "find_use_sel", "find_next_match",
        "find_prev_match", "sel_next_match", "sel_prev_match", "sel_all_matches", "select_under_expand",
        "select_all_under", "move_lines_up", "move_lines_down"};
    expected.sort();
    QCOMPARE(commands.names(), expected);
}

// A failed lookup must emit neither the before-execution signal nor a status update.
void TestKeyMaps::unknownCommandNameRunsNothing()
{
    TextEditorController controller(nullptr);
    QSignalSpy before(&controller, &TextEditorController::commandToBeExecuted);
    QSignalSpy status(&controller, &TextEditorController::updateStatusTextSignal);
    QVERIFY(!controller.executeCommand(QStringLiteral("no_such_command")));
    QVERIFY(!controller.executeCommand(QString()));
    // Called directly, not from an action.
    QVERIFY(!controller.executeCommand());
    QCOMPARE(before.count(), 0);
    QCOMPARE(status.count(), 0);
}

// The action should take its parent, text and shortcut (from the default key map) and carry the
// command name in its data. Triggering it runs sel_all, which should select 0 to 7, the whole of
// the seven-character "one two".
void TestKeyMaps::actionShowsShortcutAndRunsCommand()
{
    TextEditorController controller(nullptr);
    controller.textDocument()->setText(QStringLiteral("one two"));
    QObject owner;
    QAction* action = controller.createAction(QStringLiteral("sel_all"), QStringLiteral("Select All"), &owner);
    QCOMPARE(action->parent(), &owner);
    QCOMPARE(action->text(), QStringLiteral("Select All"));
    QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::SelectAll));
    QCOMPARE(action->data().toString(), QStringLiteral("sel_all"));
    action->trigger();
    QCOMPARE(controller.textSelection()->constRange(0), TextRange(0, 7));
}

// sel_word has no default key, so its action gets no shortcut. An action for an unknown name still
// gets created, but triggering it should leave the document unchanged.
void TestKeyMaps::actionForUnboundCommandHasNoShortcut()
{
    TextEditorController controller(nullptr);
    QObject owner;
    QAction* action = controller.createAction(QStringLiteral("sel_word"), QStringLiteral("Select Word"), &owner);
    QVERIFY(action->shortcut().isEmpty());
    QAction* unknown = controller.createAction(QStringLiteral("no_such_command"), QStringLiteral("?"), &owner);
    unknown->trigger(); // runs nothing
    QCOMPARE(controller.textDocument()->text(), QString());
}

// Controllers built without their own maps should share the environment's command map and unnamed
// key map. Giving one controller its own command map must not affect the other.
void TestKeyMaps::controllerTakesTheEnvironmentsMaps()
{
    TextEditorController first(nullptr);
    TextEditorController second(nullptr);
    QVERIFY(DIrir::instance()->isInitialized());
    QCOMPARE(first.commandMap(), DIrir::instance()->commandMap());
    QCOMPARE(second.commandMap(), first.commandMap());
    QCOMPARE(first.keyMap(), DIrir::instance()->keyMapManager()->get(QString()));
    QVERIFY(first.keyMap()->bindingCount() >= 70);

    auto probe = std::make_unique<ProbeCommand>();
    TextEditorCommandMap own;
    own.add(QStringLiteral("probe"), probe.get());
    // The map now owns the probe, so the unique_ptr lets go of it to avoid a second delete; the
    // raw pointer stays for reading runs.
    ProbeCommand* probeCommand = probe.release();
    first.setCommandMap(&own);
    QVERIFY(first.executeCommand(QStringLiteral("probe")));
    QCOMPARE(probeCommand->runs, 1);
    QVERIFY(!second.executeCommand(QStringLiteral("probe")));
}

// Once the environment is destroyed, an existing controller should report null maps, run nothing
// and build actions without shortcuts.
void TestKeyMaps::environmentGoneBeforeController()
{
    TextEditorController controller(nullptr);
    QVERIFY(controller.keyMap());
    DIrir::destroy();
    QCOMPARE(controller.keyMap(), nullptr);
    QCOMPARE(controller.commandMap(), nullptr);
    QVERIFY(!controller.executeCommand(QStringLiteral("sel_all")));
    QObject owner;
    QVERIFY(controller.createAction(QStringLiteral("copy"), QStringLiteral("Copy"), &owner)->shortcut().isEmpty());
    // The next controller brings a new environment up.
    TextEditorController next(nullptr);
    next.textDocument()->setText(QStringLiteral("ab"));
    QVERIFY(next.executeCommand(QStringLiteral("sel_all")));
    QCOMPARE(next.textSelection()->constRange(0), TextRange(0, 2));
}

QTEST_MAIN(TestKeyMaps)
#include "tst_keymaps.moc"
