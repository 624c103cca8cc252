// The project check of published variables, through the export against projects in the database
// stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "OpcUaPlugin.h"
#include "OpcUaTestTexts.h"
#include "host_standin/db/Q7DBStandin.h"

namespace {

// A node is one line of text: a type digit, a tab and the id, then optional tab-separated
// KEY=value fields. Bus(7) gives type 1 with id 7; servers, folders and variables use 2, 3 and 4.
std::string Bus(int id) {
    return "1\t" + std::to_string(id);
}
std::string Server(int id) {
    return "2\t" + std::to_string(id);
}
std::string Folder(int id, const std::string& name) {
    return "3\t" + std::to_string(id) + "\tGRP_NAME=" + name;
}
// The defaults describe an ordinary variable: with an empty node name the symbol serves as the
// name in the duplicate check, and characteristic "0" asks for no particular data type.
std::string Var(int id, const std::string& symbol, const std::string& nodeName = "",
                const std::string& characteristic = "0") {
    return "4\t" + std::to_string(id) + "\tNAME=" + symbol + "\tNodeName=" + nodeName +
           "\tCharacteristic=" + characteristic;
}
// The lines carry no parent id, so their order gives the hierarchy: a folder or variable belongs
// to the bus most recently listed above it. CR LF goes between lines, with none after the last.
std::string Tree(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}
// One message line of the bus with that id.
std::string Line(int busId, const std::string& message) {
    // Line(7, "x") gives "[[OPC_UA_Server2]: (7): x" and Line(0, "x") gives "[x", each followed by
    // CR LF. The first bracket is part of the expected text in both forms.
    return (busId ? "[[OPC_UA_Server2]: (" + std::to_string(busId) + "): " : "[") + message + "\r\n";
}

// Gives each test a newly built project in a temporary folder, while one loaded plug-in serves the
// whole suite. Whatever a test sets in the plug-in therefore outlives it, and SetUp has to set the
// project path again each time.
class OpcUaCheckTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_plugin = StagedOpcUa(); }
    // Releases the plug-in while the test program is still running normally, not during the
    // destruction of static objects.
    static void TearDownTestSuite() { s_plugin.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_plugin->Loaded());
        Q7DBSTANDIN_Reset();
        // The process id keeps test programs running at the same time out of each other's folders.
        m_folder = std::filesystem::temp_directory_path() / ("opcua_check_" + std::to_string(::getpid()));
        // A folder left behind by an interrupted run with the same process id is removed first; a
        // path that does not exist is no error for remove_all.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // The pointer refers to m_folder's own text, so it stays valid only while m_folder is not
        // changed.
        const char* f = m_folder.c_str();
        ASSERT_EQ(Q7DBSTANDIN_CreateProject(f), 1);
        // The structure type and the groups come first because the variables below use them: Tank
        // is of type TANK_T and Speed lies in Grp1.
        Q7DBSTANDIN_AddStructType(f, "TANK_T");
        Q7DBSTANDIN_AddStructMember(f, "TANK_T", "Level", "USINT", 0, 0);
        Q7DBSTANDIN_AddGroup(f, "Grp1");
        // Grp2 stays without variables, so 'Grp2/Speed' fails inside an existing group, whereas
        // 'Nogroup/Speed' names a group that was not added.
        Q7DBSTANDIN_AddGroup(f, "Grp2");
        // The element type is deduced from the first entry, which is why that one spells out
        // std::tuple and the others need only braces. The last number is the array dimension, 0
        // for a single variable: Tank[2] and Arr[9] in the tests lie within 4 and 10.
        for (const auto& [group, name, type, dimension] : {std::tuple{"(Global)", "Motor1", "BOOL", 0},
                                                           {"(Global)", "Status", "USINT", 0},
                                                           {"(Global)", "Sessions", "UDINT", 0},
                                                           {"(Global)", "Count", "UINT", 0},
                                                           {"(Global)", "Total", "DINT", 0},
                                                           {"(Global)", "Tank", "TANK_T", 4},
                                                           {"(Global)", "Arr", "USINT", 10},
                                                           {"(Retain)", "Kept", "USINT", 0},
                                                           {"Grp1", "Speed", "INT", 0}})
            ASSERT_NE(Q7DBSTANDIN_AddVar(f, group, name, type, dimension, 0), 0) << name;
        SetProjectPath(m_folder.string());
    }
    void TearDown() override {
        Q7DBSTANDIN_Reset();
        std::error_code ignored;
        // The overload with an error code does not throw when the folder cannot be removed, so a
        // failed clean-up does not fail the test.
        std::filesystem::remove_all(m_folder, ignored);
    }

    static void SetProjectPath(const std::string& path) {
        s_plugin->Call(SETPROJECTPATH, "", 0, path.c_str());
    }
    // The answer holds only the handled flag and the result; the texts are fetched afterwards with
    // Messages().
    static OpcUaPlugin::Answer CheckTree(const std::string& tree) {
        return s_plugin->Call(CHECKTREE, "", 0, tree.c_str());
    }
    // The tests compare this with the lines of the latest check alone, so messages must not pile
    // up from one check to the next.
    static std::string Messages() { return s_plugin->Text(GETMESSAGES); }

    std::filesystem::path m_folder;
    static std::unique_ptr<OpcUaPlugin> s_plugin;
};
std::unique_ptr<OpcUaPlugin> OpcUaCheckTest::s_plugin;

