#ifndef DIRIR_JSONPARSER_H
#define DIRIR_JSONPARSER_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVariant>

class QIODevice;

namespace dirir {

/// Reads JSON that may hold comments ("//" to the end of the line and
/// "/* ... */"), as key-map files do. An error tells where it is: the
/// message, the byte offset, and the line (from 0) and byte column.
class JsonParser
{
    Q_DECLARE_TR_FUNCTIONS(JsonParser)

public:
    JsonParser();
    virtual ~JsonParser();

    JsonParser(const JsonParser&) = delete;
    JsonParser& operator=(const JsonParser&) = delete;

    bool parseFile(const QString& path);
    /// Opens the device when it is not open (and closes it again).
    bool parse(QIODevice* device);
    bool parseData(const QByteArray& data);

    /// The message with the line it is on, counted from 1 as editors do:
    /// "%1 @ line %2".
    QString errorString() const;
    QString errorText() const;
    int errorOffset() const;
    /// Counted from 0.
    int errorLine() const;
    int errorColumn() const;
    QVariant result() const;

    /// Blanks out the comments: the same length and the same line breaks,
    /// so that error positions stay those of the file. *unclosedAt, when
    /// given, gets the offset of a block comment that never ends, else -1.
    static QByteArray stripComments(const QByteArray& data, int* unclosedAt = nullptr);

private:
    void clearError();
    void setErrorAt(const QByteArray& data, int offset);

    QString m_errorText;
    int m_errorOffset = 0;
    int m_errorLine = 0;
    int m_errorColumn = 0;
    QVariant m_result;
};

} // namespace dirir

#endif // DIRIR_JSONPARSER_H
