// What tests steer and read: scripted failures, scripted variable selections, the call log, project
// events and the reset.
#include <functional>
#include <string>
#include <vector>

#include "StandinFixture.h"

namespace {

using ControlTest = StandinTest;

// Runs the same check over the functions that return something: fail once, then work again. A
// function missing from the table is not covered by it.
TEST_F(ControlTest, AFailedCallAnswersItsFailureValueForTheGivenCountOnly) {
    Session db(Folder());
    ASSERT_NE(db.project, 0);
    const Q7DB_HOBJECT global = Q7DB_FindGroup(db.conn, db.project, "(Global)");
    const Q7DB_HOBJECT boolType = Q7DB_FindType(db.conn, db.project, "BOOL");
    const int flag = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Flag", "BOOL", 0, 0);
    ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(Folder(), 9, "CFG"), 1);
    // Two answers are queued because the SelectVar case calls twice. The second call must find one
    // whether or not the failed call takes an answer from the queue.
    Q7DBSTANDIN_ScriptSelectVar(1, "Flag");
    Q7DBSTANDIN_ScriptSelectVar(1, "Flag");
    Q7DB_SELECTVAR_REQUEST request{};

    // The calls return handles, codes or pointers. Each is brought to intptr_t so that one
    // comparison serves the whole table, with a pointer turned into 1 or, for null, 0.
    struct Case {
        const char* function;
        intptr_t failure;
        std::function<intptr_t()> call;
    };
    // Functions that answer a code or a state fail with -1, where 0 can be a good answer. Those
    // that return a handle, a text or a yes or no fail with 0 or null. The setup above makes sure
    // that the unfailed call gives something else.
    const std::vector<Case> cases = {
        {"Q7DB_Connect", 0,
         [] {
             // The handle is released inside the case, so the successful second call leaves no
             // extra connection open. Its number is still good for the comparison.
             const Q7DB_HCONN c = Q7DB_Connect(0, 0, 0, 0, "DDK");
             if (c) Q7DB_Disconnect(c);
             return c;
         }},
        {"Q7DB_OpenProject", 0,
         [&] {
             const Q7DB_HPROJECT p = Q7DB_OpenProject(db.conn, Folder());
             if (p) Q7DB_CloseProject(db.conn, p);
             return p;
         }},
        {"Q7DB_GetProperty", 0,
         [&] { return intptr_t(Q7DB_GetProperty(db.conn, db.project, 0, 9) != nullptr); }},
        {"Q7DB_SetProperty", -1,
         [&] { return intptr_t(Q7DB_SetProperty(db.conn, db.project, 0, 9, "CFG")); }},
        {"Q7DB_SetProjectModified", -1,
         [&] { return intptr_t(Q7DB_SetProjectModified(db.conn, db.project)); }},
        {"Q7DB_CanCreateProgram", -1,
         [&] { return intptr_t(Q7DB_CanCreateProgram(db.conn, db.project, Q7DB_LANG_FBD, 1, 0, "Main")); }},
        {"Q7DB_FindGroup", 0, [&] { return Q7DB_FindGroup(db.conn, db.project, "(Global)"); }},
        {"Q7DB_GetSCState", -1, [&] { return intptr_t(Q7DB_GetSCState(db.conn, db.project, global)); }},
        {"Q7DB_FindVar", 0, [&] { return Q7DB_FindVar(db.conn, db.project, "Flag", -1, 0, 0); }},
        {"Q7DB_FindVarInGroup", 0, [&] { return Q7DB_FindVarInGroup(db.conn, db.project, global, "Flag"); }},
        {"Q7DB_GetVarGroup", 0, [&] { return Q7DB_GetVarGroup(db.conn, db.project, flag); }},
        {"Q7DB_GetVarDesc", 0,
         [&] {
             return intptr_t(
                 Q7DB_GetVarDesc(db.conn, db.project, global, flag, nullptr, nullptr, nullptr, nullptr));
         }},
        {"Q7DB_GetTypeDesc", 0,
         [&] { return intptr_t(Q7DB_GetTypeDesc(db.conn, db.project, boolType, 0) != nullptr); }},
        {"Q7DB_FindType", 0, [&] { return Q7DB_FindType(db.conn, db.project, "BOOL"); }},
        {"Q7DB_SelectVar", 0,
         [&] { return intptr_t(Q7DB_SelectVar(db.conn, db.project, "", &request, nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // One failure is scripted and two calls follow. The first must use it up and the second
        // must succeed, which also keeps the script from reaching the next case.
        ASSERT_EQ(Q7DBSTANDIN_FailCall(c.function, nullptr, 1), 1);
        EXPECT_EQ(c.call(), c.failure);
        EXPECT_NE(c.call(), c.failure);
    }
}

TEST_F(ControlTest, CreateCallsFailOnDemandAndCreateNothing) {
    Session db(Folder(), "MyPrjWizrd");
    const Q7DB_HOBJECT global = Q7DB_FindGroup(db.conn, db.project, "(Global)");
    const Q7DB_HOBJECT type = Q7DB_FindType(db.conn, db.project, "INT");
    ASSERT_EQ(Q7DBSTANDIN_FailCall("Q7DB_CreateVar", nullptr, 1), 1);
    ASSERT_EQ(Q7DBSTANDIN_FailCall("Q7DB_CreateProgram", nullptr, 1), 1);
    EXPECT_EQ(Q7DB_CreateVar(db.conn, db.project, global, -1, type, 0, 0, 0, "Counter"), 0);
    EXPECT_EQ(Q7DB_CreateProgram(db.conn, db.project, Q7DB_LANG_FBD, 1, 0, "Main"), 0);
    EXPECT_EQ(Q7DBSTANDIN_FindVar(Folder(), nullptr, "Counter"), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetPrograms(Folder()), "");
}

TEST_F(ControlTest, FailuresCanBeLimitedToOneClient) {
    // The second argument limits the failure to connections with that client name, where the other
    // tests pass null to hit whoever calls. The -1 keeps it in force until it is cleared.
    ASSERT_EQ(Q7DBSTANDIN_FailCall("Q7DB_Connect", "PACIO", -1), 1);
    ASSERT_EQ(Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "MyPrjWizrd", -1), 1);
    // Repeated to show that the failure does not wear off.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Q7DB_Connect(0, 2024, 0, 0, "PACIO"), 0);
    // DDK is named by neither script and opens normally. The wizard is named for OpenProject
    // alone, so it gets a connection but no project.
    Session ddk(Folder(), "DDK");
    Session wizard(Folder(), "MyPrjWizrd");
    EXPECT_NE(ddk.project, 0);
    EXPECT_NE(wizard.conn, 0);
    EXPECT_EQ(wizard.project, 0);

    Q7DBSTANDIN_ClearFailures();
    // The same client name that was refused three times above now connects, so the clearing also
    // ends failures without a limit.
    Session pacio(Folder(), "PACIO", 0, 2024);
    EXPECT_NE(pacio.project, 0);
}

TEST_F(ControlTest, OnlyFunctionsWithAResultCanBeMadeToFail) {
    // The first three exist but return nothing that could report a failure. The others match no
    // function, and q7db_connect shows that names are compared with case.
    for (const char* name : {"Q7DB_Disconnect", "Q7DB_CloseProject", "Q7DB_RealeaseSerBuffer", "Q7DB_Nothing",
                             "q7db_connect", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Q7DBSTANDIN_FailCall(name, nullptr, -1), 0);
    }
    EXPECT_EQ(Q7DBSTANDIN_FailCall(nullptr, nullptr, -1), 0);
    // Connecting and opening still work, so the refused names, the lower-case one among them, left
    // no failure behind.
    Session db(Folder());
    EXPECT_NE(db.project, 0);
}

// Scripts failures by property number instead of by function, so one property can fail while
// others on the same object go on working.
TEST_F(ControlTest, APropertyNumberFailsOnItsOwn) {
    Session db(Folder(), "MyPrjWizrd");
    Q7DBSTANDIN_FailProperty(9, 1);
    EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 9, "CFG"), -1);
    // Property 1 is written between the failure and the retry of property 9. It must succeed.
    EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 1, "10000"), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetProjectProperty(Folder(), 9), nullptr);
    EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 9, "CFG"), 0);

    // Without a limit the failure covers reading as well as writing, which the loop checks twice.
    Q7DBSTANDIN_FailProperty(1, -1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Q7DB_GetProperty(db.conn, db.project, db.project, 1), nullptr);
        EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 1, "5"), -1);
    }
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, db.project, 9), "CFG");
    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(Folder(), 1), "10000");
}

