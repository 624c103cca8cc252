#pragma once
// Test control of the dialog library stand-in. The state lives in Z6EditResStandin.so, which Z6EditRes.so
// imports: a test or a host links it and keeps it loaded while the callers load and free Z6EditRes.so
// itself for each command, so the load count sees every load and the answers' texts go with the library.
// README.md ("Z6EditRes") is the contract. Texts returned here stay valid until the next
// Z6EDITRESSTANDIN_ call.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(Z6EDITRESSTANDIN_BUILD)
#define Z6EDITRESSTANDIN_API __attribute__((visibility("default")))
#else
#define Z6EDITRESSTANDIN_API
#endif

// The next answers of Z6RES_EditIterate, in order: a text (copied) or, for null, no answer. With none
// queued the call answers null.
Z6EDITRESSTANDIN_API void Z6EDITRESSTANDIN_ScriptEditIterate(const char* answer);
Z6EDITRESSTANDIN_API int Z6EDITRESSTANDIN_GetScriptedCount(void);

// The call log: one line per call, "Z6RES_EditIterate(<hWnd>, <a>, <b>, <count>) -> <answer>" (the
// answer quoted as in the other stand-ins' logs, null for none); count, one line (oldest 0, null past the
// end), every line each ending "\n", clearing.
Z6EDITRESSTANDIN_API int Z6EDITRESSTANDIN_GetCallCount(void);
Z6EDITRESSTANDIN_API const char* Z6EDITRESSTANDIN_GetCall(int index);
Z6EDITRESSTANDIN_API const char* Z6EDITRESSTANDIN_GetCallLog(void);
Z6EDITRESSTANDIN_API void Z6EDITRESSTANDIN_ClearCallLog(void);

// How often Z6EditRes.so was loaded into the process (its code started), and whether it is loaded now.
Z6EDITRESSTANDIN_API int Z6EDITRESSTANDIN_GetLoadCount(void);
Z6EDITRESSTANDIN_API int Z6EDITRESSTANDIN_IsLoaded(void);

// Drops the script, the call log and the load count (whether it is loaded stays as it is).
Z6EDITRESSTANDIN_API void Z6EDITRESSTANDIN_Reset(void);

// Called by Z6EditRes.so only: its start and end, and one call with the answer it is to give (the next
// scripted one: 1 and the text in *answer, or 0 for none).
Z6EDITRESSTANDIN_API void Z6EDITRESSTANDIN_NoteLoaded(int loaded);
Z6EDITRESSTANDIN_API int Z6EDITRESSTANDIN_TakeAnswer(const char** answer);
Z6EDITRESSTANDIN_API void Z6EDITRESSTANDIN_LogCall(intptr_t hWnd, int a, int b, int count,
                                                   const char* answer);

#ifdef __cplusplus
}
#endif
