/*
 * Compiles one grammar pattern for Oniguruma over UTF-8 and searches a GrammarText line with it,
 * with GrammarMatch turning the engine's byte offsets into UTF-16 ones. search asks the
 * GrammarSearchMemo for an earlier answer from the same pass and runs the engine only when none
 * can be reused. It then tells the memo which match the single shared region now holds.
 */
#include "dirir/lexers/grammarregexp.h"

#include "dirir/lexers/grammartext.h"
#include "dirir/lexers/onigregexpengine.h"

namespace dirir {

namespace {

// Whether the pattern uses "\G" (an escaped backslash before the letter is
// no anchor).
bool usesSearchStart(const QString& pattern)
{
    // A backslash is followed either by G or by a character that the extra ++i skips, so "\\G" (an
    // escaped backslash) gives false and "\G" gives true.
    for (int i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('\\')) {
            continue;
        }
        if (pattern.at(i + 1) == QLatin1Char('G')) {
            return true;
        }
        ++i;
    }
    return false;
}

} // namespace

int GrammarMatch::pos(int group) const
{
    // A group that took no part holds ONIG_REGION_NOTPOS; a null m_text covers a region left over
    // after a search that found nothing.
    if (!m_text || group < 0 || group >= m_region->num_regs || m_region->beg[group] == ONIG_REGION_NOTPOS) {
        return -1;
    }
    return m_text->utf16Offset(m_region->beg[group]);
}

int GrammarMatch::matchedLength(int group) const
{
    const int start = pos(group);
    return start < 0 ? -1 : m_text->utf16Offset(m_region->end[group]) - start;
}

QString GrammarMatch::cap(int group) const
{
    const int start = pos(group);
    return start < 0 ? QString() : QString(m_text->utf16() + start, matchedLength(group));
}

GrammarRegExp::GrammarRegExp(const QString& pattern)
    : m_pattern(pattern)
    , m_usesG(usesSearchStart(pattern))
{
    OnigRegExpEngine::initializeLibrary();
    m_regex = compile(pattern, ONIG_SYNTAX_RUBY, &m_error);
    if (!m_regex) {
        QString ignored;
        m_regex = compile(pattern, ONIG_SYNTAX_ONIGURUMA, &ignored);
        if (!m_regex) {
            // For an invalid pattern the region and match parameters stay null; the destructor
            // checks each one, and search returns -1 before touching them.
            return;
        }
        // Kept so that compileCopy compiles in the syntax that worked; m_error keeps the Ruby text
        // only when both syntaxes fail.
        m_syntax = ONIG_SYNTAX_ONIGURUMA;
        m_error.clear();
    }
    m_region = onig_region_new();
    m_matchParam = onig_new_match_param();
    onig_initialize_match_param(m_matchParam);
    onig_set_retry_limit_in_search_of_match_param(m_matchParam, OnigRegExpEngine::retryLimitInSearch);
    onig_set_match_stack_limit_size_of_match_param(m_matchParam, OnigRegExpEngine::matchStackLimit);
}

GrammarRegExp::~GrammarRegExp()
{
    if (m_regex) {
        onig_free(m_regex);
    }
    if (m_region) {
        onig_region_free(m_region, 1);
    }
    if (m_matchParam) {
        onig_free_match_param(m_matchParam);
    }
}

OnigRegex GrammarRegExp::compile(const QString& pattern, OnigSyntaxType* syntax, QString* error) const
{
    const QByteArray utf8 = pattern.toUtf8();
    const auto* begin = reinterpret_cast<const OnigUChar*>(utf8.constData());
    OnigRegex regex = nullptr;
    OnigErrorInfo info = {};
    const int result =
        onig_new(&regex, begin, begin + utf8.size(), ONIG_OPTION_CAPTURE_GROUP, ONIG_ENCODING_UTF8, syntax, &info);
    if (result != ONIG_NORMAL) {
        *error = OnigRegExpEngine::errorText(result, &info);
        return nullptr;
    }
    return regex;
}

OnigRegex GrammarRegExp::compileCopy() const
{
    QString ignored;
    return m_regex ? compile(m_pattern, m_syntax, &ignored) : nullptr;
}

QString GrammarRegExp::pattern() const
{
    return m_pattern;
}

bool GrammarRegExp::isValid() const
{
    return m_regex != nullptr;
}

QString GrammarRegExp::errorString() const
{
    return m_error;
}

bool GrammarRegExp::usesG() const
{
    return m_usesG;
}

OnigOptionType GrammarRegExp::anchorOptions(int from, int anchor, bool firstLine)
{
    OnigOptionType options = ONIG_OPTION_NONE;
    // With anchor 5, "\G" may match in a search from 5 but fails in one from 7; anchor -1 equals
    // no position, so "\G" always fails.
    if (from != anchor) {
        options |= ONIG_OPTION_NOT_BEGIN_POSITION;
    }
    if (!firstLine) {
        options |= ONIG_OPTION_NOT_BEGIN_STRING;
    }
    return options;
}

int GrammarRegExp::search(const GrammarText& text, int end, int from, quint64 pass, int anchor, bool firstLine)
{
    if (!m_regex || isGivenUp()) {
        return -1;
    }
    // A search with "\G" matching at its start cannot answer for others.
    const bool anchored = m_usesG && from == anchor;
    if (!anchored) {
        if (const GrammarSearchMemo::Entry* known = m_memo.find(pass, from)) {
            // A remembered no-match is answered at once. A remembered match is answered only when
            // hold() gets the region to hold it; otherwise the engine searches again.
            if (known->found < 0 || m_memo.hold(*known, m_regex, m_region, m_matchParam)) {
                m_matched = known->found >= 0;
                m_matchText = known->text;
                return known->found;
            }
        }
    }
    m_matched = false;
    // The search below overwrites the region, found or not.
    m_memo.setHeld(0, -1, -1);
    int found = -1;
    if (from <= end) {
        const auto* bytes = reinterpret_cast<const OnigUChar*>(text.utf8());
        const OnigUChar* stop = bytes + text.byteOffset(end);
        // The string end and the search range both stop at end, so a match can neither start nor
        // extend past it.
        const int result = onig_search_with_param(m_regex, bytes, stop, bytes + text.byteOffset(from), stop, m_region,
                                                  anchorOptions(from, anchor, firstLine), m_matchParam);
        if (result >= 0) {
            found = text.utf16Offset(result);
        } else if (result != ONIG_MISMATCH) {
            ++m_failures;
            m_failureText = OnigRegExpEngine::errorText(result);
        }
    }
    if (!anchored) {
        // An engine failure is stored as found -1 too, so later positions on the line get no
        // match.
        m_memo.store(GrammarSearchMemo::Entry{pass, &text, end, from, found, -1});
    }
    if (found >= 0) {
        m_matched = true;
        m_matchText = &text;
        m_memo.setHeld(pass, found, -1);
    }
    return found;
}

GrammarMatch GrammarRegExp::lastMatch() const
{
    return GrammarMatch(m_matched ? m_matchText : nullptr, m_region);
}

int GrammarRegExp::failures() const
{
    return m_failures;
}

bool GrammarRegExp::isGivenUp() const
{
    // Once the limit is reached, every later search returns -1 without asking the memo.
    return m_failures >= failureLimit;
}

QString GrammarRegExp::failureText() const
{
    return m_failureText;
}

} // namespace dirir
