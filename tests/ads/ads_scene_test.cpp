#include <gtest/gtest.h>

#include <httplib.h>

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ads/ads_members.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "platform/qt/scene_host.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

bool shown(TestPhone& phone, const char* name) {
    const QQuickItem* item = phone.find(QString::fromUtf8(name));
    return item != nullptr && item->isVisible();
}

ads::AdServices& adsOf(TestPhone& phone) {
    return *phone.phone().sceneHost().find<ads::AdServices>();
}

// A placeholder video closed at once pays nothing; one watched to the end of
// its countdown pays once, a second after the reward.
TEST(AdsOnScreen, APlaceholderVideoPaysOnlyWhenWatchedToTheEnd) {
    TestPhone phone("ads-placeholder");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);  // reachability, then the units' first loads
    int paid = 0;
    adsOf(phone).handler().ShowVideoAd([&paid] { ++paid; });
    phone.wait(0.3);
    ASSERT_TRUE(shown(phone, "housePlaceholder"));
    EXPECT_FALSE(phone.tap(QStringLiteral("playComputerButton"))) << "the placeholder covers it";
    // A tap on the placeholder itself is the ad's click.
    ASSERT_TRUE(phone.tapAt(QStringLiteral("houseAdBody"), QPointF(0.5, 0.1)))
        << phone.lastFailure().toStdString();
    ASSERT_TRUE(adsOf(phone).network().showing());
    EXPECT_TRUE(adsOf(phone).network().showing()->clicked);
    ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
    phone.wait(2.0);
    EXPECT_FALSE(shown(phone, "housePlaceholder"));
    EXPECT_EQ(paid, 0);

    phone.wait(6.0);
    adsOf(phone).handler().ShowVideoAd([&paid] { ++paid; });
    phone.wait(ads::HouseAdNetwork::kVideoSeconds + 0.3);
    ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
    phone.wait(1.5);
    EXPECT_EQ(paid, 1);
}

std::string analyticsOf(TestPhone& phone) {
    std::ifstream in(phone.engine().analytics().file());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The avatar, card-back and abandon videos are reached from their panels, play
// through the facade, log their purchase and give their reward.
TEST(AdsOnScreen, TheCollectionAndAbandonVideosPlayThroughTheFacade) {
    TestPhone phone("ads-rewards");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);
    auto& core = phone.phone().contexts().core;
    const std::string ownedBefore = core.ownedCardBack().ownedCardIndexes;
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // the way to the video button, and the button
        const char* purchase;
        std::function<bool()> rewarded;
        std::vector<const char*> closes;  // what the reward brought up, and the panel
    };
    const std::vector<Case> cases = {
        {"avatar",
         {"avatarsButton", "avatarVideoButton"},
         R"("AvatarVideo":"11")",
         [&core] { return core.hasObtainedAvatarsFromVideo(); },
         {"avatarWonPanelClose", "avatarsPanelClose"}},
        {"card back",
         {"cardBacksButton", "cardBackVideoButton"},
         R"("CardBackVideo":"11")",
         [&] { return core.ownedCardBack().ownedCardIndexes != ownedBefore; },
         {"cardBackWonPanelClose", "cardBackPanelClose"}},
        // The player who left an online match finds the abandon penalty on the
        // "you left" notice. The counter rests at 0, which the video leaves.
        {"abandon",
         {"abandonPenaltyButton", "abandonVideoButton"},
         R"("AbandonVideo":"11")",
         [&core] { return core.abandon().value == 0; },
         {"abandonedPanelClose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "abandon") {
            core.createEntity().isYouLeftOnlineMatch(true);
            phone.wait(0.8);
        }
        for (const char* control : c.taps) {
            ASSERT_TRUE(phone.tap(QString::fromUtf8(control))) << phone.lastFailure().toStdString();
            phone.wait(0.8);
        }
        ASSERT_TRUE(shown(phone, "housePlaceholder"));
        phone.wait(ads::HouseAdNetwork::kVideoSeconds);
        ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
        phone.wait(1.5);
        EXPECT_NE(analyticsOf(phone).find(c.purchase), std::string::npos);
        EXPECT_TRUE(c.rewarded());
        for (const char* control : c.closes) {
            ASSERT_TRUE(phone.tap(QString::fromUtf8(control))) << phone.lastFailure().toStdString();
            phone.wait(0.8);
        }
        // A closed collection panel may bring a full-screen ad.
        if (shown(phone, "housePlaceholder")) {
            ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose")));
        }
        phone.wait(3.0);
    }
}

