// velmora-bench-backend: how fast the boards answer with 100,000 players.
// The target: the top 20 and a player's own rank each within 10 ms.
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/backend_service.h"
#include "platform/backend/http_backend_server.h"
#include "platform/backend/sha256.h"
#include "platform/backend/statistic_rules.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/settings.h"

namespace {

using nlohmann::json;
using velmora::backend::BackendService;
using velmora::backend::Operation;

constexpr int kPlayers = 100000;
constexpr int kRounds = 300;
constexpr double kTargetMs = 10.0;
constexpr std::int64_t kFirstId = 100000000;

std::string device(int i) {
    return "bench-device-" + std::to_string(i);
}

// Fills the tables directly, in one transaction: a login per player would
// spend most of the time waiting for the disk.
void seed(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* player = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO players (id, device_hash, display_name, created_at) "
                       "VALUES (?1, ?2, ?3, 0)",
                       -1, &player, nullptr);
    sqlite3_stmt* statistic = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO statistics (player_id, name, value, period, reached) "
                       "VALUES (?1, ?2, ?3, ?4, ?5)",
                       -1, &statistic, nullptr);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> wins(0, 3000);  // many ties, some zeros
    std::int64_t reached = 1;
    const std::vector<std::pair<std::string, std::int64_t>> boards = {
        {"WinKey", 0},
        {"WeeklyWins", periodOf(velmora::backend::StatisticKind::Weekly, now)},
        {"DailyWins", periodOf(velmora::backend::StatisticKind::Daily, now)}};
    for (int i = 0; i < kPlayers; ++i) {
        const auto hash = velmora::backend::sha256Hex(device(i));
        const auto name = "Player " + std::to_string(i);
        sqlite3_bind_int64(player, 1, kFirstId + i);
        sqlite3_bind_text(player, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(player, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(player);
        sqlite3_reset(player);
        for (const auto& [board, period] : boards) {
            sqlite3_bind_int64(statistic, 1, kFirstId + i);
            sqlite3_bind_text(statistic, 2, board.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(statistic, 3, wins(random));
            sqlite3_bind_int64(statistic, 4, period);
            sqlite3_bind_int64(statistic, 5, reached++);
            sqlite3_step(statistic);
            sqlite3_reset(statistic);
        }
    }
    sqlite3_finalize(player);
    sqlite3_finalize(statistic);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures measure(const std::function<bool()>& request) {
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!request()) {
            std::fprintf(stderr, "a request failed\n");
            std::exit(2);
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

bool report(const char* what, const Figures& figures) {
    const bool met = figures.worst < kTargetMs;
    std::printf("  %-44s median %6.3f ms  worst %6.3f ms   target < %.0f ms  %s\n", what,
                figures.median, figures.worst, kTargetMs, met ? "ok" : "MISSED");
    return met;
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velmora-bench-backend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const velmora::engine::CalendarClock calendar;
    const auto file = dir / BackendService::kFileName;
    BackendService(file, {}, calendar);  // lays out the tables
    seed(file, calendar.now());
    const auto opening = std::chrono::steady_clock::now();
    BackendService service(file, velmora::backend::defaultTitleData({}), calendar);
    const double openMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening)
            .count();

    // The last and the middle player of the all-time board, and a top one.
    const auto ticketOf = [&](int i) {
        return service
            .call(Operation::LoginWithAndroidDeviceID, {{"AndroidDeviceId", device(i)}}, {})
            .data["SessionTicket"]
            .get<std::string>();
    };
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::vector<int> ranked;
    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT player_id FROM statistics WHERE name = 'WinKey' AND value <> 0 "
                       "ORDER BY value DESC, reached",
                       -1, &order, nullptr);
    while (sqlite3_step(order) == SQLITE_ROW) {
        ranked.push_back(static_cast<int>(sqlite3_column_int64(order, 0) - kFirstId));
    }
    sqlite3_finalize(order);
    sqlite3_close(db);
    const auto last = ticketOf(ranked.back());
    const auto middle = ticketOf(ranked[ranked.size() / 2]);

    std::printf("velmora-bench-backend: %d players, %zu of them on the all-time board\n", kPlayers,
                ranked.size());
    std::printf("  opening the backend (reads the three boards)  %.0f ms\n", openMs);
    bool met = true;
    const json top = {{"StatisticName", "WinKey"}, {"StartPosition", 0}, {"MaxResultsCount", 20}};
    const json own = {{"StatisticName", "WinKey"}, {"MaxResultsCount", 1}};
    met &= report("top 20, in process",
                  measure([&] { return service.call(Operation::GetLeaderboard, top, last).ok(); }));
    met &= report("own rank of the last place, in process", measure([&] {
                      return service.call(Operation::GetLeaderboardAroundPlayer, own, last).ok();
                  }));
    met &= report("own rank of the middle place, in process", measure([&] {
                      return service.call(Operation::GetLeaderboardAroundPlayer, own, middle).ok();
                  }));

    velmora::backend::HttpBackendServer server(service);
    if (const auto failure = server.bind("127.0.0.1", 0)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 2;
    }
    std::thread serving([&] { server.run(); });
    httplib::Client http("127.0.0.1", server.port());
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const auto over = [&](const char* operation, const json& body) {
        const httplib::Headers headers{{"X-Authorization", last}};
        const auto answer = http.Post(std::string("/Client/") + operation, headers, body.dump(),
                                      "application/json");
        return answer && answer->status == 200;
    };
    met &= report("top 20, over HTTP", measure([&] { return over("GetLeaderboard", top); }));
    met &= report("own rank of the last place, over HTTP",
                  measure([&] { return over("GetLeaderboardAroundPlayer", own); }));
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);
    return met ? 0 : 1;
}
