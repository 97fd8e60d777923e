// velmora-bench-relay-channel: a crowded chat channel. Every phone joins the
// public channel as it arrives, and each join is told to every member: a
// crowd arriving from a few carrier addresses, and one address that connects,
// joins and closes again and again, while an honest pair on 127.0.0.2 bounces
// a move every 20 ms in a room of its own. Prints every figure beside its
// target. An argument names another relay program to measure.

#include <signal.h>
#include <sys/socket.h>

#include <future>

#include "bench/relay/honest_pair.h"

namespace {

using namespace velmora;
using namespace velmora::bench;

constexpr const char* kChannel = "publicChatRoom";
// Phones behind a carrier's shared addresses: a few hundred to each.
const char* const kCarriers[] = {"127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14",
                                 "127.0.0.15"};

// A channel message of the public channel.
std::vector<std::uint8_t> channelMessage(std::string text, std::string sender) {
    TwmNetworkMessage m(std::move(text), std::string("Global"), std::move(sender),
                        std::string(kChannel), TwmKeyCodes::Global);
    std::vector<std::uint8_t> body;
    m.encode(body);
    return body;
}

// A chat member as the game is one: it registers, names itself, joins the
// public channel and reads all it is sent.
struct Member {
    Member(const char* from, std::uint16_t port, std::string id)
        : conn(std::make_unique<TcpConn>(from, port)), name(std::move(id)) {
        conn->onRecord = [this](const TwmNetworkMessage& m) {
            if (m.keyCode == TwmKeyCodes::OnConnectedToServer) {
                conn->send(record(TwmKeyCodes::UniqueId, "ClassicVelmora", "", name));
                conn->send(record(TwmKeyCodes::StorePlayfabId, name, "", name));
                conn->send(record(TwmKeyCodes::Subscription, kChannel, "", name));
            }
            if (m.keyCode == TwmKeyCodes::SubscriptionDelivery) joined = true;
            if (m.keyCode == TwmKeyCodes::AnotherUserSubscribedToChannel) ++told;
            if (m.keyCode == TwmKeyCodes::Global) ++heard;
        };
    }
    std::unique_ptr<TcpConn> conn;
    std::string name;
    bool joined = false;
    std::size_t told = 0;
    std::size_t heard = 0;
};

// Polls the members on a thread of its own until stopped.
class Readers {
  public:
    explicit Readers(std::vector<std::unique_ptr<Member>>& members) : members_(members) {
        thread_ = std::thread([this] {
            auto nextPing = Clock::now();
            while (going_) {
                const bool ping = Clock::now() >= nextPing;
                if (ping) nextPing += milliseconds{2000};
                for (std::size_t i = 0; i < count_; ++i) {
                    members_[i]->conn->poll();
                    if (ping) members_[i]->conn->ping();
                }
                std::this_thread::sleep_for(milliseconds{1});
            }
        });
    }
    ~Readers() {
        going_ = false;
        thread_.join();
    }
    // Members from the first up to `count` are read from now on.
    void reach(std::size_t count) { count_ = count; }

  private:
    std::vector<std::unique_ptr<Member>>& members_;
    std::atomic<std::size_t> count_{0};
    std::atomic<bool> going_{true};
    std::thread thread_;
};

std::size_t joinedCount(const std::vector<std::unique_ptr<Member>>& members) {
    std::size_t n = 0;
    for (const auto& m : members) n += m->joined ? 1U : 0U;
    return n;
}

// `count` members of the carriers' addresses, in the channel and read from
// then on.
struct Crowd {
    Crowd(std::uint16_t port, std::size_t count) {
        members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            members.push_back(
                std::make_unique<Member>(kCarriers[i % 5], port, "member" + std::to_string(i)));
            readers.reach(members.size());
        }
        const auto end = Clock::now() + milliseconds{60000};
        while (joinedCount(members) < count && Clock::now() < end)
            std::this_thread::sleep_for(milliseconds{10});
    }
    std::vector<std::unique_ptr<Member>> members;
    Readers readers{members};
};

