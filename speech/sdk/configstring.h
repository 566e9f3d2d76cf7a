// Reader of the SDK's configuration strings: comma-separated key=value pairs
// with blanks around keys and values ignored and keys matched without regard
// to ASCII case, checked against the keys one function accepts.
#ifndef HCISDK_CONFIGSTRING_H
#define HCISDK_CONFIGSTRING_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hcisdk {

struct ConfigKey
{
    const char *name;
    bool required;
    // Paths may contain commas: a following piece without '=' continues the value.
    bool continuesOverCommas;
};

class ConfigString
{
public:
    // `function` names the caller in error texts ("hci_init").
    ConfigString(std::string function, std::vector<ConfigKey> keys);

    // HCI_OK, or an HCI_ERR_CONFIG_* code with errorDetail() set. Empty
    // pieces (",,") are skipped. A NULL text is HCI_ERR_INVALID_ARGUMENT.
    int parse(const char *text);

    bool contains(const char *key) const;
    // The value of `key` under its canonical name, or `fallback`.
    std::string value(const char *key, const std::string &fallback = std::string()) const;

    // Records that `key` has a bad value; `expected` says what would be valid.
    // Returns HCI_ERR_CONFIG_INVALID_VALUE.
    int invalidValue(const char *key, const std::string &expected);

    const std::string &errorDetail() const { return m_detail; }

    // `text` with the values of `secretKeys` replaced by "****", for logs.
    static std::string masked(const char *text, const std::vector<const char *> &secretKeys);

private:
    const ConfigKey *findKey(const std::string &name) const;
    int fail(int code, std::string detail);

    std::string m_function;
    std::vector<ConfigKey> m_keys;
    // invariant: at most one entry per key, stored under the key's canonical name
    std::vector<std::pair<std::string, std::string>> m_values;
    std::string m_detail;
};

} // namespace hcisdk

#endif // HCISDK_CONFIGSTRING_H
