/*
 * Checks the tmTheme path from file to screen. TmThemeParser turns plist data into a TextTheme
 * whose rules map a scope path to a QTextCharFormat. TextThemeManager loads a folder of theme
 * files by file name, falls back to a default theme on errors and signals when a name gets a new
 * theme. TextThemeStyler, reached through a controller's TextRenderer, turns a grammar's scopes
 * for one line into format ranges. Every test gets a fresh temporary folder and scope manager. The
 * styler tests instead use the shared managers of DIrir::instance(), which the controllers also
 * use.
 */
#include "dirir/dirir.h"
#include "dirir/io/tmthemeparser.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/models/textdocument.h"
#include "dirir/texteditorconfig.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthememanager.h"
#include "dirir/themes/textthemerule.h"
#include "dirir/themes/textthemestyler.h"
#include "dirir/views/textrenderer.h"
#include "grammartesthelpers.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <memory>

using namespace dirir;
using namespace grammartest;

class TestTextThemes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void laterRulesOverrideEarlierOnes();
    void themeFilesByName();
    void badThemeFilesStillGiveATheme_data();
    void badThemeFilesStillGiveATheme();
    void withoutThemeFolderNoFileIsLookedFor();
    void replacingAThemeTellsItsHolders();
    void stylerGivesFormatsForTheScopesOfALine();
    void stylerSurvivesThemesGoing();
    void shippedThemeReads();

private:
    // Writes data to "<name>.tmTheme" in the temporary folder and returns true only if the file
    // opened and every byte was written.
    bool writeTheme(const QString& name, const QByteArray& data);
    // Builds plist text for a theme called name, with the given rule dictionaries after a first
    // scope-less entry.
    static QByteArray themeFile(const QString& name, const QStringList& rules);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TextScopeManager> scopes;
};

void TestTextThemes::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    scopes = std::make_unique<TextScopeManager>();
}

void TestTextThemes::cleanup()
{
    scopes.reset();
    folder.reset();
}

QByteArray TestTextThemes::themeFile(const QString& name, const QStringList& rules)
{
    // The first settings entry has no scope and carries the theme-wide colours, background #102030
    // and foreground #E0E0E0. themeFilesByName expects that background back.
    QStringList settings{dict({{"settings", dict({{"background", str("#102030")}, {"foreground", str("#E0E0E0")}})}})};
    settings += rules;
    return plist(dict({{"name", str(name)}, {"settings", arr(settings)}})).toUtf8();
}

bool TestTextThemes::writeTheme(const QString& name, const QByteArray& data)
{
    QFile file(folder->filePath(name + QStringLiteral(".tmTheme")));
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void TestTextThemes::laterRulesOverrideEarlierOnes()
{
    TmThemeParser parser(*scopes);
    // The rules in file order are: comment (italic, #111111), comment.block (#222222 on #333333),
    // string (bold underline), and a second comment rule whose colour cannot be read.
    std::unique_ptr<TextTheme> theme = parser.parseData(themeFile(
        QStringLiteral("T"),
        {dict({{"scope", str("comment")}, {"settings", dict({{"foreground", str("#111111")}, {"fontStyle", str("italic")}})}}),
         dict({{"scope", str("comment.block")}, {"settings", dict({{"foreground", str("#222222")}, {"background", str("#333333")}})}}),
         dict({{"scope", str("string")}, {"settings", dict({{"fontStyle", str("bold underline")}})}}),
         dict({{"scope", str("comment")}, {"settings", dict({{"foreground", str("not a colour")}})}})}));
    QVERIFY(theme);
    // Properties combine attribute by attribute: both colours come from comment.block, italic
    // still comes from the plain comment rule, and no rule sets a weight.
    const QTextCharFormat block = theme->formatForScopes(scopes->scopePath(QStringLiteral("source.c comment.block.c")));
    QCOMPARE(block.foreground().color(), QColor(0x22, 0x22, 0x22));
    QCOMPARE(block.background().color(), QColor(0x33, 0x33, 0x33));
    QVERIFY(block.fontItalic());
    QVERIFY(!block.hasProperty(QTextFormat::FontWeight));
    // Only the comment rules match comment.line.c. The later rule's unreadable colour leaves
    // #111111 in place, and no background is set.
    const QTextCharFormat line = theme->formatForScopes(scopes->scopePath(QStringLiteral("source.c comment.line.c")));
    QCOMPARE(line.foreground().color(), QColor(0x11, 0x11, 0x11));
    QVERIFY(!line.hasProperty(QTextFormat::BackgroundBrush));
    const QTextCharFormat text = theme->formatForScopes(scopes->scopePath(QStringLiteral("source.c string.quoted")));
    QCOMPARE(text.fontWeight(), int(QFont::Bold));
    QCOMPARE(text.underlineStyle(), QTextCharFormat::SingleUnderline);
    QVERIFY(!text.hasProperty(QTextFormat::ForegroundBrush));
    // A scope path that no rule matches gives a format with no properties at all, not the
    // theme-wide colours.
    QVERIFY(theme->formatForScopes(scopes->scopePath(QStringLiteral("source.c"))).properties().isEmpty());
}

void TestTextThemes::themeFilesByName()
{
    // Files are looked up by base name, so "Night" finds the file whose theme calls itself "Night
    // Sky".
    QVERIFY(writeTheme(QStringLiteral("Night"), themeFile(QStringLiteral("Night Sky"), {})));
    QVERIFY(writeTheme(QStringLiteral("Day"), themeFile(QStringLiteral("Day"), {})));
    TextThemeManager manager(*scopes);
    manager.loadThemeDirectory(folder->path());
    QCOMPARE(manager.themeFiles().size(), 2);
    TextTheme* night = manager.themeByName(QStringLiteral("Night"));
    QCOMPARE(night->name, QStringLiteral("Night Sky"));
    QCOMPARE(night->background, QColor(0x10, 0x20, 0x30));
    // A second lookup returns the same object, so a theme is read once and then kept.
    QCOMPARE(manager.themeByName(QStringLiteral("Night")), night);
    QCOMPARE(manager.lastErrorText(), QString());
    // A reload forgets the themes read so far.
    QPointer<TextTheme> watched = night;
    // Reloading the folder deletes the themes already handed out, which the QPointer shows by
    // turning null. A later lookup reads the file again.
    manager.loadThemeDirectory(folder->path());
    QVERIFY(watched.isNull());
    QCOMPARE(manager.themeByName(QStringLiteral("Night"))->name, QStringLiteral("Night Sky"));
}

void TestTextThemes::badThemeFilesStillGiveATheme_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    // In the "missing" row no file is written. In each expected message, %1 stands for the full
    // path of Bad.tmTheme.
    QTest::addRow("missing") << QByteArray() << QStringLiteral("Error theme not found %1.");
    QTest::addRow("truncated") << QByteArray("<plist><dict><key>name</key>") << QStringLiteral("Error parsing theme %1:line 1: Premature end of document.");
    QTest::addRow("without-name") << plist(dict({{"settings", arr({})}})).toUtf8()
                                  << QStringLiteral("Error parsing theme %1:line 2: Name is empty. Cannot parse theme!");
}

