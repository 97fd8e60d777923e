#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <string>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "platform/qt/scene_host.h"
#include "platform/qt/shaped_text.h"
#include "shell/text/text_reader.h"
#include "shell/views/morrow_view_service.h"
#include "shell/views/ui_manager.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

// The views that follow the table attach again after every reset; their
// listeners on the shared Core entity, which no reset touches, stay single.
TEST(SceneViews, ResetsAddNoSecondListenerToTheSharedCoreEntity) {
    TestPhone phone("shared-listeners");
    ASSERT_TRUE(phone.waitForMenu());
    core_state::CoreEntity* shared = phone.phone().contexts().core.coreAllListenerEntity();
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->hasOpponentLeftOnlineMatchListener());
    const auto before = shared->opponentLeftOnlineMatchListener().value.size();
    const auto youLeftBefore = shared->youLeftOnlineMatchListener().value.size();
    EXPECT_GE(before, 1U);
    for (int reset = 0; reset < 3; ++reset) {
        phone.phone().gameManager()->ResetGameContext();
        phone.wait(0.1);
    }
    EXPECT_EQ(shared->opponentLeftOnlineMatchListener().value.size(), before);
    EXPECT_EQ(shared->youLeftOnlineMatchListener().value.size(), youLeftBefore);
}

// The profile panel shows what stands: public by default, and no province
// until one is chosen, which then shows.
TEST(SceneViews, TheProfileShowsNoProvinceUntilOneIsChosen) {
    TestPhone phone("profile-fields");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap(QStringLiteral("profileButton"))) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_EQ(phone.find(QStringLiteral("provinceDropDown"))->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(phone.find(QStringLiteral("publicProfileToggle"))->property("isOn").toBool());
    phone.phone().contexts().core.ReplaceStateClicked(12);
    phone.wait(0.2);
    EXPECT_EQ(phone.find(QStringLiteral("provinceDropDown"))->property("currentIndex").toInt(), 12);
}

// Where the first letter of a text field stands, from its left edge.
double firstLetterX(QQuickItem* field) {
    QRectF letter;
    QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, letter),
                              Q_ARG(int, 0));
    return letter.x();
}

// The province list shows the stored province, or the prompt while none is
// chosen, in whichever language the player switches to; a name already typed
// moves to the side the language starts its lines at.
TEST(SceneViews, TheProvinceStaysAcrossALanguageSwitch) {
    TestPhone phone("profile-province-language");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap(QStringLiteral("profileButton"))) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    auto& core = phone.phone().contexts().core;
    const QQuickItem* province = phone.find(QStringLiteral("provinceDropDown"));
    ASSERT_NE(province, nullptr);
    const auto switchTo = [&](core_state::GameLanguages language) {
        core.ReplaceCurrentLanguage(language);
        phone.wait(0.2);
    };
    switchTo(core_state::GameLanguages::English);
    EXPECT_EQ(province->property("currentIndex").toInt(), -1);
    core.ReplaceStateClicked(5);
    phone.wait(0.2);
    for (const auto language :
         {core_state::GameLanguages::Persian, core_state::GameLanguages::English}) {
        switchTo(language);
        EXPECT_EQ(province->property("currentIndex").toInt(), 5);
    }
    EXPECT_EQ(province->property("displayText").toString(), QStringLiteral("Bushehr"));

    QQuickItem* name = phone.find(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    const double leftX = firstLetterX(name);
    EXPECT_LT(leftX, name->width() / 4);
    switchTo(core_state::GameLanguages::Persian);
    EXPECT_GT(firstLetterX(name), name->width() / 4);
    switchTo(core_state::GameLanguages::English);
    EXPECT_EQ(firstLetterX(name), leftX);
}

