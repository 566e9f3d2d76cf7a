/*
 * Wraps one compiled expression behind a choice of engine. The constructor builds either the
 * QRegExp-based engine or the Oniguruma-based engine, and every other method forwards to that same
 * object, so pos(), matchedLength() and cap() report on the search it last ran.
 */
#include "regexp.h"

#include "onigregexpengine.h"
#include "qtregexpengine.h"

namespace dirir {

RegExp::RegExp(const QString& pattern, bool caseSensitive, int syntax, int engine)
{
    // For example, FixedString with the Qt engine passes fixedString true, and OnigurumaSyntax
    // with the Qt engine compiles as an ordinary expression; with Oniguruma, FixedString maps to
    // Fixed, OnigurumaSyntax to Oniguruma, and any other value to Ruby.
    if (engine == QtEngine)
        regExpEngine = std::make_unique<QtRegExpEngine>(pattern, caseSensitive, syntax == FixedString);
    else
        regExpEngine = std::make_unique<OnigRegExpEngine>(
            pattern, caseSensitive,
            syntax == FixedString ? OnigRegExpEngine::Fixed
                                  : syntax == OnigurumaSyntax ? OnigRegExpEngine::Oniguruma : OnigRegExpEngine::Ruby);
}

RegExp::~RegExp() = default;

QString RegExp::pattern() const
{
    return regExpEngine->pattern();
}

bool RegExp::isValid() const
{
    return regExpEngine->isValid();
}

QString RegExp::errorString() const
{
    return regExpEngine->errorString();
}

int RegExp::indexIn(const QChar* text, int offset, int length)
{
    return regExpEngine->indexIn(text, offset, length);
}

int RegExp::indexIn(const QString& text, int offset)
{
    return regExpEngine->indexIn(text, offset);
}

int RegExp::lastIndexIn(const QChar* text, int offset, int length)
{
    return regExpEngine->lastIndexIn(text, offset, length);
}

int RegExp::lastIndexIn(const QString& text, int offset)
{
    return regExpEngine->lastIndexIn(text, offset);
}

int RegExp::pos(int group) const
{
    return regExpEngine->pos(group);
}

int RegExp::matchedLength(int group) const
{
    return regExpEngine->matchedLength(group);
}

QString RegExp::cap(int group) const
{
    return regExpEngine->cap(group);
}

RegExpEngine* RegExp::engine() const
{
    return regExpEngine.get();
}

} // namespace dirir
