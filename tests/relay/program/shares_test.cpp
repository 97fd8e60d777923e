// What one source address may take of a running velmora-relay: a bad client
// on 127.0.0.1 plays each case over real sockets, and phones of 127.0.0.2
// must still be served. The relay runs with small shares set from the
// environment, so that each case is quick.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <asio.hpp>
#include <filesystem>

#include "bench/relay/source_clients.h"

namespace velmora::relay::testing {
namespace {

namespace fs = std::filesystem;
using bench::Conn;
using bench::Phone;
using bench::TcpConn;
using bench::UdpHost;
using std::chrono::milliseconds;

constexpr const char* kBad = "127.0.0.1";
constexpr const char* kGood = "127.0.0.2";
// These shares are handed to the relay through its environment and also used by the cases to work
// out what they expect, so a changed value reaches both.
constexpr std::size_t kConnections = 8;
constexpr std::size_t kRooms = 16;
constexpr std::size_t kKept = 2;
constexpr std::size_t kConnectsPerSecond = 5;
constexpr std::size_t kQueued = std::size_t{4} * 1024 * 1024;

// The fields are joined by the two UTF-8 bytes in A. The 2 is the most members a room takes, and
// ttl is how many seconds it may stand empty. The last field lists the property keys a random
// search may match; without GameVariant there, the search in keptRoomsAndSearches would not find
// the room.
std::string options(const std::string& name, int ttl = 1) {
    const std::string A = "\xC3\xA6";
    return name + A + "True" + A + "True" + A + "2" + A + std::to_string(ttl) + A +
           "MainGame*ClassicVelmora^GameVariant*Standard" + A + "test^GameVariant";
}

// Owns one relay process and its data directory: the constructor returns once the relay serves or
// the tries ran out, and the destructor stops it. A test must check up before it uses the relay.
struct Relay {
    explicit Relay(bool udp) {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
        port = acceptor.local_endpoint().port();
        // Closed by hand, as the acceptor would otherwise hold the port until the constructor
        // ends, while the relay has to bind it.
        acceptor.close();
        data = fs::temp_directory_path() / ("velmora-shares-test-" + std::to_string(::getpid()));
        std::vector<std::string> env{
            "VELMORA_HEADLESS=1",
            "VELMORA_RELAY_PORT=" + std::to_string(port),
            "VELMORA_DATA_DIR=" + data.string(),
            "VELMORA_RELAY_CONNECTIONS_PER_ADDRESS=" + std::to_string(kConnections),
            "VELMORA_RELAY_ROOMS_PER_ADDRESS=" + std::to_string(kRooms),
            "VELMORA_RELAY_KEPT_ROOMS_PER_ADDRESS=" + std::to_string(kKept),
            "VELMORA_RELAY_CONNECTS_PER_ADDRESS_PER_SECOND=" + std::to_string(kConnectsPerSecond),
            "VELMORA_RELAY_QUEUED_BYTES=" + std::to_string(kQueued),
            std::string("VELMORA_RELAY_TRANSPORT=") + (udp ? "Udp" : "Tcp")};
        // The pointers are taken once env is complete and before the fork, so the child has
        // nothing left to allocate.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = VELMORA_RELAY_PROGRAM;
        std::vector<char*> argv{program.data(), nullptr};
        pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        // Listening once a phone of the good address is welcomed.
        for (int i = 0; i < 50 && !up; ++i) {
            // The probes come from the good address, so that waiting for the start uses up nothing
            // of the bad address's connects. Each turn waits up to 200 ms and then 50 ms more,
            // some 12.5 seconds over 50 turns.
            Phone probe(bench::dial(udp, kGood, port), "probe");
            up = probe.waitFor([&] { return probe.registered; }, milliseconds{200});
            if (!up) std::this_thread::sleep_for(milliseconds{50});
        }
    }
    ~Relay() {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        // Only after waitpid, when the relay can no longer write there.
        fs::remove_all(data);
    }
    // The phone is returned even when it was not registered within 3 seconds, so a caller for whom
    // that matters checks registered itself.
    std::unique_ptr<Phone> phone(bool udp, const char* from, const std::string& id) {
        auto p = std::make_unique<Phone>(bench::dial(udp, from, port), id);
        p->waitFor([&] { return p->registered; }, milliseconds{3000});
        return p;
    }
    std::uint16_t port = 0;
    pid_t pid = -1;
    fs::path data;
    bool up = false;
};

// Runs for the whole time, whatever arrives, and keeps polling each phone so that late answers and
// closes are taken in before the caller looks.
void settle(std::vector<std::unique_ptr<Phone>>& phones, milliseconds time) {
    const auto end = bench::Clock::now() + time;
    while (bench::Clock::now() < end) {
        for (auto& p : phones) p->conn->poll();
        std::this_thread::sleep_for(milliseconds{2});
    }
}

// A phone of the good address is welcomed, creates a room and is told so.
void goodPhoneServed(Relay& relay, bool udp) {
    // Called at the end of a case, mostly while the bad clients are still connected, since it is
    // then that the good address must be served.
    auto good = relay.phone(udp, kGood, "good");
    ASSERT_TRUE(good->registered) << "a phone of another address was not welcomed";
    good->send(TwmKeyCodes::CreateRoom, options("good-room"));
    EXPECT_TRUE(good->waitFor([&] { return good->created; }, milliseconds{2000}));
    std::vector<std::unique_ptr<Phone>> one;
    one.push_back(std::move(good));
    // The phone is watched for another half second, to catch a relay that welcomes it and then
    // drops it. good is empty after the move, so the check goes through one[0].
    settle(one, milliseconds{500});
    EXPECT_TRUE(one[0]->conn->open) << "a phone of another address was not kept";
}

void roomsPastTheShare(Relay& relay) {
    std::vector<std::unique_ptr<Phone>> bad;
    // Two connections make 8 rooms each, 16 together, so the share is shown to count by address
    // and not by connection. The hour to live keeps rooms from expiring during the case.
    for (int c = 0; c < 2; ++c) bad.push_back(relay.phone(false, kBad, "bad" + std::to_string(c)));
    for (std::size_t r = 0; r < kRooms; ++r)
        bad[r % 2]->send(TwmKeyCodes::CreateRoom, options("bad", 3600));
    // Gives a wrong refusal time to arrive; without the wait the check below could pass too early.
    settle(bad, milliseconds{300});
    EXPECT_FALSE(bad[0]->refused || bad[1]->refused) << "refused within the share";
    // The 17th room of the address, the first past kRooms.
    bad[0]->send(TwmKeyCodes::CreateRoom, options("bad", 3600));
    EXPECT_TRUE(bad[0]->waitFor([&] { return bad[0]->refused; }, milliseconds{2000}))
        << "a create past the address's share was not answered 102";
    goodPhoneServed(relay, false);
}

void keptRoomsAndSearches(Relay& relay) {
    // Connections in turn create and leave rooms of the game, then close.
    for (int c = 0; c < 4; ++c) {
        auto bad = relay.phone(false, kBad, "bad" + std::to_string(c));
        for (int r = 0; r < 4; ++r) {
            // Each room is left at once and could stand empty for an hour. Four connections with 4
            // rooms each make 16, within kRooms, so what is tried here is the share of kept rooms,
            // which is 2.
            bad->send(TwmKeyCodes::CreateRoom, options("left", 3600));
            bad->send(TwmKeyCodes::LeaveRoom, "");
        }
        // The condition is never true, so this polls for 100 ms and lets the requests go out
        // before the phone closes at the end of the turn.
        bad->waitFor([] { return false; }, milliseconds{100});
    }
    std::this_thread::sleep_for(milliseconds{300});
    // A search joins key and value with other bytes than a create does, which writes them with a
    // star.
    const std::string expected = "GameVariant\xC2\xB6Standard";
    auto first = relay.phone(false, kGood, "seeker-a");
    auto second = relay.phone(false, kGood, "seeker-b");
    first->send(TwmKeyCodes::JoinRandomRoom, "", expected);
    // Either answer is fine here: the first seeker may enter a room that was kept or be told there
    // is none. In the second case it makes its own and waits until it is created, so that the
    // second seeker has a room to find.
    first->waitFor([&] { return !first->room.empty() || first->noRoom; }, milliseconds{2000});
    std::string room = first->room;
    if (room.empty()) {
        first->send(TwmKeyCodes::CreateRoom, options("seek"));
        first->waitFor([&] { return first->created; }, milliseconds{2000});
        room = "seek";
    }
    second->send(TwmKeyCodes::JoinRandomRoom, "", expected);
    second->waitFor([&] { return !second->room.empty(); }, milliseconds{2000});
    // A room takes two, so the second seeker fits beside the first. An empty room name, when its
    // search found nothing, fails here as well.
    EXPECT_EQ(second->room, room) << "two searches of another address did not meet";
}

void connectionsPastTheShare(Relay& relay, bool udp) {
    std::size_t held = 0;
    if (!udp) {
        std::vector<std::unique_ptr<TcpConn>> bad;
        // All 12 are kept in the vector, as the share is of connections open at the same time; 8
        // should remain.
        for (std::size_t i = 0; i < kConnections + 4; ++i)
            bad.push_back(std::make_unique<TcpConn>(kBad, relay.port));
        std::this_thread::sleep_for(milliseconds{300});
        for (auto& c : bad) {
            // Polled first, so that a close by the relay is taken in before open is read.
            c->poll();
            held += c->open ? 1U : 0U;
        }
        EXPECT_EQ(held, kConnections) << "connections of one address past its share were kept";
        goodPhoneServed(relay, false);
        return;
    }
    // One ENet host with 12 peers plays the bad address. Its handshakes advance only while the
    // host is serviced, hence the loop; the events are ignored because the peers' states are
    // counted afterwards.
    UdpHost bad(kBad, kConnections + 4);
    for (std::size_t i = 0; i < kConnections + 4; ++i) bad.connect(relay.port);
    const auto end = bench::Clock::now() + milliseconds{1500};
    while (bench::Clock::now() < end) {
        bad.service([](ENetEvent&) {});
        std::this_thread::sleep_for(milliseconds{5});
    }
    for (std::size_t p = 0; p < bad.host_->peerCount; ++p)
        held += bad.host_->peers[p].state == ENET_PEER_STATE_CONNECTED ? 1U : 0U;
    EXPECT_EQ(held, kConnections) << "peers of one address past its share were kept";
    goodPhoneServed(relay, true);
}

void connectsPastTheRate(Relay& relay) {
    // Connections that each close as soon as they are welcomed, one after
    // another: past its share at once, an address connects at its rate.
    constexpr int kTries = 40;
    int welcomed = 0;
    const auto began = bench::Clock::now();
    for (int i = 0; i < kTries; ++i) {
        // The phone is destroyed at the end of each turn, so the cycler holds one connection at a
        // time and stays far below the share of open ones. Only the rate can refuse it.
        Phone bad(bench::dial(false, kBad, relay.port), "cycler");
        welcomed += bad.waitFor([&] { return bad.welcomed; }, milliseconds{300}) ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(bench::Clock::now() - began).count();
    // The share at once, plus what the rate adds in the time measured, plus one for the fraction
    // cut off: after 4 seconds 8 + 20 + 1 = 29 of the 40 tries may be welcomed.
    const auto allowed = static_cast<int>(kConnections) +
                         static_cast<int>(seconds * static_cast<double>(kConnectsPerSecond)) + 1;
    EXPECT_LE(welcomed, allowed) << "an address connected faster than its rate";
    // Without this lower bound a relay that let nobody in would pass.
    EXPECT_GE(welcomed, static_cast<int>(kConnections)) << "its share at once was not let in";
    goodPhoneServed(relay, false);
}

void unfinishedFrames(Relay& relay) {
    // 300 frames of all but their last byte: more than the relay holds for
    // all its connections together.
    std::vector<std::uint8_t> frame;
    net::appendFrame(frame, net::FrameKind::Record,
                     std::vector<std::uint8_t>(net::kMaxRecordBytes, 'x'));
    // The frame still announces its full length, so the relay has to hold what came and wait for
    // the last byte.
    frame.pop_back();
    std::vector<std::unique_ptr<TcpConn>> bad;
    std::size_t open = 0;
    // Over several addresses' worth of connections: the address share is small here.
    for (int i = 0; i < 300; ++i) {
        const std::string from = "127.0.1." + std::to_string(1 + i / 8);
        bad.push_back(std::make_unique<TcpConn>(from.c_str(), relay.port));
        bad.back()->raw(frame.data(), frame.size());
    }
    // The relay reads what the system holds for it at its own pace.
    const auto end = bench::Clock::now() + milliseconds{10000};
    do {
        std::this_thread::sleep_for(milliseconds{100});
        // Counted afresh in each round, or connections would be added up again and again.
        open = 0;
        for (auto& c : bad) {
            c->poll();
            open += c->open ? 1U : 0U;
        }
    } while (open >= 260U && bench::Clock::now() < end);
    EXPECT_LT(open, 260U) << "every unfinished frame was kept";
    // Together the two bounds ask for 41 to 99 of the 300 to be dropped.
    EXPECT_GT(open, 200U) << "more were dropped than the bound asks";
    goodPhoneServed(relay, false);
}

// Gives the encoded record alone. A Global message is addressed to the channel "crowd"; other
// codes go to "ServerMessage" and name what they ask for in the content.
std::vector<std::uint8_t> chat(std::int32_t code, std::string content, const std::string& id) {
    const bool global = code == TwmKeyCodes::Global;
    TwmNetworkMessage m(std::move(content), std::string(global ? "Global" : ""), id,
                        std::string(global ? "crowd" : "ServerMessage"), code);
    std::vector<std::uint8_t> body;
    m.encode(body);
    return body;
}

void channelNonReaders(Relay& relay) {
    // Members of five addresses that never read, each far from its own cap
    // at the end, and together past what the relay queues for everyone: the
    // channel's messages wait for room rather than make the relay drop a
    // member that reads.
    constexpr std::size_t kMembers = 5 * kConnections;
    constexpr std::size_t kMessages = 12;
    std::vector<std::unique_ptr<TcpConn>> members;
    for (std::size_t i = 0; i < kMembers; ++i) {
        const std::string from = "127.0.1." + std::to_string(1 + i / kConnections);
        const std::string id = "member" + std::to_string(i);
        members.push_back(std::make_unique<TcpConn>(from.c_str(), relay.port, 1400));
        members.back()->send(chat(TwmKeyCodes::StorePlayfabId, id, id));
        members.back()->send(chat(TwmKeyCodes::Subscription, "crowd", id));
    }
    // Of the good address, a member that reads and one that talks (and reads).
    TcpConn reader(kGood, relay.port), talker(kGood, relay.port);
    std::size_t joined = 0, readerHeard = 0, talkerHeard = 0;
    reader.onRecord = [&](const TwmNetworkMessage& m) {
        // Both handlers add to joined, so 2 means that the reader and the talker are each in the
        // channel.
        joined += m.keyCode == TwmKeyCodes::SubscriptionDelivery ? 1U : 0U;
        readerHeard += m.keyCode == TwmKeyCodes::Global ? 1U : 0U;
    };
    talker.onRecord = [&](const TwmNetworkMessage& m) {
        joined += m.keyCode == TwmKeyCodes::SubscriptionDelivery ? 1U : 0U;
        talkerHeard += m.keyCode == TwmKeyCodes::Global ? 1U : 0U;
    };
    for (auto [conn, id] : {std::pair{&reader, "reader"}, std::pair{&talker, "talker"}}) {
        conn->send(chat(TwmKeyCodes::StorePlayfabId, id, id));
        conn->send(chat(TwmKeyCodes::Subscription, "crowd", id));
    }
    // Polls only the reader and the talker, until done holds or the limit passes. The condition is
    // looked at first, so nothing is waited for when it already holds.
    const auto serve = [&](const std::function<bool()>& done, milliseconds limit) {
        const auto end = bench::Clock::now() + limit;
        while (!done() && bench::Clock::now() < end) {
            reader.poll();
            talker.poll();
            std::this_thread::sleep_for(milliseconds{1});
        }
    };
    serve([&] { return joined == 2; }, milliseconds{2000});
    // Both must be in before the first message, or the counts below could fall short for a reason
    // other than the queue.
    ASSERT_EQ(joined, 2U);
    // The longest text the wire takes. Twelve of them are 786,408 bytes for each member and over
    // 31 million for the 40 that do not read, against the 4,194,304 of kQueued.
    const auto message = chat(TwmKeyCodes::Global, std::string(65534, 'x'), "talker");
    for (std::size_t i = 0; i < kMessages; ++i) talker.send(message);
    // The talker gets its own messages back, so it too must count all twelve.
    serve([&] { return readerHeard == kMessages && talkerHeard == kMessages; }, milliseconds{5000});
    EXPECT_EQ(readerHeard, kMessages) << "a member that reads missed messages";
    EXPECT_EQ(talkerHeard, kMessages) << "the talker missed its own messages";
    EXPECT_TRUE(reader.open && talker.open) << "a connection that reads was dropped";
    goodPhoneServed(relay, false);
}

struct Case {
    const char* name;
    bool udp;
    std::function<void(Relay&)> play;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Shares : public ::testing::TestWithParam<Case> {};

TEST_P(Shares, AnotherAddressIsStillServed) {
    ::signal(SIGPIPE, SIG_IGN);
    // ENet has to be initialised before the first host is made and shut down after the last is
    // gone. The inner block sees to the order: the case's clients and the relay end before
    // enet_deinitialize.
    enet_initialize();
    {
        // The same flag picks the relay's transport and the probe's, so a case's play function
        // must dial by the transport its Case names.
        Relay relay(GetParam().udp);
        ASSERT_TRUE(relay.up);
        GetParam().play(relay);
    }
    enet_deinitialize();
}

// The last argument makes each case's name part of its test's name, so the names must differ and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    OneAddress, Shares,
    ::testing::Values(Case{"RoomsPastItsShare", false, roomsPastTheShare},
                      Case{"KeptRoomsAndSearches", false, keptRoomsAndSearches},
                      Case{"TcpConnections", false,
                           [](Relay& r) { connectionsPastTheShare(r, false); }},
                      Case{"UdpPeers", true, [](Relay& r) { connectionsPastTheShare(r, true); }},
                      Case{"ConnectsPastTheRate", false, connectsPastTheRate},
                      Case{"UnfinishedFrames", false, unfinishedFrames},
                      Case{"ChannelMembersThatNeverRead", false, channelNonReaders}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace velmora::relay::testing
