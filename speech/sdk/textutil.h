// Small text helpers shared by both SDK libraries: blanks, numbers, UTF-8
// checks and JSON string quoting. Plain C++17, no Qt.
#ifndef HCISDK_TEXTUTIL_H
#define HCISDK_TEXTUTIL_H

#include <cstdint>
#include <string>
#include <string_view>

namespace hcisdk {

// Removes spaces and tabs at both ends.
std::string_view trimBlanks(std::string_view text);

// ASCII case-insensitive comparisons; other bytes compare exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Reads a decimal number made of digits only, within [min, max].
bool parseUnsigned(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t &value);

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates, nothing
// above U+10FFFF). On failure `badOffset` gets the offset of the first bad byte.
bool isValidUtf8(std::string_view text, std::size_t *badOffset = nullptr);

// A cloud service address: [scheme://]host[:port][/path] with a host name,
// an IPv4 address or an IPv6 address in brackets; no blanks anywhere.
bool isValidCloudUrl(std::string_view url);

// The growing prefixes a streaming recogniser reports before the whole text,
// one at a time: text with blanks grows a word at a time, text without blanks
// two characters (code points) at a time. Returns the length in bytes of the
// prefix that follows the one of length `previous` (0 for the first), or
// text.size() when the next step is the whole text, which is the final
// result and no interim one. Only one prefix is ever built at a time: all of
// them together take memory quadratic in the text's length.
std::size_t nextInterimEnd(std::string_view text, std::size_t previous);

// `text` as a JSON string literal, quotes included. UTF-8 passes through;
// quotes, backslashes and control characters are escaped.
std::string jsonQuoted(std::string_view text);

// `text` in double quotes with control characters shown as \n, \t or \xNN,
// so that one log line stays one line.
std::string displayQuoted(std::string_view text);

} // namespace hcisdk

#endif // HCISDK_TEXTUTIL_H
