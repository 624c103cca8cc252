// Controller list, configuration folder, driver list, configuration files and their refresh.
#include "WizardFixture.h"

#include <platform/Files.h>
#include <platform/ProfileString.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using wizard::CProjectWizard;
using namespace wizard_test;

class ControllerConfigTest : public WizardFixture {};

TEST_F(ControllerConfigTest, InitWithoutDataFolderBuildsNothing) {
    // The list is on disk, but without WriteRoot nothing leads Init to the data folder, so no
    // entry of the list may show up below.
    WriteData("Halvren/Controller.cfg", "[CONTROLLER]\r\nCTRL1=A\r\n");
    CProjectWizard engine;
    EXPECT_EQ(Init(engine), -1);
    EXPECT_THAT(engine.GetControllerList(), IsEmpty());
    EXPECT_THAT(engine.GetLanguageList(), IsEmpty());
    EXPECT_TRUE(engine.GetDataFolder().empty());
}

TEST_F(ControllerConfigTest, InitReadsListsAndHostSettings) {
    WriteRoot();
    // The numbered keys are read up to the first gap: CTRL2 is missing, so X is listed and Y
    // behind the gap is not.
    WriteData("Halvren/Controller.cfg", "[CONTROLLER]\r\nCTRL1=X\r\nCTRL3=Y\r\n");
    for (const char* name : {"X.cfg", "X_V1-0-0.cfg", "X_V2-1-0.cfg", "AB_V1-0-0.cfg"})
        WriteData(std::string("CONFIG/") + name, "");
    // A folder that is named like a configuration file must stay out of the list, so the extension
    // alone does not decide.
    tree.MakeFolder("data/CONFIG/X_sub.cfg");
    // Four characters are cut from the end of each driver file name, whatever they are: A.dll
    // gives A, Driver.ddk1 gives "Driver.". X.y has only three characters and gives no entry.
    for (const char* name : {"A.dll", "B.dll", "X.y", "Driver.ddk1"})
        WriteHost(std::string("IOD/") + name, "");
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);

    EXPECT_THAT(N(engine.GetControllerList()), ElementsAre("X"));
    EXPECT_THAT(N(engine.GetConfigList()), ElementsAre("AB_V1-0-0", "X", "X_V1-0-0", "X_V2-1-0"));
    EXPECT_THAT(N(engine.GetIodDriverList()), ElementsAre("A", "B", "Driver."));
    EXPECT_EQ(N(engine.GetLastOnline()), "192.168.0.7:502");
    EXPECT_EQ(N(engine.GetHostLanguage()), "GER");
    EXPECT_EQ(N(engine.GetProjectFolder()), ProjectPath());
    EXPECT_EQ(N(engine.GetDownloadTarget()), DataPath("Halvren/Temp/platform.cfg"));

    engine.SelectController(u"X");
    // A version is what follows the controller name and one more character: X_V1-0-0 without X and
    // the underscore leaves V1-0-0. The "-" entry comes first for each name tried here, even for
    // x, which matches no file because case counts.
    EXPECT_THAT(N(engine.GetVersionList()), ElementsAre("-", "V1-0-0", "V2-1-0"));
    // The character after the controller name is skipped unseen.
    engine.SelectController(u"A");
    EXPECT_THAT(N(engine.GetVersionList()), ElementsAre("-", "_V1-0-0"));
    engine.SelectController(u"x");
    EXPECT_THAT(N(engine.GetVersionList()), ElementsAre("-"));
}

TEST_F(ControllerConfigTest, EmptyFoldersGiveEmptyLists) {
    WriteRoot();
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    EXPECT_EQ(engine.LoadControllerList(), -1);
    EXPECT_THAT(engine.GetConfigList(), IsEmpty());
    EXPECT_THAT(engine.GetIodDriverList(), IsEmpty());
    EXPECT_THAT(N(engine.GetLanguageList()), ElementsAre("FBD: Function Block Diagram"));
}

