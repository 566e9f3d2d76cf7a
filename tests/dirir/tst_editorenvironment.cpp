/*
 * Checks the editor's shared environment singleton through QtTest slots: the built-in defaults,
 * the encoding registry, configuration defaults, loading from data or grammar folders,
 * per-language comment variables and the comment-toggling commands that use them. Each slot
 * reaches the singleton through DIrir::instance(), and init and cleanup destroy it around every
 * slot so no grammar, folder or error text leaks between tests. Folder paths must be set before
 * initOnce() for them to take effect. Marked-text and grammar helpers from the shared test headers
 * build documents and register the C grammar used by the toggle tests.
 */
#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/dirir.h"
#include "dirir/dynamicvariables.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/models/textundostack.h"
#include "dirir/textencoding.h"
#include "dirir/textencodingregistry.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthememanager.h"
#include "editortesthelpers.h"
#include "grammartesthelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace dirir;
using namespace editortest;
using namespace grammartest;

// Slots ending in _data supply the rows that QtTest runs their matching slot once for.
class TestEditorEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutFoldersOnlyBuiltIns();
    void encodingsInRegistrationOrder();
    void configurationDefaults();
    void shippedDataFolder();
    void badGrammarFileIsSkipped();
    void commentDefinitionsPerLanguage_data();
    void commentDefinitionsPerLanguage();
    void toggleCommentUsesTheScopes_data();
    void toggleCommentUsesTheScopes();
    void plainTextHasNoComments();

private:
    TextGrammar* cGrammar();
};

void TestEditorEnvironment::init()
{
    DIrir::destroy();
}

void TestEditorEnvironment::cleanup()
{
    DIrir::destroy();
}

// Reads the C grammar from the test data folder and registers it with the current environment;
// yields nullptr when the file cannot be opened, so callers must check before using it.
TextGrammar* TestEditorEnvironment::cGrammar()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/grammars/c.tmLanguage"));
    return file.open(QIODevice::ReadOnly) ? registerGrammar(file.readAll()) : nullptr;
}

void TestEditorEnvironment::withoutFoldersOnlyBuiltIns()
{
    // No data folder is set here, so only what the environment builds in is expected; the
    // isInitialized check shows constructing a controller is enough to initialize the singleton.
    TextEditorController first(nullptr);
    TextEditorController second(nullptr);
    DIrir* environment = DIrir::instance();
    QVERIFY(environment->isInitialized());
    // Both controllers must hand out the same command map object, not equal copies.
    QCOMPARE(first.commandMap(), second.commandMap());
    QCOMPARE(environment->grammarManager()->scopeNames(), QStringList{QStringLiteral("text.plain")});
    QCOMPARE(environment->grammarManager()->defaultGrammar()->name, QStringLiteral("Plain Text"));
    QCOMPARE(first.textDocument()->languageGrammar(), environment->grammarManager()->defaultGrammar());
    QCOMPARE(first.textDocument()->config()->themeName(), QStringLiteral("Monokai"));
    QCOMPARE(environment->themeManager()->themePath(), QString());
    // A separately loaded default key map gives the expected binding count, so the test does not
    // hard-code it.
    TextKeyMapManager builtIn;
    builtIn.loadDefaults();
    QCOMPARE(first.keyMap()->bindingCount(), builtIn.get(QString())->bindingCount());
    QVERIFY(environment->autoCompleteProviders());
    QCOMPARE(environment->lastErrorText(), QString());
}

