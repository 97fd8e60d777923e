// The progression screens in the real scene, tapped as a player would.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <string>

#include "core_state/core_components.h"
#include "core_state/core_entity.h"
#include "model/contexts.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

// Opens the menu with the first start's panels closed.
void toMenu(TestPhone& phone) {
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
}

QString coins(TestPhone& phone) {
    return phone.find("coinCountEn")->property("text").toString();
}

TEST(ProgressionScreens, ALockedAvatarOrCardBackCannotBePickedAnOwnedOneCan) {
    TestPhone phone("pick");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    ASSERT_TRUE(phone.tap("avatarsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("avatarTile5")) << phone.lastFailure().toStdString();
    phone.wait(0.3);
    EXPECT_EQ(core.currentAvatar().id, 0);
    EXPECT_TRUE(phone.find("avatarsPanelBox")->isVisible());
    ASSERT_TRUE(phone.tap("avatarTile2"));
    phone.wait(0.8);
    EXPECT_EQ(core.currentAvatar().id, 2);
    EXPECT_FALSE(phone.find("avatarsPanelBox")->isVisible());

    ASSERT_TRUE(phone.tap("cardBacksButton"));
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("cardBackTile3"));
    phone.wait(0.3);
    EXPECT_EQ(core.currentCardBack().cardIndex, 0);
    core.ReplaceCardBackRewardedFromVideo(3);  // won: it becomes the current one
    phone.wait(0.8);
    EXPECT_EQ(core.currentCardBack().cardIndex, 3);
    ASSERT_TRUE(phone.tap("cardBackWonPanelOk"));
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("cardBackTile1")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_EQ(core.currentCardBack().cardIndex, 1);
    phone.restart();
    toMenu(phone);
    EXPECT_EQ(phone.phone().contexts().core.currentAvatar().id, 2);
    EXPECT_EQ(phone.phone().contexts().core.currentCardBack().cardIndex, 1);
    EXPECT_EQ(phone.phone().contexts().core.ownedCardBack().ownedCardIndexes, "0,1,3");
}

// The counter counts a win up after its pause; a balance set outright during
// the count is what it ends on.
TEST(ProgressionScreens, TheCoinCounterEndsOnTheTrueBalance) {
    TestPhone phone("counter");
    toMenu(phone);
    EXPECT_EQ(coins(phone), "10");
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.createEntity().ReplaceIncreaseCredit(18);
    phone.wait(1.0);
    EXPECT_EQ(coins(phone), "10");  // the pause before a gain
    phone.wait(2.0);
    core.ReplaceCredit(500);  // as the backend's merge sets it
    phone.wait(2.0);
    EXPECT_EQ(coins(phone), "500");
    core.createEntity().ReplaceIncreaseCredit(-10);
    phone.wait(0.5);
    EXPECT_EQ(coins(phone), "490");
}

int flyingCoins(TestPhone& phone) {
    int flying = 0;
    for (int i = 0; i < 12; ++i)
        flying += phone.find("flyingCoin" + QString::number(i))->isVisible();
    return flying;
}

// A flight takes only coins at rest: a second one while every coin flies
// restarts none of them, so all have landed when the first flight ends.
TEST(ProgressionScreens, ACoinFlightTakesOnlyCoinsAtRest) {
    TestPhone phone("flight");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.createEntity().AddCreditIncreasionAnimation({1, 1, 1});
    phone.wait(0.5);  // one coin a frame at most
    EXPECT_EQ(flyingCoins(phone), 12);
    phone.wait(0.7);
    core.createEntity().AddCreditIncreasionAnimation({1, 1, 1});
    phone.wait(0.05);
    EXPECT_EQ(flyingCoins(phone), 12);
    phone.wait(1.7);  // the last coin lands by 0.4 + 0.3 + 0.6 + 1.0 + 0.4 s after the start
    EXPECT_EQ(flyingCoins(phone), 0) << "a busy coin was sent again";
    core.createEntity().AddCreditIncreasionAnimation({1, 1, 1});
    phone.wait(0.5);
    EXPECT_EQ(flyingCoins(phone), 12);
}

// The award bursts the win particles and shows the tile's title and text;
// a second rename earns nothing and bursts nothing.
TEST(ProgressionScreens, AnAchievementIsAnnouncedOnceAndShowsEarnedAfterARestart) {
    TestPhone phone("award");
    toMenu(phone);
    // The sign-in may bring an award of its own (the early bird, by the hour):
    // wait for it, and for its popup to go by.
    auto signedIn = [&phone] {
        const auto* backend = phone.phone().contexts().core.playfabEntity();
        return backend != nullptr && backend->isPlayfabAuthenticate();
    };
    for (int i = 0; i < 600 && !signedIn(); ++i) phone.wait(0.1);
    ASSERT_TRUE(signedIn());
    phone.wait(0.2);
    for (int i = 0; i < 10 && phone.find("achievementPopup")->isVisible(); ++i) phone.wait(0.5);
    ASSERT_FALSE(phone.find("achievementPopup")->isVisible());
    QSignalSpy bursts(phone.find("happyParticles"), SIGNAL(fire()));
    phone.phone().contexts().core.ReplacePlayerName("Ali 2");
    QQuickItem* popup = phone.find("achievementPopup");
    for (int i = 0; i < 10 && !popup->isVisible(); ++i) phone.step();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(bursts.count(), 1);
    EXPECT_EQ(phone.find("achievementPopupTextEn")->property("text").toString(),
              "Choose a name for yourself.");
    EXPECT_EQ(phone.find("achievementPopupTextFa")->property("text").toString(),
              QString::fromUtf8("برای خود نامی انتخاب کنید."));
    // In its place until three seconds after it began, gone 0.2 s later.
    const qreal inY = popup->property("inY").toReal();
    phone.wait(2.95);
    EXPECT_DOUBLE_EQ(popup->y(), inY);
    phone.wait(0.1);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NE(popup->y(), inY);
    phone.wait(0.2);
    EXPECT_FALSE(popup->isVisible());
    phone.phone().contexts().core.ReplacePlayerName("Sara");
    phone.wait(0.6);
    EXPECT_FALSE(phone.find("achievementPopup")->isVisible());
    EXPECT_EQ(bursts.count(), 1);
    phone.restart();
    toMenu(phone);
    EXPECT_FALSE(phone.find("achievementPopup")->isVisible());
    EXPECT_TRUE(phone.engine().preferences().hasKey("AchRename"));
}

int flying(TestPhone& phone, const char* kind, int count) {
    int shown = 0;
    for (int i = 0; i < count; ++i)
        shown += phone.find(QString::fromUtf8(kind) + QString::number(i))->isVisible();
    return shown;
}

// The test build's coin controls: coin requests of both test operations, the
// ticket, voucher and test flights, and the easing they give their coins; a
// build for players shows none of them.
TEST(ProgressionScreens, TheCoinPanelsVideosAndTestControls) {
    for (const bool test : {true, false}) {
        SCOPED_TRACE(test ? "test build" : "players' build");
        TestPhone phone(test ? "coin-panel" : "coin-panel-release", test);
        toMenu(phone);
        ASSERT_TRUE(phone.tap("coinCounterButton")) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        ASSERT_TRUE(phone.find("coinPanelBox")->isVisible());
        if (!test) {
            for (const char* control :
                 {"testCoinsButton", "testTicketFlightButton", "testVoucherFlightButton",
                  "testCoinFlightButton", "testEaseButton", "testCreditButton"}) {
                EXPECT_FALSE(phone.whyNotTappable(control).isEmpty()) << control;
            }
            continue;
        }
        core_state::CoreContext& core = phone.phone().contexts().core;
        ASSERT_TRUE(phone.tap("testCoinsButton")) << phone.lastFailure().toStdString();
        phone.wait(0.5);
        EXPECT_EQ(core.credit().Value, 110);
        ASSERT_TRUE(phone.tap("testCreditButton")) << phone.lastFailure().toStdString();
        phone.wait(0.5);
        EXPECT_EQ(core.credit().Value, 128);
        phone.wait(5.0);  // the gain's coins have landed

        // One ticket, then one voucher, every 0.08 s, each landing 2 s after it left.
        for (const char* kind : {"flyingTicket", "flyingVoucher"}) {
            SCOPED_TRACE(kind);
            ASSERT_TRUE(phone.tap(std::string(kind) == "flyingTicket" ? "testTicketFlightButton"
                                                                      : "testVoucherFlightButton"))
                << phone.lastFailure().toStdString();
            phone.wait(0.2);
            const int early = flying(phone, kind, 6);
            EXPECT_GE(early, 2);
            EXPECT_LE(early, 4);
            phone.wait(0.4);
            EXPECT_EQ(flying(phone, kind, 6), 6);
            phone.wait(2.2);
            EXPECT_EQ(flying(phone, kind, 6), 0);
        }

        // A gain has flown, so the test flight's coins leave 0.02 s apart.
        ASSERT_TRUE(phone.tap("testCoinFlightButton")) << phone.lastFailure().toStdString();
        phone.wait(0.5);  // one coin a frame at most
        EXPECT_EQ(flyingCoins(phone), 12);
        phone.wait(3.0);
        EXPECT_EQ(flyingCoins(phone), 0);

        EXPECT_EQ(phone.text("testEaseButtonLabelEn"), "Easing: Linear");
        ASSERT_TRUE(phone.tap("testEaseButton")) << phone.lastFailure().toStdString();
        phone.step();
        EXPECT_EQ(phone.text("testEaseButtonLabelEn"), "Easing: InQuad");
    }
}

// Whether `over` is drawn after `under`: of the two items under their nearest
// shared ancestor that hold them, the one of higher z, or at equal z the later.
bool drawnOver(const QQuickItem* over, const QQuickItem* under) {
    for (const QQuickItem* a = over; a != nullptr; a = a->parentItem()) {
        for (const QQuickItem* b = under; b != nullptr; b = b->parentItem()) {
            if (a->parentItem() == nullptr || a->parentItem() != b->parentItem()) continue;
            if (a->z() != b->z()) return a->z() > b->z();
            const auto siblings = a->parentItem()->childItems();
            return siblings.indexOf(const_cast<QQuickItem*>(a)) >
                   siblings.indexOf(const_cast<QQuickItem*>(b));
        }
    }
    return false;
}

// An award earned while a panel of another layer is open shows over that
// panel (here a rename, as in the profile; a rank reached on the leaderboards
// comes the same way).
TEST(ProgressionScreens, AnAwardShowsOverThePanelItWasEarnedIn) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"profileButton", "profilePanelBox"},
                          Case{"leaderboardButton", "leaderboardPanelBox"}}) {
        SCOPED_TRACE(c.panel);
        TestPhone phone(std::string("award-over-") + c.button);
        toMenu(phone);
        QQuickItem* popup = phone.find("achievementPopup");
        for (int i = 0; i < 10 && popup->isVisible(); ++i) phone.wait(0.5);
        ASSERT_FALSE(popup->isVisible());
        ASSERT_TRUE(phone.tap(c.button)) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        phone.phone().contexts().core.ReplacePlayerName("Ali 2");
        for (int i = 0; i < 10 && !popup->isVisible(); ++i) phone.step();
        ASSERT_TRUE(popup->isVisible());
        const QQuickItem* panel = phone.find(c.panel);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(drawnOver(popup, panel));
    }
}

