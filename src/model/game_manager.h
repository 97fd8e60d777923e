#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core_state/enums.h"
#include "core_state/value_types.h"
#include "model/all_feature.h"
#include "model/time_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifetime.h"

namespace velmora::model {

class Contexts;
struct Service;

// The switches a build is made with, set on the scene.
struct BuildSwitches {
    core_state::CurrentMarketEnum CurrentMarket = core_state::CurrentMarketEnum::Google;
    bool isTestbuild = false;
    bool isDebugMode = false;
    std::string GameVariant = "Standard";
    bool AdminMode = false;
    bool DecreaseCreditEvenIFItsFriendGame = false;
    bool UnlimittedFunds = false;
    bool UseLocalServerInstead = false;
    core_state::Color DisabledCardColor{0.5F, 0.5F, 0.5F, 1.0F};
    bool TestDeck = false;
};

// Web and store addresses; an empty one opens nothing. The rate page is the
// game's page in the store of the build's market.
struct StorePages {
    std::string googleRatePage;
    std::string bazaarRatePage;
    std::string contactUs;
    std::string bazaarGamesServicePage;
};

// What the start-up object asks of the scene and the device.
class IGameHost {
  public:
    virtual ~IGameHost() = default;
    virtual void setFullScreen() = 0;
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    virtual void keepScreenAwake() = 0;
    virtual void setLogViewerVisible(bool visible) = 0;
    virtual void setFrameCounterVisible(bool visible) = 0;
    virtual void showFrameCount(int framesPerSecond) = 0;
    virtual void setTestWinButtonVisible(bool visible) = 0;
    // The contact button shows only when there is a contact form to open.
    virtual void setContactButtonVisible(bool visible) = 0;
    virtual void openUrl(const std::string& url) = 0;
    // The ad handler's test units: kept only in debug mode.
    virtual void setAdTestMode(bool testMode) = 0;
};

// The start-up object: one per running app. It applies the build switches when
// made; at Start it seeds the generator, builds the feature tree and runs its
// initialize step; every frame it runs the execute and cleanup steps; between
// matches it throws the match table away. Other parts reach it through the app,
// never through a process-wide instance.
class GameManager {
  public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kSeedMin = 1;
    static constexpr int kSeedMaxExclusive = 10000;
    static constexpr float kTestWinStepSeconds = 0.3F;

    GameManager(engine::Engine& engine, Contexts& contexts, IGameHost& host, BuildSwitches switches,
                StorePages pages = {});
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    void Start(Service& service, const AllFeature::Builders& builders = {});
    // One frame: the execute step, then the cleanup step.
    void Update();

    // Between matches: destroys the card objects, switches the reactive systems
    // off, resets the Game context, switches them on again, asks the views to
    // attach their listeners, drops the shared deal seed and ends a friend game.
    void ResetGameContext();
    // Runs `act` once, `delay` seconds of game time from now; never before this
    // call returns.
    void DoActionWithDelay(float delay, std::function<void()> act);

    // The game's page in the store of `CurrentMarket`; empty on Myket, which
    // has no page, and wherever none is set.
    const std::string& StorePage() const;
    void OpenStorePage();
    void OpenRatePage();
    void OpenContactUs();
    void OpenBazarGPGSPage();

    // Test aids bound to scene buttons.
    void StartGameTest();
    void TestCardBackAllowed();
    void TestIncreaseAch();
    void TestWinGame();
    void TestWinNoWait();
    void DelPrefs();

    const BuildSwitches& switches() const { return switches_; }
    core_state::CurrentMarketEnum CurrentMarket() const { return switches_.CurrentMarket; }
    bool isTestbuild() const { return switches_.isTestbuild; }
    bool isDebugMode() const { return switches_.isDebugMode; }
    const std::string& GameVariant() const { return switches_.GameVariant; }
    bool AdminMode() const { return switches_.AdminMode; }
    bool DecreaseCreditEvenIFItsFriendGame() const {
        return switches_.DecreaseCreditEvenIFItsFriendGame;
    }
    bool UnlimittedFunds() const { return switches_.UnlimittedFunds; }
    bool UseLocalServerInstead() const { return switches_.UseLocalServerInstead; }
    const core_state::Color& DisabledCardColor() const { return switches_.DisabledCardColor; }
    bool TestDeck() const { return switches_.TestDeck; }

    // Frames counted in the last full second, and since then.
    int FPS() const { return fps_; }
    int FPS_Hidden() const { return fpsHidden_; }
    bool ShowFPS() const { return showFps_; }

    const PlayfabTimeService& TimeService() const { return timeService_; }

    Contexts& contexts() { return contexts_; }
    AllFeature& systems() { return *systems_; }
    bool started() const { return systems_ != nullptr; }

  private:
    void reportFailure(std::string_view system, std::string_view what);

    engine::Engine& engine_;
    Contexts& contexts_;
    IGameHost& host_;
    BuildSwitches switches_;
    StorePages pages_;
    PlayfabTimeService timeService_;
    Service* service_ = nullptr;
    std::unique_ptr<AllFeature> systems_;
    bool showFps_ = false;
    int fps_ = 0;
    int fpsHidden_ = 0;
    // Tasks that run for as long as the start-up object lives.
    engine::Lifetime lifetime_;
    // The test task; a reset of the table ends it, since its cards are gone.
    engine::Lifetime testTask_;
};

}  // namespace velmora::model
