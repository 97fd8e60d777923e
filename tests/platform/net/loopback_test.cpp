/*
 * Runs NetServer and NetClient against each other over real loopback sockets, the Loopback tests
 * once over TCP and once over UDP. Everything happens on the test's own thread: pump() polls the
 * loops it is given until a condition on the recorded events holds or time runs out. A loop left
 * out of pump() plays a peer that has gone quiet. The last test writes raw frames through a plain
 * TCP socket, to reach what a client would not send.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <thread>

#include "platform/net/event_loop.h"
#include "platform/net/frame_codec.h"
#include "platform/net/net_client.h"
#include "platform/net/net_server.h"

namespace velmora::net {
namespace {

using std::chrono::milliseconds;

// A message of the layer's shape for these tests: its bytes as they are.
struct Blob {
    std::vector<std::uint8_t> bytes;
    bool encode(std::vector<std::uint8_t>& out) const {
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
    static std::optional<Blob> decode(Bytes in) {
        // Gives tests a body that fails to decode. No blob() call here asks for three bytes, so
        // ordinary messages never hit it.
        if (in.size() == 3 && in[0] == 0xFF) return std::nullopt;  // "not our protocol"
        return Blob{{in.begin(), in.end()}};
    }
};

// Stores n lowest byte first and leaves the padding zero, so number() recovers it at any size of
// four or more; a smaller size drops n's high bytes.
Blob blob(std::uint32_t n, std::size_t size = 4) {
    Blob b;
    b.bytes.resize(size);
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        b.bytes[i] = static_cast<std::uint8_t>(n >> (8 * i));
    return b;
}

std::uint32_t number(const Blob& b) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4 && i < b.bytes.size(); ++i)
        n |= static_cast<std::uint32_t>(b.bytes[i]) << (8 * i);
    return n;
}

// Runs several loops on this thread until `done` or the limit.
bool pump(std::initializer_list<EventLoop*> loops, const std::function<bool()>& done,
          milliseconds limit = milliseconds{5000}) {
    const auto end = Clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without a poll,
    // and one met by the last poll still counts.
    while (!done()) {
        if (Clock::now() > end) return false;
        std::size_t ran = 0;
        for (auto* loop : loops) ran += loop->poll();
        // Sleeps only when no loop had work, so waiting on sockets does not burn a core while busy
        // loops run at full speed.
        if (ran == 0) std::this_thread::sleep_for(milliseconds{1});
    }
    return true;
}

// What one end heard, in order of arrival. A client has no connection id to report, so its entries
// carry a fixed 1.
struct Side {
    std::vector<ConnectionId> connected;
    std::vector<ConnectionId> closed;
    std::vector<std::pair<ConnectionId, std::uint32_t>> got;
    std::vector<std::size_t> countAtClose;
};

class Loopback : public ::testing::TestWithParam<Transport> {
  protected:
    void startServer(NetLimits limits = {}) {
        server = std::make_unique<NetServer>(loop, limits);
        server->setTransport(GetParam());
        server->onConnected([this](ConnectionId id) { serverSide.connected.push_back(id); });
        server->onDisconnected([this](ConnectionId id) {
            serverSide.closed.push_back(id);
            // What the owner counts as it hears of a close (the relay's
            // screen shows it): the closed one no longer among them.
            serverSide.countAtClose.push_back(server->connectionCount());
        });
        server->onMessage<Blob>([this](ConnectionId id, Blob b) {
            serverSide.got.emplace_back(id, number(b));
            if (echo) server->send(id, b);
        });
        // Port 0 lets the system pick a free one; it is read back below because client() needs it
        // to connect.
        ASSERT_EQ(server->start("127.0.0.1", 0), std::nullopt);
        port = server->boundPort();
        ASSERT_NE(port, 0);
    }
    // The callbacks keep a reference to side, so the Side must outlive the client: tests declare
    // it first. The connection is only begun here, and the caller has to pump until it is up.
    std::unique_ptr<NetClient> client(EventLoop& on, Side& side, NetLimits limits = {}) {
        auto c = std::make_unique<NetClient>(on, limits);
        c->onConnected([&side] { side.connected.push_back(1); });
        c->onDisconnected([&side] { side.closed.push_back(1); });
        c->onMessage<Blob>([&side](Blob b) { side.got.emplace_back(1, number(b)); });
        c->connect(GetParam(), "127.0.0.1", port);
        return c;
    }

    // Declared before the server that runs on it, so it is destroyed after it.
    EventLoop loop;
    std::unique_ptr<NetServer> server;
    std::uint16_t port = 0;
    bool echo = true;
    Side serverSide;
};

TEST_P(Loopback, IdsCountFromOneAndRecordsArriveInOrder) {
    startServer();
    Side a, b;
    auto first = client(loop, a);
    // The second client waits until the first is accepted; otherwise either could become id 1.
    ASSERT_TRUE(pump({&loop}, [&] { return serverSide.connected.size() == 1; }));
    auto second = client(loop, b);
    ASSERT_TRUE(pump({&loop}, [&] { return a.connected.size() == 1 && b.connected.size() == 1; }));
    EXPECT_EQ(serverSide.connected, (std::vector<ConnectionId>{1, 2}));

    constexpr std::uint32_t kCount = 500;
    // Mixes sizes so that order must hold between large and small records. The server echoes each
    // one, so the check on a.got covers both directions.
    for (std::uint32_t i = 0; i < kCount; ++i) first->send(blob(i, i % 7 == 0 ? 3000 : 8));
    ASSERT_TRUE(pump({&loop}, [&] { return a.got.size() == kCount; }))
        << a.got.size() << " " << serverSide.got.size();
    for (std::uint32_t i = 0; i < kCount; ++i) EXPECT_EQ(a.got[i].second, i);
    EXPECT_TRUE(b.got.empty());
}

TEST_P(Loopback, WhatWasSentBeforeACloseArrivesFirst) {
    startServer();
    Side a;
    auto c = client(loop, a);
    ASSERT_TRUE(pump({&loop}, [&] { return serverSide.connected.size() == 1; }));
    constexpr std::uint32_t kCount = 200;
    for (std::uint32_t i = 0; i < kCount; ++i) server->send(1, blob(i, 1000));
    // No poll separates this from the sends, so the records still queued have to go out before the
    // connection ends.
    server->close(1);
    ASSERT_TRUE(pump({&loop}, [&] { return !a.closed.empty(); }));
    ASSERT_EQ(a.got.size(), kCount);
    EXPECT_EQ(a.got.back().second, kCount - 1);
    ASSERT_TRUE(pump({&loop}, [&] { return serverSide.closed.size() == 1; }));
    EXPECT_EQ(server->connectionCount(), 0U);
    EXPECT_EQ(serverSide.countAtClose, std::vector<std::size_t>{0});
}

TEST_P(Loopback, APeerThatStopsReadingIsDroppedAndOthersGoOn) {
    NetLimits limits;
    // Four of the 64 KiB bodies sent below already fill this, while the loop offers up to 400 of
    // them, 25 MiB in all.
    limits.maxQueuedBytes = 256 * 1024;
    startServer(limits);
    echo = false;
    EventLoop frozen;  // the stuck peer's loop: run only to connect
    Side stuck, fine;
    auto s = client(frozen, stuck);
    // The stuck client connects alone, which makes it id 1 and the next client id 2; the calls
    // below rely on those numbers.
    ASSERT_TRUE(pump({&loop, &frozen},
                     [&] { return !stuck.connected.empty() && serverSide.connected.size() == 1; }));
    auto f = client(loop, fine);
    ASSERT_TRUE(pump({&loop}, [&] { return !fine.connected.empty(); }));

    // Far more than any socket buffer holds.
    for (int i = 0; i < 400 && server->has(1); ++i) {
        server->send(1, blob(static_cast<std::uint32_t>(i), 64 * 1024));
        // Lets the server write and notice the overflow between sends; has(1) then ends the loop
        // early.
        loop.poll();
    }
    ASSERT_TRUE(pump(
        {&loop}, [&] { return !serverSide.closed.empty(); }, milliseconds{20000}));
    EXPECT_EQ(serverSide.closed.front(), 1);
    server->send(2, blob(42));
    ASSERT_TRUE(pump({&loop}, [&] { return !fine.got.empty(); }));
    EXPECT_EQ(fine.got[0].second, 42U);
}

TEST_P(Loopback, SilenceClosesTheConnection) {
    NetLimits limits;
    limits.idleTimeout = milliseconds{600};
    startServer(limits);
    EventLoop frozen;
    Side quiet;
    auto q = client(frozen, quiet, limits);
    ASSERT_TRUE(pump({&loop, &frozen}, [&] { return serverSide.connected.size() == 1; }));
    // The peer's loop no longer runs: no pings, no acknowledgements.
    ASSERT_TRUE(pump(
        {&loop}, [&] { return serverSide.closed.size() == 1; }, milliseconds{8000}));
}

TEST_P(Loopback, ABodyThatDoesNotReadClosesOnlyItsConnection) {
    startServer();
    Side bad, good;
    auto b = client(loop, bad);
    auto g = client(loop, good);
    ASSERT_TRUE(
        pump({&loop}, [&] { return bad.connected.size() == 1 && good.connected.size() == 1; }));
    // Sends the body without Blob's encode. Its three bytes starting with 0xFF are what decode
    // refuses.
    b->sendBytes(std::vector<std::uint8_t>{0xFF, 1, 2});
    ASSERT_TRUE(pump({&loop}, [&] { return serverSide.closed.size() == 1; }));
    g->send(blob(9));
    // The echo needs a full round trip, so it shows the server still reads and writes for the
    // other client.
    ASSERT_TRUE(pump({&loop}, [&] { return good.got.size() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Transports, Loopback, ::testing::Values(Transport::Tcp, Transport::Udp),
                         [](const auto& which) {
                             return which.param == Transport::Tcp ? "Tcp" : "Udp";
                         });

TEST(TcpStream, OversizedFramesAndPingsAreHandledByTheLayer) {
    EventLoop loop;
    NetLimits limits;
    limits.maxFrameBytes = 1000;
    NetServer server(loop, limits);
    std::vector<ConnectionId> closed;
    server.onDisconnected([&](ConnectionId id) { closed.push_back(id); });
    server.onMessage<Blob>([](ConnectionId, Blob) {});
    ASSERT_EQ(server.start("127.0.0.1", 0), std::nullopt);

    asio::io_context io;
    asio::ip::tcp::socket raw(io);
    raw.connect({asio::ip::make_address("127.0.0.1"), server.boundPort()});
    std::vector<std::uint8_t> frames;
    // Eight different bytes, so an answer that begins with 8 reflects the body sent.
    const std::uint8_t ping[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    appendFrame(frames, FrameKind::Ping, Bytes(ping, 8));
    asio::write(raw, asio::buffer(frames));
    // Four length bytes, one kind byte and the eight-byte body make 13.
    std::uint8_t pong[13] = {};
    // The server runs on this same thread, so a blocking read before the whole answer is here
    // would stall the loop that has to produce it.
    ASSERT_TRUE(pump({&loop}, [&] { return raw.available() >= sizeof pong; }));
    asio::read(raw, asio::buffer(pong));
    EXPECT_EQ(pong[4], static_cast<std::uint8_t>(FrameKind::Pong));
    EXPECT_EQ(pong[5], 8);

    // The length is lowest byte first and counts the kind byte: 0xEA + 0x03 * 256 = 234 + 768 =
    // 1002, so the body is one over the limit of 1000. No body follows, so the server has to close
    // on the header alone.
    const std::uint8_t huge[5] = {0xEA, 0x03, 0, 0, 0};  // a body of 1001 bytes
    asio::write(raw, asio::buffer(huge));
    ASSERT_TRUE(pump({&loop}, [&] { return closed.size() == 1; }));
}

}  // namespace
}  // namespace velmora::net
