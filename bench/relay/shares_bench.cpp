// velmora-bench-relay-shares: what one source address may take of the relay.
// Hostile clients on 127.0.0.1 fill rooms, connections, unfinished frames,
// presence rounds and non-reading members, while an honest pair on 127.0.0.2
// bounces a move every 20 ms in a room of its own. Prints every figure beside
// its target. Bounded in count and in time; an argument names another relay
// program to measure.

#include <enet/enet.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/relay/honest_pair.h"

namespace {

using namespace velmora;
using namespace velmora::bench;

// 4. Connections of one address in turn each create 16 rooms that outlive
// them by an hour, and close.
void roomsCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n4. one address fills the rooms\n");
    // Its connections come faster than an address may connect: the rooms'
    // share is what is tried here.
    Relay relay(program, data / "rooms", false,
                {"VELMORA_RELAY_CONNECTS_PER_ADDRESS_PER_SECOND=1000000"});
    const auto port = relay.server.port;
    HonestPair pair(false, port, "calm");
    pair.start();
    constexpr std::size_t kConnections = 1260;
    constexpr std::size_t kRoomsEach = 16;
    std::size_t refused = 0, answered = 0;
    const auto end = Clock::now() + milliseconds{30000};
    for (std::size_t c = 0; c < kConnections && Clock::now() < end; c += 20) {
        std::vector<std::unique_ptr<Phone>> wave;
        for (std::size_t i = 0; i < 20; ++i) {
            wave.push_back(std::make_unique<Phone>(dial(false, kHostile, port),
                                                   "filler" + std::to_string(c + i)));
        }
        for (auto& p : wave) {
            if (!p->waitFor([&] { return p->registered; }, milliseconds{5000})) continue;
            for (std::size_t r = 0; r < kRoomsEach; ++r) {
                const std::string A = "\xC3\xA6";
                p->send(TwmKeyCodes::CreateRoom,
                        p->id + "-" + std::to_string(r) + A + "True" + A + "True" + A + "2" + A +
                            "3600" + A + "MainGame*ClassicVelmora^GameVariant*Standard" + A +
                            "test^GameVariant");
                p->send(TwmKeyCodes::LeaveRoom, "");
            }
            p->send(TwmKeyCodes::UniqueId, "end");  // changes nothing; a marker of order
        }
        for (auto& p : wave) {
            p->waitFor([] { return false; }, milliseconds{1});
            refused += p->refused ? 1U : 0U;
        }
        (void)answered;
    }
    std::this_thread::sleep_for(milliseconds{500});
    pair.stop();
    line("rooms: the pair's p99 while one address fills the rooms", pair.p99(), "ms", "< 5",
         pair.p99() < 5.0);
    // A refused create is answered a second later, mostly after its filler has gone.
    note("rooms: fillers told their create was refused (102) before they closed",
         static_cast<double>(refused), "");

    // Players of another address: a create is answered, and two searches meet.
    Phone creator(dial(false, kHonest, port), "creator");
    creator.waitFor([&] { return creator.registered; });
    creator.send(TwmKeyCodes::CreateRoom, roomOptions("honest-room"));
    creator.waitFor([&] { return creator.created || creator.refused; }, milliseconds{2000});
    line("rooms: an honest create from another address gets 101", creator.created ? 1 : 0, "", "1",
         creator.created);
    // Its player goes, as a phone does that found nobody: the room only waits
    // for its time to live.
    creator.send(TwmKeyCodes::LeaveRoom, "");
    creator.waitFor([] { return false; }, milliseconds{100});
    const std::string expected = "GameVariant\xC2\xB6Standard";
    Phone first(dial(false, kHonest, port), "seeker-a"),
        second(dial(false, kHonest, port), "seeker-b");
    first.waitFor([&] { return first.registered; });
    second.waitFor([&] { return second.registered; });
    // The game's search: join at random, and create a room when none is found.
    first.send(TwmKeyCodes::JoinRandomRoom, "", expected);
    first.waitFor([&] { return !first.room.empty() || first.noRoom; }, milliseconds{2000});
    std::string firstRoom = first.room;
    if (firstRoom.empty()) {
        first.send(TwmKeyCodes::CreateRoom, roomOptions("seek"));
        first.waitFor([&] { return first.created; }, milliseconds{2000});
        firstRoom = "seek";
    }
    second.send(TwmKeyCodes::JoinRandomRoom, "", expected);
    second.waitFor([&] { return !second.room.empty() || second.noRoom; }, milliseconds{2000});
    const bool met = !firstRoom.empty() && second.room == firstRoom;
    line("rooms: two random searches from another address meet", met ? 1 : 0, "", "1", met);
}

