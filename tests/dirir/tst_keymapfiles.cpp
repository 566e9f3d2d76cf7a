/*
 * Tests the JSON reader that accepts comments, and the key map loading built on it. JsonParser
 * must blank out comments without shifting offsets and report errors by line and column.
 * KeyMapParser reads an array of objects into TextEditorKeyMap bindings, skipping bad entries and
 * listing them in errorText(). TextKeyMapManager loads a folder of .json files, names each map
 * after its file with default.json as the unnamed map, and keeps the built-in bindings when
 * loading fails. init() creates a new temporary folder for every test and write() fills it, so
 * folder-loading tests see only the files they write.
 */
#include "dirir/io/jsonparser.h"
#include "dirir/io/keymapparser.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "dirir/keymaps/textkeymapmanager.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace dirir;

class TestKeyMapFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stripComments_data();
    void stripComments();
    void errorsTellTheLine_data();
    void errorsTellTheLine();
    void unterminatedCommentIsReported();
    void deviceIsOpenedAndClosed();
    void keyMapEntries();
    void badEntriesDoNotStopLaterBindings();
    void keyMapWithoutData_data();
    void keyMapWithoutData();
    void filesByName();
    void brokenDefaultFileFallsBackToBuiltIns();
    void missingFolderKeepsTheBuiltIns();
    void shippedDefaultFileHoldsTheBuiltInBindings();

private:
    bool write(const QString& name, const QByteArray& data);

    // Reset in cleanup(), which deletes the folder together with the files written into it.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestKeyMapFiles::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestKeyMapFiles::cleanup()
{
    folder.reset();
}

bool TestKeyMapFiles::write(const QString& name, const QByteArray& data)
{
    QFile file(folder->filePath(name));
    // Fails if the file cannot be opened or if fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void TestKeyMapFiles::stripComments_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    QTest::addRow("line-comment") << QByteArray("[1, // one\n2]") << QByteArray("[1,       \n2]");
    // Only "//x" becomes spaces. The carriage return stays with the line feed after it.
    QTest::addRow("line-comment-keeps-carriage-return") << QByteArray("1 //x\r\n2") << QByteArray("1    \r\n2");
    // Newlines inside a block comment are kept, so the lines after it keep their numbers.
    QTest::addRow("block-comment-over-lines") << QByteArray("[/* a\nb */1]") << QByteArray("[    \n    1]");
    QTest::addRow("slashes-in-string") << QByteArray("\"http://x\" // y") << QByteArray("\"http://x\"     ");
    // The escaped quote does not end the string, so "//b" is string content. Only the "//c" after
    // the closing quote is blanked.
    QTest::addRow("escaped-quote-in-string") << QByteArray("\"a\\\"//b\"//c") << QByteArray("\"a\\\"//b\"   ");
    // The escaped backslash ends before the quote, which ends the string.
    QTest::addRow("escaped-backslash-before-quote")
        << QByteArray("[\"C:\\\\\", // c\n1]") << QByteArray("[\"C:\\\\\",     \n1]");
    QTest::addRow("star-slash-outside-comment") << QByteArray("1 */ 2") << QByteArray("1 */ 2");
}

void TestKeyMapFiles::stripComments()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const QByteArray stripped = JsonParser::stripComments(input);
    QCOMPARE(stripped, output);
    // Comments are replaced, not removed, so every byte keeps its offset and error positions still
    // match the input.
    QCOMPARE(stripped.size(), input.size());
}

void TestKeyMapFiles::errorsTellTheLine_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // Lines count from 0 in errorLine() and from 1 in the message.
    QTest::addRow("first-line") << QByteArray("[1,,]") << 0 << QStringLiteral("illegal value @ line 1");
    QTest::addRow("after-comments") << QByteArray("[ // a comment\n/* a block\n comment */ 1,\n,]") << 3
                                    << QStringLiteral("illegal value @ line 4");
    // The error points at the line of "2", where a separator was expected after "1".
    QTest::addRow("missing-comma") << QByteArray("[\n1\n2]") << 2 << QStringLiteral("missing value separator @ line 3");
}

void TestKeyMapFiles::errorsTellTheLine()
{
    QFETCH(QByteArray, json);
    QFETCH(int, line);
    QFETCH(QString, message);
    JsonParser parser;
    QVERIFY(!parser.parseData(json));
    QCOMPARE(parser.errorLine(), line);
    QCOMPARE(parser.errorString(), message);
}

