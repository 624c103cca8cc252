#pragma once
// Exports of the About library, as the host resolves them by name.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The trademark text "Vextral <version>" in UTF-8, owned by the library, valid until the next call.
typedef const char* (*Q7ABOUT_GetTrademark_t)(void);
// Q7ABOUT_GetTitle and Q7ABOUT_SplashWindow are one entry point: 0, nothing else.
typedef int (*Q7ABOUT_GetTitle_t)(void);
typedef int (*Q7ABOUT_SplashWindow_t)(void);
// Does nothing.
typedef void (*Q7ABOUT_SetFolders_t)(void);

#ifdef __cplusplus
}
#endif
