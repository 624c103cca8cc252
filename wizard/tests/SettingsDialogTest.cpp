// The settings dialog and the platform information dialog under a test's driver, against a fixture
// installation, the database and middleware stand-ins and a controller peer on loopback.
#include "DlgCfgInfo.h"
#include "DlgSettings.h"
#include "WizardFixture.h"

#include "ControllerPeer.h"
#include "Q7DBStandin.h"
#include "Q7MWStandin.h"

#include <platform/MessageBox.h>
#include <platform/ProfileString.h>
#include <platform/ui/RunningDialog.h>
#include <platform/ui/WindowManager.h>

#include <gmock/gmock.h>

#include <functional>

namespace {

using platform::DialogItems;
using platform::RunningDialog;
using platform::WindowManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using wizard::CDlgCfgInfo;
using wizard::CDlgSettings;
using namespace wizard_test;

using Driver = std::function<void(RunningDialog&)>;

// Copies the entries in display order, so that one matcher checks count, order and text together.
// An empty combo box gives an empty vector.
std::vector<std::string> ComboItems(const DialogItems& d, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < d.ComboCount(id); ++i)
        items.push_back(d.ComboItem(id, i));
    return items;
}

// The same for list boxes, which have their own count and text calls.
std::vector<std::string> ListItems(const DialogItems& d, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < d.ListCount(id); ++i)
        items.push_back(d.ListText(id, i));
    return items;
}

// Fixture for running the real dialogs without a user. A test arranges files, then Run builds a
// dialog and enters DoModal, which hands control to the driver; the driver clicks, types and
// checks while the dialog is open. If the driver returns without ending the dialog, the result is
// IDCANCEL. Auto-Detect talks to the peer, which serves the device folder, while message boxes are
// recorded and read after the run.
class SettingsDialogTest : public WizardFixture {
  protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // The window manager is one instance shared by the tests, and the drivers they install
        // capture locals by reference, so it is reset at both ends of a test.
        WindowManager::Instance().Reset();
        WriteInstallation();
        SetHostSettings("USA", "");
        // The device reports VX3030 with version fields 3, 0 and 1, a controller the default list
        // does not have. Detecting it therefore takes the path for a new controller unless a test
        // stores or lists it first.
        tree.WriteFile("device/platform.cfg",
                       ConfigText("VX3030", "3", "0", "1", "[Vx_DDK_SUPPORT]\r\nDDK1=CANOPEN\r\n"));
        peer = mw::ControllerPeer::Start(tree.Path("device"));
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // peer without checking it.
        ASSERT_TRUE(peer);
    }
    void TearDown() override {
        WindowManager::Instance().Reset();
        WizardFixture::TearDown();
    }
    void SetHostSettings(const std::string& language, const std::string& online) {
        WriteData("Q7.INI",
                  "[LANGUAGE]\r\nLg=" + language + "\r\n[SETTINGS]\r\nSETONLINE=" + online + "\r\n");
    }
    // Runs the dialog for project "Proj" in parent/ under the driver; the dialog's result.
    int Run(const Driver& driver) {
        // A new dialog for each run, so no selection carries over and the files are read as the
        // test has just left them.
        CDlgSettings dialog;
        dialog.InitWizard(u"Proj", U(tree.Path("parent")));
        return RunDialog(dialog, driver);
    }
    // The driver is registered before DoModal because DoModal is what runs it and returns only
    // when the dialog is over. Taking the dialog by reference lets a test pass a derived one.
    int RunDialog(CDlgSettings& dialog, const Driver& driver) {
        WindowManager::Instance().SetDialogDriver(CDlgSettings::kTemplateId, driver);
        return dialog.DoModal();
    }
    // Types the peer's address into the dialog and presses Auto-Detect.
    static void Detect(RunningDialog& d, std::uint16_t port) {
        d.SetText(CDlgSettings::IDC_IPADDRESS, "127.0.0.1");
        d.Type(CDlgSettings::IDC_PORT, std::to_string(port));
        // The click returns once the detection has ended, so callers can check the outcome on the
        // next line.
        d.Click(CDlgSettings::IDC_AUTODETECT);
    }
    // The complete text of the list, so that a test can compare it before and after and notice any
    // change at all.
    std::string ControllerListFile() const { return ReadData("Halvren/Controller.cfg"); }
    // Serves device/ on loopback.
    std::unique_ptr<mw::ControllerPeer> peer;
};

