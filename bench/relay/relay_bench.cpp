// velmora-bench-relay: the relay beside nats-server on loopback, each in its
// own process, driven by the same pairs bouncing a move. Prints every figure
// beside its target. Bounded in count and in time.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/relay/bench_process.h"
#include "bench/relay/nats_peer.h"
#include "bench/relay/non_readers.h"
#include "bench/relay/relay_peer.h"
#include "platform/net/event_loop.h"
#include "platform/net/net_client.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace {

using namespace velmora;
using relay::TwmKeyCodes;
using relay::TwmNetworkMessage;
using Clock = std::chrono::steady_clock;
using bench::cpuSeconds;
using bench::freePort;
using bench::RelayPeer;
using bench::roomOptions;
using bench::rssMiB;
using bench::Server;
using bench::spawn;
using bench::stop;
using std::chrono::milliseconds;

// Must be a multiple of kClientThreads, since each thread takes 50 / 5 = 10 rooms and a remainder
// would be left out.
constexpr int kBusyRooms = 50;
// This total includes the busy rooms, so 2,450 idle ones are opened beside them.
constexpr int kOpenRooms = 2500;
constexpr int kMemoryConnections = 5000;
// Fifty rooms of 3,000 hops make 150,000 messages in a run, 30,000 for each client thread.
constexpr int kHopsPerRoom = 3000;
constexpr int kWarmUpHops = 500;
// An odd number gives the median a true middle run: of five sorted runs, index 2.
constexpr int kRounds = 5;
// Bounds how many connections are being set up at once; 5,000 connections take 20 batches.
constexpr int kConnectBatch = 250;
// The load client's threads, each with its own loop and connections, so that
// the client is not what the latencies measure.
constexpr int kClientThreads = 5;
// Limits each single wait, not the benchmark as a whole.
constexpr milliseconds kPhaseLimit{60000};
const char* kMove = "1|7|Hearts|";

std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

// ---- what one run measures -----------------------------------------------

struct Bounce {
    // One entry per move heard, in order of arrival until p99 sorts them.
    std::vector<double> latenciesUs;
    // CPU seconds of the server process, as opposed to clientCpu.
    double cpu = 0;
    std::size_t messages = 0;
    double seconds = 0;
    // The load client: all its threads' CPU over the run, and the busiest
    // thread's share of one core.
    double clientCpu = 0;
    double busiestThread = 0;

    double cpuPerMessageUs() const {
        // For example, 1.5 s of CPU over 150,000 messages is 10 us each; a run without messages
        // gives 0 instead of dividing by zero.
        return messages ? cpu * 1e6 / static_cast<double>(messages) : 0;
    }
    double p99() {
        if (latenciesUs.empty()) return 0;
        // Sorts the samples in place, which is why this method is not const. With 150,000 samples
        // the result is the one at index 148,500.
        std::sort(latenciesUs.begin(), latenciesUs.end());
        return latenciesUs[latenciesUs.size() * 99 / 100];
    }
};

// The run whose CPU per message is the middle one, its latencies with it.
Bounce median(std::vector<Bounce> runs) {
    // Ordering whole runs keeps a run's CPU, latencies and client figures together, where separate
    // medians would mix different runs.
    std::sort(runs.begin(), runs.end(), [](const Bounce& a, const Bounce& b) {
        return a.cpuPerMessageUs() < b.cpuPerMessageUs();
    });
    return runs[runs.size() / 2];
}

bool run(net::EventLoop& loop, const std::function<bool()>& done,
         milliseconds limit = kPhaseLimit) {
    return loop.runUntil(done, limit);
}

void connectAll(net::EventLoop& loop, std::vector<std::unique_ptr<RelayPeer>>& peers,
                std::size_t from, std::uint16_t port, bool waitRegistered) {
    // Each batch must be up before the next one starts. waitRegistered decides what that means:
    // registered with the relay, or merely connected.
    for (std::size_t start = from; start < peers.size(); start += kConnectBatch) {
        const std::size_t end = std::min(peers.size(), start + kConnectBatch);
        for (std::size_t i = start; i < end; ++i)
            peers[i]->client.connect(net::Transport::Tcp, "127.0.0.1", port);
        run(loop, [&] {
            for (std::size_t i = start; i < end; ++i) {
                if (!(waitRegistered ? peers[i]->registered : peers[i]->connected)) return false;
            }
            return true;
        });
    }
}

