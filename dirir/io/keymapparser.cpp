/*
 * Fills a TextEditorKeyMap from a key-map file. The bytes go through JsonParser, and on failure
 * its error string, with a 1-based line, is taken over. Otherwise the resulting list is walked
 * entry by entry, binding each command to its keys.
 */
#include "dirir/io/keymapparser.h"

#include "dirir/io/jsonparser.h"
#include "dirir/keymaps/texteditorkeymap.h"

namespace dirir {

KeyMapParser::KeyMapParser()
    : m_json(std::make_unique<JsonParser>())
{
}

KeyMapParser::~KeyMapParser() = default;

QString KeyMapParser::errorText() const
{
    return m_errorText;
}

bool KeyMapParser::parseFile(const QString& path, TextEditorKeyMap* keyMap)
{
    return takeJson(m_json->parseFile(path), keyMap);
}

bool KeyMapParser::parseData(const QByteArray& data, TextEditorKeyMap* keyMap)
{
    return takeJson(m_json->parseData(data), keyMap);
}

bool KeyMapParser::takeJson(bool read, TextEditorKeyMap* keyMap)
{
    if (!read) {
        m_errorText = m_json->errorString();
        return false;
    }
    return parse(m_json->result(), keyMap);
}

bool KeyMapParser::parse(const QVariant& data, TextEditorKeyMap* keyMap)
{
    m_errorText.clear();
    // Any top-level value other than an array, such as an object, is treated like an empty array.
    const QVariantList entries = data.type() == QVariant::List ? data.toList() : QVariantList();
    if (entries.isEmpty()) {
        m_errorText = tr("No data found!");
        return false;
    }
    for (const QVariant& entry : entries) {
        if (entry.type() != QVariant::Map) {
            m_errorText += tr("Expected object in keymap\n");
            continue;
        }
        const QVariantMap map = entry.toMap();
        // "context" is read and not used: every binding applies everywhere.
        const QVariantList bindings = map.value(QStringLiteral("bindings")).toList();
        for (const QVariant& binding : bindings) {
            // A binding that is not an object reads as empty fields and is skipped without a
            // message.
            const QVariantMap fields = binding.toMap();
            const QString keys = fields.value(QStringLiteral("keys")).toString();
            const QString command = fields.value(QStringLiteral("command")).toString();
            if (keys.isEmpty() || command.isEmpty()) {
                continue;
            }
            if (!keyMap->bind(command, keys)) {
                m_errorText += tr("Invalid keysequence used %1\n").arg(keys);
            }
        }
    }
    // Rejected keys and non-object entries leave newline-ended lines in m_errorText but still give
    // true, so only errorText() shows them.
    return true;
}

} // namespace dirir
