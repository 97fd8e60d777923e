/*
 * Runs one game world from start to end: the constructor settles the switches and the host's
 * display, Start builds and initializes the system tree, and Update drives it. ResetGameContext
 * clears the Game context while the tree stays in place. Delayed work runs as engine tasks tied to
 * lifetime_ or to testTask_, and a reset ends only the latter. The remaining methods open web
 * pages or write test states straight into the contexts.
 */
#include "model/game_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/service.h"
#include "model/services/view_service.h"
#include "platform/ecs/entity.h"

namespace velmora::model {
namespace {

constexpr std::size_t kFirstTestWinCard = 12;  // TestWinNoWait leaves the first 12 cards
constexpr std::size_t kDeckSize = 52;
constexpr float kFrameCounterSeconds = 1.0F;

// The card-back ids of an owned list that is not stored yet.
constexpr const char* kDefaultOwnedCardBacks = "0,1";

}  // namespace

// The switches argument has been moved from once switches_ is set, so timeService_ reads the
// member instead. That needs switches_ to be declared before timeService_ in the class.
GameManager::GameManager(engine::Engine& engine, Contexts& contexts, IGameHost& host,
                         BuildSwitches switches, StorePages pages)
    : engine_(engine),
      contexts_(contexts),
      host_(host),
      switches_(std::move(switches)),
      pages_(std::move(pages)),
      timeService_(engine, switches_.isDebugMode) {
    host_.setFullScreen();
    if (switches_.isDebugMode) {
        host_.setLogViewerVisible(true);
        host_.setFrameCounterVisible(true);
        showFps_ = true;
    } else {
        host_.setLogViewerVisible(false);
        host_.setFrameCounterVisible(false);
        engine_.log().setEnabled(false);
        // Outside debug mode these switches are forced off whatever the caller passed. isTestbuild
        // is left as given, so it alone decides about the test win button.
        switches_.AdminMode = false;
        switches_.TestDeck = false;
        switches_.UseLocalServerInstead = false;
        showFps_ = false;
        switches_.DecreaseCreditEvenIFItsFriendGame = false;
        switches_.UnlimittedFunds = false;
    }
    host_.setTestWinButtonVisible(switches_.isTestbuild);
    host_.setContactButtonVisible(!pages_.contactUs.empty());
}

// The tree goes before the world it watches, and the tasks end with the object.
GameManager::~GameManager() {
    systems_.reset();
}

void GameManager::Start(Service& service, const AllFeature::Builders& builders) {
    host_.setTargetFrameRate(kTargetFrameRate);
    engine::Random& random = engine_.random();
    random.setSeed(random.range(kSeedMin, kSeedMaxExclusive));
    service_ = &service;
    systems_ = std::make_unique<AllFeature>(contexts_, service, builders);
    // The handler is set before initialize, so a failure reported during that step already has
    // somewhere to go.
    systems_->setFailureHandler(
        [this](std::string_view system, std::string_view what) { reportFailure(system, what); });
    systems_->initialize();
    host_.keepScreenAwake();
    engine::Task counter;
    // Each round waits, publishes the frames counted since the last one and starts again from
    // zero, so 60 updates within the second show as 60. Update counts only while showFps_ is set;
    // otherwise the figure stays 0.
    counter.wait(kFrameCounterSeconds)
        .call([this] {
            fps_ = fpsHidden_;
            fpsHidden_ = 0;
            host_.showFrameCount(fps_);
        })
        .repeat();
    engine_.tasks().start(lifetime_, std::move(counter));
    if (!switches_.isDebugMode) host_.setAdTestMode(false);
}

void GameManager::Update() {
    if (!systems_) return;
    // The whole tree executes before cleanup begins, so later systems still see what the cleanup
    // systems remove.
    systems_->execute();
    systems_->cleanup();
    if (showFps_) ++fpsHidden_;
}

void GameManager::reportFailure(std::string_view system, std::string_view what) {
    engine_.log().failure(std::string(system) + " failed: " + std::string(what));
}

// The order matters here: card views go first, while their entities still exist, then the test
// task, then the context itself with its reactive systems switched off. They are switched on again
// on success and on failure alike.
void GameManager::ResetGameContext() {
    // service_ is null until Start has run, and the view service may be absent too.
    if (service_ != nullptr && service_->MorrowViewService != nullptr) {
        service_->MorrowViewService->DestroyCardFabs();
    }
    testTask_.end();
    // Only what was recorded of the table is dropped: a change of Core in the
    // same frame (a login answer, say) still reaches the systems that come
    // before this one in the next frame.
    if (systems_) systems_->deactivateReactiveSystems(contexts_.game);
    try {
        contexts_.game.reset();
    } catch (...) {
        // A reset that fails must not leave the game without its reactions.
        if (systems_) systems_->activateReactiveSystems(contexts_.game);
        throw;
    }
    if (systems_) systems_->activateReactiveSystems(contexts_.game);
    // Set after the reset, which would have wiped it, and after reactivation, so that reactive
    // systems can notice it.
    contexts_.game.isCreateSceneListener(true);
    // Core is not reset with the Game context, so the seed and the friend-game flag of the last
    // match have to be cleared by hand.
    if (core_state::CoreEntity* seed = contexts_.core.onlineRandomSeedEntity()) seed->destroy();
    contexts_.core.isOnFriendGame(false);
}

void GameManager::DoActionWithDelay(float delay, std::function<void()> act) {
    // Tied to lifetime_, so ResetGameContext does not cancel it: the action may run after the
    // entities it was meant for are gone and must not hold bare pointers to them.
    engine_.tasks().after(lifetime_, delay, std::move(act));
}

const std::string& GameManager::StorePage() const {
    // The method returns a reference, so the empty answer for Myket needs a string that outlives
    // the call.
    static const std::string kNone;
    switch (switches_.CurrentMarket) {
        case core_state::CurrentMarketEnum::Google:
            return pages_.googleRatePage;
        case core_state::CurrentMarketEnum::Bazaar:
            return pages_.bazaarRatePage;
        case core_state::CurrentMarketEnum::Myket:
            break;
    }
    return kNone;
}

void GameManager::OpenStorePage() {
    if (!StorePage().empty()) host_.openUrl(StorePage());
}

void GameManager::OpenRatePage() {
    OpenStorePage();
}

void GameManager::OpenContactUs() {
    if (!pages_.contactUs.empty()) host_.openUrl(pages_.contactUs);
}

void GameManager::OpenBazarGPGSPage() {
    if (!pages_.bazaarGamesServicePage.empty()) host_.openUrl(pages_.bazaarGamesServicePage);
}

void GameManager::StartGameTest() {
    contexts_.game.isGameStart(true);
}

void GameManager::TestCardBackAllowed() {
    // Cleared first so that setting it counts as a change even when it was already true.
    contexts_.core.isUnlockingCardBackAllowed(false);
    contexts_.core.isUnlockingCardBackAllowed(true);
}

void GameManager::TestIncreaseAch() {
    // Grants the smallest card-back id not yet owned, keeping the list's form.
    std::string owned = contexts_.core.hasOwnedCardBack()
                            ? contexts_.core.ownedCardBack().ownedCardIndexes
                            : std::string(kDefaultOwnedCardBacks);
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= owned.size()) {
        // Without a further comma, find gives npos, which min turns into the end of the text. For
        // "0,1" the pieces start at 0 and 2, and the next start, 4, ends the loop.
        const std::size_t comma = std::min(owned.find(',', start), owned.size());
        try {
            // std::stoi reads leading digits only, so a piece like "3x" counts as 3.
            ids.push_back(std::stoi(owned.substr(start, comma - start)));
        } catch (const std::exception&) {
            // a piece that is no number is kept as it is and not counted
        }
        start = comma + 1;
    }
    // The lowest gap is filled but written at the end: "0,1,3" becomes "0,1,3,2".
    int next = 0;
    while (std::find(ids.begin(), ids.end(), next) != ids.end()) ++next;
    contexts_.core.ReplaceOwnedCardBack(owned.empty() ? std::to_string(next)
                                                      : owned + "," + std::to_string(next));
    // Removing the old reward first makes the one below a fresh addition, even though its value is
    // the same.
    if (core_state::CoreEntity* reward = contexts_.core.cardBackRewardedFromVideoEntity()) {
        reward->destroy();
    }
    contexts_.core.ReplaceCardBackRewardedFromVideo(1);
}

