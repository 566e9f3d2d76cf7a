/*
 * Loads and parses a recognition script, a UTF-8 text file in which each line that is neither
 * blank nor a comment becomes one ScriptEntry. An entry holds either an utterance with its pause,
 * score and step timing, or an error code to report instead. load reads the file through
 * readRegularFile under the maxFileBytes limit, then parse splits it into lines, applies optional
 * bracketed setting groups and fills m_entries. Any failure goes through fail, which empties
 * m_entries and keeps a sentence in m_detail, so a script is either fully loaded or empty. A group
 * alone on a line changes the defaults for the lines below; a group before text applies only to
 * that line.
 */
#include "recognitionscript.h"

#include "hci_sys.h"
#include "textutil.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hcisdk {

namespace {

// parse keeps one copy as the running defaults and copies it per line, so keys not given on a line
// keep the current defaults.
struct Settings
{
    std::uint32_t pauseMs = RecognitionScript::defaultPauseMs;
    std::uint32_t score = RecognitionScript::defaultScore;
    std::uint32_t stepMs = RecognitionScript::defaultStepMs;
};

struct SettingRange
{
    const char *key;
    std::uint64_t max;
    const char *meaning;
};

// The position of each entry is the index parse uses (0 pause, 1 score, 2 step, 3 error); it must
// match settingsGiven and the switch in parse. Only error has a minimum of 1; the others start at
// 0.
const SettingRange settingRanges[] = {
    {"pause", 600000, "milliseconds from 0 to 600000"},
    {"score", 100, "a score from 0 to 100"},
    {"step", 60000, "milliseconds from 0 to 60000"},
    {"error", 999999, "an error code from 1 to 999999"},
};

// Only space and tab separate parts of a group; any other character ends a key.
bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

#if defined(__unix__) || defined(__APPLE__)
std::string systemMessage(int error)
{
    return std::error_code(error, std::generic_category()).message();
}
#endif

// Reads at most maxBytes + 1 bytes of a regular file into `content`: a
// device (a link to /dev/zero) would never end and a pipe would block the
// caller, so only regular files are read, and never past the limit even when
// the file grows meanwhile. Returns an empty text on success, else the reason
// completing "The recognition script NAME ...".
std::string readRegularFile(const std::filesystem::path &file, std::uintmax_t maxBytes, std::string &content)
{
    content.clear();
#if defined(__unix__) || defined(__APPLE__)
    // Not blocking: opening a pipe would otherwise wait for a writer. The
    // type is checked on the opened file, so it cannot be swapped meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string("cannot be opened for reading: ") + systemMessage(errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::string("cannot be examined: ") + systemMessage(errno);
    if (S_ISDIR(info.st_mode))
        return "is a directory, not a file";
    if (!S_ISREG(info.st_mode))
        return "is not a regular file (a device, pipe or socket)";
    // The 64 KiB buffer lives on the stack for each call.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::string("cannot be read to its end: ") + systemMessage(errno);
        if (got == 0)
            break;
        // The limit is checked before appending. Example: with a 1048576-byte limit, 1048000 bytes
        // read plus a 65536-byte chunk gives 1113536, which fails; a file of exactly the limit
        // passes. The message rounds down to whole megabytes.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
        content.append(buffer, static_cast<std::size_t>(got));
    }
#else
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // If status fails, ec is set and the status is neither a directory nor a regular file, so the
    // second test reports it.
    if (std::filesystem::is_directory(status))
        return "is a directory, not a file";
    if (!std::filesystem::is_regular_file(status))
        return "is not a regular file (a device, pipe or socket)";
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        return "cannot be opened for reading";
    char buffer[64 * 1024];
    // The last short read still has gcount above zero and is appended before the loop ends.
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
        content.append(buffer, static_cast<std::size_t>(got));
    }
    // bad() separates a read error from the normal end-of-file that ends the loop.
    if (in.bad())
        return "cannot be read to its end";
#endif
    return std::string();
}

} // namespace

int RecognitionScript::load(const std::filesystem::path &file)
{
    m_entries.clear();
    m_detail.clear();
    const std::string name = file.u8string();
    std::error_code ec;
    // exists reports false when it fails, so an unreadable directory entry also gives "does not
    // exist".
    if (!std::filesystem::exists(file, ec))
        return fail(HCI_ERR_DATA_FILE_UNREADABLE, "The recognition script \"" + name + "\" does not exist.");
    std::string content;
    const std::string problem = readRegularFile(file, maxFileBytes, content);
    if (!problem.empty())
        return fail(HCI_ERR_DATA_FILE_UNREADABLE, "The recognition script \"" + name + "\" " + problem + ".");
    return parse(content, name);
}