TEST_F(SettingsDialogTest, OpensWithTheEngineListsAndTheLastAddress) {
    WriteData("CONFIG/VX1010_V1-0-0.cfg", ConfigText("VX1010", "1", "0", "0"));
    WriteHost("Z6EditLD.so", "");
    SetHostSettings("USA", "192.168.0.7:502");
    const int result = Run([](RunningDialog& d) {
        EXPECT_EQ(d.Caption(), "Settings");
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_CONTROLLER), ElementsAre("VX1010", "Not Selected"));
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_CONTROLLER), 0);
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_VERSION), ElementsAre("-", "V1-0-0"));
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_VERSION), 0);
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_LANGUAGE),
                    ElementsAre("FBD: Function Block Diagram", "LD: Ladder Diagram - Grid Editor"));
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_LANGUAGE), 0);
        EXPECT_TRUE(d.IsChecked(CDlgSettings::IDC_RELEASE));
        EXPECT_FALSE(d.IsChecked(CDlgSettings::IDC_DEBUG));
        EXPECT_EQ(d.Text(CDlgSettings::IDC_IPADDRESS), "192.168.0.7");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_PORT), "502");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_FINISH), "Finish");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_INFO), "Info...");
        // These two controls exist in the dialog but must stay hidden from the user.
        EXPECT_FALSE(d.IsVisible(CDlgSettings::IDC_UI_LANGUAGE_TEST));
        EXPECT_FALSE(d.IsVisible(CDlgSettings::IDC_SET_TITLE));
    });
    EXPECT_EQ(result, platform::IDCANCEL) << "a driver that returns leaves the dialog cancelled";
}

TEST_F(SettingsDialogTest, AnAddressWithoutPortKeepsTheDefaults) {
    for (const char* online : {"", "192.168.0.7"}) {
        SCOPED_TRACE(online);
        SetHostSettings("USA", online);
        Run([](RunningDialog& d) {
            EXPECT_EQ(d.Text(CDlgSettings::IDC_IPADDRESS), "127.0.0.1");
            EXPECT_EQ(d.Text(CDlgSettings::IDC_PORT), "1100");
        });
    }
}

// Without the list file there is no controller to take versions from, so even the "-" entry is
// absent and both selections are -1. The language list does not depend on controllers and still
// selects its first entry.
TEST_F(SettingsDialogTest, WithoutControllersOnlyTheLanguageIsSelected) {
    TestTree::RemoveAll(DataPath("Halvren/Controller.cfg"));
    Run([](RunningDialog& d) {
        EXPECT_EQ(d.ComboCount(CDlgSettings::IDC_CONTROLLER), 0);
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_CONTROLLER), -1);
        EXPECT_EQ(d.ComboCount(CDlgSettings::IDC_VERSION), 0);
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_VERSION), -1);
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_LANGUAGE), 0);
        EXPECT_EQ(d.Text(CDlgSettings::IDC_LANGUAGE), "FBD: Function Block Diagram");
    });
}

TEST_F(SettingsDialogTest, ChoosingAControllerRefillsTheVersions) {
    WriteControllerList({"VX1010", "VX2020", "Not Selected"});
    WriteData("CONFIG/VX1010_V1-0-0.cfg", ConfigText("VX1010", "1", "0", "0"));
    WriteData("CONFIG/VX2020_V2-1-0.cfg", ConfigText("VX2020", "2", "1", "0"));
    WriteData("CONFIG/VX2020_V2-2-0.cfg", ConfigText("VX2020", "2", "2", "0"));
    Run([](RunningDialog& d) {
        // Moves off position 0 first, so that the "-" seen after the change of controller proves
        // that the refill resets the selection.
        d.SelectCombo(CDlgSettings::IDC_VERSION, 1);
        d.SelectCombo(CDlgSettings::IDC_CONTROLLER, 1);
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_VERSION), ElementsAre("-", "V2-1-0", "V2-2-0"));
        EXPECT_EQ(d.Text(CDlgSettings::IDC_VERSION), "-");
        // Position 2 is "Not Selected", which has no configurations, so only "-" remains.
        d.SelectCombo(CDlgSettings::IDC_CONTROLLER, 2);
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_VERSION), ElementsAre("-"));
    });
}

