// The middleware stand-in as a plug-in calls it, against the controller peer on loopback.
#include "ControllerPeer.h"
#include "Q7MWStandin.h"
#include "ScriptedFtPeer.h"

#include <platform/Files.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test a cleared middleware, a folder of its own and a running peer. The peer serves
// only the device subfolder; secret.txt lies one level above it, so a test can try to reach it
// through "..".
class MiddlewareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The library keeps one state for the whole process, so whatever an earlier test left open
        // or logged has to go first.
        Q7MWSTANDIN_Reset();
        platform::CreateFolder(MW_SCRATCH_DIR);
        m_folder = std::string(MW_SCRATCH_DIR) + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        platform::CreateFolder(m_folder);
        platform::CreateFolder(m_folder + "/device");
        // The explicit length keeps the NUL inside the text; with the CR LF it shows up a transfer
        // that treats the file as a C string or converts line ends.
        ASSERT_EQ(platform::WriteTextFile(m_folder + "/device/platform.cfg", std::string("a\0b\r\n", 5)),
                  platform::FileError::None);
        ASSERT_EQ(platform::WriteTextFile(m_folder + "/secret.txt", "secret"), platform::FileError::None);
        m_peer = mw::ControllerPeer::Start(m_folder + "/device");
        // A fatal failure here keeps the test body from running and the next line from using a
        // null peer.
        ASSERT_TRUE(m_peer);
        m_address = "127.0.0.1:" + std::to_string(m_peer->Port());
    }
    void TearDown() override {
        Q7MWSTANDIN_Reset();
        // Files go before the folders that hold them, and the inner folder before the outer one.
        // Not every test creates out.cfg.
        for (const char* name : {"/device/platform.cfg", "/secret.txt", "/out.cfg"})
            platform::DeleteFile(m_folder + name);
        platform::RemoveFolder(m_folder + "/device");
        platform::RemoveFolder(m_folder);
    }
    // The call log test spells out these same arguments, so a change here has to be made there
    // too.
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
    // The second round shows that the transfer stays usable after a file, and that the refused
    // second open did not disturb it.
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
    // The port is above 65535 and gets the same code as an address without a port.
    EXPECT_EQ(Q7MW_FTOpen("127.0.0.1:70000", 2000, "?", "Q7LNK7.DLL"), 67);
    ASSERT_EQ(Open(), 0);
    // The peer serves its own folder only.
    for (const char* name : {"../secret.txt", "missing.cfg", "sub/platform.cfg", ".."}) {
        SCOPED_TRACE(name);
        // A file outside the folder gets the same code as one that does not exist, although
        // secret.txt is really there.
        EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), name), 78);
    }
    // A refused receive must not leave an empty or partial local file behind.
    EXPECT_FALSE(platform::FileExists(Local()));
    EXPECT_EQ(Q7MW_FTReceive((m_folder + "/none/out.cfg").c_str(), "platform.cfg"), 29)
        << "local folder missing";
    EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), "platform.cfg"), 0) << "the transfer survives refusals";
    Q7MW_FTClose();
    Q7MW_FTClose(); // nothing open: no effect
}

TEST_F(MiddlewareTest, ScriptedFailuresAndLog) {
    ASSERT_EQ(Q7MWSTANDIN_FailCall("Q7MW_FTOpen", 67, 1), 1);
    // Q7MW_FTClose has no result that could carry a code, so the script is not accepted and the
    // later close works as usual.
    EXPECT_EQ(Q7MWSTANDIN_FailCall("Q7MW_FTClose", 5, 1), 0);
    EXPECT_EQ(Open(), 67);
    EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0);
    EXPECT_EQ(Open(), 0) << "the failure was for one call";
    Q7MW_FTClose();
    // The call that was made to fail is logged too, with its scripted code. The close line ends
    // after the name because there is no result to log.
    EXPECT_EQ(std::string(Q7MWSTANDIN_GetCallLog()),
              "Q7MW_FTOpen\t" + m_address + "\t2000\t?\tQ7LNK7.DLL\t67\n" + "Q7MW_FTOpen\t" + m_address +
                  "\t2000\t?\tQ7LNK7.DLL\t0\n" + "Q7MW_FTClose\n");
    // Codes without a known meaning, such as 12345 and -1, must still give a text and not null.
    for (int code : {0, 67, 78, 12345, -1})
        EXPECT_NE(Q7MW_GetMessage(code), nullptr);
    EXPECT_STREQ(Q7MW_GetMessage(78), "The file is not present on the device");
}

} // namespace

