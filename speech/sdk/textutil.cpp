/*
 * Small text helpers: blank trimming, ASCII-only case-insensitive comparison, bounded decimal
 * parsing, strict UTF-8 validation, a syntactic check of a URL's scheme, host, port and path
 * start, the split points for growing interim results, and two quoting forms, one for JSON and one
 * for log output. Apart from std::isalnum and std::isspace, they work on raw bytes. nextInterimEnd
 * steps with sequenceLength and assumes its text is already valid UTF-8.
 */
#include "textutil.h"

#include <cctype>
#include <cstdio>

namespace hcisdk {

namespace {

bool isBlank(char c)
{
    // Only space and tab count as blank, so trimBlanks keeps line ends and other whitespace.
    return c == ' ' || c == '\t';
}

char asciiLower(char c)
{
    // Only ASCII letters are folded, so the bytes of multi-byte UTF-8 characters must match
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the UTF-8 sequence that starts with `lead`; 1 for anything that
// is not a valid lead byte (callers only use it on validated text).
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

bool isHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool parseUnsigned(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t &value)
{
    // At most eighteen digits keeps result * 10 + 9 below 2^64, so no overflow check is needed.
    // Signs, blanks and an empty string fail, leading zeros pass ("0080" gives 80), and value is
    // left untouched on any failure.
    if (text.empty() || text.size() > 18)
        return false;
    std::uint64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (result < min || result > max)
        return false;
    value = result;
    return true;
}

bool isValidUtf8(std::string_view text, std::size_t *badOffset)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (i + length > text.size()) {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                if (badOffset)
                    *badOffset = i;
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // A sequence longer than its code point needs is rejected; for example, the bytes 0xC0
        // 0x80 decode to 0 with length 2, which is below 0x80. Surrogates and values above
        // 0x10FFFF fail too, and badOffset names the lead byte.
        const bool overlong = (length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800)
                              || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF) {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

bool isValidCloudUrl(std::string_view url)
{
    for (char c : url) {
        // Any whitespace or control byte anywhere rejects the whole URL.
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    // The scheme is optional; without "://" the check starts at the host, so "host:8080/path"
    // passes.
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd != std::string_view::npos) {
        if (schemeEnd == 0)
            return false;
        for (char c : url.substr(0, schemeEnd)) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                return false;
        }
        url.remove_prefix(schemeEnd + 3);
    }
    std::size_t hostEnd = 0;
    // A bracketed host such as "[::1]" is taken up to the first ']' without checking its content;
    // "[]" is rejected.
    if (!url.empty() && url.front() == '[') {
        hostEnd = url.find(']');
        if (hostEnd == std::string_view::npos || hostEnd == 1)
            return false;
        ++hostEnd;
    } else {
        // The host runs over letters, digits, '.', '-' and '_'; the byte that stops it must begin
        // a port or a path, so "user@host" fails.
        while (hostEnd < url.size() && isHostCharacter(url[hostEnd]))
            ++hostEnd;
        if (hostEnd == 0)
            return false;
    }
    url.remove_prefix(hostEnd);
    if (!url.empty() && url.front() == ':') {
        const std::size_t portEnd = url.find('/');
        // The port runs up to the first '/'; for example, ":8080/asr" gives "8080". It must be 1
        // to 65535, so ":" alone or ":0" fail.
        const std::string_view port = url.substr(1, portEnd == std::string_view::npos ? url.npos : portEnd - 1);
        std::uint64_t number = 0;
        if (!parseUnsigned(port, 1, 65535, number))
            return false;
        url.remove_prefix(1 + port.size());
    }
    // Whatever is left must be a path, so a '?' or '#' right after the host or port is rejected.
    return url.empty() || url.front() == '/';
}

std::size_t nextInterimEnd(std::string_view text, std::size_t previous)
{
    // Called first with 0, then with each earlier return value; a return equal to text.size()
    // means that only the final result remains.
    if (previous >= text.size())
        return text.size();
    // Text that contains a space grows word by word; text without one grows two characters at a
    // time.
    if (text.find(' ') != std::string_view::npos) {
        // Word by word: a prefix ends where a run of blanks starts.
        for (std::size_t i = previous + 1; i < text.size(); ++i) {
            // Example "hello big world": from 0 this returns 5, from 5 it returns 9, and from 9 it
            // returns 15, the full size. The interim results are "hello" and "hello big". Repeated
            // spaces give one split only.
            if (text[i] == ' ' && text[i - 1] != ' ')
                return i;
        }
        // The last word completes the text, which is the final result.
        return text.size();
    }
    constexpr int charactersPerStep = 2;
    std::size_t offset = previous;
    // Steps by whole UTF-8 sequences, so a prefix never splits a character; for three three-byte
    // characters (9 bytes), 0 gives 6, and 6 gives 9.
    for (int k = 0; k < charactersPerStep && offset < text.size(); ++k)
        offset += sequenceLength(static_cast<unsigned char>(text[offset]));
    return offset < text.size() ? offset : text.size();
}

std::string jsonQuoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string displayQuoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace hcisdk