// 5. One address holds 10,000 connections that ping every 2 s; phones of
// another address come.
void connectionsCase(const std::string& program, const std::filesystem::path& data, bool udp) {
    const char* kind = udp ? "UDP" : "TCP";
    std::printf("\n5. one address holds the connections (%s)\n", kind);
    Relay relay(program, data / (udp ? "conns-udp" : "conns-tcp"), udp);
    const auto port = relay.server.port;
    HonestPair pair(udp, port, "calm");
    pair.start();
    constexpr std::size_t kHeld = 10000;
    std::size_t held = 0;
    std::vector<std::unique_ptr<TcpConn>> tcp;
    std::vector<std::unique_ptr<UdpHost>> hosts;
    std::atomic<bool> hostileGoing{true};
    std::thread hostile;
    if (!udp) {
        for (std::size_t i = 0; i < kHeld; ++i)
            tcp.push_back(std::make_unique<TcpConn>(kHostile, port));
        hostile = std::thread([&] {
            auto nextPing = Clock::now();
            while (hostileGoing) {
                const bool ping = Clock::now() >= nextPing;
                if (ping) nextPing += milliseconds{2000};
                for (auto& c : tcp) {
                    c->poll();
                    if (ping) c->ping();
                }
                std::this_thread::sleep_for(milliseconds{20});
            }
        });
        std::this_thread::sleep_for(milliseconds{3000});
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            hosts.push_back(std::make_unique<UdpHost>(kHostile, 4000));
            for (std::size_t p = 0; p < kHeld / 3 + 1; ++p) hosts.back()->connect(port);
        }
        hostile = std::thread([&] {
            while (hostileGoing) {
                for (auto& h : hosts) h->service([](ENetEvent&) {});
                std::this_thread::sleep_for(milliseconds{5});
            }
        });
        std::this_thread::sleep_for(milliseconds{8000});
    }
    // Phones of another address arrive and stay a while.
    constexpr std::size_t kPhones = 20;
    std::vector<std::unique_ptr<Phone>> phones;
    for (std::size_t i = 0; i < kPhones; ++i)
        phones.push_back(
            std::make_unique<Phone>(dial(udp, kHonest, port), "phone" + std::to_string(i)));
    std::size_t welcomed = 0, kept = 0;
    for (auto& p : phones)
        welcomed += p->waitFor([&] { return p->registered; }, milliseconds{3000}) ? 1U : 0U;
    const auto stay = Clock::now() + milliseconds{3000};
    while (Clock::now() < stay) {
        for (auto& p : phones) p->conn->poll();
        std::this_thread::sleep_for(milliseconds{5});
    }
    for (auto& p : phones) kept += p->conn->open && p->registered ? 1U : 0U;
    if (!udp) {
        for (auto& c : tcp) held += c->open ? 1U : 0U;
    } else {
        for (auto& h : hosts) {
            for (std::size_t p = 0; p < h->host_->peerCount; ++p)
                held += h->host_->peers[p].state == ENET_PEER_STATE_CONNECTED ? 1U : 0U;
        }
    }
    pair.stop();
    hostileGoing = false;
    hostile.join();
    std::string what = std::string("connections: the pair's p99 beside them (") + kind + ")";
    line(what.c_str(), pair.p99(), "ms", "< 5", pair.p99() < 5.0 && pair.kept());
    what = std::string("connections: of the address's 10,000 held (") + kind + ")";
    note(what.c_str(), static_cast<double>(held), "");
    what = std::string("connections: phones of another address welcomed, of 20 (") + kind + ")";
    line(what.c_str(), static_cast<double>(welcomed), "", "20", welcomed == kPhones);
    what = std::string("connections: of them kept 3 s later (") + kind + ")";
    line(what.c_str(), static_cast<double>(kept), "", "20", kept == kPhones);
}

