/*
 * Merges a later ranged change into an earlier one when the earlier change's current span overlaps
 * or touches the span the later change replaced. The earlier change's span widens to cover both.
 */
#include "abstractrangedchange.h"

#include <algorithm>

namespace dirir {

AbstractRangedChange::AbstractRangedChange() = default;

AbstractRangedChange::~AbstractRangedChange() = default;

bool AbstractRangedChange::giveAndMerge(TextDocument* document, Change* change)
{
    Q_UNUSED(document)
    auto* ranged = dynamic_cast<AbstractRangedChange*>(change);
    return ranged && mergeRanged(ranged);
}

void AbstractRangedChange::moveOffset(int delta)
{
    setOffset(offset() + delta);
}

bool AbstractRangedChange::canMerge(const AbstractRangedChange* later) const
{
    const int o = offset();
    const int l = length();
    const int bo = later->offset();
    const int bt = later->textLength();
    return o <= bo + bt && bo <= o + l;
}

bool AbstractRangedChange::mergeRanged(AbstractRangedChange* later)
{
    if (!later || later == this || !canMerge(later)) {
        return false;
    }
    const int o = offset();
    const int l = length();
    const int bo = later->offset();
    const int bl = later->length();
    const int bt = later->textLength();
    int mergedLength = bl;
    if (o < bo) {
        mergedLength += bo - o;
    }
    // For example, this change at 10 with length 5 and a later change replacing 2 characters at 12
    // with 4 give 4 + 2 + 1 = 7 from offset 10.
    mergedLength += std::max(0, (o + l) - (bo + bt));
    // mergeContent runs before the span is rewritten, so it still sees both changes' old offsets
    // and lengths.
    mergeContent(later);
    setLength(mergedLength);
    setOffset(std::min(o, bo));
    delete later;
    return true;
}

} // namespace dirir