// The codes are compared with case: "GER" gives German, while "ger" is unknown and falls back to
// the English texts. Only the English dialog labels its closing button "Finish"; the other
// languages in the table use "OK".
TEST_F(SettingsDialogTest, TextsInTheHostLanguage) {
    struct Case {
        const char* code;
        const char* caption;
        const char* finish;
        const char* detect;
        const char* info;
        const char* controllerLabel;
    };
    const Case cases[] = {
        {"USA", "Settings", "Finish", "Auto-Detect", "Info...", "Controller:"},
        {"GER", "Einstellungen", "OK", "Auto-Detect", "Info...", "Steuerung:"},
        {"SPA", "Ajustes", "OK", "Detec-Auto", "Info...", "Dispositivo:"},
        {"RUS", "Настройки", "OK", "Auto-Detect", "Info...", "Устройство:"},
        {"KOR", "설정", "OK", "자동 감지", "정보...", "제어 장치:"},
        {"CHT", "設定", "OK", "自動偵測", "資訊...", "控制器:"},
        {"ger", "Settings", "Finish", "Auto-Detect", "Info...", "Controller:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetHostSettings(c.code, "");
        Run([&](RunningDialog& d) {
            EXPECT_EQ(d.Caption(), c.caption);
            EXPECT_EQ(d.Text(CDlgSettings::IDC_FINISH), c.finish);
            EXPECT_EQ(d.Text(CDlgSettings::IDC_AUTODETECT), c.detect);
            EXPECT_EQ(d.Text(CDlgSettings::IDC_INFO), c.info);
            EXPECT_EQ(d.Text(CDlgSettings::IDC_CONTROLLER_LABEL), c.controllerLabel);
        });
    }
    // French covers the labels that the table leaves out. Debug and Release are the same words as
    // in English.
    SetHostSettings("FRA", "");
    Run([](RunningDialog& d) {
        EXPECT_EQ(d.Text(CDlgSettings::IDC_TARGET_GROUP), "Plateforme cible:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_LANGUAGE_GROUP), "Langage de programmation:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_COMMUNICATION_GROUP), "Paramètres de communication:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_MODE_LABEL), "Mode compilation:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_LANGUAGE_LABEL), "Langue:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_IPADDRESS_LABEL), "Adresse IP:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_VERSION_LABEL), "Version d'exécution:");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_CANCEL), "Annuler");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_DEBUG), "Debug");
        EXPECT_EQ(d.Text(CDlgSettings::IDC_RELEASE), "Release");
    });
}

// --- Auto-Detect ---

TEST_F(SettingsDialogTest, DetectingANewControllerStoresListsAndSelectsIt) {
    // The whole way for an unknown controller: download, store the configuration, extend the list
    // file, refill both combo boxes and select what was found.
    Run([&](RunningDialog& d) {
        Detect(d, peer->Port());
        // The new controller goes to the end, behind "Not Selected", so positions of earlier
        // entries do not move.
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_CONTROLLER),
                    ElementsAre("VX1010", "Not Selected", "VX3030"));
        EXPECT_EQ(d.Text(CDlgSettings::IDC_CONTROLLER), "VX3030");
        // The fields 3, 0 and 1 make "V3-0-1", and that entry is selected instead of the neutral
        // "-".
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_VERSION), ElementsAre("-", "V3-0-1"));
        EXPECT_EQ(d.Text(CDlgSettings::IDC_VERSION), "V3-0-1");
        // Detection changes the caption, disables the button and starts a timer; all three have to
        // be undone when it ends.
        EXPECT_EQ(d.Text(CDlgSettings::IDC_AUTODETECT), "Auto-Detect");
        EXPECT_TRUE(d.IsEnabled(CDlgSettings::IDC_AUTODETECT));
        EXPECT_FALSE(WindowManager::Instance().HasTimer(d.Handle(), CDlgSettings::kAnimationTimer));
    });
    EXPECT_THAT(MessageTexts(), IsEmpty());
    // The file name is made from the downloaded content, controller name plus version, and not
    // from the name platform.cfg on the device.
    const std::string stored = ReadData("CONFIG/VX3030_V3-0-1.cfg");
    EXPECT_THAT(stored, ::testing::HasSubstr("CONTROLLER_NAME=VX3030"));
    // The device supports CANOPEN only, so MTSH is the one entered as unsupported. For a
    // controller that supports MTSH it is the other way round, as the project creation test shows
    // with VX1010.
    EXPECT_EQ(platform::GetPrivateProfileString("DDKUNSUP", "DDK1", "", DataPath("CONFIG/VX3030_V3-0-1.cfg")),
              "MTSH");
    // The list held two entries, so the new one is number 3.
    EXPECT_THAT(ControllerListFile(), ::testing::HasSubstr("CTRL3=VX3030"));
    EXPECT_FALSE(tree.Exists("data/Halvren/Temp")) << "the work folder goes";
}

