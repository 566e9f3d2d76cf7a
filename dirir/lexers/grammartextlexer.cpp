#include "dirir/lexers/grammartextlexer.h"

#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/multilinescopedtextrange.h"
#include "dirir/lexers/multilinescopedtextrangereference.h"
#include "dirir/lexers/multilinescopedtextrangeset.h"
#include "dirir/lexers/scopedtextrangelist.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/models/textdocument.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace dirir {

namespace {

// Numbers every line pass of every lexer, so that a pattern's remembered
// search is never taken for a search of another line.
quint64 linePassCounter = 0;

// End expressions that refer back are compiled per begin text; a text with
// ever new begin texts must not grow the cache without end.
constexpr int endCacheLimit = 1024;

int nextCharacter(const QChar* text, int length, int offset)
{
    if (offset + 1 < length && text[offset].isHighSurrogate() && text[offset + 1].isLowSurrogate()) {
        return offset + 2;
    }
    return offset + 1;
}

QString shortened(const QString& text)
{
    constexpr int limit = 80;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("...");
}

} // namespace

GrammarTextLexer::GrammarTextLexer(TextDocumentScopes* scopes, TextScopeManager* scopeManager,
                                   TextGrammarManager* grammarManager)
    : m_scopes(scopes)
    , m_scopeManager(scopeManager)
    , m_grammarManager(grammarManager)
{
    setGrammar(nullptr);
}

GrammarTextLexer::~GrammarTextLexer() = default;

TextGrammar* GrammarTextLexer::grammar() const
{
    return m_grammar;
}

void GrammarTextLexer::setGrammar(TextGrammar* grammar)
{
    if (!grammar && m_grammarManager) {
        grammar = m_grammarManager->defaultGrammar();
    }
    m_grammar = grammar;
    m_problems.clear();
    m_endCache.clear();
    m_contextStack.clear();
    m_stackOffset = -1;
    if (m_scopeManager && m_grammar) {
        TextGrammarRule* root = m_grammar->rootRule.get();
        m_scopes->setRoot(root->name.isEmpty() ? nullptr : m_scopeManager->scope(root->name), root);
    } else {
        m_scopes->setRoot(nullptr, nullptr);
    }
}

void GrammarTextLexer::detachManagers()
{
    m_scopeManager = nullptr;
    m_grammarManager = nullptr;
    m_grammar = nullptr;
    m_contextStack.clear();
    m_stackOffset = -1;
    m_endCache.clear();
    m_scopes->clear();
}

QString GrammarTextLexer::errorText() const
{
    return m_problems.join(QLatin1Char('\n'));
}

bool GrammarTextLexer::isReady() const
{
    return m_scopeManager && m_grammar;
}

void GrammarTextLexer::noteProblem(const QString& text)
{
    constexpr int limit = 20;
    if (m_problems.size() < limit && !m_problems.contains(text)) {
        m_problems << text;
    }
}

void GrammarTextLexer::textChanged(TextBufferChange change)
{
    TextDocument* document = m_scopes->textDocument();
    m_scopes->removeScopesAfter(document->offsetFromLine(std::min(change.line(), document->lineCount() - 1)));
}

void GrammarTextLexer::ensureLexed(int offset, int requiredOffset)
{
    Q_UNUSED(offset)
    if (!isReady()) {
        return;
    }
    TextDocument* document = m_scopes->textDocument();
    const int length = document->length();
    const int required = std::clamp(requiredOffset, 0, length);
    const int lexed = std::min(m_scopes->lastScopedOffset(), length);
    const int requiredLine = document->lineFromOffset(required);
    if (required <= lexed && m_scopes->lineRanges(requiredLine)) {
        return;
    }
    const int fromLine = document->lineFromOffset(lexed);
    lexLines(fromLine, requiredLine - fromLine + 1);
}

