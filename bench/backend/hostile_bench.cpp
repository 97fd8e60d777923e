// velmora-bench-backend-hostile [PROGRAM] [CASE...]: one honest phone on 127.0.0.2
// beside a hostile client on 127.0.0.1, at one velmora-backend (PROGRAM, when
// given, in its place). The phone, every 100 ms on a fresh keep-alive
// connection, signs in, writes a value and reads it back, its heads and bodies
// sent apart. Targets: at least 95 % of its cycles pass beside 3,000 refused
// requests a second, 3,000 silent connections a second (its bodies 20 ms after
// their heads) and 3,000 half-sent requests a second; beside 500 connections
// each keeping two writes in flight its p99 is under 100 ms. Then one player's
// 300,000 statistic names are refused past the cap, and 100,000 boards asked
// add under 16 MiB to the backend, each as fast at the end as at the start.
// The cases, all by default: rest refused silent half pipeline names boards.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/relay/bench_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr const char* kServerAddress = "127.0.0.1";
constexpr const char* kHonestAddress = "127.0.0.2";
constexpr auto kCycleEvery = 100ms;
constexpr int kCycles = 95;
constexpr auto kAnswerLimit = 2s;
constexpr int kFloodRate = 3000;  // new connections a second
constexpr auto kHold = 1200ms;
constexpr int kPipeliners = 500;
constexpr double kPassTarget = 0.95;
constexpr double kP99Target = 100;  // ms
constexpr int kFloodNames = 300'000;
constexpr int kNamesPerWrite = 100;
constexpr int kBoards = 100'000;
constexpr int kBoardsPerPlayer = 64;
constexpr double kBoardMemoryTarget = 16;  // MiB
constexpr double kBoardSlowdownTarget = 1.5;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, int p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(p) / 100)];
}

