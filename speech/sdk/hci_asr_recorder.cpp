/*
 * Implements the C recorder API (init, start, cancel, release) over one process-wide
 * RecorderState. Each exported function runs through guarded, so exceptions become
 * HCI_ERR_INTERNAL, and each inner function ends through finish, which sets or clears the caller's
 * error text and logs the call. init checks the configuration, the capabilities and the data
 * directory, then stores the callbacks. start validates a session configuration, loads the
 * language's script file and runs a RecorderSession on its own thread; cancel and release stop
 * that thread through stopSession. Where a script stopped is remembered per file, so the next
 * session on an unchanged script continues there.
 */
#include "hci_asr_recorder.h"

#include "configstring.h"
#include "hci_sys_private.h"
#include "recognitionscript.h"
#include "recordersession.h"
#include "textutil.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace hcisdk {

namespace {

const char *const chineseScript = "asr_script_chinese.txt";
const char *const mongolianScript = "asr_script_mongolian.txt";

// Where the next session on one script file begins; it is used only while the file's fingerprint
// is unchanged.
struct ScriptPosition
{
    std::size_t fingerprint = 0;
    std::size_t nextEntry = 0;
};

// Everything here is guarded by `mutex`, which every entry point holds for
// its whole run, joins included. The session thread never takes it: it works
// on its own RecorderSession only, so a cancel that waits for the thread
// cannot deadlock with it.
struct RecorderState
{
    std::mutex mutex;
    // Set only by a fully successful init; every entry point except a cancel from a callback
    // checks it.
    bool initialised = false;
    std::string dataPath;
    HciAsrRecorderCallbacks callbacks{};
    std::unique_ptr<RecorderSession> session; // outlives its thread: joined before reset
    std::thread thread;
    std::string sessionScript; // script file of the session, the key of `positions`
    // The fingerprint stored with the position when the session stops.
    std::size_t sessionFingerprint = 0;
    // Cleared by init and release, so positions are kept only within one init-release span.
    std::map<std::string, ScriptPosition> positions;

    RecorderState() = default;
    RecorderState(const RecorderState &) = delete;
    RecorderState &operator=(const RecorderState &) = delete;

    // At process exit a program may still be recording: stop the thread
    // before the library's data goes away.
    ~RecorderState()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopSession(true);
    }

    // Cancels the session, waits for its thread and remembers where the
    // script stopped. Nothing happens without a session.
    void stopSession(bool atExit = false)
    {
        if (!session)
            return;
        // Cancelling first lets the session's run return, so the join below ends.
        session->cancel();
        if (thread.joinable()) {
            // A thread cannot join itself; this happens when the state is torn down on the session
            // thread.
            bool canJoin = thread.get_id() != std::this_thread::get_id();
#if defined(_WIN32)
            // Threads are already gone when a DLL is unloaded at exit, and
            // joining under the loader lock would hang.
            canJoin = canJoin && !atExit;
#else
            (void)atExit;
#endif
            if (!canJoin) {
                thread.detach();
                // The detached thread still runs on the session: it must outlive us.
                (void)session.release();
                return;
            }
            thread.join();
        }
        // The position is read after the join, when the session can no longer advance it.
        positions[sessionScript] = ScriptPosition{sessionFingerprint, session->nextEntry()};
        session.reset();
    }
};

RecorderState &recorder()
{
    // A function-local static is built on first use, thread-safely, and destroyed at process exit,
    // which runs stopSession(true).
    static RecorderState state;
    return state;
}

void logLine(int level, const std::string &text)
{
    if (hci_sys_private_log_enabled(level))
        hci_sys_private_log(level, text.c_str());
}

// Ends an entry point: sets or clears the caller's error text and writes the
// call's log line.
int finish(const std::string &call, int code, const std::string &detail = std::string())
{
    // Every entry point returns through here, so the error text always belongs to the latest call.
    if (code == HCI_OK) {
        hci_sys_private_clear_error();
        logLine(HCI_LOG_INFO, call + " = 0 (Success)");
    } else {
        hci_sys_private_set_error(code, detail.c_str());
        logLine(HCI_LOG_ERROR, call + " = " + std::to_string(code) + " (" + hci_get_error_info(code) + ")");
    }
    return code;
}

