// The property-list reader on any bytes: a value or an error text, never both
// missing, never a fault, whatever the nesting or the size.

#include "dirir/io/baseplistparser.h"
#include "fuzzcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    dirir::BasePListParser parser;
    const QVariant value = parser.readPropertyList(bytes);
    FUZZ_CHECK(value.isValid() || !parser.errorText().isEmpty(), "a failure says why");
    return 0;
}
