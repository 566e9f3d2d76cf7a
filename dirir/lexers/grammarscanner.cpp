#include "dirir/lexers/grammarscanner.h"

#include "dirir/lexers/grammartext.h"
#include "dirir/lexers/onigregexpengine.h"
#include "dirir/lexers/textgrammarrule.h"

namespace dirir {

GrammarScanner::GrammarScanner(const QVector<TextGrammarRule*>& rules)
    : m_rules(rules)
{
    std::vector<OnigRegex> expressions;
    for (TextGrammarRule* rule : rules) {
        OnigRegex regex = rule->regExp->compileCopy();
        if (!regex) {
            for (OnigRegex compiled : expressions) {
                onig_free(compiled);
            }
            return;
        }
        m_anchored = m_anchored || rule->regExp->hasAnchors();
        expressions.push_back(regex);
    }
    if (expressions.empty() || onig_regset_new(&m_set, int(expressions.size()), expressions.data()) != ONIG_NORMAL) {
        for (OnigRegex compiled : expressions) {
            onig_free(compiled);
        }
        m_set = nullptr;
        return;
    }
    for (size_t i = 0; i < expressions.size(); ++i) {
        OnigMatchParam* param = onig_new_match_param();
        onig_initialize_match_param(param);
        onig_set_retry_limit_in_search_of_match_param(param, OnigRegExpEngine::retryLimitInSearch);
        onig_set_match_stack_limit_size_of_match_param(param, OnigRegExpEngine::matchStackLimit);
        m_matchParams.push_back(param);
    }
}

GrammarScanner::~GrammarScanner()
{
    if (m_set) {
        onig_regset_free(m_set);
    }
    for (OnigMatchParam* param : m_matchParams) {
        onig_free_match_param(param);
    }
}

bool GrammarScanner::isValid() const
{
    return m_set != nullptr;
}

GrammarScanner::Result GrammarScanner::search(const GrammarText& text, int end, int from, quint64 pass, int anchor,
                                              bool firstLine, int* position, TextGrammarRule** rule)
{
    if (!m_anchored && pass == m_pass && from >= m_from && (m_found < 0 || m_found >= from)) {
        if (m_found < 0) {
            return NotFound;
        }
        *position = m_found;
        *rule = m_rules.at(m_index);
        return Found;
    }
    m_pass = 0;
    m_found = -1;
    m_matchText = nullptr;
    if (from > end) {
        return NotFound;
    }
    const auto* bytes = reinterpret_cast<const OnigUChar*>(text.utf8());
    const OnigUChar* stop = bytes + text.byteOffset(end);
    int matchPosition = 0;
    const int index = onig_regset_search_with_param(m_set, bytes, stop, bytes + text.byteOffset(from), stop,
                                                    ONIG_REGSET_POSITION_LEAD,
                                                    GrammarRegExp::anchorOptions(from, anchor, firstLine),
                                                    m_matchParams.data(), &matchPosition);
    if (index < 0 && index != ONIG_MISMATCH) {
        return Failed;
    }
    m_pass = pass;
    m_from = from;
    if (index < 0) {
        return NotFound;
    }
    m_index = index;
    m_found = text.utf16Offset(matchPosition);
    m_matchText = &text;
    *position = m_found;
    *rule = m_rules.at(index);
    return Found;
}

GrammarMatch GrammarScanner::lastMatch() const
{
    return GrammarMatch(m_matchText, m_matchText ? onig_regset_get_region(m_set, m_index) : nullptr);
}

} // namespace dirir