void GrammarTextLexer::lexLines(int fromLine, int lineCount)
{
    if (!isReady()) {
        return;
    }
    TextDocument* document = m_scopes->textDocument();
    const int lines = document->lineCount();
    // Lines can only be lexed in the context of the lines before them.
    const int firstUnlexed = document->lineFromOffset(std::min(m_scopes->lastScopedOffset(), document->length()));
    if (fromLine > firstUnlexed) {
        lineCount += fromLine - firstUnlexed;
        fromLine = firstUnlexed;
    }
    fromLine = std::clamp(fromLine, 0, lines - 1);
    lineCount = std::min(lineCount, lines - fromLine);
    if (lineCount <= 0) {
        return;
    }
    int offset = document->offsetFromLine(fromLine);
    // Lexing a line again would add its multi-line ranges a second time.
    if (offset < m_scopes->lastScopedOffset() || m_scopes->lineRanges(fromLine)) {
        m_scopes->removeScopesAfter(offset);
    }
    if (m_stackOffset != offset || m_stackRemovals != m_scopes->removalCount()) {
        m_contextStack = m_scopes->contextAt(offset);
    }
    bool structureChanged = false;
    for (int i = 0; i < lineCount; ++i) {
        structureChanged |= !lexLine(fromLine + i, &offset);
    }
    m_stackOffset = offset;
    m_stackRemovals = m_scopes->removalCount();
    if (offset >= m_scopes->lastScopedOffset() || structureChanged) {
        m_scopes->setLastScopedOffset(offset);
    }
}

// One line: the context's end expression and the context rule's patterns
// (includes resolved once per rule) are searched from the current position;
// the leftmost match wins, the end expression on a tie, then the earlier
// pattern. Patterns remember their last search on the line (GrammarRegExp),
// so most of them are not searched again as the position moves on, and the
// scan of the patterns stops at a match right at the position, which no
// later pattern can beat.
bool GrammarTextLexer::lexLine(int line, int* offset)
{
    TextDocument* document = m_scopes->textDocument();
    const int lineStart = *offset;
    QString text = document->lineTextIncludingNewline(line);
    const int lineLength = text.size();
    if (!text.endsWith(QLatin1Char('\n'))) {
        text.append(QLatin1Char('\n'));
    }
    const int textLength = text.size();
    const QChar* chars = text.constData();
    const quint64 pass = ++linePassCounter;
    const int documentLength = document->length();

    auto list = std::make_unique<ScopedTextRangeList>();
    // Index in the list of each context's reference, parallel to the stack.
    QVector<int> references;
    for (MultiLineScopedTextRange* context : qAsConst(m_contextStack)) {
        references << list->size();
        list->append(MultiLineScopedTextRangeReference(context, 0, lineLength));
    }

    const auto search = [&](GrammarRegExp* regExp, int from) {
        const int failures = regExp->failures();
        const int found = regExp->search(chars, textLength, from, pass);
        if (regExp->failures() != failures) {
            noteProblem(tr("Pattern %1 failed on line %2: %3")
                            .arg(shortened(regExp->pattern()))
                            .arg(line + 1)
                            .arg(regExp->failureText()));
        }
        return found;
    };

    int pos = 0;
    const void* lastTokenRule = nullptr;
    int lastTokenPos = -1;
    int emptyTokensHere = 0;
    while (pos < textLength) {
        MultiLineScopedTextRange* context = m_contextStack.last();
        GrammarRegExp* endRegExp = context->endRegExp();
        int bestPos = INT_MAX;
        TextGrammarRule* bestRule = nullptr;
        bool endWins = false;
        if (endRegExp) {
            const int found = search(endRegExp, pos);
            if (found >= 0) {
                bestPos = found;
                endWins = true;
            }
        }
        if (context->rule()) {
            const bool mayOpen = m_contextStack.size() < maxContextDepth;
            for (TextGrammarRule* rule : resolvedPatterns(context->rule())) {
                if (bestPos == pos) {
                    break;
                }
                if (!mayOpen && rule->type == TextGrammarRule::BeginEndType) {
                    noteProblem(tr("Constructs nest deeper than %1 levels on line %2; deeper ones are left out.")
                                    .arg(maxContextDepth)
                                    .arg(line + 1));
                    continue;
                }
                const int found = search(rule->regExp.get(), pos);
                if (found >= 0 && found < bestPos) {
                    bestPos = found;
                    bestRule = rule;
                    endWins = false;
                }
            }
        }
        if (!endWins && !bestRule) {
            break;
        }

        GrammarRegExp* matched = endWins ? endRegExp : bestRule->regExp.get();
        const int matchEnd = bestPos + std::max(0, matched->matchedLength(0));
        const void* tokenRule = endWins ? static_cast<const void*>(context) : bestRule;
        if (matchEnd == bestPos) {
            // An empty match moves nothing on: the same one again at the same
            // place, or too many in a row there, would go round for ever.
            emptyTokensHere = bestPos == lastTokenPos ? emptyTokensHere + 1 : 1;
            if ((bestPos == lastTokenPos && tokenRule == lastTokenRule) || emptyTokensHere > maxTokensWithoutProgress) {
                pos = nextCharacter(chars, textLength, bestPos);
                lastTokenRule = nullptr;
                lastTokenPos = -1;
                continue;
            }
        } else {
            emptyTokensHere = 0;
        }
        lastTokenRule = tokenRule;
        lastTokenPos = bestPos;
        const int clampedStart = std::min(bestPos, lineLength);
        const int clampedEnd = std::min(matchEnd, lineLength);

        if (endWins) {
            context->close(lineStart + clampedEnd);
            list->operator[](references.last()).setCaret(clampedEnd);
            applyCaptures(list.get(), endRegExp, context->rule()->endCaptureScopes, lineLength);
            m_closedOnLine << context;
            m_contextStack.removeLast();
            references.removeLast();
            pos = matchEnd;
            // Opened and closed at one place: the same would open here again.
            if (context->start() == context->end()) {
                pos = nextCharacter(chars, textLength, matchEnd);
            }
        } else if (bestRule->type == TextGrammarRule::MatchType) {
            if (bestRule->scope && clampedStart < clampedEnd) {
                list->append(ScopedTextRange(clampedStart, clampedEnd, bestRule->scope));
            }
            applyCaptures(list.get(), bestRule->regExp.get(), bestRule->captureScopes, lineLength);
            pos = matchEnd;
        } else {
            std::shared_ptr<GrammarRegExp> end = endRegExpFor(bestRule);
            auto range = std::make_unique<MultiLineScopedTextRange>(lineStart + clampedStart, documentLength,
                                                                    bestRule->scope, bestRule, std::move(end));
            MultiLineScopedTextRange* opened = m_scopes->multiLineRanges()->giveRange(std::move(range));
            m_contextStack << opened;
            references << list->size();
            list->append(MultiLineScopedTextRangeReference(opened, clampedStart, lineLength));
            applyCaptures(list.get(), bestRule->regExp.get(), bestRule->captureScopes, lineLength);
            m_openedOnLine << opened;
            pos = matchEnd;
        }
    }

    const bool noChange = m_openedOnLine.isEmpty() && m_closedOnLine.isEmpty();
    list->setNoMultiLineChange(noChange);
    m_scopes->setLineRanges(line, list.release());
    *offset = lineStart + lineLength;
    m_openedOnLine.clear();
    m_closedOnLine.clear();
    return noChange;
}

