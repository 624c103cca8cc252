/*
 * Keeps the state behind the database calls in memory: connections, the projects opened on them,
 * the call log, and scripted failures and selections. A call on a connection handle passes through
 * Run or RunVoid, which look the connection up, drop its last returned text, run the body and log
 * the call; Connect logs for itself, having no connection yet. Bodies reach a project through
 * Store and leave its data to ProjectStore. The remaining methods script behaviour or read the
 * records back. One recursive mutex guards the shared state.
 */
#include "DbServer.h"

#include <array>
#include <exception>
#include <string_view>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The functions with a result, which a test may make fail.
constexpr std::array<std::string_view, 18> kFailable{
    "Q7DB_Connect",       "Q7DB_OpenProject",        "Q7DB_GetProperty",
    "Q7DB_SetProperty",   "Q7DB_SetProjectModified", "Q7DB_CanCreateProgram",
    "Q7DB_CreateProgram", "Q7DB_FindGroup",          "Q7DB_GetSCState",
    "Q7DB_FindVar",       "Q7DB_FindVarInGroup",     "Q7DB_GetVarGroup",
    "Q7DB_GetVarDesc",    "Q7DB_GetTypeDesc",        "Q7DB_FindType",
    "Q7DB_CreateVar",     "Q7DB_SelectVar",          "Q7DB_GetSerBuffer",
};

// Connect also logs a null client name under this one, so counting calls by "?" covers both cases.
constexpr const char* kUnknownClient = "?";

// Building a std::string from a null pointer is undefined, so null becomes the empty text here.
std::string OrEmpty(const char* text) {
    return text ? text : std::string();
}

} // namespace

// Created on first use and shared by the whole process, so state carries over from one test to the
// next unless Reset is called.
DbServer& DbServer::Instance() {
    static DbServer server;
    return server;
}

// Every call with a connection goes through here: it frees the text of the connection's previous call
// (so that a caller keeping it too long reads freed memory under the sanitizer, not stale data), applies
// a scripted failure, runs the body, catches, and logs the call with its result.
template <typename Result, typename Body>
Result DbServer::Run(const char* function, Q7DB_HCONN hConn, const CallLog::Args& args, Result failure,
                     Body&& body) {
    // Held until the call is logged, so log lines stand in the order the bodies ran.
    Lock lock(m_mutex);
    // A handle that names no connection skips the body and returns this value, but the call is
    // still logged.
    Result result = failure;
    auto it = m_connections.find(hConn);
    const std::string client = it == m_connections.end() ? kUnknownClient : it->second.client;
    if (it != m_connections.end()) {
        // Comes before the failure check, so a call that is made to fail also ends the life of the
        // previous text. The selection buffer is separate and stays.
        it->second.text.reset();
        // A scripted failure skips the body altogether, so neither project data nor the selection
        // script changes. A call on an unknown handle does not get here and uses up no rule.
        if (!ShouldFail(function, client)) {
            try {
                result = body(it->second);
            } catch (const std::exception&) {
                result = failure;
            }
        }
    }
    // Written while the lock is held, because a returned text could be freed by another thread's
    // call on this connection once the lock is released.
    const std::string text = CallLog::Result(result);
    m_log.Add(client, function, args, &text);
    return result;
}

template <typename Body>
void DbServer::RunVoid(const char* function, Q7DB_HCONN hConn, const CallLog::Args& args, Body&& body) {
    // Works like Run but does not ask ShouldFail, as these functions have no result through which
    // to report a failure.
    Lock lock(m_mutex);
    auto it = m_connections.find(hConn);
    const std::string client = it == m_connections.end() ? kUnknownClient : it->second.client;
    if (it != m_connections.end()) {
        it->second.text.reset();
        try {
            body(it->second);
        } catch (const std::exception&) {
            // Closing cannot fail in a way the caller could see.
        }
    }
    // The null result makes the log line end after the arguments, without an arrow.
    m_log.Add(client, function, args, nullptr);
}

