// The SDK's log file: one line per entry, "date time LEVEL message", written
// at once so that a crash loses nothing. When the next line would make the
// file larger than its limit, the file is renamed to "<name>.1" (replacing
// the older one) and a new file is begun.
#ifndef HCISDK_SDKLOG_H
#define HCISDK_SDKLOG_H

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace hcisdk {

enum class LogLevel { Off = 0, Error = 1, Warning = 2, Info = 3, Debug = 4, Trace = 5 };

class SdkLog
{
public:
    static constexpr const char *fileName = "hci_sdk.log";

    SdkLog() = default;
    SdkLog(const SdkLog &) = delete;
    SdkLog &operator=(const SdkLog &) = delete;

    // Creates `directory` when missing and opens the log for appending.
    // Returns false with a reason in `error` when that fails.
    bool open(const std::filesystem::path &directory, LogLevel level, std::uint64_t maxBytes, std::string &error);
    void close();

    bool enabled(LogLevel level) const;
    // Safe from any thread. Control characters in `message` must already be
    // escaped by the caller; a failed write is dropped (logging never stops
    // recognition).
    void write(LogLevel level, std::string_view message);

private:
    void rotate();

    mutable std::mutex m_mutex;
    std::atomic<int> m_level{0}; // 0 while closed
    std::ofstream m_out;         // guarded by m_mutex
    std::filesystem::path m_file;
    std::uint64_t m_size = 0;     // bytes in the current file
    std::uint64_t m_maxBytes = 0; // invariant: > 0 while open
};

} // namespace hcisdk

#endif // HCISDK_SDKLOG_H
