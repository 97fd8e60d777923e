#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core_state/backend_records.h"
#include "core_state/core_matcher.h"
#include "progression/logic/calendar.h"
#include "progression/logic/catalogue.h"
#include "progression/logic/coin_counter.h"
#include "progression/logic/id_list.h"
#include "progression/systems/coins.h"
#include "rules/rule_members.h"
#include "world.h"

namespace velmora::testing {
namespace {

using progression::CoinCounter;

TEST(Coins, AFreshInstallHasTenCoinsAndTheDefaultCollections) {
    TempFolder folder("progression-fresh");
    World world(folder.path);
    world.frame();
    EXPECT_EQ(world.credit(), 10);
    EXPECT_EQ(world.prefs().getInt("Credit"), 10);
    EXPECT_EQ(world.core().ownedAvatars().value, "0,1,2,3");
    EXPECT_FALSE(world.prefs().hasKey("ownedAvatar"));
    EXPECT_EQ(world.core().ownedCardBack().ownedCardIndexes, "0,1");
    EXPECT_TRUE(world.core().isUnlockingCardBackAllowed());
    EXPECT_EQ(world.core().playerName().value, "Guest Player");
    EXPECT_TRUE(world.core().isMyProfilePublic());
    EXPECT_EQ(world.core().freeCoinPanelPrizeForRate().value, 300);
}

// A random match: both pay the fee, the winner takes 18; a friend match moves neither.
TEST(Coins, ARandomMatchEndsEighteenToNoneAndAFriendMatchChangesNothing) {
    for (const bool friendRoom : {false, true}) {
        TempFolder a("progression-match-a"), b("match-b");
        World winner(a.path), loser(b.path);
        for (World* world : {&winner, &loser}) {
            world->frame();
            world->core().isOnFriendGame(friendRoom);
            world->core().isPhotonOnlineGameStarting(true);
        }
        winner.startMatch(false, 1);
        loser.startMatch(false, 2);
        winner.endMatch(1, 30, 10);
        loser.endMatch(1, 30, 10);
        EXPECT_EQ(winner.credit(), friendRoom ? 10 : 18) << friendRoom;
        EXPECT_EQ(loser.credit(), friendRoom ? 10 : 0) << friendRoom;
        EXPECT_EQ(winner.prefs().getInt("TotalWinsAfterCoin"), friendRoom ? 0 : 1);
        EXPECT_EQ(loser.prefs().getInt("TotalGamesAfterCoin"), friendRoom ? 0 : 1);
    }
}

// Absent means never paid: the first offline win pays on 1 January too, and
// only once a day.
TEST(Coins, TheFirstOfflineWinOfEachDayPaysOnceAlsoOnTheFirstOfJanuary) {
    TempFolder folder("progression-first-win");
    World world(folder.path, localMoment(2027, 1, 1));
    world.frame();
    world.startMatch(true);
    world.endMatch(2, 40, 12);
    EXPECT_EQ(world.credit(), 28);
    EXPECT_EQ(world.prefs().getInt("FirstWinOfDay"), 1);
    world.startMatch(true);
    world.endMatch(2, 40, 12);
    EXPECT_EQ(world.credit(), 28);
    world.engine().calendar().advance(std::chrono::hours(24));
    world.startMatch(true);
    world.endMatch(2, 40, 12);
    EXPECT_EQ(world.credit(), 46);
}

// The opponent leaves and the table is reset in the same frame: the 18 coins and
// the win's record are kept.
TEST(Coins, AnOpponentWhoLeavesPaysAlsoWhenTheTableResetsInThatFrame) {
    TempFolder folder("progression-left");
    World world(folder.path);
    world.frame();
    world.startMatch(false, 1);
    world.core().createEntity().isOpponentLeftOnlineMatch(true);
    world.core().createEntity().isResetGameContext(true);
    world.frame(2);
    EXPECT_EQ(world.credit(), 28);
    EXPECT_EQ(world.prefs().getInt("TotalWinsAfterCoin"), 1);
    EXPECT_EQ(world.statisticsPushes, 1);
}

// A balance set outright (as the backend's merge does) is neither counted as a
// change nor lost; a restart keeps what was there.
TEST(Coins, NoCoinIsLostOrDoubledAcrossAnOutrightSetOrARestart) {
    TempFolder folder("progression-keep");
    {
        World world(folder.path);
        world.frame();
        world.core().isPhotonOnlineGameStarting(true);
        world.startMatch(false, 1);
        world.endMatch(1, 30, 0);
        EXPECT_EQ(world.credit(), 18);
        world.core().ReplaceCredit(500);
        world.frame();
        EXPECT_FALSE(world.core().hasCreditBeforeChange());
        EXPECT_EQ(world.prefs().getInt("Credit"), 500);
        world.core().createEntity().ReplaceIncreaseCredit(9);
        world.frame();
    }
    World restarted(folder.path);
    restarted.frame(3);
    EXPECT_EQ(restarted.credit(), 509);
    EXPECT_EQ(restarted.prefs().getInt("TotalWinsAfterCoin"), 1);
    EXPECT_EQ(restarted.prefs().getInt("TotalGamesAfterCoin"), 1);
}

// The coins for an opponent who left come ahead of the reset, whichever of the
// rules and progression is added to the tree first.
TEST(Coins, TheOpponentLeftCoinsComeFirstInTheResetInEitherOrder) {
    for (const bool rulesFirst : {true, false}) {
        HeadlessWorld world(
            TempFolder(rulesFirst ? "progression-order-rules" : "progression-order-progression"));
        engine::Engine& engine = world.engine();
        model::GameManager& manager = world.manager();
        progression::AchievementsService achievements;
        model::AllFeature::Builders builders;
        auto addRules = [&] {
            rules::addRuleMembers(builders, rules::RulesEnv{engine, manager, {}, {}, {}});
        };
        auto addProgression = [&] {
            progression::addProgressionMembers(builders, {engine, manager, achievements});
        };
        if (rulesFirst) {
            addRules();
            addProgression();
        } else {
            addProgression();
            addRules();
        }
        model::AllFeature tree(world.contexts(), world.services(), builders);
        auto& reset =
            dynamic_cast<ecs::Feature&>(tree.member(model::AllFeature::Member::ResetFeature));
        std::vector<std::string> names;
        std::function<void(const ecs::Feature&)> flatten = [&](const ecs::Feature& feature) {
            for (std::size_t i = 0; i < feature.size(); ++i) {
                const ecs::System& system = feature.at(i);
                if (const auto* inner = dynamic_cast<const ecs::Feature*>(&system)) {
                    flatten(*inner);
                } else {
                    names.emplace_back(system.name());
                }
            }
        };
        flatten(reset);
        ASSERT_GE(names.size(), 2U) << rulesFirst;
        EXPECT_EQ(names.front(), "IncreaseCreditWithOpponentLeftOnlineMatchtSystem") << rulesFirst;
        EXPECT_NE(std::find(names.begin(), names.end(), "ResetGameContextWithContextResetSystem"),
                  names.end())
            << rulesFirst;
    }
}

// The video requests still waiting, oldest first; each is an entity of its own.
std::vector<core_state::CoreEntity*> videoRequests(World& world) {
    std::vector<core_state::CoreEntity*> requests;
    for (auto* e : world.core().getGroup(core_state::CoreMatcher::PlayVideoAd).entities()) {
        requests.push_back(e);
    }
    std::sort(requests.begin(), requests.end(),
              [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
    return requests;
}

TEST(Coins, TheDailyVideosPayFiveTenFifteenThenRefuse) {
    TempFolder folder("progression-videos");
    World world(folder.path);
    world.frame();
    progression::CheckDailyCreditAvailableTimes(world.contexts(), world.engine());
    for (const int pays : {5, 10, 15}) {
        const int before = world.credit();
        progression::WatchVideoToEarnCredit(world.contexts());
        const auto requests = videoRequests(world);
        ASSERT_EQ(requests.size(), 1U);
        requests.front()->playVideoAd().RewardAction();
        requests.front()->destroy();
        world.frame();
        EXPECT_EQ(world.credit(), before + pays);
    }
    EXPECT_EQ(world.prefs().getString("DailyCreditAvailableTimes"), "130-3");
    progression::WatchVideoToEarnCredit(world.contexts());
    EXPECT_TRUE(videoRequests(world).empty());
    // Another day of the year gives three again; a damaged record counts as none.
    world.engine().calendar().advance(std::chrono::hours(24));
    progression::CheckDailyCreditAvailableTimes(world.contexts(), world.engine());
    EXPECT_EQ(world.core().dailyCreditAvailableTimes().RemainingTimes, 3);
    world.prefs().setString("DailyCreditAvailableTimes", "x-y");
    progression::CheckDailyCreditAvailableTimes(world.contexts(), world.engine());
    EXPECT_EQ(world.core().dailyCreditAvailableTimes().RemainingTimes, 3);
}

// The coin video asked for while another video request still waits (the result
// panel's double reward), and asked twice: each request is one of its own.
TEST(Coins, VideoRequestsCanWaitSideBySide) {
    TempFolder folder("progression-two-videos");
    World world(folder.path);
    world.frame();
    progression::CheckDailyCreditAvailableTimes(world.contexts(), world.engine());
    world.core().createEntity().AddPlayVideoAd([] {});
    EXPECT_NO_THROW(progression::WatchVideoToEarnCredit(world.contexts()));
    EXPECT_NO_THROW(progression::WatchVideoToEarnCredit(world.contexts()));
    world.frame();
    const auto requests = videoRequests(world);
    ASSERT_EQ(requests.size(), 3U);
    const int before = world.credit();
    requests.back()->playVideoAd().RewardAction();
    world.frame();
    EXPECT_EQ(world.credit(), before + 5);
}

// The counter never bites: whatever it is set to is back at 0 a pass later.
TEST(Abandon, TheCounterRestsAtNothing) {
    TempFolder folder("progression-abandon");
    {
        World world(folder.path);
        world.prefs().setInt("Abandon", 5);
        world.frame();
        EXPECT_EQ(world.core().abandon().value, 0);
        world.frame();
        EXPECT_EQ(world.prefs().getInt("Abandon", -1), 0);
        world.core().ReplaceOnlineRandomSeed(7);
        world.frame();
        EXPECT_EQ(world.prefs().getInt("Abandon", -1), 2);
        world.frame();
        EXPECT_EQ(world.prefs().getInt("Abandon", -1), 0);
        EXPECT_EQ(world.core().abandon().value, 0);
    }
}

// A Bluetooth match takes its fee whatever the balance.
TEST(Coins, TheFeeCanTakeTheBalanceBelowNothing) {
    TempFolder folder("progression-below");
    World world(folder.path);
    world.frame();
    world.core().ReplaceCredit(5);
    world.core().isBluetoothGame(true);
    world.core().isPhotonOnlineGameStarting(true);
    world.frame();
    EXPECT_EQ(world.credit(), -5);
    EXPECT_EQ(world.prefs().getInt("Credit"), -5);
}

// A count in progress ends on the true balance when the balance is then set outright.
TEST(CoinCounter, ABalanceSetOutrightDuringACountIsWhatTheLabelEndsOn) {
    CoinCounter counter;
    counter.onCredit(10, std::nullopt);
    EXPECT_EQ(counter.shown(), 10);
    counter.onCredit(28, 10);  // a win
    EXPECT_EQ(counter.shown(), 10);
    counter.frame(3.0F);
    counter.frame(1.0F / 60);
    EXPECT_TRUE(counter.counting());
    counter.onCredit(500, std::nullopt);  // the backend merge sets it
    for (int i = 0; i < 100; ++i) counter.frame(1.0F / 60);
    EXPECT_EQ(counter.shown(), 500);
}

TEST(CoinCounter, CountsInStepsAndEndsExactly) {
    struct Case {
        int from, to, frames;
    };
    for (const Case c : {Case{10, 0, 10}, Case{0, 63, 32}, Case{5, 23, 18}}) {
        CoinCounter counter;
        counter.onCredit(c.to, c.from);
        int frames = 0;
        if (c.to > c.from) counter.frame(CoinCounter::kGainPause - 0.01F);
        while (counter.counting() && frames < 200) {
            counter.frame(1.0F / 60);
            ++frames;
        }
        EXPECT_EQ(counter.shown(), c.to);
        EXPECT_EQ(frames, c.frames) << c.from << " to " << c.to;
    }
}

}  // namespace
}  // namespace velmora::testing