TEST_F(SettingsDialogTest, DetectingAStoredConfigurationOnlySelectsIt) {
    // "Not Selected" stands first here, so finding the controller cannot rest on where that entry
    // is.
    WriteControllerList({"Not Selected", "VX1010", "VX3030"});
    // DDK1=KEPT is a marker that the device's file does not have. It would be lost if the
    // detection replaced the stored file.
    const std::string stored = ConfigText("VX3030", "3", "0", "1", "[DDKUNSUP]\r\nDDK1=KEPT\r\n");
    WriteData("CONFIG/VX3030_V2-0-0.cfg", ConfigText("VX3030", "2", "0", "0"));
    WriteData("CONFIG/VX3030_V3-0-1.cfg", stored);
    const std::string list = ControllerListFile();
    Run([&](RunningDialog& d) {
        Detect(d, peer->Port());
        // Both positions are 2. The older V2-0-0 stands before the detected version, so picking
        // the controller's first stored version would fail the check below.
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_CONTROLLER), 2);
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_VERSION), ElementsAre("-", "V2-0-0", "V3-0-1"));
        EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_VERSION), 2);
    });
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(ReadData("CONFIG/VX3030_V3-0-1.cfg"), stored) << "nothing is written";
    EXPECT_EQ(ControllerListFile(), list);
}

