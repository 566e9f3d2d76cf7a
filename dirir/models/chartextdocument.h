#ifndef DIRIR_CHARTEXTDOCUMENT_H
#define DIRIR_CHARTEXTDOCUMENT_H

#include "dirir/models/textdocument.h"

#include <memory>

namespace dirir {

class CharTextBuffer;

/// The document: a CharTextBuffer with everything that belongs to it.
///
/// A buffer modification reaches, in this fixed order: the listeners of
/// textAboutToBeChanged (old text), then after the buffer changed the lexer,
/// the line-data bookkeeping, and the listeners of textChanged.
class CharTextDocument : public TextDocument
{
    Q_OBJECT

public:
    explicit CharTextDocument(QObject* parent = nullptr);
    ~CharTextDocument() override;

    TextBuffer* buffer() const override;
    TextLineDataManager* lineDataManager() const override;
    TextDocumentScopes* scopes() const override;
    const TextEncoding* encoding() const override;
    void setEncoding(const TextEncoding* encoding) override;
    const LineEnding* lineEnding() const override;
    void setLineEnding(const LineEnding* lineEnding) override;
    TextLexer* textLexer() const override;
    /// The lexer's grammar; null once the environment is gone.
    TextGrammar* languageGrammar() const override;
    /// Gives grammar (null: the plain-text grammar) to the lexer and emits
    /// languageGrammarChanged() when it differs from the current one.
    void setLanguageGrammar(TextGrammar* grammar) override;
    TextAutoCompleteProviderList* autoCompleteProviders() const override;
    TextUndoStack* textUndoStack() const override;
    TextEditorConfig* config() const override;
    Change* giveChange(Change* change, int coalesceId) override;

    /// Installs the lexer that is told about every text change (ownership passes).
    void giveTextLexer(TextLexer* lexer);

public slots:
    virtual void textBufferChanged(dirir::TextBufferChange change);

private:
    std::unique_ptr<TextEditorConfig> m_config;
    std::unique_ptr<CharTextBuffer> m_textBuffer;
    std::unique_ptr<TextLineDataManager> m_lineDataManager;
    std::unique_ptr<TextDocumentScopes> m_textScopes;
    std::unique_ptr<TextLexer> m_lexer;
    const TextEncoding* m_textEncoding = nullptr; ///< not owned
    const LineEnding* m_textLineEnding;           ///< not owned; one of the three instances
    std::unique_ptr<TextUndoStack> m_undoStack;
    std::unique_ptr<TextAutoCompleteProviderList> m_autoCompleteProviderList;
};

} // namespace dirir

#endif // DIRIR_CHARTEXTDOCUMENT_H
