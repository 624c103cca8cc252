#pragma once
// Test control of the middleware stand-in (Q7MW.so). Tests and tools link the same library that the
// plug-ins load from the stage, so both see one state in the process. See host_standin/README.md.
// A returned text belongs to the library and stays valid until the next Q7MWSTANDIN_ call.
#include "host_api/Q7MW.h"

#ifdef __cplusplus
extern "C" {
#endif

// Every call of a Q7MW_ function since the last clear, one line each ending "\n":
// "<function>\t<argument>\t...\t<result>" (Q7MW_FTClose and Q7MW_GetMessage log no result column).
Q7MW_API const char* Q7MWSTANDIN_GetCallLog(void);
// Calls of the function named exactly as exported ("Q7MW_FTOpen").
Q7MW_API int Q7MWSTANDIN_CountCalls(const char* function);
Q7MW_API void Q7MWSTANDIN_ClearCallLog(void);

// The next count calls (count < 0: every call) of Q7MW_FTOpen or Q7MW_FTReceive answer code without
// doing anything (a failed open opens nothing). 0 for another function name or code 0.
Q7MW_API int Q7MWSTANDIN_FailCall(const char* function, int code, int count);
Q7MW_API void Q7MWSTANDIN_ClearFailures(void);

// 1 while a file transfer is open.
Q7MW_API int Q7MWSTANDIN_IsTransferOpen(void);

// Closes the transfer and drops the call log and the failures.
Q7MW_API void Q7MWSTANDIN_Reset(void);

#ifdef __cplusplus
}
#endif
