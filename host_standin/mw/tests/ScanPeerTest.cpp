// The controller peer's module scan: the reply's wire layout, the request it records, and what it
// answers to a request that is not the module list.
#include "ScanPeer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length is given because the text holds zero bytes. Without it the string would end after the
// first byte.
const std::string kRequest("\x3A\x00\x00\x00\x01\x01", 6);

TEST(ScanPeerTest, ReplyLayoutIsLittleEndianWithPaddedDeviceCodes) {
    const std::string reply = mw::BuildScanReply({{0, 0x11223344, "VX1010"}, {-2, 7, std::string(40, 'D')}},
                                                 0, mw::ScanFault::None);
    // The length field, 0x52 or 82, counts what follows the first six bytes: status, record count
    // and two records of 40 bytes.
    std::string expected("\x3A\x00\x52\x00\x01\x01\x00\x02", 8); // length 2 + 80
    // A record is two four-byte numbers and a 32-byte code. Here six letters are followed by 26
    // zeros.
    expected += std::string("\x00\x00\x00\x00\x44\x33\x22\x11", 8) + "VX1010" + std::string(26, '\0');
    // The first number is signed, so -2 becomes FE FF FF FF. The 40 letters are cut to 32, which
    // leaves no room for a closing zero.
    expected += std::string("\xFE\xFF\xFF\xFF\x07\x00\x00\x00", 8) + std::string(32, 'D');
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(mw::BuildScanReply({{0, 0, "VX1010"}}, 1, mw::ScanFault::None),
              std::string("\x3A\x00\x02\x00\x01\x01\x01\x00", 8))
        << "a busy controller sends its status without records";
    EXPECT_EQ(mw::BuildScanReply({}, 0, mw::ScanFault::ZeroLength),
              std::string("\x3A\x00\x00\x00\x01\x01", 6));
    // The fault sends 20 records although none were given, 808 bytes in all.
    EXPECT_EQ(mw::BuildScanReply({}, 0, mw::ScanFault::TooManyRecords).size(), 8u + 20 * 40);
}

TEST(ScanPeerTest, RecordsRequestsAndAnswersOnlyTheModuleList) {
    auto peer = mw::ScanPeer::Start("127.0.24.1");
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->Port(), mw::kScanPort);
    peer->SetRecords({{0, 0, "VX1010"}});
    // Each request uses its own connection. The second differs in one byte and gets no bytes back:
    // Receive reports no error and a length of 0.
    for (const std::string& request : {kRequest, std::string("\x3A\x00\x00\x00\x02\x01", 6)}) {
        auto socket = platform::TcpSocket::Connect("127.0.24.1", mw::kScanPort, 2000);
        ASSERT_TRUE(socket);
        ASSERT_EQ(socket->SendAll(request), platform::SocketError::None);
        std::string reply(4096, '\0');
        std::size_t n = 0;
        ASSERT_EQ(socket->Receive(reply.data(), reply.size(), n, 2000), platform::SocketError::None);
        reply.resize(n);
        EXPECT_EQ(reply,
                  request == kRequest ? mw::BuildScanReply({{0, 0, "VX1010"}}, 0, mw::ScanFault::None) : "");
    }
    // The unanswered request is recorded as well.
    EXPECT_EQ(peer->Requests(),
              (std::vector<std::string>{kRequest, std::string("\x3A\x00\x00\x00\x02\x01", 6)}));
    EXPECT_EQ(peer->Connections(), 2);
}

} // namespace
