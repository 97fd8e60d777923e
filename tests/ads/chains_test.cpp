/*
 * Drives the ad services in a headless game where chosen units fail to load, and checks which ad
 * is picked, when a reward is paid, how often a unit reloads and what gets logged. A test builds
 * an AdsWorld with the ids that are to fail, lets the loads settle, asks for a video or a
 * full-screen ad, then watches it to the end or closes it early. The services share one screen and
 * one waiting reward, so an ad left open blocks the next and a second request replaces the reward
 * of the first. The last tests cover the reward draws and the reading of the ad settings.
 */
#include <gtest/gtest.h>

#include "ads/reward_draws.h"
#include "ads_world.h"
#include "core_state/core_context.h"
#include "platform/engine/settings.h"

namespace velmora::testing {
namespace {

// Loads settle: the rewarded video asks 2 s after start, the rest at once.
constexpr double kSettle = 3.0;

// One row of the pick table: the units that cannot load and the unit each chain then has to fall
// back to. An empty expected text means that no ad may appear.
struct ChainCase {
    const char* name;
    std::vector<std::string> failing;  // by the settings' field they name
    const char* rewardedShows;         // the unit the rewarded chain shows, or ""
    const char* fullScreenShows;       // the unit the full-screen chain shows, or ""
};

// Read from top to bottom, the rows take away the ready units one after another, which lays bare
// the order of both chains. The rewarded interstitial is in both: second choice for a video, and
// second choice for a full-screen ad, ahead of the app-open unit.
TEST(AdChains, ThePickFollowsWhichUnitsAreReadyInBothChains) {
    // AdsWorld builds its services from default settings too, so the ids read from this object are
    // the ones the world loads.
    const engine::AdSettings u;
    const std::vector<ChainCase> cases = {
        {"all ready", {}, "house-google-rewarded", "house-interstitial"},
        {"no rewarded video",
         {u.rewardedGoogle},
         "house-google-rewarded-interstitial",
         "house-interstitial"},
        {"first network's rewarded units empty",
         {u.rewardedGoogle, u.rewardedInterstitialGoogle},
         "5f0c1a2b3c4d5e6f70819201",
         "house-interstitial"},
        {"no interstitial",
         {u.interstitial},
         "house-google-rewarded",
         "house-google-rewarded-interstitial"},
        {"only app-open and the second network",
         {u.interstitial, u.rewardedInterstitialGoogle, u.rewardedGoogle},
         "5f0c1a2b3c4d5e6f70819201",
         "house-google-app-open"},
        {"only the second network",
         {u.interstitial, u.rewardedInterstitialGoogle, u.rewardedGoogle, u.appOpenGoogle},
         "5f0c1a2b3c4d5e6f70819201",
         "5f0c1a2b3c4d5e6f70819202"},
        {"nothing anywhere",
         {u.interstitial, u.rewardedInterstitialGoogle, u.rewardedGoogle, u.appOpenGoogle,
          u.tapsellRewardedZone, u.tapsellInterstitialZone},
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and a new world for each row, so an ad loaded for one row cannot be shown
        // in the next.
        TempFolder folder("ads-chains");
        AdsWorld world(folder.path, c.failing);
        world.wait(kSettle);
        world.requestVideo([] {});
        EXPECT_EQ(world.showingUnit().value_or(""), c.rewardedShows);
        // The screen has to be free before the second chain is asked, because an ad cannot open
        // over another.
        world.closeAtOnce();
        // In spite of its name, ShowBannerAd starts the full-screen chain.
        world.handler().ShowBannerAd(0.0F);
        world.wait(0.5);  // the app-open ad shows 0.2 s after it is picked
        EXPECT_EQ(world.showingUnit().value_or(""), c.fullScreenShows);
    }
}

// Three kinds of showing follow one another in a single world, so a reward left over from one
// would turn up in the count of a later one.
TEST(AdChains, AVideoWatchedToTheEndPaysOnceAndOneClosedEarlyPaysNothing) {
    TempFolder folder("ads-pays-once");
    // Only the rewarded interstitial can serve a plain full-screen request.
    const engine::AdSettings u;
    // With these two failing, the rewarded interstitial comes first for full-screen requests,
    // while the plain rewarded video still serves the video requests.
    AdsWorld world(folder.path, {u.interstitial, u.appOpenGoogle});
    world.wait(kSettle);
    int paid = 0;

    world.requestVideo([&paid] { ++paid; });
    world.closeAtOnce();
    world.wait(2.0);
    EXPECT_EQ(paid, 0) << "closed before the end of its countdown";
    // Its reward is spent: a full-screen ad watched later does not pay it.
    world.wait(kSettle);
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    // Makes sure that the ad on screen is of a kind that can pay. With another unit here, the zero
    // below would prove nothing about the spent reward.
    ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedInterstitialGoogle);
    world.watchToEnd();
    EXPECT_EQ(paid, 0);

    world.wait(kSettle);
    world.requestVideo([&paid] { ++paid; });
    // Stops 0.1 s after the countdown, inside the one-second delay of the payment, with the ad
    // still open. The watchToEnd below then waits long enough for the payment to arrive.
    world.wait(ads::HouseAdNetwork::kVideoSeconds + 0.1);
    EXPECT_EQ(paid, 0) << "the first network pays a second after the reward";
    world.watchToEnd();
    EXPECT_EQ(paid, 1);
    // Counts showings watched to the end, paid or not: the video closed early adds nothing, the
    // full-screen ad makes 1 and this video makes 2.
    EXPECT_EQ(world.engine().preferences().getInt("VideoWatched"), 2);

    // A plain full-screen ad served by the rewarded interstitial and watched
    // to its end pays no earlier reward again.
    world.wait(kSettle);
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedInterstitialGoogle);
    world.watchToEnd();
    EXPECT_EQ(paid, 1);
    // The unpaid showing counts as well, so the number goes from 2 to 3 while `paid` stays at 1.
    EXPECT_EQ(world.engine().preferences().getInt("VideoWatched"), 3);
}

// The reward is read when the ad pays: a second request made while the first
// one's video is on screen replaces its action, and the action is paid once.
TEST(AdChains, ASecondRequestWhileAVideoIsOnScreenReplacesTheFirstsReward) {
    TempFolder folder("ads-replaced");
    const engine::AdSettings u;
    AdsWorld world(folder.path, {u.interstitial, u.appOpenGoogle});
    world.wait(kSettle);
    int first = 0;
    int second = 0;
    world.handler().ShowVideoAd([&first] { ++first; });
    // This request fails to open but still takes over the waiting reward, so the video already on
    // screen pays `second` and `first` is lost.
    world.handler().ShowVideoAd([&second] { ++second; });  // cannot open over the first
    world.frame(2);
    ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedGoogle);
    world.watchToEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    world.wait(kSettle);
    // Another showing that could pay: `second` would reach 2 if the payment had not used up the
    // action.
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedInterstitialGoogle);
    world.watchToEnd();
    EXPECT_EQ(second, 1) << "paid once";
}

