// The engine's sockets over 127.0.0.1: whole messages both ways, the framing's
// bounds, the per-poll read limit, the bounded send queue, a vanished peer,
// outgoing connections and datagrams. Every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <algorithm>

#include "engine/diagnostics.h"
#include "engine/network.h"
#include "tests/support/test_peer.h"

namespace bh {
namespace {

struct Recorder : NetHandler {
    std::vector<SocketId> accepted, gone;
    std::vector<std::pair<SocketId, bool>> connected;
    std::vector<std::pair<SocketId, std::vector<uint8_t>>> messages;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> datagrams;
    void onNetConnect(SocketId, SocketId s) override { accepted.push_back(s); }
    void onNetConnected(SocketId s, bool ok) override { connected.push_back({s, ok}); }
    void onNetMessage(SocketId s, const uint8_t* d, size_t n) override { messages.push_back({s, {d, d + n}}); }
    void onNetDisconnect(SocketId s) override { gone.push_back(s); }
    void onNetDatagram(SocketId, const std::string& from, int, const uint8_t* d, size_t n) override {
        datagrams.push_back({from, {d, d + n}});
    }
};

// Polls `net` (and lets `peer` read) until `done` or two seconds pass.
bool pollUntil(Network& net, const std::function<bool()>& done, TestPeer* peer = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        net.poll();
        if (peer) peer->pump(1);
        if (done()) return true;
        if (!peer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct Listening : ::testing::Test {
    Network net;
    Recorder rec;
    int port = 0;
    SocketId listener = kNoSocket;
    TestPeer peer;
    SocketId joined = kNoSocket;
    void SetUp() override {
        port = freeLocalPort();
        listener = net.listen(port, &rec);
        ASSERT_NE(listener, kNoSocket);
        ASSERT_TRUE(peer.connect(port));
        ASSERT_TRUE(pollUntil(net, [&] { return !rec.accepted.empty(); }));
        joined = rec.accepted[0];
    }
};

TEST_F(Listening, MessagesArriveWholeAndInOrderBothWays) {
    // Two messages in one write and one split across writes.
    ASSERT_TRUE(peer.sendRaw(bytes({3, 0, 7, 8, 9, 1, 0, 42, 2, 0, 5})));
    ASSERT_TRUE(pollUntil(net, [&] { return rec.messages.size() == 2; }));
    ASSERT_TRUE(peer.sendRaw(bytes({6})));
    ASSERT_TRUE(pollUntil(net, [&] { return rec.messages.size() == 3; }));
    EXPECT_EQ(rec.messages[0].second, bytes({7, 8, 9}));
    EXPECT_EQ(rec.messages[1].second, bytes({42}));
    EXPECT_EQ(rec.messages[2].second, bytes({5, 6}));
    EXPECT_EQ(rec.messages[2].first, joined);

    const auto out = bytes({0, 2});
    EXPECT_EQ(net.send(joined, out.data(), out.size()), 2u);
    ASSERT_TRUE(pollUntil(net, [&] { return !peer.inbox.empty(); }, &peer));
    EXPECT_EQ(peer.inbox[0], out);
    EXPECT_EQ(net.totals().messagesReceived, 3u);
    EXPECT_EQ(net.totals().messagesSent, 1u);
    EXPECT_EQ(net.totals().bytesSent, 4u);  // the length and the message
    EXPECT_NE(net.peerAddress(joined).find("127.0.0.1:"), std::string::npos);
}

TEST_F(Listening, LengthsOutsideTheFramingCloseTheConnection) {
    for (std::vector<uint8_t> bad : {bytes({0, 0, 1}), bytes({1, 2, 1})}) {  // 0, and 513
        SCOPED_TRACE(bad[1]);
        rec = Recorder{};
        TestPeer other;
        ASSERT_TRUE(other.connect(port));
        ASSERT_TRUE(pollUntil(net, [&] { return !rec.accepted.empty(); }));
        DiagCapture diag;
        ASSERT_TRUE(other.sendRaw(bad));
        ASSERT_TRUE(pollUntil(net, [&] { return !rec.gone.empty(); }));
        EXPECT_EQ(rec.gone[0], rec.accepted[0]);
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_FALSE(net.isOpen(rec.accepted[0]));
        ASSERT_EQ(diag.lines().size(), 1u);
        EXPECT_NE(diag.lines()[0].text.find("127.0.0.1:"), std::string::npos);
        EXPECT_NE(diag.lines()[0].text.find("outside 1..512"), std::string::npos);
        // The other end sees the connection closed.
        for (int i = 0; i < 200 && !other.closedByOtherEnd(); ++i) other.pump(5);
        EXPECT_TRUE(other.closedByOtherEnd());
    }
    // The first peer was not touched.
    const auto ok = bytes({1, 0, 9});
    ASSERT_TRUE(peer.sendRaw(ok));
    ASSERT_TRUE(pollUntil(net, [&] { return !rec.messages.empty(); }));
    EXPECT_EQ(rec.messages[0].first, joined);
}

TEST_F(Listening, AFloodIsTakenAtMostSixtyFourKibibytesAPoll) {
    // 40000 messages of 3 bytes (5 on the wire): 200000 bytes.
    std::vector<uint8_t> flood;
    for (int i = 0; i < 40000; ++i) flood.insert(flood.end(), {3, 0, 3, 1, 2});
    ASSERT_TRUE(peer.sendRaw(flood));
    size_t before = 0;
    int polls = 0;
    while (rec.messages.size() < 40000 && polls < 2000) {
        net.poll();
        ++polls;
        const size_t took = rec.messages.size() - before;
        EXPECT_LE(took * 5, 65536u + 4096u) << "poll " << polls;
        before = rec.messages.size();
        if (took == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(rec.messages.size(), 40000u);
    EXPECT_GE(polls, 4);
}

TEST_F(Listening, AFullSendQueueDropsTheConnectionAsIfItLeft) {
    // Nothing is written before the next poll, so the queue fills at once.
    std::vector<uint8_t> big(512, 7);
    size_t sent = 0;
    DiagCapture diag;
    for (int i = 0; i < 200; ++i) sent += net.send(joined, big.data(), big.size());
    EXPECT_LE(sent + 2 * (sent / 512), 65536u);
    EXPECT_GT(sent, 60000u);
    EXPECT_FALSE(net.isOpen(joined));
    EXPECT_EQ(net.send(joined, big.data(), big.size()), 0u);
    ASSERT_TRUE(pollUntil(net, [&] { return !rec.gone.empty(); }));
    EXPECT_EQ(rec.gone, std::vector<SocketId>{joined});
    ASSERT_FALSE(diag.lines().empty());
    EXPECT_NE(diag.lines()[0].text.find("send queue"), std::string::npos);
}

TEST_F(Listening, SendingToAVanishedPeerNeverRaisesABrokenPipe) {
    // Were a send to raise SIGPIPE, the test program would end here.
    peer.close();
    const auto m = bytes({4, 1, 2, 3});
    for (int i = 0; i < 200 && rec.gone.empty(); ++i) {
        net.send(joined, m.data(), m.size());
        net.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(rec.gone, std::vector<SocketId>{joined});
}

TEST_F(Listening, MessagesThatDoNotFitTheFramingAreNotSent) {
    std::vector<uint8_t> tooLong(513, 1);
    EXPECT_EQ(net.send(joined, tooLong.data(), tooLong.size()), 0u);
    EXPECT_EQ(net.send(joined, tooLong.data(), 0), 0u);
    EXPECT_EQ(net.send(9999, tooLong.data(), 3), 0u);
    EXPECT_TRUE(net.isOpen(joined));
}

TEST(Network, TwoNetworksInOneProcessAreTwoMachines) {
    Network host, joiner;
    Recorder hostRec, joinRec;
    const int port = freeLocalPort();
    ASSERT_NE(host.listen(port, &hostRec), kNoSocket);
    EXPECT_EQ(host.listen(port, &hostRec), kNoSocket) << "the port is taken";
    const SocketId out = joiner.connect("127.0.0.1", port, &joinRec, 1000);
    ASSERT_NE(out, kNoSocket);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((joinRec.connected.empty() || hostRec.accepted.empty()) && std::chrono::steady_clock::now() < end) {
        host.poll();
        joiner.poll();
    }
    ASSERT_EQ(joinRec.connected.size(), 1u);
    EXPECT_TRUE(joinRec.connected[0].second);
    const auto m = bytes({2, 'T', 'o', 'b', 'o', 0});
    ASSERT_EQ(joiner.send(out, m.data(), m.size()), m.size());
    while (hostRec.messages.empty() && std::chrono::steady_clock::now() < end) {
        host.poll();
        joiner.poll();
    }
    ASSERT_EQ(hostRec.messages.size(), 1u);
    EXPECT_EQ(hostRec.messages[0].second, m);
    joiner.close(out);
    while (hostRec.gone.empty() && std::chrono::steady_clock::now() < end) host.poll();
    EXPECT_EQ(hostRec.gone.size(), 1u);
    EXPECT_TRUE(joinRec.gone.empty()) << "closing here tells nothing to its own handler";
}

TEST(Network, AConnectionNobodyTakesFails) {
    Network net;
    Recorder rec;
    const SocketId s = net.connect("127.0.0.1", freeLocalPort(), &rec, 1000);
    ASSERT_TRUE(pollUntil(net, [&] { return !rec.connected.empty(); }));
    EXPECT_EQ(rec.connected[0], std::make_pair(s, false));
    EXPECT_EQ(net.connect("not an address", 80, &rec, 1000), kNoSocket);
}

TEST(Network, ADatagramReachesTheUdpSocketWithItsSender) {
    Network net;
    Recorder rec;
    SocketId udp = kNoSocket;
    int port = 0;
    for (int tries = 0; tries < 20 && udp == kNoSocket; ++tries) {
        port = 49152 + (freeLocalPort() % 16000);
        udp = net.openUdp(port, &rec);
    }
    ASSERT_NE(udp, kNoSocket);
    EXPECT_EQ(net.localPort(udp), port);
    const std::vector<uint8_t> zeros(32, 0);
    ASSERT_TRUE(net.sendDatagram("127.0.0.1", port, zeros.data(), zeros.size()));
    ASSERT_TRUE(pollUntil(net, [&] { return !rec.datagrams.empty(); }));
    EXPECT_EQ(rec.datagrams[0].first, "127.0.0.1");
    EXPECT_EQ(rec.datagrams[0].second, zeros);
    const auto own = Network::ownAddresses();
    EXPECT_NE(std::find(own.begin(), own.end(), "127.0.0.1"), own.end());
}

}  // namespace
}  // namespace bh
