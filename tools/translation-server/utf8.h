#pragma once

#include <QByteArray>

namespace translationserver {

// Strict UTF-8 check: rejects overlong forms, surrogates, code points past
// U+10FFFF and truncated sequences, which lenient decoders would silently
// turn into U+FFFD. When the bytes are invalid and errorOffset is given, it
// receives the offset of the first byte of the bad sequence.
bool isValidUtf8(const QByteArray &bytes, int *errorOffset = nullptr);

} // namespace translationserver