// How long a phone of another address waits for its welcome.
double welcomeMs(std::uint16_t port) {
    const auto asked = Clock::now();
    Phone phone(dial(false, kHonest, port), "newcomer");
    if (!phone.waitFor([&] { return phone.welcomed; }, milliseconds{30000})) return 30000;
    return std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
}

// The store of channel messages full, as it is on a relay that has run a day.
void fillStore(std::uint16_t port) {
    Member talker(kCarriers[0], port, "talker");
    while (!talker.joined && talker.conn->open) talker.conn->poll();
    for (int i = 0; i < 100; ++i) {
        talker.conn->send(channelMessage("hello everyone, a game? " + std::to_string(i), "talker"));
    }
    const auto end = Clock::now() + milliseconds{1000};
    while (Clock::now() < end) talker.conn->poll();
}

// 1. 1,500 phones arrive from five addresses, 200 a second, and join the
// channel.
void arrivalsCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n1. a crowd arrives in the public channel\n");
    Relay relay(program, data / "arrivals", false);
    const auto port = relay.server.port;
    fillStore(port);
    HonestPair pair(false, port, "calm");
    pair.start();
    constexpr std::size_t kArrivals = 1500;
    constexpr std::size_t kPerSecond = 200;
    std::vector<std::unique_ptr<Member>> members;
    members.reserve(kArrivals);
    std::future<double> newcomer;
    const double cpuBefore = cpuSeconds(relay.server.pid);
    const auto began = Clock::now();
    {
        Readers readers(members);
        for (std::size_t i = 0; i < kArrivals; ++i) {
            members.push_back(
                std::make_unique<Member>(kCarriers[i % 5], port, "member" + std::to_string(i)));
            readers.reach(members.size());
            // A phone of another address comes while the crowd is half in.
            if (i == kArrivals / 2) newcomer = std::async(std::launch::async, welcomeMs, port);
            std::this_thread::sleep_until(began + std::chrono::microseconds{1000000} * (i + 1) /
                                                      kPerSecond);
        }
        const auto end = Clock::now() + milliseconds{60000};
        while (joinedCount(members) < kArrivals && Clock::now() < end)
            std::this_thread::sleep_for(milliseconds{10});
        const double allIn = std::chrono::duration<double>(Clock::now() - began).count();
        const double cpu = cpuSeconds(relay.server.pid) - cpuBefore;
        std::this_thread::sleep_for(milliseconds{500});
        pair.stop();
        std::size_t told = 0;
        for (const auto& m : members) told += m->told;
        note("arrivals: members joined, of 1,500", static_cast<double>(joinedCount(members)), "");
        note("arrivals: joins told to members (notices)", static_cast<double>(told), "");
        note("arrivals: seconds until every member was in", allIn, "s");
        const double share = 100.0 * cpu / allIn;
        note("arrivals: the relay's CPU for them", cpu, "s");
        line("arrivals: of one core meanwhile", share, "%", "< 35", share < 35.0);
        const double welcome = newcomer.get();
        line("arrivals: a phone of another address, half-way, welcomed after", welcome, "ms",
             "< 100", welcome < 100.0);
        line("arrivals: the pair's p99 meanwhile", pair.p99(), "ms", "< 50", pair.p99() < 50.0);
    }
}

