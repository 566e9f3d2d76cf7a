/*
 * Checks in one pass that a byte array is well-formed UTF-8. Each multi-byte sequence is decoded
 * so that overlong forms, surrogates and values past U+10FFFF are rejected. On failure it reports
 * the offset of the lead byte of the first bad sequence.
 */
#include "utf8.h"

namespace translationserver {

bool isValidUtf8(const QByteArray &bytes, int *errorOffset)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        int length = 0;
        unsigned int codePoint = 0;
        unsigned int minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        // A sequence cut off by the end of the array fails here, before any of its bytes past the
        // end are read.
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char continuation = data[i + k];
            if ((continuation & 0xC0) != 0x80)
                valid = false;
            else
                codePoint = (codePoint << 6) | (continuation & 0x3F);
        }
        // Example: E2 82 AC decodes to 0x20AC, which is at least 0x800, so it passes; E0 80 80
        // decodes to 0, which is below the minimum, so it fails as overlong.
        if (valid && (codePoint < minimum || codePoint > 0x10FFFF
                      || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            if (errorOffset)
                *errorOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace translationserver
