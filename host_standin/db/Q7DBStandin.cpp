// Test control of the database stand-in. Project functions open the folder's file for the one call, so
// they see and change exactly what the library's connections see.
#include "Q7DBStandin.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "DbServer.h"
#include "ProjectStore.h"

namespace {

// Guards the swap of g_text only. The lock is gone once Answer returns, so threads sharing these
// functions must agree among themselves when a returned text may be replaced.
std::mutex g_textMutex;
// The text of the last test-control answer; replaced (and the old one freed) by the next.
std::unique_ptr<std::string> g_text;

// Moves the text into g_text and answers a pointer into it, which is how a local string outlives
// the call that built it. Null stands for "none" and also for a failed lock or allocation.
const char* Answer(std::optional<std::string> text) {
    try {
        std::lock_guard<std::mutex> lock(g_textMutex);
        // Released before the test for "none", so an empty answer also ends the life of the
        // previous text.
        g_text.reset();
        if (!text) return nullptr;
        g_text = std::make_unique<std::string>(std::move(*text));
        return g_text->c_str();
    } catch (...) {
        return nullptr;
    }
}

// Runs a body whose failure the caller cannot be told of.
template <typename Body> void Guard(Body&& body) {
    try {
        body();
    } catch (...) {
    }
}

// Opens the folder's project, runs the body on it and answers the body's result; a null folder, a
// project that does not open and an exception all give the failure value. The type of that value
// fixes the return type, so 0 or -1 makes it int. The store is closed on return, so a body must
// answer values and never references into it.
template <typename Result, typename Body>
Result WithProject(const char* folder, Result failure, Body&& body) {
    if (!folder) return failure;
    try {
        auto store = ProjectStore::Open(folder);
        if (!store) return failure;
        return body(*store);
    } catch (...) {
        return failure;
    }
}

// The body has finished before Answer frees the previous text, so an argument may itself point
// into the last answer, such as a group name from Q7DBSTANDIN_GetVarGroup passed to
// Q7DBSTANDIN_GetVarNames. The failure value is a typed optional because a bare std::nullopt would
// fix the wrong result type.
template <typename Body> const char* TextOfProject(const char* folder, Body&& body) {
    return Answer(WithProject(folder, std::optional<std::string>(), std::forward<Body>(body)));
}

// Zero stays zero, which the functions below rely on as "no such object".
int AsInt(ObjectId id) {
    return static_cast<int>(id);
}

DbServer& Server() {
    return DbServer::Instance();
}

} // namespace

extern "C" {

// Does not use WithProject, which needs a project that already opens. Only the truth of the result
// is used; whatever Create answered is released before returning.
int Q7DBSTANDIN_CreateProject(const char* folder) {
    if (!folder) return 0;
    try {
        return ProjectStore::Create(folder) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// Opening is the whole test: the body runs only when Open has given a store.
int Q7DBSTANDIN_HasProject(const char* folder) {
    return WithProject(folder, 0, [](ProjectStore&) { return 1; });
}

int Q7DBSTANDIN_AddGroup(const char* folder, const char* name) {
    if (!name) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) { return AsInt(store.AddGroup(name)); });
}

// States other than 0 and 1 are refused before the file is opened; a state of 2 gives 0 and
// changes nothing.
int Q7DBSTANDIN_SetSCState(const char* folder, const char* group, int state) {
    if (!group || (state != 0 && state != 1)) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) {
        const ObjectId id = store.FindGroup(group);
        // Reads as (id && SetSCState) ? 1 : 0, so an unknown group, id 0, stops before the write.
        return id && store.SetSCState(id, state) ? 1 : 0;
    });
}

int Q7DBSTANDIN_AddStructType(const char* folder, const char* name) {
    if (!name) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) { return AsInt(store.AddStructure(name)); });
}

// Both type names go through FindType, and the ids are passed on unchecked; it is AddMember's
// answer that decides between 1 and 0.
int Q7DBSTANDIN_AddStructMember(const char* folder, const char* structName, const char* memberName,
                                const char* typeName, int dimension, int length) {
    if (!structName || !memberName || !typeName) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) {
        return store.AddMember(store.FindType(structName), memberName, store.FindType(typeName), dimension,
                               length)
                   ? 1
                   : 0;
    });
}

int Q7DBSTANDIN_AddVar(const char* folder, const char* group, const char* name, const char* typeName,
                       int dimension, int length) {
    if (!group || !name || !typeName) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) {
        // Position -1 appends the variable.
        return AsInt(store.CreateVar(store.FindGroup(group), -1, store.FindType(typeName), dimension, length,
                                     0, name));
    });
}

// Object 0 is the project itself. A null text becomes nullopt and removes the property, while ""
// is passed on as a value to store.
int Q7DBSTANDIN_SetProjectProperty(const char* folder, int number, const char* text) {
    return WithProject(folder, 0, [&](ProjectStore& store) {
        return store.SetProperty(0, number, text ? std::optional<std::string>(text) : std::nullopt) ? 1 : 0;
    });
}

