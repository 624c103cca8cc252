#pragma once
// The host's help library, loaded for each help request by full path from the host program's folder.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Shows the help topic of a topic class; hWnd may be 0. The callers do not use the result.
typedef int (*Q7HLP_Call_t)(intptr_t hWnd, const char* topicClass, const char* topic);

#ifdef __cplusplus
}
#endif
