/*
 * Keeps the grammars by scope name. loadDirectory() runs loadFile() per file, and loadFile()
 * parses with the tmLanguage parser and hands the result to giveGrammar(). giveGrammar() registers
 * it, keeps any grammar it replaces and advances the generation. Error text is set by each load
 * call and read back through lastErrorText().
 */
#include "dirir/lexers/textgrammarmanager.h"

#include "dirir/io/tmlanguageparser.h"
#include "dirir/lexers/textgrammar.h"

#include <QDir>
#include <QFileInfo>

namespace dirir {

TextGrammarManager::TextGrammarManager()
{
    // Registering through giveGrammar() moves the generation from 1 to 2 during construction.
    m_defaultGrammar = giveGrammar(std::make_unique<TextGrammar>(QStringLiteral("text.plain"), QStringLiteral("Plain Text")));
}

TextGrammarManager::~TextGrammarManager() = default;

bool TextGrammarManager::loadDirectory(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists()) {
        m_lastErrorText = tr("Grammar folder not found %1.")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        return false;
    }
    QStringList errors;
    const QFileInfoList files =
        dir.entryInfoList(QStringList{QStringLiteral("*.tmLanguage")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // loadFile() clears the error text first, so a file that loads with warnings still counts
        // here as a failure and makes the folder result false.
        if (!loadFile(file.absoluteFilePath()) || !m_lastErrorText.isEmpty()) {
            errors << m_lastErrorText;
        }
    }
    m_lastErrorText = errors.join(QLatin1Char('\n'));
    return errors.isEmpty();
}

bool TextGrammarManager::loadFile(const QString& path)
{
    // Cleared first, so a load without warnings leaves empty text.
    m_lastErrorText.clear();
    TmLanguageParser parser;
    std::unique_ptr<TextGrammar> grammar = parser.parseFile(path);
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    if (!grammar) {
        m_lastErrorText = tr("Error reading file %1:%2")
                              .arg(absolutePath, parser.errorText());
        return false;
    }
    if (!parser.warnings().isEmpty()) {
        m_lastErrorText = tr("Problems in file %1:%2")
                              .arg(absolutePath, parser.warnings().join(QLatin1Char('\n')));
    }
    giveGrammar(std::move(grammar));
    return true;
}

TextGrammar* TextGrammarManager::giveGrammar(std::unique_ptr<TextGrammar> grammar)
{
    TextGrammar* added = grammar.get();
    // A new scope name gets an empty entry here; an existing grammar is moved to m_replaced, and
    // the default pointer follows when its scope is replaced.
    std::unique_ptr<TextGrammar>& entry = m_grammars[added->scopeName];
    if (entry) {
        if (entry.get() == m_defaultGrammar) {
            m_defaultGrammar = added;
        }
        m_replaced.push_back(std::move(entry));
    }
    entry = std::move(grammar);
    ++m_generation;
    return added;
}

TextGrammar* TextGrammarManager::grammarForScope(const QString& scopeName) const
{
    const auto it = m_grammars.find(scopeName);
    return it == m_grammars.end() ? nullptr : it->second.get();
}

TextGrammar* TextGrammarManager::defaultGrammar() const
{
    return m_defaultGrammar;
}

QStringList TextGrammarManager::scopeNames() const
{
    QStringList names;
    // The map keeps scope names sorted, so the list comes out in that order.
    for (const auto& entry : m_grammars) {
        names << entry.first;
    }
    return names;
}

QString TextGrammarManager::lastErrorText() const
{
    return m_lastErrorText;
}

quint64 TextGrammarManager::generation() const
{
    return m_generation;
}

} // namespace dirir