// The prize of the promoted sibling is refused while it is not installed and
// given once when it is; a change of sibling brings its own claim control.
TEST(AdsOnScreen, ASiblingsPrizeIsRefusedWhenAbsentAndGrantedOnceWhenPresent) {
    const auto dataHome = std::filesystem::temp_directory_path() / "velmora-ads-xdg";
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome / "applications");
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    setenv("XDG_DATA_DIRS", dataHome.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)

    TestPhone phone("ads-cross");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    core.ReplaceOwnedCardBack("0,1");
    ASSERT_TRUE(phone.tap(QStringLiteral("crossPromotionButton")))
        << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_FALSE(shown(phone, "crossPromotionStore")) << "no store page is set by default";
    ASSERT_TRUE(phone.tap(QStringLiteral("crossPromotionClaim")))
        << phone.lastFailure().toStdString();
    phone.wait(0.3);
    EXPECT_TRUE(shown(phone, "crossPromotionNotInstalled"));
    EXPECT_EQ(core.ownedCardBack().ownedCardIndexes, "0,1");

    std::ofstream(dataHome / "applications" / "com.tarnwick.quenby.desktop") << "[Desktop Entry]\n";
    ASSERT_TRUE(phone.tap(QStringLiteral("crossPromotionClaim")))
        << phone.lastFailure().toStdString();
    phone.wait(2.0);
    EXPECT_TRUE(shown(phone, "crossPromotionPrizeTaken"));
    EXPECT_FALSE(shown(phone, "crossPromotionClaim"));
    EXPECT_EQ(core.ownedCardBack().ownedCardIndexes, "0,1,90,91");

    core.createEntity().ReplacePlayfabTitleData({{"CrossPromotion", "Ostrel"}});
    phone.wait(0.3);
    EXPECT_TRUE(shown(phone, "crossPromotionClaim")) << "the other sibling's prize is still open";
    EXPECT_FALSE(shown(phone, "crossPromotionPrizeTaken"));
    std::filesystem::remove_all(dataHome);
    unsetenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe)
    unsetenv("XDG_DATA_DIRS");  // NOLINT(concurrency-mt-unsafe)
}

// Three coin videos a day pay 5, 10 and 15 coins; the fourth tap gives the
// toast and no video, also after a restart.
TEST(AdsOnScreen, ThreeCoinVideosPayAndTheFourthGivesTheToastAlsoAfterARestart) {
    TestPhone phone("ads-coins");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);
    auto credit = [&phone] { return phone.phone().contexts().core.credit().Value; };
    const int start = credit();
    ASSERT_TRUE(phone.tap(QStringLiteral("coinCounterButton")))
        << phone.lastFailure().toStdString();
    phone.wait(0.8);
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(phone.tap(QStringLiteral("coinVideoButton")))
            << phone.lastFailure().toStdString();
        phone.wait(0.3);
        ASSERT_TRUE(shown(phone, "housePlaceholder"));
        phone.wait(ads::HouseAdNetwork::kVideoSeconds + 0.2);
        ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
        phone.wait(1.5);
        phone.wait(3.0);  // the unit loads its next video
    }
    EXPECT_EQ(credit(), start + 5 + 10 + 15);
    ASSERT_TRUE(phone.tap(QStringLiteral("coinVideoButton"))) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "housePlaceholder"));
    EXPECT_TRUE(shown(phone, "toast"));
    EXPECT_EQ(credit(), start + 30);

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);
    ASSERT_TRUE(phone.tap(QStringLiteral("coinCounterButton")))
        << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap(QStringLiteral("coinVideoButton"))) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "housePlaceholder"));
    EXPECT_TRUE(shown(phone, "toast"));
    EXPECT_EQ(credit(), start + 30);
}

