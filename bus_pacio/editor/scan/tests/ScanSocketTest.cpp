// The module scan against the controller peer on loopback: every scripted fault of the peer gives its
// result, the request goes out as the controller expects it, and addresses that are not dotted IPv4
// addresses are never tried. Each case listens on an address of its own, so cases run side by side.
#include "ScanSocket.h"
#include "ModuleListReply.h"

#include "ScanPeer.h"

#include <platform/Clock.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<mw::ScanRecord> kFourModules = {
    {0, 0, "X1010"}, {1, 0, "X3116"}, {2, 0, ""}, {4, 0, "X3408"}};

struct ScanCase {
    const char* name;
    const char* address;
    mw::ScanFault fault;
    std::uint8_t status;
    int result;
    int count;             // when result is 0
    const char* lastModel; // the model of the last record taken
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class ScanSocketTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanSocketTest, ScriptedPeerGivesItsResult) {
    const ScanCase& c = GetParam();
    auto peer = mw::ScanPeer::Start(c.address);
    ASSERT_TRUE(peer) << c.address;
    peer->SetRecords(kFourModules);
    peer->SetFault(c.fault);
    peer->SetStatus(c.status);

    ScanSocket socket;
    ASSERT_EQ(socket.Connect(c.address), ScanSocket::ConnectResult::Connected);
    socket.SetReplyWait(400); // the silent peer's case ends here rather than after 5 s
    ScannedModuleRecord records[kMaxScanRecords];
    int count = 0;
    EXPECT_EQ(socket.RequestModuleList(records, &count), c.result);
    if (c.result == 0) {
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(records[0].Model(), "VX1010");
        EXPECT_EQ(records[count - 1].Model(), c.lastModel);
    }
    socket.CloseSocket();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(peer->Requests(), std::vector<std::string>{std::string("\x3A\x00\x00\x00\x01\x01", 6)});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScanSocketTest,
    ::testing::Values(
        ScanCase{"four_modules", "127.0.12.10", mw::ScanFault::None, 0, 0, 4, "VX-AI8"},
        ScanCase{"wrong_first_byte", "127.0.12.11", mw::ScanFault::WrongFirstByte, 0, kScanMalformed, 0, ""},
        ScanCase{"wrong_length", "127.0.12.12", mw::ScanFault::WrongLength, 0, kScanMalformed, 0, ""},
        ScanCase{"wrong_command", "127.0.12.13", mw::ScanFault::WrongCommand, 0, kScanWrongCommand, 0, ""},
        ScanCase{"zero_length", "127.0.12.14", mw::ScanFault::ZeroLength, 0, kScanWrongCommand, 0, ""},
        ScanCase{"zero_records", "127.0.12.15", mw::ScanFault::ZeroRecords, 0, kScanNoRecords, 0, ""},
        ScanCase{"twenty_records", "127.0.12.16", mw::ScanFault::TooManyRecords, 0, 0, 16, "EMPTY"},
        // TCP may cut a reply; it is read until its announced length.
        ScanCase{"split_reply", "127.0.12.17", mw::ScanFault::SplitReply, 0, 0, 4, "VX-AI8"},
        ScanCase{"no_answer", "127.0.12.18", mw::ScanFault::NoAnswer, 0, kScanNoReply, 0, ""},
        ScanCase{"closed_unanswered", "127.0.12.19", mw::ScanFault::CloseWithoutAnswer, 0, kScanNoReply, 0,
                 ""},
        ScanCase{"application_running", "127.0.12.20", mw::ScanFault::None, 1, kScanBusy, 0, ""},
        ScanCase{"other_status", "127.0.12.21", mw::ScanFault::None, 9, 9, 0, ""}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(ScanSocketConnectTest, AddressesThatAreNotDottedIPv4AreNeverTried) {
    auto peer = mw::ScanPeer::Start("127.0.12.200");
    ASSERT_TRUE(peer);
    ScanSocket socket;
    // "127.0.3272" and a name would both reach the peer through the system's resolver.
    for (const char* address : {"127.0.3272", "localhost", "", "127.0.12.200:12024"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(socket.Connect(address), ScanSocket::ConnectResult::InvalidAddress);
        EXPECT_FALSE(socket.IsOpen());
    }
    EXPECT_EQ(socket.RequestModuleList(nullptr, nullptr), kScanNoReply) << "no socket";
    platform::SleepMilliseconds(100);
    EXPECT_EQ(peer->Connections(), 0);
    EXPECT_EQ(socket.Connect("127.0.12.200"), ScanSocket::ConnectResult::Connected);
}

TEST(ScanSocketConnectTest, ARefusedConnectionTellsTheWinsockNumber) {
    ScanSocket socket;
    EXPECT_EQ(socket.Connect("127.0.12.201", 2000), ScanSocket::ConnectResult::Failed);
    EXPECT_EQ(socket.LastError(), 10061);
    EXPECT_FALSE(socket.IsOpen());
}

} // namespace