TEST(AdChains, WithEveryLoadFailingNothingIsPaidAndRetriesStayInBudget) {
    TempFolder folder("ads-offline");
    const engine::AdSettings u;
    // No unit is named as failing, so the missing connection alone stops the loads. That is why
    // the same units can fill later, once the world is online.
    AdsWorld world(folder.path, {}, /*online=*/false);
    int paid = 0;
    world.wait(40.0);
    // The counts are exact. The interstitial and the two units of the second network make one
    // first load and ten retries, which gives 11. The rewarded units have made 6 by now and are
    // resting.
    EXPECT_EQ(world.network().loads(u.rewardedGoogle), 6);
    EXPECT_EQ(world.network().loads(u.rewardedInterstitialGoogle), 6);
    EXPECT_EQ(world.network().loads(u.interstitial), 11);
    EXPECT_EQ(world.network().loads(u.appOpenGoogle), 9);
    EXPECT_EQ(world.network().loads(u.tapsellRewardedZone), 11);
    EXPECT_EQ(world.network().loads(u.tapsellInterstitialZone), 11);

    world.handler().ShowVideoAd([&paid] { ++paid; });
    EXPECT_TRUE(world.core().isNoInternet()) << "offline: the no-internet notice";
    world.frame(2);
    EXPECT_FALSE(world.showingUnit());

    // After the rest a rewarded unit loads again; online, it fills.
    world.core().isInternetAvailable(true);
    world.wait(50.0);
    // One load more than the 6 made offline. It filled, so the unit asked for no other.
    EXPECT_EQ(world.network().loads(u.rewardedGoogle), 7);
    world.requestVideo([&paid] { ++paid; });
    EXPECT_EQ(world.showingUnit().value_or(""), u.rewardedGoogle);
    world.watchToEnd();
    // The refused request and this one raise the same counter, so a 1 also shows that the reward
    // of the refused request was not paid on top.
    EXPECT_EQ(paid, 1);
}

