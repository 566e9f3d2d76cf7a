#ifndef DIRIR_TEXTAUTOCOMPLETEPROVIDER_H
#define DIRIR_TEXTAUTOCOMPLETEPROVIDER_H

#include <QString>
#include <QStringList>

namespace dirir {

class TextDocument;

/// A source of completions for the word being typed.
class TextAutoCompleteProvider
{
public:
    TextAutoCompleteProvider() = default;
    virtual ~TextAutoCompleteProvider() = default;

    TextAutoCompleteProvider(const TextAutoCompleteProvider&) = delete;
    TextAutoCompleteProvider& operator=(const TextAutoCompleteProvider&) = delete;

    /// The completions for prefix, the word that ends at offset in document.
    virtual QStringList findAutoCompletionList(TextDocument* document, int offset, const QString& prefix) = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTAUTOCOMPLETEPROVIDER_H
