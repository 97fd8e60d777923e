// velmora-bench-relay: the relay beside nats-server on loopback, each in its
// own process, driven by the same pairs bouncing a move. Prints every figure
// beside its target. Bounded in count and in time.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/relay/nats_peer.h"
#include "platform/net/event_loop.h"
#include "platform/net/net_client.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace {

using namespace velmora;
using relay::TwmKeyCodes;
using relay::TwmNetworkMessage;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kBusyRooms = 50;
constexpr int kOpenRooms = 2500;
constexpr int kMemoryConnections = 5000;
constexpr int kHopsPerRoom = 3000;
constexpr int kWarmUpHops = 500;
constexpr int kRounds = 5;
constexpr int kConnectBatch = 250;
constexpr milliseconds kPhaseLimit{60000};
const char* kMove = "1|7|Hearts|";

std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

// ---- the server processes ------------------------------------------------

struct Server {
    pid_t pid = -1;
    std::uint16_t port = 0;
};

std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

Server spawn(std::vector<std::string> argv, std::vector<std::string> env, std::uint16_t port) {
    Server server;
    server.port = port;
    server.pid = ::fork();
    if (server.pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    const auto end = Clock::now() + milliseconds{5000};
    while (Clock::now() < end) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        std::error_code ec;
        socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
        if (!ec) return server;
        std::this_thread::sleep_for(milliseconds{20});
    }
    std::fprintf(stderr, "velmora-bench-relay: %s did not start\n", argv[0].c_str());
    std::exit(1);
}

void stop(Server& server) {
    if (server.pid <= 0) return;
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    server.pid = -1;
}

// CPU seconds the process has used, all its threads together.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double rssMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// ---- what one run measures -----------------------------------------------

struct Bounce {
    std::vector<double> latenciesUs;
    double cpu = 0;
    std::size_t messages = 0;
    double seconds = 0;

    double cpuPerMessageUs() const {
        return messages ? cpu * 1e6 / static_cast<double>(messages) : 0;
    }
    double p99() {
        if (latenciesUs.empty()) return 0;
        std::sort(latenciesUs.begin(), latenciesUs.end());
        return latenciesUs[latenciesUs.size() * 99 / 100];
    }
};

// The run whose CPU per message is the middle one, its latencies with it.
Bounce median(std::vector<Bounce> runs) {
    std::sort(runs.begin(), runs.end(), [](const Bounce& a, const Bounce& b) {
        return a.cpuPerMessageUs() < b.cpuPerMessageUs();
    });
    return runs[runs.size() / 2];
}

bool run(net::EventLoop& loop, const std::function<bool()>& done,
         milliseconds limit = kPhaseLimit) {
    return loop.runUntil(done, limit);
}

// ---- relay clients ---------------------------------------------------------

struct RelayPeer {
    RelayPeer(net::EventLoop& loop, std::string uid) : client(loop), id(std::move(uid)) {
        client.onMessage<TwmNetworkMessage>([this](TwmNetworkMessage m) { handle(m); });
    }
    void handle(const TwmNetworkMessage& m) {
        switch (m.keyCode) {
            case TwmKeyCodes::OnConnectedToServer:
                connected = true;
                if (registerOnConnect)
                    send(TwmKeyCodes::UniqueId,
                         relay::gameModeName(relay::GameMode::ClassicVelmora));
                break;
            case TwmKeyCodes::CountOfPlayersInRoom:
                registered = true;
                break;
            case TwmKeyCodes::OnCreatedRoomSuccess:
            case TwmKeyCodes::OnJoinedRoomSuccess:
                inRoom = true;
                break;
            case TwmKeyCodes::InRoomMessage:
                if (onMove) onMove(*m.content);
                break;
            default:
                break;
        }
    }
    void send(std::int32_t code, std::string content) {
        client.send(TwmNetworkMessage(
            std::move(content), std::string("Request"), id,
            std::string(code == TwmKeyCodes::InRoomMessage ? "InRoom" : "Global"), code));
    }
    net::NetClient client;
    std::string id;
    bool registerOnConnect = true;
    bool connected = false, registered = false, inRoom = false;
    std::function<void(const std::string&)> onMove;
};

std::string roomOptions(const std::string& name) {
    const std::string A = "\xC3\xA6";
    return name + A + "True" + A + "True" + A + "2" + A + "1" + A +
           "MainGame*ClassicVelmora^GameVariant*Standard" + A + "test^GameVariant";
}

void connectAll(net::EventLoop& loop, std::vector<std::unique_ptr<RelayPeer>>& peers,
                std::size_t from, std::uint16_t port, bool waitRegistered) {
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
Bounce bounceRelay(net::EventLoop& loop, std::vector<std::unique_ptr<RelayPeer>>& pairs,
                   pid_t server, int hops = kHopsPerRoom) {
    Bounce result;
    const std::size_t total = static_cast<std::size_t>(kBusyRooms) * static_cast<std::size_t>(hops);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        RelayPeer& other = *pairs[i % 2 == 0 ? i + 1 : i - 1];
        pairs[i]->onMove = [&result, &other, total](const std::string& move) {
            const auto sent = std::stoull(move.substr(std::strlen(kMove)));
            result.latenciesUs.push_back(static_cast<double>(nowNs() - sent) / 1000.0);
            if (++result.messages + kBusyRooms <= total)
                other.send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
        };
    }
    const double cpu0 = cpuSeconds(server);
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        pairs[i]->send(TwmKeyCodes::InRoomMessage, kMove + std::to_string(nowNs()));
    run(loop, [&] { return result.messages >= total; });
    result.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    result.cpu = cpuSeconds(server) - cpu0;
    return result;
}

Bounce bounceNats(net::EventLoop& loop, std::uint16_t port, pid_t server, int hops = kHopsPerRoom) {
    Bounce result;
    const std::size_t total = static_cast<std::size_t>(kBusyRooms) * static_cast<std::size_t>(hops);
    std::vector<std::shared_ptr<bench::NatsPeer>> peers;
    for (int room = 0; room < kBusyRooms; ++room) {
        for (int side = 0; side < 2; ++side) {
            const std::string mine = "room." + std::to_string(room) + (side == 0 ? ".a" : ".b");
            const std::string theirs = "room." + std::to_string(room) + (side == 0 ? ".b" : ".a");
            auto self = std::make_shared<std::weak_ptr<bench::NatsPeer>>();
            auto peer = std::make_shared<bench::NatsPeer>(
                loop.context(),
                [&result, self, theirs, total](const std::string&, const std::string& move) {
                    const auto sent = std::stoull(move.substr(std::strlen(kMove)));
                    result.latenciesUs.push_back(static_cast<double>(nowNs() - sent) / 1000.0);
                    if (++result.messages + kBusyRooms <= total) {
                        if (auto p = self->lock())
                            p->publish(theirs, kMove + std::to_string(nowNs()));
                    }
                });
            *self = peer;
            peer->start(port, mine);
            peers.push_back(peer);
        }
    }
    run(loop,
        [&] { return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->ready; }); });
    const double cpu0 = cpuSeconds(server);
    const auto t0 = Clock::now();
    for (int room = 0; room < kBusyRooms; ++room) {
        peers[static_cast<std::size_t>(room) * 2]->publish("room." + std::to_string(room) + ".b",
                                                           kMove + std::to_string(nowNs()));
    }
    run(loop, [&] { return result.messages >= total; });
    result.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    result.cpu = cpuSeconds(server) - cpu0;
    for (auto& p : peers) p->close();
    loop.poll();
    return result;
}

void line(const char* what, double value, const char* unit, const std::string& target, bool met) {
    std::printf("  %-44s %10.2f %-6s target %-22s %s\n", what, value, unit, target.c_str(),
                met ? "met" : "MISSED");
}

}  // namespace

int main() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < static_cast<rlim_t>(kMemoryConnections) + 200) {
        std::fprintf(stderr, "velmora-bench-relay: needs %d open files, the limit is %lu\n",
                     kMemoryConnections + 200, static_cast<unsigned long>(limit.rlim_cur));
        return 1;
    }
    const std::string relayProgram = VELMORA_RELAY_PROGRAM;
    const std::string natsProgram = "/usr/sbin/nats-server";
    if (!std::filesystem::exists(natsProgram)) {
        std::fprintf(stderr, "velmora-bench-relay: %s is missing (Debian package nats-server)\n",
                     natsProgram.c_str());
        return 1;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-bench-relay-" + std::to_string(::getpid()));
    auto startRelay = [&] {
        const auto port = freePort();
        return spawn({relayProgram},
                     {"VELMORA_HEADLESS=1", "VELMORA_RELAY_PORT=" + std::to_string(port),
                      "VELMORA_DATA_DIR=" + data.string()},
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
    auto busyPairs = [&](Server& server) {
        std::vector<std::unique_ptr<RelayPeer>> pairs;
        for (int i = 0; i < kBusyRooms * 2; ++i) {
            pairs.push_back(std::make_unique<RelayPeer>(loop, "busy" + std::to_string(i)));
        }
        connectAll(loop, pairs, 0, server.port, true);
        for (int room = 0; room < kBusyRooms; ++room) {
            pairs[static_cast<std::size_t>(room) * 2]->send(
                TwmKeyCodes::CreateRoom, roomOptions("busy-" + std::to_string(room)));
        }
        run(loop, [&] {
            for (std::size_t i = 0; i < pairs.size(); i += 2) {
                if (!pairs[i]->inRoom) return false;
            }
            return true;
        });
        for (int room = 0; room < kBusyRooms; ++room) {
            pairs[static_cast<std::size_t>(room) * 2 + 1]->send(TwmKeyCodes::JoinRoom,
                                                                "busy-" + std::to_string(room));
        }
        run(loop, [&] {
            return std::all_of(pairs.begin(), pairs.end(), [](auto& p) { return p->inRoom; });
        });
        return pairs;
    };
    Server fifty = startRelay();
    Server crowded = startRelay();
    auto fiftyPairs = busyPairs(fifty);
    auto crowdedPairs = busyPairs(crowded);
    std::vector<std::unique_ptr<RelayPeer>> idle;
    for (int i = 0; i < kOpenRooms - kBusyRooms; ++i) {
        idle.push_back(std::make_unique<RelayPeer>(loop, "idle" + std::to_string(i)));
    }
    for (std::size_t start = 0; start < idle.size(); start += kConnectBatch) {
        const std::size_t end = std::min(idle.size(), start + kConnectBatch);
        const auto first = idle.begin() + static_cast<long>(start);
        const auto last = idle.begin() + static_cast<long>(end);
        for (auto it = first; it != last; ++it)
            (*it)->client.connect(net::Transport::Tcp, "127.0.0.1", crowded.port);
        run(loop, [&] { return std::all_of(first, last, [](auto& p) { return p->registered; }); });
        for (std::size_t i = start; i < end; ++i) {
            idle[i]->send(TwmKeyCodes::CreateRoom, roomOptions("idle-" + std::to_string(i)));
        }
        run(loop, [&] { return std::all_of(first, last, [](auto& p) { return p->inRoom; }); });
    }
    loop.runUntil([] { return false; }, milliseconds{500});  // let the counts settle

    Server natsServer = startNats();
    // Each first warms up on a shorter run, so none is measured cold.
    bounceRelay(loop, fiftyPairs, fifty.pid, kWarmUpHops);
    bounceRelay(loop, crowdedPairs, crowded.pid, kWarmUpHops);
    bounceNats(loop, natsServer.port, natsServer.pid, kWarmUpHops);
    std::vector<Bounce> relay50Runs, relay2500Runs, nats50Runs;
    for (int round = 0; round < kRounds; ++round) {
        relay50Runs.push_back(bounceRelay(loop, fiftyPairs, fifty.pid));
        relay2500Runs.push_back(bounceRelay(loop, crowdedPairs, crowded.pid));
        nats50Runs.push_back(bounceNats(loop, natsServer.port, natsServer.pid));
    }
    Bounce relay50 = median(relay50Runs);
    Bounce relay2500 = median(relay2500Runs);
    Bounce nats50 = median(nats50Runs);
    stop(natsServer);
    idle.clear();
    fiftyPairs.clear();
    crowdedPairs.clear();
    loop.runUntil([] { return false; }, milliseconds{200});
    stop(fifty);
    stop(crowded);
    Server relayServer;

    // 3. Memory with 5,000 connections, each server fresh.
    relayServer = startRelay();
    const double relayBase = rssMiB(relayServer.pid);
    std::vector<std::unique_ptr<RelayPeer>> crowd;
    for (int i = 0; i < kMemoryConnections; ++i) {
        crowd.push_back(std::make_unique<RelayPeer>(loop, "c" + std::to_string(i)));
        crowd.back()->registerOnConnect = false;
    }
    connectAll(loop, crowd, 0, relayServer.port, false);
    loop.runUntil([] { return false; }, milliseconds{500});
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
            natsCrowd.back()->start(natsServer.port, "");
        }
        run(loop, [&] {
            return std::all_of(natsCrowd.begin(), natsCrowd.end(),
                               [](auto& p) { return p->ready || p->failed; });
        });
    }
    loop.runUntil([] { return false; }, milliseconds{500});
    const double natsRss = rssMiB(natsServer.pid);
    for (auto& p : natsCrowd) p->close();
    loop.poll();
    stop(natsServer);
    std::filesystem::remove_all(data);

    // The figures beside their targets.
    const double relayP99 = relay50.p99(), natsP99 = nats50.p99();
    std::printf("\n  %d busy rooms: relay %zu moves in %.2f s, nats %zu in %.2f s\n", kBusyRooms,
                relay50.messages, relay50.seconds, nats50.messages, nats50.seconds);
    line("relay CPU per message (50 busy rooms)", relay50.cpuPerMessageUs(), "us",
         "<= " + std::to_string(nats50.cpuPerMessageUs() / 2).substr(0, 5) + " (half nats)",
         relay50.cpuPerMessageUs() <= nats50.cpuPerMessageUs() / 2);
    line("nats CPU per message", nats50.cpuPerMessageUs(), "us", "-", true);
    line("relay p99 latency (50 busy rooms)", relayP99, "us",
         "<= " + std::to_string(natsP99).substr(0, 6) + " (nats)", relayP99 <= natsP99);
    line("nats p99 latency", natsP99, "us", "-", true);
    line("relay memory with 5,000 connections", relayRss, "MiB",
         "<= " + std::to_string(natsRss / 2).substr(0, 5) + " (half nats)",
         relayRss <= natsRss / 2);
    line("nats memory with 5,000 connections", natsRss, "MiB", "-", true);
    std::printf("  (at rest before connecting: relay %.2f MiB, nats %.2f MiB)\n", relayBase,
                natsBase);
    const double ratio = relay2500.cpuPerMessageUs() / relay50.cpuPerMessageUs();
    line("relay CPU per move, 2,500 rooms open", relay2500.cpuPerMessageUs(), "us", "-", true);
    line("move cost ratio, 2,500 rooms vs 50", ratio, "x", "<= 1.20", ratio <= 1.2);
    line("relay p99 latency, 2,500 rooms open", relay2500.p99(), "us", "-", true);
    return 0;
}