void TestEditorEnvironment::encodingsInRegistrationOrder()
{
    DIrir::instance()->initOnce();
    const TextEncodingRegistry* encodings = DIrir::instance()->encodings();
    const QStringList names = encodings->names();
    // The first six names are fixed in this order rather than sorted.
    QCOMPARE(names.mid(0, 6), (QStringList{"UTF-8", "UTF-8 with BOM", "UTF-16", "UTF-16 with BOM", "UTF-16BE",
                                           "UTF-16BE with BOM"}));
    // Plain UTF-8 uses IgnoreHeader while the BOM variant uses the default conversion flags.
    QCOMPARE(encodings->encoding(QStringLiteral("UTF-8"))->conversionFlags, QTextCodec::IgnoreHeader);
    QCOMPARE(encodings->encoding(QStringLiteral("UTF-8 with BOM"))->conversionFlags, QTextCodec::DefaultConversion);
    QCOMPARE(encodings->encoding(QStringLiteral("UTF-8"))->codec, QTextCodec::codecForName("UTF-8"));
    QVERIFY(encodings->encoding(QStringLiteral("GB18030")));
    QStringList unique = names;
    // removeDuplicates returns how many it dropped, so zero proves every registered name is
    // distinct.
    QCOMPARE(unique.removeDuplicates(), 0);
    // Past the Unicode encodings the names are sorted.
    const QStringList rest = names.mid(14);
    QStringList sorted = rest;
    // Sorting by Latin-1 bytes compares raw character codes, the same order the registry is
    // expected to keep.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toLatin1() < b.toLatin1(); });
    QCOMPARE(rest, sorted);
    CharTextDocument document;
    // A new document's encoding must be the very registry entry for UTF-8.
    QCOMPARE(document.encoding(), encodings->encoding(QStringLiteral("UTF-8")));
}

