#include "qtregexpengine.h"

namespace dirir {

QtRegExpEngine::QtRegExpEngine(const QString& pattern, bool caseSensitive, bool fixedString)
    : regExp(pattern, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
             fixedString ? QRegExp::FixedString : QRegExp::RegExp2)
{
}

QtRegExpEngine::~QtRegExpEngine() = default;

QString QtRegExpEngine::pattern() const
{
    return regExp.pattern();
}

bool QtRegExpEngine::isValid() const
{
    return regExp.isValid();
}

QString QtRegExpEngine::errorString() const
{
    // QRegExp reports "no error occurred" for a valid pattern; callers expect
    // an empty text then, as from the other engine.
    return regExp.isValid() ? QString() : regExp.errorString();
}

// The raw forms wrap the caller's buffer without copying it, so cap() reads
// that buffer again later (see RegExpEngine).
int QtRegExpEngine::indexIn(const QChar* text, int offset, int length)
{
    return indexIn(QString::fromRawData(text, length), offset);
}

int QtRegExpEngine::indexIn(const QString& text, int offset)
{
    if (!regExp.isValid())
        return -2;
    return regExp.indexIn(text, offset);
}

int QtRegExpEngine::lastIndexIn(const QChar* text, int offset, int length)
{
    return lastIndexIn(QString::fromRawData(text, length), offset);
}

int QtRegExpEngine::lastIndexIn(const QString& text, int offset)
{
    if (!regExp.isValid())
        return -2;
    if (offset < 0)
        offset = qMax(0, text.size() + offset);
    return regExp.lastIndexIn(text, qMin(offset, text.size()));
}

int QtRegExpEngine::pos(int group) const
{
    if (group < 0 || group > regExp.captureCount())
        return -1;
    return regExp.pos(group);
}

int QtRegExpEngine::matchedLength(int group) const
{
    if (pos(group) < 0)
        return -1;
    return regExp.cap(group).size();
}

QString QtRegExpEngine::cap(int group) const
{
    if (pos(group) < 0)
        return QString();
    return regExp.cap(group);
}

} // namespace dirir