// Pairs bounce one move each until every room has made its hops.
Bounce bounceRelay(net::EventLoop& loop, std::vector<std::unique_ptr<RelayPeer>>& pairs, int hops) {
    Bounce result;
    const std::size_t rooms = pairs.size() / 2;
    // The target counts the moves of all these rooms together, so a quick room may make more hops
    // than a slow one.
    const std::size_t total = rooms * static_cast<std::size_t>(hops);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Neighbours form a pair, 0 with 1 and 2 with 3, so the number of peers must be even.
        RelayPeer& other = *pairs[i % 2 == 0 ? i + 1 : i - 1];
        pairs[i]->onMove = [&result, &other, total, rooms](const std::string& move) {
            const auto sent = std::stoull(move.substr(std::strlen(kMove)));
            result.latenciesUs.push_back(static_cast<double>(nowNs() - sent) / 1000.0);
            // One move per room is already in flight, so sending stops that many short of the
            // total. With 10 rooms and a total of 30,000, the 10 opening moves and 29,990
            // follow-ups come to exactly 30,000, leaving nothing on the way at the end.
            if (++result.messages + rooms <= total)
                other.send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
        };
    }
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        pairs[i]->send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
    // The callbacks run on the thread that drives this loop, so `result` needs no lock.
    run(loop, [&] { return result.messages >= total; });
    return result;
}

// Does the same bouncing over NATS, with fresh connections for each run. firstRoom keeps the
// subjects of the client threads apart, as they all share one server.
Bounce bounceNats(net::EventLoop& loop, std::uint16_t port, int firstRoom, int rooms, int hops) {
    Bounce result;
    const auto inFlight = static_cast<std::size_t>(rooms);
    const std::size_t total = inFlight * static_cast<std::size_t>(hops);
    std::vector<std::shared_ptr<bench::NatsPeer>> peers;
    for (int room = firstRoom; room < firstRoom + rooms; ++room) {
        for (int side = 0; side < 2; ++side) {
            // Side 0 of room 12 listens on room.12.a and publishes to room.12.b; side 1 does the
            // reverse.
            const std::string mine = "room." + std::to_string(room) + (side == 0 ? ".a" : ".b");
            const std::string theirs = "room." + std::to_string(room) + (side == 0 ? ".b" : ".a");
            // The callback needs the peer before it exists, so it gets a cell that is filled in
            // after construction. The cell holds a weak pointer because a strong one would make
            // the peer own itself through its callback and never be freed.
            auto self = std::make_shared<std::weak_ptr<bench::NatsPeer>>();
            auto peer = std::make_shared<bench::NatsPeer>(
                loop.context(), [&result, self, theirs, total, inFlight](const std::string&,
                                                                         const std::string& move) {
                    const auto sent = std::stoull(move.substr(std::strlen(kMove)));
                    result.latenciesUs.push_back(static_cast<double>(nowNs() - sent) / 1000.0);
                    if (++result.messages + inFlight <= total) {
                        if (auto p = self->lock())
                            p->publish(theirs, kMove + std::to_string(nowNs()));
                    }
                });
            *self = peer;
            peer->start(port, mine);
            peers.push_back(peer);
        }
    }
    // Every subscription must be in place before the first publish, since NATS does not keep a
    // message for a later subscriber and a lost move would end its room's bouncing.
    run(loop,
        [&] { return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->ready; }); });
    for (int room = 0; room < rooms; ++room) {
        // Even positions hold side a, so the opening move goes to side b.
        peers[static_cast<std::size_t>(room) * 2]->publish(
            "room." + std::to_string(firstRoom + room) + ".b", kMove + std::to_string(nowNs()));
    }
    run(loop, [&] { return result.messages >= total; });
    for (auto& p : peers) p->close();
    // Lets the handlers aborted by the closes run while `result`, which the callbacks refer to,
    // still exists.
    loop.poll();
    return result;
}

