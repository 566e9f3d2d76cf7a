#include "textdocumentscopes.h"

#include "dirir/models/textdocument.h"

namespace dirir {

TextDocumentScopes::TextDocumentScopes(TextDocument* document)
    : QObject(document)
    , m_document(document)
{
}

TextDocumentScopes::~TextDocumentScopes() = default;

TextDocument* TextDocumentScopes::textDocument() const
{
    return m_document;
}

int TextDocumentScopes::lastScopedOffset() const
{
    return m_lastScopedOffset;
}

void TextDocumentScopes::setLastScopedOffset(int offset)
{
    if (offset == m_lastScopedOffset) {
        return;
    }
    const int previous = m_lastScopedOffset;
    m_lastScopedOffset = offset;
    emit lastScopedOffsetChanged(previous, offset);
}

} // namespace dirir
