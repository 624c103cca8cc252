// Projects as files: creation, opening, persistence, properties, programs, and the handles of the
// connections that open them.
#include <filesystem>
#include <fstream>
#include <string>

#include "StandinFixture.h"
#include "platform/Module.h"
#include "platform/Process.h"

namespace {

using ProjectTest = StandinTest;

// The fixture's folder already holds a project, so the create below meets an existing one. The
// stored property shows whether it was left alone.
TEST_F(ProjectTest, CreateProjectNeedsAnExistingFolderAndNeverReplacesAProject) {
    ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(Folder(), 9, "KEEP"), 1);
    EXPECT_EQ(Q7DBSTANDIN_CreateProject(Folder()), 0);
    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(Folder(), 9), "KEEP");

    // Two levels are missing, so a create that made the folders on its own would show in the check
    // that follows.
    const std::string missing = m_folder.Path() + "/missing/deeper";
    EXPECT_EQ(Q7DBSTANDIN_CreateProject(missing.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.Path() + "/appli.q7p"));
}

// Tries folders that lack a usable project for different reasons and checks that no open project
// is left over from the attempts.
TEST_F(ProjectTest, OpenProjectFailsWithoutAProjectFile) {
    const std::string empty = m_folder.Path() + "/empty";
    const std::string foreign = m_folder.Path() + "/foreign";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(foreign);
    // The file has the right name but the wrong content. Looking for the file alone would take
    // this folder for a project.
    std::ofstream(foreign + "/appli.q7p") << "not a database at all";

    const Q7DB_HCONN conn = Q7DB_Connect(0, 0, 0, 0, "DDK");
    ASSERT_NE(conn, 0);
    for (const std::string& folder : {empty, foreign, m_folder.Path() + "/missing", std::string()}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Q7DB_OpenProject(conn, folder.c_str()), 0);
    }
    EXPECT_EQ(Q7DB_OpenProject(conn, nullptr), 0);
    // HasProject agrees with OpenProject: the folder with the unusable file does not count as
    // having a project.
    EXPECT_EQ(Q7DBSTANDIN_HasProject(foreign.c_str()), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount(nullptr), 0);
    Q7DB_Disconnect(conn);
}

TEST_F(ProjectTest, FolderSpellingsWithBackslashesAndTrailingSeparatorsOpenTheSameProject) {
    ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(Folder(), 9, "CFG"), 1);
    std::string windows = m_folder.Path();
    for (char& c : windows)
        if (c == '/') c = '\\';
    // Three spellings of one folder: a trailing slash, backslashes with a trailing backslash, and
    // backslashes alone. Reading the property back shows that the same project was opened, not
    // just some project.
    for (const std::string& folder : {m_folder.Path() + "/", windows + "\\", windows}) {
        SCOPED_TRACE(folder);
        Session db(folder);
        ASSERT_NE(db.project, 0);
        EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 9), "CFG");
    }
}

TEST_F(ProjectTest, EverythingWrittenSurvivesCloseResetAndReopen) {
    // Kept outside the block because the variable's handle is compared again after the reopen. It
    // must be the same number, not just the same name.
    Q7DB_HOBJECT speed = 0;
    {
        // The block ends this session before the reset, so what is read afterwards does not come
        // from a connection that is still open.
        Session db(Folder(), "MyPrjWizrd");
        ASSERT_NE(db.project, 0);
        EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 9, "PAC_1.0"), 0);
        EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 1, "10000"), 0);
        EXPECT_NE(Q7DB_CreateProgram(db.conn, db.project, Q7DB_LANG_ST, 1, 0, "Main"), 0);
        const Q7DB_HOBJECT global = Q7DB_FindGroup(db.conn, db.project, "(Global)");
        speed = Q7DB_CreateVar(db.conn, db.project, global, -1, Q7DB_FindType(db.conn, db.project, "REAL"), 0,
                               0, 0, "Speed");
        ASSERT_NE(speed, 0);
        EXPECT_EQ(Q7DB_SetProjectModified(db.conn, db.project), 0);
    }
    Q7DBSTANDIN_Reset();

    Session db(Folder());
    ASSERT_NE(db.project, 0);
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 9), "PAC_1.0");
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 1), "10000");
    EXPECT_EQ(Q7DB_FindVar(db.conn, db.project, "Speed", -1, 0, 0), speed);
    // One line per program: its name, the language as a number, 2 for Q7DB_LANG_ST, and the two
    // numbers given on creation.
    EXPECT_STREQ(Q7DBSTANDIN_GetPrograms(Folder()), "Main\t2\t1\t0\n");
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(Folder()), 1);
}