// The phone learns that it is online a moment after the units start: the units
// that retry at once still fill, since a load waits for a connection a while.
TEST(AdChains, UnitsStartedBeforeTheConnectionIsKnownStillFill) {
    TempFolder folder("ads-late-online");
    AdsWorld world(folder.path, {}, /*online=*/false);
    world.wait(0.2);
    world.core().isInternetAvailable(true);
    world.wait(kSettle);
    auto& manager = world.handler().Manager();
    EXPECT_TRUE(manager.Admob.InterstitialReady());
    EXPECT_TRUE(manager.AppOpen.IsAdAvailable());
    EXPECT_TRUE(manager.Tapsell.InterstitialReady());
    EXPECT_TRUE(manager.Tapsell.RewardedVideoReady());
    EXPECT_TRUE(manager.VideoReady());
}

// A budget outside the range falls back to 10, and the first load is not part of it: 0 and 25 both
// give 1 + 10 = 11 loads, while 3 gives 1 + 3 = 4.
TEST(AdChains, TheRetryBudgetIsTenUnlessSetFromOneToTen) {
    const engine::AdSettings u;
    for (const auto& [set, loads] : {std::pair{0, 11}, std::pair{25, 11}, std::pair{3, 4}}) {
        SCOPED_TRACE(set);
        TempFolder folder("ads-budget");
        // The world is online and only these two units fail, one from each network, so both are
        // seen to follow the same budget.
        AdsWorld world(folder.path, {u.interstitial, u.tapsellRewardedZone}, true, set);
        world.wait(1.0);
        EXPECT_EQ(world.handler().Manager().IterationTimes, set == 3 ? 3 : 10);
        EXPECT_EQ(world.network().loads(u.interstitial), loads);
        EXPECT_EQ(world.network().loads(u.tapsellRewardedZone), loads);
    }
}

// Only the three units that can serve a video fail. The interstitials stay ready, yet they must
// not stand in for a video, and since the phone is online the player gets a toast and not the
// no-internet notice.
TEST(AdChains, NoVideoTellsThePlayerWhy) {
    TempFolder folder("ads-told");
    const engine::AdSettings u;
    AdsWorld world(folder.path,
                   {u.rewardedGoogle, u.rewardedInterstitialGoogle, u.tapsellRewardedZone});
    world.wait(kSettle);
    world.core().createEntity().ReplacePlayVideoAd([] {});
    // One frame is enough for the request to be taken up, and it is removed although no video
    // could be shown. Left in place, it could be served again later.
    world.frame(1);
    EXPECT_FALSE(world.core().hasPlayVideoAd()) << "a served request is destroyed";
    world.handler().ShowVideoAd([] {});
    bool toast = false;
    // The test does not know which entity carries the message, so it looks through them all.
    for (auto* e : world.core().getEntities()) toast = toast || e->hasShowGlobalPopUp();
    EXPECT_TRUE(toast);
}

TEST(AdChains, ASpentSecondNetworkAdIsNotPickedAgain) {
    TempFolder folder("ads-spent");
    const engine::AdSettings u;
    AdsWorld world(folder.path, {u.interstitial, u.rewardedInterstitialGoogle, u.appOpenGoogle});
    world.wait(kSettle);
    auto& tapsell = world.handler().Manager().Tapsell;
    ASSERT_TRUE(tapsell.InterstitialReady());
    // The ad already loaded stays ready, and only loads from here on fail. Without this, a reload
    // after the showing could fill and hide whether the old ad was cleared.
    world.setFailing(
        {u.interstitial, u.rewardedInterstitialGoogle, u.appOpenGoogle, u.tapsellInterstitialZone});
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    EXPECT_FALSE(tapsell.InterstitialReady()) << "cleared at the show";
    world.closeAtOnce();
}

