/*
 * Builds a TextGrammar from a tmLanguage property list. readRoot reads the file into nested
 * QVariants and hands the root to parseLanguage, which needs a name and scope name. It then walks
 * the top-level patterns and the repository through parseRule, parsePatterns and parseCaptures,
 * which call one another recursively. A rule is added to its parent only when it could be made.
 * Per-rule problems go through warn into m_warnings, while a missing name or scope raises an error
 * so that no grammar is returned.
 */
#include "dirir/io/tmlanguageparser.h"

#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/textgrammar.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

namespace dirir {

namespace {

// A broken file could repeat one problem thousands of times.
constexpr int warningLimit = 50;

} // namespace

TmLanguageParser::TmLanguageParser() = default;

TmLanguageParser::~TmLanguageParser() = default;

QStringList TmLanguageParser::warnings() const
{
    return m_warnings;
}

std::unique_ptr<TextGrammar> TmLanguageParser::parseFile(const QString& path)
{
    const std::unique_ptr<QFile> file = openFile(path);
    return file ? parse(file.get()) : nullptr;
}

std::unique_ptr<TextGrammar> TmLanguageParser::parseData(const QByteArray& data)
{
    return parse(openData(data).get());
}

std::unique_ptr<TextGrammar> TmLanguageParser::parse(QIODevice* device)
{
    // Warnings from an earlier file are dropped, so warnings() only describes the last parse.
    m_warnings.clear();
    return readRoot<TextGrammar>(device, [this](const QVariant& root) { return parseLanguage(root); });
}

std::unique_ptr<TextGrammar> TmLanguageParser::parseLanguage(const QVariant& value)
{
    const QVariantHash hash = value.toHash();
    const QString name = hash.value(QStringLiteral("name")).toString();
    const QString scopeName = hash.value(QStringLiteral("scopeName")).toString();
    if (name.isEmpty() || scopeName.isEmpty()) {
        // raiseError stops reading; readRoot then returns null and errorText() carries this
        // message.
        raiseError(QStringLiteral("Name or scope is empty. Cannot parse language!"));
        return nullptr;
    }
    auto grammar = std::make_unique<TextGrammar>(scopeName, name);
    // Top-level patterns hang off the grammar's root rule, with paths "patterns[0]", "patterns[1]"
    // and so on.
    parsePatterns(grammar->rootRule.get(), hash.value(QStringLiteral("patterns")), QStringLiteral("patterns"));
    const QVariant repository = hash.value(QStringLiteral("repository"));
    if (repository.isValid() && repository.type() != QVariant::Hash) {
        warn(tr("%1 is not a dictionary").arg(QStringLiteral("repository")));
    }
    // A repository of the wrong kind is warned about and then read as empty; being a hash, its
    // rules and their warnings come in no fixed order.
    const QVariantHash rules = repository.toHash();
    for (auto it = rules.constBegin(); it != rules.constEnd(); ++it) {
        if (std::unique_ptr<TextGrammarRule> rule = parseRule(grammar.get(), it.value(), QLatin1Char('#') + it.key())) {
            grammar->addRepositoryRule(it.key(), std::move(rule));
        }
    }
    const QVariant fileTypes = hash.value(QStringLiteral("fileTypes"));
    if (fileTypes.isValid() && fileTypes.type() != QVariant::List) {
        warn(tr("%1 is not an array").arg(QStringLiteral("fileTypes")));
    }
    grammar->fileTypes = fileTypes.toStringList();
    return grammar;
}

void TmLanguageParser::parsePatterns(TextGrammarRule* rule, const QVariant& list, const QString& where)
{
    // An absent list is normal and silent; only a present value that is not an array is warned
    // about.
    if (!list.isValid()) {
        return;
    }
    if (list.type() != QVariant::List) {
        warn(tr("%1 is not an array").arg(where));
        return;
    }
    const QVariantList entries = list.toList();
    for (int i = 0; i < entries.size(); ++i) {
        // Children get paths such as "#block.patterns[2]", built from the parent's path and the
        // index; a child that is not a dictionary is skipped with a warning.
        if (std::unique_ptr<TextGrammarRule> child =
                parseRule(rule->grammar, entries.at(i), QStringLiteral("%1[%2]").arg(where).arg(i))) {
            rule->appendPattern(std::move(child));
        }
    }
}

std::unique_ptr<TextGrammarRule> TmLanguageParser::parseRule(TextGrammar* grammar, const QVariant& value,
                                                             const QString& where)
{
    if (value.type() != QVariant::Hash) {
        warn(tr("Rule %1 is not a dictionary").arg(where));
        return nullptr;
    }
    const QVariantHash hash = value.toHash();
    // textValue warns and gives an empty string for a non-string value, so a "match" given as a
    // number falls through to the next kind of rule.
    const QString match = textValue(hash, QStringLiteral("match"), where);
    const QString include = textValue(hash, QStringLiteral("include"), where);
    const QString begin = textValue(hash, QStringLiteral("begin"), where);
    const QString name = textValue(hash, QStringLiteral("name"), where);
    const QString patterns = where + QStringLiteral(".patterns");

    std::unique_ptr<TextGrammarRule> rule;
    // The first non-empty key decides the kind: "match" beats "include", and "include" beats a
    // rule without "begin"; a rule with both match and begin becomes a match rule and its begin is
    // ignored.
    if (!match.isEmpty()) {
        rule = std::make_unique<TextGrammarRule>(grammar, TextGrammarRule::MatchType, name);
        rule->setPattern(match);
        checkPattern(rule.get(), where);
        parseCaptures(rule.get(), hash.value(QStringLiteral("captures")), false, where);
    } else if (!include.isEmpty()) {
        rule = std::make_unique<TextGrammarRule>(grammar, TextGrammarRule::IncludeType);
        rule->include = include;
    } else if (begin.isEmpty()) {
        rule = std::make_unique<TextGrammarRule>(grammar, TextGrammarRule::GroupType, name);
        parsePatterns(rule.get(), hash.value(QStringLiteral("patterns")), patterns);
    } else {
        rule = std::make_unique<TextGrammarRule>(grammar, TextGrammarRule::BeginEndType, name);
        rule->contentName = textValue(hash, QStringLiteral("contentName"), where);
        rule->setPattern(begin);
        checkPattern(rule.get(), where);
        if (!hash.contains(QStringLiteral("end"))) {
            warn(tr("Rule %1 has a begin but no end").arg(where));
        }
        rule->endPattern = textValue(hash, QStringLiteral("end"), where);
        // The expression finds a backslash followed by a digit, as in "\1"; such an end pattern
        // refers to groups of the begin match and is not compiled here.
        if (!rule->endPattern.contains(QRegularExpression(QStringLiteral("\\\\\\d")))) {
            const GrammarRegExp end(rule->endPattern);
            if (!end.isValid()) {
                warn(tr("End pattern of rule %1 does not compile: %2").arg(where, end.errorString()));
            }
        }
        parsePatterns(rule.get(), hash.value(QStringLiteral("patterns")), patterns);
        // "captures" serves both ends; the specific keys win.
        if (hash.contains(QStringLiteral("captures"))) {
            parseCaptures(rule.get(), hash.value(QStringLiteral("captures")), false, where);
            parseCaptures(rule.get(), hash.value(QStringLiteral("captures")), true, where);
        }
        // Example: "captures" {1: a, 2: b} with "beginCaptures" {1: c} leaves begin captures {1:
        // c, 2: b} and end captures {1: a, 2: b}, since a later insert replaces the same group
        // number.
        if (hash.contains(QStringLiteral("beginCaptures"))) {
            parseCaptures(rule.get(), hash.value(QStringLiteral("beginCaptures")), false, where);
        }
        if (hash.contains(QStringLiteral("endCaptures"))) {
            parseCaptures(rule.get(), hash.value(QStringLiteral("endCaptures")), true, where);
        }
    }
    return rule;
}

void TmLanguageParser::parseCaptures(TextGrammarRule* rule, const QVariant& captures, bool endCaptures,
                                     const QString& where)
{
    if (!captures.isValid()) {
        return;
    }
    if (captures.type() != QVariant::Hash) {
        warn(tr("Captures of rule %1 are not a dictionary").arg(where));
        return;
    }
    const QVariantHash hash = captures.toHash();
    // Selects which side to fill; entries already there for other groups are kept, while the same
    // group is replaced.
    QMap<int, QString>& map = endCaptures ? rule->endCaptures : rule->captures;
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it) {
        bool ok = false;
        const int group = it.key().toInt(&ok);
        // Keys are group numbers as text: "0" and "3" pass, while "x" or "-1" is warned about and
        // skipped.
        if (!ok || group < 0) {
            warn(tr("Capture %1 of rule %2 is not a group number").arg(it.key(), where));
            continue;
        }
        // A capture that is not a dictionary reads as empty and still records its group, with an
        // empty name.
        const QVariantHash capture = it.value().toHash();
        map.insert(group, capture.value(QStringLiteral("name")).toString());
        const QVariant patterns = capture.value(QStringLiteral("patterns"));
        if (patterns.isValid()) {
            // A capture's nested patterns go into an unnamed group rule stored by group number,
            // replacing any earlier one for that group.
            auto rules = std::make_unique<TextGrammarRule>(rule->grammar, TextGrammarRule::GroupType);
            parsePatterns(rules.get(), patterns, QStringLiteral("%1.captures.%2.patterns").arg(where, it.key()));
            (endCaptures ? rule->endCapturePatterns : rule->capturePatterns)[group] = std::move(rules);
        }
    }
}

QString TmLanguageParser::textValue(const QVariantHash& hash, const QString& key, const QString& where)
{
    const QVariant value = hash.value(key);
    // An absent key gives an empty string without a warning; only a present value of another kind
    // warns.
    if (value.isValid() && value.type() != QVariant::String) {
        warn(tr("%1 of rule %2 is not a string").arg(key, where));
        return QString();
    }
    return value.toString();
}

void TmLanguageParser::checkPattern(const TextGrammarRule* rule, const QString& where)
{
    if (!rule->regExp->isValid()) {
        warn(tr("Pattern of rule %1 does not compile: %2").arg(where, rule->regExp->errorString()));
    }
}

void TmLanguageParser::warn(const QString& text)
{
    // Past 50 warnings, further ones are dropped without a trace, so the list does not show how
    // many were lost.
    if (m_warnings.size() < warningLimit) {
        m_warnings << text;
    }
}

} // namespace dirir
