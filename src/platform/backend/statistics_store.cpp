/*
 * Reads and writes players' statistics and answers board queries over the same table. Board pages
 * and neighbours go through entries(), which adds a condition or order to one shared SELECT, while
 * boardKeys() reads just the ranking fields. Equal values are ranked by reached, so the order
 * written by put() decides ties. Nothing here opens a transaction or works out the current period:
 * callers pass the period in.
 */
#include "platform/backend/statistics_store.h"

#include "platform/backend/sqlite_database.h"

namespace velmora::backend {

namespace {
// Every board query repeats "value <> 0" word for word: that is what lets
// SQLite use the partial index, which holds no zeros.
constexpr const char* kBoardRows =
    "SELECT s.player_id, s.value, p.display_name FROM statistics s "
    "JOIN players p ON p.id = s.player_id "
    "WHERE s.name = ?1 AND s.period = ?2 AND s.value <> 0 ";
}  // namespace

// Rows come back with their stored period, including those of spans that have ended.
std::vector<StatisticRow> StatisticsStore::statistics(PlayerId player) {
    std::vector<StatisticRow> rows;
    auto query = db_.prepare(
        "SELECT name, value, period, reached FROM statistics WHERE player_id = ?1 ORDER BY name");
    query.bind(1, player);
    while (query.step()) {
        rows.push_back({query.text(0), static_cast<std::int32_t>(query.integer(1)),
                        query.integer(2), query.integer(3)});
    }
    return rows;
}

std::optional<StatisticRow> StatisticsStore::statistic(PlayerId player, std::string_view name) {
    auto query = db_.prepare(
        "SELECT name, value, period, reached FROM statistics WHERE player_id = ?1 AND name = ?2");
    query.bind(1, player).bind(2, name);
    if (!query.step()) return std::nullopt;
    return StatisticRow{query.text(0), static_cast<std::int32_t>(query.integer(1)),
                        query.integer(2), query.integer(3)};
}

// Replaces the value rather than adding to it. A player has one row per name, so writing a new
// period overwrites the old one. The conflict clause relies on a unique key over player_id and
// name.
void StatisticsStore::put(PlayerId player, const StatisticRow& row) {
    db_.prepare(
           "INSERT INTO statistics (player_id, name, value, period, reached) "
           "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, name) DO UPDATE SET "
           "value = excluded.value, period = excluded.period, reached = excluded.reached")
        .bind(1, player)
        .bind(2, row.name)
        .bind(3, row.value)
        .bind(4, row.period)
        .bind(5, row.reached)
        .run();
}

std::size_t StatisticsStore::count(PlayerId player) {
    auto query = db_.prepare("SELECT COUNT(*) FROM statistics WHERE player_id = ?1");
    query.bind(1, player);
    // COUNT(*) yields a row even for a player with no statistics, so the result of step() needs no
    // check.
    query.step();
    return static_cast<std::size_t>(query.integer(0));
}

std::vector<std::pair<std::string, std::int32_t>> StatisticsStore::operatorStatistics(
    PlayerId player) {
    std::vector<std::pair<std::string, std::int32_t>> rows;
    auto query = db_.prepare(
        "SELECT name, value FROM operator_statistics WHERE player_id = ?1 ORDER BY name");
    query.bind(1, player);
    while (query.step()) {
        rows.emplace_back(query.text(0), static_cast<std::int32_t>(query.integer(1)));
    }
    return rows;
}

std::vector<BoardEntry> StatisticsStore::entries(std::string_view sql, std::string_view name,
                                                 std::int64_t period,
                                                 std::initializer_list<std::int64_t> more) {
    // The fragment is appended right after the shared WHERE clause, so it must begin with AND or
    // ORDER BY. It is pasted in as SQL text and must hold no outside values; those go through
    // `more`.
    auto query = db_.prepare(std::string(kBoardRows) + std::string(sql));
    query.bind(1, name).bind(2, period);
    int index = 3;
    // The first value in `more` becomes ?3, the next ?4 and so on, so the order of the list must
    // match the numbers in the fragment.
    for (const auto value : more) query.bind(index++, value);
    std::vector<BoardEntry> rows;
    while (query.step()) {
        rows.push_back(
            {query.integer(0), static_cast<std::int32_t>(query.integer(1)), query.optionalText(2)});
    }
    return rows;
}

std::vector<BoardEntry> StatisticsStore::top(std::string_view name, std::int64_t period,
                                             std::int64_t start, std::int64_t count) {
    // start is ?3 and count is ?4, though LIMIT is written first. SQLite takes a negative LIMIT as
    // no limit, so count must be 0 or more to bound the result; the same holds for ahead() and
    // behind().
    return entries("ORDER BY s.value DESC, s.reached ASC LIMIT ?4 OFFSET ?3", name, period,
                   {start, count});
}

std::vector<RankKey> StatisticsStore::boardKeys(std::string_view name, std::int64_t period) {
    // Skips the join with players, as no names are needed, and so has to repeat the "value <> 0"
    // condition itself.
    auto query = db_.prepare(
        "SELECT value, reached, player_id FROM statistics "
        "WHERE name = ?1 AND period = ?2 AND value <> 0");
    query.bind(1, name).bind(2, period);
    std::vector<RankKey> keys;
    while (query.step()) {
        keys.push_back(
            {static_cast<std::int32_t>(query.integer(0)), query.integer(1), query.integer(2)});
    }
    return keys;
}

std::vector<BoardEntry> StatisticsStore::ahead(std::string_view name, std::int64_t period,
                                               std::int32_t value, std::int64_t reached,
                                               std::int64_t count) {
    // Ties are nearest, so they are read first, latest reached first. For a row of value 40
    // reached at 9, with 40 at 5, 40 at 8 and 50 at 3 ahead of it, a count of 3 gives 40 at 8, 40
    // at 5, then 50 at 3.
    auto rows = entries("AND s.value = ?3 AND s.reached < ?4 ORDER BY s.reached DESC LIMIT ?5",
                        name, period, {value, reached, count});
    const auto more = count - static_cast<std::int64_t>(rows.size());
    if (more > 0) {
        // Fills the places the ties left over, from the lowest higher value upwards. This fragment
        // does not use ?4, but reached is still passed so that the limit lands on ?5.
        auto higher = entries("AND s.value > ?3 ORDER BY s.value ASC, s.reached DESC LIMIT ?5",
                              name, period, {value, reached, more});
        rows.insert(rows.end(), higher.begin(), higher.end());
    }
    return rows;
}

std::vector<BoardEntry> StatisticsStore::behind(std::string_view name, std::int64_t period,
                                                std::int32_t value, std::int64_t reached,
                                                std::int64_t count) {
    // The mirror of ahead(): ties reached later come first, then lower values from the highest
    // down. For 40 at 5, followed by 40 at 8, 30 at 2 and 30 at 7, a count of 2 gives 40 at 8 and
    // 30 at 2.
    auto rows = entries("AND s.value = ?3 AND s.reached > ?4 ORDER BY s.reached ASC LIMIT ?5", name,
                        period, {value, reached, count});
    const auto more = count - static_cast<std::int64_t>(rows.size());
    if (more > 0) {
        auto lower = entries("AND s.value < ?3 ORDER BY s.value DESC, s.reached ASC LIMIT ?5", name,
                             period, {value, reached, more});
        rows.insert(rows.end(), lower.begin(), lower.end());
    }
    return rows;
}

std::int64_t StatisticsStore::dataVersion() {
    // Commits made through this connection leave the number unchanged. It means something only
    // when compared with an earlier reading from the same connection.
    auto query = db_.prepare("PRAGMA data_version");
    return query.step() ? query.integer(0) : 0;
}

std::int64_t StatisticsStore::latestReached() {
    // Looks across all players and names. MAX over an empty table is NULL, which COALESCE turns
    // into 0.
    auto query = db_.prepare("SELECT COALESCE(MAX(reached), 0) FROM statistics");
    return query.step() ? query.integer(0) : 0;
}

}  // namespace velmora::backend
