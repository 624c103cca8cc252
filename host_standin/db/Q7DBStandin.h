#pragma once
// Test control of the project database stand-in (Q7DBSrv.so). Tests and tools link the same library
// that the plug-ins load from the stage, so both see one state in the process. See
// host_standin/README.md for the contract.
//
// Projects are addressed by their folder. Object ids are those the library's functions give as handles.
// A returned text belongs to the library and stays valid until the next Q7DBSTANDIN_ call; null means
// "none". Functions that answer int give 1 (or an id) on success and 0 on failure unless said otherwise.
#include <stdint.h>

#include "host_api/Q7DBSrv.h"

#ifdef __cplusplus
extern "C" {
#endif

// --- Projects: files in their folders, kept across processes ---
// Creates "appli.q7p" in an existing folder: the elementary types, the groups "(Global)" and "(Retain)".
// 0 when the folder is missing or holds a project file already (left untouched).
Q7DB_API int Q7DBSTANDIN_CreateProject(const char* folder);
// 1 when the folder holds a project that opens.
Q7DB_API int Q7DBSTANDIN_HasProject(const char* folder);
// The new group's id.
Q7DB_API int Q7DBSTANDIN_AddGroup(const char* folder, const char* name);
// state 1: the group takes no new variables.
Q7DB_API int Q7DBSTANDIN_SetSCState(const char* folder, const char* group, int state);
// The new structure type's id.
Q7DB_API int Q7DBSTANDIN_AddStructType(const char* folder, const char* name);
// Appends a member; dimension 0: no array; length: for STRING members, as for variables.
Q7DB_API int Q7DBSTANDIN_AddStructMember(const char* folder, const char* structName, const char* memberName,
                                         const char* typeName, int dimension, int length);
// Appends a variable to the group, with the rules of Q7DB_CreateVar (a locked group takes it all the same);
// the new variable's id.
Q7DB_API int Q7DBSTANDIN_AddVar(const char* folder, const char* group, const char* name, const char* typeName,
                                int dimension, int length);
// A null text removes the property.
Q7DB_API int Q7DBSTANDIN_SetProjectProperty(const char* folder, int number, const char* text);
Q7DB_API int Q7DBSTANDIN_SetVarProperty(const char* folder, int variable, int number, const char* text);
Q7DB_API int Q7DBSTANDIN_SetProjectModified(const char* folder, int modified);

// --- Inspection ---
Q7DB_API const char* Q7DBSTANDIN_GetProjectProperty(const char* folder, int number);
Q7DB_API const char* Q7DBSTANDIN_GetVarProperty(const char* folder, int variable, int number);
// 1 marked modified, 0 not, -1 no project.
Q7DB_API int Q7DBSTANDIN_IsProjectModified(const char* folder);
Q7DB_API int Q7DBSTANDIN_FindGroup(const char* folder, const char* name);
// 0 or 1; -1 for no such group.
Q7DB_API int Q7DBSTANDIN_GetSCState(const char* folder, const char* group);
Q7DB_API int Q7DBSTANDIN_FindType(const char* folder, const char* name);
// One line per member in order: "<name>\t<type>\t<dimension>\t<length>\n"; null for no such structure.
Q7DB_API const char* Q7DBSTANDIN_GetTypeMembers(const char* folder, const char* structName);
// group null: the first of that name in any group.
Q7DB_API int Q7DBSTANDIN_FindVar(const char* folder, const char* group, const char* name);
Q7DB_API const char* Q7DBSTANDIN_GetVarGroup(const char* folder, int variable);
Q7DB_API const char* Q7DBSTANDIN_GetVarType(const char* folder, int variable);
// -1 for no such variable.
Q7DB_API int Q7DBSTANDIN_GetVarDimension(const char* folder, int variable);
Q7DB_API int Q7DBSTANDIN_GetVarLength(const char* folder, int variable);
// One name per line in group order, each ending "\n"; null for no such group.
Q7DB_API const char* Q7DBSTANDIN_GetVarNames(const char* folder, const char* group);
// One line per program in creation order: "<name>\t<language>\t<kind>\t<flags>\n".
Q7DB_API const char* Q7DBSTANDIN_GetPrograms(const char* folder);

// --- Failures (in the process, until Q7DBSTANDIN_ClearFailures or Q7DBSTANDIN_Reset) ---
// The next count calls (count < 0: every call) of the function named exactly as exported
// ("Q7DB_OpenProject") answer its failure value without doing anything; clientName null: from any client,
// else only from connections of that client name (Q7DB_Connect: the name it is called with).
// 0 for a name that is not a Q7DB_ function with a result.
Q7DB_API int Q7DBSTANDIN_FailCall(const char* function, const char* clientName, int count);
// The next count reads and writes (count < 0: all) of that property number, of any object, fail:
// Q7DB_GetProperty answers null, Q7DB_SetProperty -1.
Q7DB_API void Q7DBSTANDIN_FailProperty(int number, int count);
Q7DB_API void Q7DBSTANDIN_ClearFailures(void);

// --- Variable selection ---
// Queues the answer of the next Q7DB_SelectVar: chosen (non-zero) with that name, or cancelled. Without a
// queued answer the selection is cancelled.
Q7DB_API void Q7DBSTANDIN_ScriptSelectVar(int chosen, const char* name);
Q7DB_API void Q7DBSTANDIN_ClearSelectVarScript(void);
// The selections asked for so far, oldest first.
Q7DB_API int Q7DBSTANDIN_GetSelectVarCount(void);
// Copies the request into *request (may be null) and answers the current name it came with; null when
// there is no such request.
Q7DB_API const char* Q7DBSTANDIN_GetSelectVarRequest(int index, Q7DB_SELECTVAR_REQUEST* request);

// --- Call log (format in the README) ---
Q7DB_API int Q7DBSTANDIN_GetCallCount(void);
// Line index (oldest 0), null past the end.
Q7DB_API const char* Q7DBSTANDIN_GetCall(int index);
// Every line, each ending "\n".
Q7DB_API const char* Q7DBSTANDIN_GetCallLog(void);
// Calls of that function, by that client unless clientName is null.
Q7DB_API int Q7DBSTANDIN_CountCalls(const char* function, const char* clientName);
Q7DB_API void Q7DBSTANDIN_ClearCallLog(void);

// --- Project events ---
// Receives every posted project event; installed by a test or by the window layer (null removes it).
typedef void (*Q7DBSTANDIN_PostHook)(intptr_t hWnd, unsigned int message, intptr_t wParam, intptr_t lParam);
Q7DB_API void Q7DBSTANDIN_SetPostHook(Q7DBSTANDIN_PostHook hook);
// Posts a project event to every connection that named a window and a message and has the project of
// that folder open; answers the number of posts.
Q7DB_API int Q7DBSTANDIN_PostProjectEvent(const char* folder, intptr_t wParam, intptr_t lParam);
// One line per post: "<client>\t<hWnd>\t<message>\t<wParam>\t<lParam>\n".
Q7DB_API const char* Q7DBSTANDIN_GetPostLog(void);
Q7DB_API void Q7DBSTANDIN_ClearPostLog(void);

// --- Connections ---
// Live connections / open projects, of that client unless clientName is null.
Q7DB_API int Q7DBSTANDIN_GetConnectionCount(const char* clientName);
Q7DB_API int Q7DBSTANDIN_GetOpenProjectCount(const char* clientName);
// One line per live connection: "<handle>\t<client>\t<hWnd>\t<message>\t<open projects>\n".
Q7DB_API const char* Q7DBSTANDIN_GetConnections(void);

// Drops every connection and open project (their handles stop working), the call log, failures, the
// selection script and record and the post log. The post hook and the project files stay.
Q7DB_API void Q7DBSTANDIN_Reset(void);

#ifdef __cplusplus
}
#endif
