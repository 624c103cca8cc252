// The exported functions of the project database stand-in: each hands over to DbServer, which logs and
// answers; nothing may escape to the caller, so each catches and answers its failure value.
#include "host_api/Q7DBSrv.h"
#include "DbServer.h"

namespace {

// Each function calls this inside its own try block, so an exception thrown while the instance is
// being obtained also ends as that function's failure value.
DbServer& Server() {
    return DbServer::Instance();
}

} // namespace

extern "C" {

// The handle answered here is the first argument of every other function in this file. A throw
// gives 0, so a caller has to test for 0 before passing the handle on.
Q7DB_HCONN Q7DB_Connect(intptr_t hWnd, unsigned int message, intptr_t reserved1, intptr_t reserved2,
                        const char* clientName) {
    try {
        return Server().Connect(hWnd, message, reserved1, reserved2, clientName);
    } catch (...) {
        // Catching everything, not just std::exception, matters because the caller sits behind a C
        // interface and cannot be expected to handle a C++ exception.
        return 0;
    }
}

// With no result to answer, a failure is dropped here and the caller cannot tell it from success.
void Q7DB_Disconnect(Q7DB_HCONN hConn) {
    try {
        Server().Disconnect(hConn);
    } catch (...) {
    }
}

Q7DB_HPROJECT Q7DB_OpenProject(Q7DB_HCONN hConn, const char* projectFolder) {
    try {
        return Server().OpenProject(hConn, projectFolder);
    } catch (...) {
        return 0;
    }
}

void Q7DB_CloseProject(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject) {
    try {
        Server().CloseProject(hConn, hProject);
    } catch (...) {
    }
}

// The pointer is handed on without a copy, so how long the text lives is decided by DbServer, not
// here. Null is also the answer after a throw.
const char* Q7DB_GetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number) {
    try {
        return Server().GetProperty(hConn, hProject, object, number);
    } catch (...) {
        return nullptr;
    }
}

// A throw gives -1 here and in SetProjectModified, CanCreateProgram and GetSCState, but 0 in the
// other int functions: CreateProgram, GetVarDesc and SelectVar. Check which group a function
// belongs to before testing its result.
int Q7DB_SetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number,
                     const char* text) {
    try {
        return Server().SetProperty(hConn, hProject, object, number, text);
    } catch (...) {
        return -1;
    }
}

int Q7DB_SetProjectModified(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject) {
    try {
        return Server().SetProjectModified(hConn, hProject);
    } catch (...) {
        return -1;
    }
}

// The arguments match those of Q7DB_CreateProgram but the failure value does not: -1 here, 0
// there. A plain truth test would take this function's -1 for a yes.
int Q7DB_CanCreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                          const char* name) {
    try {
        return Server().CanCreateProgram(hConn, hProject, language, kind, flags, name);
    } catch (...) {
        return -1;
    }
}

int Q7DB_CreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                       const char* name) {
    try {
        return Server().CreateProgram(hConn, hProject, language, kind, flags, name);
    } catch (...) {
        return 0;
    }
}

Q7DB_HOBJECT Q7DB_FindGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name) {
    try {
        return Server().FindGroup(hConn, hProject, name);
    } catch (...) {
        return 0;
    }
}

int Q7DB_GetSCState(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group) {
    try {
        return Server().GetSCState(hConn, hProject, group);
    } catch (...) {
        return -1;
    }
}

Q7DB_HOBJECT Q7DB_FindVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name, int scope,
                          int reserved1, int reserved2) {
    try {
        return Server().FindVar(hConn, hProject, name, scope, reserved1, reserved2);
    } catch (...) {
        return 0;
    }
}

Q7DB_HOBJECT Q7DB_FindVarInGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group,
                                 const char* name) {
    try {
        return Server().FindVarInGroup(hConn, hProject, group, name);
    } catch (...) {
        return 0;
    }
}

Q7DB_HOBJECT Q7DB_GetVarGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT variable) {
    try {
        return Server().GetVarGroup(hConn, hProject, variable);
    } catch (...) {
        return 0;
    }
}

// The wrapper neither clears nor restores *type and *dimension when the call throws, so they carry
// meaning only after a non-zero result.
int Q7DB_GetVarDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, Q7DB_HOBJECT variable,
                    int* type, int* dimension, void* reserved1, void* reserved2) {
    try {
        return Server().GetVarDesc(hConn, hProject, group, variable, type, dimension, reserved1, reserved2);
    } catch (...) {
        return 0;
    }
}

const char* Q7DB_GetTypeDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT type, int flags) {
    try {
        return Server().GetTypeDesc(hConn, hProject, type, flags);
    } catch (...) {
        return nullptr;
    }
}

Q7DB_HOBJECT Q7DB_FindType(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* typeName) {
    try {
        return Server().FindType(hConn, hProject, typeName);
    } catch (...) {
        return 0;
    }
}

Q7DB_HOBJECT Q7DB_CreateVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, int position,
                            Q7DB_HOBJECT type, int dimension, int length, int flags, const char* name) {
    try {
        return Server().CreateVar(hConn, hProject, group, position, type, dimension, length, flags, name);
    } catch (...) {
        return 0;
    }
}

// After a throw the answer is 0 and *result stays as it was at that moment, so read it only when
// the answer is not 0.
int Q7DB_SelectVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* currentName,
                   const Q7DB_SELECTVAR_REQUEST* request, int* result) {
    try {
        return Server().SelectVar(hConn, hProject, currentName, request, result);
    } catch (...) {
        return 0;
    }
}

const char* Q7DB_GetSerBuffer(Q7DB_HCONN hConn) {
    try {
        return Server().GetSerBuffer(hConn);
    } catch (...) {
        return nullptr;
    }
}

// The spelling is part of the exported symbol: extern "C" exports the name as written, and callers
// that look it up by that name would no longer find it after a rename.
void Q7DB_RealeaseSerBuffer(Q7DB_HCONN hConn) {
    try {
        Server().RealeaseSerBuffer(hConn);
    } catch (...) {
    }
}

} // extern "C"
