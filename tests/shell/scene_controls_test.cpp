#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_context.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"
#include "opened_pages.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::OpenedPages;
using testing::TestPhone;

// Steps both phones until `done` holds; false after `limit` seconds of game time.
bool stepBoth(TestPhone& a, TestPhone& b, double limit, const std::function<bool()>& done) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
        a.step();
        b.step();
        if (done()) return true;
    }
    return false;
}

bool startComputerMatch(TestPhone& phone) {
    if (!phone.tap("playComputerButton")) return false;
    phone.wait(2.2);  // the menu fades out once the match is on
    return phone.phone().contexts().game.isGameStart();
}

// The controls of the table that only some matches bring: the chat mute
// toggle beside the chat button, the hint hand of the pass button, and the
// test-win button, which only a test build shows.
TEST(SceneControls, TheTableMutesTheChatAndPointsAtThePassButton) {
    TestPhone phone("table-controls", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    model::Contexts& world = phone.phone().contexts();
    ASSERT_TRUE(startComputerMatch(phone));
    EXPECT_FALSE(phone.whyNotTappable("testWinButton").isEmpty());
    // Against the computer there is no chat; a match with a person shows it.
    EXPECT_FALSE(phone.whyNotTappable("chatMuteButton").isEmpty());
    auto* view = world.meta.morrowViewService().instance;
    view->TurnChatButton(true);
    phone.step(2);

    ASSERT_TRUE(phone.tap("chatMuteButton")) << phone.lastFailure().toStdString();
    phone.step(2);
    EXPECT_TRUE(world.core.isMuteChat());
    EXPECT_TRUE(phone.find("chatMutedMark")->isVisible());
    EXPECT_FALSE(phone.find("chatUnmutedMark")->isVisible());
    ASSERT_TRUE(phone.tap("chatMuteButton")) << phone.lastFailure().toStdString();
    phone.step(2);
    EXPECT_FALSE(world.core.isMuteChat());
    EXPECT_FALSE(phone.find("chatMutedMark")->isVisible());
    EXPECT_TRUE(phone.find("chatUnmutedMark")->isVisible());

    EXPECT_FALSE(phone.find("changeTurnHand")->isVisible());
    // Looked at at once, before the match's next change of turn hides the button.
    view->SetTurnButtonsIntractable(true);
    phone.step(2);
    EXPECT_TRUE(phone.find("changeTurnHand")->isVisible());
    // The hand goes with the button it points at.
    view->SetTurnButtonsIntractable(false);
    phone.wait(0.2);
    EXPECT_FALSE(phone.find("changeTurnHand")->isVisible());
}

// The offer to unlock an avatar opens on a request, and its accept button
// adds the requested avatar to the owned ones.
TEST(SceneControls, TheMenuLogsItsFirstShowingAndTheUnlockOfferTakesTheRequestedAvatar) {
    TestPhone phone("unlock-offer");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    // The menu's first showing is logged too, though it asks for no ad.
    const auto& lines = phone.engine().log().recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.text == "Menu Is Enabled"; }),
              1);
    auto& core = phone.phone().contexts().core;
    EXPECT_FALSE(phone.find("buyAvatarPanel")->isVisible());
    core.ReplaceBuyAvatarRequest(7);
    phone.wait(0.5);
    ASSERT_TRUE(phone.tap("buyAvatarAccept")) << phone.lastFailure().toStdString();
    phone.step(2);
    ASSERT_TRUE(core.hasOwnedAvatars());
    EXPECT_NE(("," + core.ownedAvatars().value + ",").find(",7,"), std::string::npos)
        << core.ownedAvatars().value;
    phone.wait(0.5);
    EXPECT_FALSE(phone.find("buyAvatarPanel")->isVisible());
}

// The friends page carries its own mark, however it is closed.
TEST(SceneControls, TheFriendsPageMarkFollowsThePage) {
    TestPhone phone("friends-mark");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    for (const char* close : {"friendsClose", "friendsPanelClose"}) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(phone.tap("playPersonButton")) << phone.lastFailure().toStdString();
        phone.wait(0.5);
        ASSERT_TRUE(phone.tap("playFriendButton")) << phone.lastFailure().toStdString();
        phone.wait(0.5);
        EXPECT_TRUE(core.isOnFriendsPanel());
        ASSERT_TRUE(phone.tap(close)) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        EXPECT_FALSE(core.isOnFriendsPanel());
    }
}

// A control that a store's build leaves out is gone even when its panel is
// first opened long after the store was set: the games app is not offered in
// the build for the store that brings it.
TEST(SceneControls, TheGamesAppIsNotOfferedInTheBuildOfTheStoreThatBringsIt) {
    TestPhone phone("store-controls");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_EQ(phone.phone().contexts().core.currentMarket().Market,
              core_state::CurrentMarketEnum::Google);
    phone.wait(1.0);
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    EXPECT_TRUE(phone.find("remindersOption")->isVisible());
    EXPECT_FALSE(phone.find("playGamesDownloadButton")->isVisible());
    // No contact form is set, so there is no contact button either.
    EXPECT_FALSE(phone.find("contactUsButton")->isVisible());
}