int Q7DBSTANDIN_SetVarProperty(const char* folder, int variable, int number, const char* text) {
    // Id 0 must not get through: the store would take it as the project and change a project
    // property instead.
    if (variable <= 0) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) {
        return store.SetProperty(variable, number, text ? std::optional<std::string>(text) : std::nullopt)
                   ? 1
                   : 0;
    });
}

// Any non-zero value marks the project. The 1 says only that the project opened and the call came
// back without an exception.
int Q7DBSTANDIN_SetProjectModified(const char* folder, int modified) {
    return WithProject(folder, 0, [&](ProjectStore& store) {
        store.SetModified(modified != 0);
        return 1;
    });
}

// Null means either that the project did not open or that it lacks the property;
// Q7DBSTANDIN_HasProject tells the two apart.
const char* Q7DBSTANDIN_GetProjectProperty(const char* folder, int number) {
    return TextOfProject(folder, [&](ProjectStore& store) { return store.GetProperty(0, number); });
}

const char* Q7DBSTANDIN_GetVarProperty(const char* folder, int variable, int number) {
    // Goes through Answer rather than returning nullptr, so the previous text is released as with
    // other answers. As in the setter, id 0 would read the project's property.
    if (variable <= 0) return Answer(std::nullopt);
    return TextOfProject(folder, [&](ProjectStore& store) { return store.GetProperty(variable, number); });
}

int Q7DBSTANDIN_IsProjectModified(const char* folder) {
    return WithProject(folder, -1, [](ProjectStore& store) { return store.IsModified() ? 1 : 0; });
}

int Q7DBSTANDIN_FindGroup(const char* folder, const char* name) {
    if (!name) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) { return AsInt(store.FindGroup(name)); });
}

// Fails with -1 because 0 is a real state here.
int Q7DBSTANDIN_GetSCState(const char* folder, const char* group) {
    if (!group) return -1;
    return WithProject(folder, -1,
                       [&](ProjectStore& store) { return store.GetSCState(store.FindGroup(group)); });
}

int Q7DBSTANDIN_FindType(const char* folder, const char* name) {
    if (!name) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) { return AsInt(store.FindType(name)); });
}

const char* Q7DBSTANDIN_GetTypeMembers(const char* folder, const char* structName) {
    if (!structName) return Answer(std::nullopt);
    return TextOfProject(folder, [&](ProjectStore& store) -> std::optional<std::string> {
        const ObjectId structure = store.FindType(structName);
        // FindType also finds elementary types, so this test is what gives null for them. A
        // structure without members passes and gives an empty text, not null.
        if (!store.IsStructure(structure)) return std::nullopt;
        std::string text;
        // A member "speed" of type "T" with dimension 10 and length 0 gives "speed\tT\t10\t0\n". A
        // type without a name leaves its column empty, so the later columns keep their places.
        for (const TypeMember& member : store.Members(structure))
            text += member.name + "\t" + store.TypeName(member.type).value_or("") + "\t" +
                    std::to_string(member.dimension) + "\t" + std::to_string(member.length) + "\n";
        return text;
    });
}

int Q7DBSTANDIN_FindVar(const char* folder, const char* group, const char* name) {
    if (!name) return 0;
    return WithProject(folder, 0, [&](ProjectStore& store) {
        // Only a null group searches all groups. A group name that is not found is passed on as id
        // 0 and does not fall back to the wider search.
        return AsInt(group ? store.FindVarInGroup(store.FindGroup(group), name) : store.FindVar(name));
    });
}

const char* Q7DBSTANDIN_GetVarGroup(const char* folder, int variable) {
    return TextOfProject(folder, [&](ProjectStore& store) -> std::optional<std::string> {
        auto info = store.GetVar(variable);
        return info ? store.GroupName(info->group) : std::nullopt;
    });
}

const char* Q7DBSTANDIN_GetVarType(const char* folder, int variable) {
    return TextOfProject(folder, [&](ProjectStore& store) -> std::optional<std::string> {
        auto info = store.GetVar(variable);
        return info ? store.TypeName(info->type) : std::nullopt;
    });
}

// Fails with -1 because dimension 0 is a valid answer, meaning no array.
int Q7DBSTANDIN_GetVarDimension(const char* folder, int variable) {
    return WithProject(folder, -1, [&](ProjectStore& store) {
        auto info = store.GetVar(variable);
        return info ? info->dimension : -1;
    });
}

int Q7DBSTANDIN_GetVarLength(const char* folder, int variable) {
    return WithProject(folder, -1, [&](ProjectStore& store) {
        auto info = store.GetVar(variable);
        return info ? info->length : -1;
    });
}

// Variables "a" and "b" give "a\nb\n". A group without variables gives an empty text, which
// differs from the null for an unknown group.
const char* Q7DBSTANDIN_GetVarNames(const char* folder, const char* group) {
    if (!group) return Answer(std::nullopt);
    return TextOfProject(folder, [&](ProjectStore& store) -> std::optional<std::string> {
        const ObjectId id = store.FindGroup(group);
        if (!id) return std::nullopt;
        std::string text;
        for (const std::string& name : store.VarNames(id))
            text += name + "\n";
        return text;
    });
}

