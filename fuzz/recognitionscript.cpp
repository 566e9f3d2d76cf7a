// Recognition scripts: any bytes are read without a fault; an accepted
// script holds only well-formed utterances, whose interim texts in phrase
// mode grow strictly and end on character boundaries, and whose JSON and
// log forms stay one line.

#include "fuzzcheck.h"
#include "hci_sys.h"
#include "recognitionscript.h"
#include "textutil.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace hcisdk;

namespace {

// True for a UTF-8 continuation byte, 10xxxxxx: 0xA8 & 0xC0 gives 0x80, and an interim text ending
// before such a byte would cut a character.
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Flags only C0 controls and DEL; bytes from 0x80 up pass, so multibyte UTF-8 text is never
// flagged.
bool hasRawControl(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    RecognitionScript script;
    const int code = script.parse(content, "fuzz.txt");
    // Any refusal must use the single invalid-data code, carry a text and leave no partial entries
    // behind.
    if (code != HCI_OK) {
        FUZZ_CHECK(code == HCI_ERR_DATA_FILE_INVALID, "a script is refused as invalid");
        FUZZ_CHECK(!script.errorDetail().empty(), "a refusal has a text");
        FUZZ_CHECK(script.entries().empty(), "a refused script has no entries");
        return 0;
    }
    // Starting at 0 demands line numbers of 1 and up that strictly rise, so no line yields two
    // entries.
    int previousLine = 0;
    for (const ScriptEntry &entry : script.entries()) {
        FUZZ_CHECK(entry.line > previousLine, "entries in line order");
        previousLine = entry.line;
        FUZZ_CHECK(entry.score <= 100, "score in range");
        FUZZ_CHECK(entry.pauseMs <= 600000 && entry.stepMs <= 60000, "times in range");
        if (entry.errorCode != 0) {
            FUZZ_CHECK(entry.text.empty(), "an error line has no text");
            continue;
        }
        const std::string_view text = entry.text;
        FUZZ_CHECK(!text.empty(), "an utterance has text");
        FUZZ_CHECK(isValidUtf8(text), "utterances are UTF-8");
        // Bytes are checked one at a time; tab is the only control byte an utterance may hold.
        for (char c : text)
            FUZZ_CHECK(c == '\t' || !hasRawControl(std::string_view(&c, 1)), "no control characters");

        std::size_t steps = 0;
        // Walks the interim ends from 0 until one reaches the text's size. The first end must
        // already exceed 0, and the step count caps the walk at one end per byte.
        for (std::size_t end = nextInterimEnd(text, 0), previous = 0; end < text.size();
             previous = end, end = nextInterimEnd(text, end)) {
            FUZZ_CHECK(end > previous, "interim texts grow");
            FUZZ_CHECK(!isContinuationByte(text[end]), "an interim text ends on a character boundary");
            FUZZ_CHECK(++steps <= text.size(), "fewer interim texts than bytes");
        }
        // Asked from the end, nextInterimEnd must return the size itself, which is what ends the
        // walk above.
        FUZZ_CHECK(nextInterimEnd(text, text.size()) == text.size(), "nothing follows the whole text");

        const std::string json = jsonQuoted(text);
        FUZZ_CHECK(json.size() >= 2 && json.front() == '"' && json.back() == '"', "a JSON string");
        FUZZ_CHECK(!hasRawControl(json), "JSON escapes control characters");
        FUZZ_CHECK(!hasRawControl(displayQuoted(text)), "a log entry stays one line");
    }
    return 0;
}
