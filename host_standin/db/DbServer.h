#pragma once
// The stand-in database library's state in the process: connections, open projects, the texts handed
// out, the call log, scripted failures and variable selections, and the project events posted.
// Projects themselves live in their folders (ProjectStore); an open project holds its own SQLite
// connection, so several connections may open one folder and see each other's changes at once.
// All members lock one mutex; the post hook is called without it, so a hook may call back.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CallLog.h"
#include "ProjectStore.h"
#include "Q7DBStandin.h"
#include "host_api/Q7DBSrv.h"

class DbServer {
  public:
    static DbServer& Instance();

    // The library's functions, each recorded in the call log. Failure values are those of the README.
    Q7DB_HCONN Connect(intptr_t hWnd, unsigned int message, intptr_t reserved1, intptr_t reserved2,
                       const char* clientName);
    void Disconnect(Q7DB_HCONN hConn);
    Q7DB_HPROJECT OpenProject(Q7DB_HCONN hConn, const char* folder);
    void CloseProject(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject);
    const char* GetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number);
    int SetProperty(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT object, int number,
                    const char* text);
    int SetProjectModified(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject);
    int CanCreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                         const char* name);
    int CreateProgram(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, int language, int kind, int flags,
                      const char* name);
    Q7DB_HOBJECT FindGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name);
    int GetSCState(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group);
    Q7DB_HOBJECT FindVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* name, int scope, int reserved1,
                         int reserved2);
    Q7DB_HOBJECT FindVarInGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group,
                                const char* name);
    Q7DB_HOBJECT GetVarGroup(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT variable);
    int GetVarDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, Q7DB_HOBJECT variable,
                   int* type, int* dimension, void* reserved1, void* reserved2);
    const char* GetTypeDesc(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT type, int flags);
    Q7DB_HOBJECT FindType(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* typeName);
    Q7DB_HOBJECT CreateVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, Q7DB_HOBJECT group, int position,
                           Q7DB_HOBJECT type, int dimension, int length, int flags, const char* name);
    int SelectVar(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject, const char* currentName,
                  const Q7DB_SELECTVAR_REQUEST* request, int* result);
    const char* GetSerBuffer(Q7DB_HCONN hConn);
    void RealeaseSerBuffer(Q7DB_HCONN hConn);

    // Test control.
    void Reset();
    // False for a function name that cannot be made to fail (unknown, or without a result).
    bool FailCall(const std::string& function, const char* clientName, int count);
    void FailProperty(int number, int count);
    void ClearFailures();
    void ScriptSelectVar(bool chosen, const std::string& name);
    void ClearSelectVarScript();
    std::size_t SelectVarCount();
    // False when there is no such request.
    bool SelectVarRequest(std::size_t index, std::string& currentName, Q7DB_SELECTVAR_REQUEST& request);
    std::size_t CallCount();
    std::optional<std::string> CallLine(std::size_t index);
    std::string CallLogText();
    std::size_t CountCalls(const std::string& function, const char* clientName);
    void ClearCallLog();
    void SetPostHook(Q7DBSTANDIN_PostHook hook);
    int PostProjectEvent(const std::string& folder, intptr_t wParam, intptr_t lParam);
    std::string PostLogText();
    void ClearPostLog();
    std::size_t ConnectionCount(const char* clientName);
    std::size_t OpenProjectCount(const char* clientName);
    std::string ConnectionsText();

  private:
    DbServer() = default;

    struct Connection {
        std::string client;
        intptr_t hWnd = 0;
        unsigned int message = 0;
        // The last text handed out; freed by the next call on the connection.
        std::unique_ptr<std::string> text;
        // The chosen name of the last selection until it is released.
        std::unique_ptr<std::string> serBuffer;
    };
    struct Project {
        Q7DB_HCONN connection = 0;
        std::string folder;
        std::unique_ptr<ProjectStore> store;
    };
    struct FailRule {
        std::string function;
        std::optional<std::string> client;
        int remaining; // < 0: without end
    };
    struct PropertyFailRule {
        int number;
        int remaining;
    };
    struct SelectAnswer {
        bool chosen;
        std::string name;
    };
    struct SelectRecord {
        std::string currentName;
        Q7DB_SELECTVAR_REQUEST request;
    };

    template <typename Result, typename Body>
    Result Run(const char* function, Q7DB_HCONN hConn, const CallLog::Args& args, Result failure,
               Body&& body);
    template <typename Body>
    void RunVoid(const char* function, Q7DB_HCONN hConn, const CallLog::Args& args, Body&& body);

    bool ShouldFail(const std::string& function, const std::string& client);
    bool PropertyFails(int number);
    // The project's store when hProject is open on that connection, else null.
    ProjectStore* Store(Q7DB_HCONN hConn, Q7DB_HPROJECT hProject);
    const char* Keep(Connection& connection, std::string text);
    void CloseProjectsOf(Q7DB_HCONN hConn);

    std::recursive_mutex m_mutex;
    std::map<Q7DB_HCONN, Connection> m_connections;
    std::map<Q7DB_HPROJECT, Project> m_projects;
    // Handles are never used twice in a process, not even after Reset.
    intptr_t m_nextConnection = 0x10000001;
    intptr_t m_nextProject = 0x20000001;
    CallLog m_log;
    std::vector<FailRule> m_failRules;
    std::vector<PropertyFailRule> m_propertyFailRules;
    std::deque<SelectAnswer> m_selectScript;
    std::vector<SelectRecord> m_selectRecords;
    std::vector<std::string> m_posts;
    Q7DBSTANDIN_PostHook m_hook = nullptr;
};
