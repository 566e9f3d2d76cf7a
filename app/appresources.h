#pragma once

namespace Veldrin {

// Registers the compiled-in images (":/images") and catalogues (":/lang").
// They live in a static library, so the program and every test that needs
// them must call this once before using them.
void initResources();

} // namespace Veldrin
