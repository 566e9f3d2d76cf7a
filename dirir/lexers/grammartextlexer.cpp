#include "dirir/lexers/grammartextlexer.h"

#include "dirir/lexers/grammarregexp.h"
#include "dirir/lexers/grammarscanner.h"
#include "dirir/lexers/grammartext.h"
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
#include <QVarLengthArray>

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

// The text being lexed: a line with its newline, or the text of a captured
// group (the line cut off at the group's end) that is lexed further.
struct GrammarTextLexer::Span
{
    const GrammarText* text;
    int textLength; ///< the text is searched up to here
    int limit; ///< ranges end at most here (the line without an added newline)
    int line;
    int lineStart; ///< document offset of the line
    quint64 pass;
    ScopedTextRangeList* list;
    int depth; ///< 0 for a line, n for a capture n levels in
};

// One construct the lexer is in: a document's multi-line range on a line, or
// a begin/end match inside a captured text, which ends with that text.
struct GrammarTextLexer::Frame
{
    MultiLineScopedTextRange* range; ///< null inside a captured text
    TextGrammarRule* rule; ///< its patterns apply
    GrammarRegExp* end; ///< null for the root and a captured text
    std::shared_ptr<GrammarRegExp> ownedEnd; ///< keeps a captured text's end expression
    int start; ///< column of its begin match on this line; -1 before the line
    int reference; ///< its range in the list, or -1
    int contentReference; ///< its content range in the list, or -1
    int outerAnchor; ///< the anchor to return to when it ends
};

// One line: lexed in the context open at its start (from the lines before),
// and the contexts open at its end are the next line's.
bool GrammarTextLexer::lexLine(int line, int* offset)
{
    TextDocument* document = m_scopes->textDocument();
    const int lineStart = *offset;
    QString text = document->lineTextIncludingNewline(line);
    const int lineLength = text.size();
    if (!text.endsWith(QLatin1Char('\n'))) {
        text.append(QLatin1Char('\n'));
    }
    auto list = std::make_unique<ScopedTextRangeList>();
    const GrammarText searched(text.constData(), text.size());
    Span span{&searched, int(text.size()), lineLength, line, lineStart, ++linePassCounter, list.get(), 0};

    QVector<Frame> frames;
    frames.reserve(m_contextStack.size() + 8);
    for (MultiLineScopedTextRange* context : qAsConst(m_contextStack)) {
        Frame frame{context, context->rule(), context->endRegExp(), nullptr, -1, -1, -1, -1};
        if (context->scope()) {
            frame.reference = list->size();
            list->append(MultiLineScopedTextRangeReference(context, 0, lineLength));
        }
        if (context->contentScope()) {
            frame.contentReference = list->size();
            list->append(MultiLineScopedTextRangeReference(context, 0, lineLength, context->contentScope()));
        }
        frames << frame;
    }
    // "\G" may match at the end of the begin match of the innermost construct
    // opened on the line; at the line start, at 0 when the innermost
    // construct's begin took the rest of its line.
    const int anchor = m_contextStack.last()->beganAtLineEnd() ? 0 : -1;
    runTokens(span, frames, 0, anchor);

    m_contextStack.clear();
    for (const Frame& frame : qAsConst(frames)) {
        m_contextStack << frame.range;
    }
    const bool noChange = m_openedOnLine.isEmpty() && m_closedOnLine.isEmpty();
    list->setNoMultiLineChange(noChange);
    m_scopes->setLineRanges(line, list.release());
    *offset = lineStart + lineLength;
    m_openedOnLine.clear();
    m_closedOnLine.clear();
    return noChange;
}