namespace {

// Replies that the middleware must not take at face value: each case is the peer's answers to two GETs
// and the middleware's two results.
struct OutOfStepCase {
    // Serves as test name suffix, local file name and failure text, so it must be unique and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::vector<mwtest::Piece>> answers;
    int first;
    int second;
};

// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const OutOfStepCase& c, std::ostream* os) {
    *os << c.name;
}

class MiddlewareReplyTest : public ::testing::TestWithParam<OutOfStepCase> {
  protected:
    void SetUp() override {
        Q7MWSTANDIN_Reset();
        platform::CreateFolder(MW_SCRATCH_DIR);
        m_local = std::string(MW_SCRATCH_DIR) + "/reply-" + GetParam().name + ".cfg";
    }
    void TearDown() override {
        Q7MWSTANDIN_Reset();
        platform::DeleteFile(m_local);
    }
    std::string m_local;
};

TEST_P(MiddlewareReplyTest, OutOfStepRepliesAreProtocolErrors) {
    const OutOfStepCase& c = GetParam();
    mwtest::ScriptedFtPeer peer(c.answers);
    // The 800 ms given here is the limit that the slow_body case runs into.
    ASSERT_EQ(Q7MW_FTOpen(peer.Address().c_str(), 800, "?", "Q7LNK7.DLL"), 0);
    EXPECT_EQ(Q7MW_FTReceive(m_local.c_str(), "platform.cfg"), c.first);
    platform::SleepMilliseconds(150); // lets a late tail arrive before the next request
    EXPECT_EQ(Q7MW_FTReceive(m_local.c_str(), "platform.cfg"), c.second);
    // Only cases whose first receive fails with 59 are checked here: late_tail fails at the second
    // receive, and after a 78 the transfer stays open.
    if (c.first == 59) {
        EXPECT_EQ(Q7MWSTANDIN_IsTransferOpen(), 0) << "an out-of-step stream is dropped";
    }
    Q7MW_FTClose();
}

// A second result of 31 means nothing was open any more, because the first receive dropped the
// transfer. In late_tail the tail comes 50 ms after a good reply, well within the test's 150 ms
// pause, so the second receive gives 59. In slow_body the waits of 400 and 600 ms each fit into
// 800 ms, but their sum of 1000 does not.
INSTANTIATE_TEST_SUITE_P(
    Replies, MiddlewareReplyTest,
    ::testing::Values(
        // Surplus bytes in the same segment are not kept for the next reply.
        OutOfStepCase{"surplus", {{{0, "DATA 3\nabcDATA 5\nSTALE"}}, {{0, "DATA 2\nok"}}}, 59, 31},
        // A tail that arrives after the reply is found before the next request is sent.
        OutOfStepCase{"late_tail", {{{0, "DATA 3\nabc"}, {50, "DATA 5\nSTALE"}}, {{0, "DATA 2\nok"}}}, 0, 59},
        // The peer's own error numbers are not passed on as the middleware's results.
        OutOfStepCase{"negative_error", {{{0, "ERR -5\n"}}}, 59, 31},
        OutOfStepCase{"foreign_error", {{{0, "ERR 31\n"}}}, 59, 31},
        OutOfStepCase{"not_found_stays_open", {{{0, "ERR 78\n"}}, {{0, "DATA 2\nok"}}}, 78, 0},
        // One receive waits at most its timeout in all, however the reply trickles in.
        OutOfStepCase{"slow_body", {{{400, "DATA 3\n"}, {600, "abc"}}}, 59, 31}),
    [](const ::testing::TestParamInfo<OutOfStepCase>& info) { return std::string(info.param.name); });

