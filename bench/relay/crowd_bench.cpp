// velmora-bench-relay-crowd: the relay under a crowd and a bad client, on
// loopback. A storm of arrivals and busy pairs beside the crowd; one client
// flooding chat beside a pair bouncing moves; one client naming huge friend
// ids. Prints every figure beside its target. Bounded in count and in time.

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/relay/crowd_support.h"

namespace {

using namespace velmora;
using namespace velmora::bench;
using std::chrono::milliseconds;

constexpr std::size_t kCrowd = 5000;
constexpr std::size_t kBusyRooms = 50;
constexpr std::size_t kHopsPerRoom = 600;
// The wait for the counts runs to five times this, 10 s after the last welcome, so that a slow
// relay gets a measured time and not just a cut-off.
constexpr milliseconds kCountsWithin{2000};
constexpr milliseconds kFloodFor{5000};
// Sizes alternate, so 32 consecutive messages are 16 of 1 KB and 16 of 60 KB, just under 1 MB
// together.
constexpr std::size_t kFloodInFlight = 32;
constexpr std::size_t kSmallChat = 1024;
constexpr std::size_t kLargeChat = 60 * 1024;
constexpr std::size_t kHugeFriends = 512;
// 512 ids of this size come to 30 MiB, well above the 5 MiB the relay may grow by in the last
// part.
constexpr std::size_t kHugeIdBytes = 60 * 1024;
constexpr milliseconds kPhaseLimit{60000};
// The sending time in nanoseconds follows this prefix, and the receiver skips exactly its length
// to read it back.
const char* kMove = "1|7|Hearts|";

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Takes a copy to sort. The index stays in range for any size: 30,000 values give 29,700, leaving
// 299 above it. No values give 0, which would pass a "less than" target, so callers also check
// that the moves arrived.
double p99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

// The verdict is only printed; figures with "-" as target pass true because they have nothing to
// miss.
void line(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("  %-52s %10.2f %-4s target %-10s %s\n", what, value, unit, target,
                met ? "met" : "MISSED");
}

// Pairs in rooms of their own, bouncing one move each while `going` holds.
struct Pairs {
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<double> latenciesUs;
    std::size_t sent = 0, heard = 0;

    // Peers 2r and 2r + 1 share room r: the even one creates it and the odd one joins. Each step
    // waits for the whole group, so no peer asks for a room before it is registered or joins one
    // before it exists.
    Pairs(net::EventLoop& loop, std::uint16_t port, std::size_t rooms, const std::string& name) {
        for (std::size_t i = 0; i < rooms * 2; ++i)
            peers.push_back(std::make_unique<Peer>(loop, name + std::to_string(i)));
        for (auto& p : peers) p->client.connect(net::Transport::Tcp, "127.0.0.1", port);
        loop.runUntil([&] { return all([](Peer& p) { return p.count > 0; }); }, kPhaseLimit);
        for (std::size_t r = 0; r < rooms; ++r)
            peers[r * 2]->send(TwmKeyCodes::CreateRoom, roomOptions(name + std::to_string(r)));
        // Only the creators are waited for here. The id ends in the peer's index, and the
        // character codes of odd digits are odd: "busy13" ends in '3', code 51, so that peer
        // passes without being in a room.
        loop.runUntil([&] { return all([](Peer& p) { return p.inRoom || p.id.back() % 2; }); },
                      kPhaseLimit);
        for (std::size_t r = 0; r < rooms; ++r)
            peers[r * 2 + 1]->send(TwmKeyCodes::JoinRoom, name + std::to_string(r));
        loop.runUntil([&] { return all([](Peer& p) { return p.inRoom; }); }, kPhaseLimit);
    }
    bool all(const std::function<bool(Peer&)>& what) {
        return std::all_of(peers.begin(), peers.end(), [&](auto& p) { return what(*p); });
    }
    // Each move heard makes the listener's partner send one new move, so the traffic keeps itself
    // going until `going` turns false. The callbacks outlive this call, hence their own copy of
    // `going`; they also hold `this` and the partner, so the Pairs object must stay where it is.
    void start(const std::function<bool()>& going) {
        for (std::size_t i = 0; i < peers.size(); ++i) {
            Peer& other = *peers[i % 2 == 0 ? i + 1 : i - 1];
            peers[i]->onMove = [this, &other, going](const std::string& move) {
                // Both ends run in this process and read the same clock, so the difference is the
                // full crossing time, here in microseconds.
                const auto at = std::stoull(move.substr(std::strlen(kMove)));
                latenciesUs.push_back(static_cast<double>(nowNs() - at) / 1000.0);
                ++heard;
                // Checked after the move is recorded, so moves still in flight at the end are
                // counted and `heard` can catch up with `sent`.
                if (!going()) return;
                other.send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
                ++sent;
            };
        }
        for (std::size_t i = 0; i < peers.size(); i += 2) {
            peers[i]->send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
            ++sent;
        }
    }
};

}  // namespace