// Uses the first matching rule that has calls left. A positive count goes down with each use, so a
// rule of 2 fails two calls and is then passed over at 0. A negative count is not lowered and
// lasts until the rules are cleared. Two rules of 1 for the same function therefore fail two calls
// in all.
bool DbServer::ShouldFail(const std::string& function, const std::string& client) {
    for (FailRule& rule : m_failRules) {
        if (rule.remaining == 0 || rule.function != function) continue;
        // A rule without a client applies to calls from every client.
        if (rule.client && *rule.client != client) continue;
        if (rule.remaining > 0) --rule.remaining;
        return true;
    }
    return false;
}

// Counts like ShouldFail, but by property number alone. Reads and writes share the rule: with a
// count of 1, whichever comes first on any connection uses it up.
bool DbServer::PropertyFails(int number) {
    for (PropertyFailRule& rule : m_propertyFailRules) {
        if (rule.remaining == 0 || rule.number != number) continue;
        if (rule.remaining > 0) --rule.remaining;
        return true;
    }
    return false;
}

// Finds the open project, or null for an unknown handle. The pointer is good only until the
// project is closed, so the bodies use it under the lock and do not store it.
ProjectStore* DbServer::Store(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject) {
    auto it = m_projects.find(hProject);
    // A project handle counts only on the connection that opened it; from another connection it is
    // treated as unknown.
    if (it == m_projects.end() || it->second.connection != hConn) return nullptr;
    return it->second.store.get();
}

// Puts the text in the connection, so the returned pointer outlives the body that made it. It
// holds until the next call on that connection resets the text, or the connection goes away.
const char* DbServer::Keep(Connection& connection, std::string text) {
    connection.text = std::make_unique<std::string>(std::move(text));
    return connection.text->c_str();
}

// Erasing makes the current iterator invalid, so the loop goes on from the one erase returns and
// advances by itself only past entries it keeps.
void DbServer::CloseProjectsOf(Q7DB_HCONN hConn) {
    for (auto it = m_projects.begin(); it != m_projects.end();) {
        if (it->second.connection == hConn)
            it = m_projects.erase(it);
        else
            ++it;
    }
}

Q7DB_HCONN DbServer::Connect(intptr_t hWnd, unsigned int message, intptr_t reserved1, intptr_t reserved2,
                             const char* clientName) {
    Lock lock(m_mutex);
    Q7DB_HCONN handle = 0;
    const std::string client = clientName ? clientName : kUnknownClient;
    // A null or empty client name gets handle 0 before the failure rules are asked, so such a call
    // uses up no rule.
    if (clientName && *clientName && !ShouldFail("Q7DB_Connect", client)) {
        // Handles count upwards and Reset does not rewind them, so a handle kept from before a
        // Reset does not match a later connection.
        handle = m_nextConnection++;
        Connection& connection = m_connections[handle];
        connection.client = client;
        connection.hWnd = hWnd;
        connection.message = message;
    }
    const std::string text = CallLog::Result(handle);
    m_log.Add(client, "Q7DB_Connect",
              CallLog::Args() << hWnd << message << reserved1 << reserved2 << clientName, &text);
    return handle;
}

// The order matters: the call is logged while the connection still exists, so the line carries its
// client name, and only then do its projects and the connection go. RunVoid locks again inside
// this lock, which needs the recursive mutex. An unknown handle is logged under "?" and removes
// nothing.
void DbServer::Disconnect(Q7DB_HCONN hConn) {
    Lock lock(m_mutex);
    RunVoid("Q7DB_Disconnect", hConn, CallLog::Args() << hConn, [](Connection&) {});
    CloseProjectsOf(hConn);
    m_connections.erase(hConn);
}

Q7DB_HPROJECT DbServer::OpenProject(Q7DB_HCONN hConn, const char* folder) {
    return Run(
        "Q7DB_OpenProject", hConn, CallLog::Args() << hConn << folder, Q7DB_HPROJECT(0),
        [&](Connection&) -> Q7DB_HPROJECT {
            if (!folder) return 0;
            auto store = ProjectStore::Open(folder);
            if (!store) return 0;
            const Q7DB_HPROJECT handle = m_nextProject++;
            // The folder is stored in normalized form because PostProjectEvent compares it with a
            // folder normalized the same way. Opening one folder twice gives two handles, and each
            // is closed on its own.
            m_projects[handle] = Project{hConn, ProjectStore::NormalizeFolder(folder), std::move(store)};
            return handle;
        });
}