// 7. 1,000 connections each send all but the last byte of the largest frame.
void unfinishedCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n7. unfinished frames\n");
    Relay relay(program, data / "frames", false);
    const auto port = relay.server.port;
    HonestPair pair(false, port, "calm");
    pair.start();
    const double rest = rssMiB(relay.server.pid);
    constexpr std::size_t kFrames = 1000;
    std::vector<std::uint8_t> frame;
    net::appendFrame(frame, net::FrameKind::Record,
                     std::vector<std::uint8_t>(net::kMaxRecordBytes, 'x'));
    frame.pop_back();
    std::vector<std::unique_ptr<TcpConn>> conns;
    std::size_t written = 0;
    for (std::size_t i = 0; i < kFrames; ++i) {
        conns.push_back(std::make_unique<TcpConn>(kHostile, port));
        written += conns.back()->raw(frame.data(), frame.size()) ? 1U : 0U;
    }
    std::this_thread::sleep_for(milliseconds{1000});
    const double peak = peakRssMiB(relay.server.pid);
    std::size_t open = 0;
    for (auto& c : conns) {
        c->poll();
        open += c->open ? 1U : 0U;
    }
    conns.clear();
    std::this_thread::sleep_for(milliseconds{2000});
    const double after = rssMiB(relay.server.pid);
    pair.stop();
    note("frames: relay at rest", rest, "MiB");
    note("frames: connections still holding a frame", static_cast<double>(open), "");
    line("frames: relay peak with 1,000 unfinished frames", peak, "MiB", "< 150", peak < 150.0);
    line("frames: relay 2 s after they closed", after, "MiB", "< 64", after < 64.0);
    line("frames: the pair's p99 meanwhile", pair.p99(), "ms", "< 5", pair.p99() < 5.0);
}

// 8. 1,500 chatters with 512 friends each: every presence round sends 768,000
// notices.
void presenceCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n8. presence rounds\n");
    Relay relay(program, data / "presence", false);
    const auto port = relay.server.port;
    constexpr std::size_t kChatters = 1500;
    constexpr std::size_t kFriends = 512;
    std::vector<std::unique_ptr<TcpConn>> chatters;
    for (std::size_t i = 0; i < kChatters; ++i) {
        chatters.push_back(std::make_unique<TcpConn>(kHostile, port));
        chatters.back()->send(record(TwmKeyCodes::StorePlayfabId, "chatter" + std::to_string(i)));
    }
    for (std::size_t i = 0; i < kChatters; ++i) {
        std::string friends;
        for (std::size_t f = 1; f <= kFriends; ++f) {
            if (!friends.empty()) friends += ",";
            friends += "chatter" + std::to_string((i + f) % kChatters);
        }
        chatters[i]->send(record(TwmKeyCodes::FriendList, friends));
        chatters[i]->send(record(TwmKeyCodes::StatusToServer, "1"));
        chatters[i]->poll();
    }
    std::atomic<bool> going{true};
    std::thread reader([&] {
        auto nextPing = Clock::now();
        while (going) {
            const bool ping = Clock::now() >= nextPing;
            if (ping) nextPing += milliseconds{2000};
            for (auto& c : chatters) {
                c->poll();
                if (ping) c->ping();
            }
            std::this_thread::sleep_for(milliseconds{2});
        }
    });
    HonestPair pair(false, port, "calm");
    pair.start();
    std::this_thread::sleep_for(milliseconds{11000});  // two rounds at least
    pair.stop();
    going = false;
    reader.join();
    note("presence: the pair's worst wait", pair.worst(), "ms");
    line("presence: the pair's p99 over two rounds", pair.p99(), "ms", "< 50", pair.p99() < 50.0);
}

