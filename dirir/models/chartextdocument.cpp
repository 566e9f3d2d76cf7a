/*
 * Builds a document from a character buffer, line-data bookkeeping, scopes, a grammar lexer, an
 * undo stack and completion providers, and relays the buffer's signals as the document's own.
 * Buffer modifications arrive in textBufferChanged, which informs the lexer, keeps the line data
 * in step (through a recorded change or directly) and then re-emits textChanged. The lexer's
 * managers, the encoding and the fallback completions come from the global environment at
 * construction and are released when that environment is destroyed. The accessors hand out
 * non-owning pointers to the parts the document owns.
 */
#include "chartextdocument.h"

#include "dirir/dirir.h"
#include "dirir/lexers/grammartextlexer.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textlexer.h"
#include "dirir/models/changes/linedatalistchange.h"
#include "dirir/models/chartextbuffer.h"
#include "dirir/models/lineending.h"
#include "dirir/models/textautocompleteproviderlist.h"
#include "dirir/models/textlinedatamanager.h"
#include "dirir/models/textundostack.h"
#include "dirir/textencoding.h"
#include "dirir/textencodingregistry.h"
#include "dirir/texteditorconfig.h"

namespace dirir {

CharTextDocument::CharTextDocument(QObject* parent)
    : TextDocument(parent)
    , m_config(std::make_unique<TextEditorConfig>(this))
    , m_textBuffer(std::make_unique<CharTextBuffer>(this))
    , m_lineDataManager(std::make_unique<TextLineDataManager>(1, this))
    , m_textScopes(std::make_unique<TextDocumentScopes>(this))
    , m_textLineEnding(LineEnding::defaultLineEnding())
    , m_undoStack(std::make_unique<TextUndoStack>(this))
    , m_autoCompleteProviderList(std::make_unique<TextAutoCompleteProviderList>())
{
    // Direct connections deliver the buffer's signals synchronously, so listeners of
    // textAboutToBeChanged still see the old text in the buffer.
    connect(m_textBuffer.get(), &TextBuffer::textAboutToBeChanged, this, &TextDocument::textAboutToBeChanged,
            Qt::DirectConnection);
    connect(m_textBuffer.get(), &TextBuffer::textChanged, this, &CharTextDocument::textBufferChanged,
            Qt::DirectConnection);
    connect(m_undoStack.get(), &TextUndoStack::persistedChanged, this, &TextDocument::persistedChanged);
    connect(m_textScopes.get(), &TextDocumentScopes::lastScopedOffsetChanged, this,
            &TextDocument::lastScopedOffsetChanged);

    // The grammars, scopes, encodings and fallback completions belong to the
    // environment; a document that outlives it lets go of them all.
    DIrir* environment = DIrir::instance();
    // The environment is initialised before its managers, encodings and providers are read below.
    environment->initOnce();
    m_lexer = std::make_unique<GrammarTextLexer>(m_textScopes.get(), environment->scopeManager(),
                                                 environment->grammarManager());
    // Every new document starts as UTF-8 with the default line ending.
    m_textEncoding = environment->encodings()->encoding(QStringLiteral("UTF-8"));
    m_autoCompleteProviderList->setFallback(environment->autoCompleteProviders());
    // The lambda's context object is this, so the connection ends with the document; after it has
    // run, encoding() returns null.
    connect(environment, &QObject::destroyed, this, [this] {
        if (auto* lexer = dynamic_cast<GrammarTextLexer*>(m_lexer.get())) {
            lexer->detachManagers();
        }
        m_textEncoding = nullptr;
        m_autoCompleteProviderList->setFallback(nullptr);
    });
}

CharTextDocument::~CharTextDocument()
{
    // The undo stack goes before the buffer and the line data its changes refer to.
    m_autoCompleteProviderList.reset();
    m_undoStack.reset();
    m_lexer.reset();
    m_textScopes.reset();
    m_lineDataManager.reset();
    m_textBuffer.reset();
    m_config.reset();
}

TextBuffer* CharTextDocument::buffer() const
{
    return m_textBuffer.get();
}

TextLineDataManager* CharTextDocument::lineDataManager() const
{
    return m_lineDataManager.get();
}

TextDocumentScopes* CharTextDocument::scopes() const
{
    return m_textScopes.get();
}

const TextEncoding* CharTextDocument::encoding() const
{
    return m_textEncoding;
}

void CharTextDocument::setEncoding(const TextEncoding* encoding)
{
    m_textEncoding = encoding;
}

const LineEnding* CharTextDocument::lineEnding() const
{
    return m_textLineEnding;
}

void CharTextDocument::setLineEnding(const LineEnding* lineEnding)
{
    // A null argument restores the default ending instead of being stored.
    m_textLineEnding = lineEnding ? lineEnding : LineEnding::defaultLineEnding();
}

TextLexer* CharTextDocument::textLexer() const
{
    return m_lexer.get();
}

TextGrammar* CharTextDocument::languageGrammar() const
{
    auto* lexer = dynamic_cast<GrammarTextLexer*>(m_lexer.get());
    return lexer ? lexer->grammar() : nullptr;
}

void CharTextDocument::setLanguageGrammar(TextGrammar* grammar)
{
    auto* lexer = dynamic_cast<GrammarTextLexer*>(m_lexer.get());
    // Returns early, with no signal, when the installed lexer is not a GrammarTextLexer (for
    // instance after giveTextLexer) or when the grammar is unchanged.
    if (!lexer || grammar == lexer->grammar()) {
        return;
    }
    lexer->setGrammar(grammar);
    emit languageGrammarChanged();
}

TextAutoCompleteProviderList* CharTextDocument::autoCompleteProviders() const
{
    return m_autoCompleteProviderList.get();
}

TextUndoStack* CharTextDocument::textUndoStack() const
{
    return m_undoStack.get();
}

TextEditorConfig* CharTextDocument::config() const
{
    return m_config.get();
}

Change* CharTextDocument::giveChange(Change* change, int coalesceId)
{
    return m_undoStack->giveChange(change, coalesceId);
}

void CharTextDocument::giveTextLexer(TextLexer* lexer)
{
    // Deletes the previous lexer; a lexer of another type makes languageGrammar() return null and
    // setLanguageGrammar() do nothing.
    m_lexer.reset(lexer);
}

void CharTextDocument::textBufferChanged(TextBufferChange change)
{
    if (m_lexer) {
        m_lexer->textChanged(change);
    }
    // Undo and redo restore the line data through the changes they replay.
    // A modification that no recorded change made (a load) cannot be undone:
    // the line data follows it directly, and the history, which no longer
    // fits the text, starts over with this text as the saved one.
    const int line = change.line() + 1;
    const int removedLines = change.lineCount();
    // For a change that removed no lines and inserted one, removedLines is 0 and insertedLines 1,
    // so one line-data entry is added.
    const int insertedLines = change.newLineOffsets().size();
    if (!isUndoOrRedoRunning()) {
        // Inside an executing change, the line-data edit is recorded as a change of its own with
        // coalesce id 0, so undoing the text edit also restores the line data; a null result from
        // the manager records nothing.
        if (isExecutingChange()) {
            if (LineDataListChange* lines = m_lineDataManager->createLineDataListChange(line, removedLines, insertedLines)) {
                executeAndGiveChange(lines, 0);
            }
        } else {
            // Leaves the line data alone when no lines were removed or inserted, but the history
            // is still reset.
            if (removedLines != 0 || insertedLines != 0) {
                m_lineDataManager->replaceLines(line, removedLines, insertedLines);
            }
            m_undoStack->clearToSavedState();
        }
    }
    // Emitted last, after the lexer and the line data were updated, so textChanged listeners such
    // as dynamic range sets see them in step with the text.
    emit textChanged(change);
}

} // namespace dirir
