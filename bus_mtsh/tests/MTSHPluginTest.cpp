/*
 * Drives the MTSH plug-in through its command codes and checks names, properties, defaults, the
 * tree check and the override file. Tests on the fixture share one loaded copy without override
 * content; the others load their own copies, because they set a language or need an ini file. A
 * call passes a code and, where needed, a descriptor such as "4\t1", whose first number is the
 * tree level, a property index and a text.
 */
#include <gtest/gtest.h>

#include "testsupport/StagedPlugin.h"

namespace {

// A private copy of the staged plug-in with its override file "Q7BusMTSH.ini" beside it when given.
class MTSHPlugin : public testsupport::PluginCopy {
  public:
    explicit MTSHPlugin(const std::string& overrideIni = "")
        : PluginCopy("Q7BusMTSH.so", {{"Q7BusMTSH.ini", overrideIni}}) {}
    // Changes the file beside a copy that may already be loaded, which lets a test look for a
    // reload.
    void WriteIni(const std::string& content) const { Folder().Write("Q7BusMTSH.ini", content); }
};

// These numbers are the plug-in's command interface, so they must stay equal to the codes its
// export answers to.
enum {
    GETDRIVERNAME = 0,
    SETLANGUAGE = 1,
    GETDRIVERVERSION = 2,
    GETPROPCOUNT = 5,
    GETPROPLABEL = 6,
    GETPROPEDITTYPE = 7,
    GETPROPCHOICES = 8,
    GETPROPVISIBLE = 10,
    GETPROPVALUESIZE = 12,
    GETDEFAULT = 13,
    GETPROPKEY = 14,
    CHECKTREE = 18,
    GETLABEL = 19,
    EDITSETTINGS = 23,
    SHOWHELP = 28,
    GETMESSAGES = 29,
    GETRUNTIMEDRIVERNAME = 30,
    VALUETOTEXT = 31,
    GETDRIVERBITMAP = 33,
    EDITINPLACE = 47
};

// One copy serves the whole suite, so tests here must not change state that others read, such as
// the language.
class MTSHPluginTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_plugin = std::make_unique<MTSHPlugin>(); }
    static void TearDownTestSuite() { s_plugin.reset(); }
    static std::unique_ptr<MTSHPlugin> s_plugin;
};
std::unique_ptr<MTSHPlugin> MTSHPluginTest::s_plugin;

TEST_F(MTSHPluginTest, AnswersItsNamesAndFrameworkDefaults) {
    ASSERT_TRUE(s_plugin->Loaded());
    EXPECT_EQ(s_plugin->Call(GETDRIVERNAME).Text(), "MTSH");
    EXPECT_EQ(s_plugin->Call(GETRUNTIMEDRIVERNAME).Text(), "Q9BusMTSH");
    EXPECT_EQ(s_plugin->Call(GETDRIVERVERSION).result, 0);
    EXPECT_EQ(s_plugin->Call(GETDRIVERBITMAP).result, 0);
    EXPECT_EQ(s_plugin->Call(SHOWHELP).result, 0);
    // For these two codes the test looks at handled, not the result: 0 means that the plug-in did
    // not take the command up.
    for (int code : {EDITSETTINGS, EDITINPLACE}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(s_plugin->Call(code, "4\t1").handled, 0);
    }
}

