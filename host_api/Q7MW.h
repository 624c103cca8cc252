#pragma once
// The host's runtime middleware, imported at load time by the plug-ins that talk to a controller: the
// file transfer of the wizard and the online values of the PAC I/O editor. Texts are single-byte (UTF-8
// here). int results are 0 for success, otherwise a middleware error code whose text Q7MW_GetMessage
// gives. Connection and project handles and online ids are pointer-sized; 0 is never a valid handle.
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
#define Q7MW_ERR_INVALID_HANDLE 6  // a connection or project that is not open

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

// Online values. A connection posts `message` to `hWnd` with wParam 1 and lParam the online id whenever
// the value of a subscribed symbol changes (never from inside a call). clientPath names the calling
// library; the reserved numbers are 0. 0 on failure.
Q7MW_API intptr_t Q7MW_Connect(intptr_t hWnd, unsigned int message, int reserved1, int reserved2,
                               const char* clientPath);
// Opens the project at projectPath on a connection; the two texts are options (empty for the default),
// mode 1 asks for online values, flags 0. 0 on failure.
Q7MW_API intptr_t Q7MW_OpenProject(intptr_t connection, const char* projectPath, const char* option1,
                                   const char* option2, int mode, int flags);
// Ends the project and its subscriptions; nothing happens for a project not open on the connection.
Q7MW_API void Q7MW_CloseProject(intptr_t connection, intptr_t project);
// Closes the connection with its projects; nothing happens for one not open.
Q7MW_API void Q7MW_Disconnect(intptr_t connection);
// Subscribes the symbol's value under the caller's online id (a later subscription of the same id
// replaces it); flags 0.
Q7MW_API int Q7MW_Subscribe(intptr_t connection, intptr_t project, intptr_t id, const char* symbol,
                            int flags);
Q7MW_API int Q7MW_Unsubscribe(intptr_t connection, intptr_t project, intptr_t id);
// The current value as a text, or null when there is none (bad handle, unknown id or symbol, a symbol
// without a value). The text belongs to the library and is valid until its next value read: copy it.
Q7MW_API const char* Q7MW_GetIDStringValue(intptr_t connection, intptr_t project, intptr_t id);
Q7MW_API const char* Q7MW_GetStringValue(intptr_t connection, intptr_t project, const char* symbol,
                                         int flags);
// Runs a runtime command: "Toggle:<symbol>" inverts a boolean value.
Q7MW_API int Q7MW_Execute(intptr_t connection, intptr_t project, const char* command);
// Lets the user change the symbol's value at (x, y) of hWnd; the reserved numbers are 0.
Q7MW_API int Q7MW_Control(intptr_t connection, intptr_t project, intptr_t hWnd, int x, int y,
                          const char* symbol, int reserved1, int reserved2);

#ifdef __cplusplus
}
#endif
