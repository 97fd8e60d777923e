#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace velmora::backend {

// How a statistic takes the values a client sends.
enum class StatisticKind {
    Latest,  // the last value sent wins
    Daily,   // values add up; a new day in Tehran starts from nothing
    Weekly,  // values add up; a new week, from Saturday in Tehran, starts from nothing
};

inline constexpr std::string_view kDailyPoints = "DailyWins";
inline constexpr std::string_view kWeeklyPoints = "WeeklyWins";
// The boards the game shows.
inline constexpr std::array<std::string_view, 3> kGameBoards{"WinKey", kWeeklyPoints, kDailyPoints};

StatisticKind statisticKind(std::string_view name);

// The span a value of that kind belongs to; 0 for statistics that never reset.
// Values of an earlier span are gone: they count as never written.
std::int64_t periodOf(StatisticKind kind, std::chrono::system_clock::time_point at);

// The statistics and user-data keys that only the operator writes: a client
// that sends one is refused. "ForceWins" overrides a player's wins and
// "CoinVid" their count of coin videos; "AdminMessage" and "Ban" are notices.
bool isOperatorStatistic(std::string_view name);
bool isOperatorUserDataKey(std::string_view key);

// Adds without leaving the 32-bit range the client reads values into.
std::int32_t addClamped(std::int32_t a, std::int32_t b);

}  // namespace velmora::backend