// A variable counts NAME, OUTPUT and "#F"; the other levels have a single property. The label
// shows "Out: " for "#TRUE#" but "In: " for "ON", so a descriptor's value is not normalised the
// way VALUETOTEXT does it.
TEST_F(MTSHPluginTest, NodesOfEachLevel) {
    struct Case {
        const char* descriptor;
        int count;
        const char* label;
    } cases[] = {{"1\t1", 1, ""},
                 {"2\t2", 1, "MTSH master"},
                 {"3\t3", 1, "MTSH slave"},
                 {"4\t4\tNAME=x\tOUTPUT=#TRUE#", 3, "Out: x"},
                 {"4\t4\tNAME=y\tOUTPUT=0", 3, "In: y"},
                 {"4\t4\tNAME=z\tOUTPUT=ON", 3, "In: z"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(s_plugin->Call(GETPROPCOUNT, c.descriptor).result, c.count);
        EXPECT_EQ(s_plugin->Call(GETLABEL, c.descriptor).Text(), c.label);
    }
    // Level 5 has no node, so the command stays unhandled and the count is 0.
    const auto none = s_plugin->Call(GETPROPCOUNT, "5\t1");
    EXPECT_EQ(none.handled, 0);
    EXPECT_EQ(none.result, 0);
}

// Property indexes follow the order of creation: 0 is NAME, 1 is OUTPUT and 2 is the hidden "#F".
TEST_F(MTSHPluginTest, VariableProperties) {
    EXPECT_EQ(s_plugin->Call(GETPROPKEY, "4\t1", 0).Text(), "NAME");
    EXPECT_EQ(s_plugin->Call(GETPROPLABEL, "4\t1", 0).Text(), "Symbol");
    EXPECT_EQ(s_plugin->Call(GETPROPEDITTYPE, "4\t1", 0).result, 3);
    EXPECT_EQ(s_plugin->Call(GETPROPKEY, "4\t1", 1).Text(), "OUTPUT");
    EXPECT_EQ(s_plugin->Call(GETPROPLABEL, "4\t1", 1).Text(), "Output");
    EXPECT_EQ(s_plugin->Call(GETPROPEDITTYPE, "4\t1", 1).result, 1);
    EXPECT_EQ(s_plugin->Call(GETPROPVALUESIZE, "4\t1", 1).result, 1);
    EXPECT_EQ(s_plugin->Call(GETPROPCHOICES, "4\t1", 1).Text(), "#TRUE#|#FALSE#");
    EXPECT_EQ(s_plugin->Call(GETPROPKEY, "4\t1", 2).Text(), "#F");
    EXPECT_EQ(s_plugin->Call(GETPROPVISIBLE, "4\t1", 2).result, 0);
    // Known spellings turn into a choice, in lower case too ("off"); an unknown one such as "2"
    // comes back unchanged.
    EXPECT_EQ(s_plugin->Call(VALUETOTEXT, "4\t1", 1, "ON").Text(), "#TRUE#");
    EXPECT_EQ(s_plugin->Call(VALUETOTEXT, "4\t1", 1, "off").Text(), "#FALSE#");
    EXPECT_EQ(s_plugin->Call(VALUETOTEXT, "4\t1", 1, "2").Text(), "2");
}

TEST_F(MTSHPluginTest, DefaultVariable) {
    // Index -1 asks for the whole default descriptor instead of one property's default; the level
    // and the number 17 are carried over from the request.
    const auto a = s_plugin->Call(GETDEFAULT, "4\t17", -1);
    EXPECT_EQ(a.handled, 1);
    EXPECT_EQ(a.Text(), "4\t17\tNAME=???\tOUTPUT=0\t#F=-1");
}

// The first variable leaves out OUTPUT, and the check still succeeds.
TEST_F(MTSHPluginTest, CheckOfATreeSucceedsWithoutMessages) {
    EXPECT_EQ(
        s_plugin->Call(CHECKTREE, "", 0, "1\t1\r\n2\t2\r\n3\t3\r\n4\t4\tNAME=a\r\n4\t5\tNAME=b\tOUTPUT=1")
            .result,
        1);
    EXPECT_EQ(s_plugin->Call(GETMESSAGES).Text(), "");
}

TEST(MTSHPluginCopies, EachCopyKeepsItsOwnLanguage) {
    MTSHPlugin first;
    MTSHPlugin second;
    first.Call(SETLANGUAGE, "", 0, "2\tDEU");
    // The language reaches nodes; here it is only observable as state that the other copy does not share.
    EXPECT_EQ(first.Call(GETDRIVERNAME).Text(), "MTSH");
    second.Call(SETLANGUAGE, "", 0, "3\tFRA");
    // The results are addresses of texts, so this compares where the names are stored, not what
    // they say.
    EXPECT_NE(first.Call(GETDRIVERNAME).result, second.Call(GETDRIVERNAME).result);
}

// NAME takes both the hiding and the default X from the section. OUTPUT is hidden too but keeps 0
// although the section says 1, because its boolean default is set after the override is applied.
// "[HIDE]" with nothing behind it leaves level 1's "#F" with an empty default.
TEST(MTSHOverrideFile, ConstructorPropertiesUseLevelZeroAndFlagsTheirLevel) {
    MTSHPlugin plugin("[LVL0]\nNAME=[hide]X\nOUTPUT=[HIDE]1\n[LVL4]\n#F=-99\n[LVL1]\n#F=[HIDE]\n");
    ASSERT_TRUE(plugin.Loaded());
    EXPECT_EQ(plugin.Call(GETPROPVISIBLE, "4\t1", 0).result, 0);
    EXPECT_EQ(plugin.Call(GETPROPVISIBLE, "4\t1", 1).result, 0);
    // "#F" takes its default from the section of the node's own level, and a new node starts from it.
    EXPECT_EQ(plugin.Call(GETDEFAULT, "4\t1", -1).Text(), "4\t1\tNAME=X\tOUTPUT=0\t#F=-99");
    EXPECT_EQ(plugin.Call(GETDEFAULT, "4\t1", 2).Text(), "-99");
    EXPECT_EQ(plugin.Call(GETDEFAULT, "1\t1", 0).Text(), "");
}

// NAME is looked up under [LVL0] even for a level 4 node, so this entry changes neither its
// default nor its visibility.
TEST(MTSHOverrideFile, LevelFourSectionDoesNotReachConstructorProperties) {
    MTSHPlugin plugin("[LVL4]\nNAME=X\n");
    EXPECT_EQ(plugin.Call(GETDEFAULT, "4\t1", 0).Text(), "???");
    EXPECT_EQ(plugin.Call(GETPROPVISIBLE, "4\t1", 0).result, 1);
}

// The same loaded copy must give the new default on the next call, with no reload of the plug-in
// in between.
TEST(MTSHOverrideFile, ARewrittenFileIsNoticed) {
    MTSHPlugin plugin("[LVL0]\nNAME=A\n");
    EXPECT_EQ(plugin.Call(GETDEFAULT, "4\t1", 0).Text(), "A");
    plugin.WriteIni("[LVL0]\nNAME=B\n");
    EXPECT_EQ(plugin.Call(GETDEFAULT, "4\t1", 0).Text(), "B");
}

} // namespace
