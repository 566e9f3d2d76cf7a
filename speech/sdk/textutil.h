// Small text helpers shared by both SDK libraries: blanks, numbers, UTF-8
// checks and JSON string quoting. Plain C++17, no Qt.
#ifndef HCISDK_TEXTUTIL_H
#define HCISDK_TEXTUTIL_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The growing prefixes a streaming recogniser reports before the whole text:
// text with blanks grows a word at a time, text without blanks two characters
// (code points) at a time. The whole text itself is not among them; a text of
// one unit has none.
std::vector<std::string> interimPrefixes(const std::string &text);

// `text` as a JSON string literal, quotes included. UTF-8 passes through;
// quotes, backslashes and control characters are escaped.
std::string jsonQuoted(std::string_view text);

// `text` in double quotes with control characters shown as \n, \t or \xNN,
// so that one log line stays one line.
std::string displayQuoted(std::string_view text);

} // namespace hcisdk

#endif // HCISDK_TEXTUTIL_H
