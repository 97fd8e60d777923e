#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/account_store.h"
#include "platform/backend/board_ranks.h"

namespace velmora::backend {

class Database;

struct StatisticRow {
    std::string name;
    std::int32_t value = 0;
    std::int64_t period = 0;
    std::int64_t reached = 0;  // write order of the value; earlier ranks first on ties
};

struct BoardEntry {
    PlayerId player = 0;
    std::int32_t value = 0;
    std::optional<std::string> displayName;
};

// Statistics and the boards over them. A board holds the rows of one name and
// period whose value is not 0, best value first, earliest first among equals.
class StatisticsStore {
  public:
    explicit StatisticsStore(Database& db) : db_(db) {}

    std::vector<StatisticRow> statistics(PlayerId player);
    std::optional<StatisticRow> statistic(PlayerId player, std::string_view name);
    void put(PlayerId player, const StatisticRow& row);
    // How many names the player holds a statistic of.
    std::size_t count(PlayerId player);
    std::vector<std::pair<std::string, std::int32_t>> operatorStatistics(PlayerId player);

    // `count` entries from position `start` (0 is the first place).
    std::vector<BoardEntry> top(std::string_view name, std::int64_t period, std::int64_t start,
                                std::int64_t count);
    // Every place on the board, unordered.
    std::vector<RankKey> boardKeys(std::string_view name, std::int64_t period);
    // Up to `count` entries just ahead of that row, or just behind it; the
    // nearest comes first.
    std::vector<BoardEntry> ahead(std::string_view name, std::int64_t period, std::int32_t value,
                                  std::int64_t reached, std::int64_t count);
    std::vector<BoardEntry> behind(std::string_view name, std::int64_t period, std::int32_t value,
                                   std::int64_t reached, std::int64_t count);

    std::int64_t latestReached();
    // Changes whenever another connection (the operator's shell) commits.
    std::int64_t dataVersion();

  private:
    // Board rows of `name` and `period` narrowed by `sql`, whose parameters
    // ?3 onwards take the values of `more`.
    std::vector<BoardEntry> entries(std::string_view sql, std::string_view name,
                                    std::int64_t period, std::initializer_list<std::int64_t> more);
    Database& db_;
};

}  // namespace velmora::backend
