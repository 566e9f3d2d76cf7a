/*
 * Writes timestamped, levelled lines to one log file under a mutex and starts a new file when a
 * size limit would be passed. open sets up the file and only then publishes the level, so enabled
 * and write stay silent while the log is closed or after a failed open; close turns the level back
 * to zero. write builds the line before taking the lock. Under the lock it rotates when the line
 * would push a non-empty file past the limit, then writes and flushes, and counts the bytes only
 * when the stream stayed good.
 */
#include "sdklog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace hcisdk {

namespace {

const char *levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Error:
        return "ERROR";
    case LogLevel::Warning:
        return "WARN ";
    case LogLevel::Info:
        return "INFO ";
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Trace:
        return "TRACE";
    case LogLevel::Off:
        break;
    }
    // Off, or any value outside the enum, gets five blanks, so the columns stay aligned with the
    // five-character level names.
    return "     ";
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds past the whole second that to_time_t truncates away; for example, an epoch
    // count ending in 5123 ms gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

bool SdkLog::open(const std::filesystem::path &directory, LogLevel level, std::uint64_t maxBytes, std::string &error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_out.is_open())
        m_out.close();
    // Logging is turned off before anything can fail, so a failed reopen leaves it disabled rather
    // than half set up.
    m_level.store(0);

    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            error = "The log directory \"" + directory.u8string() + "\" cannot be created: " + ec.message() + ".";
            return false;
        }
    }
    m_file = directory / fileName;
    m_out.open(m_file, std::ios::binary | std::ios::app);
    if (!m_out.is_open()) {
        error = "The log file \"" + m_file.u8string() + "\" cannot be opened for writing.";
        return false;
    }
    const auto size = std::filesystem::file_size(m_file, ec);
    // A size that cannot be read counts as zero, which only delays the first rotation.
    m_size = ec ? 0 : size;
    // A zero limit becomes 1 to keep the invariant; with that limit every write into a non-empty
    // file rotates, so each file holds one line.
    m_maxBytes = maxBytes > 0 ? maxBytes : 1;
    m_level.store(static_cast<int>(level));
    return true;
}

void SdkLog::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_level.store(0);
    if (m_out.is_open())
        m_out.close();
}

bool SdkLog::enabled(LogLevel level) const
{
    // Levels are ordered by verbosity, so a Debug line (4) is written when the level is Debug or
    // Trace (5); Off lines never are, and nothing is written while m_level is 0.
    return level != LogLevel::Off && static_cast<int>(level) <= m_level.load();
}

void SdkLog::write(LogLevel level, std::string_view message)
{
    if (!enabled(level))
        return;
    std::string line = timestamp();
    line += ' ';
    line += levelName(level);
    line += ' ';
    line += message;
    line += '\n';

    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_out.is_open())
        return;
    // The m_size > 0 test lets a line longer than the whole limit go into an empty file, instead
    // of rotating again on every such write.
    if (m_size > 0 && m_size + line.size() > m_maxBytes)
        rotate();
    // Rotation may fail to reopen the file; the line is then dropped.
    if (!m_out.is_open())
        return;
    m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_out.flush();
    if (m_out)
        m_size += line.size();
    else
        m_out.clear();
}

void SdkLog::rotate()
{
    m_out.close();
    std::error_code ec;
    std::filesystem::path old = m_file;
    old += ".1";
    // The error_code overload keeps a failed rename from throwing out of write.
    std::filesystem::rename(m_file, old, ec);
    // When the rename fails the file is started afresh rather than growing without bound.
    m_out.open(m_file, std::ios::binary | std::ios::trunc);
    m_size = 0;
}

} // namespace hcisdk