// Folder names and node names go into one list per bus. A variable that is unset or missing is
// refused before its name is recorded, so a later variable may use that name. A wrong data type
// comes after that point: 'Count' (UINT) with characteristic 1 is refused, yet its name is
// recorded, and the next variable with node name "Count" is reported as a duplicate.
TEST_F(OpcUaCheckTest, MessagesForEachKindOfProblem) {
    // Characteristic 1 needs USINT and 2 needs UDINT; the texts "Server Status" and "Used
    // Sessions" count as 1 and 2, " 2x" counts as 2, and 3 asks for no type. In the expected
    // messages the question marks are escaped because two of them before an apostrophe form a
    // trigraph in older C++ standards.
    const struct {
        const char* name;
        std::string tree;
        std::string messages;
    } cases[] = {
        {"a clean configuration",
         Tree({Bus(1), Server(2), Folder(3, "Pumps"), Var(4, "Motor1"), Var(5, "Status", "State", "1"),
               Var(6, "Sessions", "", "2"), Folder(7, "Tanks"), Var(8, "Kept", "", "1")}),
         ""},
        {"one missing variable", Tree({Bus(1), Server(2), Folder(3, "Pumps"), Var(4, "Pump9")}),
         Line(1, "***ERROR*** 'Pump9' The variable does not exist!")},
        {"duplicate folders, whose variables are still examined",
         Tree({Bus(1), Server(2), Folder(3, "Folder Name"), Var(4, "Nope1"), Folder(5, "Folder Name"),
               Var(6, "Nope2")}),
         Line(1, "***ERROR*** 'Nope1' The variable does not exist!") +
             Line(1, "***ERROR*** 'Folder Name' group name is duplicate.") +
             Line(1, "***ERROR*** 'Nope2' The variable does not exist!")},
        {"folder and node names share one list",
         Tree({Bus(1), Server(2), Folder(3, "Pumps"), Var(4, "Motor1", "Pumps")}),
         Line(1, "***ERROR*** 'Pumps' node name is duplicate. This name must be unique.")},
        {"names are compared with case", Tree({Bus(1), Server(2), Folder(3, "Pumps"), Folder(4, "pumps")}),
         ""},
        {"an empty folder name", Tree({Bus(1), Server(2), Folder(3, ""), Var(4, "Nope")}),
         Line(1, "***ERROR*** Group name cannot be empty.") +
             Line(1, "***ERROR*** 'Nope' The variable does not exist!")},
        {"variables without a symbol",
         Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "???"), Var(5, ""), "4\t6"}),
         Line(1, "***ERROR*** '?\?\?' The associated variable is not set.") +
             Line(1, "***ERROR*** '' The associated variable is not set.") +
             Line(1, "***ERROR*** '' The associated variable is not set.")},
        {"array elements, structure members, groups and the retain group",
         Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "Tank[2].Level"), Var(5, "Arr[3]", "", "1"),
               Var(6, "Kept"), Var(7, "Grp1/Speed"), Var(8, "Grp2/Speed"), Var(9, "Speed"),
               Var(10, "Nogroup/Speed"), Var(11, "Tank.Level", "Level", "1")}),
         Line(1, "***ERROR*** 'Grp2/Speed' The variable does not exist!") +
             Line(1, "***ERROR*** 'Speed' The variable does not exist!") +
             Line(1, "***ERROR*** 'Nogroup/Speed' The variable does not exist!") +
             Line(1, "***ERROR*** 'Tank.Level' data type is not USINT. The 'Server Status' characteristic "
                     "can only "
                     "accept USINT variables.")},
        {"characteristics need their data types; the node name is still recorded",
         Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "Count", "", "1"), Var(5, "Motor1", "Count"),
               Var(6, "Total", "", " 2x"), Var(7, "Status", "", "Used Sessions"),
               Var(8, "Sessions", "", "Server Status"), Var(9, "Count", "C2", "3")}),
         Line(
             1,
             "***ERROR*** 'Count' data type is not USINT. The 'Server Status' characteristic can only accept "
             "USINT variables.") +
             Line(1, "***ERROR*** 'Count' node name is duplicate. This name must be unique.") +
             Line(1,
                  "***ERROR*** 'Total' data type is not UDINT. The 'Used Sessions' characteristic can only "
                  "accept UDINT variables.") +
             Line(1,
                  "***ERROR*** 'Status' data type is not UDINT. The 'Used Sessions' characteristic can only "
                  "accept UDINT variables.") +
             Line(
                 1,
                 "***ERROR*** 'Sessions' data type is not USINT. The 'Server Status' characteristic can only "
                 "accept USINT variables.")},
        {"the same symbol twice without node names",
         Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "Motor1"), Var(5, "Motor1")}),
         Line(1, "***ERROR*** 'Motor1' node name is duplicate. This name must be unique.")},
        {"a refused variable records no name",
         Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "Nope", "X"), Var(5, "???", "X"),
               Var(6, "Motor1", "X")}),
         Line(1, "***ERROR*** 'Nope' The variable does not exist!") +
             Line(1, "***ERROR*** '?\?\?' The associated variable is not set.")},
        {"each bus checks its own names, with its own id",
         Tree({Bus(1), Server(2), Folder(3, "Pumps"), Var(4, "Motor1"), Bus(7), Server(8), Folder(9, "Pumps"),
               Var(10, "Motor1"), Folder(11, "Pumps")}),
         Line(7, "***ERROR*** 'Pumps' group name is duplicate.")},
        {"a bus with id 0 has no prefix", Tree({Bus(0), Server(2), Folder(3, "F"), Var(4, "Nope")}),
         Line(0, "***ERROR*** 'Nope' The variable does not exist!")},
    };
    // The cases share one plug-in and one project, so each also shows that the check before it
    // left no names or messages behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = CheckTree(c.tree);
        EXPECT_EQ(answer.handled, 1);
        // The result is 1 exactly when no message is expected; one message is enough for 0.
        EXPECT_EQ(answer.result, c.messages.empty() ? 1 : 0);
        // The whole text is compared, so the order counts too: messages come in the order of the
        // nodes in the tree.
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0) << "the check closes what it opened";
    }
}

