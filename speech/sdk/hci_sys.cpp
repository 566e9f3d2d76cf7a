/*
 * Implements the SDK's start-up, error texts and capability list, plus the private hooks the
 * recorder library calls. A single process-wide SysState, created on first use, holds three
 * things: whether hci_init succeeded, how many recorders are attached, and the shared log; its
 * mutex guards the first two. hci_release refuses while users is above zero, so an attached
 * recorder keeps the log open. Each entry point records its outcome for the calling thread through
 * fail or succeed, and hci_get_error_info reads that back to give the detailed text of the
 * thread's last failure. hci_init and hci_get_capability_list run inside guarded so no exception
 * crosses the C boundary.
 */
#include "hci_sys.h"

#include "configstring.h"
#include "hci_sys_private.h"
#include "sdklog.h"
#include "textutil.h"

#include <mutex>
#include <string>
#include <string_view>

namespace hcisdk {

namespace {

// Both the list query and hci_sys_private_has_capability search only this array. The keys are
// string literals with static storage, so handing their pointers to callers needs no copy and they
// outlive any list.
const char *const capabilityKeys[] = {"asr.cloud.freetalk", "asr.cloud.freetalk.mongolian"};

// initialised and users change only while mutex is held; a successful hci_init sets users back to
// zero.
struct SysState
{
    std::mutex mutex;
    bool initialised = false; // guarded by mutex
    int users = 0;            // guarded by mutex; recorders attached to this start-up
    SdkLog log;               // synchronises itself
};

// Never destroyed: a recorder thread may still log while the process exits,
// and the order of static destruction across the two libraries is not ours.
SysState &sys()
{
    static SysState *state = new SysState;
    return *state;
}

struct ThreadError
{
    int code = HCI_OK;
    std::string text;
};

// Thread-local, so each thread sees only its own last failure; another thread's call never
// overwrites it.
thread_local ThreadError lastError;
// Keeps the text built for an unknown code alive, so the returned pointer stays valid until the
// next such call on this thread.
thread_local std::string unknownCodeText;

const char *genericText(int code)
{
    switch (code) {
    case HCI_OK:
        return "Success.";
    case HCI_ERR_INVALID_ARGUMENT:
        return "A required argument is missing (null pointer).";
    case HCI_ERR_CONFIG_SYNTAX:
        return "The configuration string is malformed; it must be comma-separated key=value pairs.";
    case HCI_ERR_CONFIG_UNKNOWN_KEY:
        return "The configuration string contains an unknown key.";
    case HCI_ERR_CONFIG_MISSING_KEY:
        return "A required key is missing from the configuration string.";
    case HCI_ERR_CONFIG_INVALID_VALUE:
        return "A key of the configuration string has an invalid value.";
    case HCI_ERR_CONFIG_DUPLICATE_KEY:
        return "A key is given more than once in the configuration string.";
    case HCI_ERR_NOT_INITIALISED:
        return "The speech SDK is not initialised; hci_init must succeed first.";
    case HCI_ERR_ALREADY_INITIALISED:
        return "The speech SDK is already initialised.";
    case HCI_ERR_LOG_UNWRITABLE:
        return "The log directory cannot be created or the log file cannot be written.";
    case HCI_ERR_SDK_IN_USE:
        return "The speech SDK is still used by the recorder; release the recorder first.";
    case HCI_ERR_CAPABILITY_UNKNOWN:
        return "The capability is not provided by this speech SDK.";
    case HCI_ERR_RECORDER_NOT_INITIALISED:
        return "The recorder is not initialised; hci_asr_recorder_init must succeed first.";
    case HCI_ERR_RECORDER_ALREADY_INITIALISED:
        return "The recorder is already initialised.";
    case HCI_ERR_RECORDER_BUSY:
        return "The recorder is already recording; cancel the current recording first.";
    case HCI_ERR_DATA_PATH:
        return "The recognition data directory does not exist.";
    case HCI_ERR_DATA_FILE_UNREADABLE:
        return "A recognition data file cannot be read.";
    case HCI_ERR_DATA_FILE_INVALID:
        return "A recognition data file contains an invalid line.";
    case HCI_ERR_GRAMMAR_UNSUPPORTED:
        return "Free-talk recognition takes no grammar; pass an empty grammar string.";
    case HCI_ERR_IN_CALLBACK:
        return "This function cannot be called from inside a recorder callback.";
    case HCI_ERR_THREAD:
        return "The recognition thread cannot be started.";
    case HCI_ERR_SERVICE:
        return "The recognition service reported a failure.";
    case HCI_ERR_INTERNAL:
        return "An unexpected internal error occurred in the speech SDK.";
    default:
        return nullptr;
    }
}

// The text for `code` as hci_get_error_info() gives it on this thread.
const char *errorText(int code)
{
    // Example: after fail(HCI_ERR_CONFIG_MISSING_KEY, "...appKey...") a query for 4 returns that
    // detail, while a query for 5 falls back to the generic sentence. HCI_OK never takes this
    // branch, so it always reads "Success.".
    if (code != HCI_OK && code == lastError.code && !lastError.text.empty())
        return lastError.text.c_str();
    if (const char *text = genericText(code))
        return text;
    // Example: code 99 gives "Unknown speech SDK error code 99.".
    unknownCodeText = "Unknown speech SDK error code " + std::to_string(code) + ".";
    return unknownCodeText.c_str();
}

// Returns code so callers can write return fail(...). An empty detail makes errorText fall back to
// the generic sentence.
int fail(int code, std::string detail)
{
    lastError.code = code;
    lastError.text = std::move(detail);
    return code;
}

// Resets to a default ThreadError, so a later query for the code that failed earlier shows only
// the generic text.
int succeed()
{
    lastError = ThreadError();
    return HCI_OK;
}

// One log line per call: "call = code (text)"; failures are errors.
void logCall(SdkLog &log, const std::string &call, int code, const std::string &extra = std::string())
{
    // extra replaces "Success" in the success line, e.g. hci_get_capability_list("asr") = 0 (2
    // capabilities).
    if (code == HCI_OK) {
        log.write(LogLevel::Info, call + " = 0 (" + (extra.empty() ? std::string("Success") : extra) + ")");
    } else {
        log.write(LogLevel::Error, call + " = " + std::to_string(code) + " (" + errorText(code) + ")");
    }
}

// No exception may cross the C interface: anything unexpected becomes HCI_ERR_INTERNAL.
template <typename Function>
int guarded(Function function)
{
    // Covers string building and allocation inside function; the caught text becomes the thread's
    // detail for HCI_ERR_INTERNAL.
    try {
        return function();
    } catch (const std::exception &e) {
        return fail(HCI_ERR_INTERNAL, std::string("Unexpected internal error in the speech SDK: ") + e.what() + ".");
    } catch (...) {
        return fail(HCI_ERR_INTERNAL, genericText(HCI_ERR_INTERNAL));
    }
}

std::vector<ConfigKey> initKeys()
{
    return {{"appKey", true, false},       {"developerKey", true, false}, {"cloudUrl", true, false},
            {"logfilepath", true, true},   {"logfilesize", false, false}, {"loglevel", false, false}};
}

int initSdk(const char *config)
{
    SysState &state = sys();
    // The whole start-up holds the mutex. Two concurrent hci_init calls therefore cannot both pass
    // the initialised check and open the log twice.
    std::lock_guard<std::mutex> lock(state.mutex);
    // developerKey is masked before the call text is built, so the key never reaches the log, even
    // when start-up fails.
    const std::string call =
        "hci_init(" + (config ? displayQuoted(ConfigString::masked(config, {"developerKey"})) : std::string("NULL")) + ")";

    // Logged through the log that is still open from the earlier successful start-up.
    if (state.initialised) {
        const int code = fail(HCI_ERR_ALREADY_INITIALISED,
                              "The speech SDK is already initialised; hci_release must come before hci_init again.");
        logCall(state.log, call, code);
        return code;
    }

    ConfigString parsed("hci_init", initKeys());
    int code = parsed.parse(config);
    std::uint64_t logKilobytes = 1024;
    std::uint64_t logLevel = static_cast<std::uint64_t>(LogLevel::Info);
    // Each check runs only while code is still HCI_OK, so the first problem found is the one
    // reported. Example: loglevel=7 is outside 0..5 and is reported through invalidValue.
    if (code == HCI_OK && !isValidCloudUrl(parsed.value("cloudUrl")))
        code = parsed.invalidValue("cloudUrl", "host[:port], optionally with a scheme such as http:// and a path");
    if (code == HCI_OK && parsed.contains("logfilesize")
        && !parseUnsigned(parsed.value("logfilesize"), 1, 1048576, logKilobytes)) {
        code = parsed.invalidValue("logfilesize", "a whole number of kilobytes from 1 to 1048576");
    }
    if (code == HCI_OK && parsed.contains("loglevel") && !parseUnsigned(parsed.value("loglevel"), 0, 5, logLevel))
        code = parsed.invalidValue("loglevel", "a whole number from 0 (no log) to 5 (everything)");

    if (code != HCI_OK) {
        fail(code, parsed.errorDetail());
        // A failed start-up is still worth a line when the log directory is known.
        if (parsed.contains("logfilepath") && !parsed.value("logfilepath").empty()) {
            std::string ignored;
            // u8path reads the value as UTF-8, so non-ASCII directory names give the right path on
            // every platform.
            if (state.log.open(std::filesystem::u8path(parsed.value("logfilepath")), LogLevel::Info, 1024 * 1024,
                               ignored)) {
                logCall(state.log, call, code);
                state.log.close();
            }
        }
        return code;
    }

    std::string logError;
    if (!state.log.open(std::filesystem::u8path(parsed.value("logfilepath")), static_cast<LogLevel>(logLevel),
                        logKilobytes * 1024, logError)) {
        // The SdkLog reason becomes the detail; initialised stays false, so hci_init may be tried
        // again.
        return fail(HCI_ERR_LOG_UNWRITABLE, logError);
    }
    state.initialised = true;
    state.users = 0;
    logCall(state.log, call, HCI_OK);
    return succeed();
}

int capabilityList(const char *type, HciCapabilityList *list)
{
    SysState &state = sys();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::string call = "hci_get_capability_list(" + (type ? displayQuoted(type) : std::string("NULL")) + ")";
    if (!list) {
        const int code = fail(HCI_ERR_INVALID_ARGUMENT,
                              "hci_get_capability_list needs the address of a capability list record.");
        logCall(state.log, call, code);
        return code;
    }
    // The list is zeroed before the initialised check, so even on HCI_ERR_NOT_INITIALISED the
    // caller holds an empty list that hci_free_capability_list accepts. That failure is not
    // logged, since the log is closed outside a start-up.
    list->items = nullptr;
    list->itemCount = 0;
    if (!state.initialised)
        return fail(HCI_ERR_NOT_INITIALISED, genericText(HCI_ERR_NOT_INITIALISED));

    // The appended "." makes "asr" match both keys but "as" match none; NULL or "" leaves the
    // prefix empty and matches all. "asr.cloud.freetalk" matches only the Mongolian key.
    const std::string prefix = type && *type ? std::string(type) + "." : std::string();
    std::vector<const char *> matches;
    for (const char *key : capabilityKeys) {
        if (startsWithIgnoreCase(key, prefix))
            matches.push_back(key);
    }
    if (!matches.empty()) {
        // Owned by the caller's record until hci_free_capability_list.
        list->items = new HciCapabilityItem[matches.size()];
        for (std::size_t i = 0; i < matches.size(); ++i)
            list->items[i].capKey = matches[i];
        list->itemCount = static_cast<std::uint32_t>(matches.size());
    }
    logCall(state.log, call, HCI_OK, std::to_string(matches.size()) + " capabilities");
    return succeed();
}

} // namespace

} // namespace hcisdk

