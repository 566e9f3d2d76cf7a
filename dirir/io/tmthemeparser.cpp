/*
 * Builds a TextTheme from a tmTheme property list. readRoot reads the file into QVariants and
 * passes the root to parseTheme, which requires a name and then walks "settings". Entries without
 * name and scope set theme-wide colours and options through parseGeneralSettings. Every other
 * entry becomes a TextThemeRule, handed to the theme together with the shared scope manager. Every
 * colour goes through parseColor, which also reads the alpha-last form used in theme files.
 */
#include "dirir/io/tmthemeparser.h"

#include "dirir/themes/texttheme.h"
#include "dirir/themes/textthemerule.h"

#include <QBuffer>
#include <QFile>

namespace dirir {

TmThemeParser::TmThemeParser(TextScopeManager& scopeManager)
    : m_scopeManager(scopeManager)
{
}

TmThemeParser::~TmThemeParser() = default;

std::unique_ptr<TextTheme> TmThemeParser::parseFile(const QString& path)
{
    const std::unique_ptr<QFile> file = openFile(path);
    return file ? parse(file.get()) : nullptr;
}

std::unique_ptr<TextTheme> TmThemeParser::parseData(const QByteArray& data)
{
    return parse(openData(data).get());
}

std::unique_ptr<TextTheme> TmThemeParser::parse(QIODevice* device)
{
    return readRoot<TextTheme>(device, [this](const QVariant& root) { return parseTheme(root); });
}

QColor TmThemeParser::parseColor(const QString& text)
{
    QColor color;
    // Example: "#11223344" becomes "#44112233", that is red 0x11, green 0x22, blue 0x33 and alpha
    // 0x44; any nine-character text is rearranged this way.
    if (text.size() == 9) {
        // "#RRGGBBAA" to Qt's "#AARRGGBB".
        color.setNamedColor(QLatin1Char('#') + text.right(2) + text.mid(1, 6));
    } else {
        color.setNamedColor(text);
    }
    return color;
}

std::unique_ptr<TextTheme> TmThemeParser::parseTheme(const QVariant& value)
{
    const QVariantHash hash = value.toHash();
    const QString name = hash.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) {
        // raiseError makes readRoot return no theme and puts this message in errorText().
        raiseError(QStringLiteral("Name is empty. Cannot parse theme!"));
        return nullptr;
    }
    auto theme = std::make_unique<TextTheme>();
    theme->name = name;
    theme->uuid = hash.value(QStringLiteral("uuid")).toString();
    // A missing or non-array "settings" gives an empty list, so the theme gets no rules and no
    // general colours from the file.
    parseSettings(theme.get(), hash.value(QStringLiteral("settings")).toList());
    return theme;
}

void TmThemeParser::parseSettings(TextTheme* theme, const QVariantList& list)
{
    for (const QVariant& entry : list) {
        const QVariantHash hash = entry.toHash();
        const QString name = hash.value(QStringLiteral("name")).toString();
        const QString scope = hash.value(QStringLiteral("scope")).toString();
        const QVariantHash settings = hash.value(QStringLiteral("settings")).toHash();
        // More than one such entry is allowed; each one is applied over the one before.
        if (name.isEmpty() && scope.isEmpty()) {
            parseGeneralSettings(theme, settings);
            continue;
        }
        // These are substring tests: "bold italic" sets both flags, and an absent fontStyle sets
        // none.
        const QString fontStyle = settings.value(QStringLiteral("fontStyle")).toString();
        // A missing foreground or background reaches the rule as an invalid QColor, since
        // parseColor of an empty string gives one.
        theme->giveRule(std::make_unique<TextThemeRule>(
            name, scope, parseColor(settings.value(QStringLiteral("foreground")).toString()),
            parseColor(settings.value(QStringLiteral("background")).toString()),
            fontStyle.contains(QLatin1String("bold")), fontStyle.contains(QLatin1String("italic")),
            fontStyle.contains(QLatin1String("underline")), m_scopeManager));
    }
}

void TmThemeParser::parseGeneralSettings(TextTheme* theme, const QVariantHash& settings)
{
    // Pointer-to-member tables let one loop handle every key; a further theme colour needs only a
    // row here.
    const struct
    {
        const char* key;
        QColor TextTheme::*field;
    } colors[] = {
        {"background", &TextTheme::background},
        {"caret", &TextTheme::caret},
        {"foreground", &TextTheme::foreground},
        {"invisibles", &TextTheme::invisibles},
        {"lineHighlight", &TextTheme::lineHighlight},
        {"selection", &TextTheme::selection},
        {"findHighlight", &TextTheme::findHighlight},
        {"findHighlightForeground", &TextTheme::findHighlightForeground},
        {"selectionBorder", &TextTheme::selectionBorder},
        {"activeGuide", &TextTheme::activeGuide},
        {"bracketsForeground", &TextTheme::bracketsForeground},
        {"bracketContentsForeground", &TextTheme::bracketContentsForeground},
    };
    for (const auto& color : colors) {
        const QString key = QLatin1String(color.key);
        // An unreadable colour keeps the one before, so that the editor
        // never paints with an invalid colour where it needs one.
        const QColor parsed = parseColor(settings.value(key).toString());
        if (settings.contains(key) && parsed.isValid()) {
            theme->*color.field = parsed;
        }
    }
    const struct
    {
        const char* key;
        QString TextTheme::*field;
    } options[] = {
        {"bracketsOptions", &TextTheme::bracketsOptions},
        {"bracketContentsOptions", &TextTheme::bracketContentsOptions},
        {"tagsOptions", &TextTheme::tagsOptions},
    };
    // Options are copied as text only when their key is present, so a later general entry without
    // them keeps the earlier values.
    for (const auto& option : options) {
        const QString key = QLatin1String(option.key);
        if (settings.contains(key)) {
            theme->*option.field = settings.value(key).toString();
        }
    }
    // The editor paints the background over nothing: a translucent one is
    // composed over black.
    QColor& background = theme->background;
    // Example: "#FF000080" reads as red with alpha 128/255, about 0.5. Each channel is multiplied
    // by alpha, giving opaque dark red near #800000. An opaque background is left as it is.
    if (background.isValid() && background.alphaF() < 1.0) {
        const qreal alpha = background.alphaF();
        background.setRgbF(background.redF() * alpha, background.greenF() * alpha, background.blueF() * alpha, 1.0);
    }
}

} // namespace dirir
