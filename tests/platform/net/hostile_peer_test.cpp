// The TCP server against peers that flood, never read, trickle bytes or open
// connections until something gives, over real loopback sockets; and the UDP
// server against peers that begin records they never finish or fill it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <enet/enet.h>

#include <asio.hpp>
#include <deque>
#include <thread>

#include "platform/net/event_loop.h"
#include "platform/net/frame_codec.h"
#include "platform/net/net_server.h"

namespace velmora::net {
namespace {

using std::chrono::milliseconds;

// A record of these tests: a number, padded to any size.
struct Numbered {
    std::uint32_t n = 0;
    bool encode(std::vector<std::uint8_t>& out) const {
        for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        return true;
    }
    static std::optional<Numbered> decode(Bytes in) {
        if (in.size() < 4) return std::nullopt;
        Numbered m;
        for (std::size_t i = 0; i < 4; ++i) m.n |= static_cast<std::uint32_t>(in[i]) << (8 * i);
        return m;
    }
};

void appendNumbered(std::vector<std::uint8_t>& out, std::uint32_t n, std::size_t size) {
    std::vector<std::uint8_t> body(size);
    for (std::size_t i = 0; i < 4; ++i) body[i] = static_cast<std::uint8_t>(n >> (8 * i));
    appendFrame(out, FrameKind::Record, body);
}

bool pump(EventLoop& loop, const std::function<bool()>& done, milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        if (loop.poll() == 0) std::this_thread::sleep_for(milliseconds{1});
    }
    return true;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class HostilePeer : public ::testing::Test {
  protected:
    void start(NetLimits limits = {}) {
        server = std::make_unique<NetServer>(loop, limits);
        server->onConnected([this](ConnectionId id) { connected.push_back(id); });
        server->onDisconnected([this](ConnectionId id) { closed.push_back(id); });
        server->onMessage<Numbered>(
            [this](ConnectionId id, Numbered m) { got.emplace_back(id, m.n); });
        ASSERT_EQ(server->start("127.0.0.1", 0), std::nullopt);
    }
    asio::ip::tcp::socket& raw() {
        sockets.emplace_back(io);
        sockets.back().connect({asio::ip::make_address("127.0.0.1"), server->boundPort()});
        return sockets.back();
    }
    // True once the peer's end reads as closed.
    static bool seesClose(asio::ip::tcp::socket& socket) {
        socket.non_blocking(true);
        std::vector<std::uint8_t> sink(64 * 1024);
        std::error_code ec;
        for (;;) {
            socket.read_some(asio::buffer(sink), ec);
            if (ec == asio::error::would_block) return false;
            if (ec) return true;
        }
    }

    EventLoop loop;
    asio::io_context io;
    std::unique_ptr<NetServer> server;
    std::deque<asio::ip::tcp::socket> sockets;
    std::vector<ConnectionId> connected, closed;
    std::vector<std::pair<ConnectionId, std::uint32_t>> got;
};

TEST_F(HostilePeer, AFloodWaitsItsTurnAndAllOfItArrives) {
    start();
    auto& flooder = raw();
    auto& other = raw();
    ASSERT_TRUE(pump(
        loop, [&] { return connected.size() == 2; }, milliseconds{5000}));

    // Far more than one turn's read, sent at once and then nothing more:
    // no ping behind it to wake the server for the rest.
    constexpr std::uint32_t kFrames = 2048;
    constexpr std::size_t kFrameBody = 1024;
    std::vector<std::uint8_t> flood;
    for (std::uint32_t i = 0; i < kFrames; ++i) appendNumbered(flood, i, kFrameBody);
    std::thread writer([&] { asio::write(flooder, asio::buffer(flood)); });
    std::this_thread::sleep_for(milliseconds{50});
    std::vector<std::uint8_t> one;
    appendNumbered(one, 77, 8);
    asio::write(other, asio::buffer(one));

    const bool all = pump(
        loop, [&] { return got.size() == kFrames + 1; }, milliseconds{5000});
    writer.join();
    ASSERT_TRUE(all) << got.size() << " of " << kFrames + 1;
    std::size_t floodBefore = 0;
    while (got[floodBefore].first == connected[0]) ++floodBefore;
    EXPECT_EQ(got[floodBefore].second, 77U);
    // One turn is one read buffer; the other connection is served after it.
    EXPECT_LE(floodBefore * kFrameBody, std::size_t{128} * 1024);
}

TEST_F(HostilePeer, APeerWhoseQueueDoesNotDrainIsDropped) {
    NetLimits limits;
    limits.maxQueuedBytes = std::size_t{64} * 1024 * 1024;  // never reached here
    limits.drainTimeout = milliseconds{500};
    start(limits);
    auto& stuck = raw();
    auto& reader = raw();
    ASSERT_TRUE(pump(
        loop, [&] { return connected.size() == 2; }, milliseconds{5000}));
    // More than the system's buffers take, far less than the cap.
    const std::vector<std::uint8_t> pad(64 * 1024, 1);
    for (int i = 0; i < 256; ++i) {
        server->sendBytes(connected[0], pad);
        if (i % 16 == 0) loop.poll();
    }
    ASSERT_TRUE(pump(
        loop, [&] { return closed.size() == 1; }, milliseconds{4000}));
    EXPECT_EQ(closed[0], connected[0]);
    EXPECT_TRUE(seesClose(stuck));
    EXPECT_TRUE(server->has(connected[1]));
    EXPECT_FALSE(seesClose(reader));
}

TEST_F(HostilePeer, APeerTricklingOneFrameIsClosed) {
    NetLimits limits;
    limits.frameTimeout = milliseconds{600};
    start(limits);
    auto& slow = raw();
    ASSERT_TRUE(pump(
        loop, [&] { return connected.size() == 1; }, milliseconds{5000}));
    std::vector<std::uint8_t> frame;
    appendNumbered(frame, 5, 200);
    // A byte at a time, never silent for long, never done.
    for (std::size_t i = 0; i < 40 && closed.empty(); ++i) {
        std::error_code ec;
        asio::write(slow, asio::buffer(&frame[i], 1), ec);
        pump(
            loop, [&] { return !closed.empty(); }, milliseconds{100});
    }
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_TRUE(got.empty());
}

TEST_F(HostilePeer, ConnectionsPastTheCapAreClosedAtOnce) {
    NetLimits limits;
    limits.maxConnections = 3;
    start(limits);
    for (int i = 0; i < 5; ++i) raw();
    ASSERT_TRUE(pump(
        loop, [&] { return seesClose(sockets[3]) && seesClose(sockets[4]); }, milliseconds{5000}));
    EXPECT_EQ(connected.size(), 3U);
    EXPECT_EQ(server->connectionCount(), 3U);

    // A place freed is a place taken.
    sockets[0].close();
    ASSERT_TRUE(pump(
        loop, [&] { return closed.size() == 1; }, milliseconds{5000}));
    raw();
    ASSERT_TRUE(pump(
        loop, [&] { return connected.size() == 4; }, milliseconds{5000}));
}

TEST_F(HostilePeer, UdpRecordsBegunAndNotFinishedAreBoundedOverAllPeers) {
    // Six peers each begin a record of 200,000 bytes and send no more: ENet
    // holds each whole from its first fragment, so four must go to bring
    // what is held under the bound.
    NetLimits limits;
    limits.maxUnfinishedBytes = 512 * 1024;
    server = std::make_unique<NetServer>(loop, limits);
    server->setTransport(Transport::Udp);
    server->onConnected([this](ConnectionId id) { connected.push_back(id); });
    server->onDisconnected([this](ConnectionId id) { closed.push_back(id); });
    ASSERT_EQ(server->start("127.0.0.1", 0), std::nullopt);
    constexpr std::size_t kPeers = 6;
    ENetAddress local{};
    enet_address_set_host(&local, "127.0.0.1");
    ENetHost* host = enet_host_create(&local, kPeers, 1, 0, 0);
    ASSERT_NE(host, nullptr);
    ENetAddress remote = local;
    remote.port = server->boundPort();
    std::vector<ENetPeer*> peers;
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.push_back(enet_host_connect(host, &remote, 1, 0));
    std::size_t up = 0;
    ASSERT_TRUE(pump(
        loop,
        [&] {
            ENetEvent event;
            while (enet_host_service(host, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) ++up;
            }
            return up == kPeers && connected.size() == kPeers;
        },
        milliseconds{5000}));
    const std::vector<std::uint8_t> body(200000, 'x');
    for (ENetPeer* peer : peers) {
        enet_peer_send(peer, 0,
                       enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    enet_host_flush(host);  // the first fragments only: the host is not serviced again
    EXPECT_TRUE(pump(
        loop, [&] { return closed.size() >= 4; }, milliseconds{3000}));
    pump(
        loop, [] { return false; }, milliseconds{600});
    EXPECT_EQ(closed.size(), 4U);
    enet_host_destroy(host);
}

TEST_F(HostilePeer, UdpBytesQueuedAreBoundedOverAllPeers) {
    // Six peers that never acknowledge and one that does are each sent four
    // records of 100,000 bytes, each well inside its own cap: past the bound
    // over all of them, those holding most go until what is held is under it.
    NetLimits limits;
    limits.maxQueuedBytesTotal = 1024 * 1024;
    server = std::make_unique<NetServer>(loop, limits);
    server->setTransport(Transport::Udp);
    server->onConnected([this](ConnectionId id) { connected.push_back(id); });
    server->onDisconnected([this](ConnectionId id) { closed.push_back(id); });
    ASSERT_EQ(server->start("127.0.0.1", 0), std::nullopt);
    constexpr std::size_t kSilent = 6;
    ENetAddress local{};
    enet_address_set_host(&local, "127.0.0.1");
    ENetAddress remote = local;
    remote.port = server->boundPort();
    ENetHost* silent = enet_host_create(&local, kSilent, 1, 0, 0);
    ENetHost* reader = enet_host_create(&local, 1, 1, 0, 0);
    ASSERT_TRUE(silent != nullptr && reader != nullptr);
    std::size_t up = 0, heard = 0;
    bool readerClosed = false;
    const auto serve = [&](ENetHost* host) {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) ++up;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT && host == reader) readerClosed = true;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++heard;
                enet_packet_destroy(event.packet);
            }
        }
    };
    for (std::size_t i = 0; i < kSilent; ++i) enet_host_connect(silent, &remote, 1, 0);
    ASSERT_TRUE(pump(
        loop,
        [&] {
            serve(silent);
            return up == kSilent && connected.size() == kSilent;
        },
        milliseconds{5000}));
    enet_host_connect(reader, &remote, 1, 0);
    ASSERT_TRUE(pump(
        loop,
        [&] {
            serve(reader);
            return up == kSilent + 1 && connected.size() == kSilent + 1;
        },
        milliseconds{5000}));
    const ConnectionId readerId = connected.back();
    constexpr std::uint32_t kRecords = 4;
    std::vector<std::uint8_t> record(100000, 'x');
    for (std::uint32_t r = 0; r < kRecords; ++r) {
        for (ConnectionId id : connected) server->sendBytes(id, record);
        // The silent host is not serviced again: what it was sent stays unacknowledged.
        pump(
            loop,
            [&] {
                serve(reader);
                return server->backlog(readerId).queued == 0;
            },
            milliseconds{3000});
    }
    EXPECT_TRUE(pump(
        loop,
        [&] {
            serve(reader);
            return heard == kRecords;
        },
        milliseconds{3000}));
    EXPECT_EQ(heard, kRecords) << "the peer that acknowledges missed records";
    EXPECT_FALSE(readerClosed);
    EXPECT_TRUE(server->has(readerId));
    EXPECT_GE(closed.size(), 4U) << "peers that never acknowledge were kept past the bound";
    EXPECT_LT(closed.size(), kSilent) << "more were dropped than the bound asks";
    enet_host_destroy(reader);
    enet_host_destroy(silent);
}

