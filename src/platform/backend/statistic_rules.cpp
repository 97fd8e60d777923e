/*
 * Decides which span a statistic's value belongs to, which names are reserved for the operator,
 * and how values add up. A name gives a kind, and the kind with a time gives a period number that
 * changes at midnight in Tehran, daily or on Saturdays. The functions keep no state.
 */
#include "platform/backend/statistic_rules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velmora::backend {

namespace {
// Tehran keeps UTC+3:30 all year round.
constexpr std::int64_t kTehranOffsetSeconds = 3 * 3600 + 30 * 60;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysPerWeek = 7;
// 1 January 1970 was a Thursday, so the first Saturday is day 2.
constexpr std::int64_t kFirstSaturday = 2;

constexpr std::array<std::string_view, 2> kOperatorStatistics{"ForceWins", "CoinVid"};
constexpr std::array<std::string_view, 2> kOperatorUserData{"AdminMessage", "Ban"};

// Rounds down where plain division rounds towards zero: -1 / 7 is 0, but this gives -1. Without it
// the days just before a boundary at zero would share the period after it.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

std::int64_t tehranDay(std::chrono::system_clock::time_point at) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    // Shifting first puts the day change at 20:30 UTC: 73800 seconds plus 12600 is 86400, the
    // start of day 1.
    return floorDivide(seconds + kTehranOffsetSeconds, kSecondsPerDay);
}
}  // namespace

StatisticKind statisticKind(std::string_view name) {
    if (name == kDailyPoints) return StatisticKind::Daily;
    if (name == kWeeklyPoints) return StatisticKind::Weekly;
    return StatisticKind::Latest;
}

std::int64_t periodOf(StatisticKind kind, std::chrono::system_clock::time_point at) {
    switch (kind) {
        case StatisticKind::Latest:
            return 0;
        case StatisticKind::Daily:
            return tehranDay(at);
        case StatisticKind::Weekly:
            // Days 2 to 8 give week 0, day 9 gives week 1, and day 1 gives week -1.
            return floorDivide(tehranDay(at) - kFirstSaturday, kDaysPerWeek);
    }
    return 0;
}

bool isOperatorStatistic(std::string_view name) {
    return std::find(kOperatorStatistics.begin(), kOperatorStatistics.end(), name) !=
           kOperatorStatistics.end();
}

bool isOperatorUserDataKey(std::string_view key) {
    return std::find(kOperatorUserData.begin(), kOperatorUserData.end(), key) !=
           kOperatorUserData.end();
}

std::int32_t addClamped(std::int32_t a, std::int32_t b) {
    // The sum is taken in 64 bits, where it cannot overflow, then limited: 2147483647 plus 1 stays
    // 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace velmora::backend
