#ifndef DIRIR_KEYMAPPARSER_H
#define DIRIR_KEYMAPPARSER_H

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <memory>

namespace dirir {

class JsonParser;
class TextEditorKeyMap;

/// Reads a key-map file into a key map: a JSON array (comments allowed) of
/// objects, each with "bindings", an array of {"keys": ..., "command": ...}.
/// A binding with empty keys or command is skipped; a broken entry or a key
/// sequence the map rejects is reported in errorText() and the rest is
/// still read.
class KeyMapParser
{
    Q_DECLARE_TR_FUNCTIONS(KeyMapParser)

public:
    KeyMapParser();
    virtual ~KeyMapParser();

    KeyMapParser(const KeyMapParser&) = delete;
    KeyMapParser& operator=(const KeyMapParser&) = delete;

    /// False when the file is no JSON or holds no entries.
    bool parseFile(const QString& path, TextEditorKeyMap* keyMap);
    /// The bytes of a key-map file.
    bool parseData(const QByteArray& data, TextEditorKeyMap* keyMap);
    /// False only when data holds no entries.
    bool parse(const QVariant& data, TextEditorKeyMap* keyMap);
    QString errorText() const;

private:
    /// Reads the key map the JSON reader just read, or takes its error.
    bool takeJson(bool read, TextEditorKeyMap* keyMap);

    QString m_errorText;
    std::unique_ptr<JsonParser> m_json;
};

} // namespace dirir

#endif // DIRIR_KEYMAPPARSER_H