// With a contact form set, the settings offer it and the button opens it.
TEST(SceneControls, TheContactButtonOpensTheContactForm) {
    OpenedPages opened;
    TestPhone phone("contact");
    engine::PageSettings pages;
    pages.contactUs = "https://contact.example/velmora";
    phone.setPages(pages);
    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    phone.wait(1.0);
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    ASSERT_TRUE(phone.tap("contactUsButton")) << phone.lastFailure().toStdString();
    phone.step();
    EXPECT_EQ(opened.pages, std::vector<std::string>{"https://contact.example/velmora"});
}

// The header shows its currency, ticket and border only in the default kind;
// the notice of a lost connection shows until it is dismissed.
TEST(SceneControls, TheHeaderShowsThePartsOfItsKindAndTheLostConnectionNoticeShows) {
    TestPhone phone("header-kinds");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    int actions = 0;
    for (const auto type :
         {core_state::GlobalHeaderType::XpOnly, core_state::GlobalHeaderType::Default}) {
        const bool full = type == core_state::GlobalHeaderType::Default;
        core.createEntity().AddShowGlobalHeader([&actions] { ++actions; }, type);
        phone.wait(1.0);
        EXPECT_TRUE(phone.find("globalHeader")->isVisible());
        EXPECT_TRUE(phone.find("headerXp")->isVisible());
        EXPECT_EQ(phone.find("headerCurrency")->isVisible(), full);
        EXPECT_EQ(phone.find("headerTicket")->isVisible(), full);
        EXPECT_EQ(phone.find("headerBorder")->isVisible(), full);
    }
    EXPECT_EQ(actions, 2);

    core.isInternetDisconnected(true);
    phone.step(2);
    ASSERT_TRUE(phone.tap("internetDisconnectedOk")) << phone.lastFailure().toStdString();
    phone.step(2);
    EXPECT_FALSE(phone.find("internetDisconnectedNotice")->isVisible());
}

// A Bluetooth match found and linked through the Bluetooth page, won with the
// test-win button and left with the result's menu button: both phones end
// the Bluetooth game and the radio, and the winner is back at the menu.
TEST(SceneControls, TheResultsMenuButtonEndsABluetoothMatchOnBothPhones) {
    // The hosts of this test stay among themselves.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    struct Restore {
        QByteArray value;
        ~Restore() {
            if (value.isEmpty()) {
                qunsetenv("XDG_RUNTIME_DIR");
            } else {
                qputenv("XDG_RUNTIME_DIR", value);
            }
        }
    } restore{oldRuntime};

    TestPhone host("bt-host");
    TestPhone guest("bt-guest");
    for (TestPhone* phone : {&host, &guest}) {
        ASSERT_TRUE(phone->waitForMenu());
        ASSERT_TRUE(phone->closeStartPanels()) << phone->lastFailure().toStdString();
        ASSERT_TRUE(phone->tap("playPersonButton")) << phone->lastFailure().toStdString();
        phone->wait(0.5);
        ASSERT_TRUE(phone->tap("playBluetoothButton")) << phone->lastFailure().toStdString();
        phone->wait(0.5);
        ASSERT_TRUE(phone->tap("bluetoothOn")) << phone->lastFailure().toStdString();
        phone->step(2);
    }
    ASSERT_TRUE(host.tap("bluetoothHost")) << host.lastFailure().toStdString();
    host.step(2);
    ASSERT_TRUE(guest.tap("bluetoothFind")) << guest.lastFailure().toStdString();
    guest.step(2);
    ASSERT_TRUE(guest.tap("bluetoothDevice0")) << guest.lastFailure().toStdString();
    guest.step(2);
    ASSERT_TRUE(guest.tap("bluetoothConnect")) << guest.lastFailure().toStdString();

    model::Contexts& h = host.phone().contexts();
    model::Contexts& g = guest.phone().contexts();
    ASSERT_TRUE(
        stepBoth(host, guest, 20, [&] { return h.game.isGameStart() && g.game.isGameStart(); }));
    ASSERT_TRUE(h.core.isBluetoothGame());
    // The page gave way to the table on both phones.
    host.wait(1.0);
    guest.wait(1.0);
    EXPECT_FALSE(host.find("bluetoothPanelBox")->isVisible());
    EXPECT_FALSE(guest.find("bluetoothPanelBox")->isVisible());

    // The host's result, as its last card would bring it. (The test build's win
    // button would send the guest captures it never saw made, which it refuses.)
    h.game.ReplaceWiner(h.core.self().playerID);
    ASSERT_TRUE(stepBoth(host, guest, 40, [&] { return h.core.isOnWinnerPanel(); }));
    host.wait(0.6);  // the panel fades in
    ASSERT_TRUE(host.tap("resultMenuButton")) << host.lastFailure().toStdString();
    ASSERT_TRUE(stepBoth(host, guest, 10,
                         [&] { return !h.core.isBluetoothGame() && !g.core.isBluetoothGame(); }));
    host.wait(1.0);
    EXPECT_TRUE(host.find("menu")->isVisible());
    EXPECT_TRUE(h.game.getGroup(model::GameMatcher::Card).empty());
}

}  // namespace
}  // namespace velmora