// Two clients work on one folder at the same time, as a writer and a reader with their own
// handles.
TEST_F(ProjectTest, TwoConnectionsOnOneFolderSeeEachOthersChangesAtOnce) {
    Session writer(Folder(), "MyPrjWizrd");
    Session reader(Folder(), "PACIO_Event", 77, 0x1E0A);
    ASSERT_NE(writer.project, 0);
    ASSERT_NE(reader.project, 0);
    // Reading before the write matters: a reader that remembered the missing value would still
    // answer null at the end.
    EXPECT_EQ(Q7DB_GetProperty(reader.conn, reader.project, Q7DB_PROJECT_OBJECT, 9), nullptr);
    ASSERT_EQ(Q7DB_SetProperty(writer.conn, writer.project, writer.project, 9, "NEW"), 0);
    EXPECT_STREQ(Q7DB_GetProperty(reader.conn, reader.project, Q7DB_PROJECT_OBJECT, 9), "NEW");
}

// The object argument can be 0 or the project's own handle, and both must lead to one set of
// properties. The test writes with one and reads with the other.
TEST_F(ProjectTest, ProjectPropertiesAreAddressedByZeroOrTheProjectHandle) {
    Session db(Folder());
    ASSERT_NE(db.project, 0);
    EXPECT_EQ(Q7DB_GetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 23), nullptr);
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 23, "2"), 0);
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, db.project, 23), "2");

    // An empty text is a value of its own; only a null text removes the property.
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 24, ""), 0);
    // The pointer is checked before the text, because an empty value and a missing one differ only
    // in whether it is null.
    const char* empty = Q7DB_GetProperty(db.conn, db.project, db.project, 24);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 24, nullptr), 0);
    EXPECT_EQ(Q7DB_GetProperty(db.conn, db.project, db.project, 24), nullptr);

    // Texts with quotes and SQL in them are stored as they are.
    const char* nasty = "x'); DROP TABLE properties; --\"";
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 14, nasty), 0);
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, db.project, 14), nasty);
    // Property 23 was written before the text with SQL in it. Finding it unchanged shows that the
    // other properties are still there.
    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(Folder(), 23), "2");
}

// The property number alone does not identify a value. Number 3 is set on a variable and must stay
// unset on the project.
TEST_F(ProjectTest, VariablePropertiesAreKeptApartFromProjectProperties) {
    const int tank = Q7DBSTANDIN_AddVar(Folder(), "(Global)", "Tank", "INT", 12, 0);
    ASSERT_NE(tank, 0);
    Session db(Folder());
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, tank, 3, "3,4"), 0);
    EXPECT_STREQ(Q7DB_GetProperty(db.conn, db.project, tank, 3), "3,4");
    EXPECT_EQ(Q7DB_GetProperty(db.conn, db.project, Q7DB_PROJECT_OBJECT, 3), nullptr);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarProperty(Folder(), tank, 3), "3,4");

    // Groups and types carry no properties.
    const Q7DB_HOBJECT global = Q7DB_FindGroup(db.conn, db.project, "(Global)");
    // A group handle is valid but is refused with -1, and so is a number that belongs to no
    // object.
    EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, global, 3, "1"), -1);
    EXPECT_EQ(Q7DB_GetProperty(db.conn, db.project, global, 3), nullptr);
    EXPECT_EQ(Q7DB_SetProperty(db.conn, db.project, 999999, 3, "1"), -1);
}