// 9. 60 members that never read, sent the largest in-room messages.
void nonReadersCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n9. members that never read\n");
    Relay relay(program, data / "mute", false);
    const auto port = relay.server.port;
    // Rooms hold 16 members at most: four crowds, each with its sender.
    constexpr int kCrowds = 4;
    constexpr int kSilent = 60;
    std::vector<std::unique_ptr<Phone>> senders;
    for (int c = 0; c < kCrowds; ++c) {
        senders.push_back(
            std::make_unique<Phone>(dial(false, kHostile, port), "sender" + std::to_string(c)));
        auto& s = *senders.back();
        s.waitFor([&] { return s.registered; });
        s.send(TwmKeyCodes::CreateRoom,
               roomOptions("crowd" + std::to_string(c), kSilent / kCrowds + 1));
        s.waitFor([&] { return s.created; });
    }
    std::vector<std::unique_ptr<Phone>> silent;
    for (int i = 0; i < kSilent; ++i) {
        silent.push_back(
            std::make_unique<Phone>(dial(false, kHostile, port), "mute" + std::to_string(i)));
        auto& p = *silent.back();
        p.waitFor([&] { return p.registered; });
        p.send(TwmKeyCodes::JoinRoom, "crowd" + std::to_string(i % kCrowds));
        p.waitFor([&] { return !p.room.empty(); });
    }
    // Only the sender's own records are read from here on.
    HonestPair pair(false, port, "calm");
    pair.start();
    std::this_thread::sleep_for(milliseconds{200});
    const auto largest = record(TwmKeyCodes::InRoomMessage, std::string(65534, 'x'));
    const auto end = Clock::now() + milliseconds{10000};
    auto next = Clock::now();
    std::size_t turn = 0;
    while (Clock::now() < end) {
        Phone& sender = *senders[turn % senders.size()];
        if (Clock::now() >= next && sender.conn->open) {
            sender.conn->send(largest);
            ++turn;
            next += milliseconds{2};
        }
        for (auto& s : senders) s->conn->poll();
        std::this_thread::sleep_for(std::chrono::microseconds{200});
    }
    pair.stop();
    line("non-readers: the pair's p99 in the first second", pair.p99(milliseconds{1000}), "ms",
         "< 50", pair.p99(milliseconds{1000}) < 50.0);
    line("non-readers: the pair's p99 over 10 s", pair.p99(), "ms", "< 50", pair.p99() < 50.0);
    note("non-readers: the pair's worst wait", pair.worst(), "ms");
}

