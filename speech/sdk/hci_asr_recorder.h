/*
 * hci_asr_recorder: the speech recorder of the SDK.
 *
 * One recognition session at a time runs on a thread of its own; every
 * callback is called on that thread, never on the caller's. All functions may
 * be called from any thread while a session runs.
 *
 * Result records handed to callbacks (HciAsrResult and the texts it points
 * to) are valid only while the callback runs: copy what you keep.
 *
 * Do not hold a lock that your callbacks take while calling
 * hci_asr_recorder_cancel() or hci_asr_recorder_release(): both wait for a
 * running callback to return.
 */
#ifndef HCI_ASR_RECORDER_H
#define HCI_ASR_RECORDER_H

#include "hci_sys.h"

#if defined(_WIN32)
#  if defined(HCI_ASR_RECORDER_BUILDING)
#    define HCI_ASR_RECORDER_API __declspec(dllexport)
#  else
#    define HCI_ASR_RECORDER_API __declspec(dllimport)
#  endif
#else
#  define HCI_ASR_RECORDER_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One recognition result. In sentence mode (realtime=yes) `text` is the
   recognised sentence in UTF-8; in phrase mode (realtime=rt) it is a UTF-8
   JSON object {"SegmentCount":1,"Segment":[{"SegmentIndex":n,"Score":s,
   "Text":"..."}]}. `score` is the sentence score, 0..100. */
typedef struct HciAsrResultItem {
    uint32_t score;
    const char *text;
} HciAsrResultItem;

/* The record passed to the result callbacks; it always holds one item. */
typedef struct HciAsrResult {
    const HciAsrResultItem *items;
    uint32_t itemCount;
} HciAsrResult;

/* Codes of the state callback (entry 1). */
enum HciAsrRecorderState {
    HCI_ASR_RECORDER_STATE_IDLE = 0,      /* the session ended by itself */
    HCI_ASR_RECORDER_STATE_RECORDING = 1  /* the session has started listening */
};

/* Codes of the event callback (entry 2); the value is the line number of the
   utterance in the recognition script. */
enum HciAsrRecorderEvent {
    HCI_ASR_RECORDER_EVENT_SPEECH_START = 1,
    HCI_ASR_RECORDER_EVENT_SPEECH_END = 2
};

typedef void (HCI_CALL *HciAsrStateCallback)(int32_t code, void *user);
typedef void (HCI_CALL *HciAsrEventCallback)(int32_t code, int32_t value, void *user);
typedef void (HCI_CALL *HciAsrResultCallback)(int32_t code, const HciAsrResult *result, void *user);

/* The callback table: five entries, each a function and its user pointer.
   A NULL function is skipped. The recorder copies the table at
   initialisation. */
typedef struct HciAsrRecorderCallbacks {
    HciAsrStateCallback onStateChange;   /* 1: (state, user) */
    void *stateUser;
    HciAsrEventCallback onEvent;         /* 2: (event, script line, user) */
    void *eventUser;
    HciAsrResultCallback onResult;       /* 3: (HCI_OK, final result, user) */
    void *resultUser;
    HciAsrEventCallback onError;         /* 4: (error code, script line, user); the session then ends */
    void *errorUser;
    HciAsrResultCallback onPartialResult; /* 5: (HCI_OK, interim result, user), phrase mode only */
    void *partialResultUser;
} HciAsrRecorderCallbacks;

/* Initialises the recorder once (needs hci_init). `config`:
     initCapkeys  required: capability keys separated by ';', each one of
                  hci_get_capability_list()
     dataPath     required: an existing directory holding the recognition
                  scripts
   Starting later accepts every listed capability, not only these. */
HCI_ASR_RECORDER_API int HCI_CALL hci_asr_recorder_init(const char *config,
                                                       const HciAsrRecorderCallbacks *callbacks);

/* Starts one recognition session on the recorder's thread and returns at
   once. `config`:
     capkey      required: a listed capability key
     domain      optional: "common"
     property    optional: "chinese_16k_common" or "mongolian_16k_common"
     realtime    optional: "yes" sentence mode (default) or "rt" phrase mode
     continuous  optional: "yes" plays the script to its end, "no" (default)
                 ends after one utterance
   `grammar` must be NULL or empty. Fails with HCI_ERR_RECORDER_BUSY while a
   session runs. A session that ended by itself needs no cancel. */
HCI_ASR_RECORDER_API int HCI_CALL hci_asr_recorder_start(const char *config, const char *grammar);

/* Stops the current session at once; when it returns no callback runs any
   more (called from inside a callback: none after that callback). Harmless
   without a session. */
HCI_ASR_RECORDER_API int HCI_CALL hci_asr_recorder_cancel(void);

/* Cancels any session and forgets the configuration, so that
   hci_asr_recorder_init() and hci_release() may follow. */
HCI_ASR_RECORDER_API int HCI_CALL hci_asr_recorder_release(void);

#ifdef __cplusplus
}
#endif

#endif /* HCI_ASR_RECORDER_H */
