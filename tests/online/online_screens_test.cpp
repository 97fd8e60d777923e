// The screens of play against a person in the real scene, tapped as a player
// would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QQuickItem>
#include <filesystem>
#include <functional>
#include <vector>

#include "core_state/core_components.h"
#include "core_state/core_entity.h"
#include "core_state/enums.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "test_phone.h"

namespace velmora {
namespace {

using testing::TestPhone;

void toMenu(TestPhone& phone) {
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
}

bool shown(TestPhone& phone, const char* name) {
    const QQuickItem* item = phone.find(name);
    return item != nullptr && item->isVisible();
}

// However the friends panel goes (its close button, its X, a tap beside it or
// the start of the match), the game knows that it has gone, so a room being
// formed is not kept for a friend who has left.
TEST(OnlineScreens, TheFriendsPanelIsKnownToBeClosedHoweverItCloses) {
    TestPhone phone("friends");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    auto open = [&] {
        ASSERT_TRUE(phone.tap("playPersonButton")) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        ASSERT_TRUE(phone.tap("playFriendButton")) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        ASSERT_TRUE(core.isOnFriendsPanel());
    };
    struct Way {
        const char* name;
        std::function<bool()> close;
    };
    const std::vector<Way> ways = {
        {"close button", [&] { return phone.tap("friendsClose"); }},
        {"X", [&] { return phone.tap("friendsPanelClose"); }},
        {"beside it", [&] { return phone.tapAt("friendsPanelBackdrop", QPointF(0.5, 0.97)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        open();
        ASSERT_TRUE(way.close()) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        EXPECT_FALSE(core.isOnFriendsPanel());
        EXPECT_FALSE(shown(phone, "friendsPanelBox"));
    }
    // The match starts from a friend's room: the panels go, and so does the
    // mark that the room is still being formed.
    open();
    core.isFormingOnlineGameUsingFriendsSection(true);
    core.isOnFriendGame(true);
    core.isPhotonOnlineGameStarting(false);
    core.isPhotonOnlineGameStarting(true);
    phone.wait(0.8);
    EXPECT_FALSE(core.isOnFriendsPanel());
    EXPECT_FALSE(core.isFormingOnlineGameUsingFriendsSection());
}

// The room's chat line starts empty when the field is picked.
TEST(OnlineScreens, TheChatLineIsEmptiedWhenPicked) {
    TestPhone phone("chat");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.createEntity().isHostingGameUsingFriendSection(true);  // the room panel opens
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("chatInput")) << phone.lastFailure().toStdString();
    phone.type("salam");
    EXPECT_EQ(phone.text("chatInput"), "salam");
    ASSERT_TRUE(phone.tap("chatSend"));  // the line stays, as sent
    EXPECT_EQ(phone.text("chatInput"), "salam");
    ASSERT_TRUE(phone.tap("chatInput"));
    EXPECT_EQ(phone.text("chatInput"), "");
}

// "Opponent found!" is no dead end: the way out stays while the seed is awaited.
TEST(OnlineScreens, TheSearchKeepsItsWayOutOnceAnOpponentIsFound) {
    TestPhone phone("search");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.isPhotonSearchingForOpponent(true);
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "searchCancel"));  // not in the first 10 seconds
    core.isPhotonInRoom(true);
    core.createEntity().isPhotonOpponentJoinedRoom(true);
    phone.wait(0.5);
    EXPECT_TRUE(shown(phone, "opponentFoundText"));
    ASSERT_TRUE(phone.tap("searchCancel")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    EXPECT_FALSE(shown(phone, "searchPanelBox"));
    EXPECT_FALSE(core.isPhotonSearchingForOpponent());
}

// A bot that stood in for a person offers no rematch: the marker shows at the
// result, never over the table, and a match against the chosen computer has none.
TEST(OnlineScreens, AStandInBotMatchShowsTheRematchOffAtItsResult) {
    TestPhone phone("rematch");
    toMenu(phone);
    model::Contexts& world = phone.phone().contexts();
    world.game.isVsBotGame(true);  // the countdown of a search ran out
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "rematchOff"));
    world.game.ReplaceWiner(2);
    phone.wait(0.5);
    EXPECT_TRUE(shown(phone, "rematchOff"));
    EXPECT_FALSE(shown(phone, "rematchButton"));
    world.core.isOnMainMenu(false);
    world.core.isOnMainMenu(true);
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "rematchOff"));
    world.game.isOfflineGame(true);
    world.game.isVsBotGame(true);
    phone.wait(0.5);
    world.game.ReplaceWiner(2);
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "rematchOff"));
}

// What a bubble shows: the text of the label inside it.
QString bubbleText(TestPhone& phone, const char* name) {
    const QQuickItem* bubble = phone.find(name);
    if (bubble == nullptr) return {};
    for (const QQuickItem* child : bubble->findChildren<QQuickItem*>()) {
        const QVariant text = child->property("text");
        if (text.isValid() && !text.toString().isEmpty()) return text.toString();
    }
    return {};
}

