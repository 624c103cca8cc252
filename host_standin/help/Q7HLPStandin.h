#pragma once
// Test control of the help library stand-in. Q7HLP_Call (in Q7HLP.so) answers 1 and records each call.
// The record lives in Q7HLPStandin.so, which Q7HLP.so imports and the target Q7HLP links publicly:
// - a test or host that links Q7HLPStandin (or Q7HLP) reads the record here, while the callers load and
//   free Q7HLP.so itself for each request; the load count sees every load as long as nothing else keeps
//   Q7HLP.so loaded (a test that calls Q7HLP_Call directly does);
// - when the environment variable Q7HLP_LOG names a file, also as a line appended to that file, for a
//   call made in another process.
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

// The export of Q7HLP.so, of type Q7HLP_Call_t (host_api/Q7HLP.h). A variant library lacks it (README.md).
Q7HLP_API int Q7HLP_Call(intptr_t hWnd, const char* topicClass, const char* topic);

Q7HLP_API int Q7HLPSTANDIN_GetCallCount(void);
// Record line index (oldest 0), null past the end.
Q7HLP_API const char* Q7HLPSTANDIN_GetCall(int index);
// Every line, each ending "\n".
Q7HLP_API const char* Q7HLPSTANDIN_GetCallLog(void);
Q7HLP_API void Q7HLPSTANDIN_ClearCalls(void);

// How often Q7HLP.so (or a variant of it) was loaded into the process, and whether one is loaded now;
// ClearCalls leaves both alone, ResetLoadCount sets the count to 0.
Q7HLP_API int Q7HLPSTANDIN_GetLoadCount(void);
Q7HLP_API int Q7HLPSTANDIN_IsLoaded(void);
Q7HLP_API void Q7HLPSTANDIN_ResetLoadCount(void);

// Called by Q7HLP.so only: its start and end, and one help call.
Q7HLP_API void Q7HLPSTANDIN_NoteLoaded(int loaded);
Q7HLP_API void Q7HLPSTANDIN_Record(intptr_t hWnd, const char* topicClass, const char* topic);

#ifdef __cplusplus
}
#endif
