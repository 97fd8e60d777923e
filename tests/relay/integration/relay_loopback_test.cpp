/*
 * Plays whole matches between phones and a real relay server over loopback sockets, once over TCP
 * and once over UDP. The fixture starts the server on a free port, and its phones share the
 * server's event loop unless given another. That loop advances only while a test polls it, so each
 * step is followed by a pump that waits for its effect, seen either in a phone's records or in the
 * server's own state. A separate test restarts a server after switching its transport.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <filesystem>

#include "integration/phone.h"
#include "relay/server/relay_server_app.h"

namespace velmora::relay::testing {
namespace {

class RelayLoopback : public ::testing::TestWithParam<net::Transport> {
  protected:
    RelayLoopback() {
        // The process id keeps test processes running at the same time out of each other's data.
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-relay-loopback-" + std::to_string(::getpid()));
        RelayServerConfig config;
        // Port 0 lets the system pick a free port; the real one is read back once the server has
        // started.
        config.port = 0;
        config.transport = GetParam();
        config.headless = true;
        config.dataDir = dir_;
        // Small enough for the flood test to overrun: 400 messages of 16 KiB are 6400 KiB, against
        // 512 KiB here.
        config.netLimits.maxQueuedBytes = 512 * 1024;
        app = std::make_unique<RelayServerApp>(loop, config, [](std::string_view, bool) {});
        // StartServer returns nullopt on success. EXPECT is used because the ASSERT macros cannot
        // return from a constructor.
        EXPECT_EQ(app->StartServer(), std::nullopt);
        port = app->network().boundPort();
    }
    ~RelayLoopback() override {
        // The server goes first, so it no longer exists when its data directory is deleted.
        app.reset();
        std::filesystem::remove_all(dir_);
    }
    // Returns before the connection is up; the caller must pump for connected. Passing a loop in
    // `on` lets a test stall that phone alone.
    std::unique_ptr<Phone> phone(const std::string& id, net::EventLoop* on = nullptr) {
        auto p = std::make_unique<Phone>(on ? *on : loop, id, port, GetParam());
        p->mirror.ConnectToTheMaster();
        return p;
    }
    // Two phones in one room, made by the first.
    void pair(Phone& host, Phone& guest, const std::string& room) {
        // The exact counts require phones that have connected once and not yet joined anything.
        ASSERT_TRUE(pump({&loop}, [&] { return host.connected == 1 && guest.connected == 1; }));
        host.mirror.CreateRoom(nullptr, room);
        // The room has to exist before the guest asks for it by name.
        ASSERT_TRUE(pump({&loop}, [&] { return host.joined == 1; }));
        guest.mirror.JoinRoom(room);
        ASSERT_TRUE(pump({&loop}, [&] { return guest.joined == 1 && host.entered.size() == 1; }));
    }

    net::EventLoop loop;
    std::unique_ptr<RelayServerApp> app;
    std::uint16_t port = 0;

  private:
    std::filesystem::path dir_;
};

TEST_P(RelayLoopback, AMatchFromCreateToLeaveAndNothingRemains) {
    auto host = phone("host-id");
    auto guest = phone("guest-id");
    pair(*host, *guest, "friend-734");
    EXPECT_EQ(host->created, 1);
    EXPECT_EQ(host->entered, (std::vector<std::string>{"guest-id"}));
    ASSERT_TRUE(guest->mirror.CurrentRoom());
    EXPECT_EQ(guest->mirror.CurrentRoom()->PlayerCount(), 2U);

    const std::string persian = "\xd8\xad\xd8\xb1\xda\xa9\xd8\xaa \xd8\xa8\xd8\xb9\xd8\xaf\xdb\x8c";
    const std::string largest(65534, 'm');
    host->mirror.SendInRoomMessage("1|7|Hearts");
    host->mirror.SendInRoomMessage(persian);
    host->mirror.SendInRoomMessage("");
    host->mirror.SendRecord(TwmNetworkMessage(std::nullopt, std::string("Request"),
                                              std::string("host-id"), std::string("InRoom"),
                                              TwmKeyCodes::InRoomMessage));
    host->mirror.SendInRoomMessage(largest);
    // Waiting for all five and then comparing by index also checks that order is kept, on both
    // transports.
    ASSERT_TRUE(pump({&loop}, [&] { return guest->messages.size() == 5; }));
    EXPECT_EQ(guest->messages[0], "1|7|Hearts");
    EXPECT_EQ(guest->messages[1], persian);
    EXPECT_EQ(guest->messages[2], "");
    // Absent content must arrive as absent, distinct from the empty string just before it.
    EXPECT_EQ(guest->messages[3], std::nullopt);
    EXPECT_EQ(guest->messages[4], largest);
    // The sender is not sent its own room messages.
    EXPECT_TRUE(host->messages.empty());

    guest->mirror.LeaveRoom();
    ASSERT_TRUE(pump({&loop}, [&] { return guest->left == 1 && host->gone.size() == 1; }));
    EXPECT_FALSE(guest->mirror.InRoom());

    // The host is still in the room here, while the guest has already left it.
    host->mirror.Disconnect();
    guest->mirror.Disconnect();
    ASSERT_TRUE(pump({&loop}, [&] { return host->disconnected == 1 && guest->disconnected == 1; }));
    EXPECT_EQ(host->left, 1);  // the drop also leaves the room
    // Once the last count window has closed, only the server's loop is left.
    ASSERT_TRUE(pump({&loop}, [&] {
        return app->master().playerCount() == 0 && app->master().roomCount() == 0 &&
               app->chat().chatterCount() == 0 && app->master().pendingTasks() == 1;
    }));
    EXPECT_EQ(app->chat().pendingTasks(), 1U);
    EXPECT_EQ(app->network().connectionCount(), 0U);
}

TEST_P(RelayLoopback, GarbageFloodsAndAStuckReaderDisturbNoOtherRoom) {
    auto a = phone("player-a");
    auto b = phone("player-b");
    pair(*a, *b, "quiet");

    // A stuck reader: joins a room and then its loop never runs again.
    net::EventLoop frozen;
    auto flooder = phone("flooder");
    auto stuck = phone("stuck", &frozen);
    ASSERT_TRUE(
        pump({&loop, &frozen}, [&] { return flooder->connected == 1 && stuck->connected == 1; }));
    flooder->mirror.CreateRoom(nullptr, "noisy");
    ASSERT_TRUE(pump({&loop}, [&] { return flooder->joined == 1; }));
    stuck->mirror.JoinRoom("noisy");
    // The last poll of frozen: from here on the stuck phone takes nothing more from its socket.
    ASSERT_TRUE(pump({&loop, &frozen}, [&] { return stuck->joined == 1; }));

    // Garbage from a peer that does not speak the protocol.
    asio::io_context io;
    if (GetParam() == net::Transport::Tcp) {
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"), port});
        const std::vector<std::uint8_t> junk = {9, 9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8};
        // The socket closes at the end of this block, so the relay gets 13 stray bytes and then a
        // hangup.
        asio::write(raw, asio::buffer(junk));
    } else {
        asio::ip::udp::socket raw(io, asio::ip::udp::v4());
        const std::vector<std::uint8_t> junk(200, 0x5A);
        for (int i = 0; i < 50; ++i)
            raw.send_to(asio::buffer(junk), {asio::ip::make_address("127.0.0.1"), port});
    }

    // A flood of moves that only the stuck reader is there to receive.
    const std::string payload(16 * 1024, 'f');
    for (int i = 0; i < 400; ++i) {
        flooder->mirror.SendInRoomMessage(payload);
        // Gives the shared loop a turn after messages 1, 21, 41 and so on, while the flood is
        // still being sent.
        if (i % 20 == 0) loop.poll();
    }
    a->mirror.SendInRoomMessage("3|2");
    const auto sent = net::Clock::now();
    ASSERT_TRUE(pump({&loop}, [&] { return b->messages.size() == 1; }));
    // Tighter than the pump's own 8 second limit: a delivery after 5 seconds would pass the wait
    // but fail here.
    EXPECT_LT(net::Clock::now() - sent, milliseconds{3000});
    EXPECT_EQ(b->messages[0], "3|2");

    // The stuck reader is dropped; the quiet room is whole.
    ASSERT_TRUE(pump(
        {&loop}, [&] { return app->master().playerCount() == 3; }, milliseconds{20000}));
    EXPECT_EQ(app->master().roomNamed("quiet")->PlayerCount(), 2U);
    b->mirror.SendInRoomMessage("4|1");
    ASSERT_TRUE(pump({&loop}, [&] { return a->messages.size() == 1; }));
}

// A search keeps one options object for all its rooms, and each creation lists
// the variant once more: a long run still gets every room it asks for.
TEST_P(RelayLoopback, OptionsReusedForSeventyRoomsMakeEveryOne) {
    auto searcher = phone("searcher");
    RoomOptions options(searcher->random);
    options.MaxPlayer = 2;
    for (int made = 0; made < 70; ++made) {
        // phone() already began the first connection, so only later rounds reconnect.
        if (made > 0) searcher->mirror.ConnectToTheMaster();
        // The counters run across rounds: in the second round, made is 1, connected must reach 2,
        // and disconnected then reaches 2 as well.
        ASSERT_TRUE(pump({&loop}, [&] { return searcher->connected == made + 1; }));
        // Read once connected, to find this round's player in the server's table.
        const net::ConnectionId conn = searcher->mirror.MyConnectionId();
        searcher->mirror.CreateRoom(&options);
        ASSERT_TRUE(pump({&loop},
                         [&] {
                             // The lookup can give null, so that is tested before the rooms are
                             // counted.
                             const auto* player = app->master().playerOn(conn);
                             return player != nullptr && player->rooms.size() == 1;
                         }))
            << "room " << made + 1;
        // The last round stays connected, so the check after the loop can wait for the phone
        // itself to be in its room.
        if (made + 1 == 70) break;
        searcher->mirror.Disconnect();
        ASSERT_TRUE(pump({&loop}, [&] { return searcher->disconnected == made + 1; }));
    }
    EXPECT_TRUE(pump({&loop}, [&] { return searcher->mirror.InRoom(); }));
}

INSTANTIATE_TEST_SUITE_P(Transports, RelayLoopback,
                         ::testing::Values(net::Transport::Tcp, net::Transport::Udp),
                         [](const auto& which) {
                             // Ends the test names in /Tcp or /Udp instead of an index.
                             return which.param == net::Transport::Tcp ? "Tcp" : "Udp";
                         });

TEST(RelayTransportToggle, HandlersFollowTheTransport) {
    net::EventLoop loop;
    RelayServerConfig config;
    config.port = 0;
    config.dataDir = std::filesystem::temp_directory_path() /
                     ("velmora-relay-toggle-" + std::to_string(::getpid()));
    RelayServerApp app(loop, config, [](std::string_view, bool) {});
    ASSERT_EQ(app.StartServer(), std::nullopt);
    app.StopServer();
    // Switched while the server is stopped; the next start must then serve a UDP phone.
    app.portTester().OnTcpToggle(false);
    ASSERT_EQ(app.StartServer(), std::nullopt);
    // The port is asked for after the second start, since port 0 may yield a different one each
    // time.
    Phone phone(loop, "toggled", app.network().boundPort(), net::Transport::Udp);
    phone.mirror.ConnectToTheMaster();
    // Both ends must agree: the phone heard the connect and the master counts it as a player.
    ASSERT_TRUE(
        pump({&loop}, [&] { return phone.connected == 1 && app.master().playerCount() == 1; }));
    std::filesystem::remove_all(config.dataDir);
}

}  // namespace
}  // namespace velmora::relay::testing