// 10. 500 chat members of one address that never read (each with a real
// network's segment size, so the system holds little for it), subscribed to one
// channel, and one member of it sending 40 channel messages of 64 KB.
void channelNonReadersCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n10. channel messages to members that never read\n");
    Relay relay(program, data / "channel", false);
    const auto port = relay.server.port;
    constexpr std::size_t kMembers = 500;
    constexpr std::size_t kMessages = 40;
    const std::string channel = "crowd";
    const auto chat = [&](std::int32_t code, std::string content, const std::string& id) {
        const bool global = code == TwmKeyCodes::Global;
        TwmNetworkMessage m(std::move(content), std::string(global ? "Global" : ""), id,
                            global ? channel : std::string("ServerMessage"), code);
        std::vector<std::uint8_t> body;
        m.encode(body);
        return body;
    };
    HonestPair pair(false, port, "calm");
    pair.start();
    const double rest = rssMiB(relay.server.pid);
    std::vector<std::unique_ptr<TcpConn>> members;
    for (std::size_t i = 0; i < kMembers; ++i) {
        const std::string id = "member" + std::to_string(i);
        members.push_back(std::make_unique<TcpConn>(kHostile, port, 1400));
        members.back()->send(chat(TwmKeyCodes::StorePlayfabId, id, id));
        members.back()->send(chat(TwmKeyCodes::Subscription, channel, id));
    }
    // The talker, of another address (the members fill their own address's
    // share), reads all it is sent, its own messages among them.
    TcpConn talker("127.0.1.1", port);
    std::size_t joined = 0, heard = 0;
    talker.onRecord = [&](const TwmNetworkMessage& m) {
        joined += m.keyCode == TwmKeyCodes::SubscriptionDelivery ? 1U : 0U;
        heard += m.keyCode == TwmKeyCodes::Global ? 1U : 0U;
    };
    const auto listen = [&](milliseconds time) {
        const auto end = Clock::now() + time;
        while (talker.open && Clock::now() < end) {
            talker.poll();
            std::this_thread::sleep_for(milliseconds{1});
        }
    };
    talker.send(chat(TwmKeyCodes::StorePlayfabId, "talker", "talker"));
    talker.send(chat(TwmKeyCodes::Subscription, channel, "talker"));
    const auto joinBy = Clock::now() + milliseconds{5000};
    while (joined == 0 && talker.open && Clock::now() < joinBy) listen(milliseconds{1});
    const auto message = chat(TwmKeyCodes::Global, std::string(65534, 'x'), "talker");
    for (std::size_t i = 0; i < kMessages && talker.open; ++i) {
        talker.send(message);
        talker.poll();
    }
    // The relay hands the copies on for a while after the last has come.
    listen(milliseconds{3000});
    const double peak = peakRssMiB(relay.server.pid);
    listen(milliseconds{2000});
    const double after = rssMiB(relay.server.pid);
    pair.stop();
    std::size_t open = 0;
    for (auto& m : members) {
        for (int i = 0; i < 8 && m->open; ++i) m->poll();
        open += m->open ? 1U : 0U;
    }
    note("channel: relay at rest", rest, "MiB");
    note("channel: members of the 500 still connected", static_cast<double>(open), "");
    line("channel: relay peak while 40 messages of 64 KB go to them", peak, "MiB", "< 150",
         peak < 150.0);
    note("channel: relay 2 s later", after, "MiB");
    line("channel: the talker kept", talker.open ? 1 : 0, "", "1", talker.open);
    // Past its address's share of messages waiting for their members, one
    // more is dropped: 40 of 64 KB to 500 at once pass it.
    note("channel: of its 40, the talker heard", static_cast<double>(heard), "");
    note("channel: the pair's worst wait", pair.worst(), "ms");
    line("channel: the pair's p99 meanwhile", pair.p99(), "ms", "< 50",
         pair.p99() < 50.0 && pair.kept());
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // 10,000 hostile connections here and as many in the relay, which inherits it.
    if (!raiseOpenFiles(10500, "velmora-bench-relay-shares")) return 1;
    const std::string program = argc > 1 ? argv[1] : VELMORA_RELAY_PROGRAM;
    const std::string only = argc > 2 ? argv[2] : "";
    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-bench-relay-shares-" + std::to_string(::getpid()));
    enet_initialize();
    std::printf("velmora-bench-relay-shares: %s, hostile %s, honest %s, open-file limit %lu\n",
                program.c_str(), kHostile, kHonest, openFilesLimit());
    if (only.empty() || only == "4") roomsCase(program, data);
    if (only.empty() || only == "5") connectionsCase(program, data, false);
    if (only.empty() || only == "5") connectionsCase(program, data, true);
    if (only.empty() || only == "7") unfinishedCase(program, data);
    if (only.empty() || only == "8") presenceCase(program, data);
    if (only.empty() || only == "9") nonReadersCase(program, data);
    if (only.empty() || only == "10") channelNonReadersCase(program, data);
    enet_deinitialize();
    std::filesystem::remove_all(data);
    return allMet ? 0 : 1;
}