int RecognitionScript::parse(std::string_view content, const std::string &name)
{
    m_entries.clear();
    m_detail.clear();
    // The fingerprint covers the raw content and is set before any check; fail leaves it
    // unchanged.
    m_fingerprint = std::hash<std::string_view>{}(content);

    std::size_t bad = 0;
    if (!isValidUtf8(content, &bad)) {
        int line = 1;
        for (std::size_t i = 0; i < bad; ++i)
            line += content[i] == '\n' ? 1 : 0;
        return fail(HCI_ERR_DATA_FILE_INVALID, "Line " + std::to_string(line) + " of the recognition script \"" + name
                                                   + "\" is not UTF-8 text; save the file as UTF-8.");
    }
    // The byte order mark is dropped after validation, so line counting still starts at the top of
    // the file.
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);

    Settings defaults;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a newline is still read. A trailing newline adds no empty line,
        // because start then equals the size and the loop ends.
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::string where = "Line " + std::to_string(lineNumber) + " of the recognition script \"" + name + "\"";
        line = trimBlanks(line);
        // Blank and "#" lines still count for line numbers but make no entry; "#" is seen only
        // after trimming.
        if (line.empty() || line.front() == '#')
            continue;

        Settings settings = defaults;
        bool settingsGiven[4] = {false, false, false, false};
        std::uint64_t errorCode = 0;
        std::string_view text = line;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                return fail(HCI_ERR_DATA_FILE_INVALID, where + " opens \"[\" without closing it with \"]\".");
            // The group is the text between "[" and the first "]"; the trimmed rest is the
            // utterance. Example: "[pause=500 score=80] hello" gives pause 500, score 80 and text
            // "hello".
            const std::string_view group = line.substr(1, close - 1);
            text = trimBlanks(line.substr(close + 1));

            std::size_t i = 0;
            while (i < group.size()) {
                // Blanks and commas both separate settings, so "[pause=500,score=80]" and
                // "[pause=500 score=80]" are the same.
                if (isSpace(group[i]) || group[i] == ',') {
                    ++i;
                    continue;
                }
                const std::size_t keyStart = i;
                // A key is letters only: in "pause2=1" the key stops at '2', which is not '=', so
                // the group is rejected.
                while (i < group.size() && std::isalpha(static_cast<unsigned char>(group[i])))
                    ++i;
                const std::string_view key = group.substr(keyStart, i - keyStart);
                while (i < group.size() && isSpace(group[i]))
                    ++i;
                if (key.empty() || i >= group.size() || group[i] != '=') {
                    return fail(HCI_ERR_DATA_FILE_INVALID,
                                where + " has the setting group " + displayQuoted(group)
                                    + " that is not of the form [pause=MS score=N step=MS].");
                }
                ++i;
                while (i < group.size() && isSpace(group[i]))
                    ++i;
                const std::size_t valueStart = i;
                while (i < group.size() && !isSpace(group[i]) && group[i] != ',')
                    ++i;
                const std::string_view value = group.substr(valueStart, i - valueStart);

                int which = -1;
                for (int k = 0; k < 4; ++k) {
                    // Keys match case-insensitively, so "PAUSE" is accepted.
                    if (equalsIgnoreCase(key, settingRanges[k].key))
                        which = k;
                }
                if (which < 0) {
                    return fail(HCI_ERR_DATA_FILE_INVALID, where + " has the unknown setting " + displayQuoted(key)
                                                               + "; the settings are pause, score, step and error.");
                }
                std::uint64_t number = 0;
                const std::uint64_t min = which == 3 ? 1 : 0;
                if (!parseUnsigned(value, min, settingRanges[which].max, number)) {
                    return fail(HCI_ERR_DATA_FILE_INVALID, where + " gives " + settingRanges[which].key + " the value "
                                                               + displayQuoted(value) + "; expected "
                                                               + settingRanges[which].meaning + ".");
                }
                // A key repeated within one group is accepted; the later value wins.
                settingsGiven[which] = true;
                switch (which) {
                case 0:
                    settings.pauseMs = static_cast<std::uint32_t>(number);
                    break;
                case 1:
                    settings.score = static_cast<std::uint32_t>(number);
                    break;
                case 2:
                    settings.stepMs = static_cast<std::uint32_t>(number);
                    break;
                default:
                    errorCode = number;
                    break;
                }
            }

            // An error line becomes an entry with empty text and the error code, e.g. "[error=21]"
            // gives errorCode 21. It never changes the defaults.
            if (settingsGiven[3]) {
                if (!text.empty())
                    return fail(HCI_ERR_DATA_FILE_INVALID, where + " sets error and also has text; put the text on a line of its own.");
                ScriptEntry entry;
                entry.line = lineNumber;
                entry.pauseMs = settings.pauseMs;
                entry.score = settings.score;
                entry.stepMs = settings.stepMs;
                entry.errorCode = static_cast<int>(errorCode);
                m_entries.push_back(entry);
                continue;
            }
            if (text.empty()) {
                // A group alone changes the defaults of the lines below it.
                defaults = settings;
                continue;
            }
        }

        // One leading backslash is removed, so "\#note" and "\[x]" become the texts "#note" and
        // "[x]" instead of a comment or a group.
        if (text.front() == '\\') {
            text.remove_prefix(1);
            if (text.empty())
                return fail(HCI_ERR_DATA_FILE_INVALID, where + " has nothing after the backslash.");
        }
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // Tab is allowed, other C0 controls and DEL are rejected; bytes from 0x80 up pass,
            // since the content was already checked as UTF-8.
            if ((byte < 0x20 && c != '\t') || byte == 0x7F)
                return fail(HCI_ERR_DATA_FILE_INVALID, where + " contains a control character.");
        }
        ScriptEntry entry;
        entry.line = lineNumber;
        entry.pauseMs = settings.pauseMs;
        entry.score = settings.score;
        entry.stepMs = settings.stepMs;
        entry.text = std::string(text);
        m_entries.push_back(std::move(entry));
    }
    return HCI_OK;
}

// Every parse error leaves no entries behind, so a partly read script is never played.
int RecognitionScript::fail(int code, std::string detail)
{
    m_entries.clear();
    m_detail = std::move(detail);
    return code;
}

} // namespace hcisdk
