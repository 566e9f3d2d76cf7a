#pragma once

namespace Veldrin {

// Registers the compiled-in images (":/images") and catalogues (":/lang").
// They live in a static library, so the program and every test that needs
// them must call this once before using them.
void initResources();

// The default fonts name "SimSun", which Linux systems do not have. Qt then
// picks the first substitute that exists and falls back per script, so
// Chinese comes from Noto Sans CJK and traditional Mongolian from Noto Sans
// Mongolian instead of empty boxes. Call once the application object exists.
void addFontSubstitutes();

} // namespace Veldrin
