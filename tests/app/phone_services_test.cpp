#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/meta_components.h"
#include "model/services/life_cycle_service.h"
#include "platform/engine/reachability_probe.h"
#include "platform/qt/audio.h"
#include "platform/qt/lifecycle_watcher.h"
#include "shell/services/input_service.h"
#include "test_phone.h"

namespace velmora {
namespace {

using core_state::GameLanguages;
using testing::TestPhone;

TEST(PhoneServices, SettingsAndLanguageAreStoredAndSurviveARestart) {
    TestPhone phone("services-restart");
    ASSERT_TRUE(phone.waitForMenu());
    phone.step(2);
    engine::Preferences& prefs = phone.engine().preferences();
    EXPECT_EQ(prefs.getString("sfxSoundSoduko"), "True");
    EXPECT_EQ(prefs.getString("CurrentLanguage"), "Persian");
    auto* input =
        dynamic_cast<shell::InputService*>(phone.phone().contexts().meta.inputService().instance);
    ASSERT_NE(input, nullptr);
    input->OnLanguageClickedActionInvoke();
    input->OnMusicButtonClickedActionInvoke(false);
    phone.step(2);

    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    auto& core = phone.phone().contexts().core;
    EXPECT_EQ(core.currentLanguage().value, GameLanguages::English);
    EXPECT_FALSE(core.isMusicEnable());
    EXPECT_TRUE(core.isSfxSoundEnable());
}

TEST(PhoneServices, TheEmbeddedBackendIsReachableAndAPauseCountsAsLeaving) {
    TestPhone phone("services-life");
    ASSERT_TRUE(phone.waitForMenu());
    auto& contexts = phone.phone().contexts();
    int quits = 0;
    int resumes = 0;
    model::ILifeCycleService& life = *contexts.meta.lifeCycleService().Service;
    life.OnApplicationQuit() += [&] { ++quits; };
    life.OnApplicationResume() += [&] { ++resumes; };
    phone.wait(1.2);
    EXPECT_TRUE(contexts.core.isInternetAvailable());
    // The starting ad is asked for once, by the backend in the pass of the
    // login; a first launch is only counted.
    core_state::CoreEntity& backend = *contexts.core.playfabEntity();
    for (int i = 0; i < 600 && !backend.isPlayfabAuthenticate(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        phone.step();
    }
    ASSERT_TRUE(backend.isPlayfabAuthenticate());
    EXPECT_EQ(phone.engine().preferences().getInt("StartAd", -1), 0);
    phone.step(2);
    EXPECT_EQ(phone.engine().preferences().getInt("StartAd", -1), 0);
    phone.phone().lifecycle().setPaused(true);
    phone.phone().lifecycle().setPaused(false);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(resumes, 1);
    // The game's clips are known with their lengths, device or not.
    EXPECT_GT(phone.phone().audio().clipSeconds("click"), 0.0);
    EXPECT_GT(phone.phone().audio().clipSeconds("cardDrop_3"), 0.0);
}

// A network that is down: no ping is ever answered.
class NoNetwork final : public engine::ReachabilityProbe {
  public:
    std::unique_ptr<Ping> send() override {
        struct Unanswered final : Ping {
            bool answered() const override { return false; }
        };
        return std::make_unique<Unanswered>();
    }
};

// With no network at all the online button says so at once, and no search
// waits in the meantime.
TEST(PhoneServices, WithNoNetworkTheOnlineButtonOpensTheNoInternetNotice) {
    TestPhone phone("services-no-network", true, std::nullopt, std::nullopt,
                    std::make_shared<NoNetwork>());
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    auto& core = phone.phone().contexts().core;
    ASSERT_FALSE(core.isInternetAvailable());
    ASSERT_FALSE(phone.whyNotTappable("noInternetPanelOk").isEmpty());
    ASSERT_TRUE(phone.tap("playPersonButton")) << phone.lastFailure().toStdString();
    phone.wait(0.8);
    ASSERT_TRUE(phone.tap("playOnlineButton")) << phone.lastFailure().toStdString();
    phone.wait(1.0);
    EXPECT_TRUE(phone.tap("noInternetPanelOk")) << phone.lastFailure().toStdString();
    EXPECT_FALSE(core.isPhotonFakeConnect());
    EXPECT_FALSE(core.isPhotonTryingToConnectTomaster());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// An opponent who leaves gives the win and the coins, also when the table is
// reset in that same frame, and the win is saved.
TEST(PhoneServices, AnOpponentWhoLeavesGivesTheWinAndTheCoinsThroughAReset) {
    TestPhone phone("opponent-left");
    ASSERT_TRUE(phone.waitForMenu());
    phone.step(2);
    auto& core = phone.phone().contexts().core;
    const int wins = core.myWins().value;
    const int coins = core.credit().Value;
    core.createEntity().isOpponentLeftOnlineMatch(true);
    core.createEntity().isResetGameContext(true);
    phone.step(3);
    EXPECT_EQ(core.myWins().value, wins + 1);
    EXPECT_EQ(core.credit().Value, coins + 18);
    EXPECT_EQ(phone.engine().preferences().getInt("WinKey"), wins + 1);
}

}  // namespace
}  // namespace velmora
