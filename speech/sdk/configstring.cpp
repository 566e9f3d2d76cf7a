/*
 * Parses the SDK's comma-separated key=value configuration strings against a table of the keys one
 * function accepts, giving an HCI code and a readable detail text. parse splits the text on
 * commas, trims the pieces, matches keys without regard to case and stores them under their
 * canonical names; a piece without '=' joins a previous value that may hold commas. Required keys
 * and empty values are checked only after all pieces are read. Callers then read values with
 * contains and value, and report a value they reject with invalidValue. masked rewrites a raw
 * string for logs without parsing it.
 */
#include "configstring.h"

#include "hci_sys.h"
#include "textutil.h"

#include <string_view>

namespace hcisdk {

ConfigString::ConfigString(std::string function, std::vector<ConfigKey> keys)
    : m_function(std::move(function))
    , m_keys(std::move(keys))
{
}

int ConfigString::parse(const char *text)
{
    // Both are cleared first, so nothing from an earlier parse survives a failure.
    m_values.clear();
    m_detail.clear();
    if (!text)
        return fail(HCI_ERR_INVALID_ARGUMENT, "The configuration string passed to " + m_function + " is a null pointer.");

    const std::string_view all(text);
    const ConfigKey *previous = nullptr;
    std::size_t start = 0;
    // The `<=` also reads the piece after the last comma: "a=1," yields "a=1" and an empty piece,
    // which is skipped.
    while (start <= all.size()) {
        std::size_t comma = all.find(',', start);
        if (comma == std::string_view::npos)
            comma = all.size();
        const std::string_view raw = all.substr(start, comma - start);
        // start moves past the comma before any `continue`, so each piece is read once.
        start = comma + 1;

        const std::string_view piece = trimBlanks(raw);
        if (piece.empty())
            continue;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            // Example, with dataPath continuing over commas: "dataPath=C:\a, b\data" gives the
            // pieces "dataPath=C:\a" and " b\data", joined to "C:\a, b\data". previous is set only
            // right after emplace_back, so back() is previous's entry. A continuation piece that
            // contains '=' is read as a new key.
            if (previous && previous->continuesOverCommas) {
                std::string &value = m_values.back().second;
                // The piece keeps its inner blanks; only the ends of the whole value are trimmed.
                value += ',';
                value += std::string(raw);
                value = std::string(trimBlanks(value));
                continue;
            }
            return fail(HCI_ERR_CONFIG_SYNTAX, "The configuration of " + m_function + " has the piece "
                                                   + displayQuoted(piece) + " without \"=\"; write key=value.");
        }
        // An empty value is not rejected here; syntax, unknown, duplicate and missing-key errors
        // are reported before it.
        const std::string key(trimBlanks(piece.substr(0, equals)));
        const std::string value(trimBlanks(piece.substr(equals + 1)));
        if (key.empty()) {
            return fail(HCI_ERR_CONFIG_SYNTAX, "The configuration of " + m_function + " has the piece "
                                                   + displayQuoted(piece) + " without a key before \"=\".");
        }
        // The match ignores case and the value is stored under the table's spelling, so
        // "DATAPATH=x" is found by value("dataPath").
        const ConfigKey *keyRule = findKey(key);
        if (!keyRule) {
            std::string accepted;
            for (const ConfigKey &k : m_keys)
                accepted += (accepted.empty() ? "" : ", ") + std::string(k.name);
            return fail(HCI_ERR_CONFIG_UNKNOWN_KEY, "The configuration of " + m_function + " contains the unknown key "
                                                        + displayQuoted(key) + "; accepted keys: " + accepted + ".");
        }
        // Compared by canonical name, so "capkey=a,CapKey=b" is a duplicate.
        if (contains(keyRule->name)) {
            return fail(HCI_ERR_CONFIG_DUPLICATE_KEY, "The configuration of " + m_function + " gives the key \""
                                                          + keyRule->name + "\" more than once.");
        }
        m_values.emplace_back(keyRule->name, value);
        previous = keyRule;
    }

    for (const ConfigKey &k : m_keys) {
        if (k.required && !contains(k.name)) {
            return fail(HCI_ERR_CONFIG_MISSING_KEY, "The configuration of " + m_function + " lacks the required key \""
                                                        + k.name + "\".");
        }
    }
    for (const auto &entry : m_values) {
        if (entry.second.empty()) {
            return fail(HCI_ERR_CONFIG_INVALID_VALUE, "The key \"" + entry.first + "\" of " + m_function
                                                          + " has an empty value.");
        }
    }
    return HCI_OK;
}

bool ConfigString::contains(const char *key) const
{
    // An exact, case-sensitive comparison: callers must pass the key's canonical name.
    for (const auto &entry : m_values) {
        if (entry.first == key)
            return true;
    }
    return false;
}

std::string ConfigString::value(const char *key, const std::string &fallback) const
{
    for (const auto &entry : m_values) {
        if (entry.first == key)
            return entry.second;
    }
    return fallback;
}

int ConfigString::invalidValue(const char *key, const std::string &expected)
{
    // The rejected value is quoted as stored, so this is for use after a successful parse; it
    // replaces errorDetail.
    return fail(HCI_ERR_CONFIG_INVALID_VALUE, "The key \"" + std::string(key) + "\" of " + m_function
                                                  + " has the invalid value " + displayQuoted(value(key))
                                                  + "; expected " + expected + ".");
}

std::string ConfigString::masked(const char *text, const std::vector<const char *> &secretKeys)
{
    // Pieces are copied as written, blanks and empty pieces included, and nothing is validated.
    // Example with secret key "appKey": "appKey = abc, x=1" becomes "appKey =****, x=1".
    if (!text)
        return std::string();
    const std::string_view all(text);
    std::string out;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t comma = all.find(',', start);
        if (comma == std::string_view::npos)
            comma = all.size();
        const std::string_view piece = all.substr(start, comma - start);
        const std::size_t equals = piece.find('=');
        bool secret = false;
        if (equals != std::string_view::npos) {
            const std::string_view key = trimBlanks(piece.substr(0, equals));
            for (const char *name : secretKeys)
                secret = secret || equalsIgnoreCase(key, name);
        }
        if (secret)
            out += std::string(piece.substr(0, equals + 1)) + "****";
        else
            out += std::string(piece);
        // A comma is written only where the input had one, so a trailing comma survives.
        if (comma < all.size())
            out += ',';
        start = comma + 1;
    }
    return out;
}

const ConfigKey *ConfigString::findKey(const std::string &name) const
{
    // The returned pointer points into m_keys, which nothing changes after construction.
    for (const ConfigKey &k : m_keys) {
        if (equalsIgnoreCase(name, k.name))
            return &k;
    }
    return nullptr;
}

int ConfigString::fail(int code, std::string detail)
{
    // Returns the code so callers can write `return fail(...)`; the detail lasts until the next
    // parse or failure.
    m_detail = std::move(detail);
    return code;
}

} // namespace hcisdk