// Where an item stands in the window.
QRectF inWindow(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The province list opens as wide as its field, whole within a small window and
// clear of the field (above it, with no room below); the back key then closes
// the list and nothing else.
TEST(SceneViews, TheProvinceListOpensClearOfItsFieldAndTheBackKeyClosesItFirst) {
    TestPhone phone("profile-province-back");
    phone.phone().window()->resize(360, 640);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap(QStringLiteral("profileButton"))) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap(QStringLiteral("provinceDropDown"))) << phone.lastFailure().toStdString();
    phone.wait(0.5);
    const QQuickItem* field = phone.find(QStringLiteral("provinceDropDown"));
    const auto* list = field->property("popup").value<QObject*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->property("visible").toBool());
    const auto* frame = list->property("background").value<QQuickItem*>();
    ASSERT_NE(frame, nullptr);
    const QRectF listRect = inWindow(frame);
    const QRectF fieldRect = inWindow(field);
    EXPECT_NEAR(listRect.width(), fieldRect.width(), 1.0);
    EXPECT_TRUE(QRectF(0, 0, 360, 640).contains(listRect));
    EXPECT_LE(listRect.bottom(), fieldRect.top() + 1.0);
    phone.pressBack();
    phone.wait(0.8);
    EXPECT_FALSE(list->property("visible").toBool());
    EXPECT_TRUE(phone.find(QStringLiteral("profilePanelBox"))->isVisible());
    EXPECT_FALSE(phone.find(QStringLiteral("quitGamePanelBox"))->isVisible());
    EXPECT_FALSE(phone.find(QStringLiteral("exitPanelBox"))->isVisible());
}