void TestKeyMapFiles::unterminatedCommentIsReported()
{
    JsonParser parser;
    QVERIFY(!parser.parseData("[1,\n2] /* a comment\nthat never ends"));
    QCOMPARE(parser.errorString(), QStringLiteral("comment not closed @ line 2"));
    QCOMPARE(parser.errorColumn(), 3);
}

void TestKeyMapFiles::deviceIsOpenedAndClosed()
{
    QByteArray data("{\"a\": [1, \"//\"]}");
    QBuffer buffer(&data);
    JsonParser parser;
    // parse() is given a closed buffer, opens it itself and closes it again when done. The "//"
    // inside the string survives as data.
    QVERIFY(parser.parse(&buffer));
    QVERIFY(!buffer.isOpen());
    QCOMPARE(parser.result(), QVariant(QVariantMap{{"a", QVariantList{1, "//"}}}));
    // A missing file makes parseFile fail with a non-empty error text.
    QVERIFY(!parser.parseFile(folder->filePath(QStringLiteral("missing.json"))));
    QVERIFY(!parser.errorText().isEmpty());
}

void TestKeyMapFiles::keyMapEntries()
{
    TextEditorKeyMap map;
    KeyMapParser parser;
    QVERIFY(parser.parseData("[ { \"context\": {\"anything\": 1},\n"
                             "    \"bindings\": [ {\"keys\": \"Ctrl+K,Ctrl+C\", \"command\": \"toggle_comment\"},\n"
                             "                   {\"keys\": \"copy\", \"command\": \"copy\"} ] } ]",
                             &map));
    QCOMPARE(parser.errorText(), QString());
    // "Ctrl+K,Ctrl+C" becomes a two-chord sequence. The "context" member does not stop the
    // bindings from loading.
    QCOMPARE(map.keySequenceForCommand(QStringLiteral("toggle_comment")), QKeySequence(QStringLiteral("Ctrl+K, Ctrl+C")));
    // The keys "copy" name the platform's standard Copy key rather than a literal sequence.
    QCOMPARE(map.keySequenceForCommand(QStringLiteral("copy")), QKeySequence(QKeySequence::Copy));
}

void TestKeyMapFiles::badEntriesDoNotStopLaterBindings()
{
    TextEditorKeyMap map;
    KeyMapParser parser;
    QVERIFY(parser.parseData("[ \"not an object\",\n"
                             "  { \"bindings\": [ {\"keys\": \"Ctrl+Nope+\", \"command\": \"copy\"},\n"
                             "                    {\"keys\": \"\", \"command\": \"cut\"},\n"
                             "                    {\"keys\": \"Ctrl+E\", \"command\": \"\"},\n"
                             "                    {\"keys\": \"Alt+W\", \"command\": \"sel_word\"} ] } ]",
                             &map));
    // Four entries are skipped: the non-object, the unparsable key sequence, the empty keys and
    // the empty command. Only the first two add error lines, and only Alt+W ends up bound.
    QCOMPARE(parser.errorText(), QStringLiteral("Expected object in keymap\nInvalid keysequence used Ctrl+Nope+\n"));
    QCOMPARE(map.bindingCount(), 1);
    QCOMPARE(map.keySequenceForCommand(QStringLiteral("sel_word")), QKeySequence(QStringLiteral("Alt+W")));
}

void TestKeyMapFiles::keyMapWithoutData_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    QTest::addRow("empty-array") << QByteArray("[]") << QStringLiteral("No data found!");
    QTest::addRow("object-not-array") << QByteArray("{\"bindings\": []}") << QStringLiteral("No data found!");
    QTest::addRow("not-json") << QByteArray("[\n{") << QStringLiteral("unterminated object @ line 2");
    QTest::addRow("nested-too-deep") << QByteArray(100000, '[') << QStringLiteral("too deeply nested document @ line 1");
    // A 1 MiB string is valid JSON but not an object. It is read as data but yields no key map.
    QTest::addRow("huge-string-value") << QByteArray("[\"") + QByteArray(1 << 20, 'x') + QByteArray("\"]")
                                       << QStringLiteral("Expected object in keymap\n");
}

