// The speech layer's configuration strings, as each of its calls reads them:
// any text is read without a fault; what is accepted has every required key
// with a value trimmed of blanks; the log's masked copy of an accepted
// hci_init configuration reads back the same with the developer key hidden.

#include "configstring.h"
#include "fuzzcheck.h"
#include "hci_sys.h"
#include "textutil.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace hcisdk;

namespace {

const std::vector<ConfigKey> &initKeys()
{
    static const std::vector<ConfigKey> keys{{"appKey", true, false},     {"developerKey", true, false},
                                             {"cloudUrl", true, false},   {"logfilepath", true, true},
                                             {"logfilesize", false, false}, {"loglevel", false, false}};
    return keys;
}

void checkAccepted(const ConfigString &parsed, const std::vector<ConfigKey> &keys)
{
    for (const ConfigKey &key : keys) {
        if (key.required)
            FUZZ_CHECK(parsed.contains(key.name), "required keys are there");
        if (!parsed.contains(key.name))
            continue;
        const std::string value = parsed.value(key.name);
        FUZZ_CHECK(!value.empty(), "no empty value");
        FUZZ_CHECK(trimBlanks(value) == value, "values are trimmed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The calls take C strings: the text ends at the first NUL.
    const std::string text(reinterpret_cast<const char *>(data), size);
    const char *config = text.c_str();

    const std::vector<std::vector<ConfigKey>> keySets{
        initKeys(),
        {{"initCapkeys", true, false}, {"dataPath", true, true}},
        {{"capkey", true, false}, {"domain", false, false}, {"property", false, false},
         {"realtime", false, false}, {"continuous", false, false}}};
    for (std::size_t k = 0; k < keySets.size(); ++k) {
        ConfigString parsed("fuzz", keySets[k]);
        const int code = parsed.parse(config);
        if (code != HCI_OK) {
            FUZZ_CHECK(code >= HCI_ERR_CONFIG_SYNTAX && code <= HCI_ERR_CONFIG_DUPLICATE_KEY, "a configuration error");
            FUZZ_CHECK(!parsed.errorDetail().empty(), "an error has a text");
            continue;
        }
        checkAccepted(parsed, keySets[k]);
        if (k != 0)
            continue;
        const std::string masked = ConfigString::masked(config, {"developerKey"});
        ConfigString again("fuzz", initKeys());
        FUZZ_CHECK(again.parse(masked.c_str()) == HCI_OK, "the masked copy reads back");
        FUZZ_CHECK(again.value("developerKey") == "****", "the developer key is hidden");
        for (const ConfigKey &key : initKeys()) {
            if (std::string(key.name) != "developerKey")
                FUZZ_CHECK(again.value(key.name) == parsed.value(key.name), "other values unchanged");
        }
        const std::string url = parsed.value("cloudUrl");
        if (isValidCloudUrl(url))
            FUZZ_CHECK(url.find(' ') == std::string::npos, "no blank in an accepted address");
    }
    // Any text as an address.
    (void)isValidCloudUrl(text);
    return 0;
}
