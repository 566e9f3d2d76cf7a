/*
 * Reads an XML property list into QVariants with QXmlStreamReader: a dict becomes a QVariantHash,
 * an array a QVariantList and a string a QString, while any other element is skipped. A read runs
 * startReading, readValue and finishReading in that order. Errors are raised inside the reader,
 * where only the first is kept, and finishReading turns it into m_errorText with its line number.
 * Nesting is limited through m_depth.
 */
#include "dirir/io/baseplistparser.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

namespace dirir {

BasePListParser::BasePListParser() = default;

BasePListParser::~BasePListParser() = default;

QString BasePListParser::errorText() const
{
    return m_errorText;
}

QVariant BasePListParser::readPropertyList(QIODevice* device)
{
    QVariant value;
    if (startReading(device)) {
        value = readValue();
    }
    // Called even when startReading failed, so the start error gets its text and the reader is
    // dropped.
    if (!finishReading()) {
        return QVariant();
    }
    // A root the reader does not know (skipped) leaves nothing: say so.
    if (!value.isValid()) {
        // m_errorText is set, but the call does not fail through finishReading: the invalid value
        // returned is the signal.
        m_errorText = tr("Expected %1 while parsing").arg(QStringLiteral("value"));
    }
    return value;
}

QVariant BasePListParser::readPropertyList(const QByteArray& data)
{
    // The temporary buffer lives until the end of this full expression, so it stays open through
    // the whole read.
    return readPropertyList(openData(data).get());
}

std::unique_ptr<QFile> BasePListParser::openFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        m_errorText = file->errorString();
        // Null, with the open error in m_errorText; on success the caller owns the open file.
        return nullptr;
    }
    return file;
}

std::unique_ptr<QBuffer> BasePListParser::openData(const QByteArray& data)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool BasePListParser::startReading(QIODevice* device)
{
    m_errorText.clear();
    m_depth = 0;
    m_xml = std::make_unique<QXmlStreamReader>(device);
    // The root must be a plist element; anything else fails before any value is read.
    if (!m_xml->readNextStartElement() || m_xml->name() != QLatin1String("plist")) {
        raiseError(tr("Start element not found!"));
        return false;
    }
    return true;
}

QVariant BasePListParser::readValue()
{
    // Reads only the first element inside plist, and gives null when there is none.
    if (hasError() || !m_xml->readNextStartElement()) {
        return QVariant();
    }
    return readElement();
}

QVariant BasePListParser::readElement()
{
    // Checked before the increment, so at most maxDepth elements are open at once; deeper input
    // ends the read with an error instead of recursing further.
    if (m_depth >= maxDepth) {
        raiseError(tr("Elements nest deeper than %1 levels.").arg(maxDepth));
        return QVariant();
    }
    ++m_depth;
    QVariant value;
    const QStringRef name = m_xml->name();
    if (name == QLatin1String("dict")) {
        value = readDict();
    } else if (name == QLatin1String("array")) {
        value = readArray();
    } else if (name == QLatin1String("string")) {
        value = readText();
    } else if (name == QLatin1String("key")) {
        // A key where a value is expected, such as outside a dict, is an error.
        raiseError(tr("Expected %1 while parsing").arg(QStringLiteral("value")));
    } else {
        // Any other element yields an invalid QVariant, which the dict and array readers leave
        // out.
        m_xml->skipCurrentElement();
    }
    --m_depth;
    return value;
}

QVariantHash BasePListParser::readDict()
{
    QVariantHash dict;
    while (!hasError() && m_xml->readNextStartElement()) {
        if (m_xml->name() != QLatin1String("key")) {
            raiseError(tr("Expected %1 while parsing").arg(QStringLiteral("key")));
            break;
        }
        const QString key = readText();
        // The key's text has been read; an error or a missing value element ends the dict with the
        // pairs read so far.
        if (hasError() || !m_xml->readNextStartElement()) {
            // A key without a value at the end of the dict.
            break;
        }
        const QVariant value = readElement();
        if (value.isValid()) {
            // insert() replaces, so on a repeated key the later value wins.
            dict.insert(key, value);
        }
    }
    return dict;
}

QVariantList BasePListParser::readArray()
{
    QVariantList array;
    while (!hasError() && m_xml->readNextStartElement()) {
        const QVariant value = readElement();
        if (value.isValid()) {
            array << value;
        }
    }
    return array;
}

QString BasePListParser::readText()
{
    // A child element inside a string or key is reported as a reader error.
    return m_xml->readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

bool BasePListParser::finishReading()
{
    bool ok = true;
    if (m_xml && m_xml->hasError()) {
        m_errorText = QStringLiteral("line %1: %2").arg(m_xml->lineNumber()).arg(m_xml->errorString());
        ok = false;
    }
    m_xml.reset();
    return ok;
}

void BasePListParser::raiseError(const QString& text)
{
    // Keeps the first error and drops later ones.
    if (m_xml && !m_xml->hasError()) {
        m_xml->raiseError(text);
    }
}

bool BasePListParser::hasError() const
{
    return m_xml && m_xml->hasError();
}

} // namespace dirir
