#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "platform/backend/sqlite_database.h"
#include "support/test_phone.h"

namespace velmora::testing {
namespace {

bool shown(TestPhone& phone, const QString& box) {
    QQuickItem* item = phone.find(box);
    return item != nullptr && item->isVisible() && item->scale() > 0.9;
}

// Game time and real time both pass, so the backend's thread can answer.
bool waitFor(TestPhone& phone, const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
        phone.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The notices of a first start (tutorial, privacy) out of the way.
void clearFirstStart(TestPhone& phone) {
    EXPECT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(1.0);
}

bool loggedIn(TestPhone& phone) {
    auto* backend = phone.phone().contexts().core.playfabEntity();
    return backend != nullptr && backend->isPlayfabAuthenticate();
}

TEST(BackendScreensTest, TheLeaderboardOpensFromTheMenuAndItsRefreshComesBack) {
    TestPhone phone("backend-boards", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    clearFirstStart(phone);
    EXPECT_TRUE(waitFor(phone, [&] { return !phone.find("backendLoading")->isVisible(); }));

    ASSERT_TRUE(phone.tap("leaderboardButton")) << phone.lastFailure().toStdString();
    EXPECT_TRUE(waitFor(phone, [&] { return shown(phone, "leaderboardPanelBox"); }));
    // The board comes and the loading notice goes; nobody has a value yet.
    EXPECT_TRUE(waitFor(
        phone, [&] { return !shown(phone, "leaderboardLoadingBox"); }, 900));
    EXPECT_EQ(phone.text("allTimeWinsSectionOwnRankEn").toStdString(), "-");
    EXPECT_EQ(phone.text("playerIdLabelFa").size(), QString("شناسه شما: 123456789").size());

    ASSERT_TRUE(phone.tap("leaderboardTabDaily")) << phone.lastFailure().toStdString();
    EXPECT_TRUE(waitFor(
        phone, [&] { return phone.find("dailyPointsSection")->isVisible(); }, 900));
    EXPECT_TRUE(waitFor(
        phone, [&] { return !shown(phone, "leaderboardLoadingBox"); }, 900));
    phone.wait(1.0);

    ASSERT_TRUE(phone.tap("leaderboardRefresh")) << phone.lastFailure().toStdString();
    phone.step(2);
    EXPECT_FALSE(phone.find("leaderboardRefresh")->isEnabled());
    // The refresh asks for the board shown, so the loading notice closes again.
    EXPECT_TRUE(waitFor(
        phone, [&] { return shown(phone, "leaderboardLoadingBox"); }, 60));
    EXPECT_TRUE(waitFor(
        phone, [&] { return !shown(phone, "leaderboardLoadingBox"); }, 900));
    EXPECT_TRUE(phone.find("dailyPointsSection")->isVisible());
    phone.wait(5.5);
    EXPECT_TRUE(phone.find("leaderboardRefresh")->isEnabled());
}

TEST(BackendScreensTest, WithTheBackendDownTheMenuStillWorks) {
    // Nothing listens on the discard port.
    TestPhone phone("backend-down", false, "http://127.0.0.1:9");
    ASSERT_TRUE(phone.waitForMenu());
    clearFirstStart(phone);
    EXPECT_TRUE(phone.find("backendLoading")->isVisible());
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    EXPECT_TRUE(waitFor(phone, [&] { return shown(phone, "optionsPanelBox"); }));
    ASSERT_TRUE(phone.tap("optionsPanelClose")) << phone.lastFailure().toStdString();
    phone.wait(1.0);

    ASSERT_TRUE(phone.tap("leaderboardButton")) << phone.lastFailure().toStdString();
    EXPECT_TRUE(waitFor(phone, [&] { return shown(phone, "leaderboardPanelBox"); }));
    // Before a login nothing is asked, so no loading notice stays open.
    ASSERT_TRUE(phone.tap("leaderboardRefresh")) << phone.lastFailure().toStdString();
    phone.wait(1.5);
    EXPECT_FALSE(shown(phone, "leaderboardLoadingBox"));
    EXPECT_TRUE(phone.find("leaderboardRefresh")->isEnabled());
    EXPECT_FALSE(loggedIn(phone));
}

// The operator writes into the backend's file while the game runs, as the
// README shows; the phone sees it at its next sign-in.
TEST(BackendScreensTest, TheOperatorsNoticesShowOnceAndABanShowsItsDays) {
    TestPhone phone("backend-notices", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    const std::string id = phone.phone().contexts().core.playfabEntity()->playfabId().value;
    {
        backend::Database db(phone.dataDir() / "backend.sqlite3");
        db.execute(
            "INSERT OR REPLACE INTO title_data (key, value) VALUES ('AdminMessage', "
            "'8-Hello everyone - see you on the board')");
        db.prepare(
              "INSERT OR REPLACE INTO operator_user_data (player_id, key, value) VALUES (?, "
              "'Ban', '2030/06/01 12:00:00-Abusive chat')")
            .bind(1, std::stoll(id))
            .run();
    }
    const auto april17 =
        std::chrono::sys_days{std::chrono::year{2030} / 4 / 17} + std::chrono::hours{9};
    phone.restart();
    phone.engine().calendar().set(april17);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    phone.wait(1.0);
    EXPECT_TRUE(shown(phone, "globalMessagePanelBox"));
    EXPECT_TRUE(shown(phone, "banPanelBox"));
    // Cut at the first "-" only; every day of the ban counted.
    EXPECT_EQ(phone.engine().preferences().getInt("GlobalAdminMessage"), 8);
    EXPECT_EQ(phone.text("globalMessagePanelTextEn").toStdString(),
              "Hello everyone - see you on the board");
    // The whole days to the end by the month table: 13 of April, 31 of May, 1 June.
    EXPECT_EQ(phone.text("banPanelTextEn").toStdString(), "Abusive chat\nDays left: 45");
    EXPECT_EQ(phone.text("banPanelTextFa").toStdString(),
              "Abusive chat\nروزهای باقی‌مانده: ۴۵");
    phone.restart();
    phone.engine().calendar().set(april17);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    phone.wait(1.0);
    EXPECT_FALSE(shown(phone, "globalMessagePanelBox"));
    EXPECT_TRUE(shown(phone, "banPanelBox"));
}

// A forced update blocks the scene; with no store page its one way on is out
// of the game, and with one it offers the page.
TEST(BackendScreensTest, AForcedUpdateAlwaysLeavesAWayOn) {
    TestPhone phone("backend-update", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    clearFirstStart(phone);
    {
        backend::Database db(phone.dataDir() / "backend.sqlite3");
        db.execute(
            "INSERT OR REPLACE INTO title_data (key, value) VALUES ('ForceUpdate', '1.0.10 "
            "true')");
    }
    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    clearFirstStart(phone);  // the patch notes of a second start stand over it
    EXPECT_TRUE(phone.find("forceUpdateDialog")->isVisible());
    EXPECT_FALSE(phone.find("updateNowForced")->isVisible());
    EXPECT_FALSE(phone.tap("optionsButton")) << "the prompt blocks the scene";
    int quits = 0;
    QObject::connect(&phone.phone(), &app::Phone::quitRequested, [&quits] { ++quits; });
    ASSERT_TRUE(phone.tap("updateQuit")) << phone.lastFailure().toStdString();
    EXPECT_EQ(quits, 1);

    engine::PageSettings pages;
    pages.googleStore = "https://store.example/velmora";
    phone.setPages(pages);
    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(waitFor(phone, [&] { return loggedIn(phone); }));
    clearFirstStart(phone);
    // A third launch brings the starting ad, after the login.
    phone.wait(1.5);
    EXPECT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    EXPECT_EQ(phone.whyNotTappable("updateNowForced").toStdString(), "");
    EXPECT_FALSE(phone.find("updateQuit")->isVisible());
}

}  // namespace
}  // namespace velmora::testing