// Plays three selections, one picked, one cancelled by script and one with no script left, then
// reads back what the caller asked for in each.
TEST_F(ControlTest, SelectVarAnswersAsScriptedAndRecordsEachRequest) {
    Session db(Folder());
    const Q7DB_HOBJECT boolType = Q7DB_FindType(db.conn, db.project, "BOOL");
    // Answers are taken in the order they were queued: the first selection picks Pump_On, the
    // second is cancelled.
    Q7DBSTANDIN_ScriptSelectVar(1, "Pump_On");
    Q7DBSTANDIN_ScriptSelectVar(0, nullptr);

    // The values are all different, apart from the zero group, so that a mix-up of fields shows
    // when the request is read back below.
    const Q7DB_SELECTVAR_REQUEST pick{0, boolType, 4711, 12, -3, 0x204A};
    int result = 0;
    ASSERT_EQ(Q7DB_SelectVar(db.conn, db.project, "???", &pick, &result), 1);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Q7DB_GetSerBuffer(db.conn), "Pump_On");
    // Another call on the same connection is made on purpose between the two reads. The picked
    // name must survive it, because the caller may look things up before it takes the text.
    EXPECT_NE(Q7DB_FindGroup(db.conn, db.project, "(Global)"), 0);
    EXPECT_STREQ(Q7DB_GetSerBuffer(db.conn), "Pump_On"); // kept until released
    Q7DB_RealeaseSerBuffer(db.conn);
    EXPECT_EQ(Q7DB_GetSerBuffer(db.conn), nullptr);

    const Q7DB_SELECTVAR_REQUEST declare{7, 0, 4711, 0, 0, 0x9A};
    EXPECT_EQ(Q7DB_SelectVar(db.conn, db.project, "NewSym", &declare, &result), 0); // scripted cancel
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Q7DB_SelectVar(db.conn, db.project, nullptr, &declare, nullptr), 0); // no script left: cancel
    // Neither cancelled selection may put a text into the buffer, which was emptied by the release
    // above.
    EXPECT_EQ(Q7DB_GetSerBuffer(db.conn), nullptr);
    EXPECT_EQ(Q7DB_SelectVar(db.conn, db.project, "X", nullptr, &result), 0); // no request: not shown

    // Four calls were made, but the one without a request is not recorded, so the count is 3.
    ASSERT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 3);
    Q7DB_SELECTVAR_REQUEST seen{};
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(0, &seen), "???");
    EXPECT_EQ(seen.group, 0);
    EXPECT_EQ(seen.type, boolType);
    EXPECT_EQ(seen.hWndParent, 4711);
    EXPECT_EQ(seen.x, 12);
    EXPECT_EQ(seen.y, -3);
    EXPECT_EQ(seen.flags, 0x204A);
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(1, &seen), "NewSym");
    EXPECT_EQ(seen.group, 7);
    EXPECT_EQ(seen.flags, 0x9A);
    // The third call passed null as its current text, and that is recorded as an empty one. Null
    // is kept for an index past the end, as the next line shows.
    EXPECT_STREQ(Q7DBSTANDIN_GetSelectVarRequest(2, nullptr), "");
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarRequest(3, &seen), nullptr);
}