using namespace hcisdk;

extern "C" {

int HCI_CALL hci_init(const char *config)
{
    return guarded([config] { return initSdk(config); });
}

int HCI_CALL hci_release(void)
{
    SysState &state = sys();
    // The mutex is held across the users check and the log close, so an attach cannot slip in
    // between them.
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return fail(HCI_ERR_NOT_INITIALISED, genericText(HCI_ERR_NOT_INITIALISED));
    if (state.users > 0) {
        const int code = fail(HCI_ERR_SDK_IN_USE, genericText(HCI_ERR_SDK_IN_USE));
        logCall(state.log, "hci_release()", code);
        return code;
    }
    logCall(state.log, "hci_release()", HCI_OK);
    state.log.close();
    state.initialised = false;
    return succeed();
}

const char *HCI_CALL hci_get_error_info(int code)
{
    // errorText builds strings and may throw; the literal fallback keeps the result non-NULL.
    try {
        return errorText(code);
    } catch (...) {
        return "Unknown speech SDK error code.";
    }
}

int HCI_CALL hci_get_capability_list(const char *type, HciCapabilityList *list)
{
    return guarded([type, list] { return capabilityList(type, list); });
}

int HCI_CALL hci_free_capability_list(HciCapabilityList *list)
{
    if (!list)
        return fail(HCI_ERR_INVALID_ARGUMENT, "hci_free_capability_list needs the address of a capability list record.");
    // delete[] on a null pointer does nothing, which is why a zeroed list may be freed again.
    delete[] list->items;
    list->items = nullptr;
    list->itemCount = 0;
    return succeed();
}

int HCI_CALL hci_sys_private_attach(void)
{
    SysState &state = sys();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return HCI_ERR_NOT_INITIALISED;
    // Counted under the same mutex as hci_release's check; each successful attach must be matched
    // by one detach.
    ++state.users;
    return HCI_OK;
}

void HCI_CALL hci_sys_private_detach(void)
{
    SysState &state = sys();
    std::lock_guard<std::mutex> lock(state.mutex);
    // An unmatched detach leaves the count at zero instead of going negative.
    if (state.users > 0)
        --state.users;
}

int HCI_CALL hci_sys_private_is_initialised(void)
{
    SysState &state = sys();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.initialised ? 1 : 0;
}

int HCI_CALL hci_sys_private_has_capability(const char *capKey)
{
    SysState &state = sys();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialised)
        return HCI_ERR_NOT_INITIALISED;
    for (const char *key : capabilityKeys) {
        // A null capKey never matches and yields HCI_ERR_CAPABILITY_UNKNOWN.
        if (capKey && equalsIgnoreCase(capKey, key))
            return HCI_OK;
    }
    return HCI_ERR_CAPABILITY_UNKNOWN;
}

int HCI_CALL hci_sys_private_log_enabled(int level)
{
    // Uses the log without the state mutex, so recorder threads that log never wait on hci_init or
    // hci_release.
    return sys().log.enabled(static_cast<LogLevel>(level)) ? 1 : 0;
}

void HCI_CALL hci_sys_private_log(int level, const char *text)
{
    if (text)
        sys().log.write(static_cast<LogLevel>(level), text);
}

int HCI_CALL hci_sys_private_set_error(int code, const char *detail)
{
    // A null detail is stored as empty text, so errorText gives the generic sentence for code.
    return fail(code, detail ? detail : std::string());
}

void HCI_CALL hci_sys_private_clear_error(void)
{
    succeed();
}

} // extern "C"