// The configuration is stored but the list does not name its controller. Having the file must not
// skip the list entry, since without it there would be nothing in the combo box to select.
TEST_F(SettingsDialogTest, AStoredConfigurationOfAnUnlistedControllerListsIt) {
    WriteData("CONFIG/VX3030_V3-0-1.cfg", ConfigText("VX3030", "3", "0", "1"));
    Run([&](RunningDialog& d) {
        Detect(d, peer->Port());
        EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_CONTROLLER),
                    ElementsAre("VX1010", "Not Selected", "VX3030"));
        EXPECT_EQ(d.Text(CDlgSettings::IDC_CONTROLLER), "VX3030") << "not position 0 by accident";
        EXPECT_EQ(d.Text(CDlgSettings::IDC_VERSION), "V3-0-1");
    });
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Each case must give exactly one error box and leave list, selection and files as they were. The
// cases run in one test against the same peer, so the loop rebuilds whatever an earlier case may
// have changed.
TEST_F(SettingsDialogTest, FailedDetectionsShowWhyAndChangeNothing) {
    // A second peer is started only to obtain a port number. It is destroyed at the end of the
    // block, so nothing listens there when the dialog tries to connect.
    std::uint16_t closedPort = 0;
    {
        auto gone = mw::ControllerPeer::Start(tree.Path("device"));
        ASSERT_TRUE(gone);
        closedPort = gone->Port();
    }
    // The message names the address and port that were tried, so the expected text has to be put
    // together with the port of this run.
    const std::string unreachable = "***Error (67) ***\nNo connection to the device:\nFailed connection to "
                                    "remote device.\n\nPossible causes:\n   -Incorrect IP address or port "
                                    "number\n    (127.0.0.1 : " +
                                    std::to_string(closedPort) +
                                    ")\n   -Remote Vextral runtime is not running\n   -Faulty cabling";
    const std::string missing =
        "***Error (78) ***\nThe file is not present on the device\nConfiguration file "
        "\"platform.cfg\" not found.\n\nPossible causes:\n   -Template download "
        "function not supported by older runtime versions";
    const std::string unsupported = "Downloaded configuration file is not supported!";
    struct Case {
        const char* name;
        std::string deviceFile; // empty: no platform.cfg on the device
        // Runs after the loop has restored the files, so a case can break one thing in an
        // otherwise complete installation.
        std::function<void()> arrange;
        std::string message;
        // Sends the detection to the closed port instead of the peer's.
        bool closed = false;
    };
    // Name and version become part of a file name in CONFIG, so whatever could change the path is
    // refused: "../VX3030" would give CONFIG/../VX3030_V3-0-1.cfg, outside the folder. Reading a
    // profile value strips one pair of quotes, which leaves the blanks of one case and the inner
    // quotes of another. "Not Selected" would be mistaken for the entry without a controller. The
    // control character is a literal of its own because a hex escape would swallow the digits
    // after it.
    const Case cases[] = {
        {"unreachable", "x", {}, unreachable, true},
        {"no file on the device", "", {}, missing},
        {"incomplete file", "[Vx_RUNTIME]\r\nCONTROLLER_NAME=VX3030\r\n", {}, unsupported},
        {"separator in the name", ConfigText("../VX3030", "3", "0", "1"), {}, unsupported},
        {"backslash in a version", ConfigText("VX3030", "3\\x", "0", "1"), {}, unsupported},
        {"two dots", ConfigText("VX..3030", "3", "0", "1"), {}, unsupported},
        {"colon", ConfigText("C:VX3030", "3", "0", "1"), {}, unsupported},
        {"control character",
         ConfigText("VX\x01"
                    "3030",
                    "3", "0", "1"),
         {},
         unsupported},
        {"blanks inside quotes", ConfigText("\" VX3030 \"", "3", "0", "1"), {}, unsupported},
        {"quotes left after reading", ConfigText("\"\"VX3030\"\"", "3", "0", "1"), {}, unsupported},
        {"the no-controller entry", ConfigText("Not Selected", "3", "0", "1"), {}, unsupported},
        {"configuration folder missing", ConfigText("VX3030", "3", "0", "1"),
         [&] { TestTree::RemoveAll(DataPath("CONFIG")); },
         "Failed to create configuration file for target platform!"},
        {"work folder blocked", ConfigText("VX3030", "3", "0", "1"),
         [&] { WriteData("Halvren/Temp", "a file"); },
         "Failed to create target template directory:\n \"" + DataPath("Halvren/Temp/platform.cfg") + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of one box is checked per case, so the records of the case before have to go.
        platform::ResetMessageBoxes();
        // The peer keeps running while its folder is emptied and filled again, so the next
        // download sees this case's file, or none.
        TestTree::RemoveAll(tree.Path("device"));
        tree.MakeFolder("device");
        if (!c.deviceFile.empty()) tree.WriteFile("device/platform.cfg", c.deviceFile);
        TestTree::RemoveAll(DataPath("Halvren/Temp"));
        // Puts CONFIG back after the case that deletes it; the case that follows needs it to get
        // as far as the work folder.
        WriteData("CONFIG/VX1010.cfg", ReadData("Halvren/CONFIG/VX1010.cfg"));
        if (c.arrange) c.arrange();
        const std::string list = ControllerListFile();
        const std::uint16_t port = c.closed ? closedPort : peer->Port();
        Run([&](RunningDialog& d) {
            // Position 1 is not the one the dialog opens with, so a failed detection that refilled
            // the list and fell back to position 0 would be noticed.
            d.SelectCombo(CDlgSettings::IDC_CONTROLLER, 1);
            Detect(d, port);
            EXPECT_THAT(ComboItems(d, CDlgSettings::IDC_CONTROLLER), ElementsAre("VX1010", "Not Selected"));
            EXPECT_EQ(d.ComboSelection(CDlgSettings::IDC_CONTROLLER), 1) << "the selection stays";
            EXPECT_EQ(d.Text(CDlgSettings::IDC_AUTODETECT), "Auto-Detect");
            EXPECT_TRUE(d.IsEnabled(CDlgSettings::IDC_AUTODETECT));
            EXPECT_TRUE(d.IsEnabled(CDlgSettings::IDC_FINISH));
            // A timer left running would go on changing the caption after the error.
            EXPECT_FALSE(WindowManager::Instance().HasTimer(d.Handle(), CDlgSettings::kAnimationTimer));
        });
        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(ControllerListFile(), list);
        // This holds for the blocked case as well, where the name belongs to a plain file and not
        // to a folder.
        EXPECT_FALSE(tree.Exists("data/Halvren/Temp"));
        EXPECT_FALSE(tree.Exists("data/CONFIG/VX3030_V3-0-1.cfg"));
    }
}

// A dialog that lets the test look at it while the download runs.
class WatchedSettings : public CDlgSettings {
  public:
    // Called on the dialog's own thread in the middle of the detection. It has to be set before
    // Auto-Detect is pressed; left empty, the dialog behaves like the plain one.
    std::function<void()> whileDownloading;
    // Stays at 1 unless a second detection gets through while the first is running.
    int downloads = 0;

  protected:
    // The hook runs before the real download, at a point where the dialog has already disabled its
    // buttons. The test for an empty hook is needed because calling an empty std::function throws.
    int DownloadPlatformConfig(const std::u16string& ip, const std::u16string& port) override {
        ++downloads;
        if (whileDownloading) whileDownloading();
        return CDlgSettings::DownloadPlatformConfig(ip, port);
    }
};

TEST_F(SettingsDialogTest, WhileDetectingTheButtonsAreDisabledAndTheCaptionAnimates) {
    WatchedSettings dialog;
    dialog.InitWizard(u"Proj", U(tree.Path("parent")));
    std::vector<std::string> captions;
    // The hook has no dialog argument, so the driver stores the address here before it presses
    // Auto-Detect. Until then the pointer is null and the hook must not run.
    RunningDialog* running = nullptr;
    dialog.whileDownloading = [&] {
        RunningDialog& d = *running;
        for (int id : {CDlgSettings::IDC_AUTODETECT, CDlgSettings::IDC_INFO, CDlgSettings::IDC_FINISH,
                       CDlgSettings::IDC_CANCEL})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        // Five steps of 200 ms are one more than the four suffixes, so the return to the start of
        // the cycle is seen too.
        for (int tick = 0; tick < 5; ++tick) {
            d.AdvanceClock(200);
            captions.push_back(d.Text(CDlgSettings::IDC_AUTODETECT));
        }
        // What a dispatching middleware could deliver meanwhile starts nothing and ends nothing.
        d.Click(CDlgSettings::IDC_AUTODETECT);
        const platform::HWND button = d.Item(CDlgSettings::IDC_AUTODETECT);
        // The command goes straight to the dialog, as a message already under way would, past the
        // disabled button. The dialog itself has to ignore it while a detection is running.
        WindowManager::Instance().SendMessage(
            d.Handle(), platform::WM_COMMAND,
            platform::MAKEWPARAM(CDlgSettings::IDC_AUTODETECT, platform::BN_CLICKED), button);
        // Escape and the close box do not go through the disabled Cancel button, so the dialog has
        // to refuse them separately.
        d.PressEscape();
        d.Close();
        EXPECT_FALSE(d.IsEnded());
    };
    const int result = RunDialog(dialog, [&](RunningDialog& d) {
        running = &d;
        Detect(d, peer->Port());
        EXPECT_EQ(d.Text(CDlgSettings::IDC_AUTODETECT), "Auto-Detect");
        EXPECT_TRUE(d.IsEnabled(CDlgSettings::IDC_CANCEL));
        // Cancel works again after the detection, which shows that the refusal ends with the
        // download.
        d.Click(CDlgSettings::IDC_CANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    // The hook tried to start a detection twice more; one download and one opened transfer show
    // that neither attempt got through.
    EXPECT_EQ(dialog.downloads, 1);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTOpen"), 1);
    ASSERT_EQ(captions.size(), 5u);
    // Four suffixes in turn, from wherever an earlier detection left the cycle.
    const std::vector<std::string> cycle = {"Auto-Detect ", "Auto-Detect .", "Auto-Detect ..",
                                            "Auto-Detect ..."};
    const auto first = std::find(cycle.begin(), cycle.end(), captions[0]);
    // Without a match, first would be the end of the cycle and the positions computed from it
    // would mean nothing.
    ASSERT_NE(first, cycle.end()) << captions[0];
    // Each caption must be the next suffix, modulo 4. If the first is "..", at position 2, the
    // five are "..", "...", none, "." and ".." again.
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(captions[i], cycle[(static_cast<std::size_t>(first - cycle.begin()) + i) % 4]);
}

// --- Info... and the platform information dialog ---

TEST_F(SettingsDialogTest, InfoShowsTheSelectedConfiguration) {
    // Three files for one controller, told apart by version: the factory file with 2.0.14,
    // CONFIG/VX1010.cfg with 9.9.9, and the stored version 1.0.0. The 9.9.9 must not appear, since
    // "-" stands for the factory file.
    WriteData("Halvren/CONFIG/VX1010.cfg",
              ConfigText("VX1010", "2", "0", "14", "[Vx_DDK_SUPPORT]\r\nDDK1=MTSH\r\nDDK2=CANOPEN\r\n"));
    WriteData("CONFIG/VX1010.cfg", ConfigText("VX1010", "9", "9", "9"));
    WriteData("CONFIG/VX1010_V1-0-0.cfg", ConfigText("VX1010", "1", "0", "0"));
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> captions;
    // Info opens a second modal dialog inside the first, so its driver has to be in place before
    // Run. The click on Info returns only after this driver has pressed OK.
    WindowManager::Instance().SetDialogDriver(CDlgCfgInfo::kTemplateId, [&](RunningDialog& info) {
        captions.push_back(info.Caption() + " / " + info.Text(CDlgCfgInfo::IDC_INFO_GROUP));
        shown.push_back(ListItems(info, CDlgCfgInfo::IDC_INFO_LIST));
        info.Click(platform::IDOK);
    });
    Run([](RunningDialog& d) {
        // The first click uses the "-" that the dialog opens with, the second the stored V1-0-0 at
        // position 1.
        d.Click(CDlgSettings::IDC_INFO);
        d.SelectCombo(CDlgSettings::IDC_VERSION, 1);
        d.Click(CDlgSettings::IDC_INFO);
    });
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_THAT(captions, ElementsAre("Platform Information / Target platform information:",
                                      "Platform Information / Target platform information:"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(shown[0], ElementsAre("Device: VX1010", "Runtime Version: 2.0.14",
                                      "Runtime Release Date: 2025-01-02", "OS: VxOS", "Cycle Time: 4000 [us]",
                                      "Supported Fieldbus DDKs:", "    -MTSH", "    -CANOPEN"))
        << "the factory file for the version \"-\"";
    // This file has no DDK section. The sentence saying so comes before the heading, which is
    // listed all the same with nothing under it.
    EXPECT_THAT(shown[1], ElementsAre("Device: VX1010", "Runtime Version: 1.0.0",
                                      "Runtime Release Date: 2025-01-02", "OS: VxOS", "Cycle Time: 4000 [us]",
                                      "No Fieldbus DDKs are supported", "Supported Fieldbus DDKs:"))
        << "the stored file for any other version";
}

TEST_F(SettingsDialogTest, InfoRefusesNoControllerAndAnUnreadableFile) {
    // The name alone is not enough: with the version fields missing, the file counts as holding no
    // information.
    WriteData("CONFIG/VX1010_V1-0-0.cfg", "[Vx_RUNTIME]\r\nCONTROLLER_NAME=VX1010\r\n");
    int infoRuns = 0;
    // The information dialog must not open in either case, so its driver only counts.
    WindowManager::Instance().SetDialogDriver(CDlgCfgInfo::kTemplateId, [&](RunningDialog&) { ++infoRuns; });
    Run([](RunningDialog& d) {
        d.SelectCombo(CDlgSettings::IDC_CONTROLLER, 1);
        d.Click(CDlgSettings::IDC_INFO);
        d.SelectCombo(CDlgSettings::IDC_CONTROLLER, 0);
        // Changing the controller refilled the versions, so the stored version is selected only
        // after going back to VX1010.
        d.SelectCombo(CDlgSettings::IDC_VERSION, 1);
        d.Click(CDlgSettings::IDC_INFO);
    });
    EXPECT_EQ(infoRuns, 0);
    const auto boxes = platform::GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "No controller selected");
    // Choosing no controller is only a hint to the user, while a file that cannot be read is an
    // error; the icons differ accordingly.
    EXPECT_EQ(boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(boxes[1].text, "No information found in file: \n\n" + DataPath("CONFIG/VX1010_V1-0-0.cfg"));
    EXPECT_EQ(boxes[1].type & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

// The dialog is built directly, without the settings dialog, to choose the language and a path
// that has no file. 1036 gives the French captions, 2052 the Chinese and 9 the English ones, while
// the lines in the list stay English even with 1036. A missing file still opens the dialog and
// puts the error into the list.
TEST_F(SettingsDialogTest, InformationDialogInItsLanguageAndForAFileGoneMeanwhile) {
    wizard::CProjectWizard engine;
    ASSERT_EQ(Init(engine), 0);
    const std::u16string factory = U(DataPath("Halvren/CONFIG/VX1010.cfg"));
    const std::u16string gone = U(DataPath("CONFIG/gone.cfg"));
    struct Case {
        // Points to one of the two paths above, which outlive the table.
        const std::u16string* path;
        int language;
        std::string caption;
        // Left empty where only the captions matter; the list is then not compared.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {&factory,
         1036,
         "Informations sur la plateforme / Informations sur la plateforme cible:",
         {"Device: VX1010", "Runtime Version: 1.4.2", "Runtime Release Date: 2025-01-02", "OS: VxOS",
          "Cycle Time: 4000 [us]", "Supported Fieldbus DDKs:", "    -MTSH"}},
        {&factory, 2052, "平台信息 / 目标平台信息:", {}},
        {&gone,
         9,
         "Platform Information / Target platform information:",
         {"***Error***", "Config file \"" + N(gone) + "\" not found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        WindowManager::Instance().SetDialogDriver(CDlgCfgInfo::kTemplateId, [&](RunningDialog& info) {
            EXPECT_EQ(info.Caption() + " / " + info.Text(CDlgCfgInfo::IDC_INFO_GROUP), c.caption);
            if (!c.lines.empty()) {
                EXPECT_THAT(ListItems(info, CDlgCfgInfo::IDC_INFO_LIST), ElementsAreArray(c.lines));
            }
            info.Click(platform::IDOK);
        });
        CDlgCfgInfo info(engine, *c.path, c.language);
        EXPECT_EQ(info.DoModal(), platform::IDOK);
    }
}

// --- Finish and Cancel ---

TEST_F(SettingsDialogTest, FinishCreatesTheProjectWithTheChoices) {
    // Under German texts the button reads "OK", but it is found by its id, and the project comes
    // out the same.
    SetHostSettings("GER", "");
    const int result = Run([](RunningDialog& d) {
        d.Click(CDlgSettings::IDC_DEBUG);
        d.SetText(CDlgSettings::IDC_IPADDRESS, "10.0.0.9");
        d.Type(CDlgSettings::IDC_PORT, "1200");
        d.Click(CDlgSettings::IDC_FINISH);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_TRUE(tree.Exists("parent/Proj/__Q7BusPacIo.cfg"));
    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(ProjectPath().c_str(), 9), "VX1010");
    EXPECT_EQ(platform::GetPrivateProfileString("OPTIONS", "DEBUG", "", ProjectPath("appli.CPO")), "ON");
    EXPECT_EQ(platform::GetPrivateProfileString("SETTINGS", "SETONLINE", "", ProjectPath("Q7DBXS.INI")),
              "10.0.0.9:1200");
}

TEST_F(SettingsDialogTest, AProjectFolderThatCannotBeMadeLeavesTheDialogOpen) {
    // The folder exists already, so creating it fails before anything is written. The user gets
    // the message and can still leave with Cancel.
    tree.MakeFolder("parent/Proj");
    const int result = Run([](RunningDialog& d) {
        d.Click(CDlgSettings::IDC_FINISH);
        EXPECT_FALSE(d.IsEnded());
        d.Click(CDlgSettings::IDC_CANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to create the project directory."));
}

// When the sequence stops after removing its project, the dialog closes but answers IDCANCEL. The
// caller must not take this for IDOK, because there is no project folder to open.
TEST_F(SettingsDialogTest, AFinishThatRemovedTheProjectEndsCancelled) {
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "MyPrjWizrd", 1);
    const int result = Run([](RunningDialog& d) { d.Click(CDlgSettings::IDC_FINISH); });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_THAT(MessageTexts(), ElementsAre("Failed to set the \"appli.q7p\" file"));
    EXPECT_FALSE(tree.Exists("parent/Proj"));
}

TEST_F(SettingsDialogTest, CancelEscapeAndReturn) {
    struct Case {
        const char* name;
        Driver driver;
    };
    const Case cases[] = {
        {"Cancel", [](RunningDialog& d) { d.Click(CDlgSettings::IDC_CANCEL); }},
        {"Escape", [](RunningDialog& d) { d.PressEscape(); }},
        {"close box", [](RunningDialog& d) { d.Close(); }},
        // Return names no button of this dialog: it must not end as if Finish had made a project.
        {"Return",
         [](RunningDialog& d) {
             d.Focus(CDlgSettings::IDC_LANGUAGE);
             d.PressEnter();
             // The result alone would not prove this case, as a driver that returns leaves
             // IDCANCEL behind anyway. The check has to be made while the dialog is still running.
             EXPECT_FALSE(d.IsEnded());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.driver), platform::IDCANCEL);
        EXPECT_FALSE(tree.Exists("parent/Proj"));
    }
}

} // namespace
