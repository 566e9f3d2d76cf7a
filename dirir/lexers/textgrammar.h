#ifndef DIRIR_TEXTGRAMMAR_H
#define DIRIR_TEXTGRAMMAR_H

#include "dirir/lexers/textgrammarrule.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace dirir {

/// The rules of one language, as read from a tmLanguage file (or the
/// built-in plain text), registered under its scope name.
class TextGrammar
{
public:
    /// Creates the root rule, named with the scope name.
    TextGrammar(const QString& scopeName, const QString& name);
    virtual ~TextGrammar();

    TextGrammar(const TextGrammar&) = delete;
    TextGrammar& operator=(const TextGrammar&) = delete;

    /// The rule of that repository name, or null.
    TextGrammarRule* repositoryRule(const QString& name) const;
    /// Registers rule under name, replacing an earlier one of that name.
    void addRepositoryRule(const QString& name, std::unique_ptr<TextGrammarRule> rule);

    QString scopeName; ///< the key it is registered under ("text.plain")
    QString name; ///< the display name ("Plain Text")
    std::unique_ptr<TextGrammarRule> rootRule; ///< never null
    std::map<QString, std::unique_ptr<TextGrammarRule>> repository;
    QStringList fileTypes;
};

} // namespace dirir

#endif // DIRIR_TEXTGRAMMAR_H
