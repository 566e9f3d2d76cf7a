// One recognition session: plays the utterances of a recognition script on
// its own thread and reports them through the recorder's callback table, in
// sentence mode as one final result each, in phrase mode as growing interim
// results followed by the final one.
#ifndef HCISDK_RECORDERSESSION_H
#define HCISDK_RECORDERSESSION_H

#include "hci_asr_recorder.h"
#include "recognitionscript.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hcisdk {

struct SessionSettings
{
    bool phraseMode = false;
    bool continuous = false;
    std::vector<ScriptEntry> entries;
    std::size_t firstEntry = 0; // where the previous session of this script stopped
    HciAsrRecorderCallbacks callbacks{};
    std::string scriptName;     // for the log
};

class RecorderSession
{
public:
    explicit RecorderSession(SessionSettings settings);
    RecorderSession(const RecorderSession &) = delete;
    RecorderSession &operator=(const RecorderSession &) = delete;

    // The session thread's body.
    void run();

    // Any thread: ends the pause that is being waited out and lets no further
    // callback start once the one in progress (if any) returns. Joining the
    // thread afterwards is what makes "no callback any more" hold for others.
    void cancel();
    bool isCancelled() const;
    // True once the session will recognise nothing more; only its closing
    // callbacks (error, idle) may still follow. A new start then joins the
    // thread, so callbacks of two sessions never overlap.
    bool isFinished() const { return m_finished.load(); }

    // Where the next session of the same script should begin; read only after
    // the thread has been joined.
    std::size_t nextEntry() const { return m_nextEntry; }

    // The session whose callback is running on the calling thread, else null.
    static RecorderSession *current();

private:
    void play();
    void failUnexpectedly(const char *what) noexcept;
    bool waitFor(std::uint32_t ms);
    void deliverState(std::int32_t state);
    void deliverEvent(std::int32_t event, int line);
    void deliverError(std::int32_t code, int line);
    void deliverResult(bool final, std::uint32_t score, const std::string &text, int line);
    std::string segmentJson(int segmentIndex, std::uint32_t score, std::string_view text) const;
    void log(int level, const std::string &message) const;

    const SessionSettings m_settings;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false; // guarded by m_mutex
    std::atomic<bool> m_finished{false};
    std::size_t m_nextEntry = 0; // written by the session thread only
    int m_currentLine = 0;       // script line being played; session thread only
};

} // namespace hcisdk

#endif // HCISDK_RECORDERSESSION_H
