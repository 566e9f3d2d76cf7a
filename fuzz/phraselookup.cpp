// The translation server's phrase lookup with the shipped table: any text,
// in either direction, is translated without a fault into text without
// broken surrogate pairs. One input in four is read as a phrase table
// instead, which must load or be refused with a line number.

#include "fuzzcheck.h"
#include "phrasetable.h"
#include "phrasetranslator.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using namespace translationserver;

namespace {

const PhraseTable &shippedTable()
{
    static const PhraseTable table = [] {
        PhraseTable t;
        if (!t.load(QStringLiteral(VELDRIN_PHRASE_TABLE))) {
            std::fprintf(stderr, "%s\n", qPrintable(t.errorString()));
            std::abort();
        }
        return t;
    }();
    return table;
}

bool hasBrokenSurrogates(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

void checkTranslation(const PhraseTranslator &translator, const QString &text)
{
    for (const Direction direction : {Direction::ChineseToMongolian, Direction::MongolianToChinese}) {
        const QString result = translator.translate(text, direction);
        FUZZ_CHECK(!hasBrokenSurrogates(result), "whole characters out");
        if (text.trimmed().isEmpty())
            FUZZ_CHECK(result.isEmpty(), "blank text translates to nothing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] % 4 == 3) {
        PhraseTable table;
        if (!table.loadFromData(rest, QStringLiteral("fuzz.tsv"))) {
            FUZZ_CHECK(table.errorString().startsWith(QLatin1String("fuzz.tsv:")), "a refusal names the table");
            FUZZ_CHECK(table.size() == 0, "a refused table stays empty");
            return 0;
        }
        FUZZ_CHECK(table.size() > 0 && table.longestChinese() > 0 && table.longestMongolian() > 0,
                   "a loaded table has phrases");
        checkTranslation(PhraseTranslator(table), QString::fromUtf8(rest));
        return 0;
    }
    // Text as the server passes it on: valid UTF-8 only (the rest is refused
    // before), decoded whole.
    const QString text = QString::fromUtf8(rest.constData(), rest.size());
    checkTranslation(PhraseTranslator(shippedTable()), text);
    return 0;
}