void DbServer::CloseProject(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject) {
    RunVoid("Q7DB_CloseProject", hConn, CallLog::Args() << hConn << hProject, [&](Connection&) {
        // The check keeps a connection from closing another one's project, and makes a second
        // close of the same handle do nothing.
        if (Store(hConn, hProject)) m_projects.erase(hProject);
    });
}

const char* DbServer::GetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number) {
    return Run("Q7DB_GetProperty", hConn, CallLog::Args() << hConn << hProject << object << number,
               static_cast<const char*>(nullptr), [&](Connection& connection) -> const char* {
                   ProjectStore* store = Store(hConn, hProject);
                   // The project is checked first, so a call with a bad project handle uses up no
                   // property rule.
                   if (!store || PropertyFails(number)) return nullptr;
                   // The store knows the project itself as object 0, so both ways of naming it are
                   // mapped to that.
                   const ObjectId target = object == Q7DB_PROJECT_OBJECT || object == hProject ? 0 : object;
                   // Groups, types and unknown ids answer null; object 0 skips the check because
                   // it is the project.
                   if (target != 0 && store->KindOf(target) != ObjectKind::Variable) return nullptr;
                   auto text = store->GetProperty(target, number);
                   return text ? Keep(connection, std::move(*text)) : nullptr;
               });
}

int DbServer::SetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number,
                          const char* text) {
    return Run("Q7DB_SetProperty", hConn, CallLog::Args() << hConn << hProject << object << number << text,
               -1, [&](Connection&) {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store || PropertyFails(number)) return -1;
                   const ObjectId target = object == Q7DB_PROJECT_OBJECT || object == hProject ? 0 : object;
                   // A null text reaches the store as no value, which keeps it apart from an empty
                   // text.
                   const std::optional<std::string> value =
                       text ? std::optional<std::string>(text) : std::nullopt;
                   // The kind of object is not checked here as it is in GetProperty; the store's
                   // answer alone decides between 0 and -1.
                   return store->SetProperty(target, number, value) ? 0 : -1;
               });
}

// Success is 0 here, so failure has to be -1; in functions where non-zero means success, failure
// is 0.
int DbServer::SetProjectModified(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject) {
    return Run("Q7DB_SetProjectModified", hConn, CallLog::Args() << hConn << hProject, -1, [&](Connection&) {
        ProjectStore* store = Store(hConn, hProject);
        if (!store) return -1;
        store->SetModified(true);
        return 0;
    });
}

int DbServer::CanCreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                               const char* name) {
    return Run("Q7DB_CanCreateProgram", hConn,
               CallLog::Args() << hConn << hProject << language << kind << flags << name, -1,
               [&](Connection&) {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store) return -1;
                   // Only the language and the name decide; kind and flags are logged and not
                   // passed on. A null name is asked about as an empty one.
                   return static_cast<int>(store->CanCreateProgram(language, OrEmpty(name)));
               });
}

int DbServer::CreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                            const char* name) {
    return Run("Q7DB_CreateProgram", hConn,
               CallLog::Args() << hConn << hProject << language << kind << flags << name, 0,
               [&](Connection&) {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store) return 0;
                   // Unlike the check in CanCreateProgram, creation also hands kind and flags to
                   // the store.
                   return static_cast<int>(store->CreateProgram(language, kind, flags, OrEmpty(name)));
               });
}

Q7DB_HOBJECT DbServer::FindGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name) {
    return Run("Q7DB_FindGroup", hConn, CallLog::Args() << hConn << hProject << name, Q7DB_HOBJECT(0),
               [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   // A null name gives 0 without asking the store.
                   return store && name ? store->FindGroup(name) : 0;
               });
}

int DbServer::GetSCState(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group) {
    return Run("Q7DB_GetSCState", hConn, CallLog::Args() << hConn << hProject << group, -1, [&](Connection&) {
        ProjectStore* store = Store(hConn, hProject);
        // An unknown project gives -1, so it cannot be mistaken for state 0, the only state in
        // which CreateVar goes ahead.
        return store ? store->GetSCState(group) : -1;
    });
}

