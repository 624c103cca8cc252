/*
 * Sends command codes through RunBusDriverCommand with TestTree as the plug-in and checks the two
 * things that come back: the handled flag and the result, which is a number or a pointer to text
 * depending on the code. Call makes one such command and Answer holds its outcome. The tree lives
 * for one command only, so what lasts between calls is module-wide state such as language, project
 * path, messages and tool mode. SetUp resets the switches, the messages and the tool mode, but not
 * the language or the project path.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BusDriverCommands.h"
#include "BusDriverExport.h"
#include "BusModuleState.h"
#include "TestTree.h"

namespace {

struct Answer {
    int handled;
    std::intptr_t result;
    // Reads the result as text, so it may be used only for codes that answer with a pointer; a
    // null pointer shows as "<null>" and stays distinct from an empty text.
    std::string Text() const { return result ? reinterpret_cast<const char*>(result) : "<null>"; }
};

Answer Call(int code, const char* descriptor = "", int index = 0, const char* text = nullptr) {
    // A value no test expects, so a command that leaves the flag unwritten is noticed.
    int handled = -7;
    // A writable copy, as the command takes a char*. It is gone when the caller reads the Answer,
    // so a text result must not point into it. A null text is passed on as null and not as an
    // empty string.
    std::string buffer = text ? text : "";
    const std::intptr_t r =
        RunBusDriverCommand<TestTree>(code, &handled, descriptor, index, text ? buffer.data() : nullptr);
    return {handled, r};
}

class DispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_switches = TestSwitches{};
        g_strMessages.clear();
        g_bAltToolMode = 0;
    }
};

TEST_F(DispatcherTest, PropertyQueriesOutOfRangeGiveTheirFallbacks) {
    struct Case {
        int code;
        std::intptr_t result;
    } cases[] = {{BDC_GETPROPEDITTYPE, 0},
                 {BDC_GETPROPMAXLENGTH, 255},
                 {BDC_GETPROPVISIBLE, 1},
                 {BDC_GETPROPVALUETYPE, 1},
                 {BDC_GETPROPVALUESIZE, 0}};
    // A level-4 node has four properties, 0 to 3, so 4 is the first index past the end.
    for (int index : {-1, 4, 1000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + " index " + std::to_string(index));
            const Answer a = Call(c.code, "4\t1", index);
            EXPECT_EQ(a.handled, 1);
            EXPECT_EQ(a.result, c.result);
        }
        for (int code : {BDC_GETPROPLABEL, BDC_GETPROPCHOICES, BDC_GETPROPKEY}) {
            SCOPED_TRACE(code);
            EXPECT_EQ(Call(code, "4\t1", index).Text(), "");
        }
    }
    EXPECT_EQ(Call(BDC_GETDEFAULT, "4\t1", 5).Text(), "");
}

TEST_F(DispatcherTest, PropertyQueriesAnswerForTheIndexedProperty) {
    EXPECT_EQ(Call(BDC_GETPROPCOUNT, "4\t1").result, 4);
    EXPECT_EQ(Call(BDC_GETPROPCOUNT, "1\t1").result, 1);
    EXPECT_EQ(Call(BDC_GETPROPKEY, "1\t1", 0).Text(), "#F");
    EXPECT_EQ(Call(BDC_GETPROPVISIBLE, "1\t1", 0).result, 0);
    EXPECT_EQ(Call(BDC_GETPROPLABEL, "4\t1", 0).Text(), "Symbol");
    EXPECT_EQ(Call(BDC_GETPROPEDITTYPE, "4\t1", 0).result, 3);
    EXPECT_EQ(Call(BDC_GETPROPCHOICES, "4\t1", 1).Text(), "#FALSE#|#TRUE#");
    EXPECT_EQ(Call(BDC_GETDEFAULT, "4\t1", 0).Text(), "???");
    // The two conversions are opposites: value 1 becomes #TRUE#, and #false# becomes value 0, with
    // the case of the text ignored.
    EXPECT_EQ(Call(BDC_VALUETOTEXT, "4\t1", 1, "1").Text(), "#TRUE#");
    EXPECT_EQ(Call(BDC_TEXTTOVALUE, "4\t1", 1, "#false#").Text(), "0");
    EXPECT_EQ(Call(BDC_GETLABEL, "4\t1\tNAME=abc").Text(), "Var abc");
}

TEST_F(DispatcherTest, CodesWithoutHandlerOrNodeAreNotHandled) {
    // A result of 0 is also a proper answer to some codes, such as BDC_SHOWHELP, so handled is
    // what tells the caller that nobody answered.
    for (int code : {42, 43, 53, -1, 1000}) {
        SCOPED_TRACE(code);
        const Answer a = Call(code, "4\t1");
        EXPECT_EQ(a.handled, 0);
        EXPECT_EQ(a.result, 0);
    }
    // Levels 0 and 5 lie outside 1 to 4 and get no node; the empty descriptor reads as level 0
    // too.
    for (const char* descriptor : {"0\t1", "5\t1", ""}) {
        SCOPED_TRACE(descriptor);
        const Answer a = Call(BDC_GETPROPCOUNT, descriptor);
        EXPECT_EQ(a.handled, 0);
        EXPECT_EQ(a.result, 0);
    }
}

TEST_F(DispatcherTest, LanguageAndProjectPathPersistBetweenCalls) {
    g_nLanguage = 0;
    g_strLanguage = "USA";
    Answer a = Call(BDC_SETLANGUAGE, "", 0, "2\tDEU");
    EXPECT_EQ(a.handled, 1);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(g_nLanguage, 2);
    EXPECT_EQ(g_strLanguage, "DEU");
    // Without a tab the whole text is ignored, so the number 3 is not taken over either.
    Call(BDC_SETLANGUAGE, "", 0, "3 no tab");
    EXPECT_EQ(g_nLanguage, 2);
    EXPECT_EQ(g_strLanguage, "DEU");

    // A tree made after the command still passes the new language on, since BuildNode copies it
    // from the module-wide state into each node.
    TestTree tree;
    auto node = tree.CreateNodeFromDescriptor(4, 1, {});
    EXPECT_EQ(node->m_nLanguage, 2);
    EXPECT_EQ(node->m_strLanguage, "DEU");
    // Put back by hand because SetUp does not reset the language.
    g_nLanguage = 0;
    g_strLanguage = "USA";

    Call(BDC_SETPROJECTPATH, "", 0, "/prj/a");
    // Neither an empty path nor a null one replaces the path set before.
    Call(BDC_SETPROJECTPATH, "", 0, "");
    Call(BDC_SETPROJECTPATH, "", 0, nullptr);
    EXPECT_EQ(g_strProjectPath, "/prj/a");
}

TEST_F(DispatcherTest, GetDefaultBuildsANodeWithDefaultValues) {
    EXPECT_EQ(Call(BDC_GETDEFAULT, "4\t9\tNAME=x\tNOTE=n", -1).Text(),
              "4\t9\tNAME=???\tMode=0\tNote=n\t#F=-1");
    g_switches.childFromParent = true;
    // With the switch on and a parent's descriptor as the text, the new node comes back with id 0
    // and not with the 9 of its descriptor.
    EXPECT_EQ(Call(BDC_GETDEFAULT, "4\t9", -1, "3\t2").Text(), "4\t0\tNAME=???\tMode=0\tNote=\t#F=-1");
    // No node exists for level 7, yet the command counts as handled and answers null.
    const Answer none = Call(BDC_GETDEFAULT, "7\t1", -1);
    EXPECT_EQ(none.handled, 1);
    EXPECT_EQ(none.result, 0);
}

TEST_F(DispatcherTest, PropInfoFillsTheRecordAndCutsLongTexts) {
    const Answer none = Call(BDC_GETPROPINFO, "4\t1", 0, nullptr);
    EXPECT_EQ(none.handled, 1);
    EXPECT_EQ(none.result, 0);

    BusPropInfo info;
    // Filled with x, so that a field the command leaves unset or a text it leaves without an end
    // shows in the checks.
    std::memset(&info, 'x', sizeof info);
    int handled = 0;
    EXPECT_EQ(
        RunBusDriverCommand<TestTree>(BDC_GETPROPINFO, &handled, "4\t1", 0, reinterpret_cast<char*>(&info)),
        1);
    EXPECT_STREQ(info.key, "NAME");
    EXPECT_STREQ(info.label, "Symbol");
    EXPECT_EQ(info.editType, 3);
    EXPECT_EQ(info.maxLength, 255);
    EXPECT_EQ(info.visible, 1);

    EXPECT_EQ(
        RunBusDriverCommand<TestTree>(BDC_GETPROPINFO, &handled, "4\t1", 9, reinterpret_cast<char*>(&info)),
        1);
    // The record still held NAME from the call before, so the empty key proves that it is written
    // again for an index out of range.
    EXPECT_STREQ(info.key, "");
    EXPECT_EQ(info.maxLength, 255);
    EXPECT_EQ(info.visible, 1);
}

TEST_F(DispatcherTest, MessagesSurviveCommandsThatDoNotProduceThem) {
    // Makes the check of level-4 nodes fail with a message of its own.
    g_switches.checkOf4 = [](std::string& text) {
        text = "bad";
        return 0;
    };
    EXPECT_EQ(Call(BDC_CHECKTREE, "", 0, "1\t1\n2\t2\n3\t3\n4\t4").result, 0);
    EXPECT_EQ(Call(BDC_GETMESSAGES).Text(), "bad");
    // Neither this command nor reading the messages clears them, so the second read gives "bad"
    // again.
    Call(BDC_GETLABEL, "4\t1");
    EXPECT_EQ(Call(BDC_GETMESSAGES).Text(), "bad");
    // This command does set the messages, here to none, and so replaces the old text.
    Call(BDC_SETPROPVALUE, "4\t1", 0, "x");
    EXPECT_EQ(Call(BDC_GETMESSAGES).Text(), "");
}

TEST_F(DispatcherTest, TreeCommandPassesItsResultAsHandledFlag) {
    // The tree's own result becomes the handled flag, so a tree command that returns 0 looks the
    // same as an unknown code.
    Answer a = Call(BDC_TREECOMMAND, "4\t1", 0, "arg\t1\t1");
    EXPECT_EQ(a.handled, 0);
    EXPECT_EQ(a.result, 0);
    g_switches.treeCommandResult = 5;
    a = Call(BDC_TREECOMMAND, "", 0, "arg");
    EXPECT_EQ(a.handled, 5);
    EXPECT_EQ(a.result, 5);
}

TEST_F(DispatcherTest, ToolsRunOnlyInTheirMode) {
    EXPECT_EQ(Call(BDC_GETTOOLCOUNT).result, 2);
    // Alternative tools are counted after the ordinary ones: with one of each, index 1 is the
    // first alternative tool.
    EXPECT_EQ(Call(BDC_GETTOOLNAME, "", 1).Text(), "Alt0");
    g_bAltToolMode = 1;
    // Index 0 is an ordinary tool and is refused in alternative mode; index 1 is refused in
    // ordinary mode below. Only the two accepted calls raise toolsRun, which ends at 2.
    EXPECT_EQ(Call(BDC_RUNTOOL, "1\t1", 0).result, 0);
    EXPECT_EQ(g_switches.toolsRun, 0);
    EXPECT_EQ(Call(BDC_RUNTOOL, "1\t1", 1).result, 1);
    g_bAltToolMode = 0;
    EXPECT_EQ(Call(BDC_RUNTOOL, "1\t1", 1).result, 0);
    EXPECT_EQ(Call(BDC_RUNTOOL, "1\t1", 0).result, 1);
    EXPECT_EQ(g_switches.toolsRun, 2);
}

TEST_F(DispatcherTest, TreeToolFindsItsTargetAndRenumbers) {
    // The descriptor names the target by its id, 20, which the tool sees before the renumbering.
    // The answer then has ids 1, 2 and 3 for 10, 20 and 30, as the root takes 0.
    const Answer a = Call(BDC_RUNTREETOOL, "2\t20", 0, "1\t10\n2\t20\n2\t30");
    EXPECT_EQ(g_switches.treeToolTargetId, 20);
    EXPECT_EQ(a.handled, 1);
    EXPECT_EQ(a.Text(), "1\t1\t#F=-1\r\n2\t2\t#F=-1\r\n2\t3\t#F=-1");
    // An id that is not in the tree still runs the tool, but without a target.
    Call(BDC_RUNTREETOOL, "2\t99", 0, "1\t10");
    EXPECT_EQ(g_switches.treeToolTargetId, -1);
}

TEST_F(DispatcherTest, QueryTextAnswersMinusOneWhenNotValid) {
    EXPECT_EQ(Call(BDC_QUERYTEXT, "", 0, "q").result, 7);
    // The tree now marks its answer as meaningless, and the caller gets -1 in place of the 7.
    g_switches.queryValid = 0;
    EXPECT_EQ(Call(BDC_QUERYTEXT, "", 0, "q").result, -1);
}

TEST_F(DispatcherTest, DialogsThatDoNotHandleTheNodeAnswerNotHandled) {
    for (int code : {BDC_EDITSETTINGS, BDC_EDITINPLACE}) {
        SCOPED_TRACE(code);
        const Answer a = Call(code, "4\t1", 0, "123, 1,2,3,4,5");
        EXPECT_EQ(a.handled, 0);
        // An empty text and not null, unlike the codes above that have no handler.
        EXPECT_EQ(a.Text(), "");
    }
}

TEST_F(DispatcherTest, NodeDefaultsPassThrough) {
    struct Case {
        int code;
        std::intptr_t result;
    } cases[] = {{BDC_GETCAPABILITY1, 1},   {BDC_GETICON, -1},      {BDC_GETNODEOPTION, 0},
                 {BDC_GETNODELIMIT, -1},    {BDC_NODEACTION, -1},   {BDC_CANUNDEF, 0},
                 {BDC_ISPROPREADONLY, 0},   {BDC_CHECKNODE, 1},     {BDC_SETPROPVALUE, 1},
                 {BDC_GETDRIVERVERSION, 0}, {BDC_SHOWHELP, 0},      {BDC_QUERYDRIVER, 0},
                 {BDC_GETDRIVERBITMAP, 0},  {BDC_SETALTTOOLMODE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Index 0 of a level-1 node is its only property, #F, so the property codes in the table
        // have something to answer for.
        const Answer a = Call(c.code, "1\t1", 0);
        EXPECT_EQ(a.handled, 1);
        EXPECT_EQ(a.result, c.result);
    }
    EXPECT_EQ(Call(BDC_GETDRIVERNAME).Text(), "Test Bus");
    // A tree that builds nothing still answers these codes with an empty text, not with null.
    EXPECT_EQ(Call(BDC_GETDEFAULTTREE).Text(), "");
    EXPECT_EQ(Call(BDC_BUILDTREE, "", 0, "1\t1").Text(), "");
    EXPECT_EQ(Call(BDC_GETTREEOUTPUT, "", 0, "1\t1").Text(), "");
}

TEST_F(DispatcherTest, AnExceptionNeverCrossesTheExport) {
    // The exception thrown while the label is made ends inside the command, and the caller sees
    // the same answer as for an unknown code.
    g_switches.throwInLabel = true;
    const Answer a = Call(BDC_GETLABEL, "4\t1");
    EXPECT_EQ(a.handled, 0);
    EXPECT_EQ(a.result, 0);
}

} // namespace
