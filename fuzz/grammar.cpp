// A grammar from any bytes: either refused with a reason, or read and then
// used to lex text (the input's own bytes among it) and to lex again after
// edits. Hostile patterns (catastrophic backtracking, empty matches, endless
// includes) must neither fault nor hang: the search limits and nesting
// bounds stop them.

#include "dirir/io/tmlanguageparser.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textlexer.h"
#include "dirir/models/chartextdocument.h"
#include "fuzzcheck.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    dirir::TmLanguageParser parser;
    const std::unique_ptr<dirir::TextGrammar> grammar = parser.parseData(bytes);
    if (!grammar) {
        FUZZ_CHECK(!parser.errorText().isEmpty(), "a refused grammar says why");
        return 0;
    }
    dirir::CharTextDocument document;
    document.setText(QStringLiteral("int main() { /* comment\n still */ return \"text\" + 1; }\n// line\n")
                     + QString::fromLatin1(bytes.left(256)) + QStringLiteral("\n各位代表 ᠮᠣᠩᠭᠣᠯ\n"));
    document.setLanguageGrammar(grammar.get());
    document.textLexer()->ensureLexed(0, document.length());
    document.replace(3, 0, QStringLiteral("/*"), 0);
    document.replace(document.length() / 2, 1, QStringLiteral("\n\"x"), 0);
    document.textLexer()->ensureLexed(0, document.length());
    document.setLanguageGrammar(nullptr);
    return 0;
}
