#include "regexpengine.h"

namespace dirir {

RegExpEngine::~RegExpEngine() = default;

} // namespace dirir