double threadCpuSeconds() {
    rusage usage{};
    // RUSAGE_THREAD is specific to Linux and covers the calling thread alone, so both readings of
    // a difference must come from the thread being measured.
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One thread's part of the load: its loop and, for the relay, its pairs.
struct Shard {
    // Declared before the pairs so that it outlives them on destruction, since each peer is built
    // on this loop.
    net::EventLoop loop;
    std::vector<std::unique_ptr<RelayPeer>> pairs;
    int firstRoom = 0;
    int rooms = 0;
};
using Shards = std::vector<std::unique_ptr<Shard>>;

// Runs `each` on every shard at once, a thread each, while this thread keeps
// the loops of `others` going (their clients must go on pinging).
Bounce onThreads(Shards& shards, pid_t server, const std::vector<net::EventLoop*>& others,
                 const std::function<Bounce(Shard&)>& each) {
    // Both vectors have their full size before the threads start and each thread writes only its
    // own element, so only `finished` has to be atomic.
    std::vector<Bounce> parts(shards.size());
    std::vector<double> threadCpu(shards.size());
    std::atomic<std::size_t> finished{0};
    // CPU totals are read before the threads start and again after they are joined; the
    // differences belong to this run.
    const double cpu0 = cpuSeconds(server);
    const double own0 = cpuSeconds(::getpid());
    const auto t0 = Clock::now();
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        threads.emplace_back([&, i] {
            const double start = threadCpuSeconds();
            // Must run on the shard's own thread, because that is the thread whose CPU time is
            // read around it.
            parts[i] = each(*shards[i]);
            threadCpu[i] = threadCpuSeconds() - start;
            // Counted last, once the part and its CPU time are stored.
            ++finished;
        });
    }
    while (finished < shards.size()) {
        std::size_t ran = 0;
        for (auto* loop : others) ran += loop->poll();
        if (ran == 0) std::this_thread::sleep_for(milliseconds{1});
    }
    for (auto& t : threads) t.join();
    Bounce all;
    all.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    all.cpu = cpuSeconds(server) - cpu0;
    // This covers the whole process, including the present thread's polling of the other loops.
    all.clientCpu = cpuSeconds(::getpid()) - own0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        all.messages += parts[i].messages;
        all.latenciesUs.insert(all.latenciesUs.end(), parts[i].latenciesUs.begin(),
                               parts[i].latenciesUs.end());
        // CPU time over wall time: 0.9 s used in a run of 1.2 s is a share of 0.75.
        all.busiestThread = std::max(all.busiestThread, threadCpu[i] / all.seconds);
    }
    return all;
}

// Connects a shard's pairs to `server` and puts each pair in a room of its own.
void busyPairs(Shard& shard, const Server& server) {
    auto& pairs = shard.pairs;
    auto& loop = shard.loop;
    // Names go on from shard to shard: the one whose firstRoom is 10 starts with busy20, so no two
    // clients of a server share an id.
    for (int i = 0; i < shard.rooms * 2; ++i) {
        pairs.push_back(
            std::make_unique<RelayPeer>(loop, "busy" + std::to_string(shard.firstRoom * 2 + i)));
    }
    // Registration has to be complete before the first room is requested.
    connectAll(loop, pairs, 0, server.port, true);
    auto roomName = [&](int room) { return "busy-" + std::to_string(shard.firstRoom + room); };
    for (int room = 0; room < shard.rooms; ++room) {
        pairs[static_cast<std::size_t>(room) * 2]->send(TwmKeyCodes::CreateRoom,
                                                        roomOptions(roomName(room)));
    }
    // Only the even peers, the creators, are checked; a join sent earlier could reach the relay
    // before its room exists.
    run(loop, [&] {
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            if (!pairs[i]->inRoom) return false;
        }
        return true;
    });
    for (int room = 0; room < shard.rooms; ++room) {
        pairs[static_cast<std::size_t>(room) * 2 + 1]->send(TwmKeyCodes::JoinRoom, roomName(room));
    }
    run(loop,
        [&] { return std::all_of(pairs.begin(), pairs.end(), [](auto& p) { return p->inRoom; }); });
}

