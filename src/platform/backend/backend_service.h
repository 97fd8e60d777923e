#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/account_store.h"
#include "platform/backend/answer.h"
#include "platform/backend/board_ranks.h"
#include "platform/backend/operation.h"
#include "platform/backend/sqlite_database.h"
#include "platform/backend/statistics_store.h"

namespace velmora::engine {
class CalendarClock;
struct Settings;
}  // namespace velmora::engine

namespace velmora::backend {

using TitleData = std::map<std::string, std::string>;

// The title data every backend offers until the operator sets a key of it:
// the relay endpoint of these settings, and a privacy-policy address (empty
// until one is set), whose presence keeps the privacy notice from opening at
// every start.
TitleData defaultTitleData(const engine::Settings& settings);

// The game's backend: accounts by device id, statistics and their boards,
// user data, currencies and the title data, kept in one SQLite file. The same
// object serves the game in-process and `velmora-backend` over HTTP; calls may
// come from any thread and run one at a time.
class BackendService {
  public:
    static constexpr const char* kFileName = "backend.sqlite3";

    BackendService(const std::filesystem::path& databaseFile, TitleData defaults,
                   const engine::CalendarClock& calendar);
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // `ticket` is the session ticket the login answered with; every operation
    // but the login needs it, and it alone says whose data is read or written.
    Answer call(Operation operation, const nlohmann::json& request,
                std::optional<std::string_view> ticket);
    // The same by the operation's name, as it arrives over HTTP.
    Answer call(std::string_view operationName, const nlohmann::json& request,
                std::optional<std::string_view> ticket);

  private:
    nlohmann::json perform(Operation operation, const nlohmann::json& request,
                           std::optional<std::string_view> ticket);
    PlayerId authenticate(std::optional<std::string_view> ticket);
    // Refuses a request that names a player other than the ticket's.
    void requireOwnId(const nlohmann::json& request, PlayerId player);

    nlohmann::json login(const nlohmann::json& request);
    nlohmann::json loginPayload(const nlohmann::json& wanted, PlayerId player);
    PlayerId newPlayerId();
    nlohmann::json userData(PlayerId player);
    nlohmann::json updateUserData(const nlohmann::json& request, PlayerId player);
    nlohmann::json addContactEmail(const nlohmann::json& request, PlayerId player);
    nlohmann::json updateDisplayName(const nlohmann::json& request, PlayerId player);
    nlohmann::json changeCurrency(const nlohmann::json& request, PlayerId player, bool add);
    nlohmann::json titleData();

    // Statistics and boards (backend_statistics.cpp).
    nlohmann::json currentStatistics(PlayerId player);
    nlohmann::json updateStatistics(const nlohmann::json& request, PlayerId player);
    nlohmann::json leaderboard(const nlohmann::json& request);
    nlohmann::json leaderboardAround(const nlohmann::json& request, PlayerId player);
    nlohmann::json entry(const BoardEntry& entry, std::int64_t position);
    std::int64_t nextReached();

    std::int64_t nowSeconds() const;

    std::mutex mutex_;
    const engine::CalendarClock& calendar_;
    TitleData defaults_;
    Database db_;
    AccountStore accounts_{db_};
    StatisticsStore statistics_{db_};
    BoardRanks ranks_{[this](const std::string& name, std::int64_t period) {
        return statistics_.boardKeys(name, period);
    }};
    std::int64_t dataVersion_ = 0;
    std::int64_t lastReached_ = 0;
};

}  // namespace velmora::backend
