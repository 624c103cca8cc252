#pragma once
// The host's colour and bitmap library, loaded by full path from the host program's folder and kept while
// the caller needs it. The callers look both functions up by name; either may be missing.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The colour of a host colour index, in the Windows layout 0x00BBGGRR (red in the low byte). Index 22
// colours a value that is true, 23 a value that is false. 0 for an index the host does not know.
typedef uint32_t (*Q7GDI_GetColor_t)(int index);

// Loads the bitmap file at path (backslashes are separators): a window-system bitmap handle that the
// caller owns and frees with the window system's DeleteBitmap, or 0 when the file does not load.
typedef intptr_t (*Q7GDI_LoadBitmap_t)(const char* path);

#ifdef __cplusplus
}
#endif
