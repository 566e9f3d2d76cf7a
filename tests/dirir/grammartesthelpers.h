#ifndef VELDRIN_TESTS_GRAMMARTESTHELPERS_H
#define VELDRIN_TESTS_GRAMMARTESTHELPERS_H

// Helpers for the grammar and scope tests: property-list text written in a
// few lines, grammars registered in the editor environment, and the scopes
// of a document's lines in a form QCOMPARE can print.

#include "dirir/dirir.h"
#include "dirir/io/tmlanguageparser.h"
#include "dirir/lexers/grammartextlexer.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/lexers/textscope.h"
#include "dirir/models/textdocument.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <memory>

namespace grammartest {

inline QString str(const QString& text)
{
    return QStringLiteral("<string>%1</string>").arg(text.toHtmlEscaped());
}

inline QString arr(const QStringList& items)
{
    return QStringLiteral("<array>%1</array>").arg(items.join(QString()));
}

// A dict from keys and value elements (already written as XML).
inline QString dict(std::initializer_list<QPair<QString, QString>> entries)
{
    QString text;
    for (const auto& entry : entries) {
        text += QStringLiteral("<key>%1</key>%2").arg(entry.first.toHtmlEscaped(), entry.second);
    }
    return QStringLiteral("<dict>%1</dict>").arg(text);
}

inline QString plist(const QString& root)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">%1</plist>").arg(root);
}

// A tmLanguage text: its patterns and repository as XML fragments.
inline QByteArray language(const QString& scopeName, const QStringList& patterns, const QString& repository = QString())
{
    QString root = QStringLiteral("<dict><key>name</key>%1<key>scopeName</key>%2<key>patterns</key>%3")
                       .arg(str(QStringLiteral("Test")), str(scopeName), arr(patterns));
    if (!repository.isEmpty()) {
        root += QStringLiteral("<key>repository</key>") + repository;
    }
    root += QStringLiteral("</dict>");
    return plist(root).toUtf8();
}

inline QString captures(std::initializer_list<QPair<int, QString>> groups)
{
    QString text;
    for (const auto& group : groups) {
        text += QStringLiteral("<key>%1</key>%2").arg(group.first).arg(dict({{QStringLiteral("name"), str(group.second)}}));
    }
    return QStringLiteral("<dict>%1</dict>").arg(text);
}

inline QString matchRule(const QString& pattern, const QString& name)
{
    return dict({{QStringLiteral("match"), str(pattern)}, {QStringLiteral("name"), str(name)}});
}

inline QString beginEndRule(const QString& begin, const QString& end, const QString& name,
                            const QStringList& patterns = QStringList())
{
    return dict({{QStringLiteral("begin"), str(begin)},
                 {QStringLiteral("end"), str(end)},
                 {QStringLiteral("name"), str(name)},
                 {QStringLiteral("patterns"), arr(patterns)}});
}

inline QString includeRule(const QString& target)
{
    return dict({{QStringLiteral("include"), str(target)}});
}

// Parses a grammar and registers it in the environment (which owns it).
inline dirir::TextGrammar* registerGrammar(const QByteArray& data, QString* error = nullptr)
{
    dirir::TmLanguageParser parser;
    std::unique_ptr<dirir::TextGrammar> grammar = parser.parseData(data);
    if (error) {
        *error = grammar ? parser.warnings().join(QLatin1Char('\n')) : parser.errorText();
    }
    if (!grammar) {
        return nullptr;
    }
    dirir::DIrir* environment = dirir::DIrir::instance();
    environment->initOnce();
    return environment->grammarManager()->giveGrammar(std::move(grammar));
}

inline dirir::GrammarTextLexer* lexerOf(dirir::TextDocument* document)
{
    return dynamic_cast<dirir::GrammarTextLexer*>(document->textLexer());
}

inline QString names(const QVector<dirir::TextScope*>& scopes)
{
    QStringList parts;
    for (const dirir::TextScope* scope : scopes) {
        parts << scope->name();
    }
    return parts.join(QLatin1Char(' '));
}

// The runs of line with their scopes, "start-end scope scope ...", joined by " | ".
inline QString runs(dirir::TextDocument* document, int line)
{
    const int lineStart = document->offsetFromLine(line);
    const int length = document->lineLengthWithoutNewline(line);
    document->textLexer()->ensureLexed(lineStart, lineStart + length);
    QStringList parts;
    for (const auto& segment : document->scopes()->lineSegments(line, length)) {
        parts << QStringLiteral("%1-%2 %3").arg(segment.start).arg(segment.end).arg(names(segment.scopes));
    }
    return parts.join(QStringLiteral(" | "));
}

// The innermost scope at offset (lexed first), or "" without one.
inline QString innermostAt(dirir::TextDocument* document, int offset)
{
    document->textLexer()->ensureLexed(offset, offset);
    const QVector<dirir::TextScope*> scopes = document->scopes()->scopesAt(offset);
    return scopes.isEmpty() ? QString() : scopes.last()->name();
}

} // namespace grammartest

#endif // VELDRIN_TESTS_GRAMMARTESTHELPERS_H