// Before any gain, the test flight's coins keep 0.08 s apart; they fly above
// the achievement popup that shares their layer.
TEST(ProgressionScreens, TheTestFlightKeepsItsSpacingBeforeAnyGain) {
    TestPhone phone("test-flight");
    toMenu(phone);
    ASSERT_TRUE(phone.tap("coinCounterButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("testCoinFlightButton")) << phone.lastFailure().toStdString();
    phone.wait(0.3);
    const int early = flyingCoins(phone);
    EXPECT_GE(early, 3);
    EXPECT_LE(early, 5);
    phone.wait(1.0);
    EXPECT_EQ(flyingCoins(phone), 12);
    QQuickItem* coins = phone.find("flyingCoin0")->parentItem();
    QQuickItem* popup = phone.find("achievementPopup");
    ASSERT_EQ(coins->parentItem(), popup->parentItem());
    const auto layer = coins->parentItem()->childItems();
    EXPECT_GT(layer.indexOf(coins), layer.indexOf(popup));
}

// The free prizes of a test build give what a watched video would.
TEST(ProgressionScreens, AWonCardBackBecomesCurrentAndAWonAvatarIsOwned) {
    TestPhone phone("prizes");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    ASSERT_TRUE(phone.tap("cardBacksButton"));
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("testCardBackButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_TRUE(phone.find("cardBackWonPanelBox")->isVisible());
    const int won = core.currentCardBack().cardIndex;
    EXPECT_NE(won, 0);
    EXPECT_TRUE(core.ownedCardBack().ownedCardIndexes.find("," + std::to_string(won)) !=
                std::string::npos);
    EXPECT_FALSE(core.isUnlockingCardBackAllowed());
    EXPECT_TRUE(phone.engine().preferences().hasKey("AchFirstCardBack"));
    ASSERT_TRUE(phone.tap("cardBackWonPanelOk"));
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("cardBackPanelClose"));
    phone.wait(0.8);

    ASSERT_TRUE(phone.tap("avatarsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("testAvatarButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_TRUE(phone.find("avatarWonPanelBox")->isVisible());
    ASSERT_TRUE(core.hasObtainedAvatarsFromVideo());
    EXPECT_TRUE(phone.engine().preferences().hasKey("AchFirstAvatarUnlocked"));
}

// The won card back plays in with the win particles; once today's is taken
// the mark punches and settles at its size.
TEST(ProgressionScreens, AWonCardBackPlaysInAndTheTakenMarkPunches) {
    TestPhone phone("card-back-reward");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.isUnlockingCardBackAllowed(true);
    ASSERT_TRUE(phone.tap("cardBacksButton"));
    phone.wait(0.8);
    EXPECT_FALSE(phone.find("cardBackTakenMark")->isVisible());
    QSignalSpy bursts(phone.find("happyParticles"), SIGNAL(fire()));
    core.ReplaceCardBackRewardedFromVideo(4);
    core.isUnlockingCardBackAllowed(false);
    phone.wait(0.1);
    EXPECT_EQ(bursts.count(), 2);  // its own, and the first video card back's achievement
    EXPECT_LT(phone.find("cardBackWonPanelPicture")->scale(), 0.9);
    EXPECT_TRUE(phone.find("cardBackTakenMark")->isVisible());
    EXPECT_NE(phone.find("cardBackTakenMark")->scale(), 1.0);
    phone.wait(0.6);
    EXPECT_DOUBLE_EQ(phone.find("cardBackWonPanelPicture")->scale(), 1.0);
    EXPECT_DOUBLE_EQ(phone.find("cardBackTakenMark")->scale(), 1.0);
    EXPECT_EQ(core.currentCardBack().cardIndex, 4);
}

TEST(ProgressionScreens, TheNewYearGiftIsClosedUntilTheEventOpensAndGivenOnce) {
    TestPhone phone("nowruz");
    toMenu(phone);
    EXPECT_FALSE(phone.find("nowruzButton")->isVisible());
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.isEnteredOnNowruz99(true);
    phone.wait(0.3);
    ASSERT_TRUE(phone.tap("nowruzButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("nowruzEnvelope")) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    EXPECT_TRUE(core.isRecievedNowruz99Prizes());
    EXPECT_NE(core.ownedAvatars().value.find("9002"), std::string::npos);
    EXPECT_FALSE(phone.tap("nowruzEnvelope"));
    EXPECT_TRUE(phone.engine().preferences().hasKey("AchNowrooz99"));
    // The prizes fly out one after the other, each to its own place.
    EXPECT_DOUBLE_EQ(phone.find("nowruzPrize5")->scale(), 0.0);
    phone.wait(3.0);
    for (int i = 0; i < 6; ++i) {
        const QQuickItem* prize = phone.find("nowruzPrize" + QString::number(i));
        EXPECT_NEAR(prize->scale(), 1.0, 1e-3) << i;
        EXPECT_NEAR(prize->x(), prize->property("placeX").toReal(), 0.5) << i;
        EXPECT_NEAR(prize->y(), prize->property("placeY").toReal(), 0.5) << i;
    }
    EXPECT_NE(phone.find("nowruzPrize0")->position(), phone.find("nowruzPrize1")->position());
    // Opened again, the panel replays the show from the start.
    ASSERT_TRUE(phone.tap("nowruzPanelClose"));
    phone.wait(0.8);
    const std::string owned = core.ownedAvatars().value;
    ASSERT_TRUE(phone.tap("nowruzButton"));
    phone.wait(0.3);
    EXPECT_DOUBLE_EQ(phone.find("nowruzPrize0")->scale(), 0.0);
    phone.wait(3.2);
    EXPECT_NEAR(phone.find("nowruzPrize5")->scale(), 1.0, 1e-3);
    EXPECT_EQ(core.ownedAvatars().value, owned);
}

}  // namespace
}  // namespace velmora