// A raw client of the controller peer.
class PeerClient {
  public:
    explicit PeerClient(std::uint16_t port)
        : m_socket(platform::TcpSocket::Connect("127.0.0.1", port, 2000)) {}
    // False also when the connection was never made, so a test should assert a Send before it
    // calls ReadUntilClosed, which uses the socket unchecked.
    bool Send(const std::string& bytes) {
        return m_socket && m_socket->SendAll(bytes) == platform::SocketError::None;
    }
    // Everything until the peer closes, or until waitMs passed without a byte.
    std::string ReadUntilClosed(int waitMs, bool* closed) {
        std::string all;
        *closed = false;
        for (;;) {
            char chunk[4096];
            std::size_t n = 0;
            // The wait starts anew with every chunk, so waitMs limits the silence between bytes
            // and not the whole read.
            const platform::SocketError error = m_socket->Receive(chunk, sizeof chunk, n, waitMs);
            if (error == platform::SocketError::TimedOut) return all;
            // A connection error counts as closed too, since a peer that drops a client with
            // unread input may cause a reset instead of an orderly end.
            if (error != platform::SocketError::None || n == 0) {
                *closed = true;
                return all;
            }
            all.append(chunk, n);
        }
    }
    // Reads and drops what has come, without waiting.
    void Drain() {
        char chunk[4096];
        std::size_t n = 0;
        while (m_socket && m_socket->Receive(chunk, sizeof chunk, n, 0) == platform::SocketError::None &&
               n > 0) {
        }
    }
    void Close() { m_socket.reset(); }

  private:
    std::unique_ptr<platform::TcpSocket> m_socket;
};

TEST_F(MiddlewareTest, PeerRefusesLinesWithANulOrBeyondTheLimit) {
    // The first line is 22 bytes with its NUL, which the explicit length preserves; the second is
    // 2000 bytes without a line end.
    const std::string refused[] = {std::string("GET platform.cfg\0junk\n", 22), std::string(2000, 'x')};
    for (const std::string& line : refused) {
        SCOPED_TRACE(line.size());
        PeerClient client(m_peer->Port());
        ASSERT_TRUE(client.Send("HELLO ?\n" + line));
        bool closed = false;
        // The single OK answers the HELLO, so the connection worked until the refused line came.
        EXPECT_EQ(client.ReadUntilClosed(2000, &closed), "OK\n") << "nothing is served";
        EXPECT_TRUE(closed) << "the connection ends";
    }
}

TEST_F(MiddlewareTest, PeerServesOthersWhileOneClientFloodsItAndKeepsABoundedRecord) {
    PeerClient flood(m_peer->Port());
    std::atomic<bool> stop{false};
    // The thread borrows flood and stop by reference and is the only user of flood until the join.
    std::thread flooder([&] {
        std::string lines;
        for (int i = 0; i < 100; ++i)
            lines += "HELLO flood\n";
        while (!stop && flood.Send(lines)) {
            // Takes the peer's answers off the socket, so that unread replies do not pile up and
            // stall the flood.
            flood.Drain();
            platform::SleepMilliseconds(1);
        }
    });
    platform::SleepMilliseconds(200);
    // The checks before the join must not be fatal ones: an early return would destroy a running
    // std::thread, which terminates the process.
    EXPECT_EQ(Open(), 0) << "a second client is served meanwhile";
    EXPECT_EQ(Q7MW_FTReceive(Local().c_str(), "platform.cfg"), 0);
    Q7MW_FTClose();
    stop = true;
    flooder.join();
    flood.Close();

    const std::vector<std::string> requests = m_peer->Requests();
    // Equality, not just an upper bound: the flood has to send enough lines to fill the record.
    EXPECT_EQ(requests.size(), mw::ControllerPeer::kMaxRequests) << "the record is bounded";
    EXPECT_NE(std::find(requests.begin(), requests.end(), "GET platform.cfg"), requests.end())
        << "the newest lines are kept";
}

} // namespace
