#ifndef DIRIR_REGEXP_H
#define DIRIR_REGEXP_H

#include "regexpengine.h"

#include <memory>

namespace dirir {

/// A regular expression with a choice of engine. Every operation forwards to
/// the engine; see RegExpEngine for the conventions of positions and results.
class RegExp
{
public:
    /// OnigurumaSyntax is Oniguruma's own syntax, a superset of Ruby's that
    /// grammars written for other editors rely on (look-behinds with
    /// alternatives of different lengths); the Qt engine reads it as a
    /// regular expression.
    enum Syntax { RegularExpression = 0, FixedString = 1, OnigurumaSyntax = 2 };
    enum Engine { OnigEngine = 1, QtEngine = 2 };

    /// `syntax` 1 compiles the pattern as a fixed string, 2 in Oniguruma's
    /// syntax, anything else as a regular expression in Ruby's syntax; `engine` 2 selects QRegExp, anything else Oniguruma.
    RegExp(const QString& pattern, bool caseSensitive = true, int syntax = RegularExpression,
           int engine = OnigEngine);
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;
    virtual ~RegExp();

    QString pattern() const;
    bool isValid() const;
    QString errorString() const;

    int indexIn(const QChar* text, int offset, int length);
    int indexIn(const QString& text, int offset = 0);
    int lastIndexIn(const QChar* text, int offset, int length);
    int lastIndexIn(const QString& text, int offset = -1);

    int pos(int group = 0) const;
    int matchedLength(int group = 0) const;
    QString cap(int group = 0) const;

    RegExpEngine* engine() const;

private:
    std::unique_ptr<RegExpEngine> regExpEngine; ///< never null
};

} // namespace dirir

#endif // DIRIR_REGEXP_H
