#ifndef DIRIR_TEXTENCODING_H
#define DIRIR_TEXTENCODING_H

#include <QString>
#include <QTextCodec>

namespace dirir {

/// A named text encoding: a codec and the flags to use it with (with or
/// without a byte-order mark). Documents refer to entries of the editor
/// environment's registry by pointer.
struct TextEncoding
{
    QString name;
    QTextCodec* codec = nullptr; ///< not owned
    QTextCodec::ConversionFlags conversionFlags;
};

} // namespace dirir

#endif // DIRIR_TEXTENCODING_H