void TestKeyMapFiles::keyMapWithoutData()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    TextEditorKeyMap map;
    KeyMapParser parser;
    // An array of something else is data, but no key map comes of it.
    const bool read = parser.parseData(json, &map);
    // Only the row whose array starts with a string counts as read. Empty arrays, objects and
    // parse errors all return false.
    QCOMPARE(read, json.startsWith("[\""));
    QCOMPARE(parser.errorText(), error);
    QCOMPARE(map.bindingCount(), 0);
}

void TestKeyMapFiles::filesByName()
{
    QVERIFY(write(QStringLiteral("default.json"), "[{\"bindings\": [{\"keys\": \"Ctrl+B\", \"command\": \"sel_all\"}]}]"));
    QVERIFY(write(QStringLiteral("vim.json"), "[{\"bindings\": [{\"keys\": \"Escape\", \"command\": \"sel_reset\"}]}]"));
    QVERIFY(write(QStringLiteral("notes.txt"), "not a key map"));
    TextKeyMapManager manager;
    QVERIFY(manager.loadDirectory(folder->path()));
    // default.json becomes the unnamed map and vim.json is listed as "vim". notes.txt adds no
    // name.
    QCOMPARE(manager.names(), (QStringList{QString(), QStringLiteral("vim")}));
    QCOMPARE(manager.get(QString())->bindingCount(), 1);
    QKeySequence::SequenceMatch match = QKeySequence::NoMatch;
    // findCommand also reports through match how well the keys matched. A single Escape matches
    // the "vim" binding exactly.
    QCOMPARE(manager.get(QStringLiteral("vim"))->findCommand(QKeySequence(Qt::Key_Escape), &match), QStringLiteral("sel_reset"));
    QCOMPARE(match, QKeySequence::ExactMatch);
}

void TestKeyMapFiles::brokenDefaultFileFallsBackToBuiltIns()
{
    QVERIFY(write(QStringLiteral("default.json"), "[ {\"bindings\": ]"));
    QVERIFY(write(QStringLiteral("other.json"), "[ {\"bindings\": ]"));
    TextKeyMapManager manager;
    // Both files are malformed, so loading fails and the error text names each file. The
    // default.json entry carries its parse error line.
    QVERIFY(!manager.loadDirectory(folder->path()));
    QVERIFY2(manager.lastErrorText().contains(QRegularExpression(QStringLiteral("default.json: .* @ line 1\n"))),
             qPrintable(manager.lastErrorText()));
    QVERIFY(manager.lastErrorText().contains(QLatin1String("other.json")));
    TextKeyMapManager builtIn;
    builtIn.loadDefaults();
    // The unnamed map falls back to as many bindings as the built-in defaults. "other" still
    // exists but has no bindings.
    QCOMPARE(manager.get(QString())->bindingCount(), builtIn.get(QString())->bindingCount());
    QCOMPARE(manager.get(QStringLiteral("other"))->bindingCount(), 0);
}

void TestKeyMapFiles::missingFolderKeepsTheBuiltIns()
{
    TextKeyMapManager manager;
    // A missing folder fails with its own message but leaves the built-in defaults, more than 60
    // bindings.
    QVERIFY(!manager.loadDirectory(folder->filePath(QStringLiteral("absent"))));
    QVERIFY(manager.lastErrorText().startsWith(QLatin1String("Key map folder not found")));
    QVERIFY(manager.get(QString())->bindingCount() > 60);
}

void TestKeyMapFiles::shippedDefaultFileHoldsTheBuiltInBindings()
{
    TextKeyMapManager fromFile;
    // The default.json shipped in the source tree must load without any error text.
    QVERIFY2(fromFile.loadFile(QStringLiteral(VELDRIN_SOURCE_DIR "/dirir/data/keymaps/default.json")),
             qPrintable(fromFile.lastErrorText()));
    QCOMPARE(fromFile.lastErrorText(), QString());
    TextKeyMapManager builtIn;
    builtIn.loadDefaults();
    const TextEditorKeyMap* file = fromFile.get(QString());
    const TextEditorKeyMap* defaults = builtIn.get(QString());
    QCOMPARE(file->bindingCount(), defaults->bindingCount());
    // Every built-in command must resolve to the same key sequence from the file as from
    // loadDefaults().
    for (const auto& binding : TextKeyMapManager::defaultBindings()) {
        QCOMPARE(file->keySequenceForCommand(binding.second), defaults->keySequenceForCommand(binding.second));
    }
}

QTEST_MAIN(TestKeyMapFiles)
#include "tst_keymapfiles.moc"