TEST_F(ControllerConfigTest, ReadPlatformConfigRules) {
    WriteRoot();
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    struct Case {
        const char* name;
        std::string content; // "" : no file
        int result;
        std::string ctseg;
    };
    // Name, major and the two minor numbers. They come back below as V2-0-14 and, with the name in
    // front, as VX9_V2-0-14.
    const std::string complete = ConfigText("VX9", "2", "0", "14");
    // CTSEG may be left out and then counts as ON, but once present it needs a value: an empty one
    // fails the whole reading, just as an empty MINOR1 does.
    const Case cases[] = {
        {"without CTSEG", complete, 0, "ON"},
        {"with CTSEG", complete + "CTSEG=OFF\r\n", 0, "OFF"},
        {"empty CTSEG", complete + "CTSEG=\r\n", -1, ""},
        {"empty MINOR1", ConfigText("VX9", "2", "", "14"), -1, ""},
        {"no cycle time",
         "[Vx_RUNTIME]\r\nCONTROLLER_NAME=A\r\nMAJOR=1\r\nMINOR1=2\r\nMINOR2=3\r\nDATE=d\r\nOS=o\r\n", -1,
         ""},
    };
    // One engine reads all rows in turn, so the first failing row also shows that IsLoaded drops
    // back to false after two good readings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteData("c.cfg", c.content);
        const int result = engine.ReadPlatformConfig(U(DataPath("c.cfg")));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(engine.IsLoaded(), c.result == 0);
        if (result == 0) {
            EXPECT_EQ(N(engine.GetPlatformInfo().ctseg), c.ctseg);
            EXPECT_EQ(N(engine.GetPlatformInfo().versionText), "V2-0-14");
            EXPECT_EQ(N(engine.GetPlatformInfo().configName), "VX9_V2-0-14");
            EXPECT_EQ(N(engine.GetPlatformInfo().cycleTime), "4000");
        } else {
            EXPECT_EQ(N(engine.GetErrorText()), "No information found in file: \n\n" + DataPath("c.cfg"));
        }
    }
    EXPECT_EQ(engine.ReadPlatformConfig(U(DataPath("missing.cfg"))), -1);
    EXPECT_EQ(N(engine.GetErrorText()), "Config file \"" + DataPath("missing.cfg") + "\" not found");
    EXPECT_EQ(engine.ReadPlatformConfig(U(DataPath("CONFIG"))), -1) << "a folder is no file";
}

TEST_F(ControllerConfigTest, RefreshRewritesUnsupportedDriversAndKeepsTheRest) {
    WriteRoot();
    // "Not Selected" has no factory file and the refresh must still return 0, so this entry is
    // passed over. An ordinary name in that state ends the refresh with -1.
    WriteControllerList({"Not Selected", "C1"});
    WriteHost("IOD/A.dll", "");
    WriteHost("IOD/B.dll", "");
    WriteHost("IOD/a2.dll", "");
    // The factory file brings a comment, an old DDKUNSUP section and a further section behind it.
    // This text replaces the stale target, and only the driver entries in DDKUNSUP are expected to
    // differ afterwards.
    WriteData(
        "Halvren/CONFIG/C1.cfg",
        ConfigText(
            "C1", "1", "0", "0",
            "; kept "
            "comment\r\n[Vx_DDK_SUPPORT]\r\nDDK1=A\r\nDDK2=a2x\r\n[DDKUNSUP]\r\nDDK1=OLD\r\nDDK2=OLD2\r\n"
            "[Vx_PACIO]\r\nPLATFORM_NAME=VXA\r\n"));
    WriteData("CONFIG/C1.cfg", "stale");
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    ASSERT_EQ(engine.RefreshControllerConfigs(), 0);

    const std::string refreshed = DataPath("CONFIG/C1.cfg");
    // Installed A, B and a2 minus supported A leaves B and a2. The supported a2x does not cover
    // a2, as whole names are compared. The results are numbered from DDK1, and the old entries are
    // gone.
    EXPECT_THAT(platform::GetPrivateProfileKeys("DDKUNSUP", refreshed), ElementsAre("DDK1", "DDK2"));
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", refreshed), "B");
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK2", "", refreshed), "a2");
    EXPECT_EQ(platform::GetPrivateProfileString("Vx_PACIO", "PLATFORM_NAME", "", refreshed), "VXA");
    EXPECT_NE(ReadData("CONFIG/C1.cfg").find("; kept comment"), std::string::npos);
    EXPECT_FALSE(tree.Exists("data/Halvren/Temp"));
}

TEST_F(ControllerConfigTest, WithoutSupportedDriversEveryInstalledDriverIsUnsupported) {
    WriteRoot();
    WriteControllerList({"C1"});
    WriteHost("IOD/A.dll", "");
    WriteHost("IOD/B.dll", "");
    WriteData("Halvren/CONFIG/C1.cfg", ConfigText("C1", "1", "0", "0"));
    // The placeholder creates the CONFIG folder without a configuration in it, so C1.cfg has to be
    // made new rather than replaced.
    WriteData("CONFIG/.keep", "");
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    ASSERT_EQ(engine.RefreshControllerConfigs(), 0);
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", DataPath("CONFIG/C1.cfg")), "A");
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK2", "", DataPath("CONFIG/C1.cfg")), "B");
}