TEST(AdChains, AnAdThatFailsToOpenIsReplacedByAFreshLoad) {
    TempFolder folder("ads-failed-open");
    const engine::AdSettings u;
    AdsWorld world(folder.path);
    world.wait(kSettle);
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    ASSERT_EQ(world.showingUnit().value_or(""), u.interstitial);
    // The video cannot open over the ad on screen: its unit loads another.
    const int before = world.network().loads(u.rewardedGoogle);
    // The request carries no reward action, as only the reload of the unit matters here.
    world.handler().ShowVideoAd({});
    world.frame(2);
    EXPECT_EQ(world.network().loads(u.rewardedGoogle), before + 1);
    world.closeAtOnce();
    world.frame(2);
    // The replacement is ready within a few frames, without the two seconds that the first load
    // waits after the start.
    EXPECT_TRUE(world.handler().Manager().Admob.RewardedVideo.Ready());
}

// A video that cannot open pays nothing then, tells the player, and keeps its
// reward for the next rewarded showing, which pays it once.
TEST(AdChains, AVideoThatFailsToOpenKeepsItsRewardForTheNextRewardedShowing) {
    TempFolder folder("ads-failed-open-reward");
    const engine::AdSettings u;
    // Plain full-screen requests go to the rewarded interstitial.
    AdsWorld world(folder.path, {u.interstitial, u.appOpenGoogle});
    world.wait(kSettle);
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedInterstitialGoogle);
    // Counts the popups as they are raised. It is registered after the first ad is up, so the
    // count starts at zero for the request that cannot open.
    struct Toasts : core_state::IShowGlobalPopUpListener {
        void OnShowGlobalPopUp(core_state::CoreEntity&, const std::string&, float,
                               const core_state::Color&) override {
            ++count;
        }
        int count = 0;
    } toasts;
    world.core().createEntity().AddShowGlobalPopUpListener(&toasts);
    int paid = 0;
    world.requestVideo([&paid] { ++paid; });  // over the ad on screen: it cannot open
    EXPECT_EQ(toasts.count, 1);
    EXPECT_TRUE(world.handler().hasRewardAction());
    // The ad being closed is of a paying kind and a reward is waiting, but its countdown has not
    // ended. Nothing is paid, and the reward stays for the next showing.
    world.closeAtOnce();
    world.wait(kSettle);
    EXPECT_EQ(paid, 0);

    // Two full showings: the first pays the kept reward, and the second has to find none left.
    for (int showing = 0; showing < 2; ++showing) {
        world.handler().ShowBannerAd(0.0F);
        world.frame(2);
        ASSERT_EQ(world.showingUnit().value_or(""), u.rewardedInterstitialGoogle);
        world.watchToEnd();
        world.wait(kSettle);
    }
    EXPECT_EQ(paid, 1);
}

// The second network's response is spent by a showing that fails as well: the
// unit loads another rather than stay empty for the rest of the run.
TEST(AdChains, ASecondNetworkAdThatFailsToOpenIsReplacedByAFreshLoad) {
    TempFolder folder("ads-failed-open-second");
    const engine::AdSettings u;
    // With both rewarded units of the first network failing, the video request goes to the second
    // network, whose reload is the one under test.
    AdsWorld world(folder.path, {u.rewardedGoogle, u.rewardedInterstitialGoogle});
    world.wait(kSettle);
    auto& tapsell = world.handler().Manager().Tapsell;
    ASSERT_TRUE(tapsell.RewardedVideoReady());
    world.handler().ShowBannerAd(0.0F);
    world.frame(2);
    ASSERT_TRUE(world.showingUnit().has_value());
    // Taken after the first showing has begun, so the difference below is caused by the failed
    // opening alone.
    const int before = world.network().loads(u.tapsellRewardedZone);
    world.handler().ShowVideoAd([] {});  // cannot open over the ad on screen
    world.frame(2);
    EXPECT_EQ(world.network().loads(u.tapsellRewardedZone), before + 1);
    EXPECT_TRUE(world.handler().hasRewardAction()) << "its reward is kept";
    world.closeAtOnce();
    world.wait(kSettle);
    EXPECT_TRUE(tapsell.RewardedVideoReady());
}