std::string quotedOrNull(const char *text)
{
    return text ? displayQuoted(text) : std::string("NULL");
}

std::string unknownCapabilityText(const std::string &capKey)
{
    return "The capability " + displayQuoted(capKey)
           + " is not provided by this speech SDK; use \"asr.cloud.freetalk\" or \"asr.cloud.freetalk.mongolian\".";
}

int initRecorder(const char *config, const HciAsrRecorderCallbacks *callbacks)
{
    const std::string call = "hci_asr_recorder_init(" + quotedOrNull(config) + ")";
    // A callback runs on the session thread, which must never take the mutex: an entry point
    // holding it while joining that thread would wait forever.
    if (RecorderSession::current()) {
        return finish(call, HCI_ERR_IN_CALLBACK,
                      "hci_asr_recorder_init cannot be called from inside a recorder callback.");
    }
    RecorderState &state = recorder();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.initialised) {
        return finish(call, HCI_ERR_RECORDER_ALREADY_INITIALISED,
                      "The recorder is already initialised; hci_asr_recorder_release must come first.");
    }
    if (!callbacks) {
        return finish(call, HCI_ERR_INVALID_ARGUMENT,
                      "hci_asr_recorder_init needs the address of a callback table.");
    }

    // State is changed only after every check and the attach succeed, so a failed init leaves the
    // recorder uninitialised.
    if (!hci_sys_private_is_initialised())
        return finish(call, HCI_ERR_NOT_INITIALISED);

    ConfigString parsed("hci_asr_recorder_init", {{"initCapkeys", true, false}, {"dataPath", true, true}});
    int code = parsed.parse(config);
    if (code != HCI_OK)
        return finish(call, code, parsed.errorDetail());

    // initCapkeys is ';'-separated with blanks trimmed and empty items skipped:
    // "asr.cloud.freetalk; ;asr.cloud.freetalk.mongolian" checks two keys.
    const std::string keys = parsed.value("initCapkeys");
    std::size_t start = 0;
    while (start <= keys.size()) {
        std::size_t end = keys.find(';', start);
        if (end == std::string::npos)
            end = keys.size();
        const std::string key(trimBlanks(std::string_view(keys).substr(start, end - start)));
        start = end + 1;
        if (key.empty())
            continue;
        code = hci_sys_private_has_capability(key.c_str());
        // HCI_ERR_NOT_INITIALISED passes through as it is; any other failure is reported as an
        // unknown capability.
        if (code == HCI_ERR_NOT_INITIALISED)
            return finish(call, code);
        if (code != HCI_OK)
            return finish(call, HCI_ERR_CAPABILITY_UNKNOWN, unknownCapabilityText(key));
    }

    const std::string dataPath = parsed.value("dataPath");
    // The error_code overloads do not throw; a failed query counts as false and yields one of the
    // two messages below.
    std::error_code ec;
    const std::filesystem::path dataDir = std::filesystem::u8path(dataPath);
    if (!std::filesystem::exists(dataDir, ec)) {
        return finish(call, HCI_ERR_DATA_PATH, "The recognition data directory \"" + dataPath + "\" does not exist.");
    }
    if (!std::filesystem::is_directory(dataDir, ec)) {
        return finish(call, HCI_ERR_DATA_PATH,
                      "The recognition data path \"" + dataPath + "\" is a file, not a directory.");
    }

    // Attach comes last, after every check, and release detaches only a recorder that is
    // initialised.
    code = hci_sys_private_attach();
    if (code != HCI_OK)
        return finish(call, code);
    state.initialised = true;
    state.dataPath = dataPath;
    state.callbacks = *callbacks;
    state.positions.clear();
    return finish(call, HCI_OK);
}