TEST_F(ControllerConfigTest, RefreshStopsAtAControllerWithoutFactoryFile) {
    WriteRoot();
    WriteControllerList({"C1", "C2", "C3"});
    WriteHost("IOD/A.dll", "");
    // C2 gets no factory file. The controllers are handled in list order, so C1 is already
    // rewritten when the refresh fails, C3 keeps its old content, and nothing is rolled back.
    WriteData("Halvren/CONFIG/C1.cfg", ConfigText("C1", "1", "0", "0"));
    WriteData("Halvren/CONFIG/C3.cfg", ConfigText("C3", "1", "0", "0"));
    WriteData("CONFIG/C1.cfg", "old C1");
    WriteData("CONFIG/C3.cfg", "old C3");
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    EXPECT_EQ(engine.RefreshControllerConfigs(), -1);
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", DataPath("CONFIG/C1.cfg")), "A");
    EXPECT_EQ(ReadData("CONFIG/C3.cfg"), "old C3");
    EXPECT_FALSE(tree.Exists("data/Halvren/Temp"));
}

TEST_F(ControllerConfigTest, DetectedControllerIsStoredAndListed) {
    WriteRoot();
    WriteControllerList({"VX1010"});
    WriteHost("IOD/MTSH.iod", "");
    WriteHost("IOD/CANOPEN.iod", "");
    WriteData("CONFIG/VX1010.cfg", "");
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    // The download target lies in the temporary folder, which must exist before a description can
    // arrive. The test then writes the file itself in place of a download.
    ASSERT_EQ(engine.PrepareTempFolder(), 0);
    WriteData("Halvren/Temp/platform.cfg",
              ConfigText("VX7", "3", "1", "0", "[Vx_DDK_SUPPORT]\r\nDDK1=MTSH\r\n"));
    ASSERT_EQ(engine.ReadDownloadedConfig(), 0);
    EXPECT_EQ(engine.FindStoredConfig(), 0);
    EXPECT_EQ(engine.IsControllerListed(), 0);
    EXPECT_EQ(engine.AddDetectedController(), 0);
    ASSERT_EQ(engine.StoreDetectedConfig(), 0);

    const std::string stored = DataPath("CONFIG/VX7_V3-1-0.cfg");
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", stored), "CANOPEN");
    // The default "-" comes back only when the key is absent, so CANOPEN is the single unsupported
    // driver; MTSH is on the controller's own list.
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK2", "-", stored), "-");
    EXPECT_FALSE(tree.Exists("data/Halvren/Temp"));
    EXPECT_EQ(engine.FindStoredConfig(), 1);
    EXPECT_EQ(
        platform::GetPrivateProfileString("CONTROLLER", "CTRL2", "", DataPath("Halvren/Controller.cfg")),
        "VX7");
    EXPECT_EQ(engine.GetControllerIndex(u"VX7"), 1);
    engine.SelectController(u"VX7");
    // The version list holds "-" at index 0 and V3-1-0 at index 1, so selecting the controller has
    // picked the detected version.
    EXPECT_EQ(engine.GetVersionIndex(), 1);
}

// Names from a controller become file names and project property 9.
TEST_F(ControllerConfigTest, DownloadedNamesThatAreNoPlainNamesAreRefused) {
    WriteRoot();
    CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    struct Case {
        const char* controller;
        const char* major;
        const char* minor2;
        bool accepted;
    };
    // A name with blanks at its ends, or still in quotes after the reading removed a pair, would come
    // back from the controller list as another name.
    const Case cases[] = {
        {"VX7", "3", "0", true},           {"../VX7", "3", "0", false}, {"VX\\7", "3", "0", false},
        {"VX7", "3/..", "0", false},       {"VX7", "C:3", "0", false},  {"VX7", "3", "0\x01", false},
        {"Not Selected", "3", "0", false}, {"VX..7", "3", "0", false},  {"\" VX7 \"", "3", "0", false},
        {"\"\"VX7\"\"", "3", "0", false},  {"VX7", "' 3'", "0", false}, {"VX\"7", "'3", "0", true},
    };
    // Quotes come off in pairs, and only one pair: VX7 in two pairs keeps the inner one and is
    // refused, and a pair around blanks exposes them. VX"7 and '3 hold a single quote each, which
    // is no pair, so they pass as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller + std::string(" ") + c.major);
        ASSERT_EQ(engine.PrepareTempFolder(), 0);
        WriteData("Halvren/Temp/platform.cfg", ConfigText(c.controller, c.major, "1", c.minor2));
        EXPECT_EQ(engine.ReadDownloadedConfig(), c.accepted ? 0 : -1);
        EXPECT_EQ(engine.IsLoaded(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(N(engine.GetErrorText()), "Downloaded configuration file is not supported!");
            // A refused reading must block the storing too, or the refused names would end up in a
            // file name.
            EXPECT_EQ(engine.StoreDetectedConfig(), -1);
        }
        engine.DeleteTempFolder();
    }
    ASSERT_EQ(engine.PrepareTempFolder(), 0);
    EXPECT_EQ(engine.ReadDownloadedConfig(), -1) << "an empty download is no configuration";
}

} // namespace
