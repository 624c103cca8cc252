// The wizard driven from outside the process, as "Z9Main script" offers it: the host's new-project
// command with scripts for the settings and information dialogs, against a fixture installation and a
// controller peer on loopback.
#include "WizardFixture.h"

#include "ControllerPeer.h"
#include "HostProcess.h"
#include "Q7DBStandin.h"

#include <platform/Files.h>
#include <platform/ProfileString.h>

#include <gmock/gmock.h>

namespace {

using nlohmann::json;
using namespace wizard_test;

class WizardScriptTest : public WizardFixture {
  protected:
    void SetUp() override {
        WizardFixture::SetUp();
        WriteInstallation();
        // The host folder serves the plug-in, and beside it the libraries it imports.
        for (const char* library : {"Q7ToolsPWZVextral.so", "Q7DBSrv.so", "Q7MW.so", "Q7WindowSystem.so"})
            ASSERT_EQ(platform::CopyFile(std::string(Q7_STAGE_BIN) + "/" + library,
                                         tree.Path("host/") + library, false),
                      platform::FileError::None)
                << library;
        tree.WriteFile("device/platform.cfg", ConfigText("VX3030", "3", "0", "1"));
        peer = mw::ControllerPeer::Start(tree.Path("device"));
        ASSERT_TRUE(peer);
        WriteData("Q7.INI", "[LANGUAGE]\r\nLg=GER\r\n[SETTINGS]\r\nSETONLINE=127.0.0.1:1100\r\n");
    }
    // The answer's result; a failed answer fails the test.
    static json Ok(HostProcess& host, const json& line) {
        const json answer = host.Ask(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << line.dump() << " -> " << answer.dump();
        return answer.is_object() && answer.contains("result") ? answer["result"] : json();
    }
    std::unique_ptr<mw::ControllerPeer> peer;
};

TEST_F(WizardScriptTest, DetectsShowsTheInformationAndFinishes) {
    HostProcess host({"script"});
    ASSERT_TRUE(host.Started());
    // Written as the text a script holds: in a C++ list, a list of pairs would become a JSON object.
    Ok(host, json::parse(R"(["dialog.script", 1006, [["read", 1026], ["click", 1]]])"));
    Ok(host, json::parse(R"(["dialog.script", 106, [["set", 1012, ")" + std::to_string(peer->Port()) +
                         R"("], ["click", 1030], ["read", 1004], ["read", 1007], ["click", 1033],
                             ["check", 1002, 1], ["click", 1005]]])"));
    EXPECT_EQ(Ok(host, {"wizard.run", "Proj", tree.Path("parent")}), json({{"value", 1}}));

    const json runs = Ok(host, {"dialogs"});
    ASSERT_EQ(runs.size(), 2u) << runs.dump();
    EXPECT_EQ(runs[0]["template"], 106);
    EXPECT_EQ(runs[0]["caption"], "Einstellungen");
    EXPECT_EQ(runs[0]["result"], 1);
    EXPECT_EQ(runs[0]["errors"], json::array());
    ASSERT_EQ(runs[0]["reads"].size(), 2u);
    EXPECT_EQ(runs[0]["reads"][0]["items"], json({"VX1010", "Not Selected", "VX3030"}));
    EXPECT_EQ(runs[0]["reads"][0]["selected"], 2);
    EXPECT_EQ(runs[0]["reads"][1]["text"], "V3-0-1");
    EXPECT_EQ(runs[1]["template"], 1006);
    EXPECT_EQ(runs[1]["caption"], "Plattforminformation");
    EXPECT_EQ(runs[1]["result"], 1);
    ASSERT_EQ(runs[1]["reads"].size(), 1u);
    EXPECT_EQ(
        runs[1]["reads"][0]["items"],
        json({"Device: VX3030", "Runtime Version: 3.0.1", "Runtime Release Date: 2025-01-02", "OS: VxOS",
              "Cycle Time: 4000 [us]", "No Fieldbus DDKs are supported", "Supported Fieldbus DDKs:"}));
    EXPECT_EQ(Ok(host, {"msgboxes"}), json::array());
    host.CloseInput();
    EXPECT_EQ(host.Wait(), 0) << host.Errors();

    EXPECT_STREQ(Q7DBSTANDIN_GetProjectProperty(ProjectPath().c_str(), 9), "VX3030_V3-0-1");
    EXPECT_EQ(platform::GetPrivateProfileString("OPTIONS", "DEBUG", "", ProjectPath("appli.CPO")), "ON");
    EXPECT_EQ(platform::GetPrivateProfileString("SETTINGS", "SETONLINE", "", ProjectPath("Q7DBXS.INI")),
              "127.0.0.1:" + std::to_string(peer->Port()));
    EXPECT_THAT(ReadData("Halvren/Controller.cfg"), ::testing::HasSubstr("CTRL3=VX3030"));
}

} // namespace
