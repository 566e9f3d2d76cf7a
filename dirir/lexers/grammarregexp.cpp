#include "dirir/lexers/grammarregexp.h"

#include "dirir/lexers/grammartext.h"
#include "dirir/lexers/onigregexpengine.h"

namespace dirir {

namespace {

// Which of "\A" and "\G" the pattern uses as anchors (an escaped backslash
// before the letter is no anchor).
int anchorsOf(const QString& pattern)
{
    int anchors = 0;
    for (int i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('\\')) {
            continue;
        }
        const QChar next = pattern.at(i + 1);
        if (next == QLatin1Char('A')) {
            anchors |= 1;
        } else if (next == QLatin1Char('G')) {
            anchors |= 2;
        }
        ++i;
    }
    return anchors;
}

QString withoutAnchors(const QString& pattern, bool dropA, bool dropG)
{
    QString result;
    result.reserve(pattern.size());
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern.at(i + 1);
            if ((dropA && next == QLatin1Char('A')) || (dropG && next == QLatin1Char('G'))) {
                result += QChar(0xFFFF);
            } else {
                result += c;
                result += next;
            }
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace

GrammarRegExp::GrammarRegExp(const QString& pattern)
    : m_pattern(pattern)
    , m_anchors(anchorsOf(pattern))
{
    OnigRegExpEngine::initializeLibrary();
    m_variants[0] = compile(pattern, &m_error);
    if (!m_variants[0]) {
        QString ignored;
        m_syntax = ONIG_SYNTAX_ONIGURUMA;
        m_variants[0] = compile(pattern, &ignored);
        if (!m_variants[0]) {
            m_syntax = ONIG_SYNTAX_RUBY;
            return;
        }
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
    for (OnigRegex regex : m_variants) {
        if (regex) {
            onig_free(regex);
        }
    }
    if (m_region) {
        onig_region_free(m_region, 1);
    }
    if (m_matchParam) {
        onig_free_match_param(m_matchParam);
    }
}

OnigRegex GrammarRegExp::compile(const QString& pattern, QString* error) const
{
    const QByteArray utf8 = pattern.toUtf8();
    const auto* begin = reinterpret_cast<const OnigUChar*>(utf8.constData());
    OnigRegex regex = nullptr;
    OnigErrorInfo info = {};
    const int result = onig_new(&regex, begin, begin + utf8.size(), ONIG_OPTION_CAPTURE_GROUP, ONIG_ENCODING_UTF8,
                                m_syntax, &info);
    if (result != ONIG_NORMAL) {
        *error = OnigRegExpEngine::errorText(result, &info);
        return nullptr;
    }
    return regex;
}

QString GrammarRegExp::pattern() const
{
    return m_pattern;
}

bool GrammarRegExp::isValid() const
{
    return m_variants[0] != nullptr;
}

QString GrammarRegExp::errorString() const
{
    return m_error;
}

OnigRegex GrammarRegExp::variant(bool allowA, bool allowG)
{
    const int index = ((m_anchors & UsesA) && !allowA ? 1 : 0) | ((m_anchors & UsesG) && !allowG ? 2 : 0);
    if (index != 0 && !m_variants[index]) {
        QString ignored;
        m_variants[index] = compile(withoutAnchors(m_pattern, index & 1, index & 2), &ignored);
    }
    return m_variants[index];
}

int GrammarRegExp::search(const GrammarText& text, int end, int from, quint64 pass, int anchor, bool firstLine)
{
    if (!isValid() || isGivenUp()) {
        return -1;
    }
    if (m_anchors == 0 && pass == m_pass && from >= m_from && (m_found < 0 || m_found >= from)) {
        return m_found;
    }
    m_matched = false;
    m_pass = pass;
    m_from = from;
    m_found = -1;
    OnigRegex regex = variant(firstLine, from == anchor);
    if (!regex || from > end) {
        return -1;
    }
    const auto* bytes = reinterpret_cast<const OnigUChar*>(text.utf8());
    const OnigUChar* stop = bytes + text.byteOffset(end);
    const int result = onig_search_with_param(regex, bytes, stop, bytes + text.byteOffset(from), stop, m_region,
                                              ONIG_OPTION_NONE, m_matchParam);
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

int GrammarRegExp::pos(int group) const
{
    if (!m_matched || group < 0 || group >= m_region->num_regs || m_region->beg[group] == ONIG_REGION_NOTPOS) {
        return -1;
    }
    return m_matchText->utf16Offset(m_region->beg[group]);
}

int GrammarRegExp::matchedLength(int group) const
{
    const int start = pos(group);
    return start < 0 ? -1 : m_matchText->utf16Offset(m_region->end[group]) - start;
}

QString GrammarRegExp::cap(int group) const
{
    const int start = pos(group);
    return start < 0 ? QString() : QString(m_matchText->utf16() + start, matchedLength(group));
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
