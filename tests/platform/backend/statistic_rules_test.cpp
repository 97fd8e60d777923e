/*
 * Checks how statistic names map to a kind, when the period of a kind changes, which names belong
 * to the operator, and how sums stop at the ends of int. The checks of a turn compare the periods
 * of two moments with each other, so they do not depend on how periods are numbered.
 */
#include "platform/backend/statistic_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "backend_fixture.h"

namespace velmora::backend {
namespace {

using std::chrono::year;

TEST(StatisticRules, OnlyDailyAndWeeklyPointsAddUp) {
    EXPECT_EQ(statisticKind("DailyWins"), StatisticKind::Daily);
    EXPECT_EQ(statisticKind("WeeklyWins"), StatisticKind::Weekly);
    // Case matters, and Weekly with nothing after it does not count as weekly.
    for (const char* name : {"WinKey", "Coins", "Abandon", "dailywins", "Weekly"}) {
        EXPECT_EQ(statisticKind(name), StatisticKind::Latest) << name;
    }
    EXPECT_EQ(periodOf(StatisticKind::Latest, tehran(year{2024} / 3 / 6, 0s)), 0);
}

// The day turns at midnight in Tehran, not in UTC; the week on Saturday.
TEST(StatisticRules, PeriodsTurnAtTehranMidnightAndOnSaturday) {
    struct Case {
        std::chrono::system_clock::time_point before, after;
        bool newDay, newWeek;
    };
    const auto friday = year{2024} / 3 / 8;
    const auto saturday = year{2024} / 3 / 9;
    const auto sunday = year{2024} / 3 / 10;
    // Tehran is at UTC+3:30 on these dates, so 20:30 UTC is midnight there. The last row runs from
    // the first moment of Saturday the 9th to the last minute of Friday the 15th: other days, but
    // still the same week.
    const std::vector<Case> cases = {
        {tehran(friday, 23h + 59min + 59s), tehran(saturday, 0s), true, true},
        {tehran(saturday, 23h + 59min + 59s), tehran(sunday, 0s), true, false},
        {tehran(friday, 1h), tehran(friday, 23h), false, false},
        // 20:29 UTC is still Friday in Tehran; 20:30 UTC is Saturday there.
        {std::chrono::sys_days(friday) + 20h + 29min, std::chrono::sys_days(friday) + 20h + 30min,
         true, true},
        {tehran(saturday, 0s), tehran(year{2024} / 3 / 15, 23h + 59min), true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            periodOf(StatisticKind::Daily, c.before) != periodOf(StatisticKind::Daily, c.after),
            c.newDay);
        EXPECT_EQ(
            periodOf(StatisticKind::Weekly, c.before) != periodOf(StatisticKind::Weekly, c.after),
            c.newWeek);
    }
    // Before 1970 the division still rounds down.
    const auto early = tehran(year{1969} / 12 / 31, 12h);
    // Noon on these two days lies half a day either side of local midnight on 1 January 1970.
    // Division that cuts toward zero would put both in day 0; rounding down gives -1 and 0, one
    // apart.
    EXPECT_EQ(periodOf(StatisticKind::Daily, early) + 1,
              periodOf(StatisticKind::Daily, tehran(year{1970} / 1 / 1, 12h)));
}

TEST(StatisticRules, OperatorNamesAndClampedSums) {
    EXPECT_TRUE(isOperatorStatistic("ForceWins"));
    EXPECT_TRUE(isOperatorStatistic("CoinVid"));
    EXPECT_FALSE(isOperatorStatistic("WinKey"));
    EXPECT_TRUE(isOperatorUserDataKey("AdminMessage"));
    EXPECT_TRUE(isOperatorUserDataKey("Ban"));
    EXPECT_FALSE(isOperatorUserDataKey("ownedAvatar"));
    // A plain int sum would overflow here, which is undefined behaviour; the result must stay at
    // the end of the range.
    EXPECT_EQ(addClamped(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(addClamped(INT_MIN + 1, -5), INT_MIN);
    EXPECT_EQ(addClamped(7, -2), 5);
}

}  // namespace
}  // namespace velmora::backend