void TestTextThemes::badThemeFilesStillGiveATheme()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    // Empty content means nothing is written, so the manager finds no file under that name.
    if (!content.isEmpty()) {
        QVERIFY(writeTheme(QStringLiteral("Bad"), content));
    }
    TextThemeManager manager(*scopes);
    manager.loadThemeDirectory(folder->path());
    TextTheme* theme = manager.themeByName(QStringLiteral("Bad"));
    QVERIFY(theme);
    // Every kind of failure still returns a rule-less "Default Theme". The same object is returned
    // again, so the fallback is kept under the requested name.
    QCOMPARE(theme->name, QStringLiteral("Default Theme"));
    QCOMPARE(theme->ruleCount(), 0);
    QCOMPARE(manager.lastErrorText(), error.arg(folder->path() + QStringLiteral("/Bad.tmTheme")));
    QCOMPARE(manager.themeByName(QStringLiteral("Bad")), theme);
}

void TestTextThemes::withoutThemeFolderNoFileIsLookedFor()
{
    // With no folder loaded, a lookup returns the default theme without setting any error text.
    // The default theme is black on white.
    TextThemeManager manager(*scopes);
    TextTheme* theme = manager.themeByName(QStringLiteral("Monokai"));
    QCOMPARE(theme->name, QStringLiteral("Default Theme"));
    QCOMPARE(manager.lastErrorText(), QString());
    QCOMPARE(manager.defaultTheme()->foreground, QColor(0, 0, 0));
    QCOMPARE(manager.defaultTheme()->background, QColor(255, 255, 255));
}

void TestTextThemes::replacingAThemeTellsItsHolders()
{
    TextThemeManager manager(*scopes);
    QSignalSpy changed(&manager, &TextThemeManager::themePointerChanged);
    auto first = std::make_unique<TextTheme>();
    QPointer<TextTheme> old = first.get();
    // Registering a name for the first time emits nothing. Replacing it emits themePointerChanged
    // with the name as argument 0 and the new theme as argument 2, and deletes the old theme.
    manager.registerTheme(QStringLiteral("A"), std::move(first));
    QCOMPARE(changed.size(), 0);
    auto second = std::make_unique<TextTheme>();
    TextTheme* replacement = second.get();
    manager.registerTheme(QStringLiteral("A"), std::move(second));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(changed.at(0).at(2).value<TextTheme*>(), replacement);
    QVERIFY(old.isNull());
    QCOMPARE(manager.themeByName(QStringLiteral("A")), replacement);
}