// 2. Beside 1,000 members, one address connects, joins and closes as fast as
// it can for 10 s.
void cyclingCase(const std::string& program, const std::filesystem::path& data) {
    std::printf("\n2. one address cycles through the public channel\n");
    Relay relay(program, data / "cycling", false);
    const auto port = relay.server.port;
    Crowd crowd(port, 1000);
    fillStore(port);
    HonestPair pair(false, port, "calm");
    pair.start();
    std::atomic<bool> going{true};
    std::atomic<std::size_t> cycles{0};
    std::vector<std::thread> cyclers;
    // Each cycle is a phone's whole arrival in the channel, then its close.
    for (int t = 0; t < 4; ++t) {
        cyclers.emplace_back([&, t] {
            while (going) {
                Member cycler(kHostile, port, "cycler" + std::to_string(t));
                const auto limit = Clock::now() + milliseconds{2000};
                while (going && !cycler.joined && cycler.conn->open && Clock::now() < limit)
                    cycler.conn->poll();
                // Closed with a reset, so that its port is not kept waiting
                // here: run after run, the cycles come as fast.
                const linger reset{1, 0};
                ::setsockopt(cycler.conn->fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ++cycles;
            }
        });
    }
    const double cpuBefore = cpuSeconds(relay.server.pid);
    std::this_thread::sleep_for(milliseconds{10000});
    const double cpu = cpuSeconds(relay.server.pid) - cpuBefore;
    const double newcomer = welcomeMs(port);
    going = false;
    for (auto& t : cyclers) t.join();
    pair.stop();
    note("cycling: connections made, joined and closed", static_cast<double>(cycles), "");
    note("cycling: the relay's CPU per cycle", 1e6 * cpu / static_cast<double>(cycles), "us");
    line("cycling: a phone of another address welcomed after", newcomer, "ms", "< 500",
         newcomer < 500.0);
    line("cycling: the pair's p99 meanwhile", pair.p99(), "ms", "< 10", pair.p99() < 10.0);
}

// 3. Beside 1,000 members that read, one client sends channel messages of
// `bytes` as fast as the relay takes them for 5 s.
void floodCase(const std::string& program, const std::filesystem::path& data, std::size_t bytes) {
    std::printf("\n3. one client floods the public channel with messages of %zu bytes\n", bytes);
    Relay relay(program, data / ("flood" + std::to_string(bytes)), false);
    const auto port = relay.server.port;
    constexpr std::size_t kMembers = 1000;
    Crowd crowd(port, kMembers);
    Member flooder(kHostile, port, "flooder");
    while (!flooder.joined && flooder.conn->open) flooder.conn->poll();
    HonestPair pair(false, port, "calm");
    pair.start();
    const double cpuBefore = cpuSeconds(relay.server.pid);
    const auto message = channelMessage(std::string(bytes, 'x'), "flooder");
    std::size_t sent = 0;
    const auto stop = Clock::now() + milliseconds{5000};
    while (Clock::now() < stop && flooder.conn->open) {
        flooder.conn->send(message);
        flooder.conn->poll();
        ++sent;
    }
    const double cpu = cpuSeconds(relay.server.pid) - cpuBefore;
    const double peak = peakRssMiB(relay.server.pid);
    pair.stop();
    std::size_t heard = 0;
    for (const auto& m : crowd.members) heard += m->heard;
    std::size_t kept = 0;
    for (const auto& m : crowd.members) kept += m->conn->open ? 1U : 0U;
    note("flood: messages sent", static_cast<double>(sent), "");
    line("flood: members that read kept, of 1,000", static_cast<double>(kept), "", "1000",
         kept == kMembers);
    note("flood: messages members heard, each", static_cast<double>(heard) / kMembers, "");
    note("flood: the relay's CPU over 5 s", cpu, "s");
    note("flood: the relay's peak", peak, "MiB");
    line("flood: the pair's p99 meanwhile", pair.p99(), "ms", "< 50", pair.p99() < 50.0);
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!raiseOpenFiles(4000, "velmora-bench-relay-channel")) return 1;
    const std::string program = argc > 1 ? argv[1] : VELMORA_RELAY_PROGRAM;
    const std::string only = argc > 2 ? argv[2] : "";
    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-bench-relay-channel-" + std::to_string(::getpid()));
    enet_initialize();
    std::printf(
        "velmora-bench-relay-channel: %s, members from 127.0.0.11 to .15, hostile %s, "
        "honest %s\n",
        program.c_str(), kHostile, kHonest);
    if (only.empty() || only == "1") arrivalsCase(program, data);
    if (only.empty() || only == "2") cyclingCase(program, data);
    if (only.empty() || only == "3") floodCase(program, data, 1000);
    if (only.empty() || only == "3") floodCase(program, data, 60000);
    enet_deinitialize();
    std::filesystem::remove_all(data);
    return allMet ? 0 : 1;
}
