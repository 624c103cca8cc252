#pragma once
// The colour and bitmap library stand-in (Q7GDI.so): its two exports and its test control. README.md
// ("Q7GDI") is the contract.
//
// Every call of an export is logged as one line "<function>(<arguments>) -> <result>": the index or the
// handle in decimal, the path in double quotes with '"', '\' and control bytes escaped (\", \\, \r, \n,
// \t, \xNN), a null path as null. Texts returned here stay valid until the next Q7GDISTANDIN_ call.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(Q7GDI_BUILD)
#define Q7GDI_API __attribute__((visibility("default")))
#else
#define Q7GDI_API
#endif

// The exports, of the types in host_api/Q7GDI.h. A variant library may lack one of them (README.md).
Q7GDI_API uint32_t Q7GDI_GetColor(int index);
Q7GDI_API intptr_t Q7GDI_LoadBitmap(const char* path);

// The call log: count, one line (oldest 0, null past the end), every line each ending "\n", the calls of
// one function, clearing.
Q7GDI_API int Q7GDISTANDIN_GetCallCount(void);
Q7GDI_API const char* Q7GDISTANDIN_GetCall(int index);
Q7GDI_API const char* Q7GDISTANDIN_GetCallLog(void);
Q7GDI_API int Q7GDISTANDIN_CountCalls(const char* function);
Q7GDI_API void Q7GDISTANDIN_ClearCallLog(void);

// Makes the next count calls (count < 0: all) of the named export answer its failure value (0) without
// doing anything; 0 for a name that is no export of the library, else 1.
Q7GDI_API int Q7GDISTANDIN_FailCall(const char* function, int count);
Q7GDI_API void Q7GDISTANDIN_ClearFailures(void);

// The colour table: indexes 0 to 63 (README.md gives the defaults); 0 for an index outside it.
Q7GDI_API int Q7GDISTANDIN_SetColor(int index, uint32_t colour);

// Drops the call log and the failures and restores the default colours.
Q7GDI_API void Q7GDISTANDIN_Reset(void);

#ifdef __cplusplus
}
#endif
