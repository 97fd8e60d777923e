/*
 * These tests drive the shell's services and reactive systems and read the outcome from the
 * preferences, the contexts or a recording listener. The draw test builds two config systems
 * directly, while the others build a ShellApp. Tests that only call a service use the app
 * unstarted; the others call start() and then frame(), because the effects they check come from
 * the feature tree. Anything start() reads, such as a stored language or the scene listener list,
 * has to be in place before that call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "core_state/core_listeners.h"
#include "core_state/core_matcher.h"
#include "model/scene_listener.h"
#include "shell/systems/shell_features.h"
#include "shell_app.h"

namespace velmora::shell {
namespace {

using core_state::GameLanguages;
using testing::ShellApp;

TEST(GameConfigTest, TwoGeneratorsSeededAlikeDrawAlikeWithinTheRange) {
    engine::Random first;
    engine::Random second;
    MorrowGameConfigServiceSystem a(first);
    MorrowGameConfigServiceSystem b(second);
    // Each system draws from a Random of its own, so the sequences can only agree through the
    // seed. Both are seeded before the first draw.
    a.SetRandomSeed(42);
    b.SetRandomSeed(42);
    bool sawSmall = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = a.GiveRandom();
        // One draw from each side per pass keeps the two sequences in step; an extra draw on one
        // side would shift it against the other for the rest of the loop.
        EXPECT_EQ(value, b.GiveRandom());
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 100000);
        // If the draws are even, one in a hundred lies below 1000, so 2000 draws give about
        // twenty. This catches a generator that yields five-digit numbers only.
        sawSmall = sawSmall || value < 1000;
    }
    EXPECT_TRUE(sawSmall);
    EXPECT_EQ(a.turnTime(), 20);
    EXPECT_LT(a.timeBeforeMatchVSBOt(), a.turnTime());
    EXPECT_FALSE(a.botNameList().empty());
    EXPECT_EQ(a.DefaultLanguage(), GameLanguages::Persian);
}

TEST(SaveLoadTest, AbsentKeysGiveTheirDefaultsAndBothPathsShareTheStore) {
    ShellApp app;
    SaveLoadService& prefs = app.saveLoad;
    EXPECT_EQ(prefs.PrefsGetString("none"), "");
    EXPECT_EQ(prefs.PrefsGetInt("none"), 0);
    EXPECT_EQ(prefs.PrefsGetInt("none", 7), 7);
    EXPECT_EQ(prefs.PrefsGetString("none", "x"), "x");
    // Zero and the empty string are also what absent keys give, so reading them back would prove
    // nothing. Only PrefsHasKey tells a stored default from a missing entry.
    prefs.PrefsSetInt("zero", 0);
    prefs.PrefsSetString("empty", "");
    EXPECT_TRUE(prefs.PrefsHasKey("zero"));
    EXPECT_TRUE(prefs.PrefsHasKey("empty"));
    // One value is written beneath the service and read through it, then the other way round. A
    // cache or a key prefix inside the service would break one of the two directions.
    app.engine().preferences().setString("direct", "seen");
    EXPECT_EQ(prefs.PrefsGetString("direct"), "seen");
    prefs.PrefsSetInt("through", 5);
    EXPECT_EQ(app.engine().preferences().getInt("through"), 5);
    prefs.PrefsDeleteKey("through");
    EXPECT_FALSE(app.engine().preferences().hasKey("through"));
}

TEST(NotificationTest, ScheduledRemindersFallDueAndCanAllBeCancelled) {
    ShellApp app;
    // A fixed calendar time makes the due times independent of the machine's clock; from here on
    // time moves only by advance().
    app.engine().calendar().set(std::chrono::system_clock::time_point(std::chrono::hours(500000)));
    app.notification.CancelAllPendingLocalNotification();  // nothing pending
    app.notification.ScheduleLocalNotification(60, "t", "b", "", "large", 0);
    ASSERT_EQ(app.schedule.pending().size(), 1U);
    EXPECT_EQ(app.schedule.pending()[0].smallIcon, "");
    EXPECT_EQ(app.schedule.pending()[0].largeIcon, "large");
    app.notification.ScheduleLocalNotification(
        std::chrono::seconds(3600), "t2", "b2", "s", "l",
        static_cast<int>(engine::NotificationRepeat::EveryDay));
    // 61 seconds is past the first reminder's 60 and far short of the second one's 3600, so this
    // tick shows exactly one. The daily one is still waiting when the cancel below runs.
    app.engine().calendar().advance(std::chrono::seconds(61));
    app.schedule.tick(app.engine().calendar().now());
    ASSERT_EQ(app.shown.size(), 1U);
    EXPECT_EQ(app.shown[0].title, "t");
    app.notification.CancelAllPendingLocalNotification();
    EXPECT_TRUE(app.schedule.pending().empty());
    app.notification.dailyNotificationTitleString("changed");
    EXPECT_NE(app.notification.dailyNotificationTitleString(), "changed");
}

// Checks that the stored name is matched exactly, case included: "english" and "Klingon" both fall
// back to Persian. The language is already in the core context when start() returns, while the
// preference is written by the following frame.
TEST(LanguageTest, TheStoredLanguageOrTheDefaultIsLoadedAndStored) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        GameLanguages loaded;
    };
    const Case cases[] = {
        {nullptr, GameLanguages::Persian},   {"English", GameLanguages::English},
        {"Persian", GameLanguages::Persian}, {"Klingon", GameLanguages::Persian},
        {"english", GameLanguages::Persian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "absent" : c.stored);
        ShellApp app;
        if (c.stored != nullptr) app.engine().preferences().setString("CurrentLanguage", c.stored);
        app.start();
        EXPECT_EQ(app.contexts().core.currentLanguage().value, c.loaded);
        app.frame();
        // The fallback is written back too: after one frame "Klingon" has been replaced by
        // "Persian", and an absent key has gained a value.
        EXPECT_EQ(app.engine().preferences().getString("CurrentLanguage"),
                  c.loaded == GameLanguages::English ? "English" : "Persian");
    }
}

// Records the pop-ups it is told of: how many, and the text and duration of the latest. The count
// is what shows whether two requests were merged.
struct Toasts : core_state::IShowGlobalPopUpListener {
    void OnShowGlobalPopUp(core_state::CoreEntity&, const std::string& message, float duration,
                           const core_state::Color&) override {
        ++count;
        last = message;
        seconds = duration;
    }
    int count = 0;
    std::string last;
    float seconds = 0;
};

TEST(GlobalPopUpsTest, ShortOfCoinsTwiceInAFrameGivesOneToast) {
    ShellApp app;
    app.start();
    Toasts toasts;
    // The listener sits on an entity of its own and is registered before the frame that handles
    // the two requests, otherwise the toast would go unseen.
    app.contexts().core.createEntity().AddShowGlobalPopUpListener(&toasts);
    app.contexts().core.createEntity().isNotEnoughCredit(true);
    app.contexts().core.createEntity().isNotEnoughCredit(true);
    app.frame();
    EXPECT_EQ(toasts.count, 1);
    EXPECT_EQ(toasts.last, kNotEnoughCreditMessage);
    EXPECT_FLOAT_EQ(toasts.seconds, 5.0F);
    // A second frame without new requests must add nothing, which shows that the first one used
    // the requests up.
    app.frame();
    EXPECT_EQ(toasts.count, 1);
}

// Counts its calls and adds one game entity per call, so that the size of the game context shows
// whether entities from before a reset are still there.
struct CountingListener : model::ISceneListener {
    explicit CountingListener(model::Contexts& c) : contexts(c) {}
    void CreateListener() override {
        ++calls;
        contexts.game.createEntity();
    }
    model::Contexts& contexts;
    int calls = 0;
};

TEST(SceneListenerTest, EachResetGivesEveryListenerOneFreshSetAndTheSharedEntityStays) {
    ShellApp app;
    CountingListener first(app.contexts());
    CountingListener second(app.contexts());
    app.fakes().view.SceneListenersList_ = {&first, &second};
    app.start();
    ASSERT_NE(app.contexts().core.coreAllListenerEntity(), nullptr);
    app.frame();
    EXPECT_EQ(first.calls, 1);
    // The first frame made call one, so the loop starts at 2 and the pass number equals the
    // expected call total. The entity count stays at 3 in both passes; leftovers from an earlier
    // set would make it grow.
    for (int reset = 2; reset <= 3; ++reset) {
        app.manager().ResetGameContext();
        app.frame();
        EXPECT_EQ(first.calls, reset);
        EXPECT_EQ(second.calls, reset);
        // The flag's own entity and one listener entity per view.
        EXPECT_EQ(app.contexts().game.count(), 3U);
    }
    // The resets concern the game context. The listener entity in the core context must still be
    // there, and must not have been created a second time.
    EXPECT_EQ(app.contexts().core.getGroup(core_state::CoreMatcher::CoreAllListener).count(), 1U);
}

}  // namespace
}  // namespace velmora::shell
