/*
 * Reads JSON that may contain comments into a QVariant and records where any failure sits.
 * parseFile and parse both end in parseData. parseData first blanks the comments with
 * stripComments, then hands the blanked bytes to QJsonDocument. Blanking keeps every byte offset,
 * so setErrorAt can map the offset Qt reports back onto the unstripped data to get a 0-based line
 * and byte column. Each parse resets the error fields and the result, so the getters describe the
 * last call only.
 */
#include "dirir/io/jsonparser.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace dirir {

JsonParser::JsonParser() = default;

JsonParser::~JsonParser() = default;

bool JsonParser::parseFile(const QString& path)
{
    clearError();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorText = file.errorString();
        return false;
    }
    return parse(&file);
}

bool JsonParser::parse(QIODevice* device)
{
    // A device the caller already opened is read from its current position and left open; only a
    // device opened here is closed again.
    const bool opened = !device->isOpen();
    if (opened && !device->open(QIODevice::ReadOnly)) {
        clearError();
        m_errorText = device->errorString();
        return false;
    }
    const QByteArray data = device->readAll();
    if (opened) {
        device->close();
    }
    return parseData(data);
}

bool JsonParser::parseData(const QByteArray& data)
{
    clearError();
    int unclosedAt = -1;
    const QByteArray stripped = stripComments(data, &unclosedAt);
    if (unclosedAt >= 0) {
        // Whatever the parser would say, the cause is the comment that
        // swallowed the rest of the file (a truncated file, most likely).
        m_errorText = tr("comment not closed");
        setErrorAt(data, unclosedAt);
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stripped, &error);
    if (error.error != QJsonParseError::NoError) {
        m_errorText = error.errorString();
        // error.offset counts bytes of stripped, which has the same length as data, so it is also
        // the offset in the file.
        setErrorAt(data, error.offset);
        return false;
    }
    m_result = document.toVariant();
    return true;
}

void JsonParser::setErrorAt(const QByteArray& data, int offset)
{
    m_errorOffset = offset;
    m_errorLine = 0;
    m_errorColumn = 0;
    // A negative offset or one past the end is clamped so the scan stays inside data, while
    // m_errorOffset keeps the raw value.
    const int end = std::clamp(offset, 0, int(data.size()));
    // Each newline before the offset starts a new line at column 0; every other byte, including
    // each byte of a multi-byte UTF-8 character, adds one to the column.
    for (int i = 0; i < end; ++i) {
        if (data.at(i) == '\n') {
            ++m_errorLine;
            m_errorColumn = 0;
        } else {
            ++m_errorColumn;
        }
    }
}

void JsonParser::clearError()
{
    m_errorText.clear();
    m_errorOffset = 0;
    m_errorLine = 0;
    m_errorColumn = 0;
    m_result = QVariant();
}

QString JsonParser::errorString() const
{
    if (m_errorText.isEmpty()) {
        return QString();
    }
    return tr("%1 @ line %2").arg(m_errorText).arg(m_errorLine + 1);
}

QString JsonParser::errorText() const
{
    return m_errorText;
}

int JsonParser::errorOffset() const
{
    return m_errorOffset;
}

int JsonParser::errorLine() const
{
    return m_errorLine;
}

int JsonParser::errorColumn() const
{
    return m_errorColumn;
}

QVariant JsonParser::result() const
{
    return m_result;
}

QByteArray JsonParser::stripComments(const QByteArray& data, int* unclosedAt)
{
    enum State { Normal, String, LineComment, BlockComment };
    // Starts as all spaces: comment bytes are simply never copied, so they stay blank and out
    // always has data's length.
    QByteArray out(data.size(), ' ');
    State state = Normal;
    int blockStart = -1;
    const int size = data.size();
    for (int i = 0; i < size; ++i) {
        const char c = data.at(i);
        const char next = i + 1 < size ? data.at(i + 1) : '\0';
        switch (state) {
        case Normal:
            if (c == '/' && next == '/') {
                state = LineComment;
                ++i;
            } else if (c == '/' && next == '*') {
                state = BlockComment;
                blockStart = i;
                ++i;
            } else {
                out[i] = c;
                if (c == '"') {
                    state = String;
                }
            }
            break;
        case String:
            out[i] = c;
            // A backslash escapes whatever follows it, a backslash too:
            // in "C:\\" the last quote still ends the string.
            if (c == '\\' && i + 1 < size) {
                out[i + 1] = next;
                ++i;
            } else if (c == '"') {
                state = Normal;
            }
            break;
        case LineComment:
            // Line breaks are copied even inside comments so that line numbers after a comment
            // stay right; with "\r\n" the comment ends at the '\n'.
            if (c == '\r') {
                out[i] = c;
            } else if (c == '\n') {
                out[i] = c;
                state = Normal;
            }
            break;
        case BlockComment:
            if (c == '*' && next == '/') {
                state = Normal;
                ++i;
            } else if (c == '\r' || c == '\n') {
                out[i] = c;
            }
            break;
        }
    }
    if (unclosedAt) {
        *unclosedAt = state == BlockComment ? blockStart : -1;
    }
    return out;
}

} // namespace dirir
