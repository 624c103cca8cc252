// The platform description download through the middleware stand-in from a loopback peer.
#include "WizardFixture.h"

#include "ControllerPeer.h"
#include "Q7MWStandin.h"

#include <platform/Clock.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using wizard::CProjectWizard;
using namespace wizard_test;

class DownloadTest : public WizardFixture {
  protected:
    void SetUp() override {
        WizardFixture::SetUp();
        WriteRoot();
        tree.WriteFile("device/platform.cfg", ConfigText("VX2020", "2", "1", "0"));
        tree.MakeFolder("empty_device");
        ASSERT_EQ(Init(engine), 0);
        ASSERT_EQ(engine.PrepareTempFolder(), 0);
    }
    std::string Log() const { return Q7MWSTANDIN_GetCallLog(); }
    CProjectWizard engine;
};

TEST_F(DownloadTest, FetchesTheDescriptionIntoTheDownloadTarget) {
    auto peer = mw::ControllerPeer::Start(tree.Path("device"));
    ASSERT_TRUE(peer);
    const std::string port = std::to_string(peer->Port());
    ASSERT_EQ(engine.DownloadPlatformConfig(u"127.0.0.1", U(port)), 0);
    EXPECT_EQ(tree.ReadFile("data/Halvren/Temp/platform.cfg"), ConfigText("VX2020", "2", "1", "0"));
    // A log line holds the function, its arguments and, except for the close, the result. 10000 is
    // the waiting time in milliseconds, and a 0 at the end means success.
    EXPECT_EQ(Log(), "Q7MW_FTOpen\t127.0.0.1:" + port + "\t10000\t?\tQ7LNK7.DLL\t0\n" + "Q7MW_FTReceive\t" +
                         DataPath("Halvren/Temp/platform.cfg") + "\tplatform.cfg\t0\n" + "Q7MW_FTClose\n");
    // The peer's thread reads the farewell on its own time.
    for (int i = 0; i < 100 && peer->Requests().size() < 3; ++i)
        platform::SleepMilliseconds(20);
    // The wait above gives up after 100 rounds of 20 ms, about 2 s, so a missing farewell fails
    // here instead of hanging the test.
    EXPECT_THAT(peer->Requests(), ElementsAre("HELLO ?", "GET platform.cfg", "BYE"));
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);
    EXPECT_EQ(engine.ReadDownloadedConfig(), 0);
    EXPECT_EQ(N(engine.GetPlatformInfo().configName), "VX2020_V2-1-0");
}

TEST_F(DownloadTest, FailedOpenReturnsAtOnce) {
    // A port that nobody listens on: take a free one and close it again.
    std::string port;
    {
        // The peer lives only in this block; its end frees the port while the number stays known.
        auto peer = mw::ControllerPeer::Start(tree.Path("device"));
        ASSERT_TRUE(peer);
        port = std::to_string(peer->Port());
    }
    EXPECT_EQ(engine.DownloadPlatformConfig(u"127.0.0.1", U(port)), 67);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTOpen"), 1);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTReceive"), 0);
    // No transfer was opened, so there is none to close.
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTClose"), 0);
    EXPECT_EQ(engine.DownloadPlatformConfig(u"127.0.0.1", u""), 67) << "no port at all";
}

TEST_F(DownloadTest, FailedReceiveStillCloses) {
    // The open succeeds and only the file is missing, so the receive's code 78 is returned, and
    // the close must still follow or the transfer would stay open.
    auto peer = mw::ControllerPeer::Start(tree.Path("empty_device"));
    ASSERT_TRUE(peer);
    EXPECT_EQ(engine.DownloadPlatformConfig(u"127.0.0.1", U(std::to_string(peer->Port()))), 78);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTClose"), 1);
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);

    auto device = mw::ControllerPeer::Start(tree.Path("device"));
    ASSERT_TRUE(device);
    // Makes the next receive return 5 although this device has the file. The call counts run on
    // within the test, so the close count goes from 1 to 2.
    ASSERT_EQ(Q7MWSTANDIN_FailCall("Q7MW_FTReceive", 5, 1), 1);
    EXPECT_EQ(engine.DownloadPlatformConfig(u"127.0.0.1", U(std::to_string(device->Port()))), 5);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTClose"), 2);
}

TEST_F(DownloadTest, ADeviceThatNeverAnswersCountsAsUnreachable) {
    auto peer = mw::ControllerPeer::Start(tree.Path("device"));
    ASSERT_TRUE(peer);
    // A silent peer still listens, and waiting for its answer ends with the same 67 as a port that
    // nobody listens on.
    peer->SetSilent(true);
    // The stand-in waits the whole 10 s the wizard allows; a short wait shows the same through the export.
    EXPECT_EQ(Q7MW_FTOpen(("127.0.0.1:" + std::to_string(peer->Port())).c_str(), 300, "?", "Q7LNK7.DLL"), 67);
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);
}

TEST_F(DownloadTest, FailureMessagesCarryTheCodeAndTheMiddlewareText) {
    struct Case {
        int code;
        std::string message;
    };
    // Only the text for 67 names the address and port. Codes without a text of their own share the
    // last form. The number is printed as unsigned 32-bit, so -1 becomes 4294967295.
    const Case cases[] = {
        {67, "***Error (67) ***\nNo connection to the device:\nFailed connection to remote device.\n\n"
             "Possible causes:\n   -Incorrect IP address or port number\n    (10.1.2.3 : 1100)\n"
             "   -Remote Vextral runtime is not running\n   -Faulty cabling"},
        {78,
         "***Error (78) ***\nThe file is not present on the device\nConfiguration file \"platform.cfg\" not "
         "found.\n\nPossible causes:\n   -Template download function not supported by older runtime "
         "versions"},
        {5, "***Error (5) ***\nUnknown middleware error:"},
        {-1, "***Error (4294967295) ***\nUnknown middleware error:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(N(CProjectWizard::FormatDownloadError(c.code, u"10.1.2.3", u"1100")), c.message);
    }
}

} // namespace
