#pragma once
// Test control of the help library stand-in (Q7HLP.so). Q7HLP_Call answers 1 and records each call:
// - in the library, readable here while the library stays loaded (a test that links Q7HLP keeps it
//   loaded across the plug-in's own load and free of it by full path);
// - when the environment variable Q7HLP_LOG names a file, also as a line appended to that file, for a
//   call made in another process or by a library loaded and freed in between.
// A record line is "<hWnd>\t<topic class>\t<topic>": a null text as "(null)", '\' as "\\" and control
// bytes as "\xNN", every other byte as it is.
// Returned texts stay valid until the next Q7HLPSTANDIN_ call.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(Q7HLP_BUILD)
#define Q7HLP_API __attribute__((visibility("default")))
#else
#define Q7HLP_API
#endif

// The export itself, of type Q7HLP_Call_t (host_api/Q7HLP.h).
Q7HLP_API int Q7HLP_Call(intptr_t hWnd, const char* topicClass, const char* topic);

Q7HLP_API int Q7HLPSTANDIN_GetCallCount(void);
// Record line index (oldest 0), null past the end.
Q7HLP_API const char* Q7HLPSTANDIN_GetCall(int index);
// Every line, each ending "\n".
Q7HLP_API const char* Q7HLPSTANDIN_GetCallLog(void);
Q7HLP_API void Q7HLPSTANDIN_ClearCalls(void);

#ifdef __cplusplus
}
#endif