int startRecorder(const char *config, const char *grammar)
{
    const std::string call = "hci_asr_recorder_start(" + quotedOrNull(config) + ", " + quotedOrNull(grammar) + ")";
    if (RecorderSession::current()) {
        return finish(call, HCI_ERR_IN_CALLBACK,
                      "hci_asr_recorder_start cannot be called from inside a recorder callback; start from "
                      "another thread.");
    }
    RecorderState &state = recorder();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return finish(call, HCI_ERR_RECORDER_NOT_INITIALISED);
    // Busy only while the session still runs uncancelled.
    if (state.session && !state.session->isFinished() && !state.session->isCancelled())
        return finish(call, HCI_ERR_RECORDER_BUSY);
    // A session that ended by itself (or was cancelled from its own callback)
    // still has a thread to collect.
    state.stopSession();

    // A null or empty grammar is accepted.
    if (grammar && *grammar) {
        return finish(call, HCI_ERR_GRAMMAR_UNSUPPORTED,
                      "hci_asr_recorder_start was given grammar data, which free-talk recognition does not take; "
                      "pass an empty string.");
    }

    // Only capkey is required; realtime defaults to "yes" and continuous to "no".
    ConfigString parsed("hci_asr_recorder_start", {{"capkey", true, false},
                                                   {"domain", false, false},
                                                   {"property", false, false},
                                                   {"realtime", false, false},
                                                   {"continuous", false, false}});
    int code = parsed.parse(config);
    if (code != HCI_OK)
        return finish(call, code, parsed.errorDetail());

    const std::string capKey = parsed.value("capkey");
    code = hci_sys_private_has_capability(capKey.c_str());
    if (code == HCI_ERR_NOT_INITIALISED)
        return finish(call, code);
    if (code != HCI_OK)
        return finish(call, HCI_ERR_CAPABILITY_UNKNOWN, unknownCapabilityText(capKey));

    // domain may be left out, but if given it must be "common" in any case.
    if (parsed.contains("domain") && !equalsIgnoreCase(parsed.value("domain"), "common")) {
        code = parsed.invalidValue("domain", "\"common\"");
        return finish(call, code, parsed.errorDetail());
    }
    const std::string property = parsed.value("property");
    const bool chineseProperty = equalsIgnoreCase(property, "chinese_16k_common");
    const bool mongolianProperty = equalsIgnoreCase(property, "mongolian_16k_common");
    if (parsed.contains("property") && !chineseProperty && !mongolianProperty) {
        code = parsed.invalidValue("property", "\"chinese_16k_common\" or \"mongolian_16k_common\"");
        return finish(call, code, parsed.errorDetail());
    }
    // The Mongolian capability rejects the Chinese property, while the Chinese capability with the
    // Mongolian property is accepted and uses the Mongolian script.
    const bool mongolianCapability = equalsIgnoreCase(capKey, "asr.cloud.freetalk.mongolian");
    if (mongolianCapability && chineseProperty) {
        code = parsed.invalidValue("property", "\"mongolian_16k_common\" or no property with the capability "
                                               "\"asr.cloud.freetalk.mongolian\"");
        return finish(call, code, parsed.errorDetail());
    }
    const std::string realtime = parsed.value("realtime", "yes");
    // "rt" gives interim and final results; "yes" gives sentence results.
    const bool phraseMode = equalsIgnoreCase(realtime, "rt");
    if (!phraseMode && !equalsIgnoreCase(realtime, "yes")) {
        code = parsed.invalidValue("realtime", "\"yes\" (sentence results) or \"rt\" (interim and final results)");
        return finish(call, code, parsed.errorDetail());
    }
    const std::string continuous = parsed.value("continuous", "no");
    const bool isContinuous = equalsIgnoreCase(continuous, "yes");
    if (!isContinuous && !equalsIgnoreCase(continuous, "no")) {
        code = parsed.invalidValue("continuous", "\"yes\" or \"no\"");
        return finish(call, code, parsed.errorDetail());
    }

    const std::filesystem::path scriptFile = std::filesystem::u8path(state.dataPath)
                                             / (mongolianCapability || mongolianProperty ? mongolianScript
                                                                                         : chineseScript);
    RecognitionScript script;
    code = script.load(scriptFile);
    if (code != HCI_OK)
        return finish(call, code, script.errorDetail());

    SessionSettings settings;
    settings.phraseMode = phraseMode;
    settings.continuous = isContinuous;
    settings.entries = script.entries();
    settings.callbacks = state.callbacks;
    settings.scriptName = scriptFile.u8string();
    // Positions are keyed by the script's full path; an edited script, whose fingerprint differs,
    // leaves firstEntry at its default.
    const auto known = state.positions.find(settings.scriptName);
    if (known != state.positions.end() && known->second.fingerprint == script.fingerprint())
        settings.firstEntry = known->second.nextEntry;

    // Recorded so that stopSession can store where this session stopped.
    state.sessionScript = settings.scriptName;
    state.sessionFingerprint = script.fingerprint();
    state.session = std::make_unique<RecorderSession>(std::move(settings));
    try {
        // The thread gets a raw pointer; the session outlives it because stopSession joins before
        // reset, or leaks the session when it detaches.
        RecorderSession *session = state.session.get();
        state.thread = std::thread([session] { session->run(); });
    } catch (const std::system_error &e) {
        state.session.reset();
        return finish(call, HCI_ERR_THREAD,
                      std::string("The recognition thread cannot be started: ") + e.what() + ".");
    }
    return finish(call, HCI_OK);
}

