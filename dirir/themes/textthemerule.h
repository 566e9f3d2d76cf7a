#ifndef DIRIR_TEXTTHEMERULE_H
#define DIRIR_TEXTTHEMERULE_H

#include <QColor>
#include <QString>

#include <memory>

namespace dirir {

class TextScopeManager;
class TextScopeSelector;

/// One styled entry of a theme: the text whose scopes its selector matches
/// gets its colours (when valid) and font style.
class TextThemeRule
{
public:
    TextThemeRule(const QString& name, const QString& scope, const QColor& foreground, const QColor& background,
                  bool bold, bool italic, bool underline, TextScopeManager& scopeManager);
    virtual ~TextThemeRule();

    TextThemeRule(const TextThemeRule&) = delete;
    TextThemeRule& operator=(const TextThemeRule&) = delete;

    QString name;
    std::unique_ptr<TextScopeSelector> selector; ///< never null
    QColor foreground; ///< invalid when not given
    QColor background; ///< invalid when not given
    bool bold;
    bool italic;
    bool underline;
};

} // namespace dirir

#endif // DIRIR_TEXTTHEMERULE_H