TEST_F(ProjectTest, ProgramsAreCheckedBeforeTheyAreCreated) {
    // The answers are 0 for a program that can be created, 1 for an unknown language, 2 for a name
    // that is not allowed and 3, checked after the loop, for one already taken.
    struct Case {
        int language;
        const char* name;
        int answer;
    };
    // Main passes for four languages in turn because the check creates nothing. The unknown
    // languages come with a good name and the bad names with a good language, so each row has one
    // reason to be refused.
    const Case cases[] = {
        {Q7DB_LANG_FBD, "Main", 0},
        {Q7DB_LANG_ST, "Main", 0},
        {Q7DB_LANG_LD, "Main", 0},
        {Q7DB_LANG_SFC, "Main", 0},
        {3, "Main", 1},
        {0, "Main", 1},
        {Q7DB_LANG_FBD, "", 2},
        {Q7DB_LANG_FBD, "1st", 2},
        {Q7DB_LANG_FBD, nullptr, 2},
    };
    Session db(Folder(), "MyPrjWizrd");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + (c.name ? c.name : "null"));
        EXPECT_EQ(Q7DB_CanCreateProgram(db.conn, db.project, c.language, 1, 0, c.name), c.answer);
    }
    ASSERT_NE(Q7DB_CreateProgram(db.conn, db.project, Q7DB_LANG_LD, 1, 0, "Main"), 0);
    // Main and MAIN count as the same name, and the other language makes no difference.
    EXPECT_EQ(Q7DB_CanCreateProgram(db.conn, db.project, Q7DB_LANG_FBD, 1, 0, "MAIN"), 3);
    // Creating applies the same rules by itself, so a caller that skips the check still gets 0 and
    // no program.
    EXPECT_EQ(Q7DB_CreateProgram(db.conn, db.project, Q7DB_LANG_FBD, 1, 0, "main"), 0);
    EXPECT_EQ(Q7DB_CreateProgram(db.conn, db.project, 3, 1, 0, "Other"), 0);
    // Just the first create left a program. Its language, Q7DB_LANG_LD, is listed as 8.
    EXPECT_STREQ(Q7DBSTANDIN_GetPrograms(Folder()), "Main\t8\t1\t0\n");
}

TEST_F(ProjectTest, TheModifiedMarkIsSetOnlyWhenAskedFor) {
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(Folder()), 0);
    Session db(Folder());
    // Writing a property changes the project but leaves the mark at 0. A client that wants it set
    // has to ask for it, as two lines further down.
    ASSERT_EQ(Q7DB_SetProperty(db.conn, db.project, db.project, 9, "X"), 0);
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(Folder()), 0);
    EXPECT_EQ(Q7DB_SetProjectModified(db.conn, db.project), 0);
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(Folder()), 1);
    EXPECT_EQ(Q7DBSTANDIN_SetProjectModified(Folder(), 0), 1);
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified(Folder()), 0);
    EXPECT_EQ(Q7DB_SetProjectModified(db.conn, 0), -1);
    // A folder without a project answers -1, so that it is not taken for an unmodified one, which
    // answers 0.
    EXPECT_EQ(Q7DBSTANDIN_IsProjectModified((m_folder.Path() + "/none").c_str()), -1);
}

TEST_F(ProjectTest, AProjectHandleWorksOnlyOnItsOwnConnectionWhileOpen) {
    Session a(Folder());
    Session b(Folder());
    ASSERT_EQ(Q7DB_SetProperty(a.conn, a.project, a.project, 9, "A"), 0);
    // Both connections have the same folder open, yet the handle of one means nothing on the
    // other. The lookup fails although the project and its property exist.
    EXPECT_EQ(Q7DB_GetProperty(b.conn, a.project, Q7DB_PROJECT_OBJECT, 9), nullptr);
    EXPECT_EQ(Q7DB_FindGroup(b.conn, a.project, "(Global)"), 0);

    Q7DB_CloseProject(a.conn, a.project);
    EXPECT_EQ(Q7DB_GetProperty(a.conn, a.project, Q7DB_PROJECT_OBJECT, 9), nullptr);
    // The handle was closed above by a direct call, so the session is told that it no longer holds
    // one.
    a.project = 0;
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount(nullptr), 1);
}

