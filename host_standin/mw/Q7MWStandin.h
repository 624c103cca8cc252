#pragma once
// Test control of the middleware stand-in (Q7MW.so). Tests and tools link the same library that the
// plug-ins load from the stage, so both see one state in the process. See host_standin/README.md.
// A returned text belongs to the library and stays valid until the next call of the same function.
#include "host_api/Q7MW.h"

#ifdef __cplusplus
extern "C" {
#endif

// Every call of a Q7MW_ function since the last clear, one line each ending "\n":
// "<function>\t<argument>\t...\t<result>" (functions without a result log no result column).
Q7MW_API const char* Q7MWSTANDIN_GetCallLog(void);
// Calls of the function named exactly as exported ("Q7MW_FTOpen").
Q7MW_API int Q7MWSTANDIN_CountCalls(const char* function);
Q7MW_API void Q7MWSTANDIN_ClearCallLog(void);

// The next count calls (count < 0: every call) of a Q7MW_ function with a result fail without doing
// anything: an int result answers code, a handle 0, a value text null (code then only has to be
// non-zero). 0 for a function without a result, code 0 or count 0.
Q7MW_API int Q7MWSTANDIN_FailCall(const char* function, int code, int count);
Q7MW_API void Q7MWSTANDIN_ClearFailures(void);

// 1 while a file transfer is open.
Q7MW_API int Q7MWSTANDIN_IsTransferOpen(void);

// The simulated runtime. SetValue gives the symbol (compared without regard to case) a value, a null
// value takes it away; a change posts to every subscription of the symbol and answers the number of
// posts. GetValue: null for a symbol without value.
Q7MW_API int Q7MWSTANDIN_SetValue(const char* symbol, const char* value);
Q7MW_API const char* Q7MWSTANDIN_GetValue(const char* symbol);
// The value that the user enters at the next Q7MW_Control (null: the user enters nothing).
Q7MW_API void Q7MWSTANDIN_ScriptControl(const char* value);

// What is open: counts, "<connection>\t<project>\t<id>\t<symbol>\n" per subscription, and
// "connection\t<handle>\t<window>\t<message>\n" / "project\t<handle>\t<connection>\t<path>\n".
Q7MW_API int Q7MWSTANDIN_GetConnectionCount(void);
Q7MW_API int Q7MWSTANDIN_GetOpenProjectCount(void);
Q7MW_API int Q7MWSTANDIN_GetSubscriptionCount(void);
Q7MW_API const char* Q7MWSTANDIN_GetSubscriptions(void);
Q7MW_API const char* Q7MWSTANDIN_GetOpenHandles(void);
// Each value change posted: "<window>\t<message>\t<wParam>\t<lParam>\t<1 posted | 0 no such window>\n".
Q7MW_API const char* Q7MWSTANDIN_GetPostLog(void);
Q7MW_API void Q7MWSTANDIN_ClearPostLog(void);

// Closes the transfer, every connection and project, forgets values, subscriptions, the scripted
// control value, the post log, the call log and the failures. Handles are not used again.
Q7MW_API void Q7MWSTANDIN_Reset(void);

#ifdef __cplusplus
}
#endif