// Compares the whole log with a text written out by hand, so a change to the format of a single
// argument kind fails here.
TEST_F(ControlTest, TheCallLogHasOneLinePerCallWithArgumentsAndResults) {
    // The value holds a quote, a backslash and a line break. They must be escaped in the log, or
    // one call would spread over several lines.
    ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(Folder(), 9, "A\"B\\C\r\n"), 1);
    const Q7DB_HCONN c = Q7DB_Connect(0, 2024, 0, 0, "PACIO");
    const Q7DB_HPROJECT p = Q7DB_OpenProject(c, Folder());
    Q7DB_GetProperty(c, p, 0, 9);
    Q7DB_GetProperty(c, p, 0, 23);
    int type = 0;
    // One output pointer is given and three are left null, so that both spellings, ptr and null,
    // occur in the log. Pointers are not logged as addresses, which would differ from run to run.
    Q7DB_GetVarDesc(c, p, 0, 5, &type, nullptr, nullptr, nullptr);
    const Q7DB_SELECTVAR_REQUEST request{1, 2, 3, 4, 5, 6};
    Q7DB_SelectVar(c, p, "cur", &request, nullptr);
    Q7DB_CloseProject(c, p);
    Q7DB_Disconnect(c);
    // The connection is gone by now, so the client name can no longer be found. The call is still
    // logged, with a question mark in its place.
    Q7DB_FindGroup(c, p, "(Global)");

    const std::string C = std::to_string(c);
    const std::string P = std::to_string(p);
    // Each line starts with the client name, and the result follows an arrow. The two calls
    // without a result have no arrow, and the request is written out field by field in braces.
    const std::string expected =
        "PACIO: Q7DB_Connect(0, 2024, 0, 0, \"PACIO\") -> " + C + "\n" + "PACIO: Q7DB_OpenProject(" + C +
        ", \"" + m_folder.Path() + "\") -> " + P + "\n" + "PACIO: Q7DB_GetProperty(" + C + ", " + P +
        ", 0, 9) -> \"A\\\"B\\\\C\\r\\n\"\n" + "PACIO: Q7DB_GetProperty(" + C + ", " + P +
        ", 0, 23) -> null\n" + "PACIO: Q7DB_GetVarDesc(" + C + ", " + P +
        ", 0, 5, ptr, null, null, null) -> 0\n" + "PACIO: Q7DB_SelectVar(" + C + ", " + P +
        ", \"cur\", {1, 2, 3, 4, 5, 6}, null) -> 0\n" + "PACIO: Q7DB_CloseProject(" + C + ", " + P + ")\n" +
        "PACIO: Q7DB_Disconnect(" + C + ")\n" + "?: Q7DB_FindGroup(" + C + ", " + P +
        ", \"(Global)\") -> 0\n";
    EXPECT_EQ(Q7DBSTANDIN_GetCallLog(), expected);
    ASSERT_EQ(Q7DBSTANDIN_GetCallCount(), 9);
    // The index starts at 0, so 7 is the eighth call and 9 is past the end. A single entry comes
    // without the line break it has in the full log.
    EXPECT_EQ(Q7DBSTANDIN_GetCall(7), "PACIO: Q7DB_Disconnect(" + C + ")");
    EXPECT_EQ(Q7DBSTANDIN_GetCall(9), nullptr);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_GetProperty", nullptr), 2);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_GetProperty", "PACIO"), 2);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_GetProperty", "DDK"), 0);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_FindGroup", "?"), 1);
    Q7DBSTANDIN_ClearCallLog();
    EXPECT_EQ(Q7DBSTANDIN_GetCallCount(), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetCallLog(), "");
}

