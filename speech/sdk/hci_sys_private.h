/*
 * What hci_asr_recorder needs from hci_sys beyond the public interface: the
 * shared log, the per-thread error details behind hci_get_error_info(), and
 * the use count that keeps hci_release() from pulling the SDK away under the
 * recorder. Exported from hci_sys with C linkage; not for programs.
 */
#ifndef HCI_SYS_PRIVATE_H
#define HCI_SYS_PRIVATE_H

#include "hci_sys.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Log levels, as in the "loglevel" key. */
enum HciLogLevel {
    HCI_LOG_ERROR = 1,
    HCI_LOG_WARNING = 2,
    HCI_LOG_INFO = 3,
    HCI_LOG_DEBUG = 4,
    HCI_LOG_TRACE = 5
};

/* HCI_OK and one more user when the SDK is initialised, else HCI_ERR_NOT_INITIALISED. */
HCI_SYS_API int HCI_CALL hci_sys_private_attach(void);
HCI_SYS_API void HCI_CALL hci_sys_private_detach(void);
HCI_SYS_API int HCI_CALL hci_sys_private_is_initialised(void);

/* HCI_OK when `capKey` is a capability of the SDK (case-insensitive),
   HCI_ERR_CAPABILITY_UNKNOWN otherwise, HCI_ERR_NOT_INITIALISED before hci_init. */
HCI_SYS_API int HCI_CALL hci_sys_private_has_capability(const char *capKey);

HCI_SYS_API int HCI_CALL hci_sys_private_log_enabled(int level);
/* `text` is one line; control characters must already be escaped. */
HCI_SYS_API void HCI_CALL hci_sys_private_log(int level, const char *text);

/* Remembers `detail` as the text for `code` on the calling thread and returns `code`. */
HCI_SYS_API int HCI_CALL hci_sys_private_set_error(int code, const char *detail);
/* Forgets the calling thread's last error after a call that succeeded. */
HCI_SYS_API void HCI_CALL hci_sys_private_clear_error(void);

#ifdef __cplusplus
}
#endif

#endif /* HCI_SYS_PRIVATE_H */
