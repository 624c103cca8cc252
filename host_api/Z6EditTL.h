#pragma once
// The host's editing library with its tree-list and property-list controls, loaded at run time by full
// path from the host program's folder and bound by name (the editor-window protocol).
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The window class of the library's controls; a text owned by the library, valid while it is loaded.
typedef const char* (*Q7GetClassName_t)(void);
// One command to a control: argv[0] the command word, the rest its arguments, argc their number. The
// answer is a number, or the address of a text the control keeps until the next command to it. 0 when
// the window is no control of the library.
typedef intptr_t (*Q7ExecuteCommand_t)(intptr_t hwnd, int argc, const char** argv);
// Looked up by the system and never called.
typedef intptr_t (*Q7SetString_t)(const char* key, const char* text);

#ifdef __cplusplus
}
#endif
