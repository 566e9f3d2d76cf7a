/*
 * hci_sys: start-up, error texts and capability list of the speech SDK.
 *
 * Plain C interface with C linkage so that a vendor build of the same two
 * libraries can replace ours at link time. Every function returns 0 (HCI_OK)
 * on success and one of the HCI_ERR_* codes otherwise; hci_get_error_info()
 * turns a code into an English sentence.
 *
 * All functions may be called from any thread.
 */
#ifndef HCI_SYS_H
#define HCI_SYS_H

#include <stdint.h>

/* Calling convention of every SDK function and callback: callee-cleans on
   32-bit Windows, the platform default everywhere else. */
#if defined(_WIN32) && !defined(_WIN64)
#  define HCI_CALL __stdcall
#else
#  define HCI_CALL
#endif

#if defined(_WIN32)
#  if defined(HCI_SYS_BUILDING)
#    define HCI_SYS_API __declspec(dllexport)
#  else
#    define HCI_SYS_API __declspec(dllimport)
#  endif
#else
#  define HCI_SYS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of both libraries. The numbers are part of the interface:
   programs show them to users, so they never change meaning. */
enum HciErrorCode {
    HCI_OK = 0,
    HCI_ERR_INVALID_ARGUMENT = 1,
    HCI_ERR_CONFIG_SYNTAX = 2,
    HCI_ERR_CONFIG_UNKNOWN_KEY = 3,
    HCI_ERR_CONFIG_MISSING_KEY = 4,
    HCI_ERR_CONFIG_INVALID_VALUE = 5,
    HCI_ERR_CONFIG_DUPLICATE_KEY = 6,
    HCI_ERR_NOT_INITIALISED = 7,
    HCI_ERR_ALREADY_INITIALISED = 8,
    HCI_ERR_LOG_UNWRITABLE = 9,
    HCI_ERR_SDK_IN_USE = 10,
    HCI_ERR_CAPABILITY_UNKNOWN = 11,
    HCI_ERR_RECORDER_NOT_INITIALISED = 12,
    HCI_ERR_RECORDER_ALREADY_INITIALISED = 13,
    HCI_ERR_RECORDER_BUSY = 14,
    HCI_ERR_DATA_PATH = 15,
    HCI_ERR_DATA_FILE_UNREADABLE = 16,
    HCI_ERR_DATA_FILE_INVALID = 17,
    HCI_ERR_GRAMMAR_UNSUPPORTED = 18,
    HCI_ERR_IN_CALLBACK = 19,
    HCI_ERR_THREAD = 20,
    HCI_ERR_SERVICE = 21,
    HCI_ERR_INTERNAL = 22,
    HCI_ERR_LAST = HCI_ERR_INTERNAL
};

/* One capability: exactly one pointer wide, so the list can also be read
   as an array of key pointers. */
typedef struct HciCapabilityItem {
    const char *capKey; /* e.g. "asr.cloud.freetalk", NUL-terminated ASCII */
} HciCapabilityItem;

/* Filled by hci_get_capability_list, emptied by hci_free_capability_list. */
typedef struct HciCapabilityList {
    HciCapabilityItem *items;
    uint32_t itemCount;
} HciCapabilityList;

/* Starts the SDK. `config` holds comma-separated key=value pairs; blanks
   around keys and values are ignored and keys match case-insensitively.
     appKey        required, non-empty
     developerKey  required, non-empty (never written to the log)
     cloudUrl      required: [scheme://]host[:port][/path], port 1..65535
     logfilepath   required: log directory, created when missing
     logfilesize   optional: KB at which the log rotates, 1..1048576 (1024)
     loglevel      optional: 0 off, 1 errors, 2 warnings, 3 calls,
                   4 session events, 5 every callback (3)
   A comma inside the logfilepath value is kept when the text after it
   contains no '='. Calling it again before hci_release() fails with
   HCI_ERR_ALREADY_INITIALISED. */
HCI_SYS_API int HCI_CALL hci_init(const char *config);

/* Ends the SDK; fails with HCI_ERR_SDK_IN_USE while the recorder is
   initialised. Afterwards hci_init() may be called again. */
HCI_SYS_API int HCI_CALL hci_release(void);

/* An English sentence for `code`; never NULL. When `code` is the code of the
   last failed call on the calling thread, the text names the key, value or
   file involved. The text stays valid until the next SDK call on the same
   thread. */
HCI_SYS_API const char *HCI_CALL hci_get_error_info(int code);

/* Lists the capabilities whose key starts with `type` followed by "." ("asr"
   gives "asr.cloud.freetalk" and "asr.cloud.freetalk.mongolian"); NULL or ""
   lists all. An unknown type gives an empty list and HCI_OK. Needs hci_init. */
HCI_SYS_API int HCI_CALL hci_get_capability_list(const char *type, HciCapabilityList *list);

/* Frees what hci_get_capability_list put into `list` and zeroes it. A zeroed
   list may be freed again. */
HCI_SYS_API int HCI_CALL hci_free_capability_list(HciCapabilityList *list);

#ifdef __cplusplus
}
#endif

#endif /* HCI_SYS_H */