// An emoji pops in its side's bubble for 2.5 seconds; a newer one in the same
// bubble starts the time again; one outside the packs shows nothing.
TEST(OnlineScreens, EmojiBubblesShowForTwoAndAHalfSecondsFromTheLatest) {
    TestPhone phone("bubbles");
    toMenu(phone);
    model::GameContext& game = phone.phone().contexts().game;
    auto emoji = [&](int pack, int index, bool received, bool face) {
        model::GameEntity& e = game.createEntity();
        e.AddEmojiChat(pack, index);
        if (received) {
            e.isRecieved(true);
        } else {
            e.isSend(true);
        }
        if (face) {
            e.isFaceEmoji(true);
        } else {
            e.isTextEmoji(true);
        }
    };
    emoji(0, 3, false, true);
    phone.wait(0.2);
    EXPECT_TRUE(shown(phone, "myFaceBubble"));
    EXPECT_EQ(bubbleText(phone, "myFaceBubble"), QString::fromUtf8("😎"));
    EXPECT_FALSE(shown(phone, "opponentFaceBubble"));
    phone.wait(0.8);
    emoji(0, 1, false, true);  // a second one a second later
    phone.wait(2.2);
    EXPECT_TRUE(shown(phone, "myFaceBubble"));
    EXPECT_EQ(bubbleText(phone, "myFaceBubble"), QString::fromUtf8("😂"));
    phone.wait(0.5);
    EXPECT_FALSE(shown(phone, "myFaceBubble"));
    emoji(500, 2, true, false);
    emoji(0, 99, true, true);  // no such face
    phone.wait(0.2);
    EXPECT_TRUE(shown(phone, "opponentTextBubble"));
    EXPECT_FALSE(shown(phone, "opponentFaceBubble"));
    EXPECT_FALSE(shown(phone, "myTextBubble"));
}

// A colour emoji drawn at a near-zero scale makes Qt paint into an empty
// picture. The face bubble and the emoji panel grow from nothing; drawn at
// every tiny step of that growth, neither gives Qt a warning.
std::vector<QString>* qtWarnings = nullptr;
void keepQtWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && qtWarnings != nullptr) {
        qtWarnings->push_back(text);
    }
}

TEST(OnlineScreens, EmojisGrowingFromNothingDrawWithoutWarnings) {
    TestPhone phone("emoji-growth");
    toMenu(phone);
    std::vector<QString> warnings;
    qtWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(&keepQtWarning);
    auto growInTinySteps = [&] {
        for (int i = 0; i < 40; ++i) {
            phone.step(1, 0.0001);
            (void)phone.phone().window()->grabWindow();
        }
        phone.wait(0.3);
    };
    model::GameEntity& e = phone.phone().contexts().game.createEntity();
    e.AddEmojiChat(0, 4);
    e.isRecieved(true);
    e.isFaceEmoji(true);
    growInTinySteps();
    EXPECT_TRUE(shown(phone, "opponentFaceBubble"));
    QQuickItem* layer = phone.find("onlineLayer");
    ASSERT_NE(layer, nullptr);
    QMetaObject::invokeMethod(layer, "openEmoji");
    growInTinySteps();
    EXPECT_TRUE(shown(phone, "emojiPanelBox"));
    qInstallMessageHandler(previous);
    qtWarnings = nullptr;
    for (const QString& warning : warnings) ADD_FAILURE() << warning.toStdString();
}

// The Bluetooth page's status line speaks the language of the interface, and
// however the page goes without a game, its hosting ends.
TEST(OnlineScreens, TheBluetoothPageSpeaksTheInterfacesLanguageAndStopsHostingWhenItGoes) {
    const auto runtime =
        std::filesystem::temp_directory_path() / ("velmora-btpage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    TestPhone phone("btpage");
    toMenu(phone);
    core_state::CoreContext& core = phone.phone().contexts().core;
    core.ReplaceCurrentLanguage(core_state::GameLanguages::English);
    phone.wait(0.3);
    struct Way {
        const char* name;
        std::function<bool()> close;
    };
    const std::vector<Way> ways = {
        {"close button", [&] { return phone.tap("bluetoothClose"); }},
        {"X", [&] { return phone.tap("bluetoothPanelClose"); }},
        {"beside it", [&] { return phone.tapAt("bluetoothPanelBackdrop", QPointF(0.5, 0.97)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(phone.tap("playPersonButton"));
        phone.wait(0.8);
        ASSERT_TRUE(phone.tap("playBluetoothButton"));
        phone.wait(0.8);
        ASSERT_TRUE(phone.tap("bluetoothHost")) << phone.lastFailure().toStdString();
        phone.wait(0.2);
        EXPECT_EQ(phone.text("bluetoothStatus"), "Server created");
        EXPECT_FALSE(std::filesystem::is_empty(runtime / "velmora-bluetooth"));  // listed
        ASSERT_TRUE(way.close()) << phone.lastFailure().toStdString();
        phone.wait(0.8);
        EXPECT_EQ(phone.text("bluetoothStatus"), "");
        EXPECT_TRUE(std::filesystem::is_empty(runtime / "velmora-bluetooth"));
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace velmora