void GrammarTextLexer::applyCaptures(ScopedTextRangeList* list, const GrammarRegExp* regExp,
                                     const QVector<QPair<int, TextScope*>>& captures, int lineLength) const
{
    for (const auto& capture : captures) {
        const int start = regExp->pos(capture.first);
        if (start < 0) {
            continue;
        }
        const int end = std::min(start + regExp->matchedLength(capture.first), lineLength);
        if (start < end) {
            list->append(ScopedTextRange(start, end, capture.second));
        }
    }
}

const QVector<TextGrammarRule*>& GrammarTextLexer::resolvedPatterns(TextGrammarRule* rule)
{
    const quint64 generation = m_grammarManager ? m_grammarManager->generation() : 0;
    if (!rule->resolved || rule->resolvedGeneration != generation) {
        QVector<TextGrammarRule*> patterns;
        QSet<const TextGrammarRule*> seen;
        collectPatterns(rule, 0, patterns, seen);
        rule->resolvedPatterns = patterns;
        rule->resolvedGeneration = generation;
        rule->resolved = true;
    }
    return rule->resolvedPatterns;
}

// The rules tried inside `rule`, depth first in order: match and begin/end
// rules as they are, groups and includes by their patterns. A rule met a
// second time adds nothing, since its first place already wins every tie;
// that also ends include cycles ("$self" inside the grammar).
void GrammarTextLexer::collectPatterns(TextGrammarRule* rule, int depth, QVector<TextGrammarRule*>& out,
                                       QSet<const TextGrammarRule*>& seen)
{
    for (const auto& child : rule->patterns) {
        TextGrammarRule* current = child.get();
        int level = depth;
        while (current && current->type == TextGrammarRule::IncludeType) {
            if (seen.contains(current)) {
                current = nullptr;
                break;
            }
            seen.insert(current);
            if (++level > maxIncludeDepth) {
                noteProblem(tr("Includes in %1 go deeper than %2 levels; the deeper ones are left out.")
                                .arg(rule->grammar->scopeName)
                                .arg(maxIncludeDepth));
                current = nullptr;
                break;
            }
            current = resolveInclude(current);
        }
        if (!current || seen.contains(current)) {
            continue;
        }
        seen.insert(current);
        switch (current->type) {
        case TextGrammarRule::MatchType:
        case TextGrammarRule::BeginEndType:
            if (current->isMatching()) {
                internScopes(current);
                out << current;
            }
            break;
        default:
            if (level + 1 > maxIncludeDepth) {
                noteProblem(tr("Includes in %1 go deeper than %2 levels; the deeper ones are left out.")
                                .arg(rule->grammar->scopeName)
                                .arg(maxIncludeDepth));
                break;
            }
            collectPatterns(current, level + 1, out, seen);
            break;
        }
    }
}

