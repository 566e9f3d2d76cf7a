// A recognition script: the plain-text file from which the scripted
// recogniser takes its utterances, one per line, with optional settings in
// square brackets (see README.md in this folder for the syntax).
#ifndef HCISDK_RECOGNITIONSCRIPT_H
#define HCISDK_RECOGNITIONSCRIPT_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hcisdk {

struct ScriptEntry
{
    int line = 0;               // 1-based line of the file
    std::uint32_t pauseMs = 0;  // silence before the utterance
    std::uint32_t score = 0;    // 0..100
    std::uint32_t stepMs = 0;   // interval between interim results
    int errorCode = 0;          // non-zero: the recogniser fails here with this code
    std::string text;           // UTF-8, never empty for an utterance
};

class RecognitionScript
{
public:
    static constexpr std::uint32_t defaultPauseMs = 2000;
    static constexpr std::uint32_t defaultScore = 90;
    static constexpr std::uint32_t defaultStepMs = 250;
    static constexpr std::uintmax_t maxFileBytes = 8u * 1024u * 1024u;

    // HCI_OK, HCI_ERR_DATA_FILE_UNREADABLE or HCI_ERR_DATA_FILE_INVALID with
    // errorDetail() naming the file and line.
    int load(const std::filesystem::path &file);
    int parse(std::string_view content, const std::string &name);

    const std::vector<ScriptEntry> &entries() const { return m_entries; }
    // Changes whenever the content changes, so a resumed position can be checked.
    std::size_t fingerprint() const { return m_fingerprint; }
    const std::string &errorDetail() const { return m_detail; }

private:
    int fail(int code, std::string detail);

    std::vector<ScriptEntry> m_entries;
    std::size_t m_fingerprint = 0;
    std::string m_detail;
};

} // namespace hcisdk

#endif // HCISDK_RECOGNITIONSCRIPT_H
