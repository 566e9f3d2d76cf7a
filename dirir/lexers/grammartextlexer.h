#ifndef DIRIR_GRAMMARTEXTLEXER_H
#define DIRIR_GRAMMARTEXTLEXER_H

#include "dirir/lexers/textgrammarrule.h"
#include "dirir/lexers/textlexer.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVector>

#include <memory>

namespace dirir {

class GrammarMatch;
class GrammarRegExp;
class GrammarScanner;
class MultiLineScopedTextRange;
class ScopedTextRangeList;
class TextDocumentScopes;
class TextGrammar;
class TextGrammarManager;
class TextGrammarRule;
class TextScope;
class TextScopeManager;

/// Lexes a document with a grammar into its TextDocumentScopes, lazily: only
/// as far as somebody asks (ensureLexed), and after a change again from the
/// changed line on.
///
/// Every line is matched together with its newline (the last line gets one
/// added), since grammars end constructs at "\n" or "$". Each line starts in
/// the context of the multi-line ranges open there and gets a reference range
/// for each; the ranges a line opens or closes get references covering the
/// part of the line they hold.
///
/// Besides match and begin/end rules with their captures, it reads what
/// grammars written for other editors rely on: "\G" and "\A" anchors
/// (GrammarRegExp), "contentName", names with "$1" for a group's text,
/// captures whose text is lexed with patterns of their own, and includes of
/// "scope#rule".
///
/// Hostile grammars cannot hang it: an empty match that repeats at one
/// position, or a construct that opens and closes at one position, moves the
/// position on by a character; constructs nest at most maxContextDepth deep;
/// includes are followed at most maxIncludeDepth deep; and a search that
/// runs out of the engine's limits counts as no match (three failures give
/// the pattern up). errorText() tells what was met.
class GrammarTextLexer : public TextLexer
{
    Q_DECLARE_TR_FUNCTIONS(GrammarTextLexer)

public:
    /// Starts with the grammar manager's default grammar. The managers are
    /// not owned; without them nothing is lexed.
    GrammarTextLexer(TextDocumentScopes* scopes, TextScopeManager* scopeManager, TextGrammarManager* grammarManager);
    ~GrammarTextLexer() override;

    void textChanged(TextBufferChange change) override;
    void ensureLexed(int offset, int requiredOffset) override;

    /// Lexes line, which starts at *offset, in the current context and
    /// stores its list; *offset moves to the next line. True when the line
    /// opened or closed no multi-line range.
    bool lexLine(int line, int* offset);
    /// Lexes lineCount lines from fromLine, in the context open at its start;
    /// scopes after a line already lexed are forgotten first.
    void lexLines(int fromLine, int lineCount);

    TextGrammar* grammar() const;
    /// Null gives the manager's default grammar.
    void setGrammar(TextGrammar* grammar);
    /// The managers are going away: forget them and every scope.
    void detachManagers();

    /// What the lexing so far met that a grammar author should know (a
    /// pattern given up, nesting too deep); empty when nothing.
    QString errorText() const;

    static constexpr int maxContextDepth = 128;
    static constexpr int maxIncludeDepth = 64;
    /// Tokens that may start at one position without moving on.
    static constexpr int maxTokensWithoutProgress = 64;
    /// Captured texts lexed further inside captured texts.
    static constexpr int maxCaptureDepth = 8;
    /// Texts shorter than this are searched with all patterns of a context
    /// together; longer ones pattern by pattern, where remembering each
    /// pattern's last match pays off.
    static constexpr int scannerTextLimit = 1000;

private:
    struct Span;
    struct Frame;

    bool isReady() const;
    const QVector<TextGrammarRule*>& resolvedPatterns(TextGrammarRule* rule);
    void collectPatterns(TextGrammarRule* rule, int depth, QVector<TextGrammarRule*>& out,
                         QSet<const TextGrammarRule*>& seen);
    TextGrammarRule* resolveInclude(const TextGrammarRule* include) const;
    void internScopes(TextGrammarRule* rule);
    std::shared_ptr<GrammarRegExp> endRegExpFor(TextGrammarRule* rule, const GrammarMatch& begin);
    void runTokens(const Span& span, QVector<Frame>& frames, int from, int anchor);
    void applyCaptures(const Span& span, const GrammarMatch& match,
                       const QVector<TextGrammarRule::CaptureScope>& captures);
    /// fixed, or for a name that refers to groups, the scope with their texts.
    TextScope* scopeFor(TextScope* fixed, bool refersToGroups, const QString& name, const GrammarMatch& match);
    /// The patterns of rule searched together, or null.
    GrammarScanner* scannerFor(TextGrammarRule* rule);
    void noteProblem(const QString& text);

    TextDocumentScopes* m_scopes; ///< not owned; belongs to the same document
    TextScopeManager* m_scopeManager; ///< not owned; null once detached
    TextGrammarManager* m_grammarManager; ///< not owned; null once detached
    TextGrammar* m_grammar = nullptr; ///< not owned; belongs to the grammar manager
    /// The multi-line ranges open at the current position, the root range first.
    QVector<MultiLineScopedTextRange*> m_contextStack;
    /// The offset the context stack belongs to; -1 when it must be rebuilt.
    int m_stackOffset = -1;
    /// The scopes' removal count when the stack was last valid.
    quint64 m_stackRemovals = 0;
    /// The ranges opened and closed on the line being lexed.
    QVector<MultiLineScopedTextRange*> m_openedOnLine;
    QVector<MultiLineScopedTextRange*> m_closedOnLine;
    /// End expressions that refer back to the begin match, by their text.
    QHash<QString, std::shared_ptr<GrammarRegExp>> m_endCache;
    QStringList m_problems;
};

} // namespace dirir

#endif // DIRIR_GRAMMARTEXTLEXER_H
