// The offline start and auto-collect.

#include "core_state/core_matcher.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/logic/capture.h"
#include "rules/systems/services.h"
#include "rules/systems/small_features.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;
using core_state::CoreEntity;
using core_state::CoreMatcher;

// An offline game has no other opponent than the bot, so the permission follows directly from the
// flag.
ecs::SystemPtr AllowBotMatchWithOfflineGameSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::OfflineGame)
        .named("AllowBotMatchWithOfflineGameSystem")
        .where([](GameEntity& e) { return e.isOfflineGame(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.game.isBotMatchAllowed(true); });
}

// Gives the bot operator its waiting time. Without a config service the wait is 0.
ecs::SystemPtr SetBotMatchTimerWithOfflineGameStartSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::OfflineGame)
        .named("SetBotMatchTimerWithOfflineGameStartSystem")
        .where([](GameEntity& e) { return e.isOfflineGame(); })
        .all([&contexts](std::span<GameEntity* const>) {
            // The operator entity must exist before the timer can be put on it; one that is
            // already there is kept.
            if (!contexts.game.isBotOperator()) contexts.game.isBotOperator(true);
            const auto* config = configService(contexts);
            const float wait =
                config != nullptr ? static_cast<float>(config->timeBeforeMatchVSBOt()) : 0.0F;
            contexts.game.botOperatorEntity()->ReplaceGameTimer(wait);
        });
}

// Carries the menu click from the Core context into the Game context. Setting OfflineGame there is
// what triggers the two systems above.
ecs::SystemPtr CreateOfflineGameWithOfflineGameClickedSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OfflineGameClicked)
        .named("CreateOfflineGameWithOfflineGameClickedSystem")
        .where([](CoreEntity& e) { return e.isOfflineGameClicked(); })
        .all([&contexts](std::span<CoreEntity* const>) { contexts.game.isOfflineGame(true); });
}

// Chat needs a person on the other side, so the button is on for every game except an offline one.
// OfflineGame therefore has to be set by the time GameStart is handled.
ecs::SystemPtr TurnChatButtonWithGameStartSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("TurnChatButtonWithGameStartSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            if (auto* view = viewService(contexts))
                view->TurnChatButton(!contexts.game.isOfflineGame());
        });
}

// --- auto-collect -----------------------------------------------------------

ecs::SystemPtr LoadAutoCollectSystem(Contexts& contexts) {
    // The option ends up off when there is no save service, no stored key or no readable value;
    // the key is tested before its text is read.
    return ecs::initializeSystem("LoadAutoCollectSystem", [&contexts] {
        auto* prefs = saveLoadService(contexts);
        // A stored text that is neither "True" nor "False" leaves the option off.
        const bool on = prefs != nullptr && prefs->PrefsHasKey(std::string(kAutoCollectKey)) &&
                        model::parseStoredBool(prefs->PrefsGetString(std::string(kAutoCollectKey)))
                            .value_or(false);
        contexts.core.isAutoCollectMode(on);
    });
}

// Listens to both directions, because switching the option off removes the flag. The two words
// written are the ones LoadAutoCollectSystem can read back.
ecs::SystemPtr SaveAutoCollectSystem(Contexts& contexts) {
    return contexts.core.onAddedOrRemoved(CoreMatcher::AutoCollectMode)
        .named("SaveAutoCollectSystem")
        .all([&contexts](std::span<CoreEntity* const>) {
            if (auto* prefs = saveLoadService(contexts)) {
                prefs->PrefsSetString(std::string(kAutoCollectKey),
                                      contexts.core.isAutoCollectMode() ? "True" : "False");
            }
        });
}