void GameManager::TestWinGame() {
    // The cards are held by handles: a reset destroys them, and the task, which
    // a reset also ends, must not write to what is gone.
    std::vector<ecs::HandleOf<GameEntity>> cards;
    for (GameEntity* card : contexts_.game.getGroup(GameMatcher::Card).entities()) {
        cards.emplace_back(*card);
    }
    // Ends an earlier run, so that two runs never hand out cards side by side.
    testTask_.end();
    engine::Task task;
    for (const auto& handle : cards) {
        // The handle is captured by value because the local vector is gone when the steps run. The
        // first card is won without a wait, and each later one follows kTestWinStepSeconds after
        // the one before.
        task.call([this, handle] {
            GameEntity* card = handle.get();
            if (card == nullptr || !contexts_.core.hasSelf()) return;
            card->ReplaceWonByPlayer(contexts_.core.self().playerID);
        });
        task.wait(kTestWinStepSeconds);
    }
    engine_.tasks().start(testTask_, std::move(task));
}

void GameManager::TestWinNoWait() {
    if (!contexts_.core.hasSelf()) return;
    const int seat = contexts_.core.self().playerID;
    const std::vector<GameEntity*> cards = contexts_.game.getGroup(GameMatcher::Card).entities();
    // With a full deck this gives positions 12 to 51, 40 cards, to the own seat; a smaller group
    // just ends sooner.
    for (std::size_t position = kFirstTestWinCard; position < cards.size() && position < kDeckSize;
         ++position) {
        cards[position]->ReplacePlayer(seat);
        cards[position]->ReplaceWonByPlayer(seat);
    }
    // The turn is set only when the whole deck exists, after the cards have changed hands.
    if (cards.size() >= kDeckSize) contexts_.game.ReplaceTurn(1);
}

void GameManager::DelPrefs() {
    engine_.preferences().deleteAll();
}

}  // namespace velmora::model
