#ifndef DIRIR_TMLANGUAGEPARSER_H
#define DIRIR_TMLANGUAGEPARSER_H

#include "dirir/io/baseplistparser.h"

#include <QStringList>

#include <memory>

class QIODevice;

namespace dirir {

class TextGrammar;
class TextGrammarRule;

/// Reads a tmLanguage file (an XML property list) into a TextGrammar: its
/// "name", "scopeName", "fileTypes", top-level "patterns" and "repository".
///
/// A file that cannot be read, is no property list, or lacks a name or scope
/// name gives no grammar and errorText() says why. Problems that leave the
/// rest usable (a pattern that does not compile, a value of the wrong kind)
/// are listed in warnings(); such a rule never matches.
class TmLanguageParser : public BasePListParser
{
    Q_DECLARE_TR_FUNCTIONS(TmLanguageParser)

public:
    TmLanguageParser();
    ~TmLanguageParser() override;

    std::unique_ptr<TextGrammar> parseFile(const QString& path);
    std::unique_ptr<TextGrammar> parse(QIODevice* device);
    /// The bytes of a tmLanguage file.
    std::unique_ptr<TextGrammar> parseData(const QByteArray& data);
    QStringList warnings() const;

private:
    std::unique_ptr<TextGrammar> parseLanguage(const QVariant& value);
    void parsePatterns(TextGrammarRule* rule, const QVariant& list, const QString& where);
    std::unique_ptr<TextGrammarRule> parseRule(TextGrammar* grammar, const QVariant& value, const QString& where);
    void parseCaptures(TextGrammarRule* rule, const QVariant& captures, bool endCaptures, const QString& where);
    QString textValue(const QVariantHash& hash, const QString& key, const QString& where);
    void checkPattern(const TextGrammarRule* rule, const QString& where);
    void warn(const QString& text);

    QStringList m_warnings;
};

} // namespace dirir

#endif // DIRIR_TMLANGUAGEPARSER_H
