#include "recordersession.h"

#include "hci_sys_private.h"
#include "textutil.h"

#include <chrono>
#include <exception>

namespace hcisdk {

namespace {

thread_local RecorderSession *currentSession = nullptr;

} // namespace

RecorderSession::RecorderSession(SessionSettings settings)
    : m_settings(std::move(settings))
    , m_nextEntry(m_settings.firstEntry)
{
}

RecorderSession *RecorderSession::current()
{
    return currentSession;
}

void RecorderSession::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
}

bool RecorderSession::isCancelled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

// Utterances play from where the previous session of this script stopped.
// The position advances as soon as an utterance's final result has been
// delivered, so a session cancelled halfway through an utterance replays that
// utterance next time. Reaching the end of the script sends the next session
// back to its top.
void RecorderSession::run()
{
    currentSession = this;
    // Nothing may leave the thread: an exception would end the whole program.
    // Running out of memory, or a callback that throws, ends the session
    // with an error callback instead, as a failing recogniser would.
    try {
        play();
    } catch (const std::exception &e) {
        failUnexpectedly(e.what());
    } catch (...) {
        failUnexpectedly("unknown exception");
    }
    currentSession = nullptr;
}

void RecorderSession::failUnexpectedly(const char *what) noexcept
{
    m_finished.store(true);
    try {
        log(HCI_LOG_ERROR, std::string("session failed at line ") + std::to_string(m_currentLine) + ": " + what);
        deliverError(HCI_ERR_INTERNAL, m_currentLine);
        deliverState(HCI_ASR_RECORDER_STATE_IDLE);
    } catch (...) {
        // The program's own callback failed again; nothing more can be told.
    }
}

void RecorderSession::play()
{
    const std::vector<ScriptEntry> &entries = m_settings.entries;
    log(HCI_LOG_DEBUG, "session started: script " + displayQuoted(m_settings.scriptName) + ", "
                           + std::to_string(entries.size()) + " entries, from entry "
                           + std::to_string(m_settings.firstEntry + 1) + ", "
                           + (m_settings.phraseMode ? "phrase mode" : "sentence mode")
                           + (m_settings.continuous ? ", continuous" : ", one utterance"));
    deliverState(HCI_ASR_RECORDER_STATE_RECORDING);

    int segmentIndex = 0;
    std::size_t i = m_settings.firstEntry < entries.size() ? m_settings.firstEntry : 0;
    bool stoppedEarly = false;
    while (i < entries.size()) {
        const ScriptEntry &entry = entries[i];
        m_currentLine = entry.line;
        if (!waitFor(entry.pauseMs)) {
            stoppedEarly = true;
            break;
        }
        if (entry.errorCode != 0) {
            m_nextEntry = i + 1 < entries.size() ? i + 1 : 0;
            m_finished.store(true);
            log(HCI_LOG_WARNING, "session fails at line " + std::to_string(entry.line) + " with error "
                                     + std::to_string(entry.errorCode));
            deliverError(entry.errorCode, entry.line);
            stoppedEarly = true;
            break;
        }
        ++segmentIndex;
        deliverEvent(HCI_ASR_RECORDER_EVENT_SPEECH_START, entry.line);
        if (m_settings.phraseMode) {
            bool cancelled = false;
            const std::string_view text = entry.text;
            for (std::size_t end = nextInterimEnd(text, 0); end < text.size(); end = nextInterimEnd(text, end)) {
                if (!waitFor(entry.stepMs)) {
                    cancelled = true;
                    break;
                }
                deliverResult(false, entry.score, segmentJson(segmentIndex, entry.score, text.substr(0, end)),
                              entry.line);
            }
            if (cancelled || !waitFor(entry.stepMs)) {
                stoppedEarly = true;
                break;
            }
            deliverResult(true, entry.score, segmentJson(segmentIndex, entry.score, entry.text), entry.line);
        } else {
            deliverResult(true, entry.score, entry.text, entry.line);
        }
        // Delivered: even when cancelled during that callback, it is not replayed.
        m_nextEntry = i + 1 < entries.size() ? i + 1 : 0;
        deliverEvent(HCI_ASR_RECORDER_EVENT_SPEECH_END, entry.line);
        ++i;
        if (!m_settings.continuous)
            break;
    }
    if (i >= entries.size())
        m_nextEntry = 0;

    // Set before the closing callback: a program that starts again as soon
    // as it hears "idle" must not be told that the recorder is busy.
    m_finished.store(true);
    if (isCancelled()) {
        log(HCI_LOG_DEBUG, "session cancelled");
    } else {
        log(HCI_LOG_DEBUG, stoppedEarly ? "session ended after an error"
                                        : (i >= entries.size() ? "session ended: end of the script"
                                                               : "session ended after one utterance"));
        deliverState(HCI_ASR_RECORDER_STATE_IDLE);
    }
}

bool RecorderSession::waitFor(std::uint32_t ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (ms == 0)
        return !m_cancelled;
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_cancelled; });
}

void RecorderSession::deliverState(std::int32_t state)
{
    const HciAsrRecorderCallbacks &table = m_settings.callbacks;
    if (!table.onStateChange || isCancelled())
        return;
    log(HCI_LOG_TRACE, "callback 1 (state) " + std::to_string(state));
    table.onStateChange(state, table.stateUser);
}

void RecorderSession::deliverEvent(std::int32_t event, int line)
{
    const HciAsrRecorderCallbacks &table = m_settings.callbacks;
    if (!table.onEvent || isCancelled())
        return;
    log(HCI_LOG_TRACE, "callback 2 (event) " + std::to_string(event) + ", line " + std::to_string(line));
    table.onEvent(event, line, table.eventUser);
}

void RecorderSession::deliverError(std::int32_t code, int line)
{
    const HciAsrRecorderCallbacks &table = m_settings.callbacks;
    if (!table.onError || isCancelled())
        return;
    log(HCI_LOG_TRACE, "callback 4 (error) " + std::to_string(code) + ", line " + std::to_string(line));
    table.onError(code, line, table.errorUser);
}

void RecorderSession::deliverResult(bool final, std::uint32_t score, const std::string &text, int line)
{
    const HciAsrRecorderCallbacks &table = m_settings.callbacks;
    const HciAsrResultCallback callback = final ? table.onResult : table.onPartialResult;
    void *user = final ? table.resultUser : table.partialResultUser;
    if (isCancelled())
        return;
    if (final) {
        log(HCI_LOG_DEBUG, "line " + std::to_string(line) + " recognised, score " + std::to_string(score) + ": "
                               + displayQuoted(text));
    }
    if (!callback)
        return;
    log(HCI_LOG_TRACE, std::string(final ? "callback 3 (result) " : "callback 5 (interim result) ")
                           + displayQuoted(text));
    // Lives on this stack frame: valid for the duration of the callback only.
    const HciAsrResultItem item{score, text.c_str()};
    const HciAsrResult result{&item, 1};
    callback(HCI_OK, &result, user);
    // After the callback returned: the program has the result.
    if (final)
        log(HCI_LOG_DEBUG, "line " + std::to_string(line) + " delivered");
}

std::string RecorderSession::segmentJson(int segmentIndex, std::uint32_t score, std::string_view text) const
{
    return "{\"SegmentCount\":1,\"Segment\":[{\"SegmentIndex\":" + std::to_string(segmentIndex)
           + ",\"Score\":" + std::to_string(score) + ",\"Text\":" + jsonQuoted(text) + "}]}";
}

void RecorderSession::log(int level, const std::string &message) const
{
    if (hci_sys_private_log_enabled(level))
        hci_sys_private_log(level, message.c_str());
}

} // namespace hcisdk
