/*
 * Builds a name-to-encoding table from Qt's codecs: the Unicode codecs come first, each registered
 * twice, then every other available codec in sorted order. add() keeps the first entry for a name,
 * and the hash points into the owning vector, whose unique_ptrs keep those pointers stable.
 */
#include "dirir/textencodingregistry.h"

#include <algorithm>

namespace dirir {

TextEncodingRegistry::TextEncodingRegistry()
{
    const char* unicodeNames[] = {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "UTF-32", "UTF-32BE", "UTF-32LE"};
    for (const char* name : unicodeNames) {
        if (QTextCodec* codec = QTextCodec::codecForName(name)) {
            // The entry takes the codec's own name, which may differ from the name it was looked
            // up by.
            const QString codecName = QString::fromLatin1(codec->name());
            // IgnoreHeader makes the plain entry neither write nor consume a byte-order mark,
            // unlike the default conversion of the "with BOM" entry.
            add(codecName, codec, QTextCodec::IgnoreHeader);
            add(QStringLiteral("%1 with BOM").arg(codecName), codec, QTextCodec::DefaultConversion);
        }
    }
    QList<QByteArray> available = QTextCodec::availableCodecs();
    std::sort(available.begin(), available.end());
    for (const QByteArray& name : qAsConst(available)) {
        const QString text = QString::fromLatin1(name);
        // Names already registered by the Unicode pass are skipped.
        if (!m_byName.contains(text)) {
            if (QTextCodec* codec = QTextCodec::codecForName(name)) {
                add(text, codec, QTextCodec::DefaultConversion);
            }
        }
    }
}

TextEncodingRegistry::~TextEncodingRegistry() = default;

void TextEncodingRegistry::add(const QString& name, QTextCodec* codec, QTextCodec::ConversionFlags flags)
{
    if (m_byName.contains(name)) {
        return;
    }
    auto encoding = std::make_unique<TextEncoding>();
    encoding->name = name;
    encoding->codec = codec;
    encoding->conversionFlags = flags;
    m_byName.insert(name, encoding.get());
    m_encodings.push_back(std::move(encoding));
}

const TextEncoding* TextEncodingRegistry::encoding(const QString& name) const
{
    return m_byName.value(name);
}

QStringList TextEncodingRegistry::names() const
{
    QStringList result;
    for (const auto& encoding : m_encodings) {
        result << encoding->name;
    }
    return result;
}

int TextEncodingRegistry::count() const
{
    return int(m_encodings.size());
}

const TextEncoding* TextEncodingRegistry::at(int index) const
{
    // vector::at throws std::out_of_range for an index outside 0..count()-1.
    return m_encodings.at(size_t(index)).get();
}

} // namespace dirir