// The token loop: the innermost frame's end expression and its rule's
// patterns (includes resolved once per rule) are searched from the current
// position; the leftmost match wins, the end expression on a tie, then the
// earlier pattern. Patterns remember their last search of the text
// (GrammarRegExp), so most of them are not searched again as the position
// moves on, and the scan of the patterns stops at a match right at the
// position, which no later pattern can beat.
void GrammarTextLexer::runTokens(const Span& span, QVector<Frame>& frames, int from, int anchor)
{
    const bool firstLine = span.line == 0 && span.depth == 0;
    const auto search = [&](GrammarRegExp* regExp, int from) {
        const int failures = regExp->failures();
        const int found = regExp->search(*span.text, span.textLength, from, span.pass, anchor, firstLine);
        if (regExp->failures() != failures) {
            noteProblem(tr("Pattern %1 failed on line %2: %3")
                            .arg(shortened(regExp->pattern()))
                            .arg(span.line + 1)
                            .arg(regExp->failureText()));
        }
        return found;
    };

    int pos = from;
    bool tooDeep = false;
    const void* lastTokenRule = nullptr;
    int lastTokenPos = -1;
    int emptyTokensHere = 0;
    while (pos < span.textLength) {
        Frame& frame = frames.last();
        const bool mayClose = frame.end != nullptr;
        int bestPos = INT_MAX;
        TextGrammarRule* bestRule = nullptr;
        bool endWins = false;
        if (mayClose) {
            const int found = search(frame.end, pos);
            if (found >= 0) {
                bestPos = found;
                endWins = true;
            }
        }
        GrammarScanner* scanner = nullptr;
        if (frame.rule && bestPos != pos) {
            const bool mayOpen = frames.size() < maxContextDepth;
            if (mayOpen && span.textLength < scannerTextLimit) {
                scanner = scannerFor(frame.rule);
            }
            GrammarScanner::Result result = GrammarScanner::Failed;
            if (scanner) {
                int found = -1;
                TextGrammarRule* rule = nullptr;
                result = scanner->search(*span.text, span.textLength, pos, span.pass, anchor, firstLine, &found, &rule);
                if (result == GrammarScanner::Found && found < bestPos) {
                    bestPos = found;
                    bestRule = rule;
                    endWins = false;
                } else if (result == GrammarScanner::Failed) {
                    // Searched one by one from now on, where a pattern that
                    // keeps failing is given up.
                    noteProblem(tr("Patterns of %1 failed together on line %2; they are tried one by one.")
                                    .arg(frame.rule->grammar->scopeName)
                                    .arg(span.line + 1));
                    frame.rule->scanner.reset();
                    scanner = nullptr;
                }
            }
            if (result == GrammarScanner::Failed) {
                for (TextGrammarRule* rule : resolvedPatterns(frame.rule)) {
                    if (bestPos == pos) {
                        break;
                    }
                    if (!mayOpen && rule->type == TextGrammarRule::BeginEndType) {
                        tooDeep = true;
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
        }
        if (!endWins && !bestRule) {
            break;
        }

        const GrammarMatch matched = endWins ? frame.end->lastMatch()
                                     : scanner && bestRule ? scanner->lastMatch()
                                                           : bestRule->regExp->lastMatch();
        const int matchEnd = bestPos + std::max(0, matched.matchedLength(0));
        const void* tokenRule = endWins ? static_cast<const void*>(frame.end) : bestRule;
        if (matchEnd == bestPos) {
            // An empty match moves nothing on: the same one again at the same
            // place, or too many in a row there, would go round for ever.
            emptyTokensHere = bestPos == lastTokenPos ? emptyTokensHere + 1 : 1;
            if ((bestPos == lastTokenPos && tokenRule == lastTokenRule) || emptyTokensHere > maxTokensWithoutProgress) {
                pos = nextCharacter(span.text->utf16(), span.textLength, bestPos);
                lastTokenRule = nullptr;
                lastTokenPos = -1;
                continue;
            }
        } else {
            emptyTokensHere = 0;
        }
        lastTokenRule = tokenRule;
        lastTokenPos = bestPos;
        const int clampedStart = std::min(bestPos, span.limit);
        const int clampedEnd = std::min(matchEnd, span.limit);
        pos = matchEnd;

        if (endWins) {
            const Frame closed = frames.takeLast();
            if (closed.reference >= 0) {
                (*span.list)[closed.reference].setCaret(clampedEnd);
            }
            if (closed.contentReference >= 0) {
                ScopedTextRange& content = (*span.list)[closed.contentReference];
                content.setCaret(std::max(content.start(), clampedStart));
            }
            if (closed.range) {
                closed.range->close(span.lineStart + clampedEnd);
                m_closedOnLine << closed.range;
            }
            applyCaptures(span, matched, closed.rule->endCaptureScopes);
            anchor = closed.outerAnchor;
            // Opened and closed at one place: the same would open here again.
            if (closed.start == bestPos && matchEnd == bestPos) {
                pos = nextCharacter(span.text->utf16(), span.textLength, matchEnd);
            }
        } else if (bestRule->type == TextGrammarRule::MatchType) {
            TextScope* scope = scopeFor(bestRule->scope, bestRule->nameRefersToGroups, bestRule->name, matched);
            if (scope && clampedStart < clampedEnd) {
                span.list->append(ScopedTextRange(clampedStart, clampedEnd, scope));
            }
            applyCaptures(span, matched, bestRule->captureScopes);
        } else {
            Frame opened{nullptr, bestRule, nullptr, endRegExpFor(bestRule, matched), bestPos, -1, -1, anchor};
            opened.end = opened.ownedEnd.get();
            TextScope* scope = scopeFor(bestRule->scope, bestRule->nameRefersToGroups, bestRule->name, matched);
            TextScope* contentScope =
                scopeFor(bestRule->contentScope, bestRule->contentNameRefersToGroups, bestRule->contentName, matched);
            if (span.depth == 0) {
                auto range = std::make_unique<MultiLineScopedTextRange>(span.lineStart + clampedStart,
                                                                        m_scopes->textDocument()->length(), scope,
                                                                        bestRule, opened.ownedEnd);
                opened.ownedEnd.reset();
                opened.range = m_scopes->multiLineRanges()->giveRange(std::move(range));
                opened.range->setBeganAtLineEnd(matchEnd == span.textLength);
                opened.range->setContentScope(contentScope);
                m_openedOnLine << opened.range;
            }
            if (scope) {
                opened.reference = span.list->size();
                span.list->append(opened.range ? ScopedTextRange(MultiLineScopedTextRangeReference(
                                                     opened.range, clampedStart, span.limit))
                                               : ScopedTextRange(clampedStart, span.limit, scope));
            }
            frames << opened;
            anchor = matchEnd;
            applyCaptures(span, matched, bestRule->captureScopes);
            if (contentScope) {
                frames.last().contentReference = span.list->size();
                span.list->append(
                    opened.range
                        ? ScopedTextRange(MultiLineScopedTextRangeReference(opened.range, clampedEnd, span.limit,
                                                                            contentScope))
                        : ScopedTextRange(clampedEnd, span.limit, contentScope));
            }
        }
    }
    if (tooDeep) {
        noteProblem(tr("Constructs nest deeper than %1 levels on line %2; deeper ones are left out.")
                        .arg(maxContextDepth)
                        .arg(span.line + 1));
    }
}

// A capture styles only text the match took: groups inside a look-ahead
// lie beyond the match, and the rules after it style that text. A capture
// with patterns has its text lexed with them, as a text of its own that ends
// with the group.
void GrammarTextLexer::applyCaptures(const Span& span, const GrammarMatch& match,
                                     const QVector<TextGrammarRule::CaptureScope>& captures)
{
    if (captures.isEmpty()) {
        return;
    }
    struct Placed
    {
        const TextGrammarRule::CaptureScope* capture;
        int start;
        int end;
        TextScope* scope;
    };
    // Lexing a group's text searches patterns again and may overwrite the
    // match, so every group is read first.
    const int matchStart = match.pos(0);
    const int matchEnd = std::min(matchStart + match.matchedLength(0), span.limit);
    QVarLengthArray<Placed, 8> placed;
    for (const TextGrammarRule::CaptureScope& capture : captures) {
        const int position = match.pos(capture.group);
        if (position < 0) {
            continue;
        }
        const int start = std::max(position, matchStart);
        const int end = std::min(position + match.matchedLength(capture.group), matchEnd);
        if (start < end) {
            TextScope* scope = scopeFor(capture.scope, !capture.scope && !capture.name.isEmpty(), capture.name, match);
            placed.append(Placed{&capture, start, end, scope});
        }
    }
    for (const Placed& group : placed) {
        if (group.scope) {
            span.list->append(ScopedTextRange(group.start, group.end, group.scope));
        }
        if (group.capture->patterns && span.depth < maxCaptureDepth) {
            Span inner = span;
            inner.textLength = group.end;
            inner.limit = std::min(span.limit, group.end);
            inner.pass = ++linePassCounter;
            inner.depth = span.depth + 1;
            QVector<Frame> frames{Frame{nullptr, group.capture->patterns, nullptr, nullptr, group.start, -1, -1, -1}};
            runTokens(inner, frames, group.start, -1);
        }
    }
}

// "$n" and "${n:/downcase}" or "${n:/upcase}" in a name stand for the text
// of group n (without leading dots); a group that took no part leaves the
// reference as it is.
TextScope* GrammarTextLexer::scopeFor(TextScope* fixed, bool refersToGroups, const QString& name,
                                      const GrammarMatch& match)
{
    if (!refersToGroups) {
        return fixed;
    }
    static const QRegularExpression reference(QStringLiteral("\\$(\\d+)|\\$\\{(\\d+):/(downcase|upcase)\\}"));
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(name);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        result += name.midRef(copied, found.capturedStart() - copied);
        copied = found.capturedEnd();
        const bool plain = found.capturedLength(1) > 0;
        const int group = (plain ? found.captured(1) : found.captured(2)).toInt();
        if (match.pos(group) < 0) {
            result += found.captured(0);
            continue;
        }
        QString text = match.cap(group);
        while (text.startsWith(QLatin1Char('.'))) {
            text.remove(0, 1);
        }
        if (!plain) {
            text = found.captured(3) == QLatin1String("downcase") ? text.toLower() : text.toUpper();
        }
        result += text;
    }
    result += name.midRef(copied);
    return result.isEmpty() ? nullptr : m_scopeManager->scope(result);
}

GrammarScanner* GrammarTextLexer::scannerFor(TextGrammarRule* rule)
{
    const QVector<TextGrammarRule*>& patterns = resolvedPatterns(rule);
    if (!rule->scannerBuilt) {
        rule->scannerBuilt = true;
        rule->scanner = patterns.isEmpty() ? nullptr : std::make_unique<GrammarScanner>(patterns);
        if (rule->scanner && !rule->scanner->isValid()) {
            rule->scanner.reset();
        }
    }
    return rule->scanner.get();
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
        // The patterns searched together are those of the resolution before.
        rule->scanner.reset();
        rule->scannerBuilt = false;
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
    static const QRegularExpression groupReference(QStringLiteral("\\$(\\d|\\{\\d)"));
    const auto refersToGroups = [](const QString& name) { return name.contains(groupReference); };
    rule->nameRefersToGroups = refersToGroups(rule->name);
    rule->contentNameRefersToGroups = refersToGroups(rule->contentName);
    rule->scope = rule->name.isEmpty() || rule->nameRefersToGroups ? nullptr : m_scopeManager->scope(rule->name);
    rule->contentScope = rule->contentName.isEmpty() || rule->contentNameRefersToGroups
                             ? nullptr
                             : m_scopeManager->scope(rule->contentName);
    const auto intern = [this, &refersToGroups](const QMap<int, QString>& captures,
                                                const std::map<int, std::unique_ptr<TextGrammarRule>>& patterns) {
        QVector<TextGrammarRule::CaptureScope> scopes;
        for (auto it = captures.constBegin(); it != captures.constEnd(); ++it) {
            const auto rules = patterns.find(it.key());
            TextGrammarRule* lexedWith = rules == patterns.end() ? nullptr : rules->second.get();
            if (it.value().isEmpty() && !lexedWith) {
                continue;
            }
            TextScope* scope =
                it.value().isEmpty() || refersToGroups(it.value()) ? nullptr : m_scopeManager->scope(it.value());
            scopes << TextGrammarRule::CaptureScope{it.key(), scope, it.value(), lexedWith};
        }
        return scopes;
    };
    rule->captureScopes = intern(rule->captures, rule->capturePatterns);
    rule->endCaptureScopes = intern(rule->endCaptures, rule->endCapturePatterns);
    rule->scopesInternedWith = m_scopeManager;
}

// The end expression of a range the rule opens: shared by all of them,
// unless the end pattern refers back to groups of the begin match, whose
// texts are then put in (unescaped, so they keep their pattern meaning).
std::shared_ptr<GrammarRegExp> GrammarTextLexer::endRegExpFor(TextGrammarRule* rule, const GrammarMatch& begin)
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
            pattern += begin.cap(ok ? group : -1);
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