// The flag for leaving the app is set together with the request for an ad. Closing the second
// network's ad while the flag is up quits; closing the first network's ad drops the flag, and the
// app goes on.
TEST(AdChains, OnlyTheExitsOwnAdQuitsTheApp) {
    const engine::AdSettings u;
    {
        TempFolder folder("ads-exit-quits");
        // Leaves the second network's interstitial as the only full-screen ad, since the chain
        // turns to it last.
        AdsWorld world(folder.path,
                       {u.interstitial, u.rewardedInterstitialGoogle, u.appOpenGoogle});
        world.wait(kSettle);
        world.core().ReplacePlayBannerAd(0);
        world.core().isWatchingQuitApp(true);
        world.frame(3);
        ASSERT_EQ(world.showingUnit().value_or(""), u.tapsellInterstitialZone);
        world.closeAtOnce();
        // AdsWorld puts a counter in place of the real quit, so the test can go on and see that it
        // was called once.
        EXPECT_EQ(world.quits, 1);
    }
    {
        TempFolder folder("ads-exit-abandoned");
        AdsWorld world(folder.path, {u.rewardedInterstitialGoogle, u.appOpenGoogle});
        world.wait(kSettle);
        world.core().ReplacePlayBannerAd(0);
        world.core().isWatchingQuitApp(true);
        world.frame(3);
        ASSERT_EQ(world.showingUnit().value_or(""), u.interstitial);
        world.closeAtOnce();  // the player stays
        EXPECT_FALSE(world.core().isWatchingQuitApp());
        // A later full-screen ad of the second network closes without quitting.
        world.setFailing({u.interstitial, u.rewardedInterstitialGoogle, u.appOpenGoogle});
        // Makes the interstitial load again under the new rule, so that it has no ad ready. It
        // comes first in the chain, and while it was ready the second network would not be picked.
        world.handler().Manager().Admob.Interstitial.Request();
        world.wait(kSettle);
        world.handler().ShowBannerAd(0.0F);
        world.wait(0.5);
        ASSERT_EQ(world.showingUnit().value_or(""), u.tapsellInterstitialZone);
        world.closeAtOnce();
        // The counter runs from the start of this world, so the zero covers both closings.
        EXPECT_EQ(world.quits, 0);
    }
}

// The first network's full-screen formats log the impression and the click that
// the house network reports, and a paid line only when a network reports what
// the ad earned, which the house network never does.
TEST(AdChains, TheFirstNetworksAdsLogTheirImpressionClickAndPay) {
    const engine::AdSettings u;
    // `lead` is the text that begins the log lines of a format, and `video` tells which of the two
    // chains brings that format up.
    struct Case {
        const char* lead;
        std::vector<std::string> failing;
        bool video;
    };
    // The second row has the rewarded video fail, which pushes the video request on to the
    // rewarded interstitial.
    for (const Case& c :
         {Case{"Rewarded ad", {}, true}, Case{"Rewarded interstitial ad", {u.rewardedGoogle}, true},
          Case{"Interstitial ad", {}, false}}) {
        SCOPED_TRACE(c.lead);
        TempFolder folder("ads-seen");
        AdsWorld world(folder.path, c.failing);
        world.wait(kSettle);
        if (c.video) {
            world.requestVideo([] {});
        } else {
            world.handler().ShowBannerAd(0.0F);
            world.frame(2);
        }
        ASSERT_TRUE(world.showingUnit());
        const std::string lead = c.lead;
        EXPECT_TRUE(world.logged(lead + " recorded an impression."));
        EXPECT_FALSE(world.logged(lead + " was clicked."));
        world.network().clickShowing();
        world.frame(1);
        EXPECT_TRUE(world.logged(lead + " was clicked."));
        // Runs past the countdown, so that a paid line wrongly tied to the player's reward would
        // be in the log before the check below.
        world.wait(ads::HouseAdNetwork::kVideoSeconds + 0.1);
        for (const auto& kept : world.engine().log().recent()) {
            EXPECT_EQ(kept.text.find(" paid "), std::string::npos) << kept.text;
        }
        // Plays the part of a network that reports earnings. The amount and the currency reach the
        // log as given: 1500 and USD become "paid 1500 USD."
        world.network().reportPaid(1500, "USD");
        world.frame(1);
        EXPECT_TRUE(world.logged(lead + " paid 1500 USD."));
        world.closeAtOnce();
    }
}

