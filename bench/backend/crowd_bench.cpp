// velmora-bench-backend-crowd: a crowd of phones at one velmora-backend.
// Targets: 60 phones on keep-alive connections, signing in and then each every
// 3 s reading user data, pushing statistics or reading a board, with the probe
// every 5 s, beside four slow clients: every request answered, p99 under 1 s.
// Then ten real games started against the same backend all sign in within 10 s.
#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "slow_client.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kPhones = 60;
constexpr auto kPhoneEvery = 3s;
constexpr auto kProbeEvery = 5s;
constexpr auto kCrowdTime = 30s;
constexpr int kSlowClients = 4;
constexpr int kGames = 10;
constexpr auto kP99Target = 1s;
constexpr auto kSignInTarget = 10s;
constexpr auto kSignInLimit = 60s;
constexpr auto kStopLimit = 30s;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A started program of ours, ended by its pid alone.
class Child {
  public:
    Child(const std::string& program, const std::vector<std::string>& settings) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry(*e);
            // Settings of our own and a home of their own, so nothing lands in
            // the user's folders.
            if (entry.starts_with("VELMORA_") || entry.starts_with("HOME=") ||
                entry.starts_with("XDG_DATA_HOME=") || entry.starts_with("XDG_CONFIG_HOME=")) {
                continue;
            }
            env.emplace_back(*e);
        }
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string name = program;
        char* argv[] = {name.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &quiet, nullptr, argv, envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // SIGTERM, then SIGKILL if it has not ended in time; true on a clean exit.
    bool stop() {
        if (pid_ <= 0) return true;
        kill(pid_, SIGTERM);
        const auto until = Clock::now() + kStopLimit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        pid_ = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t pid_ = 0;
};

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    ::close(fd);
    return ntohs(address.sin_port);
}

