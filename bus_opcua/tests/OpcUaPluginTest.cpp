// The plug-in as the host drives it: the staged library (or a private copy) through its export.
#include <gtest/gtest.h>

#include <algorithm>

#include "OpcUaPlugin.h"
#include "OpcUaServerConfig.h"
#include "OpcUaServerTree.h"
#include "OpcUaTestTexts.h"
#include "host_standin/help/Q7HLPStandin.h"
#include "platform/ui/Bitmap.h"

namespace {

// Shortest descriptors of the four levels: level, tab, id. Properties left out here take their
// defaults when the plug-in reads them.
const std::string kBus = "1\t1";
const std::string kServer = "2\t2";
const std::string kFolder = "3\t3";
const std::string kVariable = "4\t4";

// The whole descriptor that GETDEFAULT with index -1 writes for a new server. Its fields stand in
// property order with the mask last, and only the id varies.
std::string DefaultServer(int id) {
    return "2\t" + std::to_string(id) + "\tSetting=" + kDefaultText +
           "\tTitle=opc.tcp://[NodeName]:4840\t#F=-7";
}

// One loaded library serves all tests of this fixture, so its module-wide state carries over from
// test to test. A test that changes such state, for example the language or the override file,
// must load a private copy through OpcUaCopy instead.
class OpcUaPluginTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_plugin = StagedOpcUa(); }
    static void TearDownTestSuite() { s_plugin.reset(); }
    // A fatal failure in SetUp keeps the test body from running, so no test calls into a library
    // that did not load.
    void SetUp() override { ASSERT_TRUE(s_plugin->Loaded()); }
    static std::unique_ptr<OpcUaPlugin> s_plugin;
};
std::unique_ptr<OpcUaPlugin> OpcUaPluginTest::s_plugin;

TEST_F(OpcUaPluginTest, DriverNamesVersionAndTools) {
    EXPECT_EQ(s_plugin->Text(GETDRIVERNAME), "OPC_UA_Server2");
    EXPECT_EQ(s_plugin->Text(GETRUNTIMEDRIVERNAME), "Ddkc_OpcUaServ2");
    // The major number 2 sits in the top four of sixteen bits: 2 << 12 is 0x2000.
    EXPECT_EQ(s_plugin->Call(GETDRIVERVERSION).result, 0x2000);
    EXPECT_EQ(s_plugin->Call(GETTOOLCOUNT).result, 0);
    // Only an index below the (empty) first tool list reaches RunTool, which answers 1.
    EXPECT_EQ(s_plugin->Call(RUNTOOL, kVariable, -1).result, 1);
    EXPECT_EQ(s_plugin->Call(RUNTOOL, kVariable, 0).result, 0);
}

TEST_F(OpcUaPluginTest, DriverBitmapIsANewHandleAtEachCall) {
    // Counted before the first handle exists, so the comparison at the end fails if either picture
    // is left alive.
    const std::size_t live = platform::LiveBitmapCount();
    const auto first = s_plugin->Call(GETDRIVERBITMAP);
    const auto second = s_plugin->Call(GETDRIVERBITMAP);
    EXPECT_EQ(first.handled, 1);
    ASSERT_NE(first.result, 0);
    ASSERT_NE(second.result, 0);
    EXPECT_NE(first.result, second.result);
    const platform::Bitmap* bitmap = platform::BitmapFromHandle(first.result);
    ASSERT_NE(bitmap, nullptr);
    // 112 pixels hold seven pictures of 16 pixels side by side, numbered 0 to 6.
    EXPECT_EQ(bitmap->Width(), 112);
    EXPECT_EQ(bitmap->Height(), 14);
    EXPECT_EQ(bitmap->BitsPerPixel(), 24);
    // The variable pictures 3 to 6 differ in their arrows: both heads, the left head only, the right
    // head only, none; their boxes are the same.
    const auto arrowHeads = [&](int picture) {
        const int x = picture * 16;
        return std::pair{bitmap->GetPixel(x + 4, 1) == 0, bitmap->GetPixel(x + 11, 1) == 0};
    };
    EXPECT_EQ(arrowHeads(3), std::pair(true, true));
    EXPECT_EQ(arrowHeads(4), std::pair(true, false));
    EXPECT_EQ(arrowHeads(5), std::pair(false, true));
    EXPECT_EQ(arrowHeads(6), std::pair(false, false));
    // Compares one sample of the lower half, from y = 7 on, with the same spot in picture 3, whose
    // left edge is at 48.
    for (int picture = 4; picture <= 6; ++picture)
        EXPECT_EQ(bitmap->Crop({picture * 16, 7, picture * 16 + 16, 14}).Row(0)[4],
                  bitmap->Crop({48, 7, 64, 14}).Row(0)[4]);
    // The caller owns every handle it got.
    EXPECT_TRUE(platform::DeleteBitmap(first.result));
    EXPECT_TRUE(platform::DeleteBitmap(second.result));
    EXPECT_EQ(platform::LiveBitmapCount(), live);
}

