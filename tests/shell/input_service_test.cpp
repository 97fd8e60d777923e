/*
 * Calls the input service as the buttons would and checks the flags, values and request entities
 * that appear in the core and game contexts, along with stored preferences and hook calls.
 * Settings stay until they are changed, while requests are entities counted through their groups
 * before app.frame() removes them. Tests that need hooks fill a ShellHooks first and hand it to
 * app.start(), then tap and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_state/core_matcher.h"
#include "model/game_matcher.h"
#include "shell_app.h"

namespace velmora::shell {
namespace {

using core_state::CoreMatcher;
using core_state::GameLanguages;
using model::GameMatcher;
using testing::ShellApp;

// A plain start gives Persian. The button takes no argument and flips between the two languages,
// and the preferences keep the language by its name, such as "English", so both the context and
// the stored text are checked after each flip.
TEST(InputServiceTest, TheLanguageButtonFlipsAndTheFlipIsStored) {
    ShellApp app;
    app.start();
    app.frame();
    EXPECT_EQ(app.contexts().core.currentLanguage().value, GameLanguages::Persian);
    app.input.OnLanguageClickedActionInvoke();
    app.frame();
    EXPECT_EQ(app.contexts().core.currentLanguage().value, GameLanguages::English);
    EXPECT_EQ(app.engine().preferences().getString("CurrentLanguage"), "English");
    app.input.OnLanguageClickedActionInvoke();
    app.frame();
    EXPECT_EQ(app.contexts().core.currentLanguage().value, GameLanguages::Persian);
    EXPECT_EQ(app.engine().preferences().getString("CurrentLanguage"), "Persian");
}

TEST(InputServiceTest, RequestsAreMadeEvenWhereNoActionIsSubscribedAndEndWithTheFrame) {
    ShellApp app;
    app.start();
    app.input.OnLeaderboardClickedActionInvoke();
    // Two taps make two requests, which are not merged, hence the count of 2 below.
    app.input.OnLeaderboardClickedActionInvoke();
    app.input.OnPhotonMatchMakingClickedActionInvoke();
    app.input.OnIngameStatisticsClickedActionInvoke();
    app.input.OnLoserExitClickedActionInvoke();
    app.input.OnQuitCurrentGameClickedActionInvoke();
    auto& core = app.contexts().core;
    auto& game = app.contexts().game;
    EXPECT_EQ(core.getGroup(CoreMatcher::OnLeaderboardClicked).count(), 2U);
    EXPECT_EQ(core.getGroup(CoreMatcher::PhotonMatchmakingClicked).count(), 1U);
    EXPECT_EQ(core.getGroup(CoreMatcher::OnCurrentGameQuitClicked).count(), 1U);
    EXPECT_EQ(game.getGroup(GameMatcher::OnIngameStatisticsClicked).count(), 1U);
    EXPECT_EQ(game.getGroup(GameMatcher::LoserExitClicked).count(), 1U);
    app.frame();
    EXPECT_EQ(core.getGroup(CoreMatcher::OnLeaderboardClicked).count(), 0U);
    EXPECT_EQ(game.getGroup(GameMatcher::LoserExitClicked).count(), 0U);
}

TEST(InputServiceTest, SettingsAndProfileFieldsReachCore) {
    ShellApp app;
    std::vector<std::string> events;
    ShellHooks hooks;
    int ratePages = 0;
    hooks.logEvent = [&](const std::string& name) { events.push_back(name); };
    hooks.openRatePage = [&] { ++ratePages; };
    // The hooks are moved into the app, so they must be filled before this call; their lambdas
    // write to the locals above by reference.
    app.start(std::move(hooks));
    auto& core = app.contexts().core;
    app.input.OnNameInputFieldClickedActionInvoke("Roya");
    app.input.OnCardBackSelectActionInvoke(4);
    app.input.OnPublicProfileClickedActionInvoke(true);
    app.input.OnSoundButtonClickedActionInvoke(false);
    // Allowing and disallowing log different events, and the list is compared in order; the flag
    // ends with the last tap, false.
    app.input.OnCardBackNotificationClickedActionInvoke(true);
    app.input.OnCardBackNotificationClickedActionInvoke(false);
    app.input.OnRateClickedActionInvoke();
    app.input.OnAutoCollectModeClickedActionInvoke();
    app.input.OnPlayerEmailInputClickedActionInvoke("a@b.example");
    EXPECT_EQ(core.playerName().value, "Roya");
    EXPECT_EQ(core.currentCardBack().cardIndex, 4);
    EXPECT_TRUE(core.isMyProfilePublic());
    EXPECT_FALSE(core.isSfxSoundEnable());
    EXPECT_FALSE(core.isCardBackNotificationAllowed());
    EXPECT_EQ(events,
              (std::vector<std::string>{"CardBackNotifAllowed", "CardBackNotifDisAllowed"}));
    EXPECT_EQ(core.getGroup(CoreMatcher::RateFreeCoin).count(), 1U);
    EXPECT_EQ(ratePages, 1);
    EXPECT_TRUE(core.isAutoCollectMode());
    EXPECT_EQ(core.playerEmail().EmailAddress, "a@b.example");
    // This button carries no state, so a second tap turns off what the first turned on.
    app.input.OnAutoCollectModeClickedActionInvoke();
    EXPECT_FALSE(core.isAutoCollectMode());
}

TEST(InputServiceTest, BluetoothQuitOnlyInABluetoothMatchAndSmartModeStartsABazaarMatch) {
    ShellApp app;
    ShellHooks hooks;
    hooks.market = core_state::CurrentMarketEnum::Bazaar;
    app.start(std::move(hooks));
    auto& core = app.contexts().core;
    app.input.OnQuitBluetoothMatchClickedActionInvoke();
    EXPECT_FALSE(core.isILeftBluetoothGame());
    // The quit tap above was ignored because this flag was clear; the same tap now marks the
    // player as having left.
    core.isBluetoothGame(true);
    app.input.OnQuitBluetoothMatchClickedActionInvoke();
    EXPECT_TRUE(core.isILeftBluetoothGame());

    // False goes first, while both flags are still clear, to show that it starts nothing; true
    // sets the mode and also requests the offline match.
    app.input.OnSmartBotModeClickedActionInvoke(false);
    EXPECT_FALSE(core.isSmartBotMode());
    EXPECT_FALSE(core.isOfflineGameClicked());
    app.input.OnSmartBotModeClickedActionInvoke(true);
    EXPECT_TRUE(core.isSmartBotMode());
    EXPECT_TRUE(core.isOfflineGameClicked());
}

TEST(InputServiceTest, ASentEmojiCarriesItsKindAndThePlayTapsGoToTheRules) {
    ShellApp app;
    ShellHooks hooks;
    std::vector<int> taps;
    hooks.play.onCardClicked = [&](model::Contexts&, int number, model::CardType) {
        taps.push_back(number);
    };
    // A 0 marks the turn button in the list, so {12, 0} shows that the card tap arrived first and
    // that the mid-card tap reached neither hook.
    hooks.play.onChangeTurnButtonClicked = [&](model::Contexts&) { taps.push_back(0); };
    app.start(std::move(hooks));
    app.input.OnSendEmojiButtonClickedInvoke({3, 4, false, false});
    // When both kinds are asked for, the face wins and the text mark stays off; the emoji before
    // it asks for neither and gets neither.
    app.input.OnSendEmojiButtonClickedInvoke({1, 2, true, true});
    const auto sent = app.contexts().game.getGroup(GameMatcher::Send).entities();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_FALSE(sent[0]->isFaceEmoji() || sent[0]->isTextEmoji());
    EXPECT_TRUE(sent[1]->isFaceEmoji());
    EXPECT_FALSE(sent[1]->isTextEmoji());

    app.input.OnCardClickedActionInvoke(12, model::CardType::Hearts);
    app.input.OnChangeTurnButtonClickedActionInvoke();
    app.input.OnMidCardClickedForFishingActionInvoke(1, model::CardType::Clubs);  // no rule yet
    EXPECT_EQ(taps, (std::vector<int>{12, 0}));
}

}  // namespace
}  // namespace velmora::shell
