/*
 * Builds a theme rule, turning its scope text into a selector that the rule owns and that is bound
 * to the given scope manager.
 */
#include "dirir/themes/textthemerule.h"

#include "dirir/lexers/textscopeselector.h"

namespace dirir {

TextThemeRule::TextThemeRule(const QString& name, const QString& scope, const QColor& foreground,
                             const QColor& background, bool bold, bool italic, bool underline,
                             TextScopeManager& scopeManager)
    : name(name)
    , selector(std::make_unique<TextScopeSelector>(scope, scopeManager))
    , foreground(foreground)
    , background(background)
    , bold(bold)
    , italic(italic)
    , underline(underline)
{
}

// This is defined here, where TextScopeSelector is a complete type, so the unique_ptr can delete
// it.
TextThemeRule::~TextThemeRule() = default;

} // namespace dirir