// "$self" and "$base" name the rule's own grammar, "#name" a rule of its
// repository, and anything else a grammar by scope name, optionally followed
// by "#name" for a rule of that grammar's repository.
TextGrammarRule* GrammarTextLexer::resolveInclude(const TextGrammarRule* include) const
{
    const QString& target = include->include;
    TextGrammar* grammar = include->grammar;
    if (target == QLatin1String("$self") || target == QLatin1String("$base")) {
        return grammar->rootRule.get();
    }
    if (target.startsWith(QLatin1Char('#'))) {
        return grammar->repositoryRule(target.mid(1));
    }
    if (!m_grammarManager || target.isEmpty()) {
        return nullptr;
    }
    const int hash = target.indexOf(QLatin1Char('#'));
    TextGrammar* other = m_grammarManager->grammarForScope(hash < 0 ? target : target.left(hash));
    if (!other) {
        return nullptr;
    }
    return hash < 0 ? other->rootRule.get() : other->repositoryRule(target.mid(hash + 1));
}

void GrammarTextLexer::internScopes(TextGrammarRule* rule)
{
    if (rule->scopesInternedWith == m_scopeManager) {
        return;
    }
    rule->scope = rule->name.isEmpty() ? nullptr : m_scopeManager->scope(rule->name);
    const auto intern = [this](const QMap<int, QString>& captures) {
        QVector<QPair<int, TextScope*>> scopes;
        for (auto it = captures.constBegin(); it != captures.constEnd(); ++it) {
            if (!it.value().isEmpty()) {
                scopes << qMakePair(it.key(), m_scopeManager->scope(it.value()));
            }
        }
        return scopes;
    };
    rule->captureScopes = intern(rule->captures);
    rule->endCaptureScopes = intern(rule->endCaptures);
    rule->scopesInternedWith = m_scopeManager;
}

// The end expression of a range the rule opens: shared by all of them,
// unless the end pattern refers back to groups of the begin match, whose
// texts are then put in (unescaped, so they keep their pattern meaning).
std::shared_ptr<GrammarRegExp> GrammarTextLexer::endRegExpFor(TextGrammarRule* rule)
{
    static const QRegularExpression backReference(QStringLiteral("\\\\(\\d+)"));
    if (!rule->endChecked) {
        rule->endChecked = true;
        rule->endRefersBack = backReference.match(rule->endPattern).hasMatch();
        if (!rule->endRefersBack) {
            rule->sharedEnd = std::make_shared<GrammarRegExp>(rule->endPattern);
        }
    }
    std::shared_ptr<GrammarRegExp> end = rule->sharedEnd;
    if (rule->endRefersBack) {
        QString pattern;
        int copied = 0;
        QRegularExpressionMatchIterator it = backReference.globalMatch(rule->endPattern);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            pattern += rule->endPattern.midRef(copied, match.capturedStart() - copied);
            bool ok = false;
            const int group = match.captured(1).toInt(&ok);
            pattern += rule->regExp->cap(ok ? group : -1);
            copied = match.capturedEnd();
        }
        pattern += rule->endPattern.midRef(copied);
        end = m_endCache.value(pattern);
        if (!end) {
            if (m_endCache.size() >= endCacheLimit) {
                m_endCache.clear();
            }
            end = std::make_shared<GrammarRegExp>(pattern);
            m_endCache.insert(pattern, end);
        }
    }
    if (!end->isValid()) {
        noteProblem(tr("End pattern %1 of %2 does not compile: %3")
                        .arg(shortened(end->pattern()), rule->name, end->errorString()));
    }
    return end;
}

} // namespace dirir