void TestTextThemes::stylerGivesFormatsForTheScopesOfALine()
{
    // The grammar has one rule that tags each run of digits as constant.numeric.
    TextGrammar* grammar =
        registerGrammar(language(QStringLiteral("source.s"), {matchRule(QStringLiteral("\\d+"), QStringLiteral("constant.numeric"))}));
    QVERIFY(grammar);
    TextEditorController controller(nullptr);
    TextDocument* document = controller.textDocument();
    // The theme name is set on the document's config before any theme of that name is registered.
    // The styler still ends up with it.
    document->config()->setThemeName(QStringLiteral("Numbers"));
    TmThemeParser parser(*DIrir::instance()->scopeManager());
    DIrir::instance()->themeManager()->registerTheme(
        QStringLiteral("Numbers"),
        parser.parseData(themeFile(QStringLiteral("Numbers"),
                                   {dict({{"scope", str("constant")}, {"settings", dict({{"foreground", str("#FF0000")}})}})})));
    // In "a 12 b 345" the digit runs start at 2 with length 2 and at 7 with length 3. The theme's
    // "constant" rule covers constant.numeric, so both runs get red.
    document->setText(QStringLiteral("a 12 b 345"));
    document->setLanguageGrammar(grammar);
    TextThemeStyler* styler = controller.textRenderer()->themeStyler();
    QCOMPARE(styler->theme()->name, QStringLiteral("Numbers"));
    const QVector<QTextLayout::FormatRange> formats = styler->formatsForLine(0);
    QCOMPARE(formats.size(), 2);
    QCOMPARE(formats.at(0).start, 2);
    QCOMPARE(formats.at(0).length, 2);
    QCOMPARE(formats.at(1).start, 7);
    QCOMPARE(formats.at(1).length, 3);
    QCOMPARE(formats.at(1).format.foreground().color(), QColor(Qt::red));

    // A theme of the same name replacing it is taken at once.
    QSignalSpy themeChanged(controller.textRenderer(), &TextRenderer::themeChanged);
    // Registering another theme under the same name makes the renderer emit themeChanged once, and
    // the styler then reports blue straight away.
    DIrir::instance()->themeManager()->registerTheme(
        QStringLiteral("Numbers"),
        parser.parseData(themeFile(QStringLiteral("Numbers 2"),
                                   {dict({{"scope", str("constant")}, {"settings", dict({{"foreground", str("#0000FF")}})}})})));
    QCOMPARE(themeChanged.size(), 1);
    QCOMPARE(styler->formatsForLine(0).at(0).format.foreground().color(), QColor(Qt::blue));
    // The renderer lays lines out with the formats.
    const auto layout = controller.textRenderer()->textLayoutForLine(0);
    QCOMPARE(layout->formats().size(), 2);
}

void TestTextThemes::stylerSurvivesThemesGoing()
{
    QVERIFY(writeTheme(QStringLiteral("Folder"), themeFile(QStringLiteral("Folder"), {})));
    TextEditorController controller(nullptr);
    controller.textDocument()->config()->setThemeName(QStringLiteral("Folder"));
    TextThemeManager* manager = DIrir::instance()->themeManager();
    // The theme comes from the folder through the shared manager, selected by the name in the
    // document config.
    manager->loadThemeDirectory(folder->path());
    TextThemeStyler* styler = controller.textRenderer()->themeStyler();
    QCOMPARE(styler->theme()->name, QStringLiteral("Folder"));
    // A reload deletes the theme under the styler's feet.
    manager->loadThemeDirectory(folder->path());
    QCOMPARE(styler->theme()->name, QStringLiteral("Folder"));
    manager->loadThemeDirectory(QString());
    // Once the shared environment is destroyed, the next check expects the styler to fall back to
    // a default theme that gives no formats for the line.
    DIrir::destroy();
    // Without an environment the styler keeps a theme of its own.
    QCOMPARE(styler->theme()->name, QStringLiteral("Default Theme"));
    QVERIFY(styler->formatsForLine(0).isEmpty());
}

void TestTextThemes::shippedThemeReads()
{
    TmThemeParser parser(*scopes);
    // Parses the Monokai file shipped in the source tree. On failure the parser's errorText
    // becomes the test message.
    std::unique_ptr<TextTheme> theme = parser.parseFile(QStringLiteral(VELDRIN_SOURCE_DIR "/dirir/data/themes/Monokai.tmTheme"));
    QVERIFY2(theme, qPrintable(parser.errorText()));
    QCOMPARE(theme->name, QStringLiteral("Monokai"));
    QVERIFY(theme->ruleCount() > 10);
    const QTextCharFormat comment = theme->formatForScopes(scopes->scopePath(QStringLiteral("source.c comment.block.c")));
    QVERIFY(comment.foreground().color().isValid());
    QVERIFY(comment.fontItalic());
    // This is a dark theme: its background is darker than its foreground.
    QVERIFY(theme->background.lightness() < theme->foreground.lightness());
}

QTEST_MAIN(TestTextThemes)
#include "tst_textthemes.moc"
