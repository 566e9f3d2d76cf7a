/*
 * Searches all rules of a context at once through an Oniguruma regex set built from a compiled
 * copy of each rule's expression, and reports the rule whose match starts leftmost, with its
 * position. Answers are remembered in a GrammarSearchMemo as in GrammarRegExp::search, with the
 * entry's index naming the rule. lastMatch reads that rule's region from the set.
 */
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
        // One rule that does not compile makes the whole scanner invalid: the copies made so far
        // are freed and m_set stays null.
        if (!regex) {
            for (OnigRegex compiled : expressions) {
                onig_free(compiled);
            }
            return;
        }
        // A single rule with "\G" makes searches from the anchor depend on their start for the
        // whole set, so those searches bypass the memo.
        m_usesG = m_usesG || rule->regExp->usesG();
        expressions.push_back(regex);
    }
    // On success the set owns the expressions and onig_regset_free frees them; on failure, or when
    // there are no rules, they are freed here.
    if (expressions.empty() || onig_regset_new(&m_set, int(expressions.size()), expressions.data()) != ONIG_NORMAL) {
        for (OnigRegex compiled : expressions) {
            onig_free(compiled);
        }
        m_set = nullptr;
        return;
    }
    // One parameter set per expression, in rule order, because the set search takes an array
    // indexed like the set.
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
    const bool anchored = m_usesG && from == anchor;
    if (!anchored) {
        if (const GrammarSearchMemo::Entry* known = m_memo.find(pass, from)) {
            if (known->found < 0) {
                m_matchText = nullptr;
                return NotFound;
            }
            if (m_memo.hold(*known, onig_regset_get_regex(m_set, known->index),
                            onig_regset_get_region(m_set, known->index), m_matchParams.at(size_t(known->index)))) {
                m_index = known->index;
                m_matchText = known->text;
                *position = known->found;
                *rule = m_rules.at(known->index);
                return Found;
            }
        }
    }
    m_matchText = nullptr;
    // The search below overwrites the regions, found or not.
    m_memo.setHeld(0, -1, -1);
    int index = ONIG_MISMATCH;
    int found = -1;
    if (from <= end) {
        const auto* bytes = reinterpret_cast<const OnigUChar*>(text.utf8());
        const OnigUChar* stop = bytes + text.byteOffset(end);
        int matchPosition = 0;
        // ONIG_REGSET_POSITION_LEAD picks the match that starts leftmost; when rules match at the
        // same position, the earlier rule in the list wins.
        index = onig_regset_search_with_param(m_set, bytes, stop, bytes + text.byteOffset(from), stop,
                                              ONIG_REGSET_POSITION_LEAD,
                                              GrammarRegExp::anchorOptions(from, anchor, firstLine),
                                              m_matchParams.data(), &matchPosition);
        if (index < 0 && index != ONIG_MISMATCH) {
            // Returns before the memo is updated, leaving *position and *rule untouched.
            return Failed;
        }
        if (index >= 0) {
            found = text.utf16Offset(matchPosition);
        }
    }
    if (!anchored) {
        m_memo.store(GrammarSearchMemo::Entry{pass, &text, end, from, found, index});
    }
    if (found < 0) {
        return NotFound;
    }
    m_index = index;
    m_matchText = &text;
    m_memo.setHeld(pass, found, index);
    *position = found;
    *rule = m_rules.at(index);
    return Found;
}

GrammarMatch GrammarScanner::lastMatch() const
{
    return GrammarMatch(m_matchText, m_matchText ? onig_regset_get_region(m_set, m_index) : nullptr);
}

} // namespace dirir