int main() {
    // 5,000 clients here and 5,000 connections in the relay, which inherits it.
    if (!raiseOpenFiles(kCrowd + 500, "velmora-bench-relay-crowd")) return 1;
    const std::string program = VELMORA_RELAY_PROGRAM;
    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-bench-relay-crowd-" + std::to_string(::getpid()));
    net::EventLoop loop;
    std::printf("velmora-bench-relay-crowd: loopback, open-file limit %lu\n", openFilesLimit());

    // 1. A storm of arrivals: every client connects at once and registers as
    // soon as it is welcomed.
    Server relay = startRelay(program, (data / "storm").string());
    std::vector<std::unique_ptr<Peer>> crowd;
    for (std::size_t i = 0; i < kCrowd; ++i)
        crowd.push_back(std::make_unique<Peer>(loop, "crowd" + std::to_string(i)));
    // Read before the first connect, so the storm's CPU figure covers accepting the clients as
    // well as registering and counting them.
    const double cpu0 = cpuSeconds(relay.pid);
    const auto t0 = Clock::now();
    for (auto& p : crowd) p->client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    auto every = [&](const std::function<bool(Peer&)>& what) {
        return std::all_of(crowd.begin(), crowd.end(), [&](auto& p) { return what(*p); });
    };
    // A closed client also ends its wait; otherwise a single refusal would hold the storm until
    // the phase limit.
    loop.runUntil([&] { return every([](Peer& p) { return p.welcomed || p.closed; }); },
                  kPhaseLimit);
    Clock::time_point lastWelcome = t0;
    for (auto& p : crowd) lastWelcome = std::max(lastWelcome, p->welcomedAt);
    // A client is settled when the count it was last told is the whole crowd, itself included.
    const auto right = [](Peer& p) { return p.count == static_cast<long>(kCrowd); };
    loop.runUntil([&] { return every(right) || Clock::now() > lastWelcome + kCountsWithin * 5; },
                  kPhaseLimit);
    const double stormCpu = cpuSeconds(relay.pid) - cpu0;
    std::size_t welcomed = 0, closed = 0, counted = 0;
    Clock::time_point settled = lastWelcome;
    for (auto& p : crowd) {
        welcomed += p->welcomed ? 1U : 0U;
        closed += p->closed ? 1U : 0U;
        if (right(*p)) ++counted;
        settled = std::max(settled, p->countAt);
    }
    const double settleS = seconds(settled - lastWelcome);
    std::printf("\n  %zu clients: %zu welcomed, %zu closed, %zu hold the count %zu\n", kCrowd,
                welcomed, closed, counted, kCrowd);
    line("storm: last welcome after the first connect", seconds(lastWelcome - t0), "s", "-", true);
    line("storm: relay CPU", stormCpu, "s", "-", true);
    // The time alone proves little: clients that were closed or never got the right count could
    // still leave it short. So every client must be welcomed, open and holding 5,000.
    line("storm: every count right, after the last welcome", settleS, "s", "< 2",
         welcomed == kCrowd && closed == 0 && counted == kCrowd && settleS < 2.0);

    // 2. Busy pairs beside the crowd, once the counts are quiet again. The
    // crowd keeps pinging from a thread of its own, so that the pairs' client
    // measures the relay rather than itself.
    std::atomic<bool> crowdStop{false};
    // From here until the join, `loop` and the crowd's peers belong to this thread, and the main
    // thread works only with pairsLoop.
    std::thread crowdThread(
        [&] { loop.runUntil([&] { return crowdStop.load(); }, kPhaseLimit * 2); });
    net::EventLoop pairsLoop;
    Pairs busy(pairsLoop, relay.port, kBusyRooms, "busy");
    // A condition that is never true makes this a pause in which the loop goes on serving its
    // connections; the same form is used below.
    pairsLoop.runUntil([] { return false; }, milliseconds{1000});
    // 50 rooms by 600 moves is 30,000, a total shared by all rooms, so a quicker room may carry
    // more than 600. Sending stops at exactly that number, which lets the next wait ask for all of
    // them.
    const std::size_t total = kBusyRooms * kHopsPerRoom;
    busy.start([&] { return busy.sent < total; });
    pairsLoop.runUntil([&] { return busy.heard >= total; }, kPhaseLimit);
    const double busyP99 = p99(busy.latenciesUs) / 1000.0;
    line("50 busy pairs beside 5,000 players: p99", busyP99, "ms", "< 5",
         busy.heard >= total && busyP99 < 5.0);
    busy.peers.clear();
    pairsLoop.runUntil([] { return false; }, milliseconds{100});
    crowdStop = true;
    crowdThread.join();
    // Only after the join, as the crowd's thread was still running these peers until then.
    crowd.clear();
    loop.runUntil([] { return false; }, milliseconds{300});
    stop(relay);

    // 3. One client flooding chat beside a pair in a room.
    relay = startRelay(program, (data / "flood").string());
    // This pair shares its loop with the flooder and the listener, so the client's own work on
    // their messages is part of its latency too.
    Pairs pair(loop, relay.port, 1, "pair");
    Peer flooder(loop, "flooder01"), listener(loop, "listener1");
    std::size_t floodSent = 0, floodEchoed = 0, floodHeard = 0;
    for (Peer* p : {&flooder, &listener}) {
        p->client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    }
    loop.runUntil([&] { return flooder.count > 0 && listener.count > 0; }, kPhaseLimit);
    for (Peer* p : {&flooder, &listener}) {
        p->chat(TwmKeyCodes::StorePlayfabId, p->id);
        p->chat(TwmKeyCodes::Subscription, "publicChatRoom");
    }
    loop.runUntil([&] { return flooder.subscribed && listener.subscribed; }, kPhaseLimit);
    loop.runUntil([] { return false; }, milliseconds{1200});  // the stored replays end
    bool flooding = true;
    auto floodOne = [&] {
        // The text is padded to exactly this size, numbered prefix included: message 0 has 1,024
        // bytes, message 1 has 61,440.
        const std::size_t size = floodSent % 2 == 0 ? kSmallChat : kLargeChat;
        std::string text = "flood" + std::to_string(floodSent) + "|";
        text.resize(size, 'x');
        flooder.chat(TwmKeyCodes::Global, std::move(text), "publicChatRoom");
        ++floodSent;
    };
    // Each echo releases one new message, so the relay sets the pace and 32 stay in flight. The
    // chat callbacks are set only after the replays have ended; a replayed message would otherwise
    // count as heard and start an extra send.
    flooder.onChat = [&](const std::string&) {
        ++floodEchoed;
        if (flooding) floodOne();
    };
    listener.onChat = [&](const std::string&) { ++floodHeard; };
    const double floodCpu0 = cpuSeconds(relay.pid);
    const auto floodStart = Clock::now();
    for (std::size_t i = 0; i < kFloodInFlight; ++i) floodOne();
    pair.start([&] { return flooding; });
    loop.runUntil([&] { return Clock::now() > floodStart + kFloodFor; }, kPhaseLimit);
    flooding = false;
    // Lets everything in flight arrive before the figures are read. The wait accepts a surplus so
    // that it can end, while `whole` below demands equal numbers and so catches duplicates as well
    // as losses.
    loop.runUntil(
        [&] {
            return floodHeard >= floodSent && floodEchoed >= floodSent && pair.heard >= pair.sent;
        },
        kPhaseLimit);
    // Taken after the draining, so it includes the work on messages still queued when the flood
    // stopped.
    const double floodCpu = cpuSeconds(relay.pid) - floodCpu0;
    const double pairP99 = p99(pair.latenciesUs) / 1000.0;
    const bool whole = floodHeard == floodSent && pair.heard == pair.sent;
    std::printf(
        "\n  flood: %zu messages (half 1 KB, half 60 KB) in %.1f s, %zu heard; pair: %zu "
        "moves, %zu heard\n",
        floodSent, seconds(kFloodFor), floodHeard, pair.sent, pair.heard);
    line("flood: relay CPU", floodCpu, "s", "-", true);
    line("pair beside a chat flood: p99", pairP99, "ms", "< 50", whole && pairP99 < 50.0);

    // 4. One client naming the most friends it may, each with a huge id. It
    // plays no game, so that no stored message is replayed to it.
    Peer naming(loop, "naming001");
    naming.registerOnWelcome = false;
    std::size_t deliveries = 0;
    naming.client.onMessage<TwmNetworkMessage>([&](TwmNetworkMessage m) {
        if (m.keyCode == TwmKeyCodes::SubscriptionDelivery) ++deliveries;
    });
    naming.client.connect(net::Transport::Tcp, "127.0.0.1", relay.port);
    loop.runUntil([&] { return naming.client.connected(); }, kPhaseLimit);
    naming.chat(TwmKeyCodes::StorePlayfabId, naming.id);
    loop.runUntil([] { return false; }, milliseconds{300});
    // Read once the client is connected and named, so that the growth is that of the friend ids
    // alone.
    const double before = rssMiB(relay.pid);
    for (std::size_t i = 0; i < kHugeFriends; ++i) {
        // The number in front makes each id different, so none can be dropped as a repeat of
        // another.
        std::string id = std::to_string(i);
        id.resize(kHugeIdBytes, 'f');
        naming.chat(TwmKeyCodes::FriendList, std::move(id));
        // Requests are served in order: a delivery now and then paces the
        // lists, so that the client's own queue never holds them all.
        if (i % 64 == 63) {
            naming.chat(TwmKeyCodes::Subscription, "afterFriends");
            // The delivery due by now: 1 at i = 63, 2 at i = 127, up to 8 at i = 511. Each round
            // lets through 64 ids, 3.75 MiB. The last falls on the final id, so all lists have
            // been served before memory is read again.
            const std::size_t want = (i + 1) / 64;
            loop.runUntil([&] { return deliveries >= want || naming.closed; }, kPhaseLimit);
        }
    }
    const double grown = rssMiB(relay.pid) - before;
    line("512 friend ids of 60 KB from one client: memory", grown, "MiB", "< 5", grown < 5.0);
    // This relay was started for the flood, so its peak says nothing about the 5,000 clients of
    // the storm.
    line("relay peak memory over the flood and the ids", peakRssMiB(relay.pid), "MiB", "-", true);
    pair.peers.clear();
    loop.runUntil([] { return false; }, milliseconds{300});
    stop(relay);
    std::filesystem::remove_all(data);
    // Missed targets do not change the exit status; they show only in the printed lines.
    return 0;
}
