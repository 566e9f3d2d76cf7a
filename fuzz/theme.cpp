// A theme from any bytes: refused with a reason, or read and asked for the
// formats of a few scopes.

#include "dirir/io/tmthemeparser.h"
#include "dirir/lexers/textscope.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/themes/texttheme.h"
#include "fuzzcheck.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static dirir::TextScopeManager scopes;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    dirir::TmThemeParser parser(scopes);
    const std::unique_ptr<dirir::TextTheme> theme = parser.parseData(bytes);
    if (!theme) {
        FUZZ_CHECK(!parser.errorText().isEmpty(), "a refused theme says why");
        return 0;
    }
    for (const char *name : {"source.c comment.block", "string.quoted.double", "keyword.control"}) {
        QVector<dirir::TextScope *> path;
        for (const QString &part : QString::fromLatin1(name).split(QLatin1Char(' ')))
            path.append(scopes.scope(part));
        theme->formatForScopes(path);
    }
    return 0;
}
