/*
 * Runs the rules of reminders, card backs, achievements, avatars, profiles and the New-Year gift.
 * Tests that need state open a World on a temporary folder, change its core or game context, and
 * run frames so that the systems can react before the result is checked. Opening another World on
 * the same folder plays a restart, so whatever it knows must have been saved by the one before.
 * Helpers that need no state, such as the delay and id-list functions, are called directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core_state/backend_records.h"
#include "platform/engine/random.h"
#include "progression/logic/calendar.h"
#include "progression/logic/catalogue.h"
#include "progression/logic/id_list.h"
#include "progression/services.h"
#include "progression/systems/rewards.h"
#include "world.h"

namespace velmora::testing {
namespace {

// Delays are in seconds. The sleep reminder aims at the next 22:00: 21:59 gives 60, while 22:00
// itself gives a whole day, 86400, and not 0.
TEST(Reminders, DelaysFollowTheClock) {
    struct Case {
        int hour, minute, sleep, cardBack;
    };
    // The card-back reminder aims at 14:00, so 23:59 gives 14 hours and a minute. At 14:00 it aims
    // at 14:30 instead, 1800 seconds on; 14:30 gives 0, and 14:31 already counts to 14:00 of the
    // next day.
    for (const Case c : {Case{21, 59, 60, 16 * 3600 + 60}, Case{22, 0, 86400, 16 * 3600},
                         Case{23, 59, 22 * 3600 + 60, 14 * 3600 + 60}, Case{13, 0, 9 * 3600, 3600},
                         Case{14, 0, 8 * 3600, 1800}, Case{14, 30, 7 * 3600 + 1800, 0},
                         Case{14, 31, 7 * 3600 + 29 * 60, 23 * 3600 + 29 * 60},
                         Case{15, 0, 7 * 3600, 23 * 3600}}) {
        EXPECT_EQ(progression::beforeSleepDelay(c.hour, c.minute), c.sleep)
            << c.hour << ":" << c.minute;
        EXPECT_EQ(progression::cardBackDelay(c.hour, c.minute), c.cardBack)
            << c.hour << ":" << c.minute;
    }
}

// Every leaving sets the reminders afresh: a pause and then a quit leave one of
// each pending, a return leaves none.
TEST(Reminders, APauseThenAQuitLeavesEachReminderOnce) {
    TempFolder folder("progression-reminders");
    // At 13:00 both clock-bound reminders still lie ahead on the same day, 22:00 being 9 hours
    // away and 14:00 one hour.
    World world(folder.path, localMoment(2026, 5, 10, 13, 0));
    world.frame();
    world.lifeCycle.leave();
    world.lifeCycle.resume();
    EXPECT_TRUE(world.notifications.pending.empty());
    world.lifeCycle.leave();  // paused
    world.lifeCycle.leave();  // and quit
    // Two leavings in a row would give six entries if the second added to the first instead of
    // replacing it. The checks below also fix the order: sleep, the repeating one, card back.
    ASSERT_EQ(world.notifications.pending.size(), 3U);
    EXPECT_EQ(world.notifications.pending[0].delay, 9 * 3600);
    EXPECT_EQ(world.notifications.pending[1].repeat, 4);
    EXPECT_EQ(world.notifications.pending[2].delay, 3600);
    // Without the day's card back on offer, only the other two.
    world.core().isUnlockingCardBackAllowed(false);
    world.lifeCycle.leave();
    EXPECT_EQ(world.notifications.pending.size(), 2U);
    // The switch acts on the pending reminders at the next leaving, which clears the old ones and
    // sets none.
    world.core().isLocalNotificationAllowed(false);
    world.lifeCycle.leave();
    EXPECT_TRUE(world.notifications.pending.empty());
    // The setting reaches the preferences in a frame, stored as the text "False".
    world.frame();
    EXPECT_EQ(world.prefs().getString("LocalNotifAllowed"), "False");
}

TEST(CardBacks, OnlyAnOwnedCardBackCanBePicked) {
    TempFolder folder("progression-pick");
    World world(folder.path);
    world.frame();
    // Back 7 is not owned yet, so the pick is refused and the current back stays 0.
    EXPECT_FALSE(progression::selectCardBack(world.contexts(), 7));
    world.frame();
    EXPECT_EQ(world.core().currentCardBack().cardIndex, 0);
    // A back won by video joins the owned list in the next frame and also uses up the day's offer.
    world.core().ReplaceCardBackRewardedFromVideo(7);
    world.frame();
    EXPECT_EQ(world.core().ownedCardBack().ownedCardIndexes, "0,1,7");
    EXPECT_FALSE(world.core().isUnlockingCardBackAllowed());
    EXPECT_TRUE(progression::selectCardBack(world.contexts(), 7));
    world.frame();
    EXPECT_EQ(world.prefs().getInt("CurrentCardBack"), 7);
    // The backs of a fresh installation stay everyone's, even when a list from
    // the backend leaves them out; a video never draws them.
    world.core().ReplaceOwnedCardBack("7");
    world.frame();
    EXPECT_TRUE(progression::selectCardBack(world.contexts(), 1));
    world.frame();
    EXPECT_EQ(world.prefs().getInt("CurrentCardBack"), 1);
    engine::Random random;
    // A draw is random, so one good result proves little; 200 in a row make it very unlikely that
    // an owned back in the pool goes unseen.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(progression::rewardCardBack(world.contexts(), random));
        const int drawn = world.core().cardBackRewardedFromVideo().index;
        ASSERT_NE(drawn, 0);
        ASSERT_NE(drawn, 1);
        ASSERT_NE(drawn, 7);
    }
}

TEST(CardBacks, AWonCardBackIsComparedWholeAndTheDayIsRemembered) {
    TempFolder folder("progression-won");
    {
        World world(folder.path);
        world.frame();
        // The id 17 contains the digit 7, so a plain text search would take the new back for one
        // already owned and not add it.
        world.core().ReplaceOwnedCardBack("0,1,17");
        world.core().ReplaceCardBackRewardedFromVideo(7);
        world.frame(2);
        EXPECT_EQ(world.core().ownedCardBack().ownedCardIndexes, "0,1,17,7");
    }
    {
        // Opened with the same default date as the first, so the used-up offer must come from the
        // saved state.
        World sameDay(folder.path);
        sameDay.frame();
        EXPECT_FALSE(sameDay.core().isUnlockingCardBackAllowed());
        EXPECT_EQ(sameDay.core().ownedCardBack().ownedCardIndexes, "0,1,17,7");
    }
    // With a later date the offer is open again.
    World nextMonth(folder.path, localMoment(2026, 6, 10));
    nextMonth.frame();
    EXPECT_TRUE(nextMonth.core().isUnlockingCardBackAllowed());
}

// The collector counts distinct card backs, not the entries of the list.
TEST(Achievements, TheCollectorCountsDistinctCardBacks) {
    TempFolder folder("progression-collector");
    World world(folder.path);
    world.frame();
    std::string repeated = "0,1";
    // Makes 32 entries, more than the 25 the achievement asks for, but only two different ids.
    for (int i = 0; i < 30; ++i) repeated += ",1";
    world.core().ReplaceOwnedCardBack(repeated);
    world.frame();
    EXPECT_FALSE(world.achievements.isEarned(18));
    std::string distinct = "0";
    // Ids 0 to 24 are exactly 25 distinct ones.
    for (int id = 1; id < 25; ++id) distinct += "," + std::to_string(id);
    world.core().ReplaceOwnedCardBack(distinct);
    world.frame();
    EXPECT_TRUE(world.achievements.isEarned(18));
}

// Each achievement by its rule, and not by a near miss; announced once, kept
// over a restart, with its avatar.
TEST(Achievements, OneTableEarnsEachByItsRuleAndNotByANearMiss) {
    // The near miss runs first and in the same world as the earning step, so it must neither earn
    // the achievement nor spoil the conditions for earning it afterwards.
    struct Case {
        int id;
        std::function<void(World&)> nearMiss;
        std::function<void(World&)> earn;
        std::string version = "1.0.0";
    };
    // The local player wins `mine` to `theirs`; offline the local seat is 2.
    auto won = [](int mine, int theirs, bool offline = false) {
        return [=](World& w) {
            const int seat = offline ? 2 : 1;
            w.startMatch(offline, seat);
            // The scores are passed in seat order, not as mine and theirs: won(30, 10, true) puts
            // the player in seat 2 and becomes endMatch(2, 10, 30).
            w.endMatch(seat, seat == 1 ? mine : theirs, seat == 1 ? theirs : mine);
        };
    };
    auto counter = [](auto set) {
        return [set](World& w) {
            w.startMatch(false, 1);
            set(w);
            // The counter has to be seen in a frame of its own before the game context is reset
            // below.
            w.frame();
            // Clears the match, so that a near miss's counter is not still standing when the
            // earning step runs.
            w.core().createEntity().isResetGameContext(true);
            w.frame();
        };
    };
    auto login = [](int hour, int minute) {
        return [=](World& w) {
            // The clock is set before the login entity is made, because the rule goes by the hour
            // at which the login is handled.
            w.engine().calendar().set(localMoment(2026, 5, 10, hour, minute));
            w.core().createEntity().isPlayfabAuthenticate(true);
            w.frame();
        };
    };
    auto board = [](int position) {
        return [=](World& w) {
            auto result = std::make_shared<core_state::GetLeaderboardAroundPlayerResult>();
            // Only the last value, the position, varies between the cases; the other fields are
            // filler.
            result->Leaderboard.push_back({std::nullopt, "me", 3, position});
            w.core().ReplaceMyWinsLeaderboard(result);
            w.frame();
        };
    };
    auto wins = [](int count) {
        return [=](World& w) {
            w.core().ReplaceMyWins(count);
            w.frame();
        };
    };
    // Where a rule has a threshold the near miss lies one step outside it: 4 wins against 5, a
    // login at 5:00 against 4:59, position 101 against 100. Others differ in kind, as in case 1,
    // where the same score is won offline instead of online.
    const std::vector<Case> cases = {
        {1, won(30, 10, true), won(30, 10)},
        {2, won(30, 1), won(30, 0)},
        {3, won(44, 0), won(45, 0)},
        {4, wins(4), wins(5)},
        {5, wins(24), wins(25)},
        {6, wins(99), wins(100)},
        {7, wins(499), wins(500)},
        {8, wins(999), wins(1000)},
        {9,
         [](World& w) {
             w.core().ReplaceCurrentAvatar(99);
             w.frame();
         },
         [](World& w) {
             w.core().ReplaceCurrentAvatar(100);
             w.frame();
         }},
        {10, counter([](World& w) { w.game().ReplacePlayer2Soors(1); }),
         counter([](World& w) { w.game().ReplacePlayer1Soors(1); })},
        {11, counter([](World& w) {
             // The counter goes from 4 to 6 without a frame in which it is 5. As this must not
             // earn, the rule is exactly 5 and not 5 or more.
             w.game().ReplacePlayer1Soors(4);
             w.frame();
             w.game().ReplacePlayer1Soors(6);
         }),
         counter([](World& w) { w.game().ReplacePlayer1Soors(5); })},
        {12, counter([](World& w) { w.game().ReplacePlayer1Jacks(3); }),
         counter([](World& w) { w.game().ReplacePlayer1Jacks(4); })},
        {13, counter([](World& w) { w.game().ReplaceDahLoo(2); }),
         counter([](World& w) { w.game().ReplaceDahLoo(1); })},
        {14, counter([](World& w) { w.game().ReplaceDoLoo(2); }),
         counter([](World& w) { w.game().ReplaceDoLoo(1); })},
        {15,
         [](World& w) {
             w.startMatch(false, 1);
             w.game().ReplaceDahLoo(1);
             w.game().ReplaceDoLoo(2);
             w.endMatch(2, 10, 30);
         },
         [](World& w) {
             // The local player, in seat 1, loses this match as well, so winning is not part of
             // the rule. Here DahLoo and DoLoo both hold 1, where the near miss has 2 in one of
             // them.
             w.startMatch(false, 1);
             w.game().ReplaceDahLoo(1);
             w.game().ReplaceDoLoo(1);
             w.endMatch(2, 20, 30);
         }},
        // A card back or an avatar gained otherwise than by a video, the New-Year
        // gift without its event: none of them is the video's or the event's.
        // The first version's two: a login of another version is their near
        // miss, tested on its own below.
        {16, [](World&) {}, login(12, 0), "0.1.0"},
        {21, [](World&) {}, login(12, 0), "0.1.0"},
        {17,
         [](World& w) {
             w.core().ReplaceOwnedCardBack("0,1,5");
             w.frame();
         },
         [](World& w) {
             w.core().ReplaceCardBackRewardedFromVideo(6);
             w.frame();
         }},
        {18,
         [](World& w) {
             // Ids 0 to 23 make 24 distinct backs, one short; the two repeats must not fill the
             // gap.
             std::string owned = "0";
             for (int id = 1; id < 24; ++id) owned += "," + std::to_string(id);
             w.core().ReplaceOwnedCardBack(owned + ",1,2");  // 26 ids, 24 of them distinct
             w.frame();
         },
         [](World& w) {
             std::string owned = "0";
             for (int id = 1; id < 25; ++id) owned += "," + std::to_string(id);
             w.core().ReplaceOwnedCardBack(owned);
             w.frame();
         }},
        {19, counter([](World& w) { w.game().ReplacePlayer1Clubs(12); }),
         counter([](World& w) { w.game().ReplacePlayer1Clubs(13); })},
        {20, won(23, 21), won(23, 22, true)},
        {22, login(5, 0), login(4, 59)},
        {23, login(9, 0), login(8, 59)},
        {24,
         [](World& w) {
             w.core().ReplaceOwnedAvatars("0,1,2,3,4");
             w.frame();
         },
         [](World& w) {
             w.core().ReplaceObtainedAvatarsFromVideo("110");
             w.frame();
         }},
        {25,
         [](World& w) {
             // Setting a name is not enough in itself: this one leaves the achievement unearned,
             // while "Ali 2" earns it.
             w.core().ReplacePlayerName("Guest Player");
             w.frame();
         },
         [](World& w) {
             w.core().ReplacePlayerName("Ali 2");
             w.frame();
         }},
        {27,
         [](World& w) {
             // Being set for a friend game does not count until both friends are in the room.
             w.core().isOnFriendGame(true);
             w.frame();
         },
         [](World& w) {
             w.core().createEntity().isBothFriendsInRoom(true);
             w.frame();
         }},
        {29, board(101), board(100)},
        {30, board(21), board(20)},
        {31,
         [](World& w) {
             w.core().createEntity().isGiveNowruz99Loot(true);
             w.frame(2);
         },
         [](World& w) {
             w.core().isEnteredOnNowruz99(true);
             w.frame();
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder("progression-ach-" + std::to_string(c.id));
        {
            World world(folder.path, localMoment(2026, 5, 10), c.version);
            std::vector<std::pair<int, bool>> told;
            // Set before the first frame, so that nothing told in the course of the test is
            // missed.
            world.achievements.setListener(
                [&told](int id, bool announce) { told.emplace_back(id, announce); });
            world.frame();
            c.nearMiss(world);
            EXPECT_FALSE(world.achievements.isEarned(c.id)) << "near miss earned " << c.id;
            c.earn(world);
            EXPECT_TRUE(world.achievements.isEarned(c.id)) << "not earned " << c.id;
            // Repeats the earning step; the count below then shows whether it was announced a
            // second time.
            c.earn(world);
            int announced = 0;
            // One step can earn other achievements along the way, so only announcements of this
            // case's id are counted.
            for (const auto& [id, announce] : told) announced += id == c.id && announce ? 1 : 0;
            // Achievement 9 is the exception, earned without an announcement.
            EXPECT_EQ(announced, c.id == 9 ? 0 : 1) << c.id;
            const progression::Achievement* entry = progression::achievement(c.id);
            ASSERT_NE(entry, nullptr);
            // An avatar of 0 marks an achievement that brings none.
            if (entry->avatar != 0) {
                EXPECT_TRUE(
                    progression::hasId(world.core().ownedAvatars().value, ',', entry->avatar))
                    << c.id;
            }
        }
        World restarted(folder.path, localMoment(2026, 5, 10), c.version);
        std::vector<std::pair<int, bool>> told;
        restarted.achievements.setListener(
            [&told](int id, bool announce) { told.emplace_back(id, announce); });
        restarted.frame();
        EXPECT_TRUE(restarted.achievements.isEarned(c.id)) << "lost over a restart " << c.id;
        // After a restart the listener may hear of earned achievements again, but not as something
        // to announce.
        for (const auto& [id, announce] : told) EXPECT_FALSE(announce) << id;
        // Earned tiles come first.
        const std::vector<int> order = restarted.achievements.sortedIds();
        // Walks the list up to this achievement; everything met on the way must be earned too, or
        // an unearned tile stands too early.
        for (int id : order) {
            if (id == c.id) break;
            EXPECT_TRUE(restarted.achievements.isEarned(id)) << id << " before " << c.id;
        }
    }
}

// The seat-2 member of each twin: a search the computer answered puts the local
// player in seat 2 whatever Self held before, so only seat 2's counter counts;
// offline, only the clubs do.
TEST(Achievements, TheSecondSeatsTwinsCountWhenTheComputerIsTheOpponent) {
    struct Case {
        int id;
        // Sets the counter of one seat to its earning value; the flag picks seat 2 instead of seat
        // 1.
        std::function<void(model::GameContext&, bool seatTwo)> reach;
    };
    const std::vector<Case> cases = {
        {10, [](model::GameContext& g,
                bool two) { two ? g.ReplacePlayer2Soors(1) : g.ReplacePlayer1Soors(1); }},
        {11, [](model::GameContext& g,
                bool two) { two ? g.ReplacePlayer2Soors(5) : g.ReplacePlayer1Soors(5); }},
        {12, [](model::GameContext& g,
                bool two) { two ? g.ReplacePlayer2Jacks(4) : g.ReplacePlayer1Jacks(4); }},
        {19, [](model::GameContext& g,
                bool two) { two ? g.ReplacePlayer2Clubs(13) : g.ReplacePlayer1Clubs(13); }},
    };
    for (const Case& c : cases) {
        TempFolder folder("progression-twins-" + std::to_string(c.id));
        {
            World world(folder.path);
            world.frame();
            world.core().ReplaceSelf(1);  // from an earlier relay match
            // The match has to move the local player to seat 2 by itself. If the old seat 1 stayed
            // in force, the computer's counter below would earn the achievement.
            world.game().isVsBotGame(true);
            world.game().isGameStart(true);
            world.frame();
            c.reach(world.game(), false);  // the computer's seat
            world.frame();
            EXPECT_FALSE(world.achievements.isEarned(c.id)) << c.id;
            c.reach(world.game(), true);
            world.frame();
            EXPECT_TRUE(world.achievements.isEarned(c.id)) << c.id;
        }
        World restarted(folder.path);
        restarted.frame();
        EXPECT_TRUE(restarted.achievements.isEarned(c.id)) << "lost over a restart " << c.id;

        TempFolder offlineFolder("progression-twins-offline-" + std::to_string(c.id));
        World offline(offlineFolder.path);
        offline.frame();
        // A separate folder and world, so that what was earned above cannot show through in the
        // offline check.
        offline.startMatch(true);
        c.reach(offline.game(), true);
        offline.frame();
        EXPECT_EQ(offline.achievements.isEarned(c.id), c.id == 19) << c.id;
    }
}

// The two achievements of the first version, with their avatars, only there.
TEST(Achievements, TheFirstVersionsAchievementsNeedThatVersion) {
    for (const char* version : {"1.0.0", "0.1.0"}) {
        TempFolder folder(std::string("progression-version-") + version);
        World world(folder.path, localMoment(2026, 5, 10, 12, 0), version);
        world.frame();
        // The login is the same for both versions, so only the version string can make the
        // difference.
        world.core().createEntity().isPlayfabAuthenticate(true);
        world.frame();
        const bool first = std::string(version) == "0.1.0";
        EXPECT_EQ(world.achievements.isEarned(16), first) << version;
        EXPECT_EQ(world.achievements.isEarned(21), first) << version;
        // Avatars 104 and 105 come with these two achievements and must be missing in the other
        // version.
        EXPECT_EQ(progression::hasId(world.core().ownedAvatars().value, ',', 104), first);
        EXPECT_EQ(progression::hasId(world.core().ownedAvatars().value, ',', 105), first);
    }
}

TEST(Avatars, OwnershipByPlaceWinsUnlockOrdinaryTilesOnly) {
    progression::AvatarService avatars;
    // Before any refresh the service already counts 3 as owned but not 4.
    EXPECT_TRUE(avatars.isOwned(3));
    EXPECT_FALSE(avatars.isOwned(4));
    // The first list is parted by commas, the second, of avatars won by video, by dashes. The
    // entry "bad" is skipped, and 115 after it still counts.
    avatars.refresh("0,1,2,3,104,9001,2299", "110-bad-115");
    EXPECT_TRUE(avatars.isOwned(104));
    EXPECT_TRUE(avatars.isOwned(9001));
    EXPECT_FALSE(avatars.isOwned(9000));
    EXPECT_TRUE(avatars.isOwned(100));  // 2299 marks position 100
    EXPECT_TRUE(avatars.isOwned(110));
    EXPECT_TRUE(avatars.isOwned(115));
    EXPECT_FALSE(avatars.isOwned(111));
    int ids = 0;
    for (const model::AvatarItem& tile : avatars.AvatarList()) {
        if (tile.id >= 4 && tile.id <= 99) {
            // The price in wins rises by five a tile: id 4 needs 5, id 5 needs 10 and id 99 needs
            // 480.
            EXPECT_EQ(tile.unlockRequirement, 5 * (tile.id - 3));
        }
        ++ids;
    }
    EXPECT_EQ(ids, 126);
}

TEST(Avatars, WinsUnlockEachReachedTileOnceAndRatingGivesItsAvatar) {
    TempFolder folder("progression-wins");
    World world(folder.path);
    world.frame();
    world.core().ReplaceMyWins(10);
    world.frame();
    // Ten wins reach the tiles priced 5 and 10, which are ids 4 and 5, on top of the four of a new
    // player.
    EXPECT_EQ(world.core().ownedAvatars().value, "0,1,2,3,4,5");
    // Far above the dearest ordinary tile, so every one up to 99 must open, while the special ids
    // checked below must not.
    world.core().ReplaceMyWins(10000);
    world.frame();
    const std::string owned = world.core().ownedAvatars().value;
    EXPECT_TRUE(progression::hasId(owned, ',', 99));
    for (int never : {100, 101, 106, 120, 9000, 10001}) {
        EXPECT_FALSE(progression::hasId(owned, ',', never)) << never;
    }
    // Equal counts mean no id was added twice, although 4 and 5 were reached in both rounds.
    EXPECT_EQ(progression::parseIds(owned, ',').size(), progression::distinctIds(owned, ','));
    const int pushes = world.userDataPushes;  // the thousand-wins achievement gave avatar 102
    world.core().createEntity().isRateFreeCoin(true);
    world.frame(2);
    EXPECT_TRUE(progression::hasId(world.core().ownedAvatars().value, ',', 100));
    // The one new avatar costs a single push of user data, not one for each frame.
    EXPECT_EQ(world.userDataPushes, pushes + 1);
    EXPECT_EQ(world.credit(), 10);  // rating pays no coins
    EXPECT_EQ(world.prefs().getInt("rewardedFromRate"), 1);
}

// The chosen avatar is kept as the text of its id; a number kept by an older
// version still reads.
TEST(Avatars, TheChosenAvatarIsKeptAsTextAndAnOlderNumberStillReads) {
    TempFolder folder("progression-current-avatar");
    {
        World world(folder.path);
        world.frame();
        // Avatar 4 is not owned yet, so the choice is refused and nothing changes.
        EXPECT_FALSE(progression::selectAvatar(world.contexts(), world.avatars, 4));
        EXPECT_TRUE(progression::selectAvatar(world.contexts(), world.avatars, 3));
        world.frame();
        EXPECT_EQ(world.prefs().getString("currentAvatar"), "3");
    }
    {
        World world(folder.path);
        world.frame();
        EXPECT_EQ(world.core().currentAvatar().id, 3);
        // Puts a number under the key that held text, the older form; the next World has to read
        // it as avatar 2.
        world.prefs().setInt("currentAvatar", 2);
    }
    World world(folder.path);
    world.frame();
    EXPECT_EQ(world.core().currentAvatar().id, 2);
}

// An earlier opponent's handles, province and wins do not show as the bot's.
TEST(Profile, TheBotShowsNothingOfAnEarlierOpponent) {
    TempFolder folder("progression-opponent");
    World world(folder.path);
    world.frame();
    // Leaves traces of an earlier opponent in the core context, which starting the offline match
    // has to clear.
    world.core().ReplaceOpponentInstagram("earlier");
    world.core().ReplaceOpponentTelegram("earlier");
    world.core().ReplaceOpponentState(core_state::StatesEnum::Ilam);
    world.core().ReplaceOpponentWins(3);
    world.startMatch(true);
    EXPECT_FALSE(world.core().hasOpponentInstagram());
    EXPECT_FALSE(world.core().hasOpponentTelegram());
    EXPECT_FALSE(world.core().hasOpponentState());
    EXPECT_FALSE(world.core().hasOpponentWins());
    // In this flag true stands for a closed profile, the sense in which the pages test below sets
    // it, so the bot's pages stay shut.
    EXPECT_TRUE(world.core().isOpponentProfilePublic());
}

TEST(Profile, PagesAreOneEncodedSegmentOnAFixedHost) {
    struct Case {
        const char* handle;
        std::optional<std::string> instagram;
    };
    // A leading @ is dropped and the rest is percent-encoded, so a slash becomes %2F and cannot
    // begin a new path segment. A handle of two dots gives no page, as a URL would resolve it to
    // the parent path; blank and empty handles give none either.
    for (const Case& c : std::vector<Case>{
             {"@ali.r_2", "https://www.instagram.com/ali.r_2"},
             {"evil.com/x?y#z", "https://www.instagram.com/evil.com%2Fx%3Fy%23z"},
             {"a b", "https://www.instagram.com/a%20b"},
             {"..", std::nullopt},
             {"  ", std::nullopt},
             {"", std::nullopt},
         }) {
        EXPECT_EQ(progression::instagramPage(c.handle), c.instagram) << c.handle;
    }
    EXPECT_EQ(progression::telegramPage("@me"), "https://t.me/me");
}

TEST(Profile, AClosedProfileOpensNothingAndARunningMatchOnlyWarns) {
    TempFolder folder("progression-pages");
    World world(folder.path);
    world.frame();
    std::vector<std::string> opened;
    std::vector<progression::ProfileService::Notice> notices;
    progression::ProfileService profile(
        world.contexts(), [&opened](const std::string& url) { opened.push_back(url); });
    profile.setNoticeHandler([&notices](auto notice) { notices.push_back(notice); });
    world.core().ReplaceOpponentInstagram("friend");
    world.core().isOpponentProfilePublic(true);  // closed
    profile.OpenOpInstagram();
    EXPECT_TRUE(opened.empty());
    world.core().isOpponentProfilePublic(false);
    // The profile is open now, so it is the running match alone that holds the page back.
    world.game().isGameStart(true);
    profile.OpenOpInstagram();
    EXPECT_TRUE(opened.empty());
    world.game().isGameStart(false);
    profile.OpenOpInstagram();
    // No Telegram handle was ever set for this opponent, which gives the NotFilled notice and
    // opens nothing.
    profile.OpenOpTelegram();
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.instagram.com/friend"});
    // Four calls give three notices: the one that opened the page gave none.
    ASSERT_EQ(notices.size(), 3U);
    EXPECT_EQ(notices[1], progression::ProfileService::Notice::MatchRunning);
    EXPECT_EQ(notices[2], progression::ProfileService::Notice::NotFilled);
}

TEST(Profile, TheExchangeSendsWhatThePlayerHas) {
    TempFolder folder("progression-exchange");
    World world(folder.path);
    world.frame();
    // A new seed sets off the exchange. This fresh player has no Telegram handle, province or wins
    // to send, so only 8, 9 and 13 go out.
    world.core().ReplaceOnlineRandomSeed(5);
    world.frame();
    std::vector<int> opcodes;
    for (const auto& [opcode, text] : world.peer.sent) opcodes.push_back(opcode);
    EXPECT_EQ(opcodes, (std::vector<int>{8, 9, 13}));
    // Drops the first exchange, so that the comparison at the end sees the second one alone.
    world.peer.sent.clear();
    // The province is chosen by number but kept and sent by name: 12 comes out as "Ilam".
    world.core().ReplaceStateClicked(12);
    world.core().ReplaceMyTelegram("me");
    world.core().ReplaceMyWins(2);
    world.core().isMyProfilePublic(false);
    world.frame();
    EXPECT_EQ(world.prefs().getString("StateId"), "Ilam");
    EXPECT_EQ(world.prefs().getString("PublicProfile"), "False");
    // The seed has to differ from the 5 used before, so that a second exchange begins.
    world.core().ReplaceOnlineRandomSeed(6);
    world.frame();
    // The lists are compared in order, so the sequence of sending is fixed as well: 12 goes out
    // after 13.
    EXPECT_EQ(world.peer.sent,
              (std::vector<std::pair<int, std::string>>{
                  {8, "0"}, {9, "0"}, {10, "me"}, {13, "False"}, {12, "Ilam"}, {14, "2"}}));
}

TEST(Lists, ABadIdIsSkippedAndTheRestKept) {
    // Both the empty entry between the commas and the "x" are left out, without ending the parse.
    EXPECT_EQ(progression::parseIds("0,1,,x,7", ','), (std::vector<int>{0, 1, 7}));
    EXPECT_TRUE(progression::hasId("0,1,17", ',', 17));
    // Ids are compared whole: the 7 inside 17 does not count.
    EXPECT_FALSE(progression::hasId("0,1,17", ',', 7));
    EXPECT_EQ(progression::distinctIds("1,1,2", ','), 2U);
}

TEST(NewYear, TheLootIsGivenOnceAndKept) {
    TempFolder folder("progression-nowruz");
    {
        World world(folder.path);
        world.frame();
        // One gift avatar and one gift card back are owned beforehand, so the gift may add only
        // those missing.
        world.core().ReplaceOwnedAvatars("0,1,2,3,9000");
        world.core().ReplaceOwnedCardBack("0,1,9001");
        world.core().createEntity().isGiveNowruz99Loot(true);
        world.frame(2);
        EXPECT_EQ(world.core().ownedAvatars().value, "0,1,2,3,9000,9001,9002");
        // The missing backs go to the end of the list, so 9000 comes after the 9001 that was there
        // already.
        EXPECT_EQ(world.core().ownedCardBack().ownedCardIndexes, "0,1,9001,9000,9002");
        // A second gift must leave the list as it is.
        world.core().createEntity().isGiveNowruz99Loot(true);
        world.frame(2);
        EXPECT_EQ(world.core().ownedAvatars().value, "0,1,2,3,9000,9001,9002");
    }
    World restarted(folder.path);
    restarted.frame();
    // The flag that the gift was received has to be saved along with the items.
    EXPECT_TRUE(restarted.core().isRecievedNowruz99Prizes());
    EXPECT_EQ(restarted.core().ownedCardBack().ownedCardIndexes, "0,1,9001,9000,9002");
}

}  // namespace
}  // namespace velmora::testing
