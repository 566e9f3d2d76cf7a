/*
 * Defines the out-of-line virtual destructor of the per-line range list.
 */
#include "dirir/lexers/scopedtextrangelist.h"

namespace dirir {

ScopedTextRangeList::~ScopedTextRangeList() = default;

} // namespace dirir