Q7DB_HOBJECT DbServer::FindVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name, int scope,
                               int reserved1, int reserved2) {
    return Run("Q7DB_FindVar", hConn,
               CallLog::Args() << hConn << hProject << name << scope << reserved1 << reserved2,
               Q7DB_HOBJECT(0), [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   // Scope and the reserved numbers appear in the log but do not narrow the
                   // search.
                   return store && name ? store->FindVar(name) : 0;
               });
}

Q7DB_HOBJECT DbServer::FindVarInGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group,
                                      const char* name) {
    return Run("Q7DB_FindVarInGroup", hConn, CallLog::Args() << hConn << hProject << group << name,
               Q7DB_HOBJECT(0), [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   return store && name ? store->FindVarInGroup(group, name) : 0;
               });
}

Q7DB_HOBJECT DbServer::GetVarGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT variable) {
    return Run("Q7DB_GetVarGroup", hConn, CallLog::Args() << hConn << hProject << variable, Q7DB_HOBJECT(0),
               [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store) return 0;
                   auto info = store->GetVar(variable);
                   // A variable the store does not know gives 0, the same answer as an unknown
                   // project.
                   return info ? info->group : 0;
               });
}

int DbServer::GetVarDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, Q7DB_HOBJECT variable,
                         int* type, int* dimension, void* reserved1, void* reserved2) {
    return Run("Q7DB_GetVarDesc", hConn,
               CallLog::Args() << hConn << hProject << group << variable << static_cast<const void*>(type)
                               << static_cast<const void*>(dimension) << static_cast<const void*>(reserved1)
                               << static_cast<const void*>(reserved2),
               0, [&](Connection&) {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store) return 0;
                   auto info = store->GetVar(variable);
                   // A group that is not the variable's own names another variable than the caller thinks.
                   if (!info || (group != 0 && group != info->group)) return 0;
                   // Either output may be null, and both are written only on success, so a failed
                   // call leaves the caller's values as they were. The type handle is narrowed to
                   // int as the interface requires, so it must fit in one.
                   if (type) *type = static_cast<int>(info->type);
                   if (dimension) *dimension = info->dimension;
                   return 1;
               });
}

const char* DbServer::GetTypeDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT type, int flags) {
    return Run("Q7DB_GetTypeDesc", hConn, CallLog::Args() << hConn << hProject << type << flags,
               static_cast<const char*>(nullptr), [&](Connection& connection) -> const char* {
                   ProjectStore* store = Store(hConn, hProject);
                   if (!store) return nullptr;
                   auto name = store->TypeName(type);
                   // The name is kept in the same place as a property text, so a caller needing
                   // both must copy the first before asking for the second.
                   return name ? Keep(connection, std::move(*name)) : nullptr;
               });
}

Q7DB_HOBJECT DbServer::FindType(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* typeName) {
    return Run("Q7DB_FindType", hConn, CallLog::Args() << hConn << hProject << typeName, Q7DB_HOBJECT(0),
               [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   return store && typeName ? store->FindType(typeName) : 0;
               });
}

Q7DB_HOBJECT DbServer::CreateVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, int position,
                                 Q7DB_HOBJECT type, int dimension, int length, int flags, const char* name) {
    return Run("Q7DB_CreateVar", hConn,
               CallLog::Args() << hConn << hProject << group << position << type << dimension << length
                               << flags << name,
               Q7DB_HOBJECT(0), [&](Connection&) -> Q7DB_HOBJECT {
                   ProjectStore* store = Store(hConn, hProject);
                   // Asks the store directly, so this check adds no log line and a scripted
                   // failure of Q7DB_GetSCState does not affect it. Any state other than 0 refuses
                   // the variable.
                   if (!store || !name || store->GetSCState(group) != 0) return 0;
                   return store->CreateVar(group, position, type, dimension, length, flags, name);
               });
}