// The closing of the achievement, avatar and card-back panels is a turn of
// the studio's banner rotation.
TEST(AdsOnScreen, ClosingTheCollectionPanelsTurnsTheBannerRotation) {
    TestPhone phone("ads-panels");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(3.0);
    auto& core = phone.phone().contexts().core;
    // The sign-in's own title data would replace the test's: on a busy machine
    // it can come after the wait above.
    auto signedIn = [&core] {
        const auto* backend = core.playfabEntity();
        return backend != nullptr && backend->isPlayfabAuthenticate();
    };
    for (int i = 0; i < 600 && !signedIn(); ++i) phone.wait(0.1);
    ASSERT_TRUE(signedIn());
    phone.wait(0.2);
    core.createEntity().ReplacePlayfabTitleData({{"TarnwickSelfPromotionBreakTime", "100"}});
    phone.wait(0.2);
    ASSERT_EQ(core.tarnwickSelfPromotionCurrentCounter().Value, 99);
    int turns = 0;
    for (const char* panel : {"achievements", "avatars", "cardBacks"}) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(phone.tap(QString::fromUtf8(panel) + QStringLiteral("Button")))
            << phone.lastFailure().toStdString();
        phone.wait(0.8);
        const QString box = QString::fromUtf8(panel) == QStringLiteral("cardBacks")
                                ? QStringLiteral("cardBackPanelClose")
                                : QString::fromUtf8(panel) + QStringLiteral("PanelClose");
        ASSERT_TRUE(phone.tap(box)) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        if (shown(phone, "housePlaceholder")) {
            ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose")));
        }
        phone.wait(0.3);
        EXPECT_EQ(core.tarnwickSelfPromotionCurrentCounter().Value, 99 + ++turns);
    }
}

QByteArray picture(Qt::GlobalColor colour) {
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The studio's banners come from a web server and rotate with the break time:
// nothing, a network ad, banner 0, nothing, a network ad, banner 1.
TEST(AdsOnScreen, StudioBannersFromALocalServerRotateWithTheBreakTime) {
    httplib::Server server;
    const QByteArray first = picture(Qt::darkCyan);
    const QByteArray second = picture(Qt::darkYellow);
    server.Get("/0.png", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(first.toStdString(), "image/png");
    });
    server.Get("/1.png", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(second.toStdString(), "image/png");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    TestPhone phone("ads-studio");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);
    auto& core = phone.phone().contexts().core;
    core.createEntity().ReplacePlayfabTitleData(
        {{"TarnwickSelfPromotionData", base + "/0.png|" + base + "/1.png"},
         {"TarnwickSelfPromotionUrl", base + "/zero|" + base + "/one"}});
    auto& promotion = adsOf(phone).selfPromotion();
    for (int i = 0; i < 300 && !(promotion.picture(0) && promotion.picture(1)); ++i)
        phone.wait(0.05);
    ASSERT_TRUE(promotion.picture(0) && promotion.picture(1));

    std::string shows;
    for (int i = 0; i < 6; ++i) {
        core.createEntity().isShowTarnwickSelfPromotionBanner(true);
        phone.wait(0.3);
        if (shown(phone, "housePlaceholder")) {
            shows += "A";
            ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose")));
        } else if (shown(phone, "selfPromotionBanner")) {
            shows += std::to_string(*promotion.shown());
            ASSERT_TRUE(phone.tap(QStringLiteral("selfPromotionClose")));
        } else {
            shows += "-";
        }
        phone.wait(3.0);  // the closed unit loads its next ad
    }
    EXPECT_EQ(shows, "-A0-A1");
    server.stop();
    serving.join();
}

