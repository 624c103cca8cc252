/*
 * Exercises TcpListener and TcpSocket over the loopback interface, so no outside network is
 * needed. Each listener that must succeed asks for port 0, which lets the system pick a free port,
 * and the test reads the number back through Port(). Results come back as a null pointer or a
 * SocketError, and error variables start at a value other than the expected one, so a call that
 * leaves them untouched fails the check.
 */
#include "platform/Socket.h"

#include <gtest/gtest.h>
#include <thread>

using namespace platform;

TEST(Socket, LoopbackRoundTrip) {
    SocketError error = SocketError::Other;
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen("127.0.0.1", 0, &error);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(error, SocketError::None);
    const std::uint16_t port = listener->Port();
    ASSERT_NE(port, 0);

    // An echo peer that answers each request and then closes.
    std::thread peer([&] {
        // An ASSERT that fails in this lambda returns from the lambda only; the main thread
        // carries on.
        SocketError e = SocketError::Other;
        std::unique_ptr<TcpSocket> s = listener->Accept(10000, &e);
        ASSERT_NE(s, nullptr);
        char request[5];
        ASSERT_EQ(s->ReceiveAll(request, sizeof request, 10000), SocketError::None);
        // The buffer has no terminating zero, so the length is passed explicitly. The 5 bytes
        // received plus the 6 of "-reply" make the 11 the client waits for.
        EXPECT_EQ(s->SendAll(std::string(request, sizeof request) + "-reply"), SocketError::None);
        // Ends only the sending direction: the client reads end of stream while this side can
        // still receive.
        s->ShutdownSend();
        char rest[16];
        std::size_t got = 1;
        EXPECT_EQ(s->Receive(rest, sizeof rest, got, 10000), SocketError::None);
        EXPECT_EQ(got, 0u); // the client closed
    });

    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", port, 5000, &error);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(error, SocketError::None);
    EXPECT_EQ(client->PeerPort(), port);
    EXPECT_EQ(client->PeerAddress(), "127.0.0.1");
    ASSERT_EQ(client->SendAll("SCAN1"), SocketError::None);
    char reply[11];
    ASSERT_EQ(client->ReceiveAll(reply, sizeof reply, 10000), SocketError::None);
    EXPECT_EQ(std::string(reply, sizeof reply), "SCAN1-reply");
    std::size_t got = 1;
    char more[4];
    EXPECT_EQ(client->Receive(more, sizeof more, got, 10000), SocketError::None);
    EXPECT_EQ(got, 0u); // the peer shut its side
    // Must come before the join, because the peer is waiting in its last Receive for this close.
    client->Close();
    EXPECT_FALSE(client->IsOpen());
    EXPECT_EQ(client->SendAll("x"), SocketError::NotConnected);
    peer.join();
}

TEST(Socket, RefusedConnectGivesTheWinsockError) {
    std::uint16_t port = 0;
    {
        // A port that was just free and has nobody listening any more.
        const std::unique_ptr<TcpListener> listener = TcpListener::Listen("127.0.0.1", 0);
        ASSERT_NE(listener, nullptr);
        // Copied out because the listener is destroyed at the end of this block, which frees the
        // port.
        port = listener->Port();
    }
    SocketError error = SocketError::None;
    EXPECT_EQ(TcpSocket::Connect("127.0.0.1", port, 2000, &error), nullptr);
    EXPECT_EQ(error, SocketError::ConnectionRefused);
    // 10061 is WSAECONNREFUSED.
    EXPECT_EQ(SocketErrorNumber(error), 10061);
    EXPECT_STREQ(SocketErrorMessage(error),
                 "No connection could be made because the target machine actively refused it.");
}

TEST(Socket, TimeoutsAreReported) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen("127.0.0.1", 0);
    ASSERT_NE(listener, nullptr);
    SocketError error = SocketError::None;
    EXPECT_EQ(listener->Accept(20, &error), nullptr);
    EXPECT_EQ(error, SocketError::TimedOut);
    EXPECT_EQ(SocketErrorNumber(error), 10060);

    // Nobody calls Accept again; the connection completes in the listener's backlog and stays
    // silent, so the Receive below has to time out.
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->Port(), 2000, &error);
    ASSERT_NE(client, nullptr);
    char buffer[4];
    std::size_t got = 99;
    EXPECT_EQ(client->Receive(buffer, sizeof buffer, got, 20), SocketError::TimedOut);
    // A timeout also sets the count to 0, so only the returned error tells it from an orderly
    // close.
    EXPECT_EQ(got, 0u);
}

TEST(Socket, BadAddressesFail) {
    SocketError error = SocketError::None;
    EXPECT_EQ(TcpSocket::Connect("", 1, 100, &error), nullptr);
    EXPECT_EQ(error, SocketError::HostNotFound);
    EXPECT_EQ(TcpListener::Listen("not an address", 0, &error), nullptr);
    EXPECT_EQ(error, SocketError::AddressNotAvailable);
    const std::unique_ptr<TcpListener> first = TcpListener::Listen("127.0.0.1", 0);
    ASSERT_NE(first, nullptr);
    // first must still be alive here, since it is what keeps the port taken.
    EXPECT_EQ(TcpListener::Listen("127.0.0.1", first->Port(), &error), nullptr);
    EXPECT_EQ(error, SocketError::AddressInUse);
}
