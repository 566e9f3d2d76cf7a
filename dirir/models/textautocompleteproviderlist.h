#ifndef DIRIR_TEXTAUTOCOMPLETEPROVIDERLIST_H
#define DIRIR_TEXTAUTOCOMPLETEPROVIDERLIST_H

#include "dirir/models/textautocompleteprovider.h"

#include <memory>
#include <vector>

namespace dirir {

/// Asks every provider in order and concatenates their completions, then
/// those of the fallback (the environment's list, for a document's list).
class TextAutoCompleteProviderList : public TextAutoCompleteProvider
{
public:
    TextAutoCompleteProviderList();
    ~TextAutoCompleteProviderList() override;

    QStringList findAutoCompletionList(TextDocument* document, int offset, const QString& prefix) override;
    /// Appends provider and takes ownership.
    virtual void add(TextAutoCompleteProvider* provider);
    /// Not owned; may be null.
    virtual void setFallback(TextAutoCompleteProvider* provider);

    int size() const;
    TextAutoCompleteProvider* fallback() const;

private:
    std::vector<std::unique_ptr<TextAutoCompleteProvider>> m_providers;
    TextAutoCompleteProvider* m_fallback = nullptr;
};

} // namespace dirir

#endif // DIRIR_TEXTAUTOCOMPLETEPROVIDERLIST_H
