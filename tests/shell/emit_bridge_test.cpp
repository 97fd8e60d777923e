/*
 * Raises service actions and button taps on a started ShellApp and checks what they leave in the
 * game, core and meta contexts. The fakes' actions are invoked directly, so no real chat or
 * Bluetooth link is needed. Most results are read straight after the invoke, but the mute icon is
 * compared after a frame. A received emoji lasts only until app.frame(), so it has to be counted
 * before that call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_state/core_listeners.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "shell/systems/emit_service_feature.h"
#include "shell_app.h"

namespace velmora::shell {
namespace {

using model::GameEntity;
using model::GameMatcher;
using testing::ShellApp;

// The vector is a copy of the group at the moment of the call, so ask again after a message or a
// frame.
std::vector<GameEntity*> emojis(ShellApp& app) {
    return app.contexts().game.getGroup(GameMatcher::EmojiChat).entities();
}

// The second field is the pack, the third the emoji and the fourth the kind: 1 is text, 0 is a
// face, and 7 still makes an emoji but with neither mark. A missing or empty field, a letter or a
// stray space as in "1 " drops the whole message, while the closing bar may be absent.
TEST(EmitBridgeTest, ReceivedEmojiMessagesByTheirFields) {
    struct Case {
        const char* text;
        bool made;
        int pack, emoji;
        bool text_, face;
    };
    const Case cases[] = {
        {"6|2|5|1|", true, 2, 5, true, false},  {"6|0|3|0|", true, 0, 3, false, true},
        {"6|0|3|7|", true, 0, 3, false, false}, {"6|x|3|0|", false, 0, 0, false, false},
        {"6|1", false, 0, 0, false, false},     {"6|1|2|", false, 0, 0, false, false},
        {"6|1|2|1", true, 1, 2, true, false},   {"6|1 |2|1|", false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new app for each row, because no frame runs here and one row's emoji would still be
        // counted in the next.
        ShellApp app;
        app.start();
        app.fakes().chat.OnEmojiRecievedAction_.invoke(c.text);
        const auto made = emojis(app);
        ASSERT_EQ(made.size(), c.made ? 1U : 0U);
        if (!c.made) continue;
        EXPECT_EQ(made[0]->emojiChat().packIndex, c.pack);
        EXPECT_EQ(made[0]->emojiChat().emojiIndex, c.emoji);
        EXPECT_TRUE(made[0]->isRecieved());
        EXPECT_EQ(made[0]->isTextEmoji(), c.text_);
        EXPECT_EQ(made[0]->isFaceEmoji(), c.face);
    }
}

TEST(EmitBridgeTest, AMutedChatDropsEveryReceivedEmojiAndTheEndOfTheFrameDropsTheMessages) {
    ShellApp app;
    app.start();
    app.input.OnChatButtonClickedActionInvoke(true);
    app.fakes().chat.OnEmojiRecievedAction_.invoke("6|2|5|1|");
    EXPECT_TRUE(emojis(app).empty());
    app.input.OnChatButtonClickedActionInvoke(false);
    app.fakes().chat.OnEmojiRecievedAction_.invoke("6|2|5|1|");
    EXPECT_EQ(emojis(app).size(), 1U);
    app.frame();
    EXPECT_TRUE(emojis(app).empty());
}

// The chat-mute icon as a view would draw it from the two events.
struct MuteIcon : core_state::IMuteChatListener, core_state::IMuteChatRemovedListener {
    void OnMuteChat(core_state::CoreEntity&) override {
        muted = true;
        ++added;
    }
    void OnMuteChatRemoved(core_state::CoreEntity&) override {
        muted = false;
        ++removed;
    }
    bool muted = false;
    int added = 0;
    int removed = 0;
};

TEST(EmitBridgeTest, TheChatMuteIconFollowsTheFlagWhateverTheTaps) {
    ShellApp app;
    app.start();
    MuteIcon icon;
    core_state::CoreEntity& holder = app.contexts().core.createEntity();
    holder.AddMuteChatListener(&icon);
    holder.AddMuteChatRemovedListener(&icon);
    // Taps 1 and 5 turn the flag on and tap 2 only repeats it, so five taps give added == 2.
    const bool taps[] = {true, true, false, false, true};
    for (bool tap : taps) {
        app.input.OnChatButtonClickedActionInvoke(tap);
        app.frame();
        EXPECT_EQ(app.contexts().core.isMuteChat(), tap);
        EXPECT_EQ(icon.muted, tap);
    }
    EXPECT_EQ(icon.added, 2);
}

TEST(EmitBridgeTest, TheTurnConfirmationSetsAndClearsOneFlag) {
    ShellApp app;
    app.start();
    app.fakes().view.MyTurnConfirmedAction_.invoke(true);
    // A repeated confirmation must not make a second entity.
    app.fakes().view.MyTurnConfirmedAction_.invoke(true);
    EXPECT_EQ(app.contexts().game.getGroup(GameMatcher::MyTurnConfirmed).count(), 1U);
    app.fakes().view.MyTurnConfirmedAction_.invoke(false);
    EXPECT_FALSE(app.contexts().game.isMyTurnConfirmed());
}

TEST(EmitBridgeTest, EveryServiceStaysReachableAcrossResetsOfTheTable) {
    ShellApp app;
    app.start();
    EXPECT_EQ(app.contexts().meta.count(), 12U);
    // One reset is followed by a frame, the other is checked at once; a count still at 12 catches
    // a service lost or registered twice.
    app.manager().ResetGameContext();
    app.frame();
    app.manager().ResetGameContext();
    auto& meta = app.contexts().meta;
    EXPECT_EQ(meta.gameConfigService().Service, &app.config);
    EXPECT_EQ(meta.inputService().instance, &app.input);
    EXPECT_EQ(meta.saveLoadService().instance, &app.saveLoad);
    EXPECT_EQ(meta.soundService().Service, &app.sound);
    EXPECT_EQ(meta.lifeCycleService().Service, &app.lifeCycle);
    EXPECT_EQ(meta.notificationService().instance, &app.notification);
    EXPECT_EQ(meta.bluetoothService().instance, &app.fakes().bluetooth);
    EXPECT_EQ(meta.count(), 12U);
}

TEST(EmitBridgeTest, BluetoothConnectionsSeatThePlayer) {
    ShellApp app;
    app.start();
    // Starting from 2 makes the server's seat, 1, a visible change.
    app.contexts().core.ReplaceSelf(2);
    app.fakes().bluetooth.OnConnectAsServerAction_.invoke();
    EXPECT_EQ(app.contexts().core.self().playerID, 1);
    app.fakes().bluetooth.OnConnectToServerAction_.invoke();
    EXPECT_EQ(app.contexts().core.self().playerID, 2);
    app.fakes().bluetooth.OnPeersConnectedAction_.invoke();
    EXPECT_TRUE(app.contexts().core.isBluetoothGame());
    app.fakes().avatar.AvatarPurchaseSuccessfulAction_.invoke(7);
    EXPECT_EQ(app.contexts().core.buyAvatarSuccessful().avatarID, 7);
}

}  // namespace
}  // namespace velmora::shell
