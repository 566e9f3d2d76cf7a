#include "dirir/lexers/grammarsearchmemo.h"

#include "dirir/lexers/grammartext.h"

namespace dirir {

bool GrammarSearchMemo::matchAgain(const Entry& known, OnigRegex regex, OnigRegion* region, OnigMatchParam* param)
{
    const auto* bytes = reinterpret_cast<const OnigUChar*>(known.text->utf8());
    return onig_match_with_param(regex, bytes, bytes + known.text->byteOffset(known.end),
                                 bytes + known.text->byteOffset(known.found), region, ONIG_OPTION_NONE, param)
           >= 0;
}

} // namespace dirir
