/*
 * Builds the UTF-8 copy of a UTF-16 line and, once any non-ASCII unit appears, both offset maps;
 * an all-ASCII line keeps byte offsets equal to UTF-16 offsets and builds no maps.
 */
#include "dirir/lexers/grammartext.h"

namespace dirir {

GrammarText::GrammarText(const QChar* text, int length)
    : m_utf16(text)
    , m_length(length)
{
    int i = 0;
    m_utf8.reserve(length);
    while (i < length && text[i].unicode() < 0x80) {
        m_utf8.append(char(text[i].unicode()));
        ++i;
    }
    // All ASCII: the identity mapping serves, and the maps stay empty.
    if (i == length) {
        return;
    }
    m_ascii = false;
    // At most three bytes per UTF-16 unit, since a pair of two units takes four bytes.
    m_utf8.reserve(length * 3);
    m_byteOffsets.resize(length + 1);
    m_utf16Offsets.reserve(length * 3 + 1);
    // The ASCII prefix already copied maps one to one.
    for (int k = 0; k < i; ++k) {
        m_byteOffsets[k] = k;
        m_utf16Offsets.append(k);
    }
    while (i < length) {
        const ushort unit = text[i].unicode();
        const int start = m_utf8.size();
        int units = 1;
        uint code = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < length && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            units = 2;
        } else if (QChar::isSurrogate(unit)) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            m_utf8.append(char(code));
        } else if (code < 0x800) {
            m_utf8.append(char(0xC0 | (code >> 6)));
            m_utf8.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            m_utf8.append(char(0xE0 | (code >> 12)));
            m_utf8.append(char(0x80 | ((code >> 6) & 0x3F)));
            m_utf8.append(char(0x80 | (code & 0x3F)));
        } else {
            m_utf8.append(char(0xF0 | (code >> 18)));
            m_utf8.append(char(0x80 | ((code >> 12) & 0x3F)));
            m_utf8.append(char(0x80 | ((code >> 6) & 0x3F)));
            m_utf8.append(char(0x80 | (code & 0x3F)));
        }
        m_byteOffsets[i] = start;
        // Example: U+1F600 at units 5 and 6, starting at byte 5, takes bytes 5 to 8, so unit 6
        // maps to byte 9, the pair's end.
        if (units == 2) {
            m_byteOffsets[i + 1] = m_utf8.size();
        }
        // Every byte of the character maps to its first unit.
        while (m_utf16Offsets.size() < m_utf8.size()) {
            m_utf16Offsets.append(i);
        }
        i += units;
    }
    // Both maps end with an entry for the text's end.
    m_byteOffsets[length] = m_utf8.size();
    m_utf16Offsets.append(length);
}

} // namespace dirir