TEST_F(ControlTest, FailedCallsAreLoggedWithTheirFailureValue) {
    Q7DBSTANDIN_FailCall("Q7DB_Connect", "DDK", 1);
    EXPECT_EQ(Q7DB_Connect(0, 0, 0, 0, "DDK"), 0);
    // No connection came about, yet the line carries DDK: the name comes from the call's own
    // argument.
    EXPECT_STREQ(Q7DBSTANDIN_GetCall(0), "DDK: Q7DB_Connect(0, 0, 0, 0, \"DDK\") -> 0");
}

std::vector<std::string> g_received;

void RecordPost(intptr_t hWnd, unsigned int message, intptr_t wParam, intptr_t lParam) {
    g_received.push_back(std::to_string(hWnd) + " " + std::to_string(message) + " " + std::to_string(wParam) +
                         " " + std::to_string(lParam));
    // A receiver may call the database at once.
    Q7DBSTANDIN_GetConnectionCount(nullptr);
}

// Sets up five connections of which one qualifies for the first event, each of the others lacking
// one condition.
TEST_F(ControlTest, ProjectEventsReachTheWindowsOfConnectionsWithTheProjectOpen) {
    g_received.clear();
    Q7DBSTANDIN_SetPostHook(&RecordPost);
    TempFolder other;
    ASSERT_EQ(Q7DBSTANDIN_CreateProject(other.c_str()), 1);

    // The message number 0x1E0A is 7690 in the texts below. The next session has a window but
    // message 0, the one after it has neither, and the fourth has both but another project.
    Session editor(Folder(), "PACIO_Event", 501, 0x1E0A);
    Session windowOnly(Folder(), "NoMessage", 502, 0);
    Session plain(Folder(), "DDK");
    Session elsewhere(other.Path(), "PACIO_Event", 503, 0x1E0A);
    const Q7DB_HCONN idle = Q7DB_Connect(504, 0x1E0A, 0, 0, "PACIO_Event"); // no project open

    // The added slash must still lead to the same project. The result counts the connections
    // reached, which is the editor alone.
    EXPECT_EQ(Q7DBSTANDIN_PostProjectEvent((m_folder.Path() + "/").c_str(), 9, 0), 1);
    EXPECT_EQ(g_received, std::vector<std::string>{"501 7690 9 0"});
    EXPECT_STREQ(Q7DBSTANDIN_GetPostLog(), "PACIO_Event\t501\t7690\t9\t0\n");

    editor.Close();
    // Two sessions still have this project open, but neither gave both a window and a message, so
    // nobody is left to reach.
    EXPECT_EQ(Q7DBSTANDIN_PostProjectEvent(Folder(), 1, 2), 0);
    EXPECT_EQ(g_received.size(), 1u);

    Q7DBSTANDIN_SetPostHook(nullptr);
    EXPECT_EQ(Q7DBSTANDIN_PostProjectEvent(other.c_str(), 3, 4), 1); // recorded, nobody to deliver to
    EXPECT_EQ(g_received.size(), 1u);
    // Three events gave two lines. The second reached nobody and is therefore not in the log,
    // while the third is there without a hook.
    EXPECT_STREQ(Q7DBSTANDIN_GetPostLog(), "PACIO_Event\t501\t7690\t9\t0\nPACIO_Event\t503\t7690\t3\t4\n");
    Q7DBSTANDIN_ClearPostLog();
    EXPECT_STREQ(Q7DBSTANDIN_GetPostLog(), "");
    Q7DB_Disconnect(idle);
}

