/*
 * Drives the driver plug-in through its command call and checks the number, the text and the
 * handled flag that come back. Most calls pass a node descriptor, from which the dispatcher builds
 * a node for that call alone; the last test sends a whole tree text instead. Settings such as the
 * language sit in globals of the plug-in, so one call can change what later calls answer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BusDriverCommands.h"
#include "PacIoPlugin.h"
#include "platform/ui/Bitmap.h"

namespace {

// A descriptor is level, id and key=value fields, parted by tabs: kModule is level 3, id 3, with
// two fields.
const std::string kBus = "1\t1";
const std::string kMaster = "2\t2";
const std::string kModule = "3\t3\tAddress=3\tName=T-DI16A2";
const std::string kVariable = "4\t4\tNAME=Level\tAddress=512";

class Plugin : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_plugin.Loaded()); }
    PacIoPlugin m_plugin;
};

TEST_F(Plugin, DriverNamesVersionAndBitmap) {
    EXPECT_EQ(m_plugin.Call(BDC_GETDRIVERNAME).Text(), "BusPacIo");
    EXPECT_EQ(m_plugin.Call(BDC_GETRUNTIMEDRIVERNAME).Text(), "Ddkc_PacIo");
    // The staged file's version 1.1.4 packs into 0x1014.
    EXPECT_EQ(m_plugin.Call(BDC_GETDRIVERVERSION).result, 0x1014);
    // Each call loads the bitmap anew, as a bitmap resource is loaded; the host frees it.
    const PacIoPlugin::Answer first = m_plugin.Call(BDC_GETDRIVERBITMAP);
    const PacIoPlugin::Answer second = m_plugin.Call(BDC_GETDRIVERBITMAP);
    EXPECT_EQ(first.handled, 1);
    ASSERT_NE(first.result, 0);
    // Stops the test if both calls gave the same handle, which would otherwise be deleted twice
    // below.
    ASSERT_NE(second.result, first.result);
    const platform::Bitmap* bitmap = platform::BitmapFromHandle(first.result);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 16);
    EXPECT_EQ(bitmap->Height(), 16);
    EXPECT_EQ(bitmap->GetPixel(3, 8), platform::RGB(0x1F, 0x4E, 0x9A)); // the controller
    EXPECT_TRUE(platform::DeleteBitmap(first.result));
    EXPECT_TRUE(platform::DeleteBitmap(second.result));
}

TEST_F(Plugin, Labels) {
    EXPECT_EQ(m_plugin.Call(BDC_GETLABEL, kBus).Text(), "PAC IO (Halvren)");
    // The dispatcher splits this at the first tab into number 2 and name FRA; the bus label must
    // not follow the change.
    m_plugin.Call(BDC_SETLANGUAGE, "", 2, "2\tFRA");
    EXPECT_EQ(m_plugin.Call(BDC_GETLABEL, kBus).Text(), "PAC IO (Halvren)");
    EXPECT_EQ(m_plugin.Call(BDC_GETLABEL, kMaster).Text(), "");
    EXPECT_EQ(m_plugin.Call(BDC_GETLABEL, kModule).Text(), "Slot3 T-DI16A2");
    EXPECT_EQ(m_plugin.Call(BDC_GETLABEL, kVariable).Text(), "");
    // No node can be built for level 5, which the dispatcher answers with handled 0.
    const PacIoPlugin::Answer none = m_plugin.Call(BDC_GETLABEL, "5\t1");
    EXPECT_EQ(none.handled, 0);
    EXPECT_EQ(none.result, 0);
}

TEST_F(Plugin, DefaultNodes) {
    struct Case {
        std::string descriptor;
        std::string expected;
    };
    // The id 9 must come back from the descriptor. #F counts as a property: with the master's six
    // other keys it makes the 7 that the next test expects.
    const Case cases[] = {
        {"1\t9", "1\t9\t#F=-1"},
        {"2\t9", "2\t9\tCOMPort=OnBoard\tBaudRate=9600\tParity=N,8,1\tChecksum=0\tWatchdogPeriod="
                 "0\tNoInitCommand=0\t#F=-1"},
        {"3\t9", "3\t9\tAddress=1\tSeries=\tModuleType=\tName=\tNote=\tDriverVersion=1.0\tSetting=\t#F=-1"},
        {"4\t9", "4\t9\tNAME=???\tPinName=\tType=\tAddress=0\tNote=\tDescription=\tSetting=\t#F=-13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(m_plugin.Call(BDC_GETDEFAULT, c.descriptor, -1).Text(), c.expected);
    }
}

TEST_F(Plugin, PropertiesOfEachLevel) {
    struct Case {
        std::string descriptor;
        int count;
        int index;
        const char* key;
        const char* label;
        int editType;
        int visible;
        int valueType;
        int valueSize;
        int readOnly;
    };
    // Key and label may differ: the module's Address is labelled Slot.
    const Case cases[] = {
        {kMaster, 7, 0, "COMPort", "COM Port", 1, 1, 3, 8, 0},
        {kMaster, 7, 4, "WatchdogPeriod", "Watchdog Signal", 0, 1, 1, 4, 0},
        {kMaster, 7, 5, "NoInitCommand", "No Initial Commands", 1, 1, 1, 4, 0},
        {kModule, 8, 0, "Address", "Slot", 0, 1, 1, 2, 1},
        {kModule, 8, 4, "Note", "Note", 0, 1, 3, 0, 0},
        {kModule, 8, 6, "Setting", "Setting", 0, 0, 3, 0xFFFF, 1},
        {kVariable, 8, 0, "NAME", "Symbol", 3, 1, 1, 0, 0},
        {kVariable, 8, 6, "Setting", "Settings", 4, 0, 3, 0x10000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPCOUNT, c.descriptor).result, c.count);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPKEY, c.descriptor, c.index).Text(), c.key);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPLABEL, c.descriptor, c.index).Text(), c.label);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPEDITTYPE, c.descriptor, c.index).result, c.editType);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPVISIBLE, c.descriptor, c.index).result, c.visible);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPVALUETYPE, c.descriptor, c.index).result, c.valueType);
        EXPECT_EQ(m_plugin.Call(BDC_GETPROPVALUESIZE, c.descriptor, c.index).result, c.valueSize);
        EXPECT_EQ(m_plugin.Call(BDC_ISPROPREADONLY, c.descriptor, c.index).result, c.readOnly);
    }
    EXPECT_EQ(m_plugin.Call(BDC_GETPROPMAXLENGTH, kModule, 4).result, 1024);
    // The stored value is the position among the choices, from 0, so 1 reads as Enable; the way
    // back ignores case, as disable gives 0.
    EXPECT_EQ(m_plugin.Call(BDC_GETPROPCHOICES, kMaster, 5).Text(), "Disable|Enable");
    EXPECT_EQ(m_plugin.Call(BDC_VALUETOTEXT, kMaster, 5, "1").Text(), "Enable");
    EXPECT_EQ(m_plugin.Call(BDC_TEXTTOVALUE, kMaster, 5, "disable").Text(), "0");
    EXPECT_EQ(m_plugin.Call(BDC_GETPROPCOUNT, kBus).result, 1);
}

TEST_F(Plugin, NodeAnswers) {
    EXPECT_EQ(m_plugin.Call(BDC_GETCAPABILITY2, kVariable).result, 0);
    EXPECT_EQ(m_plugin.Call(BDC_CANUNDEF, kModule).result, 1);
    const PacIoPlugin::Answer settings = m_plugin.Call(BDC_EDITSETTINGS, kModule);
    EXPECT_EQ(settings.handled, 0);
    EXPECT_EQ(settings.Text(), "");
    EXPECT_EQ(m_plugin.Call(BDC_EDITSETTINGS, kMaster).handled, 0);
    EXPECT_EQ(m_plugin.Call(BDC_EDITSETTINGS, kVariable).handled, 0);
    // The text means window 0 and the rectangle 0, 0, 10, 10. Handled 1 without text tells that
    // the edit returned neither -1 (not handled, as for the settings above) nor 1 (node changed).
    const PacIoPlugin::Answer inPlace = m_plugin.Call(BDC_EDITINPLACE, kModule, 4, "0,0,0,10,10");
    EXPECT_EQ(inPlace.handled, 1);
    EXPECT_EQ(inPlace.Text(), "");
    // A lone channel has no module whose model could make it.
    EXPECT_EQ(m_plugin.Call(BDC_CHECKNODE, kVariable).result, 0);
    EXPECT_EQ(m_plugin.Call(BDC_CHECKNODE, kModule).result, 1);
}

TEST(PluginOverride, ConstructorPropertiesTakeTheLevelZeroSection) {
    // BaudRate is set in the section of the master's own level, yet 9600 stays, while the LVL0
    // entries for COMPort and Address take effect. The [HIDE] mark makes Address invisible and is
    // not part of its default, 5.
    PacIoPlugin plugin("[LVL0]\r\nCOMPort=COM2\r\nAddress=[HIDE]5\r\n[LVL2]\r\nBaudRate=19200\r\n");
    ASSERT_TRUE(plugin.Loaded());
    const std::string master = plugin.Call(BDC_GETDEFAULT, "2\t1", -1).Text();
    EXPECT_NE(master.find("COMPort=COM2"), std::string::npos) << master;
    EXPECT_NE(master.find("BaudRate=9600"), std::string::npos) << master;
    EXPECT_EQ(plugin.Call(BDC_GETPROPVISIBLE, "3\t1", 0).result, 0);
    EXPECT_EQ(plugin.Call(BDC_GETDEFAULT, "3\t1", 0).Text(), "5");
}

TEST_F(Plugin, BadSettingsTextsNeverEscape) {
    // The texts hold bytes that are not valid UTF-8, such as FF FE and a C3 without its
    // continuation byte, and the last setting is an unclosed brace.
    const std::string tree =
        "1\t1\r\n2\t2\r\n3\t3\tAddress=1\tName=T-DI16A2\tSetting={\"module_id\":\"\xFF\xFE\"}\r\n"
        "4\t4\tAddress=512\tSetting=[\xC3\x28]\r\n3\t5\tAddress=2\tName=\xE9\tSetting={";
    const PacIoPlugin::Answer answer = m_plugin.Call(BDC_CHECKTREE, "", 0, &tree);
    // An exception that reached the export would be answered with handled 0, so 1 shows that none
    // got that far.
    EXPECT_EQ(answer.handled, 1);
    EXPECT_EQ(answer.result, 1); // no project: the check passes
}

} // namespace
