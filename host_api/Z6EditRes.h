#pragma once
// The host's dialog library, loaded by full path from the host program's folder for one command and freed
// after it. The callers look its functions up by name; any of them may be missing.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The value-series dialog, owned by hWnd: count values generated from what the user enters, as one text
// with the values separated by "\n" (a value may end in "\r"), or null when the user gave none. The text
// belongs to the library and stays valid until its next call or until it is freed. The two reserved
// arguments are -1.
typedef const char* (*Z6RES_EditIterate_t)(intptr_t hWnd, int reserved1, int reserved2, int count);

#ifdef __cplusplus
}
#endif
