/*
 * Drives the studio banner rotation, the sibling-game promotion and the banner module through an
 * AdsWorld whose frames, waiting time, installed apps and downloads are under the tests' control.
 * Input mostly enters as components on new entities, such as title data or a show flag, and frames
 * must then run before the effect can be checked. Picture requests queue in world.fetches until a
 * test calls done on them, so a test decides whether an answer comes in order, late, or as a
 * failure. Results are read back from the core state, the preferences, the opened links and the
 * promotion objects themselves.
 */
#include <gtest/gtest.h>

#include "ads/promotion/banner_module.h"
#include "ads/promotion/demo_self_promote_banner.h"
#include "ads/systems/ad_features.h"
#include "ads_world.h"
#include "core_state/core_context.h"

namespace velmora::testing {
namespace {

using core_state::CrossPromotionGame;

// Puts the title data on a fresh entity and runs two frames, so callers can check the resulting
// fetches or stored preferences straight after the call.
void titleData(AdsWorld& world, std::map<std::string, std::string> data) {
    world.core().createEntity().ReplacePlayfabTitleData(std::move(data));
    world.frame(2);
}

// Answers the queued downloads with a text made from each link, so a test can tell which picture
// ended up where. The queue is moved out and cleared first: a moved-from container has no
// guaranteed content, and a request made from inside a done callback must land in the world's
// queue, not in the list being walked. The closing frame lets the world react to the answers.
void answerFetches(AdsWorld& world) {
    auto pending = std::move(world.fetches);
    world.fetches.clear();
    for (auto& fetch : pending) fetch.done(std::string("picture of ") + fetch.link);
    world.frame(1);
}

// What each trigger showed: "-" nothing, "A" a network ad, or the studio banner's position.
std::string trigger(AdsWorld& world) {
    world.core().createEntity().isShowTarnwickSelfPromotionBanner(true);
    world.frame(2);
    std::string shown = "-";
    // The network ad is looked at first, and the studio banner only when no network ad is up.
    // Whichever is found gets closed before returning, so the next trigger does not start with
    // something still on screen.
    if (world.showingUnit()) {
        shown = "A";
        world.closeAtOnce();
    } else if (auto banner = world.ads().selfPromotion().shown()) {
        shown = std::to_string(*banner);
        world.ads().selfPromotion().OnSelfBannerExit();
    }
    // Lets time pass between triggers, since the break time under test decides what the next one
    // may show.
    world.wait(3.0);
    return shown;
}

// Plays six triggers per break time and joins the results into one string, which stays readable
// because both banner positions are single digits. "-A0-A1" means nothing, a network ad, banner 0,
// nothing, a network ad, banner 1. With "0" the pause after a studio banner disappears, giving
// "-A0A1A", while "1" shows nothing at all.
TEST(SelfPromotion, TriggersRotateWithTheBreakTime) {
    struct Case {
        const char* breakTime;  // nullptr: absent
        const char* shows;
    };
    for (const Case& c : {Case{nullptr, "-A0-A1"}, Case{"3", "-A0-A1"}, Case{"1", "------"},
                          Case{"0", "-A0A1A"}, Case{"x", "-A0-A1"}}) {
        SCOPED_TRACE(c.breakTime != nullptr ? c.breakTime : "absent");
        TempFolder folder("ads-rotation");
        AdsWorld world(folder.path);
        world.wait(3.0);
        std::map<std::string, std::string> data = {
            {"TarnwickSelfPromotionData", "http://127.0.0.1/a.png|http://127.0.0.1/b.png"},
            {"TarnwickSelfPromotionUrl", "http://127.0.0.1/a|http://127.0.0.1/b"}};
        // An absent key and the unreadable value "x" are separate cases, and both are expected to
        // behave exactly like "3".
        if (c.breakTime != nullptr) data["TarnwickSelfPromotionBreakTime"] = c.breakTime;
        titleData(world, data);
        answerFetches(world);
        std::string shows;
        for (int i = 0; i < 6; ++i) shows += trigger(world);
        EXPECT_EQ(shows, c.shows);
    }
}

// With break time "0" the third trigger would be banner 0's turn, as in the rotation test. Its
// picture fails here, so the expected string is "-AA" instead of "-A0".
TEST(SelfPromotion, AClickOpensTheBannersLinkAndABadPictureLeavesTheNetworkAdsToServe) {
    TempFolder folder("ads-click");
    AdsWorld world(folder.path);
    world.wait(3.0);
    titleData(world,
              {{"TarnwickSelfPromotionData", "http://127.0.0.1/a.png|http://127.0.0.1/b.png"},
               {"TarnwickSelfPromotionUrl", "http://127.0.0.1/a|http://127.0.0.1/b"},
               {"TarnwickSelfPromotionBreakTime", "0"}});
    // The first picture fails to download or decode: the studio turn falls to the network.
    world.fetches[1].done(std::string("b"));
    world.fetches[0].done(std::nullopt);
    world.fetches.clear();
    std::string shows = trigger(world);
    shows += trigger(world);
    shows += trigger(world);
    EXPECT_EQ(shows, "-AA");

    // A new one-banner list replaces the broken one. The triggers below are raised by hand because
    // the trigger helper would exit the studio banner, and it has to stay up for the click.
    titleData(world, {{"TarnwickSelfPromotionData", "http://127.0.0.1/a.png"},
                      {"TarnwickSelfPromotionUrl", "http://127.0.0.1/a"},
                      {"TarnwickSelfPromotionBreakTime", "0"}});
    answerFetches(world);
    world.core().createEntity().isShowTarnwickSelfPromotionBanner(true);
    world.frame(2);
    world.core().createEntity().isShowTarnwickSelfPromotionBanner(true);
    world.frame(2);
    world.closeAtOnce();
    // Comparing the optional with 0 also fails when no banner is up, so the click below is sure to
    // have a target.
    ASSERT_EQ(world.ads().selfPromotion().shown(), 0);
    world.ads().selfPromotion().OnSelfBannerClicked();
    // Comparing the whole list proves that the click opened one link, the one paired with the
    // picture by position, and that nothing shown earlier opened another. The click also takes the
    // banner down.
    EXPECT_EQ(world.opened, (std::vector<std::string>{"http://127.0.0.1/a"}));
    EXPECT_FALSE(world.ads().selfPromotion().shown());
}

// Old answers arrive after a three-banner list has shrunk to one. Position 0 exists in both lists,
// so a stale picture could pass for the new one there; position 2 lies beyond the new list and
// must read as empty. The real answer is still accepted afterwards.
TEST(SelfPromotion, ALateDownloadForALongerListIsDropped) {
    TempFolder folder("ads-late");
    AdsWorld world(folder.path);
    titleData(world, {{"TarnwickSelfPromotionData",
                       "http://127.0.0.1/1|http://127.0.0.1/2|http://127.0.0.1/3"},
                      {"TarnwickSelfPromotionUrl", "u1|u2|u3"}});
    auto old = std::move(world.fetches);
    world.fetches.clear();
    titleData(world, {{"TarnwickSelfPromotionData", "http://127.0.0.1/new"},
                      {"TarnwickSelfPromotionUrl", "u"}});
    for (auto& fetch : old) fetch.done(std::string("stale"));
    EXPECT_FALSE(world.ads().selfPromotion().picture(0).has_value());
    EXPECT_FALSE(world.ads().selfPromotion().picture(2).has_value());
    answerFetches(world);
    EXPECT_EQ(world.ads().selfPromotion().picture(0),
              std::string("picture of http://127.0.0.1/new"));
}

// An empty store starts with Quenby, a known name in the title data switches the choice and saves
// it, and an unknown name such as "Nobody" leaves the previous choice standing.
TEST(CrossPromotion, TheSiblingIsChosenAndRemembered) {
    TempFolder folder("ads-sibling");
    {
        AdsWorld world(folder.path);
        world.frame(1);
        EXPECT_EQ(world.core().currentCrossPromotionApp().GameName, CrossPromotionGame::Quenby);
        EXPECT_EQ(world.engine().preferences().getString("CurrentCrossPromotionApp"), "Quenby");
        titleData(world, {{"CrossPromotion", "Ostrel"}});
        EXPECT_EQ(world.engine().preferences().getString("CurrentCrossPromotionApp"), "Ostrel");
        titleData(world, {{"CrossPromotion", "Nobody"}});
        EXPECT_EQ(world.core().currentCrossPromotionApp().GameName, CrossPromotionGame::Ostrel);
        world.core().isAlreadyInstalledOstrelCrossPromotion(true);
        world.frame(1);
        // The flush puts the values on disk, and the end of the block destroys this world before
        // the second one opens the same folder, so what the second world knows can only come from
        // the store.
        world.engine().preferences().flush();
    }
    AdsWorld again(folder.path);
    again.frame(1);
    EXPECT_EQ(again.core().currentCrossPromotionApp().GameName, CrossPromotionGame::Ostrel);
    EXPECT_TRUE(again.core().isAlreadyInstalledOstrelCrossPromotion());
    EXPECT_TRUE(ads::readStoredBool("tRuE"));
}

// Follows one prize per sibling: card backs for Quenby, avatars for Ostrel. The second grantPrize
// call for Quenby must leave the list at "0,1,90,91" without repeating an id.
TEST(CrossPromotion, ThePrizeIsGivenOnceAndOnlyWithTheSiblingInstalled) {
    TempFolder folder("ads-prize");
    AdsWorld world(folder.path);
    world.frame(1);
    auto& cross = world.ads().crossPromotion();
    world.core().ReplaceOwnedCardBack("0,1,90");
    EXPECT_FALSE(cross.checkPackageAppIsPresent()) << "not installed";
    world.installed[world.units().quenbyAppId] = true;
    EXPECT_TRUE(cross.checkPackageAppIsPresent());
    cross.grantPrize();
    cross.grantPrize();
    EXPECT_EQ(world.core().ownedCardBack().ownedCardIndexes, "0,1,90,91");
    EXPECT_TRUE(world.core().isAlreadyInstalledQuenbyCrossPromotion());

    world.core().ReplaceCurrentCrossPromotionApp(CrossPromotionGame::Ostrel);
    world.core().ReplaceOwnedAvatars("1,10001");
    // Quenby's prize being taken does not count for Ostrel, and neither does already owning avatar
    // 10001, which is only part of that prize.
    EXPECT_FALSE(cross.prizeTaken(CrossPromotionGame::Ostrel)) << "the other sibling's prize";
    cross.grantPrize();
    // The prize ids are appended to the existing text, so "1,10001" gains ",10001,10002" and an id
    // already in the list appears again. The preferences must hold the same text as the core
    // state.
    EXPECT_EQ(world.core().ownedAvatars().value, "1,10001,10001,10002");
    EXPECT_EQ(world.engine().preferences().getString("ownedAvatar"), "1,10001,10001,10002");
    EXPECT_EQ(world.userDataPushes, 2 + 1);
}

// A stored "Unknown" differs from an empty store: it leaves no sibling chosen, where an empty one
// falls back to Quenby. Both apps are marked installed, so the refusals below can only come from
// the missing choice.
TEST(CrossPromotion, WithNoSiblingChosenNothingIsReadOrGiven) {
    TempFolder folder("ads-none");
    AdsWorld world(folder.path);
    world.engine().preferences().setString("CurrentCrossPromotionApp", "Unknown");
    world.engine().preferences().flush();
    // A fresh world reads the stored value at its start.
    AdsWorld fresh(folder.path);
    fresh.frame(1);
    EXPECT_FALSE(fresh.core().hasCurrentCrossPromotionApp());
    fresh.installed[fresh.units().quenbyAppId] = true;
    fresh.installed[fresh.units().ostrelAppId] = true;
    EXPECT_FALSE(fresh.ads().crossPromotion().checkPackageAppIsPresent());
    fresh.ads().crossPromotion().grantPrize();
    EXPECT_FALSE(fresh.core().hasOwnedCardBack());
    EXPECT_FALSE(fresh.core().isAlreadyInstalledQuenbyCrossPromotion());
    EXPECT_EQ(fresh.userDataPushes, 0);
}

// A layout is an anchor as a fraction of the canvas, an offset of the strip's centre with y
// pointing up, and a size; the box is measured from the top left. For the medium bottom strip the
// centre is at x 540 and 105 above the lower edge, so left is 540 - 420 = 120 and top is 1920 -
// 105 - 105 = 1710.
TEST(BannerModule, StripLayoutsFollowTheirPresetOrCustomValues) {
    struct Case {
        ads::StandardBannerSize size;
        ads::StandardBannerPos pos;
        ads::StandardBannerLayout layout;
        ads::BannerBox box;  // in the 1080 by 1920 canvas, from the top left
    };
    using S = ads::StandardBannerSize;
    using P = ads::StandardBannerPos;
    const Case cases[] = {
        {S::Medium,
         P::Bottom,
         {{0.5F, 0.0F}, {0.0F, 105.0F}, {840.0F, 210.0F}},
         {120.0F, 1710.0F, 840.0F, 210.0F}},
        {S::Small,
         P::Top,
         {{0.5F, 1.0F}, {0.0F, -90.0F}, {720.0F, 180.0F}},
         {180.0F, 0.0F, 720.0F, 180.0F}},
        {S::Big,
         P::Middle,
         {{0.5F, 0.5F}, {0.0F, 0.0F}, {1080.0F, 270.0F}},
         {0.0F, 825.0F, 1080.0F, 270.0F}},
        {S::Custom,
         P::Bottom,
         {{0.5F, 0.5F}, {10.0F, 20.0F}, {300.0F, 40.0F}},
         {400.0F, 920.0F, 300.0F, 40.0F}},
    };
    for (const auto& c : cases) {
        ads::DorranStandardBanner banner;
        banner.Size = c.size;
        banner.Position = c.pos;
        // The custom values are set in the preset cases too, which proves that presets ignore
        // them. In the last case the custom size wins over the Bottom position, and the strip is
        // placed from the canvas centre.
        banner.CustomPos = {10.0F, 20.0F};
        banner.CustomSize = {300.0F, 40.0F};
        EXPECT_EQ(ads::layoutOf(banner), c.layout);
        EXPECT_EQ(ads::boxOf(c.layout, 1080.0F, 1920.0F), c.box);
    }
    // The part before "#" describes the interstitial, the part after it the strip. The close flag
    // is read without regard to case, "Left" gives the Custom position, and "3*4" is a width and
    // height.
    const auto data = ads::parseSelfPromotionData("l^P^pic#s^Q^TRUE^Left^Big^p2^1.5*2^3*4");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->closeButton);
    EXPECT_EQ(data->position, P::Custom);
    EXPECT_EQ(data->customSize, (ads::BannerVector{3.0F, 4.0F}));
    // Rejected in turn: text with no strip part, a close flag that is neither true nor false, and
    // a custom position that is not numeric.
    EXPECT_FALSE(ads::parseSelfPromotionData("l^P^pic"));
    EXPECT_FALSE(ads::parseSelfPromotionData("l^P^pic#s^Q^maybe^Top^Big^p2"));
    EXPECT_FALSE(ads::parseSelfPromotionData("l^P^pic#s^Q^True^Left^Big^p2^a*b^3*4"));
}

// Two strip requests overlap, and only the answer to the newer one counts. That answer brings the
// strip up without a separate show call. Closing then changes nothing, because the strip was
// requested without a close button.
TEST(BannerModule, AReadyStripShowsAtOnceAndALateAnswerIsDropped) {
    TempFolder folder("ads-module");
    AdsWorld world(folder.path);
    auto& module = world.ads().bannerModule();
    module.RequestStandardBanner("http://127.0.0.1/s", "S", false, ads::StandardBannerPos::Top,
                                 ads::StandardBannerSize::Small, "http://127.0.0.1/1.png");
    module.RequestStandardBanner("http://127.0.0.1/s", "S", false, ads::StandardBannerPos::Top,
                                 ads::StandardBannerSize::Small, "http://127.0.0.1/2.png");
    ASSERT_EQ(world.fetches.size(), 2U);
    world.fetches[0].done(std::string("old"));
    EXPECT_FALSE(module.standardBanner().Ready);
    world.fetches[1].done(std::string("new"));
    EXPECT_TRUE(module.standardShown());
    module.closeStandard();
    EXPECT_TRUE(module.standardShown()) << "no close button";
    module.ShowInterstitialBanner();
    EXPECT_FALSE(module.interstitialShown()) << "not ready";
}

// The module's feature, run by hand since the game's frame does not run it:
// the title data becomes two requests, a strip laid out by hand logs its eight
// fields, and the show flags show a ready banner and are spent.
TEST(BannerModule, TheFeatureRequestsFromTitleDataAndShowsOnItsFlags) {
    TempFolder folder("ads-module-feature");
    AdsWorld world(folder.path);
    auto& module = world.ads().bannerModule();
    const std::string text =
        "http://127.0.0.1/i^Inter^http://127.0.0.1/i.png#"
        "http://127.0.0.1/s^Strip^true^Left^Medium^http://127.0.0.1/s.png^-20.5*300^600*150";
    // In the game the value is not read: the module stays out of the frame.
    titleData(world, {{"SelfPromotionData", text}});
    EXPECT_TRUE(world.fetches.empty());
    EXPECT_FALSE(world.core().hasSelfPromotionData());

    auto feature = ads::SelfPromotionModuleFeature(world.contexts(), module, world.engine());
    feature->initialize();
    // One pass is execute followed by cleanup. World frames do not run this feature, so each
    // reaction checked below needs an explicit run.
    auto run = [&feature] {
        feature->execute();
        feature->cleanup();
    };
    world.core().createEntity().ReplacePlayfabTitleData(
        std::map<std::string, std::string>{{"SelfPromotionData", text}});
    run();
    EXPECT_EQ(world.core().selfPromotionData().DataString, text);
    // The first run copies the title data text into the core state; a second one follows before
    // the log and the requests are checked.
    run();
    EXPECT_TRUE(
        world.logged("http://127.0.0.1/s ------ Strip ------ true ------ Left ------ "
                     "Medium ------ http://127.0.0.1/s.png ------ -20.5*300 ------ 600*150"));
    ASSERT_EQ(world.fetches.size(), 2U);
    EXPECT_EQ(world.fetches[0].link, "http://127.0.0.1/i.png");
    EXPECT_EQ(world.fetches[1].link, "http://127.0.0.1/s.png");
    const auto& strip = module.standardBanner();
    // The log keeps the word "Left" as it was written, while the strip itself stores it as Custom
    // and takes its place and size from the last two fields.
    EXPECT_EQ(strip.Position, ads::StandardBannerPos::Custom);
    EXPECT_EQ(strip.CustomPos, (ads::BannerVector{-20.5F, 300.0F}));
    EXPECT_EQ(strip.CustomSize, (ads::BannerVector{600.0F, 150.0F}));
    EXPECT_TRUE(strip.HasCloseButton);

    // A flag before the picture has come only logs; after it, the banner shows.
    world.core().createEntity().isShowSelfPromotionInterstitialBanner(true);
    run();
    EXPECT_TRUE(world.logged("interstitial banner ain't ready"));
    EXPECT_FALSE(module.interstitialShown());
    answerFetches(world);
    EXPECT_TRUE(module.standardShown()) << "the service shows a ready strip at once";
    world.core().createEntity().isShowSelfPromotionInterstitialBanner(true);
    run();
    EXPECT_TRUE(module.interstitialShown());
    // Covers the entities of both flags, the one raised before the picture came and the one raised
    // after it. A flag raised too early is used up as well and does not wait for the picture.
    for (auto* entity : world.core().getEntities()) {
        EXPECT_FALSE(entity->isShowSelfPromotionInterstitialBanner()) << "the flag is spent";
    }

    // Malformed text requests nothing.
    world.core().ReplaceSelfPromotionData("http://127.0.0.1/i^Inter");
    run();
    EXPECT_TRUE(world.fetches.empty());
}

// The test itself never calls a show method on the module: the demo's requests alone must bring
// both banners up once their pictures arrive.
TEST(BannerModule, TheDemoShowsEachBannerItRequestsOnceReady) {
    TempFolder folder("ads-module-demo");
    AdsWorld world(folder.path);
    auto& module = world.ads().bannerModule();
    ads::DemoSelfPromoteBanner demo(module);
    demo.Start();
    demo.DemoStandardBannerCustomPos = {0.0F, 100.0F};
    demo.DemoStandardBannerCustomSize = {500.0F, 120.0F};
    demo.RequestAndShowCustomDemoStandardBanner();
    demo.RequestAndShowDemoInterstitialBanner();
    answerFetches(world);
    EXPECT_TRUE(module.interstitialShown());
    EXPECT_EQ(module.interstitialBanner().ProductName, "TestStandardBanner");
    ASSERT_TRUE(module.standardLayout());
    // The centre lies 100 above the middle of the canvas, so top is 1920 - 1060 - 60 = 800 and
    // left is 540 - 250 = 290.
    EXPECT_EQ(ads::boxOf(*module.standardLayout(), 1080.0F, 1920.0F),
              (ads::BannerBox{290.0F, 800.0F, 500.0F, 120.0F}));
    module.closeStandard();
    EXPECT_FALSE(module.standardShown()) << "the demo's strip has a close control";

    // The demo's fields are set before the request that uses them. The previous strip has been
    // closed by now, so the one checked below comes from this request and has the small top
    // preset's box.
    demo.StandardBannerHasCloseButton = false;
    demo.DemoStandardBannerPosition = ads::StandardBannerPos::Top;
    demo.DemoStandardBannerSize = ads::StandardBannerSize::Small;
    demo.RequestAndShowPreSetDemoStandardBanner();
    answerFetches(world);
    EXPECT_EQ(ads::boxOf(*module.standardLayout(), 1080.0F, 1920.0F),
              (ads::BannerBox{180.0F, 0.0F, 720.0F, 180.0F}));
    module.closeStandard();
    EXPECT_TRUE(module.standardShown()) << "no close control: it stays";
}

}  // namespace
}  // namespace velmora::testing
