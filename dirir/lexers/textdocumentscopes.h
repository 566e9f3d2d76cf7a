#ifndef DIRIR_TEXTDOCUMENTSCOPES_H
#define DIRIR_TEXTDOCUMENTSCOPES_H

#include <QObject>

namespace dirir {

class TextDocument;

/// The scopes of one document, filled by its lexer: how far the text is
/// lexed, announced whenever that point moves.
class TextDocumentScopes : public QObject
{
    Q_OBJECT

public:
    explicit TextDocumentScopes(TextDocument* document);
    ~TextDocumentScopes() override;

    TextDocument* textDocument() const;
    /// The offset up to which the scopes are valid.
    int lastScopedOffset() const;
    void setLastScopedOffset(int offset);

signals:
    void lastScopedOffsetChanged(int previousOffset, int lastScopedOffset);

private:
    TextDocument* m_document; ///< not owned; the scopes live as long as it
    int m_lastScopedOffset = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTDOCUMENTSCOPES_H
