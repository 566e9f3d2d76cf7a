#include "dirir/lexers/grammarregexp.h"

#include "dirir/lexers/grammartext.h"
#include "dirir/lexers/onigregexpengine.h"

namespace dirir {

namespace {

// Whether the pattern uses "\A" or "\G" (an escaped backslash before the
// letter is no anchor).
bool hasAnchor(const QString& pattern)
{
    for (int i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('\\')) {
            continue;
        }
        const QChar next = pattern.at(i + 1);
        if (next == QLatin1Char('A') || next == QLatin1Char('G')) {
            return true;
        }
        ++i;
    }
    return false;
}

} // namespace

int GrammarMatch::pos(int group) const
{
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
    , m_anchored(hasAnchor(pattern))
{
    OnigRegExpEngine::initializeLibrary();
    m_regex = compile(pattern, ONIG_SYNTAX_RUBY, &m_error);
    if (!m_regex) {
        QString ignored;
        m_regex = compile(pattern, ONIG_SYNTAX_ONIGURUMA, &ignored);
        if (!m_regex) {
            return;
        }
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

bool GrammarRegExp::hasAnchors() const
{
    return m_anchored;
}

OnigOptionType GrammarRegExp::anchorOptions(int from, int anchor, bool firstLine)
{
    OnigOptionType options = ONIG_OPTION_NONE;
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
    if (!m_anchored && pass == m_pass && from >= m_from && (m_found < 0 || m_found >= from)) {
        return m_found;
    }
    m_matched = false;
    m_pass = pass;
    m_from = from;
    m_found = -1;
    if (from > end) {
        return -1;
    }
    const auto* bytes = reinterpret_cast<const OnigUChar*>(text.utf8());
    const OnigUChar* stop = bytes + text.byteOffset(end);
    const int result = onig_search_with_param(m_regex, bytes, stop, bytes + text.byteOffset(from), stop, m_region,
                                              anchorOptions(from, anchor, firstLine), m_matchParam);
    if (result == ONIG_MISMATCH) {
        return -1;
    }
    if (result < 0) {
        ++m_failures;
        m_failureText = OnigRegExpEngine::errorText(result);
        return -1;
    }
    m_matched = true;
    m_matchText = &text;
    m_found = text.utf16Offset(result);
    return m_found;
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
    return m_failures >= failureLimit;
}

QString GrammarRegExp::failureText() const
{
    return m_failureText;
}

} // namespace dirir