TEST(AdChains, OnlyTheRewardedInterstitialsRequestCarriesTheKeyword) {
    const engine::AdSettings u;
    TempFolder folder("ads-keyword");
    AdsWorld world(folder.path);
    world.wait(kSettle);
    // A unit that made no request gives a list with one entry, so it cannot pass for a unit whose
    // request had no keywords.
    const auto keywords = [&world](const std::string& unit) {
        const auto request = world.network().lastRequest(unit);
        EXPECT_TRUE(request) << unit;
        return request ? request->keywords : std::vector<std::string>{"none"};
    };
    EXPECT_EQ(keywords(u.rewardedInterstitialGoogle),
              std::vector<std::string>{"morrow-admob-sample"});
    for (const std::string& unit : {u.rewardedGoogle, u.interstitial, u.appOpenGoogle}) {
        EXPECT_TRUE(keywords(unit).empty()) << unit;
    }
}

// There is no wait here: the line has to be present as soon as the world is built. AdsWorld
// therefore turns the log on before it makes the services.
TEST(AdChains, TheAppOpenUnitLogsItsMaking) {
    TempFolder folder("ads-app-open-log");
    AdsWorld world(folder.path);
    EXPECT_TRUE(world.logged("MyAdmobAppOpen"));
}

// The priorities copy the title data; an absent key leaves no value, which is
// not an empty text.
TEST(AdChains, ThePrioritiesFollowTheTitleData) {
    TempFolder folder("ads-priorities");
    AdsWorld world(folder.path);
    auto& core = world.core();
    core.createEntity().ReplacePlayfabTitleData(
        std::map<std::string, std::string>{{"BannerPriority", "Admob"}, {"VideoPriority", ""}});
    world.frame(1);
    EXPECT_EQ(core.bannerAdPriority().value, std::optional<std::string>("Admob"));
    EXPECT_EQ(core.videoAdPriority().value, std::optional<std::string>(""));
    // The new data takes the place of the old as a whole. Both components stay but lose their
    // values, so the earlier "Admob" must not linger.
    core.createEntity().ReplacePlayfabTitleData(std::map<std::string, std::string>{});
    world.frame(1);
    ASSERT_TRUE(core.hasBannerAdPriority());
    EXPECT_EQ(core.bannerAdPriority().value, std::nullopt);
    EXPECT_EQ(core.videoAdPriority().value, std::nullopt);
}

// Three calls in one run stand for three launches. The first two only store 0 and then 1, and they
// do not use up the single showing allowed in a run.
TEST(AdChains, TheStartingAdWaitsForTheThirdLaunch) {
    TempFolder folder("ads-starting");
    AdsWorld world(folder.path);
    world.wait(kSettle);
    auto& prefs = world.engine().preferences();
    world.handler().ShowStartingAd();
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(prefs.getInt("StartAd", -1), 0);
    world.handler().ShowStartingAd();
    EXPECT_EQ(prefs.getInt("StartAd", -1), 1);
    world.handler().ShowStartingAd();
    world.wait(0.5);
    EXPECT_FALSE(world.showingUnit()) << "a second later";
    // Together with the 0.5 s above this makes 1.2 s, just past the one-second delay of the ad.
    world.wait(0.7);
    EXPECT_TRUE(world.showingUnit());
    world.closeAtOnce();
    world.handler().ShowStartingAd();
    world.wait(1.5);
    EXPECT_FALSE(world.showingUnit()) << "once a run";
}