int DbServer::SelectVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* currentName,
                        const Q7DB_SELECTVAR_REQUEST* request, int* result) {
    return Run("Q7DB_SelectVar", hConn,
               CallLog::Args() << hConn << hProject << currentName << request
                               << static_cast<const void*>(result),
               0, [&](Connection& connection) {
                   // Without a valid project and request, nothing is recorded and the next
                   // scripted answer stays in the queue.
                   if (!Store(hConn, hProject) || !request) return 0;
                   // Recorded before the answer is known, so selections that end without a choice
                   // are counted too.
                   m_selectRecords.push_back({OrEmpty(currentName), *request});
                   // The name from an earlier selection goes even when this one ends without a
                   // choice.
                   connection.serBuffer.reset();
                   // Used when the script has run out: with one scripted answer, the second
                   // selection ends with nothing chosen.
                   SelectAnswer answer{false, std::string()};
                   if (!m_selectScript.empty()) {
                       answer = m_selectScript.front();
                       m_selectScript.pop_front();
                   }
                   if (result) *result = answer.chosen ? 1 : 0;
                   if (!answer.chosen) return 0;
                   // Kept apart from the connection's returned text, which the next call frees;
                   // the name has to survive until GetSerBuffer and beyond.
                   connection.serBuffer = std::make_unique<std::string>(answer.name);
                   return 1;
               });
}

const char* DbServer::GetSerBuffer(Q7DB_HCONN hConn) {
    return Run("Q7DB_GetSerBuffer", hConn, CallLog::Args() << hConn, static_cast<const char*>(nullptr),
               [&](Connection& connection) -> const char* {
                   // Null when nothing was chosen or the buffer was released. Repeated calls give
                   // the same text, since reading does not clear it.
                   return connection.serBuffer ? connection.serBuffer->c_str() : nullptr;
               });
}

void DbServer::RealeaseSerBuffer(Q7DB_HCONN hConn) {
    RunVoid("Q7DB_RealeaseSerBuffer", hConn, CallLog::Args() << hConn,
            [](Connection& connection) { connection.serBuffer.reset(); });
}

// Empties projects, connections, logs, rules and scripts. The post hook stays set and the handle
// counters run on, so a test that installed a hook must remove it itself.
void DbServer::Reset() {
    Lock lock(m_mutex);
    m_projects.clear();
    m_connections.clear();
    m_log.Clear();
    m_failRules.clear();
    m_propertyFailRules.clear();
    m_selectScript.clear();
    m_selectRecords.clear();
    m_posts.clear();
}

bool DbServer::FailCall(const std::string& function, const char* clientName, int count) {
    bool known = false;
    for (std::string_view name : kFailable)
        known = known || name == function;
    // Refuses a name outside the list, such as Q7DB_Disconnect or a misspelled one, so the test
    // learns that its rule would have no effect.
    if (!known) return false;
    Lock lock(m_mutex);
    // Every negative count is stored as -1, meaning until cleared. A count of 0 is accepted but
    // makes a rule that fails nothing.
    m_failRules.push_back({function, clientName ? std::optional<std::string>(clientName) : std::nullopt,
                           count < 0 ? -1 : count});
    return true;
}

void DbServer::FailProperty(int number, int count) {
    Lock lock(m_mutex);
    // The number is not checked against any project, so a rule can be set before one is open.
    m_propertyFailRules.push_back({number, count < 0 ? -1 : count});
}

void DbServer::ClearFailures() {
    Lock lock(m_mutex);
    m_failRules.clear();
    m_propertyFailRules.clear();
}

// Answers queue up, and each selection that reaches its body takes the oldest.
void DbServer::ScriptSelectVar(bool chosen, const std::string& name) {
    Lock lock(m_mutex);
    m_selectScript.push_back({chosen, name});
}

// Drops only the answers still waiting; the requests already recorded can still be read.
void DbServer::ClearSelectVarScript() {
    Lock lock(m_mutex);
    m_selectScript.clear();
}

std::size_t DbServer::SelectVarCount() {
    Lock lock(m_mutex);
    return m_selectRecords.size();
}

// Index 0 is the oldest request since the last Reset. When the index is out of range, both outputs
// keep their values.
bool DbServer::SelectVarRequest(std::size_t index, std::string& currentName,
                                Q7DB_SELECTVAR_REQUEST& request) {
    Lock lock(m_mutex);
    if (index >= m_selectRecords.size()) return false;
    const SelectRecord& record = m_selectRecords[index];
    currentName = record.currentName;
    request = record.request;
    return true;
}

std::size_t DbServer::CallCount() {
    Lock lock(m_mutex);
    return m_log.Size();
}

std::optional<std::string> DbServer::CallLine(std::size_t index) {
    Lock lock(m_mutex);
    if (index >= m_log.Size()) return std::nullopt;
    // Returned as a copy, because a reference into the log could dangle once the lock is gone and
    // another call is added.
    return m_log.Line(index);
}