// The same folder is opened twice on one connection, which gives two open projects. One disconnect
// has to close both.
TEST_F(ProjectTest, DisconnectClosesTheProjectsOfTheConnection) {
    const Q7DB_HCONN conn = Q7DB_Connect(0, 0, 0, 0, "DDK");
    ASSERT_NE(Q7DB_OpenProject(conn, Folder()), 0);
    ASSERT_NE(Q7DB_OpenProject(conn, Folder()), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount("DDK"), 2);
    Q7DB_Disconnect(conn);
    EXPECT_EQ(Q7DBSTANDIN_GetOpenProjectCount(nullptr), 0);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    EXPECT_EQ(Q7DB_FindGroup(conn, 0, "(Global)"), 0);
}

// The name is required because failures, counts and the log tell clients apart by it. Null and an
// empty text are both refused with 0.
TEST_F(ProjectTest, ConnectNeedsAClientNameAndRecordsWindowAndMessage) {
    EXPECT_EQ(Q7DB_Connect(0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(Q7DB_Connect(0, 0, 0, 0, ""), 0);
    Session db(Folder(), "PACIO_Event", 4242, 0x1E0A);
    ASSERT_NE(db.conn, 0);
    // The listing shows the window as given and the message in decimal: 0x1E0A is 7690.
    EXPECT_EQ(std::string(Q7DBSTANDIN_GetConnections()),
              std::to_string(db.conn) + "\tPACIO_Event\t4242\t7690\t1\n");
}

// Runs the tool as a process of its own, so its work is visible here only through the files it
// leaves.
TEST(MakeProjectTool, GivesAFolderAProjectAndLeavesAnExistingOneAlone) {
    TempFolder folder;
    // The first run creates the project and the second finds it there. Both must exit with 0, so
    // the tool can be run again without a check beforehand.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto tool = platform::Process::Start(Q7DB_MAKE_PROJECT, {folder.Path()}, "");
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->Wait(30000));
        EXPECT_EQ(tool->ExitCode(), 0);
        EXPECT_EQ(Q7DBSTANDIN_HasProject(folder.c_str()), 1);
        if (run == 0) {
            // Written between the two runs, so a second run that made a new project would lose it.
            ASSERT_EQ(Q7DBSTANDIN_SetProjectProperty(folder.c_str(), 9, "KEEP"), 1);
        }
    }
    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(folder.c_str(), 9), "KEEP");

    auto tool = platform::Process::Start(Q7DB_MAKE_PROJECT, {folder.Path() + "/missing"}, "");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->Wait(30000));
    // A missing folder is reported through the exit code and is not created by the tool.
    EXPECT_EQ(tool->ExitCode(), 1);
}

// The plug-ins load the library from the stage by full path; they must reach the very state that the
// tests set up and inspect through the linked library.
TEST(StagedLibrary, LoadedByFullPathSharesTheTestsState) {
    auto library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Q7DBSrv.so");
    ASSERT_NE(library, nullptr);
    // Equal addresses mean that the loader returned the library already linked into the test and
    // not a second copy. A copy would have its own connections, scripts and logs, and what a test
    // set up would not reach the plug-ins.
    EXPECT_EQ(library->Resolve("Q7DB_Connect"), reinterpret_cast<void*>(&Q7DB_Connect));
    EXPECT_EQ(library->Resolve("Q7DBSTANDIN_Reset"), reinterpret_cast<void*>(&Q7DBSTANDIN_Reset));
}

} // namespace