int players(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players", -1, &query, nullptr);
        if (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            count = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

struct Tally {
    std::mutex mutex;
    std::vector<double> latencies;
    int failed = 0;

    void add(Clock::duration took, bool ok) {
        const std::lock_guard lock(mutex);
        latencies.push_back(ms(took));
        if (!ok) ++failed;
    }
};

// One phone as the game is one: a keep-alive connection for its requests and
// another for its probe.
void phone(int index, int port, Clock::time_point until, Tally& tally) {
    httplib::Client http("127.0.0.1", port);
    httplib::Client probe("127.0.0.1", port);
    for (auto* client : {&http, &probe}) {
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        client->set_read_timeout(10, 0);
    }
    httplib::Headers headers;
    const auto post = [&](const char* operation, const json& body) {
        const auto start = Clock::now();
        const auto answer = http.Post(std::string("/Client/") + operation, headers, body.dump(),
                                      "application/json");
        tally.add(Clock::now() - start, answer && answer->status == 200);
        if (!answer || answer->status != 200) {
            std::fprintf(stderr, "  %s: %s\n", operation,
                         answer ? std::to_string(answer->status).c_str()
                                : httplib::to_string(answer.error()).c_str());
        }
        return answer ? json::parse(answer->body, nullptr, false) : json();
    };
    const auto login =
        post("LoginWithAndroidDeviceID",
             {{"AndroidDeviceId", "crowd-" + std::to_string(index)}, {"CreateAccount", true}});
    if (!login.is_object() || !login.contains("data")) return;
    headers.emplace("X-Authorization", login["data"].value("SessionTicket", ""));
    // The phones spread over the interval, as they would arrive.
    auto nextRequest = Clock::now() + kPhoneEvery * index / kPhones;
    auto nextProbe = Clock::now() + kProbeEvery * index / kPhones;
    for (int round = index; Clock::now() < until;) {
        if (Clock::now() >= nextProbe) {
            const auto start = Clock::now();
            const auto answer = probe.Head("/");
            tally.add(Clock::now() - start, static_cast<bool>(answer));
            if (!answer) {
                std::fprintf(stderr, "  the probe: %s\n",
                             httplib::to_string(answer.error()).c_str());
            }
            nextProbe += kProbeEvery;
        }
        if (Clock::now() >= nextRequest) {
            switch (round++ % 3) {
                case 0:
                    post("GetUserData", json::object());
                    break;
                case 1:
                    post("UpdatePlayerStatistics",
                         {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", round}}}}});
                    break;
                default:
                    post("GetLeaderboard", {{"StatisticName", "WinKey"},
                                            {"StartPosition", 0},
                                            {"MaxResultsCount", 20}});
            }
            nextRequest += kPhoneEvery;
        }
        std::this_thread::sleep_until(std::min(nextProbe, nextRequest));
    }
}

bool crowd(int port) {
    Tally tally;
    const auto until = Clock::now() + kCrowdTime;
    std::vector<std::thread> phones;
    for (int i = 0; i < kPhones; ++i) phones.emplace_back(phone, i, port, until, std::ref(tally));
    for (auto& t : phones) t.join();
    auto& all = tally.latencies;
    std::sort(all.begin(), all.end());
    const double p99 = all.empty() ? 0 : all[all.size() * 99 / 100];
    const bool met = !all.empty() && tally.failed == 0 && p99 < ms(kP99Target);
    std::printf("  %d phones for %lld s beside %d slow clients: %zu requests, %d unanswered\n",
                kPhones, static_cast<long long>(kCrowdTime.count()), kSlowClients, all.size(),
                tally.failed);
    std::printf(
        "  %-44s median %6.2f ms  p99 %7.2f ms  worst %7.2f ms   target p99 < %.0f ms  %s\n",
        "a phone's request or probe", all.empty() ? 0 : all[all.size() / 2], p99,
        all.empty() ? 0 : all.back(), ms(kP99Target), met ? "ok" : "MISSED");
    return met;
}

bool games(const std::filesystem::path& folder, int port, const std::filesystem::path& file) {
    const int before = players(file);
    const auto start = Clock::now();
    std::vector<std::unique_ptr<Child>> started;
    for (int i = 0; i < kGames; ++i) {
        const auto data = folder / ("game-" + std::to_string(i));
        std::filesystem::create_directories(data);
        started.push_back(std::make_unique<Child>(
            VELMORA_GAME_PROGRAM,
            std::vector<std::string>{"VELMORA_DATA_DIR=" + data.string(), "HOME=" + folder.string(),
                                     "VELMORA_BACKEND_URL=http://127.0.0.1:" + std::to_string(port),
                                     "QT_QPA_PLATFORM=offscreen", "QT_QUICK_BACKEND=software"}));
    }
    while (players(file) < before + kGames && Clock::now() - start < kSignInLimit) {
        std::this_thread::sleep_for(50ms);
    }
    const auto took = Clock::now() - start;
    const int signedIn = players(file) - before;
    bool clean = true;
    for (auto& game : started) clean &= game->stop();
    const bool met = signedIn == kGames && took < kSignInTarget;
    std::printf("  %-44s %d of %d in %6.2f s   target all within %lld s  %s%s\n",
                "ten games starting together sign in", signedIn, kGames, ms(took) / 1000,
                static_cast<long long>(kSignInTarget.count()), met ? "ok" : "MISSED",
                clean ? "" : " (a game did not stop cleanly)");
    return met && clean;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velmora-bench-crowd-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "backend");
    const int port = freePort();
    Child backend(VELMORA_BACKEND_PROGRAM,
                  {"VELMORA_DATA_DIR=" + (folder / "backend").string(),
                   "VELMORA_BACKEND_PORT=" + std::to_string(port),
                   "VELMORA_LISTEN_ADDRESS=127.0.0.1", "HOME=" + folder.string()});
    httplib::Client ready("127.0.0.1", port);
    ready.set_connection_timeout(1, 0);
    ready.set_read_timeout(1, 0);
    for (int i = 0; i < 200 && !ready.Head("/"); ++i) std::this_thread::sleep_for(50ms);
    if (!backend.started() || !ready.Head("/")) {
        std::fprintf(stderr, "velmora-backend did not start\n");
        return 2;
    }
    std::printf("velmora-bench-backend-crowd: one velmora-backend on loopback\n");
    // The slow clients stay on through both parts.
    SlowClients slow(port, kSlowClients);
    bool met = crowd(port);
    met &= games(folder, port, folder / "backend" / "backend.sqlite3");
    const auto cutOffs = slow.stop();
    std::printf("  %-44s %d cut-offs, the longest held %.1f s\n", "slow clients", cutOffs.count,
                cutOffs.longest);
    const bool clean = backend.stop();
    if (!clean) std::printf("  velmora-backend did not stop cleanly\n");
    std::filesystem::remove_all(folder);
    return met && clean ? 0 : 1;
}
