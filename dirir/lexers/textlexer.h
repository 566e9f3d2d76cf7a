#ifndef DIRIR_TEXTLEXER_H
#define DIRIR_TEXTLEXER_H

#include "dirir/models/textbufferchange.h"

namespace dirir {

/// Turns document text into scopes. The document tells it about every text
/// change first, before any other listener of the change.
class TextLexer
{
public:
    TextLexer() = default;
    virtual ~TextLexer() = default;

    TextLexer(const TextLexer&) = delete;
    TextLexer& operator=(const TextLexer&) = delete;

    virtual void textChanged(TextBufferChange change) = 0;
    /// Makes sure the scopes are valid from offset up to requiredOffset.
    virtual void ensureLexed(int offset, int requiredOffset) = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTLEXER_H
