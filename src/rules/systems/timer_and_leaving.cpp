// The clocks, the quit control and the reset: the small features of the rules
// that hold a few systems each.

#include "core_state/core_matcher.h"
#include "model/game_manager.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/systems/services.h"
#include "rules/systems/small_features.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;
using core_state::CoreEntity;
using core_state::CoreMatcher;

ecs::SystemPtr AddDeltaTimeToCoreTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::CoreTimer)
        .named("AddDeltaTimeToCoreTimerSystem")
        .where([](CoreEntity& e) { return e.hasCoreTimer(); })
        .each([env](CoreEntity& timer) {
            timer.ReplaceCoreTimer(timer.coreTimer().Value + env->engine.clock().deltaTime());
        });
}

// The turn clock starts again at every change of turn, here just before it
// counts this frame: a turn changes as late as the other phone's pass, so a
// restart earlier in the frame would leave the new turn judged by the clock of
// the one before it, and one in the next frame would drop what this frame
// counts (a stall that the other phone's pass came in).
ecs::SystemPtr AddTimerToTurnWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("AddTimerToTurnWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .each([](GameEntity& turn) { turn.ReplaceGameTimer(0.0F); });
}

ecs::SystemPtr AddDeltatimeToGameTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::GameTimer)
        .named("AddDeltatimeToGameTimerSystem")
        .where([](GameEntity& e) { return e.hasGameTimer(); })
        .each([env](GameEntity& timer) {
            // The turn clock counts the time the player sees pass, a stalled
            // app's too, so it never falls behind the other phone's wait for
            // this turn.
            const engine::FrameClock& clock = env->engine.clock();
            const float seconds = timer.hasTurn() ? clock.realDeltaTime() : clock.deltaTime();
            timer.ReplaceGameTimer(timer.gameTimer().Value + seconds);
        });
}

void requestReset(Contexts& contexts) {
    contexts.core.createEntity().isResetGameContext(true);
}

ecs::SystemPtr QuitCurrentGameAndDoTheRequiredActionsWithQuitCurrentGameClickedSystem(
    Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::OnCurrentGameQuitClicked)
        .named("QuitCurrentGameAndDoTheRequiredActionsWithQuitCurrentGameClickedSystem")
        .where([](CoreEntity& e) { return e.isOnCurrentGameQuitClicked(); })
        .each([&contexts, env](CoreEntity&) {
            engine::Log& log = env->engine.log();
            if (contexts.game.isOfflineGame()) {
                requestReset(contexts);
                if (env->onQuitCurrentGame) env->onQuitCurrentGame();
                log.error("1");
            } else if (contexts.core.isBluetoothGame()) {
                log.error("2");
                if (env->onQuitCurrentGame) env->onQuitCurrentGame();
                contexts.core.isILeftBluetoothGame(true);
            } else {
                requestReset(contexts);
                if (!contexts.game.isVsBotGame()) {
                    log.error("5");
                    // The relay's report of the leave brings the menu back; with
                    // no room left to leave, nothing would, so the quit does.
                    const bool inRoom = contexts.core.isPhotonInRoom();
                    if (env->leaveRoom) env->leaveRoom();
                    if (!inRoom && env->onQuitCurrentGame) env->onQuitCurrentGame();
                } else {
                    log.error("3");
                    if (contexts.game.isGameStart()) {
                        log.error("4");
                        contexts.core.createEntity().isYouLeftOnlineMatch(true);
                    }
                }
            }
        });
}

ecs::SystemPtr CreateResetContextWithOnMainMenuSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnMainMenu)
        .named("CreateResetContextWithOnMainMenuSystem")
        .where([](CoreEntity& e) { return e.isOnMainMenu(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            if (!contexts.core.isBluetoothGame()) requestReset(contexts);
        });
}

ecs::SystemPtr ResetGameContextWithContextResetSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::ResetGameContext)
        .named("ResetGameContextWithContextResetSystem")
        .where([](CoreEntity& e) { return e.isResetGameContext(); })
        .all([env](std::span<CoreEntity* const>) {
            env->engine.log().error("Context reset");
            env->manager.ResetGameContext();
        });
}

ecs::SystemPtr DestroyGameEntitiesWithDestorySystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Destroyed)
        .named("DestroyGameEntitiesWithDestorySystem")
        .where([](GameEntity& e) { return e.isDestroyed(); })
        .each([](GameEntity& entity) { entity.destroy(); });
}

}  // namespace

std::unique_ptr<ecs::Feature> TimerFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("TimerFeature");
    feature->add(AddDeltaTimeToCoreTimerSystem(contexts, env));
    feature->add(AddTimerToTurnWithTurnSystem(contexts));
    feature->add(AddDeltatimeToGameTimerSystem(contexts, env));
    return feature;
}

std::unique_ptr<ecs::Feature> QuitCurrentGameFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("QuitCurrentGameFeature");
    feature->add(
        QuitCurrentGameAndDoTheRequiredActionsWithQuitCurrentGameClickedSystem(contexts, env));
    return feature;
}

std::unique_ptr<ecs::Feature> ResetFeature(Contexts& contexts, const Env& env) {
    // The wins and coins for an opponent who left come first; they belong to
    // later work and are put in front of these then.
    auto feature = std::make_unique<ecs::Feature>("ResetFeature");
    feature->add(CreateResetContextWithOnMainMenuSystem(contexts));
    feature->add(ResetGameContextWithContextResetSystem(contexts, env));
    feature->add(DestroyGameEntitiesWithDestorySystem(contexts));
    return feature;
}

}  // namespace velmora::rules
