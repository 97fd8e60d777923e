// Progression over real offline matches: the rules and the bot play them to
// their end.
#include <gtest/gtest.h>

#include "progression/achievements_service.h"
#include "progression/progression_members.h"
#include "rules/headless_match.h"

namespace velmora::testing {
namespace {

// Four seeded matches run to their end in one app, with no calendar change in between, so every
// win after the first falls where nothing more may be paid.
TEST(Table, OfflineMatchesPayOnlyTheDaysFirstWinAndEarnNoCountedAchievement) {
    progression::AchievementsService achievements;
    HeadlessMatch match("progression-table", false,
                        [&achievements](model::AllFeature::Builders& builders, HeadlessMatch& m) {
                            progression::addProgressionMembers(
                                builders,
                                progression::ProgressionEnv{m.engine(), m.manager(), achievements});
                        });
    match.frame();
    ASSERT_EQ(match.contexts().core.credit().Value, 10);
    int localWins = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        match.startOffline();
        ASSERT_TRUE(match.playToEnd(seed)) << match.describe();
        match.frame();
        // Seat 2 is counted as the local player, and the winner is read before the table reset is
        // requested below.
        if (match.contexts().game.winer().winerPlayerID == 2) ++localWins;
        match.contexts().core.createEntity().isResetGameContext(true);
        match.step(2);
    }
    // One win lifts the credit from 10 to 28, a single payment of 18; three wins must still show
    // 28 and not 64.
    EXPECT_EQ(match.contexts().core.credit().Value, localWins > 0 ? 28 : 10) << localWins;
    for (int counted : {1, 2, 3, 10, 11, 12, 13, 14, 15}) {
        EXPECT_FALSE(achievements.isEarned(counted)) << counted;
    }
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
}

}  // namespace
}  // namespace velmora::testing
