#ifndef DIRIR_TEXTGRAMMARRULE_H
#define DIRIR_TEXTGRAMMARRULE_H

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

namespace dirir {

class GrammarRegExp;
class GrammarScanner;
class TextGrammar;
class TextScope;
class TextScopeManager;

/// One rule of a grammar: a match, a begin/end construct, a group of child
/// patterns or an include of other rules. Filled by the grammar reader; the
/// lexer adds what it derives on first use (interned scopes, the include
/// resolution, the compiled end expression).
class TextGrammarRule
{
public:
    enum Type {
        RootType = 0, ///< the grammar's root rule
        GroupType = 1, ///< only groups child patterns
        MatchType = 2, ///< "match"
        BeginEndType = 3, ///< "begin" and "end"
        IncludeType = 4, ///< "include"
    };

    TextGrammarRule(TextGrammar* grammar, int type, const QString& name = QString());
    virtual ~TextGrammarRule();

    TextGrammarRule(const TextGrammarRule&) = delete;
    TextGrammarRule& operator=(const TextGrammarRule&) = delete;

    /// Compiles the "match" or "begin" pattern into regExp.
    void setPattern(const QString& pattern);
    void appendPattern(std::unique_ptr<TextGrammarRule> rule);
    /// Whether the rule can match text (a match or begin/end rule with a
    /// valid pattern).
    bool isMatching() const;

    TextGrammar* grammar; ///< the owner; never null
    int type;
    /// The scope name given to the matched text; "$1" and "${1:/downcase}"
    /// stand for the text of a group of the match.
    QString name;
    /// For begin/end rules, the scope of the text between begin and end.
    QString contentName;
    /// From "match" or "begin"; null for other types.
    std::unique_ptr<GrammarRegExp> regExp;
    /// The "end" pattern text; compiled per begin match when it refers back.
    QString endPattern;
    /// Group number to scope name; for begin/end rules the begin captures.
    QMap<int, QString> captures;
    QMap<int, QString> endCaptures;
    /// Group number to the rules that lex the group's text further (a rule
    /// that only groups patterns).
    std::map<int, std::unique_ptr<TextGrammarRule>> capturePatterns;
    std::map<int, std::unique_ptr<TextGrammarRule>> endCapturePatterns;
    QString include;
    std::vector<std::unique_ptr<TextGrammarRule>> patterns;

    // What the lexer derives from the fields above, on first use.

    /// The scope manager scope and the capture scopes were interned with.
    const TextScopeManager* scopesInternedWith = nullptr;
    TextScope* scope = nullptr; ///< null for an empty name or one with group references
    TextScope* contentScope = nullptr; ///< null for an empty content name or one with group references
    /// The name or content name refers to groups of the match.
    bool nameRefersToGroups = false;
    bool contentNameRefersToGroups = false;
    /// A capture with its scope; the scope is null when the name refers to
    /// groups of the match and is made per match.
    struct CaptureScope
    {
        int group;
        TextScope* scope;
        QString name;
        /// Lexes the group's text further; null for none.
        TextGrammarRule* patterns;
    };
    /// Ascending by group; captures with neither a name nor patterns left out.
    QVector<CaptureScope> captureScopes;
    QVector<CaptureScope> endCaptureScopes;
    /// The matching rules tried inside this one, in order, includes
    /// followed; valid while resolvedGeneration is the grammar manager's.
    QVector<TextGrammarRule*> resolvedPatterns;
    quint64 resolvedGeneration = 0;
    bool resolved = false;
    /// resolvedPatterns searched together; null until needed or when the
    /// set cannot be built.
    std::unique_ptr<GrammarScanner> scanner;
    bool scannerBuilt = false;
    /// The end expression shared by every range the rule opens, when the end
    /// pattern has no back-references.
    std::shared_ptr<GrammarRegExp> sharedEnd;
    bool endChecked = false;
    bool endRefersBack = false;
};

} // namespace dirir

#endif // DIRIR_TEXTGRAMMARRULE_H
