/*
 * Gives backend tests a BackendService over a database file in a folder of their own, and a
 * calendar that stands still until a test moves it. SetUp sets the calendar and opens the service,
 * and open() can be called again in mid-test to reopen the same file. The helpers build on each
 * other: call() returns the raw answer, ok() adds the expectation of success, and statistics(),
 * send() and board() go through ok(). A test that expects a refusal therefore uses call() and
 * looks at the code itself.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/backend_service.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/settings.h"

namespace velmora::backend {

using nlohmann::json;
using namespace std::chrono_literals;

// A moment given in Tehran's wall-clock time (UTC+3:30).
inline std::chrono::system_clock::time_point tehran(std::chrono::year_month_day day,
                                                    std::chrono::seconds timeOfDay) {
    // Midnight of 9 March 2024 in Tehran becomes 20:30 UTC on 8 March.
    return std::chrono::sys_days(day) + timeOfDay - 3h - 30min;
}

struct Player {
    std::string ticket;
    std::string id;
};

// A service over a fresh database in its own folder, with a calendar the test
// sets by hand.
class BackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-backend-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run is cleared first;
        // otherwise its players would still be in the database.
        std::filesystem::remove_all(dir);
        calendar.set(tehran(std::chrono::year{2024} / 3 / 6, 12h));  // a Wednesday
        open();
    }
    void TearDown() override {
        // The service lets go of the database before its folder is deleted.
        service.reset();
        std::filesystem::remove_all(dir);
    }

    void open() {
        // The old service is released before the new one is built, so that the two do not hold the
        // same file at once.
        service.reset();
        service = std::make_shared<BackendService>(databaseFile(), defaultTitleData({}), calendar);
    }
    std::filesystem::path databaseFile() const { return dir / BackendService::kFileName; }

    Answer call(Operation operation, const json& request, const Player& as) {
        return service->call(operation, request, as.ticket);
    }
    json ok(Operation operation, const json& request, const Player& as) {
        const auto answer = call(operation, request, as);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // after a failure the test goes on with whatever data the answer has.
        EXPECT_TRUE(answer.ok()) << operationName(operation) << ": " << answer.failure.report();
        return answer.data;
    }
    json login(const std::string& device, const json& extra = json::object()) {
        json request = {{"AndroidDeviceId", device}, {"CreateAccount", true}};
        // Keys in extra replace the defaults, so a test can also override CreateAccount.
        request.update(extra);
        const auto answer = service->call(Operation::LoginWithAndroidDeviceID, request, {});
        EXPECT_TRUE(answer.ok()) << answer.failure.report();
        return answer.data;
    }
    Player player(const std::string& device) {
        const auto answer = login(device);
        // A failed login gives empty strings here instead of an exception, since value() falls
        // back to its default for a missing key.
        return {answer.value("SessionTicket", ""), answer.value("PlayFabId", "")};
    }

    // The player's statistics as name to value; absent ones are missing.
    std::map<std::string, int> statistics(const Player& as) {
        std::map<std::string, int> values;
        const auto answer = ok(Operation::GetPlayerStatistics, json::object(), as);
        for (const auto& s : answer["Statistics"]) {
            values[s["StatisticName"].get<std::string>()] = s["Value"].get<int>();
        }
        return values;
    }
    void send(const Player& as, const std::string& name, int value) {
        ok(Operation::UpdatePlayerStatistics,
           {{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}}, as);
    }
    // A board as "id:value" texts in answer order, checking the positions.
    std::vector<std::string> board(const std::string& name, const Player& as, int count = 20) {
        const auto answer =
            ok(Operation::GetLeaderboard,
               {{"StatisticName", name}, {"StartPosition", 0}, {"MaxResultsCount", count}}, as);
        std::vector<std::string> rows;
        for (const auto& e : answer["Leaderboard"]) {
            // The request starts at position 0, so the n-th row must carry position n, counted
            // from 0.
            EXPECT_EQ(e["Position"].get<int>(), static_cast<int>(rows.size()));
            rows.push_back(e["PlayFabId"].get<std::string>() + ":" +
                           std::to_string(e["StatValue"].get<int>()));
        }
        return rows;
    }

    std::filesystem::path dir;
    // Declared before service and so destroyed after it.
    engine::CalendarClock calendar;
    std::shared_ptr<BackendService> service;
};

}  // namespace velmora::backend
