#ifndef DIRIR_BASEPLISTPARSER_H
#define DIRIR_BASEPLISTPARSER_H

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <memory>

class QBuffer;
class QFile;
class QIODevice;
class QXmlStreamReader;

namespace dirir {

/// Reads an XML property list ("plist", as grammar and theme files are)
/// into QVariants: a dict becomes a QVariantHash, an array a QVariantList, a
/// string a QString. Other values (integer, real, true, false, data, date)
/// are skipped: a dict leaves their keys out and an array their places.
///
/// Reading never fails half-way silently: an XML error, a missing plist
/// root, a key missing in a dict or elements nested deeper than maxDepth
/// stop it, and finishReading() then gives false with "line %1: %2" in
/// errorText().
class BasePListParser
{
    Q_DECLARE_TR_FUNCTIONS(BasePListParser)

public:
    BasePListParser();
    virtual ~BasePListParser();

    BasePListParser(const BasePListParser&) = delete;
    BasePListParser& operator=(const BasePListParser&) = delete;

    QString errorText() const;
    /// Reads a whole property list; an invalid value when it fails.
    QVariant readPropertyList(QIODevice* device);
    QVariant readPropertyList(const QByteArray& data);

    /// Deeper nesting is refused rather than read recursively.
    static constexpr int maxDepth = 256;

protected:
    /// The file opened for reading; null, with errorText() saying why, when
    /// it cannot be.
    std::unique_ptr<QFile> openFile(const QString& path);
    /// A device over data, open for reading.
    static std::unique_ptr<QBuffer> openData(const QByteArray& data);
    /// Reads device's property list and makes an object of its root value
    /// with build; null when reading or build failed (build raises an error
    /// to say why), so nothing half-built is left.
    template <typename T, typename Build>
    std::unique_ptr<T> readRoot(QIODevice* device, Build build)
    {
        std::unique_ptr<T> result;
        if (startReading(device)) {
            const QVariant root = readValue();
            if (!hasError()) {
                result = build(root);
            }
        }
        if (!finishReading()) {
            return nullptr;
        }
        return result;
    }
    /// Starts reading device, which must hold a "plist" root element.
    bool startReading(QIODevice* device);
    /// The next element inside the current one, read as a value; invalid
    /// at the end of the current element or for a skipped value.
    QVariant readValue();
    /// Reads the element just started as a value.
    QVariant readElement();
    QVariantHash readDict();
    QVariantList readArray();
    QString readText();
    /// Ends reading; false, with errorText() set, when reading failed.
    bool finishReading();
    /// Stops reading with text as the error.
    void raiseError(const QString& text);
    bool hasError() const;

    QString m_errorText;

private:
    std::unique_ptr<QXmlStreamReader> m_xml; ///< only while reading
    int m_depth = 0;
};

} // namespace dirir

#endif // DIRIR_BASEPLISTPARSER_H
