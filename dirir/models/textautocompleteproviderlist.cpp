/*
 * Combines owned completion providers and one unowned fallback into a single provider. A query
 * goes to each owned provider in the order added, then to the fallback, and the lists are
 * concatenated without removing duplicates.
 */
#include "textautocompleteproviderlist.h"

namespace dirir {

TextAutoCompleteProviderList::TextAutoCompleteProviderList() = default;

TextAutoCompleteProviderList::~TextAutoCompleteProviderList() = default;

QStringList TextAutoCompleteProviderList::findAutoCompletionList(TextDocument* document, int offset,
                                                                 const QString& prefix)
{
    QStringList result;
    for (const std::unique_ptr<TextAutoCompleteProvider>& provider : m_providers) {
        result += provider->findAutoCompletionList(document, offset, prefix);
    }
    // Skipping the list itself as fallback keeps a list that is its own fallback from recursing
    // without end.
    if (m_fallback && m_fallback != this) {
        result += m_fallback->findAutoCompletionList(document, offset, prefix);
    }
    return result;
}

void TextAutoCompleteProviderList::add(TextAutoCompleteProvider* provider)
{
    // Null is ignored, and so is the list itself, which it would otherwise own and query
    // recursively.
    if (provider && provider != this) {
        m_providers.emplace_back(provider);
    }
}

void TextAutoCompleteProviderList::setFallback(TextAutoCompleteProvider* provider)
{
    m_fallback = provider;
}

int TextAutoCompleteProviderList::size() const
{
    return int(m_providers.size());
}

TextAutoCompleteProvider* TextAutoCompleteProviderList::fallback() const
{
    return m_fallback;
}

} // namespace dirir
