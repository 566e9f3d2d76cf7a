/*
 * Provides the three fixed line-ending conventions as static instances built on first use, found
 * by type or by name. Every lookup ends in get(), so callers always receive the same pointers and
 * can compare them directly.
 */
#include "lineending.h"

#include <cstring>

namespace dirir {

LineEnding::LineEnding(int type, const char* chars, const char* escapedChars, const char* name)
    : m_type(type)
    , m_chars(chars)
    , m_escapedChars(escapedChars)
    , m_name(name)
{
}

LineEnding::~LineEnding() = default;

int LineEnding::type() const
{
    return m_type;
}

const char* LineEnding::chars() const
{
    return m_chars;
}

const char* LineEnding::escapedChars() const
{
    return m_escapedChars;
}

const char* LineEnding::name() const
{
    return m_name;
}

const LineEnding* LineEnding::get(int type)
{
    // The array is indexed by the type itself, so this check keeps the index within the three
    // entries. It holds only while the enum values stay 0, 1 and 2 in array order.
    if (type < Unix || type > MacClassic) {
        return nullptr;
    }
    // Created once on first use, in type order.
    static const LineEnding entries[] = {
        LineEnding(Unix, "\n", "\\n", "Unix"),
        LineEnding(Windows, "\r\n", "\\r\\n", "Windows"),
        LineEnding(MacClassic, "\r", "\\r", "Mac Classic"),
    };
    return &entries[type];
}

const LineEnding* LineEnding::defaultLineEnding()
{
    return get(Unix);
}

const LineEnding* LineEnding::fromName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    for (const LineEnding* ending : all()) {
        // strcmp matches case and spaces exactly, so only "Mac Classic" finds that entry.
        if (std::strcmp(ending->name(), name) == 0) {
            return ending;
        }
    }
    return nullptr;
}

QList<const LineEnding*> LineEnding::all()
{
    return {get(Unix), get(Windows), get(MacClassic)};
}

} // namespace dirir