// The promotion module's banners stand hidden in the scene; asked for by
// hand, the strip takes its preset box and closes only by its own control, and
// the full-screen banner closes at once.
TEST(AdsOnScreen, TheModulesBannersShowWhenAskedAndCloseByTheirControls) {
    // Stopped however the test ends, so a failed check does not leave it running.
    struct Serving {
        httplib::Server server;
        std::thread thread;
        ~Serving() {
            server.stop();
            if (thread.joinable()) thread.join();
        }
    } serving;
    const QByteArray strip = picture(Qt::darkMagenta);
    serving.server.Get("/strip.png", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(strip.toStdString(), "image/png");
    });
    const int port = serving.server.bind_to_any_port("127.0.0.1");
    serving.thread = std::thread([&serving] { serving.server.listen_after_bind(); });
    const std::string link = "http://127.0.0.1:" + std::to_string(port) + "/strip.png";

    TestPhone phone("ads-module");
    // The download runs on the wall clock: wait up to ten seconds of it.
    auto waitFor = [&phone](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) phone.wait(0.05);
    };
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    EXPECT_FALSE(shown(phone, "moduleStripBanner"));
    EXPECT_FALSE(shown(phone, "moduleInterstitialBanner"));
    auto& module = adsOf(phone).bannerModule();
    module.RequestStandardBanner("", "Strip", true, ads::StandardBannerPos::Bottom,
                                 ads::StandardBannerSize::Medium, link);
    waitFor([&module] { return module.standardShown(); });
    phone.wait(0.1);
    ASSERT_TRUE(shown(phone, "moduleStripBanner")) << "shown once ready";
    const QQuickItem* box = phone.find(QStringLiteral("moduleStripBanner"));
    EXPECT_EQ(QRectF(box->x(), box->y(), box->width(), box->height()), QRectF(120, 1710, 840, 210));
    ASSERT_TRUE(phone.tap(QStringLiteral("moduleStripClose"))) << phone.lastFailure().toStdString();
    phone.wait(0.1);
    EXPECT_FALSE(shown(phone, "moduleStripBanner"));

    module.RequestInterstitialBanner("", "Full", link);
    waitFor([&module] { return module.interstitialBanner().Ready; });
    module.ShowInterstitialBanner();
    phone.wait(0.1);
    ASSERT_TRUE(shown(phone, "moduleInterstitialBanner"));
    EXPECT_FALSE(phone.tap(QStringLiteral("playComputerButton"))) << "the banner covers the menu";
    ASSERT_TRUE(phone.tap(QStringLiteral("moduleInterstitialClose")))
        << phone.lastFailure().toStdString();
    phone.wait(0.1);
    EXPECT_FALSE(shown(phone, "moduleInterstitialBanner"));
    EXPECT_NE(analyticsOf(phone).find("InterstitialBannerShown: Full"), std::string::npos);
}

// A rewarded interstitial shown as a plain full-screen ad has no reward to pay
// and promises none; a rewarded request's placeholder does.
TEST(AdsOnScreen, APlaceholderPromisesARewardOnlyWhenOneIsToBePaid) {
    TestPhone phone("ads-promise");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(6.0);
    auto& admob = adsOf(phone).handler().Manager().Admob;
    auto note = [&phone] {
        return phone.find(QStringLiteral("houseAdNote"))->property("en").toString();
    };
    const QString promise = QStringLiteral("Your reward is on its way. You may close this.");
    ASSERT_TRUE(admob.RewardedInterstitialReady());
    admob.RewardedInterstitial.Show();
    phone.wait(ads::HouseAdNetwork::kVideoSeconds + 0.3);
    ASSERT_TRUE(shown(phone, "housePlaceholder"));
    EXPECT_NE(note(), promise);
    ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
    phone.wait(3.0);

    int paid = 0;
    adsOf(phone).handler().ShowVideoAd([&paid] { ++paid; });
    phone.wait(ads::HouseAdNetwork::kVideoSeconds + 0.3);
    EXPECT_EQ(note(), promise);
    phone.wait(1.2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(note(), promise) << "still said after the payout";
    ASSERT_TRUE(phone.tap(QStringLiteral("houseAdClose"))) << phone.lastFailure().toStdString();
}

}  // namespace
}  // namespace velmora