// Line feeds inside texts are escaped, so each call takes exactly one line here.
std::string DbServer::CallLogText() {
    Lock lock(m_mutex);
    std::string text;
    for (std::size_t i = 0; i < m_log.Size(); ++i)
        text += m_log.Line(i) + "\n";
    return text;
}

std::size_t DbServer::CountCalls(const std::string& function, const char* clientName) {
    Lock lock(m_mutex);
    return m_log.Count(function, clientName);
}

// Failure rules, selection records and the post log are left alone.
void DbServer::ClearCallLog() {
    Lock lock(m_mutex);
    m_log.Clear();
}

// A null hook stops delivery, but events are still recorded and counted.
void DbServer::SetPostHook(Q7DBSTANDIN_PostHook hook) {
    Lock lock(m_mutex);
    m_hook = hook;
}

// Works in two steps: under the lock it picks and records the receivers, then calls the hook for
// each one. With two connections on the folder, one of them without a window, it delivers once and
// returns 1.
int DbServer::PostProjectEvent(const std::string& folder, intptr_t wParam, intptr_t lParam) {
    struct Target {
        intptr_t hWnd;
        unsigned int message;
    };
    std::vector<Target> targets;
    Q7DBSTANDIN_PostHook hook = nullptr;
    {
        Lock lock(m_mutex);
        const std::string normal = ProjectStore::NormalizeFolder(folder);
        for (const auto& [handle, connection] : m_connections) {
            if (connection.hWnd == 0 || connection.message == 0) continue;
            // A flag rather than a count, so a connection that has the folder open twice gets the
            // event once.
            bool open = false;
            for (const auto& [hProject, project] : m_projects)
                open = open || (project.connection == handle && project.folder == normal);
            if (!open) continue;
            targets.push_back({connection.hWnd, connection.message});
            // Recorded whether or not a hook is set. The fields are client, window, message,
            // wParam and lParam; escaping the name keeps a tab in it from adding a column.
            m_posts.push_back(calllog::Escape(connection.client) + "\t" + std::to_string(connection.hWnd) +
                              "\t" + std::to_string(connection.message) + "\t" + std::to_string(wParam) +
                              "\t" + std::to_string(lParam));
        }
        // Copied under the lock, so a hook changed during delivery takes effect only with the next
        // event.
        hook = m_hook;
    }
    // Outside the lock: the receiver may well call the database in turn.
    if (hook)
        for (const Target& target : targets)
            hook(target.hWnd, target.message, wParam, lParam);
    // Counts the receivers picked, even when no hook was there to deliver to them.
    return static_cast<int>(targets.size());
}

std::string DbServer::PostLogText() {
    Lock lock(m_mutex);
    std::string text;
    for (const std::string& line : m_posts)
        text += line + "\n";
    return text;
}

void DbServer::ClearPostLog() {
    Lock lock(m_mutex);
    m_posts.clear();
}

// A null name counts all connections. Several connections may share a client name, and each one
// counts.
std::size_t DbServer::ConnectionCount(const char* clientName) {
    Lock lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [handle, connection] : m_connections)
        if (!clientName || connection.client == clientName) ++count;
    return count;
}

std::size_t DbServer::OpenProjectCount(const char* clientName) {
    Lock lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [handle, project] : m_projects) {
        auto it = m_connections.find(project.connection);
        // Counts open handles, not folders, so one folder opened twice counts as 2.
        if (!clientName || (it != m_connections.end() && it->second.client == clientName)) ++count;
    }
    return count;
}

// Gives one line per connection: handle, client, window, message and number of open projects. A
// test can use it to see which client has not disconnected or closed its projects.
std::string DbServer::ConnectionsText() {
    Lock lock(m_mutex);
    std::string text;
    for (const auto& [handle, connection] : m_connections) {
        std::size_t open = 0;
        for (const auto& [hProject, project] : m_projects)
            open += project.connection == handle ? 1 : 0;
        text += std::to_string(handle) + "\t" + calllog::Escape(connection.client) + "\t" +
                std::to_string(connection.hWnd) + "\t" + std::to_string(connection.message) + "\t" +
                std::to_string(open) + "\n";
    }
    return text;
}
