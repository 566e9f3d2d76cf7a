#ifndef DIRIR_TMTHEMEPARSER_H
#define DIRIR_TMTHEMEPARSER_H

#include "dirir/io/baseplistparser.h"

#include <QColor>

#include <memory>

class QIODevice;

namespace dirir {

class TextScopeManager;
class TextTheme;

/// Reads a tmTheme file (an XML property list) into a TextTheme: the entry
/// of "settings" without name and scope holds the general colours, every
/// other entry becomes a rule. A file that cannot be read, is no property
/// list or has no name gives no theme, and errorText() says why.
class TmThemeParser : public BasePListParser
{
    Q_DECLARE_TR_FUNCTIONS(TmThemeParser)

public:
    /// Rule selectors are interned in scopeManager.
    explicit TmThemeParser(TextScopeManager& scopeManager);
    ~TmThemeParser() override;

    std::unique_ptr<TextTheme> parseFile(const QString& path);
    std::unique_ptr<TextTheme> parse(QIODevice* device);
    /// The bytes of a tmTheme file.
    std::unique_ptr<TextTheme> parseData(const QByteArray& data);

    /// "#RRGGBBAA" (alpha last, as themes write it), or any form
    /// QColor::setNamedColor() reads ("#RGB", "#RRGGBB", "#AARRGGBB", colour
    /// names); anything else gives an invalid colour.
    static QColor parseColor(const QString& text);

private:
    std::unique_ptr<TextTheme> parseTheme(const QVariant& value);
    void parseSettings(TextTheme* theme, const QVariantList& list);
    void parseGeneralSettings(TextTheme* theme, const QVariantHash& settings);

    TextScopeManager& m_scopeManager;
};

} // namespace dirir

#endif // DIRIR_TMTHEMEPARSER_H