// Fills the kinds of state a reset must clear, then checks them one by one. The stored property is
// the one thing that has to be there afterwards.
TEST_F(ControlTest, ResetDropsConnectionsScriptsAndRecordsButKeepsTheProjects) {
    const Q7DB_HCONN c = Q7DB_Connect(0, 0, 0, 0, "DDK");
    const Q7DB_HPROJECT p = Q7DB_OpenProject(c, Folder());
    ASSERT_EQ(Q7DB_SetProperty(c, p, p, 9, "KEPT"), 0);
    Q7DBSTANDIN_ScriptSelectVar(1, "X");
    Q7DBSTANDIN_FailCall("Q7DB_FindType", nullptr, -1);

    Q7DBSTANDIN_Reset();
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount(nullptr), 0);
    // This has to be read before the next Q7DB call, since each such call adds to the log again.
    EXPECT_EQ(Q7DBSTANDIN_GetCallCount(), 0);
    EXPECT_EQ(Q7DB_GetProperty(c, p, 0, 9), nullptr);
    Q7DB_CloseProject(c, p); // harmless on a dropped handle
    Q7DB_Disconnect(c);

    Session db(Folder());
    // The failure scripted for FindType had no limit, so a lookup that works shows that the reset
    // removed it.
    EXPECT_NE(Q7DB_FindType(db.conn, db.project, "BOOL"), 0);
    const Q7DB_SELECTVAR_REQUEST request{};
    // The queued answer X is gone too. The selection counts as cancelled, and being the only one
    // recorded since the reset it gives the count of 1 below.
    EXPECT_EQ(Q7DB_SelectVar(db.conn, db.project, "", &request, nullptr), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, 0, 9), "KEPT");
}

TEST_F(ControlTest, AReturnedTextOutlivesCallsOnOtherConnections) {
    ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(Folder(), 9, "NINE"), 1);
    Session a(Folder());
    Session b(Folder());
    // The pointer is held, not copied, while the other connection returns a text of its own. One
    // buffer shared by the connections would turn NINE into REAL.
    const char* nine = Q7DB_GetProperty(a.conn, a.project, 0, 9);
    ASSERT_NE(nine, nullptr);
    EXPECT_STREQ(Q7DB_GetTypeDesc(b.conn, b.project, Q7DB_FindType(b.conn, b.project, "REAL"), 0), "REAL");
    EXPECT_STREQ(nine, "NINE");
}

} // namespace
