/*
 * Defines the defaulted constructor and virtual destructor that derived line data builds on.
 */
#include "textlinedata.h"

namespace dirir {

TextLineData::TextLineData() = default;

TextLineData::~TextLineData() = default;

} // namespace dirir
