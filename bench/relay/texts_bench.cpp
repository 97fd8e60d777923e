// velmora-bench-relay-texts: the relay against a client that crafts its texts
// (property lists, stored messages, lobby keys, joins past a room's size, a flood of changes to a
// full room), on loopback, with an honest pair bouncing moves every 20 ms from 127.0.0.2 beside it.
// Prints every figure beside its target. Bounded in count and in time.
//
// VELMORA_BENCH_RELAY=path runs another build of the relay (an older one, for
// the figures before a change).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "bench/relay/bound_pair.h"
#include "bench/relay/crowd_support.h"
#include "tests/relay/support/crafted_texts.h"

namespace {

using namespace velmora;
using namespace velmora::bench;
using std::chrono::milliseconds;

constexpr milliseconds kPhaseLimit{60000};
const std::string A = "\xC3\xA6";  // between the parts of room options
const std::string Micro = "\xC2\xB5";
const std::string Pilcrow = "\xC2\xB6";

bool allMet = true;

void line(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("  %-60s %10.2f %-4s target %-8s %s\n", what, value, unit, target,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    allMet = allMet && met;
}

void pairLine(const char* what, BoundPair& pair) {
    const auto f = pair.figures();
    std::printf("  %-60s   (%zu moves, %zu lost, p50 %.2f ms, worst %.2f ms)\n", "", f.moves,
                f.lost, f.p50, f.worst);
    line(what, f.p99, "ms", "< 5", f.lost == 0 && f.moves > 0 && f.p99 < 5.0);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

using relay::testing::keyFor;
using relay::testing::pairsText;

std::size_t pairsIn(const std::string& text, const std::string& pairSep) {
    std::size_t n = 1;
    for (std::size_t at = text.find(pairSep); at != std::string::npos;
         at = text.find(pairSep, at + pairSep.size()))
        ++n;
    return n;
}

// A hostile client on the main loop: a Peer that also counts what it is told.
struct Hostile : Peer {
    Hostile(net::EventLoop& loop, std::string uid) : Peer(loop, std::move(uid)) {
        client.onMessage<TwmNetworkMessage>([this](TwmNetworkMessage m) {
            ++heard[m.keyCode];
            if (m.keyCode == TwmKeyCodes::OnJoinedRoomFailed) failed = true;
            handle(m);
        });
    }
    std::map<std::int32_t, std::size_t> heard;
    bool failed = false;
    std::size_t of(std::int32_t code) { return heard[code]; }
};

struct Bench {
    std::string program;
    std::filesystem::path data;
    net::EventLoop loop;

    void idle(milliseconds d) {
        loop.runUntil([] { return false; }, d);
    }
    bool until(const std::function<bool()>& done) { return loop.runUntil(done, kPhaseLimit); }

    std::unique_ptr<Hostile> hostile(std::uint16_t port, const std::string& id) {
        auto h = std::make_unique<Hostile>(loop, id);
        h->client.connect(net::Transport::Tcp, "127.0.0.1", port);
        until([&] { return h->count > 0 || h->closed; });
        return h;
    }

    // A request whose answer says the relay has read everything before it.
    void settle(Hostile& h) {
        const std::size_t before = h.of(TwmKeyCodes::OnJoinedLobby);
        h.send(TwmKeyCodes::JoinLobby, "probe");
        until([&] { return h.of(TwmKeyCodes::OnJoinedLobby) > before || h.closed; });
    }

    // Relay CPU milliseconds for one of `send`, each followed by a probe.
    double cpuPerRequest(Server& relay, Hostile& h, std::size_t times,
                         const std::function<void(std::size_t)>& send) {
        const double cpu0 = cpuSeconds(relay.pid);
        for (std::size_t i = 0; i < times; ++i) {
            send(i);
            settle(h);
        }
        return (cpuSeconds(relay.pid) - cpu0) * 1000.0 / static_cast<double>(times);
    }

    // Sends `send` at `perSecond` for `forMs`, the pair measured meanwhile.
    void paced(BoundPair& pair, double perSecond, milliseconds forMs,
               const std::function<void(std::size_t)>& send) {
        pair.reset();
        const auto start = Clock::now();
        const auto gap = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / perSecond));
        auto next = start;
        for (std::size_t i = 0; Clock::now() < start + forMs; ++i) {
            send(i);
            next += gap;
            loop.runUntil([&] { return Clock::now() >= next; }, kPhaseLimit);
        }
    }

    // Sends `send` in bursts of `kBurst`, each read whole (a probe answered)
    // before the next, for 10 s, the pair measured meanwhile; prints the
    // relay's CPU per request and the pair's p99.
    void flood(Server& relay, BoundPair& pair, Hostile& h, const std::string& what,
               const std::function<void(std::size_t)>& send) {
        constexpr std::size_t kBurst = 5000;
        pair.reset();
        const double cpu0 = cpuSeconds(relay.pid);
        const auto start = Clock::now();
        std::size_t sent = 0;
        while (Clock::now() < start + milliseconds{10000} && !h.closed) {
            for (std::size_t k = 0; k < kBurst; ++k) send(sent++);
            settle(h);
        }
        const double cpuS = cpuSeconds(relay.pid) - cpu0;
        const double elapsed = seconds(Clock::now() - start);
        std::printf("  %zu of %s in %.1f s (%.0f a second), relay CPU %.2f s\n", sent, what.c_str(),
                    elapsed, static_cast<double>(sent) / elapsed, cpuS);
        const double perRequestUs =
            cpuS * 1e6 / static_cast<double>(std::max<std::size_t>(1, sent));
        line(("a flood of " + what + ": relay CPU per request").c_str(), perRequestUs, "us", "-",
             true);
        pairLine(("pair beside a member's flood of " + what + ": p99").c_str(), pair);
    }

    void case1();
    void case2();
    void case3();
    void case6();
};

// 1. Property lists of many distinct pairs: requests 10, 7, 3 and 1.
void Bench::case1() {
    std::printf("\n1. property lists of 10,872 distinct pairs\n");
    Server relay = startRelay(program, (data / "case1").string());
    BoundPair pair("pair1");
    if (!pair.start(relay.port, roomOptions("pair1"))) {
        line("pair could not pair", 0, "", "-", false);
        return stop(relay);
    }
    auto h = hostile(relay.port, "crafter1");
    h->send(TwmKeyCodes::CreateRoom, roomOptions("crafted1"));
    until([&] { return h->inRoom || h->closed; });
    const std::string player = pairsText(10872, "|", "*");
    // A room's pairs take two-byte separators: fewer of them fit in a text.
    const std::string room = pairsText(10872, Micro, Pilcrow);
    const std::string options = "o" + A + "True" + A + "True" + A + "2" + A + "1" + A +
                                pairsText(10872, "^", "*") + A + "test";
    std::printf("  texts of %zu pairs in %zu bytes (10), %zu in %zu (7 and 3), %zu in %zu (1)\n",
                pairsIn(player, "|"), player.size(), pairsIn(room, Micro), room.size(),
                pairsIn(options, "^"), options.size());
    const auto request = [&](std::int32_t code) {
        return [&, code](std::size_t i) {
            switch (code) {
                case TwmKeyCodes::UpdatePlayerProperties:
                    h->send(code, player);
                    return;
                case TwmKeyCodes::UpdateRoomProperties:
                    h->send(code, room);
                    return;
                case TwmKeyCodes::JoinRandomRoom:
                    h->client.send(TwmNetworkMessage(std::string(""), room, h->id,
                                                     std::string("Global"), code));
                    return;
                default:
                    // The same name each time: refused, or a clash grows it.
                    (void)i;
                    h->send(code, options);
                    return;
            }
        };
    };
    const double r10 = cpuPerRequest(relay, *h, 20, request(TwmKeyCodes::UpdatePlayerProperties));
    const double r7 = cpuPerRequest(relay, *h, 20, request(TwmKeyCodes::UpdateRoomProperties));
    const double r3 = cpuPerRequest(relay, *h, 20, request(TwmKeyCodes::JoinRandomRoom));
    const double r1 = cpuPerRequest(relay, *h, 20, request(TwmKeyCodes::CreateRoom));
    std::printf("  relay CPU per request, over 20 of each (read in 10 ms ticks)\n");
    line("request 10 of 10,872 pairs: relay CPU", r10, "ms", "< 20", r10 < 20.0);
    line("request 7 of the most pairs a text holds: relay CPU", r7, "ms", "< 20", r7 < 20.0);
    line("request 3 of the most pairs a text holds: relay CPU", r3, "ms", "< 20", r3 < 20.0);
    line("request 1 of 10,872 pairs: relay CPU", r1, "ms", "< 20", r1 < 20.0);
    // About ten a second for ten seconds, the four in turn.
    const std::int32_t codes[] = {TwmKeyCodes::UpdatePlayerProperties,
                                  TwmKeyCodes::UpdateRoomProperties, TwmKeyCodes::JoinRandomRoom,
                                  TwmKeyCodes::CreateRoom};
    const double cpu0 = cpuSeconds(relay.pid);
    paced(pair, 10.0, milliseconds{10000}, [&](std::size_t i) { request(codes[i % 4])(i); });
    settle(*h);
    std::printf("  relay CPU over the 10 s: %.2f s\n", cpuSeconds(relay.pid) - cpu0);
    pairLine("pair beside ten such requests a second: p99", pair);
    pair.stop();
    h.reset();
    idle(milliseconds{100});
    stop(relay);
}

// 2. Channel messages of 65,000 letters and "%a", then a restart of a full store.
void Bench::case2() {
    std::printf("\n2. crafted chat messages and a restart of a full store\n");
    const auto dir = (data / "case2").string();
    Server relay = startRelay(program, dir);
    BoundPair pair("pair2");
    if (!pair.start(relay.port, roomOptions("pair2"))) {
        line("pair could not pair", 0, "", "-", false);
        return stop(relay);
    }
    auto h = hostile(relay.port, "chatter2");
    std::size_t echoes = 0;
    h->onChat = [&](const std::string&) { ++echoes; };
    h->chat(TwmKeyCodes::StorePlayfabId, h->id);
    h->chat(TwmKeyCodes::Subscription, "publicChatRoom");
    until([&] { return h->subscribed; });
    idle(milliseconds{1200});  // no stored replay is running
    // Every letter is the time that follows the "%": the display rule takes
    // each one out.
    std::string crafted(65000, 'a');
    crafted += "%a";
    // One at a time, each waited for: its relay CPU and its round trip.
    pair.reset();
    double worstMs = 0, worstCpuMs = 0, totalCpu = 0;
    std::size_t sentCrafted = 0;
    const std::size_t kCrafted = 100;
    for (std::size_t i = 0; i < kCrafted; ++i) {
        const double cpu0 = cpuSeconds(relay.pid);
        const auto t0 = Clock::now();
        const std::size_t want = echoes + 1;
        h->chat(TwmKeyCodes::Global, crafted, "publicChatRoom");
        until([&] { return echoes >= want || h->closed; });
        // The store and its labels are worked out after the echo is sent.
        settle(*h);
        const double ms = seconds(Clock::now() - t0) * 1000.0;
        const double cpuMs = (cpuSeconds(relay.pid) - cpu0) * 1000.0;
        worstMs = std::max(worstMs, ms);
        worstCpuMs = std::max(worstCpuMs, cpuMs);
        totalCpu += cpuMs;
        ++sentCrafted;
        // On today's relay each costs more than the last: 25 tell enough.
        if (ms > 2000 && i >= 24) {
            std::printf("  stopped after %zu crafted messages: each costs over 2 s\n", i + 1);
            break;
        }
    }
    line("a crafted chat message (65,000 letters, %a): worst round trip", worstMs, "ms", "< 50",
         worstMs < 50.0);
    line("a crafted chat message: worst relay CPU (10 ms ticks)", worstCpuMs, "ms", "< 50",
         worstCpuMs < 50.0);
    std::printf("  %zu crafted messages, %.1f ms of relay CPU each on average\n", sentCrafted,
                totalCpu / static_cast<double>(std::max<std::size_t>(1, sentCrafted)));
    // Then five a second for ten seconds, unwaited, as a client would send
    // them; a relay that took over 2 s a message is measured by the above.
    if (worstMs < 2000) {
        paced(pair, 5.0, milliseconds{10000},
              [&](std::size_t) { h->chat(TwmKeyCodes::Global, crafted, "publicChatRoom"); });
        settle(*h);
    }
    pairLine("pair beside the crafted messages: p99", pair);
    // An ordinary message after them.
    double ordinaryMs = 0;
    for (int i = 0; i < 10; ++i) {
        const auto t0 = Clock::now();
        const std::size_t want = echoes + 1;
        h->chat(TwmKeyCodes::Global, "hello " + std::to_string(i), "publicChatRoom");
        until([&] { return echoes >= want || h->closed; });
        settle(*h);
        ordinaryMs = std::max(ordinaryMs, seconds(Clock::now() - t0) * 1000.0);
    }
    line("an ordinary message after them: worst round trip", ordinaryMs, "ms", "< 50",
         ordinaryMs < 50.0);
    // The store is full of the crafted ones again, then the relay restarts. A
    // relay that took over 2 s a message restarts with what it has.
    const std::size_t refill = worstMs > 2000 ? 0 : 100;
    for (std::size_t i = 0; i < refill; ++i) {
        const std::size_t want = echoes + 1;
        h->chat(TwmKeyCodes::Global, crafted, "publicChatRoom");
        until([&] { return echoes >= want || h->closed; });
        if (i % 10 == 9) settle(*h);
    }
    settle(*h);
    pair.stop();
    h.reset();
    idle(milliseconds{100});
    stop(relay);  // a clean stop writes the store
    const auto t0 = Clock::now();
    relay = startRelay(program, dir);
    Peer first(loop, "first2");
    first.client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    until([&] { return first.welcomed || first.closed; });
    const double restartS = seconds(first.welcomedAt - t0);
    std::printf("  %zu crafted messages stored\n",
                std::min<std::size_t>(100, refill + sentCrafted));
    line("restart with a full store of crafted messages: first welcome", restartS, "s", "< 0.5",
         first.welcomed && restartS < 0.5);
    idle(milliseconds{100});
    stop(relay);
}

// 3. Rooms whose lobby-key list repeats the empty key 32,000 times.
void Bench::case3() {
    std::printf("\n3. 2,048 rooms listing the empty lobby key 32,000 times\n");
    Server relay = startRelay(program, (data / "case3").string());
    BoundPair pair("pair3");
    if (!pair.start(relay.port, roomOptions("pair3"))) {
        line("pair could not pair", 0, "", "-", false);
        return stop(relay);
    }
    idle(milliseconds{300});
    const double rss0 = rssMiB(relay.pid);
    std::string lobby(32000, '^');
    lobby += "GameVariant";
    const auto options = [&](const std::string& name) {
        return name + A + "True" + A + "True" + A + "2" + A + "3600" + A +
               "MainGame*ClassicVelmora^GameVariant*Other" + A + lobby;
    };
    constexpr std::size_t kConnections = 128, kRoomsEach = 16;
    std::size_t made = 0;
    pair.reset();
    for (std::size_t c = 0; c < kConnections; ++c) {
        auto h = hostile(relay.port, "lister" + std::to_string(c));
        std::size_t mine = 0;
        for (std::size_t r = 0; r < kRoomsEach; ++r)
            h->send(TwmKeyCodes::CreateRoom, options("listed" + std::to_string(c * 100 + r)));
        settle(*h);
        until([&] { return h->of(TwmKeyCodes::OnCreatedRoomSuccess) > 0 || h->closed; });
        loop.runUntil([] { return false; }, milliseconds{150});
        mine = h->of(TwmKeyCodes::OnCreatedRoomSuccess);
        made += mine;
        h->client.disconnect();
        idle(milliseconds{5});
    }
    idle(milliseconds{500});
    pairLine("pair while the rooms are made: p99", pair);
    const double perRoomKiB =
        made == 0 ? 0 : (rssMiB(relay.pid) - rss0) * 1024.0 / static_cast<double>(made);
    std::printf("  %zu rooms made and kept after their creators left\n", made);
    line("memory per room", perRoomKiB, "KiB", "< 16", made > 0 && perRoomKiB < 16.0);
    // An honest random search among them: none fits, each is looked at.
    Peer seeker(loop, "seeker3");
    std::size_t answers = 0;
    seeker.client.onMessage<TwmNetworkMessage>([&](TwmNetworkMessage m) {
        if (m.keyCode == TwmKeyCodes::OnJoinedRoomFailed) ++answers;
        seeker.handle(m);
    });
    seeker.client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    until([&] { return seeker.count > 0 || seeker.closed; });
    double worstMs = 0;
    const double cpu0 = cpuSeconds(relay.pid);
    // A hundred, one each 50 ms: the pair's figures are of five seconds.
    constexpr int kSearches = 100;
    pair.reset();
    for (int i = 0; i < kSearches; ++i) {
        if (i != 0) idle(milliseconds{50});
        const auto t0 = Clock::now();
        seeker.client.send(TwmNetworkMessage(roomOptions("seek"),
                                             "GameVariant" + Pilcrow + "Standard", seeker.id,
                                             std::string("Global"), TwmKeyCodes::JoinRandomRoom));
        until([&] { return answers > static_cast<std::size_t>(i) || seeker.closed; });
        worstMs = std::max(worstMs, seconds(Clock::now() - t0) * 1000.0);
    }
    // The pair's own moves are in it too: a search costs no more than this.
    const double cpuMs = (cpuSeconds(relay.pid) - cpu0) * 1000.0 / kSearches;
    line("an honest random join among them: relay CPU", cpuMs, "ms", "< 10", cpuMs < 10.0);
    line("an honest random join among them: worst round trip", worstMs, "ms", "< 10",
         worstMs < 10.0);
    pairLine("pair beside the searches: p99", pair);
    pair.stop();
    idle(milliseconds{100});
    stop(relay);
}

// 6. 300 connections join one room by name; its owner swells its properties,
// and then one member floods the room with changes nobody is told of.
void Bench::case6() {
    std::printf("\n6. 300 joins by name of one room whose owner swells its text\n");
    Server relay = startRelay(program, (data / "case6").string());
    BoundPair pair("pair6");
    if (!pair.start(relay.port, roomOptions("pair6"))) {
        line("pair could not pair", 0, "", "-", false);
        return stop(relay);
    }
    auto owner = hostile(relay.port, "owner6");
    // The owner asks for a room of 1,000: only the server's maximum holds it.
    const std::string swollenOptions = "swollen" + A + "True" + A + "True" + A + "1000" + A + "1" +
                                       A + "MainGame*ClassicVelmora^GameVariant*Standard" + A +
                                       "test^GameVariant";
    owner->send(TwmKeyCodes::CreateRoom, swollenOptions);
    until([&] { return owner->inRoom || owner->closed; });
    std::vector<std::unique_ptr<Hostile>> joiners;
    for (int i = 0; i < 300; ++i) {
        joiners.push_back(std::make_unique<Hostile>(loop, "joiner" + std::to_string(i)));
        joiners.back()->client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    }
    until([&] {
        return std::all_of(joiners.begin(), joiners.end(),
                           [](auto& j) { return j->count > 0 || j->closed; });
    });
    for (auto& j : joiners) j->send(TwmKeyCodes::JoinRoom, "swollen");
    until([&] {
        return std::all_of(joiners.begin(), joiners.end(),
                           [](auto& j) { return j->inRoom || j->failed || j->closed; });
    });
    std::size_t members = 1;
    for (auto& j : joiners) members += j->inRoom ? 1U : 0U;
    // Fifty values of 1,000 bytes: as much as a text of the wire can carry.
    std::string swell;
    for (int i = 0; i < 50; ++i) {
        if (i != 0) swell += "|";
        swell += "p" + std::to_string(i) + "*" + std::string(1000, 'w');
    }
    owner->send(TwmKeyCodes::UpdatePlayerProperties, swell);
    settle(*owner);
    // And every member one value of 1,000 bytes, which any cap lets through.
    for (auto& j : joiners) {
        if (!j->inRoom) continue;
        j->send(TwmKeyCodes::UpdatePlayerProperties, "p*" + std::string(1000, 'w'));
        settle(*j);
    }
    std::size_t roomText = 0;
    Hostile* mover = nullptr;
    for (auto& j : joiners) {
        if (j->inRoom) {
            mover = j.get();
            break;
        }
    }
    if (mover == nullptr) mover = owner.get();
    // What one callback carries: the room's text rides with every move.
    owner->client.onMessage<TwmNetworkMessage>([&](TwmNetworkMessage m) {
        if (m.keyCode == TwmKeyCodes::InRoomMessage && m.content2)
            roomText = std::max(roomText, m.content2->size());
    });
    std::printf("  %zu members in a room of 1,000 joined by name\n", members);
    const double cpuMs = cpuPerRequest(
        relay, *mover, 20, [&](std::size_t) { mover->send(TwmKeyCodes::InRoomMessage, "m"); });
    idle(milliseconds{200});
    std::printf("  the room's text with each move: %zu bytes\n", roomText);
    line("a one-byte move in that room: relay CPU", cpuMs, "ms", "-", true);
    line("members of that room", static_cast<double>(members), "", "<= 16", members <= 16);
    const double cpu0 = cpuSeconds(relay.pid);
    paced(pair, 20.0, milliseconds{10000},
          [&](std::size_t) { mover->send(TwmKeyCodes::InRoomMessage, "m"); });
    std::printf("  relay CPU over the 10 s: %.2f s\n", cpuSeconds(relay.pid) - cpu0);
    pairLine("pair beside 20 moves a second in that room: p99", pair);
    // Then one member changes the room's flag and size as fast as the relay
    // takes it (each request a change, and nobody is told of it), in bursts
    // that the relay has read whole before the next.
    const auto flag = [&](std::size_t i) {
        if (i % 2 == 0)
            mover->send(TwmKeyCodes::MakeRoomOpen, (i / 2) % 2 == 0 ? "False" : "True");
        else
            mover->send(TwmKeyCodes::RoomMaxPlayers, std::to_string(1000 + (i / 2) % 2));
    };
    flood(relay, pair, *mover, "requests 14 and 18", flag);
    // And its own properties, which nobody is told of either.
    flood(relay, pair, *mover, "requests 10", [&](std::size_t i) {
        mover->send(TwmKeyCodes::UpdatePlayerProperties, i % 2 == 0 ? "q*0" : "q*1");
    });
    pair.stop();
    joiners.clear();
    owner.reset();
    idle(milliseconds{200});
    stop(relay);
}

}  // namespace

int main(int argc, char** argv) {
    if (!raiseOpenFiles(2000, "velmora-bench-relay-texts")) return 1;
    Bench bench;
    const char* other = std::getenv("VELMORA_BENCH_RELAY");
    bench.program = other != nullptr && *other != '\0' ? other : VELMORA_RELAY_PROGRAM;
    bench.data = std::filesystem::temp_directory_path() /
                 ("velmora-bench-relay-texts-" + std::to_string(::getpid()));
    std::string only = argc > 1 ? argv[1] : "";
    std::printf("velmora-bench-relay-texts: %s, the pair from 127.0.0.2\n", bench.program.c_str());
    if (only.empty() || only == "1") bench.case1();
    if (only.empty() || only == "2") bench.case2();
    if (only.empty() || only == "3") bench.case3();
    if (only.empty() || only == "6") bench.case6();
    std::filesystem::remove_all(bench.data);
    return allMet ? 0 : 1;
}
