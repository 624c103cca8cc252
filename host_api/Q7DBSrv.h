#pragma once
// The host's project database library, imported at load time by the plug-ins that use it.
// Handles are pointer-sized; 0 always means "none" or failure. Texts are single-byte.
// A returned text belongs to the library and stays valid until the next call on the same connection.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(Q7DBSRV_BUILD)
#define Q7DB_API __attribute__((visibility("default")))
#else
#define Q7DB_API
#endif

typedef intptr_t Q7DB_HCONN;
typedef intptr_t Q7DB_HPROJECT;
typedef intptr_t Q7DB_HOBJECT; // project, group, type or variable

// Object argument of Q7DB_GetProperty / Q7DB_SetProperty that names the open project itself.
#define Q7DB_PROJECT_OBJECT ((Q7DB_HOBJECT)0)

// Languages of Q7DB_CanCreateProgram / Q7DB_CreateProgram.
#define Q7DB_LANG_SFC 1
#define Q7DB_LANG_ST 2
#define Q7DB_LANG_FBD 4
#define Q7DB_LANG_LD 8

// Request of Q7DB_SelectVar.
typedef struct Q7DB_SELECTVAR_REQUEST {
    Q7DB_HOBJECT group;   // 0: any group
    Q7DB_HOBJECT type;    // 0: any type
    intptr_t hWndParent;  // the dialog's owner
    int x;
    int y;
    int flags;            // 0x204A pick a channel symbol, 0x9A declare a changed symbol
} Q7DB_SELECTVAR_REQUEST;

// hWnd and message: where project events are posted while the connection lives (0, 0: none).
Q7DB_API Q7DB_HCONN Q7DB_Connect(intptr_t hWnd, unsigned int message, intptr_t reserved1, intptr_t reserved2,
                                 const char* clientName);
Q7DB_API void Q7DB_Disconnect(Q7DB_HCONN hConn);
Q7DB_API Q7DB_HPROJECT Q7DB_OpenProject(Q7DB_HCONN hConn, const char* projectFolder);
Q7DB_API void Q7DB_CloseProject(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject);

// Property text of the project (object Q7DB_PROJECT_OBJECT or the project handle) or of a variable;
// null when it has none.
Q7DB_API const char* Q7DB_GetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number);
// 0 on success.
Q7DB_API int Q7DB_SetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number,
                              const char* text);
Q7DB_API int Q7DB_SetProjectModified(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject);

// 0 when a program may be created.
Q7DB_API int Q7DB_CanCreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                                   const char* name);
// Non-zero on success.
Q7DB_API int Q7DB_CreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                                const char* name);

Q7DB_API Q7DB_HOBJECT Q7DB_FindGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name);
// 1: the group takes no new variables.
Q7DB_API int Q7DB_GetSCState(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group);
Q7DB_API Q7DB_HOBJECT Q7DB_FindVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name, int scope,
                                   int reserved1, int reserved2);
Q7DB_API Q7DB_HOBJECT Q7DB_FindVarInGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group,
                                          const char* name);
Q7DB_API Q7DB_HOBJECT Q7DB_GetVarGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT variable);
// Non-zero on success; type receives the variable's type handle, dimension its array size (0: no array).
Q7DB_API int Q7DB_GetVarDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, Q7DB_HOBJECT variable,
                             int* type, int* dimension, void* reserved1, void* reserved2);
// The type's name, null when unknown.
Q7DB_API const char* Q7DB_GetTypeDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT type, int flags);
Q7DB_API Q7DB_HOBJECT Q7DB_FindType(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* typeName);
// The new variable, 0 on failure.
Q7DB_API Q7DB_HOBJECT Q7DB_CreateVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, int position,
                                     Q7DB_HOBJECT type, int dimension, int length, int flags, const char* name);

// Shows the database's variable selection; non-zero when a variable was chosen, whose name
// Q7DB_GetSerBuffer then gives until Q7DB_RealeaseSerBuffer.
Q7DB_API int Q7DB_SelectVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* currentName,
                            const Q7DB_SELECTVAR_REQUEST* request, int* result);
Q7DB_API const char* Q7DB_GetSerBuffer(Q7DB_HCONN hConn);
Q7DB_API void Q7DB_RealeaseSerBuffer(Q7DB_HCONN hConn);

#ifdef __cplusplus
}
#endif