TEST_F(OpcUaPluginTest, HelpGoesToTheHelpLibraryUnderTheDriverName) {
    Q7HLPSTANDIN_ClearCalls();
    const auto help = s_plugin->Call(SHOWHELP);
    EXPECT_EQ(help.handled, 1);
    EXPECT_EQ(help.result, 1);
    ASSERT_EQ(Q7HLPSTANDIN_GetCallCount(), 1);
    EXPECT_STREQ(Q7HLPSTANDIN_GetCall(0), "0\tBusDriver\tOPC_UA_Server2");
}

// Index -1 asks for the complete descriptor of a new node, while an index from 0 up asks for the
// default of a single property. The id comes from the given descriptor and the remaining fields
// are filled with defaults.
TEST_F(OpcUaPluginTest, NewNodesOfEachLevel) {
    const struct {
        std::string descriptor;
        std::string parent;
        std::string expected;
    } cases[] = {
        {"1\t7", "", "1\t7\t#F=-23"},
        {"2\t8", "1\t7", DefaultServer(8)},
        {"3\t9", "2\t8", "3\t9\tGRP_NAME=Folder Name\t#F=-1"},
        {"4\t10", "3\t9", "4\t10\tNAME=???\tNodeName=\tAccessMode=2\tCharacteristic=0\t@SYBDEF@=\t#F=-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        const auto answer = s_plugin->Call(GETDEFAULT, c.descriptor, -1, c.parent.c_str());
        EXPECT_EQ(answer.handled, 1);
        EXPECT_EQ(answer.Text(), c.expected);
    }
    // An unknown level is still reported as handled here, but with result 0. The codes in the next
    // test differ: they leave such a node unhandled.
    const auto none = s_plugin->Call(GETDEFAULT, "5\t11", -1);
    EXPECT_EQ(none.handled, 1);
    EXPECT_EQ(none.result, 0);
}

// A level of 0 or 5, an empty text and a text without a number all lead to no node. Both handled
// and result must then be 0, so the host can tell this from a node that answers 0.
TEST_F(OpcUaPluginTest, NoNodeOutsideLevelsOneToFour) {
    for (const char* descriptor : {"0\t1", "5\t1", "", "x"}) {
        SCOPED_TRACE(descriptor);
        for (int code : {GETPROPCOUNT, GETLABEL, CHECKNODE, EDITINPLACE}) {
            const auto answer = s_plugin->Call(code, descriptor);
            EXPECT_EQ(answer.handled, 0);
            EXPECT_EQ(answer.result, 0);
        }
    }
}

// A variable shows its node name followed by the symbol in brackets. Without a node name the
// symbol stands in both places, giving "Motor1 (Motor1)"; without a symbol the brackets stay but
// are empty.
TEST_F(OpcUaPluginTest, Labels) {
    const struct {
        const char* descriptor;
        const char* label;
    } cases[] = {
        {"1\t1", "OPC UA Server 2.0 (Halvren)"},
        {"2\t2\tTitle=opc.tcp://[NodeName]:4840", "opc.tcp://[NodeName]:4840"},
        {"2\t2", ""},
        {"3\t3\tGRP_NAME=Folder Name", "Group: Folder Name"},
        {"3\t3\tGRP_NAME=Pumps", "Group: Pumps"},
        {"4\t4\tNAME=Motor1", "Motor1 (Motor1)"},
        {"4\t4\tNAME=Motor1\tNodeName=Speed", "Speed (Motor1)"},
        {"4\t4\tNodeName=Speed", "Speed ()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(s_plugin->Text(GETLABEL, c.descriptor), c.label);
    }
    // The bus label is the same text in every host language: the plug-in carries no translations.
    auto german = OpcUaCopy();
    // Sent to a private copy because the language would otherwise stay set in the library that the
    // other tests share.
    german->Call(SETLANGUAGE, "", 0, "1\tDEU");
    EXPECT_EQ(german->Text(GETLABEL, kBus), "OPC UA Server 2.0 (Halvren)");
}

// The position in a node's property list is the index the host uses, so changing the order breaks
// callers as much as changing a key. The mask comes last in each list and is hidden.
TEST_F(OpcUaPluginTest, PropertiesOfEachNode) {
    // Asked from the code instead of written as a number, because it follows from the field limits
    // of the settings document.
    const int settingSize = OpcUaMaxSettingTextSize();
    const struct {
        const std::string& descriptor;
        int index;
        const char* key;
        const char* label;
        int editType;
        int valueType;
        int valueSize;
        int visible;
        const char* choices;
    } cases[] = {
        {kBus, 0, "#F", "#F", 0, 1, 0, 0, ""},
        {kServer, 0, "Setting", "Setting", 0, 3, settingSize, 0, ""},
        {kServer, 1, "Title", "Title", 0, 3, 0, 0, ""},
        {kServer, 2, "#F", "#F", 0, 1, 0, 0, ""},
        {kFolder, 0, "GRP_NAME", "Folder Name", 0, 3, 100, 1, ""},
        {kFolder, 1, "#F", "#F", 0, 1, 0, 0, ""},
        {kVariable, 0, "NAME", "Symbol", 3, 1, 0, 1, ""},
        {kVariable, 1, "NodeName", "Node Name", 0, 3, 100, 1, ""},
        {kVariable, 2, "AccessMode", "Access Mode", 1, 1, 4, 1,
         "Read Only|Write Only|Read / Write|No Access"},
        {kVariable, 3, "Characteristic", "Characteristic", 1, 1, 4, 1,
         "PLC Variable|Server Status|Used Sessions"},
        {kVariable, 4, "@SYBDEF@", "@SYBDEF@", 0, 3, 255, 0, ""},
        {kVariable, 5, "#F", "#F", 0, 1, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor + " #" + std::to_string(c.index));
        EXPECT_EQ(s_plugin->Text(GETPROPKEY, c.descriptor, c.index), c.key);
        EXPECT_EQ(s_plugin->Text(GETPROPLABEL, c.descriptor, c.index), c.label);
        EXPECT_EQ(s_plugin->Call(GETPROPEDITTYPE, c.descriptor, c.index).result, c.editType);
        EXPECT_EQ(s_plugin->Call(GETPROPVALUETYPE, c.descriptor, c.index).result, c.valueType);
        EXPECT_EQ(s_plugin->Call(GETPROPVALUESIZE, c.descriptor, c.index).result, c.valueSize);
        EXPECT_EQ(s_plugin->Call(GETPROPVISIBLE, c.descriptor, c.index).result, c.visible);
        EXPECT_EQ(s_plugin->Text(GETPROPCHOICES, c.descriptor, c.index), c.choices);
        // The maximum length is 255 for each row, whatever its value size: the folder name has
        // size 100 and the title has size 0, yet both answer 255.
        EXPECT_EQ(s_plugin->Call(GETPROPMAXLENGTH, c.descriptor, c.index).result, 255);
    }
    EXPECT_EQ(s_plugin->Call(GETPROPCOUNT, kBus).result, 1);
    EXPECT_EQ(s_plugin->Call(GETPROPCOUNT, kServer).result, 3);
    EXPECT_EQ(s_plugin->Call(GETPROPCOUNT, kFolder).result, 2);
    EXPECT_EQ(s_plugin->Call(GETPROPCOUNT, kVariable).result, 6);
    // With an index from 0 up, GETDEFAULT returns the bare value without its key.
    EXPECT_EQ(s_plugin->Text(GETDEFAULT, kServer, 0), kDefaultText);
    EXPECT_EQ(s_plugin->Text(GETDEFAULT, kServer, 1), "opc.tcp://[NodeName]:4840");
}

TEST_F(OpcUaPluginTest, CapabilitiesAndTheirMask) {
    const struct {
        const std::string& descriptor;
        int cap1, cap2, cap3, option, limit, canUndef;
        const char* mask;
    } cases[] = {
        {kBus, 1, 1, 0, 0, 1, 0, "-23"},
        {kServer, 1, 1, 1, 0, -1, 0, "-7"},
        {kFolder, 1, 1, 1, 0, -1, 0, "-1"},
        {kVariable, 1, 1, 1, 0, -1, 0, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(s_plugin->Call(GETCAPABILITY1, c.descriptor).result, c.cap1);
        EXPECT_EQ(s_plugin->Call(GETCAPABILITY2, c.descriptor).result, c.cap2);
        EXPECT_EQ(s_plugin->Call(GETCAPABILITY3, c.descriptor).result, c.cap3);
        EXPECT_EQ(s_plugin->Call(GETNODEOPTION, c.descriptor).result, c.option);
        EXPECT_EQ(s_plugin->Call(GETNODELIMIT, c.descriptor).result, c.limit);
        EXPECT_EQ(s_plugin->Call(CANUNDEF, c.descriptor).result, c.canUndef);
        // A mask in the descriptor is replaced by the class's own.
        const std::string withMask = c.descriptor + "\t#F=-99";
        // The mask is the last property, so its index is the count less one: 2 for a server, which
        // has three properties.
        const int count = static_cast<int>(s_plugin->Call(GETPROPCOUNT, withMask).result);
        EXPECT_EQ(s_plugin->Text(GETDEFAULT, withMask, count - 1), c.mask);
        const std::string written = s_plugin->Text(GETDEFAULT, withMask, -1);
        // The text after the last tab is the mask field. The check thus proves both that -99 is
        // gone and that nothing is written behind the mask.
        EXPECT_EQ(written.substr(written.rfind('\t') + 1), std::string("#F=") + c.mask);
    }
}

// The text must be exactly a choice's index or its name, the latter in any case. "2" is Read /
// Write and gives picture 3, the one with both arrow heads; "Read Only" and "0" both give 5. "02"
// and "2 x" would pass a lenient number conversion, but they name no choice and give -1.
TEST_F(OpcUaPluginTest, VariableIconFollowsTheAccessModeText) {
    const struct {
        const char* accessMode;
        int icon;
    } cases[] = {{"2", 3},         {"1", 4},  {"0", 5},   {"3", 6}, {"Read Only", 5},
                 {"no access", 6}, {"5", -1}, {"02", -1}, {"", -1}, {"2 x", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accessMode);
        EXPECT_EQ(s_plugin->Call(GETICON, std::string("4\t4\tAccessMode=") + c.accessMode).result, c.icon);
    }
    // The other levels have no icon, and an access mode in their descriptor does not change that.
    for (const std::string* other : {&kBus, &kServer, &kFolder})
        EXPECT_EQ(s_plugin->Call(GETICON, *other + "\tAccessMode=2").result, -1);
}

// For a variable, indexes 0 to 4 are accepted, while the mask at 5 and the indexes outside the
// list, -1 and 6, are refused. The value plays no part: access mode "9" is accepted although the
// choices end at 3. The other levels accept the indexes tried here, even 7 on a server with three
// properties.
TEST_F(OpcUaPluginTest, OnlyTheVariablesOwnPropertiesMayChange) {
    const struct {
        const std::string& descriptor;
        int index;
        const char* value;
        int accepted;
    } cases[] = {
        {kVariable, 0, "Motor1", 1}, {kVariable, 1, "Speed", 1},
        {kVariable, 2, "9", 1},      {kVariable, 3, "Server Status", 1},
        {kVariable, 4, "x", 1},      {kVariable, 5, "-1", 0},
        {kVariable, 6, "x", 0},      {kVariable, -1, "x", 0},
        {kBus, 0, "-5", 1},          {kServer, 7, "x", 1},
        {kFolder, 1, "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor + " #" + std::to_string(c.index));
        const auto answer = s_plugin->Call(SETPROPVALUE, c.descriptor, c.index, c.value);
        EXPECT_EQ(answer.handled, 1);
        EXPECT_EQ(answer.result, c.accepted);
        // Accepted rows follow refused ones in the table, so this also proves that an old message
        // does not linger after a later success.
        EXPECT_EQ(s_plugin->Text(GETMESSAGES), c.accepted ? "" : "Property not supported.");
    }
}

// Handled and text must be read together. Handled with an empty text means the node took the
// request but has nothing to store, as with a cancelled dialog; unhandled means the node has no
// such editor at all. The server's in-place answer ends in the mask because the descriptor is
// written anew.
TEST_F(OpcUaPluginTest, SettingsAndInPlaceEditAnswers) {
    const std::string server = "2\t5\tSetting={\"Port\":1}\tTitle=opc.tcp://h:1";
    const struct {
        const std::string& descriptor;
        int code;
        int handled;
        std::string text;
    } cases[] = {
        // The server's in-place edit hands back its own descriptor, unchanged, without any editor.
        {server, EDITINPLACE, 1, server + "\t#F=-7"},
        // Without a driver the settings dialog ends as cancelled: handled, no text.
        {server, EDITSETTINGS, 1, ""},
        {kBus, EDITINPLACE, 1, ""},
        {kBus, EDITSETTINGS, 1, ""},
        {kFolder, EDITINPLACE, 0, ""},
        {kFolder, EDITSETTINGS, 0, ""},
        {kVariable, EDITINPLACE, 0, ""},
        {kVariable, EDITSETTINGS, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor + " code " + std::to_string(c.code));
        // Only the in-place edit gets an argument text; the settings request is made with a null
        // pointer.
        const auto answer =
            s_plugin->Call(c.code, c.descriptor, 0, c.code == EDITINPLACE ? "0, 1, 2, 3, 4" : nullptr);
        EXPECT_EQ(answer.handled, c.handled);
        EXPECT_EQ(answer.Text(), c.text);
    }
}

// The version is read from the plug-in's own file: a copy with another record answers another number,
// and one without a record 0.
void PatchVersion(std::string& bytes, const std::string& replacement) {
    std::string marker = "=NOISREVELIF7Q"; // reversed, so that this binary carries no record of its own
    std::reverse(marker.begin(), marker.end());
    const std::size_t at = bytes.find(marker + "2.0.0.0;");
    // ASSERT leaves only this function, not the calling test. The bytes then stay as they were and
    // the version check after loading fails too.
    ASSERT_NE(at, std::string::npos);
    // Overwrites as many bytes as it writes, so the library keeps its length and the offsets
    // inside it stay valid. A replacement of another length would not move anything either, but
    // could overwrite what follows the record.
    bytes.replace(at, replacement.size(), replacement);
}

TEST(OpcUaPluginVersion, PackedFromTheFileVersionOfTheLibraryItself) {
    // The lambda may not capture anything, because OpcUaCopy takes a plain function pointer. That
    // is why the record text is built inside it.
    auto other = OpcUaCopy("", [](std::string& bytes) {
        std::string record = "=NOISREVELIF7Q";
        std::reverse(record.begin(), record.end());
        PatchVersion(bytes, record + "1.2.3.4;");
    });
    ASSERT_TRUE(other->Loaded());
    // Major 1, minor 2 and third number 3 pack to 0x1000 + 0x20 + 0x3 = 0x1023. The fourth number
    // is left out.
    EXPECT_EQ(other->Call(GETDRIVERVERSION).result, 0x1023);

    // Fourteen letters cover the marker exactly. The digits behind it remain in the file, but
    // without the marker they are not found as a version.
    auto none = OpcUaCopy("", [](std::string& bytes) { PatchVersion(bytes, "XXXXXXXXXXXXXX"); });
    ASSERT_TRUE(none->Loaded());
    EXPECT_EQ(none->Call(GETDRIVERVERSION).result, 0);
}

// The fields are four bits for the major number, eight for the minor and four for the third.
// Higher bits are dropped, not carried into the next field: 0x123 is cut to 0x23 and 0x1F to 0xF,
// so with major 1 the result is 0x123F. Major 16 has no bits left in its field and gives 0.
TEST(OpcUaPluginVersion, PackingCutsEachNumberToItsField) {
    const struct {
        platform::FileVersion version;
        int packed;
    } cases[] = {{{2, 0, 0, 0}, 0x2000},
                 {{1, 2, 3, 4}, 0x1023},
                 {{15, 255, 15, 9}, 0xFFFF},
                 {{16, 0, 0, 0}, 0},
                 {{1, 0x123, 0x1F, 0}, 0x123F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(PackDriverVersion(c.version), c.packed);
    }
    // No version at all also packs to 0, so the number alone does not tell it from version
    // 0.0.0.0.
    EXPECT_EQ(PackDriverVersion(std::nullopt), 0);
}

// Only the key for the default password takes part in building the default settings. The proposed
// one stands in the same section but must not show up in the text.
TEST(OpcUaPluginOverrides, DefaultPasswordComesFromTheSettingFile) {
    auto plugin = OpcUaCopy("[Account]\nDefaultPassword=s3cret\nProposedPassword=other\n");
    ASSERT_TRUE(plugin->Loaded());
    std::string expected = kDefaultText;
    // The length 6 is that of the built-in password being swapped out. If the default text no
    // longer held it, find would return npos and replace would throw.
    expected.replace(expected.find("qovmak"), 6, "s3cret");
    EXPECT_EQ(plugin->Text(GETDEFAULT, kServer, 0), expected);
    const std::string server = plugin->Text(GETDEFAULT, kServer, -1);
    // The complete descriptor must carry the same text as the single default, as a field of its
    // own between two tabs.
    EXPECT_NE(server.find("\tSetting=" + expected + "\t"), std::string::npos) << server;
}

// The [HIDE] prefix is cut off in either case and the rest becomes the default, but the property
// stays visible. Setting and Title keep their built-in values although the section names them.
TEST(OpcUaPluginOverrides, LevelZeroReplacesDefaultsButNotSettingTitleOrVisibility) {
    auto plugin = OpcUaCopy(
        "[LVL0]\nSetting=[HIDE]xyz\nTitle=abc\nGRP_NAME=[HIDE]Pumps\nAccessMode=1\nNAME=[hide]Motor\n"
        "[LVL4]\nNodeName=ignored\n");
    ASSERT_TRUE(plugin->Loaded());
    EXPECT_EQ(plugin->Text(GETDEFAULT, kServer, 0), kDefaultText);
    EXPECT_EQ(plugin->Text(GETDEFAULT, kServer, 1), "opc.tcp://[NodeName]:4840");
    EXPECT_EQ(plugin->Text(GETDEFAULT, kFolder, -1), "3\t3\tGRP_NAME=Pumps\t#F=-1");
    EXPECT_EQ(plugin->Call(GETPROPVISIBLE, kFolder, 0).result, 1);
    // NodeName stays empty: its entry stands under LVL4 and is not taken as a default, while the
    // LVL0 entries for NAME and AccessMode are.
    EXPECT_EQ(plugin->Text(GETDEFAULT, kVariable, -1),
              "4\t4\tNAME=Motor\tNodeName=\tAccessMode=1\tCharacteristic=0\t@SYBDEF@=\t#F=-1");
    EXPECT_EQ(plugin->Call(GETPROPVISIBLE, kVariable, 0).result, 1);
}

} // namespace
