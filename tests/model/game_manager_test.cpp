/*
 * Runs whole game worlds without a screen and checks what the manager does at start, on each
 * frame, at a reset and when a piece of work throws. Each test builds its own App, sets state
 * through its contexts, moves time on with frame(n), and reads the outcome from entities, the fake
 * view or what the host recorded. Frames count as a sixtieth of a second, and start() comes before
 * the first of them. Failures are looked for in two places: the engine's log and the world's own
 * count.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core_state/core_listeners.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "headless_world.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_manager.h"
#include "model/game_matcher.h"
#include "platform/engine/random.h"
#include "reactive/generated_members.h"

namespace velmora::model {
namespace {

// One running app: its engine, its world and its start-up object.
struct App : velmora::testing::HeadlessWorld {
    explicit App(BuildSwitches switches = debugSwitches())
        : HeadlessWorld(velmora::testing::TempFolder("gm"), switches,
                        StorePages{"google", "bazaar", "", ""}) {}

    // Static because it supplies the constructor's default argument, when no object exists yet. A
    // plain App therefore runs in debug mode, and a test that wants otherwise must pass its own
    // switches.
    static BuildSwitches debugSwitches() {
        BuildSwitches switches;
        switches.isDebugMode = true;
        return switches;
    }
    // Numbers run from 1 to 13 within each of four types: i = 12 gives 13 of type 0, i = 13 gives
    // 1 of type 1. The result is the whole Card group, and tests index into it in the order of
    // dealing.
    std::vector<GameEntity*> deal() {
        for (int i = 0; i < 52; ++i) {
            GameEntity& card = contexts().game.createEntity();
            card.AddCard(i % 13 + 1, static_cast<CardType>(i / 13));
            fakes().view.InstantiateCardFabs(card, i % 13 + 1, static_cast<CardType>(i / 13));
        }
        return contexts().game.getGroup(GameMatcher::Card).entities();
    }
};

TEST(GameManagerTest, OutsideDebugModeTheRiskySwitchesReadFalse) {
    // isDebugMode stays unset here. The five switches that must read false are turned on, so a
    // false reading can only come from the manager holding them back.
    BuildSwitches switches;
    switches.isTestbuild = true;
    switches.TestDeck = switches.AdminMode = switches.UseLocalServerInstead = true;
    switches.DecreaseCreditEvenIFItsFriendGame = switches.UnlimittedFunds = true;
    switches.CurrentMarket = core_state::CurrentMarketEnum::Myket;
    App app(switches);
    const GameManager& m = app.manager();
    EXPECT_FALSE(m.TestDeck() || m.AdminMode() || m.UseLocalServerInstead() ||
                 m.DecreaseCreditEvenIFItsFriendGame() || m.UnlimittedFunds());
    EXPECT_TRUE(m.isTestbuild());
    EXPECT_TRUE(app.host().testWinButton);
    EXPECT_FALSE(app.host().logViewer || app.host().frameCounter);
    EXPECT_TRUE(App().host().frameCounter);  // debug mode shows the log and the frame count
    EXPECT_EQ(m.CurrentMarket(), core_state::CurrentMarketEnum::Myket);
    EXPECT_FALSE(app.engine().log().enabled());
    app.start();
    EXPECT_FALSE(app.host().adTestMode);
    app.manager().OpenRatePage();  // Myket opens nothing
    EXPECT_TRUE(app.host().opened.empty());
    EXPECT_EQ(m.StorePage(), "");
}

TEST(GameManagerTest, TheStorePageIsTheMarketsOwn) {
    for (const auto& [market, page] :
         {std::pair{core_state::CurrentMarketEnum::Google, "google"},
          std::pair{core_state::CurrentMarketEnum::Bazaar, "bazaar"}}) {
        BuildSwitches switches;
        switches.CurrentMarket = market;
        App app(switches);
        // The expected texts are the ones App's constructor hands over as StorePages, so this
        // checks which entry the market selects.
        EXPECT_EQ(app.manager().StorePage(), page);
        app.manager().OpenRatePage();
        EXPECT_EQ(app.host().opened, std::vector<std::string>{page});
    }
}

TEST(GameManagerTest, StartReseedsFromOneTo9999AndCountsFrames) {
    App app;
    app.engine().random().setSeed(42);
    engine::Random expected(42);
    // Repeats the one draw start() should make from seed 42. The drawn number then becomes the new
    // seed, and comparing the next raw value shows that both generators stand at the same point,
    // so an extra draw in start() would break the match.
    const std::int32_t seed = expected.range(1, 10000);
    app.start();
    expected.setSeed(seed);
    EXPECT_EQ(app.engine().random().nextU32(), expected.nextU32());
    EXPECT_TRUE(app.host().awake);
    EXPECT_EQ(app.host().frameRate, 60);
    app.frame(60 * 4);
    // Each second shows the frames of the second before. Timed tasks run
    // before the frame's passes, so the first second has counted one fewer.
    ASSERT_EQ(app.host().shown.size(), 4U);
    EXPECT_EQ(app.host().shown[0], 59);
    for (std::size_t i = 1; i < app.host().shown.size(); ++i) EXPECT_EQ(app.host().shown[i], 60);
}

TEST(GameManagerTest, ADelayedActionNeverRunsInsideTheCall) {
    App app;
    app.start();
    int runs = 0;
    // Even a delay of zero has to wait for a frame. The later frames show that the action runs
    // once and is not repeated.
    app.manager().DoActionWithDelay(0.0F, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    app.frame(1);
    EXPECT_EQ(runs, 1);
    app.frame(2);
    EXPECT_EQ(runs, 1);
}

TEST(GameManagerTest, TheResetThrowsTheTableAwayAndKeepsCore) {
    App app;
    app.start();
    app.deal();
    app.contexts().core.ReplaceOnlineRandomSeed(1234);
    app.contexts().core.isOnFriendGame(true);
    app.contexts().core.ReplaceCredit(5);
    app.frame(1);
    app.manager().ResetGameContext();
    // One call clears the view's cards, however many were dealt.
    EXPECT_EQ(app.fakes().view.destroyCardFabsCalls, 1);
    ASSERT_EQ(app.contexts().game.count(), 1U);
    GameEntity* only = app.contexts().game.getEntities().front();
    // Creation index 0 shows that the context began counting again, rather than merely losing its
    // 52 cards.
    EXPECT_EQ(only->creationIndex(), 0);
    EXPECT_TRUE(only->isCreateSceneListener());
    EXPECT_FALSE(app.contexts().core.hasOnlineRandomSeed());
    EXPECT_FALSE(app.contexts().core.isOnFriendGame());
    // Credit outlives the reset, while the seed and the friend-game flag set beside it are
    // cleared.
    EXPECT_EQ(app.contexts().core.credit().Value, 5);
}

TEST(GameManagerTest, AFailedResetLeavesTheReactionsOn) {
    App app;
    app.start();
    GameEntity& held = app.contexts().game.createEntity();
    held.retain(&app);  // something still holds a table entity: the reset must fail
    EXPECT_ANY_THROW(app.manager().ResetGameContext());
    // Released by the same owner that retained it. While the hold lasts a reset throws, so the one
    // at the end of this test needs it gone.
    held.release(&app);
    // The generated reactions still run: a credit change reaches its listener.
    struct Heard : core_state::ICreditListener {
        void OnCredit(core_state::CoreEntity&, int value) override { last = value; }
        // Starts at a value the test never sets, so 12 can only have come through the listener.
        int last = -1;
    } heard;
    app.contexts().core.createEntity().AddCreditListener(&heard);
    app.contexts().core.ReplaceCredit(12);
    app.frame(1);
    EXPECT_EQ(heard.last, 12);
    EXPECT_NO_THROW(app.manager().ResetGameContext());
}

TEST(GameManagerTest, TheTestTaskStopsAtAReset) {
    App app;
    app.start();
    app.contexts().core.ReplaceSelf(2);
    app.deal();
    app.manager().TestWinGame();
    // 40 frames are about 0.67 s, which leaves the task part way through the deck when the reset
    // comes.
    app.frame(40);  // 0.3 s a card: a couple of cards are won
    app.manager().ResetGameContext();
    std::vector<GameEntity*> fresh = app.deal();  // the same entity objects, new cards
    // 200 frames are over 3 s, time for some ten more cards at 0.3 s each. A task that outlived
    // the reset would mark some of the fresh ones.
    app.frame(200);
    for (GameEntity* card : fresh) EXPECT_FALSE(card->hasWonByPlayer());
}

TEST(GameManagerTest, TestWinNoWaitGivesTheLast40CardsToTheLocalSeat) {
    App app;
    app.start();
    app.contexts().core.ReplaceSelf(2);
    std::vector<GameEntity*> cards = app.deal();
    app.manager().TestWinNoWait();
    // 52 - 40 = 12, so index 11 is the last card left alone and index 12 the first one won.
    EXPECT_FALSE(cards[11]->hasWonByPlayer());
    EXPECT_EQ(cards[12]->wonByPlayer().playerID, 2);
    EXPECT_EQ(cards[51]->player().playerID, 2);
    EXPECT_EQ(app.contexts().game.turn().turnID, 1);
}

// A view whose Turn listener fails.
struct Failing : ITurnListener {
    int calls = 0;
    void OnTurn(GameEntity&, int) override {
        // Counted before the throw, so that a failed call still shows in the total.
        ++calls;
        throw std::runtime_error("the view broke");
    }
};

TEST(GameManagerTest, AListenerThatThrowsIsLoggedLaterFramesRunAndTheNextResetSucceeds) {
    App app;
    // Tells the world that failures are wanted here; otherwise it would fail the test for the one
    // provoked below.
    app.expectFailures();
    app.start();
    Failing view;
    app.contexts().game.createEntity().AddTurnListener(&view);
    app.contexts().game.ReplaceTurn(1);
    // Taken just before the frame, so that the check below counts only the listener's own error.
    const std::size_t errorsBefore = app.engine().log().errorCount();
    app.frame(1);
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(app.engine().log().errorCount(), errorsBefore + 1);
    EXPECT_EQ(app.failureCount(), 1U);
    EXPECT_NE(app.failureText().find("the view broke"), std::string::npos);
    app.contexts().core.ReplaceCredit(1);
    app.frame(1);
    app.contexts().game.ReplaceTurn(2);
    app.frame(1);
    // A second call proves that throwing neither unsubscribed the listener nor stopped the
    // reactions for good.
    EXPECT_EQ(view.calls, 2);
    EXPECT_NO_THROW(app.manager().ResetGameContext());
    EXPECT_EQ(app.contexts().game.count(), 1U);
}

// Outside debug mode the log keeps no line, yet a world still sees a piece
// that threw and fails the test for it.
TEST(GameManagerTest, AFailureLoggedInAWorldOutsideDebugModeFailsTheTest) {
    // The macro passes only if its block raises exactly one non-fatal failure containing the given
    // text. The App lives inside the block, so a failure reported as it is destroyed is caught as
    // well.
    EXPECT_NONFATAL_FAILURE(
        {
            App app{BuildSwitches{}};
            app.start();
            app.engine().addFrameWork("broken", [] { throw std::runtime_error("boom"); });
            app.frame(1);
        },
        "broken failed: boom");
}

}  // namespace
}  // namespace velmora::model
