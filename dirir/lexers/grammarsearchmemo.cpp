/*
 * Puts a remembered match back into the Oniguruma region by matching the expression anchored where
 * the search found it.
 */
#include "dirir/lexers/grammarsearchmemo.h"

#include "dirir/lexers/grammartext.h"

namespace dirir {

bool GrammarSearchMemo::hold(const Entry& known, OnigRegex regex, OnigRegion* region, OnigMatchParam* param)
{
    // Same pass, place and expression: the region already holds these groups.
    if (m_heldPass == known.pass && m_heldFound == known.found && m_heldIndex == known.index) {
        return true;
    }
    const auto* bytes = reinterpret_cast<const OnigUChar*>(known.text->utf8());
    const bool matched = onig_match_with_param(regex, bytes, bytes + known.text->byteOffset(known.end),
                                               bytes + known.text->byteOffset(known.found), region, ONIG_OPTION_NONE,
                                               param)
                         >= 0;
    // Pass 0 marks the region as holding nothing, so a later hold() matches again.
    setHeld(matched ? known.pass : 0, known.found, known.index);
    return matched;
}

} // namespace dirir