// A program "Main" with language 1, kind 2 and flags 0 gives "Main\t1\t2\t0\n". A project without
// programs gives an empty text; null means it could not be read.
const char* Q7DBSTANDIN_GetPrograms(const char* folder) {
    return TextOfProject(folder, [](ProjectStore& store) -> std::optional<std::string> {
        std::string text;
        for (const ProgramInfo& program : store.Programs())
            text += program.name + "\t" + std::to_string(program.language) + "\t" +
                    std::to_string(program.kind) + "\t" + std::to_string(program.flags) + "\n";
        return text;
    });
}

// Only the function name is checked here: a null clientName and a negative count both have a
// meaning and are passed on.
int Q7DBSTANDIN_FailCall(const char* function, const char* clientName, int count) {
    if (!function) return 0;
    try {
        return Server().FailCall(function, clientName, count) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void Q7DBSTANDIN_FailProperty(int number, int count) {
    Guard([&] { Server().FailProperty(number, count); });
}

void Q7DBSTANDIN_ClearFailures(void) {
    Guard([&] { Server().ClearFailures(); });
}

void Q7DBSTANDIN_ScriptSelectVar(int chosen, const char* name) {
    Guard([&] { Server().ScriptSelectVar(chosen != 0, name ? name : ""); });
}

void Q7DBSTANDIN_ClearSelectVarScript(void) {
    Guard([&] { Server().ClearSelectVarScript(); });
}

// The count is set to 0 outside the guarded body, so a failure reads the same as no selections.
// The other counting functions built on Guard work the same way.
int Q7DBSTANDIN_GetSelectVarCount(void) {
    int count = 0;
    Guard([&] { count = static_cast<int>(Server().SelectVarCount()); });
    return count;
}

const char* Q7DBSTANDIN_GetSelectVarRequest(int index, Q7DB_SELECTVAR_REQUEST* request) {
    try {
        std::string currentName;
        Q7DB_SELECTVAR_REQUEST copy{};
        // The sign is tested before the cast, which would turn -1 into the largest size_t. Filling
        // a local copy leaves *request untouched when there is no such request.
        if (index < 0 || !Server().SelectVarRequest(static_cast<std::size_t>(index), currentName, copy))
            return Answer(std::nullopt);
        if (request) *request = copy;
        return Answer(std::move(currentName));
    } catch (...) {
        return nullptr;
    }
}

int Q7DBSTANDIN_GetCallCount(void) {
    int count = 0;
    Guard([&] { count = static_cast<int>(Server().CallCount()); });
    return count;
}

// Indexes start at 0, so a caller can count up until null comes back.
const char* Q7DBSTANDIN_GetCall(int index) {
    try {
        if (index < 0) return Answer(std::nullopt);
        return Answer(Server().CallLine(static_cast<std::size_t>(index)));
    } catch (...) {
        return nullptr;
    }
}

// Gives the log in one call, whereas going through GetCallCount and GetCall takes several, between
// which the log may change.
const char* Q7DBSTANDIN_GetCallLog(void) {
    try {
        return Answer(Server().CallLogText());
    } catch (...) {
        return nullptr;
    }
}

int Q7DBSTANDIN_CountCalls(const char* function, const char* clientName) {
    if (!function) return 0;
    try {
        return static_cast<int>(Server().CountCalls(function, clientName));
    } catch (...) {
        return 0;
    }
}

void Q7DBSTANDIN_ClearCallLog(void) {
    Guard([&] { Server().ClearCallLog(); });
}

// The hook outlives Q7DBSTANDIN_Reset, so whoever installed it has to pass null before the
// function it points to goes away.
void Q7DBSTANDIN_SetPostHook(Q7DBSTANDIN_PostHook hook) {
    Guard([&] { Server().SetPostHook(hook); });
}

// Works on live connections, so the project file is not opened here. An answer of 0 can mean that
// no connection qualified or that the call failed.
int Q7DBSTANDIN_PostProjectEvent(const char* folder, intptr_t wParam, intptr_t lParam) {
    if (!folder) return 0;
    try {
        return Server().PostProjectEvent(folder, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

const char* Q7DBSTANDIN_GetPostLog(void) {
    try {
        return Answer(Server().PostLogText());
    } catch (...) {
        return nullptr;
    }
}

void Q7DBSTANDIN_ClearPostLog(void) {
    Guard([&] { Server().ClearPostLog(); });
}

int Q7DBSTANDIN_GetConnectionCount(const char* clientName) {
    int count = 0;
    Guard([&] { count = static_cast<int>(Server().ConnectionCount(clientName)); });
    return count;
}

int Q7DBSTANDIN_GetOpenProjectCount(const char* clientName) {
    int count = 0;
    Guard([&] { count = static_cast<int>(Server().OpenProjectCount(clientName)); });
    return count;
}

const char* Q7DBSTANDIN_GetConnections(void) {
    try {
        return Answer(Server().ConnectionsText());
    } catch (...) {
        return nullptr;
    }
}

// Leaves g_text alone, so the last returned text stays readable after a reset.
void Q7DBSTANDIN_Reset(void) {
    Guard([] { Server().Reset(); });
}

} // extern "C"