// Starts the short look at the chosen card, but only for a card of the local player. Another
// selection sets the timer back to 0, so the wait starts over.
ecs::SystemPtr AddTimerToAutoCollectModeWithSelectedSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::SelectedCard)
        .named("AddTimerToAutoCollectModeWithSelectedSystem")
        .where([&contexts](GameEntity& e) {
            return e.isSelectedCard() && contexts.core.isAutoCollectMode();
        })
        .all([&contexts](std::span<GameEntity* const>) {
            const int turn = turnOf(contexts);
            bool local = false;
            // Away from Bluetooth, the person in an offline or bot match sits at seat 2: turn 2
            // starts the timer, turn 1 is the bot's and does not. In other matches the seat comes
            // from Self, and while that is unknown nothing starts.
            if (!contexts.core.isBluetoothGame() &&
                (contexts.game.isOfflineGame() || contexts.game.isVsBotGame())) {
                local = turn == 2;
            } else {
                local = contexts.core.hasSelf() && turn == contexts.core.self().playerID;
            }
            // The timer sits on the entity that carries the option, which is how
            // OperateAutoCollectWithTimerSystem tells it from other Core timers.
            if (local) contexts.core.autoCollectModeEntity()->ReplaceCoreTimer(0.0F);
        });
}

// Takes the flag's setter as a member pointer, so each of the three outcomes puts its notice on a
// fresh Core entity in the same way.
void raiseNotice(Contexts& contexts, void (CoreEntity::*flag)(bool)) {
    (contexts.core.createEntity().*flag)(true);
}

// After more than 0.4 seconds it looks for captures of the chosen card. Exactly one is marked for
// the player; none or several only raise a notice and leave the choice open.
ecs::SystemPtr OperateAutoCollectWithTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.core.onAdded(CoreMatcher::CoreTimer)
        .named("OperateAutoCollectWithTimerSystem")
        .where([](CoreEntity& e) {
            return e.hasCoreTimer() && e.isAutoCollectMode() &&
                   e.coreTimer().Value > kAutoCollectLookSeconds;
        })
        .each([&contexts, env](CoreEntity& holder) {
            // Removed before anything else, so every early return below also ends the wait.
            holder.RemoveCoreTimer();
            // The selection may have gone while the timer ran.
            GameEntity* played = contexts.game.selectedCardEntity();
            if (played == nullptr || !played->hasCard()) return;
            std::vector<GameEntity*> table;
            for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
                // The chosen card may already lie on the table and must not be offered as part of
                // its own capture.
                if (card != played) table.push_back(card);
            }
            // The positions returned are indexes into this table list, so the list must stay
            // unchanged until the cards are marked below.
            const SingleCapture found =
                findSingleCapture(played->card().cardNumber, numbersOf(table));
            // A jack leaves here without a notice, since it does not capture by sum.
            if (played->card().cardNumber == kJack) return;
            if (found.count == 0) {
                raiseNotice(contexts, &CoreEntity::isNoWayForAutoCollect);
            } else if (found.count > 1) {
                raiseNotice(contexts, &CoreEntity::isMoreThanOneOptionAvailableForAutoCollect);
            } else {
                std::string chosen;
                for (std::size_t i : found.positions) {
                    if (!chosen.empty()) chosen += " + ";
                    chosen += std::to_string(table[i]->card().cardNumber) + " " +
                              suitName(table[i]->card().type);
                }
                // Logs the cards and the sum they had to reach, which is the capture sum less the
                // played card.
                env->engine.log().info(chosen + " = " +
                                       std::to_string(kCaptureSum - played->card().cardNumber));
                // Marks every card of the one capture first, then announces it.
                for (std::size_t i : found.positions) table[i]->isSelectedForFishing(true);
                raiseNotice(contexts, &CoreEntity::isAutoCollectHappened);
            }
        });
}

}  // namespace

std::unique_ptr<ecs::Feature> OfflineGameFeature(Contexts& contexts) {
    auto feature = std::make_unique<ecs::Feature>("OfflineGameFeature");
    feature->add(AllowBotMatchWithOfflineGameSystem(contexts));
    feature->add(SetBotMatchTimerWithOfflineGameStartSystem(contexts));
    feature->add(CreateOfflineGameWithOfflineGameClickedSystem(contexts));
    feature->add(TurnChatButtonWithGameStartSystem(contexts));
    return feature;
}

// Loading is added ahead of saving and the two timer steps, which all depend on the option flag.
std::unique_ptr<ecs::Feature> AutoCollectFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("AutoCollectFeature");
    feature->add(LoadAutoCollectSystem(contexts));
    feature->add(SaveAutoCollectSystem(contexts));
    feature->add(AddTimerToAutoCollectModeWithSelectedSystem(contexts));
    feature->add(OperateAutoCollectWithTimerSystem(contexts, env));
    return feature;
}

}  // namespace velmora::rules