void TestEditorEnvironment::configurationDefaults()
{
    const TextEditorConfig config;
    QCOMPARE(config.caretBlinkPeriod(), 700);
    QCOMPARE(config.tabSize(), 4);
    QVERIFY(!config.useTabs());
    QVERIFY(config.autoIndent());
    // The size counts repeated characters: '.' and '~' each appear twice in the expected string,
    // giving 33.
    QCOMPARE(config.wordSeparators().size(), 33);
    QCOMPARE(config.wordSeparators(), QStringLiteral("./\\()\"'-:,.;<>~!@#$%^&*|+=[]{}`~?"));
    QCOMPARE(config.whitespaceWithNewline(), QStringLiteral("\n\t "));
    QCOMPARE(config.whitespace(), QStringLiteral("\t "));
    QCOMPARE(config.lineSpacing(), 0);
    QVERIFY(!config.showLineSeparators());
    QCOMPARE(config.lineSeparatorPen(), QPen(QColor(230, 230, 230, 255), 1.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    QVERIFY(config.wordUndo());
    QVERIFY(config.showOffset());
    QCOMPARE(config.themeName(), QStringLiteral("Monokai"));
    QVERIFY(!config.scrollPastEnd());
    QCOMPARE(config.whitespaceMode(), 0);
}

void TestEditorEnvironment::shippedDataFolder()
{
    DIrir* environment = DIrir::instance();
    // The shipped data folder still yields only the plain-text grammar, the Monokai theme and the
    // default key bindings, matching the built-ins.
    environment->setDataFolder(QStringLiteral(VELDRIN_SOURCE_DIR "/dirir/data"));
    environment->initOnce();
    QCOMPARE(environment->lastErrorText(), QString());
    QCOMPARE(environment->grammarManager()->scopeNames(), QStringList{QStringLiteral("text.plain")});
    QCOMPARE(environment->grammarManager()->defaultGrammar()->fileTypes, QStringList{QStringLiteral("txt")});
    QCOMPARE(environment->themeManager()->themeByName(QStringLiteral("Monokai"))->name, QStringLiteral("Monokai"));
    TextKeyMapManager builtIn;
    builtIn.loadDefaults();
    QCOMPARE(environment->keyMapManager()->get(QString())->bindingCount(), builtIn.get(QString())->bindingCount());
    CharTextDocument document;
    document.setText(QStringLiteral("plain"));
    // Offset 0 of a plain document must resolve to the plain-text scope as its innermost scope.
    QCOMPARE(innermostAt(&document, 0), QStringLiteral("text.plain"));
}

void TestEditorEnvironment::badGrammarFileIsSkipped()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/grammars/c.tmLanguage"), folder.filePath(QStringLiteral("c.tmLanguage"))));
    QFile broken(folder.filePath(QStringLiteral("broken.tmLanguage")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict><key>name</key><string>Cut off");
    broken.close();
    DIrir* environment = DIrir::instance();
    environment->setGrammarPath(folder.path());
    environment->initOnce();
    // The error text names the broken file, yet loading goes on: the valid C grammar still
    // registers next to plain text.
    QCOMPARE(environment->lastErrorText(),
             QStringLiteral("Error reading file %1:line 1: Premature end of document.").arg(broken.fileName()));
    QCOMPARE(environment->grammarManager()->scopeNames(), (QStringList{QStringLiteral("source.c"), QStringLiteral("text.plain")}));
}

void TestEditorEnvironment::commentDefinitionsPerLanguage_data()
{
    QTest::addColumn<QString>("scopes");
    QTest::addColumn<QStringList>("definitions");

    // Each row lists start and end markers in pairs; an empty end marks a line comment.
    QTest::addRow("c") << "source.c" << QStringList{"// ", "", "/*", "*/"};
    // An inner string scope must not hide the comment variables that source.c defines.
    QTest::addRow("c-inside-a-string") << "source.c string.quoted" << QStringList{"// ", "", "/*", "*/"};
    QTest::addRow("css") << "source.css" << QStringList{"/*", "*/"};
    QTest::addRow("php") << "source.php" << QStringList{"// ", "", "# ", "", "/*", "*/"};
    // Ruby's markers were once listed for JavaScript too, where they won.
    QTest::addRow("javascript") << "source.js" << QStringList{"// ", "", "/*", "*/"};
    QTest::addRow("ruby") << "source.ruby" << QStringList{"# ", "", "=begin", "=end"};
    QTest::addRow("html") << "text.html.basic" << QStringList{"<!-- ", " -->"};
    // Plain text has no start marker at all, so the loop stops at once and the list stays empty.
    QTest::addRow("plain-text") << "text.plain" << QStringList{};
}

void TestEditorEnvironment::commentDefinitionsPerLanguage()
{
    QFETCH(QString, scopes);
    QFETCH(QStringList, definitions);
    DIrir* environment = DIrir::instance();
    environment->initOnce();
    const QVector<TextScope*> path = environment->scopeManager()->scopePath(scopes);
    QStringList found;
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral("_%1").arg(n);
        const QString start = environment->dynamicVariables()->variable(QStringLiteral("TM_COMMENT_START") + suffix, path);
        if (start.isEmpty()) {
            break;
        }
        found << start << environment->dynamicVariables()->variable(QStringLiteral("TM_COMMENT_END") + suffix, path);
    }
    QCOMPARE(found, definitions);
}

void TestEditorEnvironment::toggleCommentUsesTheScopes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The second line keeps its indentation and gets the marker after it.
    QTest::addRow("line-comment-on-lines") << "toggle_comment" << "[int a;\n  int b;]\n" << "// [int a;\n  // int b;]\n";
    QTest::addRow("line-comment-off") << "toggle_comment" << "// int a;|\n" << "int a;|\n";
    // With a selection, the block markers wrap exactly the selected text.
    QTest::addRow("block-comment-around-selection") << "toggle_block_comment" << "int [a];" << "int /*[a]*/;";
    // Inside a block comment the lexer found, its markers go.
    QTest::addRow("block-comment-removed") << "toggle_block_comment" << "x /* y| */ z" << "x  y|  z";
    // Plain toggle_comment removes a multi-line block comment when the caret sits inside it.
    QTest::addRow("block-comment-over-lines-removed")
        << "toggle_comment" << "/* one\ntw|o\nthree */ int c;" << " one\ntw|o\nthree  int c;";
}

void TestEditorEnvironment::toggleCommentUsesTheScopes()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TextEditorController controller(nullptr);
    TextGrammar* grammar = cGrammar();
    QVERIFY(grammar);
    // Attaching the C grammar lets the lexer mark comment scopes that the commands inspect.
    controller.textDocument()->setLanguageGrammar(grammar);
    setMarkedText(&controller, before);
    // Each command must report success as well as produce the expected marked text.
    QVERIFY(controller.executeCommand(command));
    QCOMPARE(markedText(&controller), after);
}

void TestEditorEnvironment::plainTextHasNoComments()
{
    TextEditorController controller(nullptr);
    setMarkedText(&controller, QStringLiteral("[some text]"));
    // The command still reports success on plain text even though nothing changes.
    QVERIFY(controller.executeCommand(QStringLiteral("toggle_comment")));
    QCOMPARE(markedText(&controller), QStringLiteral("[some text]"));
    // No recorded changes proves the command left the document untouched rather than reverting an
    // edit.
    QCOMPARE(controller.textDocument()->textUndoStack()->changeCount(), 0);
}

QTEST_MAIN(TestEditorEnvironment)
#include "tst_editorenvironment.moc"