void line(const char* what, double value, const char* unit, const std::string& target, bool met) {
    // `met` only picks the word printed; a missed target does not change the exit status.
    std::printf("  %-44s %10.2f %-6s target %-22s %s\n", what, value, unit, target.c_str(),
                met ? "met" : "MISSED");
}

}  // namespace

int main() {
    // Done before anything connects, since every connection takes a descriptor; the extra 200
    // cover files and sockets beside the crowd.
    if (!bench::raiseOpenFiles(static_cast<std::size_t>(kMemoryConnections) + 200,
                               "velmora-bench-relay"))
        return 1;
    const std::string relayProgram = VELMORA_RELAY_PROGRAM;
    const std::string natsProgram = "/usr/sbin/nats-server";
    // Checked before any server is started, so this early return leaves no child process behind.
    if (!std::filesystem::exists(natsProgram)) {
        std::fprintf(stderr, "velmora-bench-relay: %s is missing (Debian package nats-server)\n",
                     natsProgram.c_str());
        return 1;
    }
    // The process id keeps benchmarks that run at the same time in separate directories.
    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-bench-relay-" + std::to_string(::getpid()));
    // The chosen port goes both to the relay, through its environment, and to spawn, so the Server
    // returned knows where clients connect.
    auto startRelay = [&] {
        const auto port = freePort();
        return spawn({relayProgram},
                     bench::withManyAddresses({"VELMORA_HEADLESS=1",
                                               "VELMORA_RELAY_PORT=" + std::to_string(port),
                                               "VELMORA_DATA_DIR=" + data.string()}),
                     port);
    };
    auto startNats = [&] {
        const auto port = freePort();
        return spawn({natsProgram, "-a", "127.0.0.1", "-p", std::to_string(port)}, {}, port);
    };

    net::EventLoop loop;
    std::printf(
        "velmora-bench-relay: loopback, %d rooms bouncing a move %d times each, %d rounds\n",
        kBusyRooms, kHopsPerRoom, kRounds);

    // Two relay servers side by side: one with the 50 busy rooms only, one
    // with the same 50 among 2,500 open rooms (the others idle, one member
    // each). Their rounds alternate, so the machine's moods fall on both.
    // The busy rooms are shared out among the client's threads.
    auto shardsOf = [&](const Server* server) {
        Shards shards;
        const int perThread = kBusyRooms / kClientThreads;
        for (int t = 0; t < kClientThreads; ++t) {
            auto shard = std::make_unique<Shard>();
            shard->firstRoom = t * perThread;
            shard->rooms = perThread;
            // The NATS shards are made without a server and get no pairs, because bounceNats opens
            // its own connections from the room numbers.
            if (server != nullptr) busyPairs(*shard, *server);
            shards.push_back(std::move(shard));
        }
        return shards;
    };
    Server fifty = startRelay();
    Server crowded = startRelay();
    Shards fiftyShards = shardsOf(&fifty);
    Shards crowdedShards = shardsOf(&crowded);
    Shards natsShards = shardsOf(nullptr);
    std::vector<std::unique_ptr<RelayPeer>> idle;
    for (int i = 0; i < kOpenRooms - kBusyRooms; ++i) {
        idle.push_back(std::make_unique<RelayPeer>(loop, "idle" + std::to_string(i)));
    }
    for (std::size_t start = 0; start < idle.size(); start += kConnectBatch) {
        const std::size_t end = std::min(idle.size(), start + kConnectBatch);
        // The iterators stay valid through both waits because `idle` no longer grows here.
        const auto first = idle.begin() + static_cast<long>(start);
        const auto last = idle.begin() + static_cast<long>(end);
        for (auto it = first; it != last; ++it)
            (*it)->client.connect(net::Transport::Tcp, "127.0.0.1", crowded.port);
        // Each batch registers and then gets its rooms before the next one connects.
        run(loop, [&] { return std::all_of(first, last, [](auto& p) { return p->registered; }); });
        for (std::size_t i = start; i < end; ++i) {
            idle[i]->send(TwmKeyCodes::CreateRoom, roomOptions("idle-" + std::to_string(i)));
        }
        run(loop, [&] { return std::all_of(first, last, [](auto& p) { return p->inRoom; }); });
    }
    // The condition is never true, so the loop simply runs for the whole time given.
    loop.runUntil([] { return false; }, milliseconds{500});  // let the counts settle

    Server natsServer = startNats();
    // While one server's shards run, this thread keeps every other loop going.
    auto othersThan = [&](const Shards& busy) {
        std::vector<net::EventLoop*> others{&loop};
        for (const Shards* group : {&fiftyShards, &crowdedShards, &natsShards}) {
            // The busy group's loops are being run by their own threads, and no loop may be driven
            // from two at once. Groups are told apart by address, so the caller must pass the
            // original object, not a copy.
            if (group == &busy) continue;
            for (auto& shard : *group) others.push_back(&shard->loop);
        }
        return others;
    };
    // The shards keep their connections from run to run; only the callbacks and the result are
    // new.
    auto relayRun = [&](Shards& shards, const Server& server, int hops) {
        return onThreads(shards, server.pid, othersThan(shards), [hops](Shard& shard) {
            return bounceRelay(shard.loop, shard.pairs, hops);
        });
    };
    auto natsRun = [&](int hops) {
        return onThreads(natsShards, natsServer.pid, othersThan(natsShards), [&](Shard& shard) {
            return bounceNats(shard.loop, natsServer.port, shard.firstRoom, shard.rooms, hops);
        });
    };
    // Each first warms up on a shorter run, so none is measured cold.
    relayRun(fiftyShards, fifty, kWarmUpHops);
    // The results of the warm-up runs are thrown away.
    relayRun(crowdedShards, crowded, kWarmUpHops);
    natsRun(kWarmUpHops);
    std::vector<Bounce> relay50Runs, relay2500Runs, nats50Runs;
    for (int round = 0; round < kRounds; ++round) {
        // All three take a turn in every round, so a slow spell of the machine does not fall on
        // one server alone.
        relay50Runs.push_back(relayRun(fiftyShards, fifty, kHopsPerRoom));
        relay2500Runs.push_back(relayRun(crowdedShards, crowded, kHopsPerRoom));
        nats50Runs.push_back(natsRun(kHopsPerRoom));
    }
    Bounce relay50 = median(relay50Runs);
    Bounce relay2500 = median(relay2500Runs);
    Bounce nats50 = median(nats50Runs);
    stop(natsServer);
    // Clients go before their relays, and the wait below gives the relays time to see the
    // connections close while still running.
    idle.clear();
    fiftyShards.clear();
    crowdedShards.clear();
    natsShards.clear();
    loop.runUntil([] { return false; }, milliseconds{200});
    stop(fifty);
    stop(crowded);
    Server relayServer;

    // 3. Memory with 5,000 connections, each server fresh.
    relayServer = startRelay();
    // Taken before the first connection, so the report can show what the process needs by itself.
    const double relayBase = rssMiB(relayServer.pid);
    std::vector<std::unique_ptr<RelayPeer>> crowd;
    for (int i = 0; i < kMemoryConnections; ++i) {
        crowd.push_back(std::make_unique<RelayPeer>(loop, "c" + std::to_string(i)));
        // Must be cleared before connecting. These peers stay unregistered, so connectAll is told
        // to wait for the connection only.
        crowd.back()->registerOnConnect = false;
    }
    connectAll(loop, crowd, 0, relayServer.port, false);
    loop.runUntil([] { return false; }, milliseconds{500});
    // Read while the whole crowd is still connected.
    const double relayRss = rssMiB(relayServer.pid);
    crowd.clear();
    loop.runUntil([] { return false; }, milliseconds{200});
    stop(relayServer);

    natsServer = startNats();
    const double natsBase = rssMiB(natsServer.pid);
    std::vector<std::shared_ptr<bench::NatsPeer>> natsCrowd;
    for (int start = 0; start < kMemoryConnections; start += kConnectBatch) {
        for (int i = start; i < std::min(kMemoryConnections, start + kConnectBatch); ++i) {
            natsCrowd.push_back(
                std::make_shared<bench::NatsPeer>(loop.context(), [](const auto&, const auto&) {}));
            // An empty subject sends no SUB, so these are bare connections, like the unregistered
            // ones held open to the relay.
            natsCrowd.back()->start(natsServer.port, "");
        }
        run(loop, [&] {
            return std::all_of(natsCrowd.begin(), natsCrowd.end(),
                               [](auto& p) { return p->ready || p->failed; });
        });
    }
    loop.runUntil([] { return false; }, milliseconds{500});
    const double natsRss = rssMiB(natsServer.pid);
    // Closing and then polling once lets the pending reads end and drop their references to the
    // peers.
    for (auto& p : natsCrowd) p->close();
    loop.poll();
    stop(natsServer);

    // 4. Silent members under the largest messages, a fresh relay.
    const auto silent = bench::measureNonReaders(startRelay);
    // Every relay above used this directory, so it goes only after the last of them has stopped.
    std::filesystem::remove_all(data);

    // The figures beside their targets.
    const double relayP99 = relay50.p99(), natsP99 = nats50.p99();
    std::printf("\n  %d busy rooms: relay %zu moves in %.2f s, nats %zu in %.2f s\n", kBusyRooms,
                relay50.messages, relay50.seconds, nats50.messages, nats50.seconds);
    // The target comes from the NATS figure of the same session: 20 us there allows the relay 10.
    // The printed limit is cut to five characters, while the comparison uses the full value.
    line("relay CPU per message (50 busy rooms)", relay50.cpuPerMessageUs(), "us",
         "<= " + std::to_string(nats50.cpuPerMessageUs() / 2).substr(0, 5) + " (half nats)",
         relay50.cpuPerMessageUs() <= nats50.cpuPerMessageUs() / 2);
    // Rows with "-" as target are there for reference and pass `true`, as there is nothing to
    // miss.
    line("nats CPU per message", nats50.cpuPerMessageUs(), "us", "-", true);
    line("relay p99 latency (50 busy rooms)", relayP99, "us",
         "<= " + std::to_string(natsP99).substr(0, 6) + " (nats)", relayP99 <= natsP99);
    line("nats p99 latency", natsP99, "us", "-", true);
    std::printf(
        "  (load client: %d threads; relay run %.2f cores, busiest thread %.0f %%;"
        " nats run %.2f cores, busiest thread %.0f %%)\n",
        kClientThreads, relay50.clientCpu / relay50.seconds, relay50.busiestThread * 100,
        nats50.clientCpu / nats50.seconds, nats50.busiestThread * 100);
    // Compares total memory, not the growth since the start; the resting figures are printed below
    // for that.
    line("relay memory with 5,000 connections", relayRss, "MiB",
         "<= " + std::to_string(natsRss / 2).substr(0, 5) + " (half nats)",
         relayRss <= natsRss / 2);
    line("nats memory with 5,000 connections", natsRss, "MiB", "-", true);
    std::printf("  (at rest before connecting: relay %.2f MiB, nats %.2f MiB)\n", relayBase,
                natsBase);
    // Both conditions are needed: a relay that dropped the senders would stay small without having
    // carried the load.
    line("relay peak memory, 60 members not reading", silent.peakMiB, "MiB", "< 200",
         silent.peakMiB < 200 && silent.senderKept);
    line("another room's p99 meanwhile", silent.pairP99Ms, "ms", "< 50", silent.pairP99Ms < 50);
    std::printf("  (at rest %.2f MiB; %zu messages of 64 KiB sent in 10 s, sender %s; %zu moves)\n",
                silent.restMiB, silent.sent, silent.senderKept ? "kept" : "dropped", silent.moves);
    // At 10 us with 50 rooms and 11.5 us with 2,500 the ratio is 1.15, which meets the limit of
    // 1.20.
    const double ratio = relay2500.cpuPerMessageUs() / relay50.cpuPerMessageUs();
    line("relay CPU per move, 2,500 rooms open", relay2500.cpuPerMessageUs(), "us", "-", true);
    line("move cost ratio, 2,500 rooms vs 50", ratio, "x", "<= 1.20", ratio <= 1.2);
    line("relay p99 latency, 2,500 rooms open", relay2500.p99(), "us", "-", true);
    return 0;
}
