#pragma once
// The host's runtime middleware, imported at load time by the plug-ins that talk to a controller.
// Texts are single-byte (UTF-8 here). Results are 0 for success, otherwise a middleware error code whose
// text Q7MW_GetMessage gives. The online functions of the PAC I/O editor join this file later.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(Q7MW_BUILD)
#define Q7MW_API __attribute__((visibility("default")))
#else
#define Q7MW_API
#endif

// Error codes the callers tell apart.
#define Q7MW_ERR_NO_CONNECTION 67  // the device cannot be reached
#define Q7MW_ERR_FILE_NOT_FOUND 78 // the device has no such file

// Opens a file transfer with a device. deviceAddress: "IP address:port"; timeoutMs: how long to wait for
// the device; access: the access text ("?" asks for the default); driver: the communication driver's
// file name. One transfer is open at a time.
Q7MW_API int Q7MW_FTOpen(const char* deviceAddress, int timeoutMs, const char* access, const char* driver);
// Fetches remoteName from the device into localPath (replaced). Needs an open transfer.
Q7MW_API int Q7MW_FTReceive(const char* localPath, const char* remoteName);
// Ends the transfer opened by Q7MW_FTOpen; nothing happens when none is open.
Q7MW_API void Q7MW_FTClose(void);
// A text describing an error code, never null; owned by the library, valid for the whole run.
Q7MW_API const char* Q7MW_GetMessage(int code);

#ifdef __cplusplus
}
#endif