// A bus without children has no variable to look up, but the project is still opened and closed
// once. The log is cleared first so that calls made during SetUp cannot enter the counts.
TEST_F(OpcUaCheckTest, ALoneBusOpensTheProjectAndPasses) {
    Q7DBSTANDIN_ClearCallLog();
    const auto answer = s_plugin->Call(CHECKNODE, Bus(1));
    EXPECT_EQ(answer.handled, 1);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Connect", "DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_OpenProject", "DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_CloseProject", "DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Disconnect", "DDK"), 1);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
}

// The same empty folder name and missing variable that give errors within a tree pass here,
// because the rules run from a bus and not from a node checked alone.
TEST_F(OpcUaCheckTest, OtherNodesKeepTheDefaultCheck) {
    Q7DBSTANDIN_ClearCallLog();
    for (const std::string& node : {Server(2), Folder(3, ""), Var(4, "Nope")}) {
        SCOPED_TRACE(node);
        EXPECT_EQ(s_plugin->Call(CHECKNODE, node).result, 1);
        EXPECT_EQ(Messages(), "");
    }
    // No call at all shows that these nodes are answered without touching the database.
    EXPECT_EQ(Q7DBSTANDIN_GetCallCount(), 0);
}

// The tree also holds a duplicate folder and a missing variable. Neither may be reported, not even
// the duplicate, which needs no database to find: a failed open ends the check with its single
// message.
TEST_F(OpcUaCheckTest, NoDatabaseGivesOnlyTheOpenFailure) {
    const std::string tree = Tree({Bus(1), Server(2), Folder(3, "F"), Folder(4, "F"), Var(5, "Nope")});
    const std::string expected = Line(1, "Open DBVars Failed!");

    Q7DBSTANDIN_FailCall("Q7DB_Connect", "DDK", 1);
    EXPECT_EQ(CheckTree(tree).result, 0);
    EXPECT_EQ(Messages(), expected);

    // This failure comes after the connection has been made, so the count of 0 below shows that
    // the error path disconnects as well.
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "DDK", 1);
    EXPECT_EQ(CheckTree(tree).result, 0);
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0) << "the connection is closed again";

    // The third way to fail needs no injected error: the folder exists but holds no project.
    const std::filesystem::path empty = m_folder / "empty";
    std::filesystem::create_directories(empty);
    SetProjectPath(empty.string());
    EXPECT_EQ(CheckTree(tree).result, 0);
    EXPECT_EQ(Messages(), expected);
    // A bus checked alone fails in the same way and reports its own id, here 3.
    EXPECT_EQ(s_plugin->Call(CHECKNODE, Bus(3)).result, 0);
    EXPECT_EQ(Messages(), Line(3, "Open DBVars Failed!"));
}

TEST_F(OpcUaCheckTest, TypeNamesAreReadForTheVariableItself) {
    // The characteristic rules read the variable's own type: an array's element type, a structure's name.
    const std::string tree = Tree({Bus(1), Server(2), Folder(3, "F"), Var(4, "Arr[9]", "A", "1"),
                                   Var(5, "Tank[1].Level", "T", "1"), Var(6, "Grp1/Speed", "S", "2")});
    // Arr[9] passes because the elements of Arr are USINT. Tank[1].Level is refused although the
    // member Level is USINT, since the type compared is that of Tank, TANK_T. Speed is INT where
    // characteristic 2 needs UDINT.
    EXPECT_EQ(CheckTree(tree).result, 0);
    EXPECT_EQ(Messages(), Line(1, "***ERROR*** 'Tank[1].Level' data type is not USINT. The 'Server Status' "
                                  "characteristic can only accept USINT variables.") +
                              Line(1, "***ERROR*** 'Grp1/Speed' data type is not UDINT. The 'Used Sessions' "
                                      "characteristic can only accept UDINT variables."));
}

} // namespace