// A client host of one source address, with a place for each peer it opens.
struct UdpSource {
    UdpSource(const char* from, std::size_t peers) {
        ENetAddress local{};
        enet_address_set_host(&local, from);
        host = enet_host_create(&local, peers, 1, 0, 0);
    }
    ~UdpSource() {
        if (host != nullptr) enet_host_destroy(host);
    }
    ENetPeer* connect(std::uint16_t port) {
        ENetAddress remote{};
        enet_address_set_host(&remote, "127.0.0.1");
        remote.port = port;
        ENetPeer* peer = enet_host_connect(host, &remote, 1, 0);
        enet_host_flush(host);
        return peer;
    }
    // The number of its peers connected.
    std::size_t service() {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
        std::size_t up = 0;
        for (std::size_t p = 0; p < host->peerCount; ++p)
            up += host->peers[p].state == ENET_PEER_STATE_CONNECTED ? 1U : 0U;
        return up;
    }
    ENetHost* host = nullptr;
};

TEST_F(HostilePeer, AFullUdpServerMakesRoomFromTheAddressHoldingMost) {
    // Six places: two peers of one address, and four of a hoarding address
    // that either connected or never answered the server's reply. Newcomers
    // of a third address take the hoarder's places, newest first, until the
    // hoarder holds no more than the newcomers' address would.
    for (const bool hoarderConnects : {true, false}) {
        SCOPED_TRACE(hoarderConnects ? "connected hoarder" : "half-open hoarder");
        connected.clear();
        closed.clear();
        NetLimits limits;
        limits.maxConnections = 6;
        limits.maxConnectionsPerAddress = 4;
        server = std::make_unique<NetServer>(loop, limits);
        server->setTransport(Transport::Udp);
        server->onConnected([this](ConnectionId id) { connected.push_back(id); });
        server->onDisconnected([this](ConnectionId id) { closed.push_back(id); });
        ASSERT_EQ(server->start("127.0.0.1", 0), std::nullopt);
        const std::uint16_t port = server->boundPort();
        UdpSource other("127.0.1.2", 2);
        UdpSource hoarder("127.0.1.1", 4);
        UdpSource honest("127.0.0.2", 3);
        // Only the hoarder's connected peers are kept answering.
        const auto serviceAll = [&] {
            other.service();
            if (hoarderConnects) hoarder.service();
            return honest.service();
        };
        for (int i = 0; i < 2; ++i) other.connect(port);
        ASSERT_TRUE(pump(
            loop, [&] { return other.service() == 2 && connected.size() == 2; },
            milliseconds{3000}));
        for (int i = 0; i < 4; ++i) hoarder.connect(port);
        if (hoarderConnects) {
            ASSERT_TRUE(pump(
                loop, [&] { return hoarder.service() == 4 && connected.size() == 6; },
                milliseconds{3000}));
        } else {
            // Held, unanswered, once the server's replies have gone out.
            pump(
                loop, [] { return false; }, milliseconds{200});
            ASSERT_EQ(connected.size(), 2U);
        }

        for (std::size_t n = 1; n <= 2; ++n) {
            honest.connect(port);
            ASSERT_TRUE(pump(
                loop, [&] { return serviceAll() == n; }, milliseconds{2000}))
                << "newcomer " << n << " was not welcomed";
        }
        ASSERT_TRUE(pump(
            loop, [&] { return connected.size() == (hoarderConnects ? 8U : 4U); },
            milliseconds{2000}));
        // The hoarder's newest went, and each was told to the server's user.
        if (hoarderConnects) {
            EXPECT_EQ(closed, (std::vector<ConnectionId>{connected[5], connected[4]}));
        } else {
            EXPECT_TRUE(closed.empty());
        }

        // Two each now: the third newcomer would make its address the one
        // holding most, and no one makes room for it.
        honest.connect(port);
        pump(
            loop, [&] { return serviceAll() == 3; }, milliseconds{1000});
        EXPECT_EQ(honest.service(), 2U);
        EXPECT_EQ(other.service(), 2U);
        EXPECT_EQ(server->connectionCount(), hoarderConnects ? 6U : 4U);
        server->stop();
        server.reset();
    }
}

TEST_F(HostilePeer, AtTheDescriptorLimitAcceptingWaitsInsteadOfSpinning) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need descriptors too: out of them they report
    // faults that are not there.
    GTEST_SKIP() << "not under the sanitizers";
#endif
    start();
    // All three are in the server's backlog before the limit tightens.
    for (int i = 0; i < 3; ++i) raw();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // A new descriptor takes the lowest free number, so every number below it
    // is taken: a limit one past it leaves the server exactly one to accept
    // with, whatever this process inherited.
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    pump(
        loop, [] { return false; }, milliseconds{200});
    EXPECT_EQ(connected.size(), 1U);

    const double cpu0 = cpuSeconds();
    const auto wall0 = Clock::now();
    pump(
        loop, [] { return false; }, milliseconds{1000});
    const double cpu = cpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_LT(cpu / wall, 0.3);

    // With descriptors to spare again, the waiting one is taken.
    ASSERT_TRUE(pump(
        loop, [&] { return connected.size() == 3; }, milliseconds{5000}));
}

}  // namespace
}  // namespace velmora::net
