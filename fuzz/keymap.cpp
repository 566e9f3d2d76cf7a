// JSON with comments and a key map from any bytes: refused with a reason
// (the line and column of a JSON error among it), or bound; a binding that
// cannot be made is reported and the rest still bind.

#include "dirir/io/jsonparser.h"
#include "dirir/io/keymapparser.h"
#include "dirir/keymaps/texteditorkeymap.h"
#include "fuzzcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    int unclosedAt = -1;
    const QByteArray stripped = dirir::JsonParser::stripComments(bytes, &unclosedAt);
    FUZZ_CHECK(stripped.size() <= bytes.size(), "stripping comments never adds text");

    dirir::JsonParser json;
    if (!json.parseData(bytes))
        FUZZ_CHECK(!json.errorText().isEmpty(), "a JSON error says why");

    dirir::TextEditorKeyMap keyMap;
    dirir::KeyMapParser keys;
    if (!keys.parseData(bytes, &keyMap))
        FUZZ_CHECK(!keys.errorText().isEmpty(), "a key-map error says why");
    return 0;
}
