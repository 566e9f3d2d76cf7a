#ifndef DIRIR_TEXTENCODINGREGISTRY_H
#define DIRIR_TEXTENCODINGREGISTRY_H

#include "dirir/textencoding.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dirir {

/// The text encodings documents can be read and written in, by name: the
/// Unicode encodings first, each without and "with BOM", then every other
/// codec Qt has, sorted by name.
class TextEncodingRegistry
{
public:
    TextEncodingRegistry();
    virtual ~TextEncodingRegistry();

    TextEncodingRegistry(const TextEncodingRegistry&) = delete;
    TextEncodingRegistry& operator=(const TextEncodingRegistry&) = delete;

    /// Null when no encoding has that name.
    const TextEncoding* encoding(const QString& name) const;
    /// In registration order.
    QStringList names() const;
    int count() const;
    const TextEncoding* at(int index) const;

private:
    void add(const QString& name, QTextCodec* codec, QTextCodec::ConversionFlags flags);

    std::vector<std::unique_ptr<TextEncoding>> m_encodings;
    QHash<QString, const TextEncoding*> m_byName;
};

} // namespace dirir

#endif // DIRIR_TEXTENCODINGREGISTRY_H