// The views that open notices live outside their hidden panels, so they hear
// of what they show from the first frame on.
TEST(SceneViews, ToastsAndNoticesOpenFromTheFirstFrame) {
    TestPhone phone("notices");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.createEntity().AddShowGlobalPopUp("Hello", 1.0F, {});
    phone.wait(0.5);
    const QQuickItem* toast = phone.find(QStringLiteral("toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FALSE(phone.text(QStringLiteral("toastText")).isEmpty());

    core.createEntity().isOpponentLeftOnlineMatch(true);
    phone.wait(0.6);
    const QQuickItem* notice = phone.find(QStringLiteral("opponentDisconnectPanelBox"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
}

// A toast reads in the interface's language: Persian shaped right to left as
// before, English as written, left to right.
TEST(SceneViews, ToastsSpeakTheInterfacesLanguage) {
    struct Case {
        bool english;
        const char* shortOfCoins;
        const char* noVideoLeft;
    };
    const Case cases[] = {
        {false, "به اندازه کافی سکه ندارید. برای تهیه سکه روی آیکون سکه بالای صفحه کلیک کنید.",
         "شما 3 ویدیوی تبلیغاتی امروز را دیده اید. برای تماشای بیشتر فردا سر بزنید.."},
        {true,
         "You do not have enough coins. Tap the coin icon at the top of the screen to get some.",
         "You have watched today's 3 ad videos. Come back tomorrow to watch more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Persian");
        TestPhone phone(c.english ? "toast-en" : "toast-fa");
        ASSERT_TRUE(phone.waitForMenu());
        ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
        if (c.english) {
            ASSERT_TRUE(phone.tap(QStringLiteral("englishButton")))
                << phone.lastFailure().toStdString();
        }
        const auto drawn = [&](const char* message) {
            const QString text = QString::fromUtf8(message);
            return c.english ? text
                             : qt::drawFormOfShaped(
                                   QString::fromStdString(shell::convertToPersian(message)));
        };
        auto& core = phone.phone().contexts().core;
        core.createEntity().isNotEnoughCredit(true);
        phone.wait(0.6);
        EXPECT_EQ(phone.text(QStringLiteral("toastText")), drawn(c.shortOfCoins));
        EXPECT_EQ(phone.find(QStringLiteral("toastText"))->property("rightToLeft").toBool(),
                  !c.english);

        ASSERT_TRUE(phone.tap(QStringLiteral("coinCounterButton")))
            << phone.lastFailure().toStdString();
        phone.wait(0.8);
        core.ReplaceDailyCreditAvailableTimes(0);
        phone.step();
        ASSERT_TRUE(phone.tap(QStringLiteral("coinVideoButton")))
            << phone.lastFailure().toStdString();
        phone.wait(0.6);
        EXPECT_EQ(phone.text(QStringLiteral("toastText")), drawn(c.noVideoLeft));
    }
}

// A name that breaks the rule is refused with a warning in the name field,
// which shows the warning whole from its first letter, in either language.
TEST(SceneViews, TheNameWarningShowsWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Persian");
        TestPhone phone(english ? "name-warning-en" : "name-warning-fa");
        ASSERT_TRUE(phone.waitForMenu());
        ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
        if (english) {
            ASSERT_TRUE(phone.tap(QStringLiteral("englishButton")))
                << phone.lastFailure().toStdString();
        }
        ASSERT_TRUE(phone.tap(QStringLiteral("profileButton")))
            << phone.lastFailure().toStdString();
        phone.wait(0.8);
        ASSERT_TRUE(phone.tap(QStringLiteral("nameField"))) << phone.lastFailure().toStdString();
        phone.type(QStringLiteral("far too long a name"));
        QQuickItem* field = phone.find(QStringLiteral("nameField"));
        QMetaObject::invokeMethod(field, "editingFinished");
        phone.wait(0.2);
        const QString warning = QStringLiteral("English / Numbers and Under 13 Letters!");
        EXPECT_EQ(field->property("text").toString(), warning);
        const auto place = [field](int position) {
            QRectF rect;
            QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                      Q_ARG(int, position));
            return rect;
        };
        EXPECT_GE(place(0).x(), 0.0);
        EXPECT_LE(place(static_cast<int>(warning.size())).right(), field->width());
        EXPECT_FALSE(phone.phone().contexts().core.hasPlayerName() &&
                     phone.phone().contexts().core.playerName().value == "far too long a name");
    }
}

bool boxShown(TestPhone& phone, const char* name) {
    const QQuickItem* box = phone.find(QString::fromUtf8(name) + QStringLiteral("Box"));
    return box != nullptr && box->isVisible() && box->scale() > 0.5;
}

// A match that ended by a leave, either side's, leaves the table through the
// notice's button, back to a menu that can start the next match; the notice
// does not close otherwise.
TEST(SceneViews, TheNoticeOfALeaveLeadsBackToTheMenu) {
    TestPhone phone("leave-notices");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    for (const char* notice : {"myDisconnectPanel", "opponentDisconnectPanel"}) {
        SCOPED_TRACE(notice);
        ASSERT_TRUE(phone.tap(QStringLiteral("playComputerButton")))
            << phone.lastFailure().toStdString();
        phone.wait(3.0);
        ASSERT_FALSE(core.isOnMainMenu());
        if (std::string(notice) == "myDisconnectPanel") {
            core.createEntity().isYouLeftOnlineMatch(true);
        } else {
            core.createEntity().isOpponentLeftOnlineMatch(true);
        }
        phone.wait(0.6);
        ASSERT_TRUE(boxShown(phone, notice));
        EXPECT_FALSE(phone.tap(QString::fromUtf8(notice) + QStringLiteral("Close")));
        if (std::string(notice) == "myDisconnectPanel") {
            // A look at the abandon penalty comes back to the notice, whose
            // button is the way out.
            ASSERT_TRUE(phone.tap("abandonPenaltyButton")) << phone.lastFailure().toStdString();
            phone.wait(0.6);
            ASSERT_TRUE(boxShown(phone, "abandonedPanel"));
            ASSERT_TRUE(phone.tap("abandonedPanelClose")) << phone.lastFailure().toStdString();
            phone.wait(0.6);
            ASSERT_TRUE(boxShown(phone, notice));
        }
        ASSERT_TRUE(phone.tap(QString::fromUtf8(notice) + QStringLiteral("Ok")))
            << phone.lastFailure().toStdString();
        phone.wait(2.0);
        EXPECT_FALSE(boxShown(phone, notice));
        EXPECT_TRUE(core.isOnMainMenu());
        EXPECT_TRUE(phone.phone().contexts().game.getGroup(model::GameMatcher::Card).empty());
        ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
    }
}

// A table whose match is gone, with no relay room left to report a leave,
// is quit back to the menu.
TEST(SceneViews, QuittingATableWithNoRoomLeftBringsTheMenuBack) {
    TestPhone phone("quit-roomless");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    ASSERT_TRUE(phone.tap(QStringLiteral("playComputerButton")))
        << phone.lastFailure().toStdString();
    phone.wait(3.0);
    ASSERT_FALSE(core.isOnMainMenu());
    // What a forfeit and its reset leave behind: no kind of match, no room.
    phone.phone().contexts().game.isOfflineGame(false);
    phone.phone().contexts().game.isVsBotGame(false);
    ASSERT_FALSE(core.isPhotonInRoom());
    ASSERT_TRUE(phone.tap("leaveMatchButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    ASSERT_TRUE(phone.tap("quitGameConfirm")) << phone.lastFailure().toStdString();
    phone.wait(2.0);
    EXPECT_TRUE(core.isOnMainMenu());
}

// The auto-collect notices show for their time, and only while allowed.
TEST(SceneViews, AutoCollectNoticesShowForTheirTimeOnlyWhileAllowed) {
    TestPhone phone("collect-notices");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.isCollectorNotificationAllowed(true);
    core.createEntity().isAutoCollectHappened(true);
    core.createEntity().isMoreThanOneOptionAvailableForAutoCollect(true);
    phone.wait(0.5);
    EXPECT_TRUE(boxShown(phone, "collectedNotice"));
    EXPECT_TRUE(boxShown(phone, "choiceNotice"));
    phone.wait(2.0);
    EXPECT_FALSE(boxShown(phone, "collectedNotice"));
    EXPECT_TRUE(boxShown(phone, "choiceNotice"));
    phone.wait(1.0);
    EXPECT_FALSE(boxShown(phone, "choiceNotice"));

    core.isCollectorNotificationAllowed(false);
    core.createEntity().isNoWayForAutoCollect(true);
    phone.wait(0.5);
    EXPECT_FALSE(boxShown(phone, "noCaptureNotice"));
}

// The rating's portrait flies once, then becomes the player's; at later starts
// it is simply gone.
TEST(SceneViews, TheRatingRewardPortraitFliesOnceAndBecomesThePlayersAvatar) {
    TestPhone phone("rate-reward");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.isAlreadyRewardedFromRate(true);
    phone.wait(1.5);
    EXPECT_TRUE(phone.find(QStringLiteral("rateAvatar"))->isVisible());
    phone.wait(3.0);
    EXPECT_FALSE(phone.find(QStringLiteral("rateAvatar"))->isVisible());
    ASSERT_TRUE(core.hasCurrentAvatar());
    EXPECT_EQ(core.currentAvatar().id, 100);

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    phone.phone().contexts().core.isAlreadyRewardedFromRate(true);
    phone.wait(0.1);
    EXPECT_FALSE(phone.find(QStringLiteral("rateAvatar"))->isVisible());
    // The Persian label asks only for a vote.
    EXPECT_EQ(phone.text(QStringLiteral("rateButtonLabelFa")),
              qt::drawFormOfShaped(QString::fromStdString(shell::convertToPersian("رای به بازی"))));
}

// A second warning restarts the first one's time.
TEST(SceneViews, TheVideoWarningShowsForThreeSecondsFromTheLastRaise) {
    TestPhone phone("video-warning");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.createEntity().isNoVideoAvailable(true);
    phone.wait(2.0);
    EXPECT_TRUE(phone.find(QStringLiteral("videoWarning"))->isVisible());
    core.createEntity().isVideoAdAlreadyBeingDownloaded(true);
    phone.wait(2.5);
    EXPECT_TRUE(phone.find(QStringLiteral("videoWarning"))->isVisible());
    phone.wait(1.5);
    EXPECT_FALSE(phone.find(QStringLiteral("videoWarning"))->isVisible());
}

// Showing an item cancels a hide still on its way: leaving a match within the
// menu's fade-out ends on the menu, and a toast raised while the last one pops
// out stays for its own time.
TEST(SceneViews, ShowingCancelsAHideStillOnItsWay) {
    TestPhone phone("show-cancels-hide");
    ASSERT_TRUE(phone.waitForMenu());
    qt::SceneHost& host = phone.phone().sceneHost();
    host.find<shell::MorrowViewService>()->SetMenuOff();
    phone.wait(0.5);
    host.find<shell::UiManager>()->OnQuitCurrentGame();
    phone.wait(2.0);
    const QQuickItem* menu = phone.find(QStringLiteral("menu"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_NEAR(menu->opacity(), 1.0, 1e-3);

    auto& core = phone.phone().contexts().core;
    core.createEntity().AddShowGlobalPopUp("first", 1.0F, {});
    phone.wait(1.2);  // the first toast is popping out
    core.createEntity().AddShowGlobalPopUp("second", 2.0F, {});
    phone.wait(1.0);
    const QQuickItem* toast = phone.find(QStringLiteral("toast"));
    EXPECT_TRUE(toast->isVisible());
    EXPECT_GT(toast->opacity(), 0.9);
}

// The table shows the avatars and card backs the players chose; an avatar that
// is not listed shows the stand-in portrait, an unlisted card back keeps the last.
TEST(SceneViews, TheTableShowsThePlayersAvatarsAndCardBacks) {
    TestPhone phone("collectibles");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.ReplaceCurrentAvatar(5);
    core.ReplaceOpponentAvatar(40);
    core.ReplaceCurrentCardBack(12);
    core.ReplaceOpponentCardBack(33);
    phone.step(2);
    const auto url = [&](const char* item, const char* property) {
        return phone.find(QString::fromUtf8(item))->property(property).toUrl().toString();
    };
    EXPECT_EQ(url("selfPlate", "avatar"), "qrc:/assets/avatars/avatar_5.svg");
    EXPECT_EQ(url("opponentPlate", "avatar"), "qrc:/assets/avatars/avatar_40.svg");
    QQuickItem* table = phone.find(QStringLiteral("tableViews"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->property("selfBack").toUrl().toString(), "qrc:/assets/cards/back_12.svg");
    EXPECT_EQ(table->property("opponentBack").toUrl().toString(), "qrc:/assets/cards/back_33.svg");

    core.ReplaceOpponentAvatar(7777);
    core.ReplaceOpponentCardBack(7777);
    phone.step(2);
    EXPECT_EQ(url("opponentPlate", "avatar"), "qrc:/assets/avatars/avatar_1.svg");
    EXPECT_EQ(table->property("opponentBack").toUrl().toString(), "qrc:/assets/cards/back_33.svg");

    // A tap on the opponent's plate opens the opponent's profile.
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap(QStringLiteral("playComputerButton")))
        << phone.lastFailure().toStdString();
    phone.wait(3.0);
    ASSERT_TRUE(phone.tap(QStringLiteral("opponentProfileButton")))
        << phone.lastFailure().toStdString();
    phone.wait(0.6);
    EXPECT_TRUE(phone.find(QStringLiteral("opponentProfilePanelBox"))->isVisible());
}

// The abandon counter writes the value it ends on, white at 0.
TEST(SceneViews, TheAbandonCounterShowsTheValueItEndsOn) {
    TestPhone phone("abandon-count");
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    core.ReplaceAbandon(2);  // with coins in hand, the next pass takes it back to 0
    phone.wait(1.5);
    EXPECT_EQ(core.abandon().value, 0);
    EXPECT_TRUE(phone.text(QStringLiteral("abandonCount")).contains(QChar(0x0660)));
    EXPECT_EQ(phone.find(QStringLiteral("abandonCount"))->property("color").value<QColor>(),
              QColor(Qt::white));
}

bool switchedOn(TestPhone& phone, const char* option) {
    const QQuickItem* track = phone.find(QString::fromUtf8(option) + QStringLiteral("Switch"));
    const QQuickItem* on = track != nullptr ? track->childItems().value(0) : nullptr;
    return on != nullptr && on->isVisible();
}

// A setting's switch shows the stored value however late the panel is first
// opened: the flag was set at start, long before its view began to listen.
TEST(SceneViews, SettingsShowTheirStoredValueAfterARestart) {
    TestPhone phone("settings-restart");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    EXPECT_FALSE(switchedOn(phone, "smartBotOption"));
    ASSERT_TRUE(phone.tap("smartBotOption")) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("autoCollectOption")) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("soundOption")) << phone.lastFailure().toStdString();
    phone.wait(0.2);
    EXPECT_TRUE(switchedOn(phone, "smartBotOption"));
    EXPECT_FALSE(switchedOn(phone, "soundOption"));
    const bool collect = switchedOn(phone, "autoCollectOption");

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("optionsButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    EXPECT_TRUE(switchedOn(phone, "smartBotOption"));
    EXPECT_EQ(switchedOn(phone, "autoCollectOption"), collect);
    EXPECT_FALSE(switchedOn(phone, "soundOption"));
    ASSERT_TRUE(phone.tap("soundOption")) << phone.lastFailure().toStdString();
    phone.wait(0.2);
    EXPECT_TRUE(switchedOn(phone, "soundOption"));  // one tap turns it back on
}

}  // namespace
}  // namespace velmora