int cancelRecorder()
{
    const std::string call = "hci_asr_recorder_cancel()";
    // From a callback there is no lock and no initialised check: the session is only flagged.
    if (RecorderSession *session = RecorderSession::current()) {
        // From inside a callback: the thread cannot wait for itself; it stops
        // after this callback and is collected by the next call from outside.
        session->cancel();
        return finish(call + " from a callback", HCI_OK);
    }
    RecorderState &state = recorder();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return finish(call, HCI_ERR_RECORDER_NOT_INITIALISED);
    // Without a session this still succeeds, so repeated cancels are harmless.
    state.stopSession();
    return finish(call, HCI_OK);
}

int releaseRecorder()
{
    const std::string call = "hci_asr_recorder_release()";
    if (RecorderSession::current()) {
        return finish(call, HCI_ERR_IN_CALLBACK,
                      "hci_asr_recorder_release cannot be called from inside a recorder callback.");
    }
    RecorderState &state = recorder();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return finish(call, HCI_ERR_RECORDER_NOT_INITIALISED);
    // Positions, callbacks and data path are cleared so that a later init starts anew.
    state.stopSession();
    state.positions.clear();
    state.callbacks = HciAsrRecorderCallbacks{};
    state.dataPath.clear();
    state.initialised = false;
    // The call is logged and its error cleared before detach, and release returns HCI_OK without
    // looking at what detach does.
    finish(call, HCI_OK);
    hci_sys_private_detach();
    return HCI_OK;
}

// No exception may cross the C interface: anything unexpected becomes HCI_ERR_INTERNAL.
template <typename Function>
int guarded(Function function)
{
    // These paths set the error text but write no log line, since finish is not reached.
    try {
        return function();
    } catch (const std::exception &e) {
        return hci_sys_private_set_error(HCI_ERR_INTERNAL,
                                         (std::string("Unexpected internal error in the speech SDK: ") + e.what()
                                          + ".")
                                             .c_str());
    } catch (...) {
        return hci_sys_private_set_error(HCI_ERR_INTERNAL, "");
    }
}

} // namespace

} // namespace hcisdk

using namespace hcisdk;

extern "C" {

int HCI_CALL hci_asr_recorder_init(const char *config, const HciAsrRecorderCallbacks *callbacks)
{
    // The exported functions only wrap the inner ones in guarded.
    return guarded([config, callbacks] { return initRecorder(config, callbacks); });
}

int HCI_CALL hci_asr_recorder_start(const char *config, const char *grammar)
{
    return guarded([config, grammar] { return startRecorder(config, grammar); });
}

int HCI_CALL hci_asr_recorder_cancel(void)
{
    return guarded([] { return cancelRecorder(); });
}

int HCI_CALL hci_asr_recorder_release(void)
{
    return guarded([] { return releaseRecorder(); });
}

} // extern "C"