TEST(AdRewards, TheDrawTakesAnUnownedOneWhateverTheOwnedListHolds) {
    engine::Random random;
    // Empty pieces and pieces that are not numbers are dropped, and the order of the rest is kept.
    EXPECT_EQ(ads::readIds("1,2,,x,3", ','), (std::vector<int>{1, 2, 3}));
    // Duplicates and unknown ids in the owned list: the draw still ends.
    for (int i = 0; i < 50; ++i) {
        // The draw is random, so it is repeated. Without the owned 1, 2 and 3 only 4 is left, and
        // the unknown 99 changes nothing.
        EXPECT_EQ(ads::drawUnowned({1, 2, 3, 4}, {1, 1, 2, 99, 3, 3}, random), 4);
    }
    // With no candidate left the draw returns no value, so a caller has to handle that case before
    // it grants anything.
    EXPECT_EQ(ads::drawUnowned({1, 2}, {2, 2, 1, 1}, random), std::nullopt);
    EXPECT_EQ(ads::drawUnowned({}, {}, random), std::nullopt);

    TempFolder folder("ads-card-back");
    AdsWorld world(folder.path);
    struct Granted : core_state::ICardBackRewardedFromVideoListener {
        void OnCardBackRewardedFromVideo(core_state::CoreEntity&, int index) override {
            ids.push_back(index);
        }
        std::vector<int> ids;
    } granted;
    world.core().createEntity().AddCardBackRewardedFromVideoListener(&granted);
    world.wait(kSettle);
    // The world offers the card backs 1 to 4. This list holds 1, 2 and 3, with a repeat and an
    // unknown 7, so the video can only grant 4.
    world.engine().preferences().setString("OwnedCardBack", "1,1,2,7,3");
    world.handler().ShowCardBackVideo();
    world.frame(2);
    world.watchToEnd();
    EXPECT_EQ(granted.ids, std::vector<int>{4});

    // Avatars: the obtained list grows by one unobtained candidate; with every
    // candidate obtained, the all-unlocked signal and no change.
    world.fakes().avatar.AvatarList_ = {
        {7, 0, false, false, true}, {8, 0, false, false, true}, {9, 0, false, false, false}};
    // 7 is obtained already, 9 has its last field false and is no candidate, and so 8 is the one
    // to add. The repeated 7 and the unknown 42 stay in the text as they were.
    world.core().ReplaceObtainedAvatarsFromVideo("7-7-42");
    world.wait(kSettle);
    world.handler().ShowObtainedAvatarsVideo();
    world.frame(2);
    world.watchToEnd();
    EXPECT_EQ(world.core().obtainedAvatarsFromVideo().value, "7-7-42-8");
    world.wait(kSettle);
    // After the first grant both candidates, 7 and 8, are in the list, so a second watched video
    // has nothing to add.
    world.handler().ShowObtainedAvatarsVideo();
    world.frame(2);
    world.watchToEnd();
    EXPECT_EQ(world.core().obtainedAvatarsFromVideo().value, "7-7-42-8");

    world.core().ReplaceAbandon(2);
    world.wait(kSettle);
    world.handler().ShowAbandonVideo();
    world.frame(2);
    world.watchToEnd();
    // A watched video takes one off the count and does not clear it: 2 becomes 1.
    EXPECT_EQ(world.core().abandon().value, 1);
}

// The settings are read through a lookup function, so the test hands in its own values and leaves
// the environment of the process alone.
TEST(AdSettings, BadValuesAreNamed) {
    auto read = [](std::map<std::string, std::string> env) {
        return engine::Settings::read("velmora",
                                      [env](const std::string& name) -> std::optional<std::string> {
                                          const auto found = env.find(name);
                                          // A name that is not set gives no value, and the read
                                          // accepts that. A name set to an empty text is another
                                          // matter, and the last check expects it to be refused.
                                          if (found == env.end()) return std::nullopt;
                                          return found->second;
                                      });
    };
    EXPECT_EQ(read({{"VELMORA_AD_INTERSTITIAL", "mine"}}).ads.interstitial, "mine");
    EXPECT_THROW(read({{"VELMORA_AD_TAPSELL_KEY", "short"}}), engine::SettingsError);
    EXPECT_THROW(read({{"VELMORA_AD_TAPSELL_REWARDED_ZONE", "xyz"}}), engine::SettingsError);
    EXPECT_THROW(read({{"VELMORA_QUENBY_PAGE", "file:///etc"}}), engine::SettingsError);
    EXPECT_THROW(read({{"VELMORA_AD_REWARDED_GOOGLE", ""}}), engine::SettingsError);
}

}  // namespace
}  // namespace velmora::testing
