// The project database stand-in: projects in folders, their properties, project events, the call log and
// scripted failures.
#include <filesystem>
#include <vector>

#include "../Script.h"
#include "host_api/Q7DBSrv.h"
#include "host_standin/db/Q7DBStandin.h"

using namespace platform;

namespace z9script {
namespace {

// The host's own connections with a project open (db.open), closed by db.close and at the end.
struct HostProjects {
    // Extension<T> builds its state from the Script, so the parameter has to be there although
    // nothing here uses it.
    explicit HostProjects(Script&) {}
    ~HostProjects() { CloseAll(); }
    void CloseAll() {
        for (const auto& [conn, project] : open) {
            // The project goes before the connection it was opened through.
            Q7DB_CloseProject(conn, project);
            Q7DB_Disconnect(conn);
        }
        // With the list emptied, the destructor or a second db.close does not close the same
        // handles again.
        open.clear();
    }
    std::vector<std::pair<Q7DB_HCONN, Q7DB_HPROJECT>> open;
};

Json Create(Script&, const Args& a) {
    a.Expect(1);
    const std::string folder = a.Text(1);
    std::error_code ec;
    // The error code form keeps a folder that cannot be made from throwing here. The code is not
    // read, because making the project is what decides and gives the verb's own error.
    std::filesystem::create_directories(folder, ec);
    if (!Q7DBSTANDIN_CreateProject(folder.c_str()))
        throw ScriptError("no project made in " + folder +
                          " (a folder that cannot be made, or a project there)");
    return nullptr;
}

// Connects first, then opens the project through that connection. Both handles stay valid for the
// script until db.close or the end of the run.
Json Open(Script& s, const Args& a) {
    a.Expect(1);
    const std::string folder = a.Text(1);
    const Q7DB_HCONN conn = Q7DB_Connect(0, 0, 0, 0, "Z9MAIN");
    if (!conn) throw ScriptError("the database takes no connection");
    const Q7DB_HPROJECT project = Q7DB_OpenProject(conn, folder.c_str());
    if (!project) {
        // Only complete pairs reach the list that CloseAll works through, so this connection would
        // otherwise stay open.
        Q7DB_Disconnect(conn);
        throw ScriptError("no project opens in " + folder);
    }
    s.Extension<HostProjects>().open.emplace_back(conn, project);
    return {{"connection", conn}, {"project", project}};
}

Json Close(Script& s, const Args& a) {
    a.Expect(0);
    s.Extension<HostProjects>().CloseAll();
    return nullptr;
}

Json Set(Script&, const Args& a) {
    a.Expect(3);
    const std::string folder = a.Text(1);
    const std::optional<std::string> text = a.OptBytes(3);
    // A null argument is passed on as a null pointer, while "" is passed as an empty text.
    if (!Q7DBSTANDIN_SetProjectProperty(folder.c_str(), a.Int32(2), text ? text->c_str() : nullptr))
        throw ScriptError("no project in " + folder);
    return nullptr;
}

Json Get(Script&, const Args& a) {
    a.Expect(2);
    const std::string folder = a.Text(1);
    // An address of 0 becomes a null answer, so a script can tell no text from an empty one.
    return TextAt(
        reinterpret_cast<std::intptr_t>(Q7DBSTANDIN_GetProjectProperty(folder.c_str(), a.Int32(2))));
}

Json Modified(Script&, const Args& a) {
    a.Expect(1);
    return Q7DBSTANDIN_IsProjectModified(a.Text(1).c_str());
}

Json SetModified(Script&, const Args& a) {
    a.Expect(2);
    const std::string folder = a.Text(1);
    // Any number but 0 counts as modified: 5 is passed on as 1.
    if (!Q7DBSTANDIN_SetProjectModified(folder.c_str(), a.Int32(2) ? 1 : 0))
        throw ScriptError("no project in " + folder);
    return nullptr;
}

Json AddVar(Script&, const Args& a) {
    a.Expect(6);
    const std::string folder = a.Text(1), group = a.Bytes(2), name = a.Bytes(3), type = a.Bytes(4);
    const int id =
        Q7DBSTANDIN_AddVar(folder.c_str(), group.c_str(), name.c_str(), type.c_str(), a.Int32(5), a.Int32(6));
    // An id of 0 means refusal, so an id that is answered is never 0.
    if (!id) throw ScriptError("the variable was refused");
    return id;
}

Json VarNames(Script&, const Args& a) {
    a.Expect(2);
    const std::string folder = a.Text(1), group = a.Bytes(2);
    const char* names = Q7DBSTANDIN_GetVarNames(folder.c_str(), group.c_str());
    // Tested here because LinesToJson makes an empty list of a null pointer, and the script could
    // not tell that from a group without names.
    if (!names) return nullptr;
    return LinesToJson(names);
}

Json Event(Script&, const Args& a) {
    a.Expect(3);
    const std::string folder = a.Text(1);
    return {{"posts", Q7DBSTANDIN_PostProjectEvent(folder.c_str(), static_cast<intptr_t>(a.Int(2)),
                                                   static_cast<intptr_t>(a.Int(3)))}};
}

Json Posts(Script&, const Args& a) {
    a.Expect(0);
    // The lines are copied into Json before the log is cleared, as the pointer refers to text that
    // the log owns. Each db.posts thus answers what was posted since the one before.
    Json lines = LinesToJson(Q7DBSTANDIN_GetPostLog());
    Q7DBSTANDIN_ClearPostLog();
    return lines;
}

Json Log(Script&, const Args& a) {
    a.Expect(0);
    // Copied before clearing, as in Posts, so each entry is answered once.
    Json lines = LinesToJson(Q7DBSTANDIN_GetCallLog());
    Q7DBSTANDIN_ClearCallLog();
    return lines;
}

Json Fail(Script&, const Args& a) {
    a.Expect(3);
    const std::string function = a.Text(1);
    const std::optional<std::string> client = a.OptBytes(2);
    // A null client is passed on as a null pointer instead of a name. A refusal is blamed on
    // argument 1, the function's name.
    if (!Q7DBSTANDIN_FailCall(function.c_str(), client ? client->c_str() : nullptr, a.Int32(3)))
        a.Fail(1, "is no Q7DB_ function with a result");
    return nullptr;
}

Json FailProperty(Script&, const Args& a) {
    a.Expect(2);
    Q7DBSTANDIN_FailProperty(a.Int32(1), a.Int32(2));
    return nullptr;
}

Json ClearFailures(Script&, const Args& a) {
    a.Expect(0);
    Q7DBSTANDIN_ClearFailures();
    return nullptr;
}

Json SelectVar(Script&, const Args& a) {
    a.Expect(2);
    const std::string name = a.Bytes(2);
    Q7DBSTANDIN_ScriptSelectVar(a.Int32(1), name.c_str());
    return nullptr;
}

Json Connections(Script&, const Args& a) {
    a.Expect(0, 1);
    // A missing argument reads as null, so the verb with no argument and the verb with null ask
    // the same.
    const std::optional<std::string> client = a.OptBytes(1);
    return Q7DBSTANDIN_GetConnectionCount(client ? client->c_str() : nullptr);
}

// Constructing this object at start-up registers the verbs; nothing else refers to it.
const VerbGroup kVerbs{{"db.create", Create},
                       {"db.open", Open},
                       {"db.close", Close},
                       {"db.set", Set},
                       {"db.get", Get},
                       {"db.modified", Modified},
                       {"db.setModified", SetModified},
                       {"db.addVar", AddVar},
                       {"db.varNames", VarNames},
                       {"db.event", Event},
                       {"db.posts", Posts},
                       {"db.log", Log},
                       {"db.fail", Fail},
                       {"db.failProperty", FailProperty},
                       {"db.clearFailures", ClearFailures},
                       {"db.selectVar", SelectVar},
                       {"db.connections", Connections}};

} // namespace
} // namespace z9script