// A plain socket to the server from a loopback address of our choosing; -1
// when it cannot connect.
int connectFrom(const char* source, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, kServerAddress, &to.sin_addr);
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
        ::close(fd);
        return -1;
    }
    // As the game's client does: each piece goes out at once.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string request(const std::string& operation, const std::string& ticket,
                    const std::string& body) {
    return "POST /Client/" + operation +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           (ticket.empty() ? "" : "X-Authorization: " + ticket + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Reads answers off one connection: the status and body of the next, or
// nothing when the connection ends or time runs out first.
class AnswerReader {
  public:
    explicit AnswerReader(int fd) : fd_(fd) {}

    std::optional<std::pair<int, std::string>> next(Clock::time_point until) {
        std::size_t headEnd = 0;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill(until)) return std::nullopt;
        }
        const auto head = buffer_.substr(0, headEnd);
        std::size_t length = 0;
        if (const auto at = head.find("Content-Length: "); at != std::string::npos) {
            length = std::stoul(head.substr(at + 16));
        }
        while (buffer_.size() < headEnd + 4 + length) {
            if (!fill(until)) return std::nullopt;
        }
        std::pair<int, std::string> answer{std::stoi(head.substr(head.find(' ') + 1)),
                                           buffer_.substr(headEnd + 4, length)};
        buffer_.erase(0, headEnd + 4 + length);
        return answer;
    }
    // Reads what has come without waiting; false once the connection ended.
    bool poll() {
        char chunk[16384];
        for (;;) {
            const auto got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got == 0) return false;
            if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Answers whole in the buffer, taken off it.
    int takeWhole() {
        int count = 0;
        for (;;) {
            const auto headEnd = buffer_.find("\r\n\r\n");
            if (headEnd == std::string::npos) return count;
            const auto at = buffer_.find("Content-Length: ");
            const std::size_t length = at < headEnd ? std::stoul(buffer_.substr(at + 16)) : 0;
            if (buffer_.size() < headEnd + 4 + length) return count;
            buffer_.erase(0, headEnd + 4 + length);
            ++count;
        }
    }

  private:
    bool fill(Clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd wait{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[16384];
        const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_;
    std::string buffer_;
};

struct PhoneFigures {
    int passed = 0;
    int cycles = 0;
    std::vector<double> latencies;  // ms, of every request answered
};

// The honest phone, its heads and bodies sent apart, `gap` between them.
PhoneFigures honestPhone(std::uint16_t port, Clock::duration gap) {
    PhoneFigures figures;
    auto next = Clock::now();
    for (int cycle = 0; cycle < kCycles; ++cycle, next += kCycleEvery) {
        std::this_thread::sleep_until(next);
        ++figures.cycles;
        const int fd = connectFrom(kHonestAddress, port);
        if (fd < 0) continue;
        AnswerReader reader(fd);
        const auto call = [&](const std::string& operation, const std::string& ticket,
                              const std::string& body) -> std::optional<json> {
            const auto bytes = request(operation, ticket, body);
            const auto split = bytes.size() - body.size();
            const auto start = Clock::now();
            if (!sendAll(fd, std::string_view(bytes).substr(0, split))) return std::nullopt;
            if (gap > Clock::duration::zero()) std::this_thread::sleep_for(gap);
            if (!sendAll(fd, std::string_view(bytes).substr(split))) return std::nullopt;
            const auto answer = reader.next(Clock::now() + kAnswerLimit);
            if (!answer || answer->first != 200) return std::nullopt;
            figures.latencies.push_back(ms(Clock::now() - start - gap));
            return json::parse(answer->second, nullptr, false);
        };
        const auto value = std::to_string(cycle);
        const auto login = call("LoginWithAndroidDeviceID", "",
                                R"({"AndroidDeviceId":"honest-phone","CreateAccount":true})");
        const auto ticket =
            login ? login->value("/data/SessionTicket"_json_pointer, std::string()) : "";
        const bool passed =
            !ticket.empty() &&
            call("UpdateUserData", ticket, json{{"Data", {{"Probe", value}}}}.dump()) && [&] {
                const auto read = call("GetUserData", ticket, "{}");
                return read &&
                       read->value("/data/Data/Probe/Value"_json_pointer, std::string()) == value;
            }();
        ::close(fd);
        if (passed) ++figures.passed;
    }
    return figures;
}

// Opens `rate` connections a second from the hostile address, each sending
// `bytes` (perhaps none) and held for kHold, until told to stop.
class SocketFlood {
  public:
    SocketFlood(std::uint16_t port, std::string bytes) {
        for (int t = 0; t < kThreads; ++t) {
            threads_.emplace_back([this, port, bytes] { run(port, bytes); });
        }
    }
    ~SocketFlood() { stop(); }
    SocketFlood(const SocketFlood&) = delete;
    SocketFlood& operator=(const SocketFlood&) = delete;

    int stop() {
        done_ = true;
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        return opened_;
    }

  private:
    static constexpr int kThreads = 4;

    void run(std::uint16_t port, const std::string& bytes) {
        std::deque<std::pair<Clock::time_point, int>> held;
        const auto every =
            std::chrono::duration_cast<Clock::duration>(1s) / (kFloodRate / kThreads);
        auto next = Clock::now();
        while (!done_) {
            std::this_thread::sleep_until(next);
            next += every;
            const auto now = Clock::now();
            while (!held.empty() && held.front().first <= now) {
                ::close(held.front().second);
                held.pop_front();
            }
            const int fd = connectFrom(kServerAddress, port);
            if (fd < 0) continue;
            ++opened_;
            if (!bytes.empty()) sendAll(fd, bytes);
            held.emplace_back(now + kHold, fd);
        }
        for (const auto& entry : held) ::close(entry.second);
    }

    std::atomic<bool> done_ = false;
    std::atomic<int> opened_ = 0;
    std::vector<std::thread> threads_;
};

// A keep-alive client as the game's is: each piece goes out at once.
void likeTheGame(httplib::Client& http) {
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
}

std::string ticketOf(httplib::Client& http, const std::string& device) {
    const auto answer = http.Post("/Client/LoginWithAndroidDeviceID",
                                  json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump(),
                                  "application/json");
    if (!answer || answer->status != 200) return "";
    return json::parse(answer->body, nullptr, false)
        .value("/data/SessionTicket"_json_pointer, std::string());
}

// kPipeliners connections from the hostile address, each keeping two writes
// in flight; a connection that is closed opens again.
class Pipeliners {
  public:
    Pipeliners(std::uint16_t port, std::string ticket) {
        const auto write = request("UpdateUserData", ticket, R"({"Data":{"Flood":"x"}})");
        for (int t = 0; t < kThreads; ++t) {
            threads_.emplace_back([this, port, write] { run(port, write); });
        }
    }
    ~Pipeliners() { stop(); }
    Pipeliners(const Pipeliners&) = delete;
    Pipeliners& operator=(const Pipeliners&) = delete;

    int stop() {
        done_ = true;
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        return answered_;
    }

  private:
    static constexpr int kThreads = 4;

    void run(std::uint16_t port, const std::string& write) {
        struct Client {
            int fd = -1;
            std::unique_ptr<AnswerReader> reader;
        };
        std::vector<Client> clients(kPipeliners / kThreads);
        const auto open = [&](Client& c) {
            if (c.fd >= 0) ::close(c.fd);
            c.fd = connectFrom(kServerAddress, port);
            c.reader = std::make_unique<AnswerReader>(c.fd);
            if (c.fd >= 0) sendAll(c.fd, write + write);
        };
        for (auto& c : clients) open(c);
        std::vector<pollfd> waits(clients.size());
        while (!done_) {
            for (std::size_t i = 0; i < clients.size(); ++i) waits[i] = {clients[i].fd, POLLIN, 0};
            ::poll(waits.data(), waits.size(), 20);
            for (std::size_t i = 0; i < clients.size(); ++i) {
                auto& c = clients[i];
                if (c.fd < 0) {
                    open(c);
                    continue;
                }
                if ((waits[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                if (!c.reader->poll()) {
                    open(c);
                    continue;
                }
                const int whole = c.reader->takeWhole();
                answered_ += whole;
                for (int k = 0; k < whole; ++k) sendAll(c.fd, write);
            }
        }
        for (auto& c : clients) {
            if (c.fd >= 0) ::close(c.fd);
        }
    }

    std::atomic<bool> done_ = false;
    std::atomic<int> answered_ = 0;
    std::vector<std::thread> threads_;
};

bool report(const char* beside, const PhoneFigures& phone, bool p99Target) {
    const double share = phone.cycles == 0 ? 0 : double(phone.passed) / phone.cycles;
    const double p99 = percentile(phone.latencies, 99);
    const bool met = p99Target ? share >= kPassTarget && p99 < kP99Target : share >= kPassTarget;
    std::printf("  %-44s %3d of %3d cycles (target >= 95 %%)  p50 %6.1f ms  p99 %7.1f ms%s  %s\n",
                beside, phone.passed, phone.cycles, percentile(phone.latencies, 50), p99,
                p99Target ? " (target < 100)" : "", met ? "ok" : "MISSED");
    return met;
}

// One player's statistic names, kNamesPerWrite to a write, until kFloodNames.
bool statisticFlood(std::uint16_t port) {
    httplib::Client http(kServerAddress, port);
    likeTheGame(http);
    const auto ticket = ticketOf(http, "name-flooder");
    const httplib::Headers headers = {{"X-Authorization", ticket}};
    int stored = 0;
    const auto start = Clock::now();
    for (int first = 0; first < kFloodNames; first += kNamesPerWrite) {
        json list = json::array();
        for (int i = first; i < first + kNamesPerWrite; ++i) {
            list.push_back({{"StatisticName", "flood" + std::to_string(i)}, {"Value", 1}});
        }
        const auto answer = http.Post("/Client/UpdatePlayerStatistics", headers,
                                      json{{"Statistics", list}}.dump(), "application/json");
        if (answer && answer->status == 200) stored += kNamesPerWrite;
    }
    const bool met = stored <= kBoardsPerPlayer;
    std::printf("  %-44s %d of %d stored in %.1f s   target: refused past the cap  %s\n",
                "one player's statistic names", stored, kFloodNames,
                ms(Clock::now() - start) / 1000, met ? "ok" : "MISSED");
    return met;
}

// Players with kBoardsPerPlayer names each, then a board asked of each name
// by its player: the backend's memory before and after, and the time per
// board at the start and at the end.
bool boardFlood(const velmora::bench::Server& server) {
    httplib::Client http(kServerAddress, server.port);
    likeTheGame(http);
    std::vector<std::string> tickets;
    for (int p = 0; p * kBoardsPerPlayer < kBoards; ++p) {
        tickets.push_back(ticketOf(http, "boards-" + std::to_string(p)));
        json list = json::array();
        for (int i = 0; i < kBoardsPerPlayer; ++i) {
            list.push_back(
                {{"StatisticName", "board" + std::to_string(p) + "-" + std::to_string(i)},
                 {"Value", 1 + i}});
        }
        http.Post("/Client/UpdatePlayerStatistics", {{"X-Authorization", tickets.back()}},
                  json{{"Statistics", list}}.dump(), "application/json");
    }
    const double before = velmora::bench::rssMiB(server.pid);
    constexpr int kWindow = 10'000;
    Clock::duration first{};
    Clock::duration last{};
    int answered = 0;
    for (int b = 0; b < kBoards; ++b) {
        const int p = b / kBoardsPerPlayer;
        const auto body = json{
            {"StatisticName",
             "board" + std::to_string(p) + "-" + std::to_string(b % kBoardsPerPlayer)},
            {"MaxResultsCount",
             5}}.dump();
        const auto start = Clock::now();
        const auto answer = http.Post("/Client/GetLeaderboardAroundPlayer",
                                      {{"X-Authorization", tickets[static_cast<std::size_t>(p)]}},
                                      body, "application/json");
        const auto took = Clock::now() - start;
        if (answer && answer->status == 200) ++answered;
        if (b < kWindow) first += took;
        if (b >= kBoards - kWindow) last += took;
    }
    const double grown = velmora::bench::rssMiB(server.pid) - before;
    const double slowdown = ms(last) / std::max(ms(first), 1e-9);
    const bool met =
        grown < kBoardMemoryTarget && slowdown <= kBoardSlowdownTarget && answered == kBoards;
    std::printf(
        "  %-44s %d answered, +%.1f MiB (target < 16)  per board %.3f then %.3f ms "
        "(%.2f x, target <= %.1f x)  %s\n",
        "100,000 boards asked", answered, grown, ms(first) / kWindow, ms(last) / kWindow, slowdown,
        kBoardSlowdownTarget, met ? "ok" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!velmora::bench::raiseOpenFiles(16384, "velmora-bench-backend-hostile")) return 2;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program = VELMORA_BACKEND_PROGRAM;
    if (!args.empty() && args.front().find('/') != std::string::npos) {
        program = args.front();
        args.erase(args.begin());
    }
    const auto wanted = [&args](const char* name) {
        return args.empty() || std::find(args.begin(), args.end(), name) != args.end();
    };
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velmora-bench-hostile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto port = velmora::bench::freePort();
    auto server = velmora::bench::spawn(
        {program},
        {"VELMORA_DATA_DIR=" + folder.string(), "VELMORA_BACKEND_PORT=" + std::to_string(port),
         "VELMORA_LISTEN_ADDRESS=127.0.0.1", "HOME=" + folder.string(),
         // The boards case makes its players from the one hostile address.
         "VELMORA_BACKEND_NEW_PLAYERS_PER_ADDRESS=" +
             std::to_string(kBoards / kBoardsPerPlayer + 1)},
        port);
    std::printf("velmora-bench-backend-hostile: %s, the phone on %s, the flood from %s\n",
                program.c_str(), kHonestAddress, kServerAddress);
    bool met = !wanted("rest") || report("at rest", honestPhone(port, 0ms), false);

    const auto beside = [&](const char* which, const char* name, std::string bytes,
                            Clock::duration gap) {
        if (!wanted(which)) return;
        SocketFlood flood(port, std::move(bytes));
        const auto phone = honestPhone(port, gap);
        const int opened = flood.stop();
        std::printf("    (%d connections opened)\n", opened);
        met &= report(name, phone, false);
        std::this_thread::sleep_for(2s);
    };
    beside("refused", "3,000 refused requests a second", "GET / HTTP/9.9\r\nHost: a\r\n\r\n", 0ms);
    beside("silent", "3,000 silent connections a second, body +20 ms", "", 20ms);
    beside("half", "3,000 half-sent requests a second", "P", 0ms);
    if (wanted("pipeline")) {
        httplib::Client http(kServerAddress, port);
        Pipeliners pipeliners(port, ticketOf(http, "pipeliner"));
        const auto phone = honestPhone(port, 0ms);
        const int answered = pipeliners.stop();
        std::printf("    (%d pipelined writes answered, %.0f a second)\n", answered,
                    answered / (kCycles * ms(kCycleEvery) / 1000));
        met &= report("500 connections pipelining writes", phone, true);
        std::this_thread::sleep_for(2s);
    }
    if (wanted("names")) met &= statisticFlood(port);
    if (wanted("boards")) met &= boardFlood(server);
    velmora::bench::stop(server);
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}
