// Statistics and boards of BackendService.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/backend/backend_service.h"
#include "platform/backend/request_fields.h"
#include "platform/backend/statistic_rules.h"
#include "platform/engine/frame_clock.h"

namespace velmora::backend {

namespace {
using nlohmann::json;

constexpr std::size_t kNameBytes = 128;
constexpr std::int32_t kMaxBoardEntries = 100;
constexpr std::int32_t kDefaultBoardEntries = 10;
// The names one player may hold statistics of; the game writes eight.
constexpr std::size_t kMaxStatisticsPerPlayer = 64;

struct StatisticUpdate {
    std::string name;
    std::int32_t value;
};

// Checks the whole list before returning, so a refusal on the last entry leaves nothing written
// for the earlier ones. A name may appear more than once; entries keep the order they were sent
// in.
std::vector<StatisticUpdate> readUpdates(const json& request) {
    const auto& list = fields::array(request, "Statistics");
    // A longer list can only repeat names, and each entry costs the one
    // service thread a write and a move on the board.
    if (list.size() > kMaxStatisticsPerPlayer) {
        fields::refuse("An update names at most " + std::to_string(kMaxStatisticsPerPlayer) +
                       " statistics");
    }
    std::vector<StatisticUpdate> updates;
    for (const auto& item : list) {
        if (!item.is_object()) fields::refuse("Each of \"Statistics\" must be an object");
        auto name = fields::text(item, "StatisticName", kNameBytes);
        const auto value = fields::integer(item, "Value", std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
        if (isOperatorStatistic(name)) {
            throw Refusal(403, errors::kNotAuthorized, "\"" + name + "\" is set by the operator");
        }
        updates.push_back({std::move(name), value});
    }
    return updates;
}
}  // namespace

// Gives each written value its place among equals, and board keys rely on it rising strictly.
std::int64_t BackendService::nextReached() {
    // Microseconds of the calendar, but never out of order: a clock set back
    // must not let a later value rank ahead of an earlier one.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(calendar_.now().time_since_epoch())
            .count();
    // With lastReached_ at 500, a clock reading of 480 gives 501 and one of 900 gives 900. Two
    // calls within one microsecond also get different numbers.
    lastReached_ = std::max<std::int64_t>(micros, lastReached_ + 1);
    return lastReached_;
}

json BackendService::currentStatistics(PlayerId player) {
    const auto now = calendar_.now();
    json list = json::array();
    for (const auto& row : statistics_.statistics(player)) {
        // A value of a day or week gone by counts as never written.
        if (row.period != periodOf(statisticKind(row.name), now)) continue;
        list.push_back({{"StatisticName", row.name}, {"Value", row.value}});
    }
    // These rows carry no period here, so they are listed whatever the day or week.
    for (const auto& [name, value] : statistics_.operatorStatistics(player)) {
        list.push_back({{"StatisticName", name}, {"Value", value}});
    }
    return list;
}

// Checks the names and their number first, writes the rows in one transaction, and only then tells
// the ranked boards in memory.
json BackendService::updateStatistics(const json& request, PlayerId player) {
    const auto updates = readUpdates(request);
    // A set, so a new name sent twice counts once: with 63 names held, that request still fits the
    // 64. The views point into `updates`, which must stay unchanged while they are used.
    std::set<std::string_view> added;
    for (const auto& update : updates) {
        if (!statistics_.statistic(player, update.name)) added.insert(update.name);
    }
    if (!added.empty() && statistics_.count(player) + added.size() > kMaxStatisticsPerPlayer) {
        throw Refusal(
            400, errors::kInvalidParams,
            "A player keeps at most " + std::to_string(kMaxStatisticsPerPlayer) + " statistics");
    }
    // One reading of the clock serves the whole request, so all its values fall under the same
    // instant even if a day ends meanwhile.
    const auto now = calendar_.now();
    // What BoardRanks::moved needs for one write: the key to take off and the key to put on, each
    // with its own period.
    struct Move {
        std::string name;
        std::int64_t beforePeriod;
        RankKey before;
        std::int64_t afterPeriod;
        RankKey after;
    };
    std::vector<Move> moves;
    Transaction transaction(db_);
    for (const auto& update : updates) {
        const auto kind = statisticKind(update.name);
        const auto period = periodOf(kind, now);
        // Read inside the loop, so a name sent twice builds on its first write: 10 held, then 5
        // and 3 sent, gives 15 and then 18 for a kind that adds up.
        const auto held = statistics_.statistic(player, update.name);
        const bool current = held && held->period == period;
        // Only a value of the present period is added to. If 40 is held from a period gone by and
        // 5 is sent, the new value is 5, not 45.
        const std::int32_t value = kind != StatisticKind::Latest && current
                                       ? addClamped(held->value, update.value)
                                       : update.value;
        // Sending the value one holds already keeps one's place among equals.
        const auto reached = current && held->value == value ? held->reached : nextReached();
        statistics_.put(player, {update.name, value, period, reached});
        // A name not held before gets an empty key, whose value 0 tells moved() there is nothing
        // to take off. Otherwise the key must repeat the held value and `reached` exactly, or it
        // won't be found on the board.
        moves.push_back({update.name, held ? held->period : period,
                         held ? RankKey{held->value, held->reached, player} : RankKey{}, period,
                         RankKey{value, reached, player}});
    }
    transaction.commit();
    // Runs after the commit, so a write that throws leaves the boards in memory as they were.
    for (const auto& move : moves) {
        ranks_.moved(move.name, move.beforePeriod, move.before, move.afterPeriod, move.after);
    }
    return json::object();
}

// Positions count from 0, and the player id is sent as text. DisplayName is left out, not sent
// empty, when the player has none.
json BackendService::entry(const BoardEntry& entry, std::int64_t position) {
    json row = {{"PlayFabId", std::to_string(entry.player)},
                {"StatValue", entry.value},
                {"Position", position}};
    if (entry.displayName) row["DisplayName"] = *entry.displayName;
    return row;
}

json BackendService::leaderboard(const json& request) {
    const auto name = fields::text(request, "StatisticName", kNameBytes);
    const auto start = fields::optionalInteger(request, "StartPosition", 0, 0,
                                               std::numeric_limits<std::int32_t>::max());
    const auto count = fields::optionalInteger(request, "MaxResultsCount", kDefaultBoardEntries, 1,
                                               kMaxBoardEntries);
    const auto period = periodOf(statisticKind(name), calendar_.now());
    json list = json::array();
    // Positions follow from the requested start without asking the ranks: a start of 20 numbers
    // the rows 20, 21, 22.
    std::int64_t position = start;
    for (const auto& row : statistics_.top(name, period, start, count)) {
        list.push_back(entry(row, position++));
    }
    return {{"Leaderboard", list}};
}

// Builds a window of up to `count` rows with the player's own among them. The neighbours come from
// the database, the position from the ranks in memory, so both must describe the same board.
json BackendService::leaderboardAround(const json& request, PlayerId player) {
    const auto name = fields::text(request, "StatisticName", kNameBytes);
    const auto count = fields::optionalInteger(request, "MaxResultsCount", kDefaultBoardEntries, 1,
                                               kMaxBoardEntries);
    const auto period = periodOf(statisticKind(name), calendar_.now());
    const auto own = statistics_.statistic(player, name);
    json list = json::array();
    // Without a value on the board there is no row of one's own to show.
    if (!own || own->period != period || own->value == 0) return {{"Leaderboard", list}};

    // The number of keys ahead is itself the position counted from 0.
    const auto position =
        static_cast<std::int64_t>(ranks_.rank(name, period, {own->value, own->reached, player}));
    // For a count of 10 there are 9 others: up to 4 ahead, and behind fills what is left, 5 or
    // more when the player is near the top.
    const std::int64_t others = count - 1;
    auto ahead = statistics_.ahead(name, period, own->value, own->reached, others / 2);
    auto behind = statistics_.behind(name, period, own->value, own->reached,
                                     others - static_cast<std::int64_t>(ahead.size()));
    // With 4 ahead and only 2 behind, 6 is less than 9, so the rows ahead are read again with a
    // limit of 7.
    if (static_cast<std::int64_t>(ahead.size() + behind.size()) < others) {
        // Near the end of the board the window reaches further up instead.
        ahead = statistics_.ahead(name, period, own->value, own->reached,
                                  others - static_cast<std::int64_t>(behind.size()));
    }
    // At position 20 with 7 rows ahead, the first row shown is number 13 and the player's own
    // comes out at 20.
    std::int64_t at = position - static_cast<std::int64_t>(ahead.size());
    // The rows ahead come nearest first, so they are walked backwards to put the best on top.
    for (auto it = ahead.rbegin(); it != ahead.rend(); ++it) list.push_back(entry(*it, at++));
    list.push_back(entry({player, own->value, accounts_.displayName(player)}, at++));
    for (const auto& row : behind) list.push_back(entry(row, at++));
    return {{"Leaderboard", list}};
}

}  // namespace velmora::backend
