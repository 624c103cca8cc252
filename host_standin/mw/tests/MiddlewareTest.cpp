// The middleware stand-in as a plug-in calls it, against the controller peer on loopback.
#include "ControllerPeer.h"
#include "Q7MWStandin.h"

#include <platform/Files.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class MiddlewareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Q7MWSTANDIN_Reset();
        platform::CreateFolder(MW_SCRATCH_DIR);
        m_folder = std::string(MW_SCRATCH_DIR) + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        platform::CreateFolder(m_folder);
        platform::CreateFolder(m_folder + "/device");
        ASSERT_EQ(platform::WriteTextFile(m_folder + "/device/platform.cfg", std::string("a\0b\r\n", 5)),
                  platform::FileError::None);
        ASSERT_EQ(platform::WriteTextFile(m_folder + "/secret.txt", "secret"), platform::FileError::None);
        m_peer = mw::ControllerPeer::Start(m_folder + "/device");
        ASSERT_TRUE(m_peer);
        m_address = "127.0.0.1:" + std::to_string(m_peer->Port());
    }
    void TearDown() override {
        Q7MWSTANDIN_Reset();
        for (const char* name : {"/device/platform.cfg", "/secret.txt", "/out.cfg"})
            platform::DeleteFile(m_folder + name);
        platform::RemoveFolder(m_folder + "/device");
        platform::RemoveFolder(m_folder);
    }
    int Open() { return Q7MW_FTOpen(m_address.c_str(), 2000, "?", "Q7LNK7.DLL"); }
    std::string Local() const { return m_folder + "/out.cfg"; }

    std::string m_folder;
    std::string m_address;
    std::unique_ptr<mw::ControllerPeer> m_peer;
};

TEST_F(MiddlewareTest, ReceivesFilesByteForByteOverOneTransfer) {
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 1);
    EXPECT_EQ(Q7MW_FTOpen(m_address.c_str(), 2000, "?", "Q7LNK7.DLL"), 85) << "one transfer at a time";
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Q7MW_FTReceive(Local().c_str(), "platform.cfg"), 0);
        std::string content;
        platform::ReadTextFile(Local(), content);
        EXPECT_EQ(content, std::string("a\0b\r\n", 5));
    }
    Q7MW_FTClose();
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTReceive"), 2);
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_FTClose"), 1);
}

TEST_F(MiddlewareTest, RefusalsAndTheirCodes) {
    EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), "platform.cfg"), 31) << "nothing open";
    EXPECT_EQ(Q7MW_FTOpen(nullptr, 2000, "?", "Q7LNK7.DLL"), 87);
    EXPECT_EQ(Q7MW_FTOpen("127.0.0.1", 2000, "?", "Q7LNK7.DLL"), 67) << "no port";
    EXPECT_EQ(Q7MW_FTOpen("127.0.0.1:70000", 2000, "?", "Q7LNK7.DLL"), 67);
    ASSERT_EQ(Open(), 0);
    // The peer serves its own folder only.
    for (const char* name : {"../secret.txt", "missing.cfg", "sub/platform.cfg", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), name), 78);
    }
    EXPECT_FALSE(platform::FileExists(Local()));
    EXPECT_EQ(Q7MW_FTReceive((m_folder + "/none/out.cfg").c_str(), "platform.cfg"), 29)
        << "local folder missing";
    EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), "platform.cfg"), 0) << "the transfer survives refusals";
    Q7MW_FTClose();
    Q7MW_FTClose(); // nothing open: no effect
}

TEST_F(MiddlewareTest, ScriptedFailuresAndLog) {
    ASSERT_EQ(Q7MWSTANDIN_FailCall("Q7MW_FTOpen", 67, 1), 1);
    EXPECT_EQ(Q7MWSTANDIN_FailCall("Q7MW_FTClose", 5, 1), 0);
    EXPECT_EQ(Open(), 67);
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);
    EXPECT_EQ(Open(), 0) << "the failure was for one call";
    Q7MW_FTClose();
    EXPECT_EQ(std::string(Q7MWSTANDIN_GetCallLog()),
              "Q7MW_FTOpen\t" + m_address + "\t2000\t?\tQ7LNK7.DLL\t67\n" + "Q7MW_FTOpen\t" + m_address +
                  "\t2000\t?\tQ7LNK7.DLL\t0\n" + "Q7MW_FTClose\n");
    for (int code : {0, 67, 78, 12345, -1})
        EXPECT_NE(Q7MW_GetMessage(code), nullptr);
    EXPECT_STREQ(Q7MW_GetMessage(78), "The file is not present on the device");
}

} // namespace
