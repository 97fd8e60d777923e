/*
 * Runs a match against the bot as a set of reactive systems that pass work on through components.
 * Raising VsBotGame seats the player, names the opponent and starts the game. A turn for the bot
 * then starts BotDelayTimer, and once that has run long enough a request entity asks a brain for a
 * move. The normal brain's move marks captured cards with WonByBot or, for a drop, starts
 * BotChangeTurnDelay; when those have run out and no jack is pausing, the turn goes back to the
 * player. The timers count up from a start value, so a higher start means an earlier end.
 */
#include "bot/logic/normal_brain.h"
#include "bot/systems/bot_features.h"
#include "bot/systems/bot_table.h"
#include "core_state/core_matcher.h"
#include "model/card_positions.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"

namespace velmora::bot {
namespace {

using Env = std::shared_ptr<BotEnv>;
using core_state::CoreEntity;
using core_state::CoreMatcher;

constexpr int kOnlineLookingNameOdds = 10;
constexpr int kOnlineLookingNameBelow = 3;  // 3 times in 10 a name from the list
constexpr int kAbandonPerBotMatch = 2;

// Shared step of the three counting systems below, so the bot's timers follow the engine clock.
float frameTime(const Env& env) {
    return env->engine.clock().deltaTime();
}

ecs::SystemPtr MakeBotActionRequiredWithBotDelayTimer(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotDelayTimer)
        .named("MakeBotActionRequiredWithBotDelayTimer")
        .where([&contexts](GameEntity& e) {
            // Without a config the delay has no limit to pass, so no request is made and the timer
            // stays.
            const auto* config = configService(contexts);
            return e.hasBotDelayTimer() && config != nullptr &&
                   e.botDelayTimer().delayTime > config->botPlayDelay();
        })
        .all([&contexts](std::span<GameEntity* const>) {
            // The timer goes before the request is made: left in place it would keep counting past
            // the limit and ask for a second move in the same turn.
            contexts.game.RemoveBotDelayTimer();
            GameEntity& request = contexts.game.createEntity();
            // The mode is read when the delay ends, not when the turn begins, and decides which of
            // the two requests is raised.
            if (contexts.core.isSmartBotMode()) {
                request.isBotActionRequired(true);
            } else {
                request.isNormalBotActionRequired(true);
            }
        });
}

ecs::SystemPtr CancelMatchMakingWithVsBotGameSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("CancelMatchMakingWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            // An offline game has no room to leave, and leaveRoom may be unset, so both are
            // checked before the call.
            if (!contexts.game.isOfflineGame() && env->leaveRoom) env->leaveRoom();
        });
}

ecs::SystemPtr CreateSelfWithVsBotGameSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("CreateSelfWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.core.ReplaceSelf(kPlayerSeat); });
}

ecs::SystemPtr CreateVSBotGameWithMatchmakingTimerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameTimer)
        .named("CreateVSBotGameWithMatchmakingTimerSystem")
        .where([&contexts](GameEntity& e) {
            const auto* config = configService(contexts);
            // The isBotOperator test matters because the reaction is to GameTimer on any entity,
            // and only the operator's count may start a bot match.
            return e.hasGameTimer() && e.isBotOperator() && config != nullptr &&
                   e.gameTimer().Value > static_cast<float>(config->timeBeforeMatchVSBOt());
        })
        .each([&contexts](GameEntity& operatorEntity) {
            // Returning here leaves the timer on the operator, so a later change of the timer can
            // try again once a bot match is allowed.
            if (!contexts.game.isBotMatchAllowed()) return;
            // Taken off before the flag goes up, so the same countdown can't start the match
            // twice. The flag then sets off the five systems here that react to VsBotGame.
            operatorEntity.RemoveGameTimer();
            contexts.game.isVsBotGame(true);
        });
}

ecs::SystemPtr StartGameWithVsBotGameSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("StartGameWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.game.isGameStart(true); });
}

ecs::SystemPtr SetNameForBotSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("SetNameForBotSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            // Offline the name depends on the mode alone and no random number is drawn.
            if (contexts.game.isOfflineGame()) {
                contexts.core.ReplaceOpponentName(contexts.core.isSmartBotMode() ? "Smart Bot"
                                                                                 : "Android Bot");
                return;
            }
            engine::Random& random = env->engine.random();
            const auto* config = configService(contexts);
            std::string name = "Guest Player";
            // A draw of 0, 1 or 2 goes to the list, 3 to 9 keeps the guest name. The draw comes
            // first in the condition, so it is used up even when there is no config or the list is
            // empty.
            if (random.range(0, kOnlineLookingNameOdds) < kOnlineLookingNameBelow &&
                config != nullptr && !config->botNameList().empty()) {
                const auto& names = config->botNameList();
                // The list's size is the upper bound, and the check for an empty list above keeps
                // that bound from being 0.
                name = names[static_cast<std::size_t>(
                    random.range(0, static_cast<std::int32_t>(names.size())))];
            }
            contexts.core.ReplaceOpponentName(name);
        });
}

ecs::SystemPtr AddDeltaTimeToBotDelayTimerComponentSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::BotDelayTimer)
        .named("AddDeltaTimeToBotDelayTimerComponentSystem")
        .where([](GameEntity& e) { return e.hasBotDelayTimer(); })
        .each([env](GameEntity& timer) {
            // Replacing the component sets off the same reaction again, and that is what keeps the
            // timer running from frame to frame. It stops when the component is removed.
            timer.ReplaceBotDelayTimer(timer.botDelayTimer().delayTime + frameTime(env));
        });
}

ecs::SystemPtr AddDeltaTimeToWonByBotSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::WonByBot)
        .named("AddDeltaTimeToWonByBotSystem")
        .where([](GameEntity& e) { return e.hasWonByBot(); })
        .each([env](GameEntity& card) {
            // Each card carries its own count, so cards of one capture that began at different
            // values are collected at different moments.
            card.ReplaceWonByBot(card.wonByBot().delayBeforeActualWon + frameTime(env));
        });
}

ecs::SystemPtr AddDeltaTimeToBotChangeTurnDelaySystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::BotChangeTurnDelay)
        .named("AddDeltaTimeToBotChangeTurnDelaySystem")
        .where([](GameEntity& e) { return e.hasBotChangeTurnDelay(); })
        .each([env](GameEntity& delay) {
            // Nothing caps the value: while the bot's move is unsettled the delay goes on growing
            // past kHandBackSeconds, which keeps ChangeTurnWithBotChangeTurnDelaySystem looking at
            // it.
            delay.ReplaceBotChangeTurnDelay(delay.botChangeTurnDelay().delay + frameTime(env));
        });
}

ecs::SystemPtr AddHiddenToBotCardsSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Player)
        .named("AddHiddenToBotCardsSystem")
        .where([&contexts](GameEntity& e) {
            return e.hasCard() && e.hasPlayer() && contexts.game.isVsBotGame();
        })
        .each([](GameEntity& card) { card.isHiddenCard(card.player().playerID == kBotSeat); });
}

ecs::SystemPtr AddBotDelayTimerWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("AddBotDelayTimerWithTurnSystem")
        .where([&contexts](GameEntity& e) {
            return e.hasTurn() && e.turn().turnID == kBotSeat && contexts.game.isVsBotGame();
        })
        .all([&contexts](std::span<GameEntity* const>) {
            // Replace rather than add: if the bot is given the turn while a count is still
            // running, the count starts over from 0.
            contexts.game.ReplaceBotDelayTimer(0.0F);
        });
}

// Once the turn has passed to the player, by the hand-back or by a capture (the
// jack's sweep passes it before the hand-back is due), a pending hand-back is
// stale: left alone it would take the bot's next turn away.
ecs::SystemPtr RemoveBotChangeTurnDelayWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemoveBotChangeTurnDelayWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn() && e.turn().turnID == kPlayerSeat; })
        .all([&contexts](std::span<GameEntity* const>) {
            // With no delay pending the loop does nothing, so this system needs no test for a bot
            // game.
            for (GameEntity* delay :
                 contexts.game.getGroup(GameMatcher::BotChangeTurnDelay).entities()) {
                delay->destroy();
            }
        });
}

// The turn goes back to the player only once the bot's move is over: nothing of
// its capture is still being collected and no jack of it is still pausing.
bool botMoveSettled(Contexts& contexts) {
    // A capture has WonByBot on its cards until they are collected, so an empty group means that
    // part is done. Both systems that hand the turn back ask this first.
    return contexts.game.getGroup(GameMatcher::WonByBot).empty() &&
           contexts.game.getGroup(GameMatcher::JackDelayTimer).empty();
}

ecs::SystemPtr ChangeTurnWithBotChangeTurnDelaySystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::BotChangeTurnDelay)
        .named("ChangeTurnWithBotChangeTurnDelaySystem")
        .where([](GameEntity& e) {
            return e.hasBotChangeTurnDelay() && e.botChangeTurnDelay().delay > kHandBackSeconds;
        })
        .all([&contexts](std::span<GameEntity* const> delays) {
            // Leaving early must not destroy the delays: they are what brings this system back to
            // try again.
            if (!botMoveSettled(contexts)) return;  // the delays keep counting
            // The turn is replaced only if it is not the player's yet, since replacing it would
            // set off the Turn systems again for a turn already under way.
            if (contexts.game.hasTurn() && contexts.game.turn().turnID != kPlayerSeat) {
                contexts.game.ReplaceTurn(kPlayerSeat);
            }
            // Several due delays lead to one change of turn and are cleared together.
            for (GameEntity* delay : delays) delay->destroy();
        });
}

// hand and table must be the same lists, in the same order, that the move was decided on, because
// the move refers to cards by position. taken and takenStart run in parallel and need the same
// length.
void applyNormalMove(Contexts& contexts, const Env& env, const NormalMove& move,
                     const std::vector<GameEntity*>& hand, const std::vector<GameEntity*>& table,
                     model::CardPositions& slots) {
    GameEntity& card = *hand[move.card];
    const std::string caller =
        "PlayCardWithBotActionRequiredAkaNormalBotBrainSystem " + std::to_string(move.rule);
    card.ReplaceCardAnimation("Card_View_Draw_Top");
    card.ReplaceMid(slots.GetMidPos(caller.c_str()));
    // The two ways to end a move differ here. A capture hands the turn back through
    // AddWonByPlayerOneToWonByBotAfterDelaySystem once its cards are collected; a drop has no such
    // cards and needs a delay entity of its own.
    if (move.capture) {
        for (std::size_t i = 0; i < move.taken.size(); ++i) {
            // The start value is a head start: a card that begins at 0.3 is collected 0.3 seconds
            // sooner than one that begins at 0.
            table[move.taken[i]]->ReplaceWonByBot(move.takenStart[i]);
        }
        card.ReplaceWonByBot(move.cardStart);
    } else {
        card.isSelectedCard(true);
        contexts.game.createEntity().ReplaceBotChangeTurnDelay(0.0F);
    }
    contexts.game.isBotPlayedThisRound(true);
    if (move.rule == 1) env->engine.log().info("bot doing sarbaz soor");
    if (move.rule == 33) env->engine.analytics().logEvent("BotReactedFromLastResort");
}

ecs::SystemPtr PlayCardWithBotActionRequiredAkaNormalBotBrainSystem(Contexts& contexts,
                                                                    const Env& env) {
    // Held by the reaction through a shared pointer, so one CardPositions serves every move of the
    // bot.
    auto slots = std::make_shared<model::CardPositions>(contexts.game);
    return contexts.game.onAdded(GameMatcher::NormalBotActionRequired)
        .named("PlayCardWithBotActionRequiredAkaNormalBotBrainSystem")
        .where([](GameEntity& e) { return e.isNormalBotActionRequired(); })
        .all([&contexts, env, slots](std::span<GameEntity* const>) mutable {
            // The entities are read once and their faces derived from these lists, so the
            // positions in the answer fit the vectors handed to applyNormalMove.
            const std::vector<GameEntity*> table = tableCards(contexts);
            const std::vector<GameEntity*> hand = botHand(contexts);
            // Cleared first and set again by applyNormalMove, so the flag stays false when the
            // hand is empty and no move comes back.
            contexts.game.isBotPlayedThisRound(false);
            if (auto* sound = soundService(contexts)) sound->PlayCardDropSFX();
            const auto move =
                decideNormalMove(facesOf(hand), facesOf(table), contexts.game.isEmptyTable());
            if (move) applyNormalMove(contexts, env, *move, hand, table, *slots);
        });
}

ecs::SystemPtr AddWonByPlayerOneToWonByBotAfterDelaySystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByBot)
        .named("AddWonByPlayerOneToWonByBotAfterDelaySystem")
        .where([](GameEntity& e) {
            return e.hasWonByBot() && e.wonByBot().delayBeforeActualWon > kCollectSeconds;
        })
        .all([&contexts](std::span<GameEntity* const> cards) {
            for (GameEntity* card : cards) {
                card->ReplaceWonByPlayer(kBotSeat);
                // Has to happen before the settled test below, which would otherwise still count
                // these cards as being collected.
                card->RemoveWonByBot();
            }
            // With cards that began at 0.5 and 0.3, the first is due 0.2 seconds earlier and stops
            // here; the last one collected passes the turn. If a jack is still pausing at that
            // point, the change is left to a pending hand-back delay.
            if (!botMoveSettled(contexts)) return;
            if (contexts.game.hasTurn() && contexts.game.turn().turnID != kPlayerSeat) {
                contexts.game.ReplaceTurn(kPlayerSeat);
            }
        });
}

ecs::SystemPtr GiveAbandonWithVsBotGameSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("GiveAbandonWithVsBotGameSystem")
        .where([&contexts](GameEntity& e) {
            return e.isVsBotGame() && !contexts.core.isBluetoothGame();
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            if (contexts.game.isOfflineGame()) return;
            // A missing count is taken as 0, so a first match gives 2 and an earlier 3 becomes 5.
            const int before = contexts.core.hasAbandon() ? contexts.core.abandon().value : 0;
            contexts.core.ReplaceAbandon(before + kAbandonPerBotMatch);
            env->engine.log().error("ABA1");
        });
}

ecs::SystemPtr AddTimerToBotOperatorWithPhotonInRoomSystem(Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PhotonInRoom)
        .named("AddTimerToBotOperatorWithPhotonInRoomSystem")
        .where([](CoreEntity& e) { return e.isPhotonInRoom(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            if (contexts.core.isFormingOnlineGameUsingFriendsSection()) return;
            // No bot waits in reserve (a friend's room, or a room whose match is
            // on by the time the relay confirms it): no countdown either. A
            // count left running would pass the turn at every move that takes
            // nothing once it is past the turn time.
            if (!contexts.game.isBotMatchAllowed()) return;
            // The flag has to be up before the next line, which uses the operator entity without a
            // null check. An operator that already exists is kept and its countdown starts again
            // from 0.
            if (!contexts.game.isBotOperator()) contexts.game.isBotOperator(true);
            contexts.game.botOperatorEntity()->ReplaceGameTimer(0.0F);
        });
}

ecs::SystemPtr RemoveBotOperatorTimerSystem(Contexts& contexts) {
    return contexts.core
        .onAdded(ecs::Matcher::anyOf({CoreMatcher::OnlineRandomSeed, CoreMatcher::OnMainMenu,
                                      CoreMatcher::PhotonCancelMatchmakingClicked}))
        .named("RemoveBotOperatorTimerSystem")
        .all([&contexts](std::span<CoreEntity* const>) {
            GameEntity* operatorEntity = contexts.game.botOperatorEntity();
            // Any of the three events may come when there is no operator yet, or after its timer
            // was removed by the start of a bot match, so both are checked. The operator itself
            // stays.
            if (operatorEntity != nullptr && operatorEntity->hasGameTimer()) {
                operatorEntity->RemoveGameTimer();
            }
        });
}

}  // namespace

// Systems are added so that leaving the room and seating the player stand ahead of the game start,
// and the step that advances WonByBot ahead of the one that collects the cards. Each system keeps
// its own copy of the shared env pointer or a reference to contexts, so contexts has to outlive
// the feature.
std::unique_ptr<ecs::Feature> BotFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("BotFeature");
    feature->add(MakeBotActionRequiredWithBotDelayTimer(contexts));
    feature->add(CancelMatchMakingWithVsBotGameSystem(contexts, env));
    feature->add(CreateSelfWithVsBotGameSystem(contexts));
    feature->add(CreateVSBotGameWithMatchmakingTimerSystem(contexts));
    feature->add(StartGameWithVsBotGameSystem(contexts));
    feature->add(SetNameForBotSystem(contexts, env));
    feature->add(AddDeltaTimeToBotDelayTimerComponentSystem(contexts, env));
    feature->add(AddDeltaTimeToWonByBotSystem(contexts, env));
    feature->add(AddDeltaTimeToBotChangeTurnDelaySystem(contexts, env));
    feature->add(AddHiddenToBotCardsSystem(contexts));
    feature->add(AddBotDelayTimerWithTurnSystem(contexts));
    feature->add(RemoveBotChangeTurnDelayWithTurnSystem(contexts));
    feature->add(ChangeTurnWithBotChangeTurnDelaySystem(contexts));
    feature->add(PlayCardWithBotActionRequiredAkaNormalBotBrainSystem(contexts, env));
    feature->add(AddWonByPlayerOneToWonByBotAfterDelaySystem(contexts));
    feature->add(GiveAbandonWithVsBotGameSystem(contexts, env));
    feature->add(AddTimerToBotOperatorWithPhotonInRoomSystem(contexts));
    feature->add(RemoveBotOperatorTimerSystem(contexts));
    return feature;
}

}  // namespace velmora::bot
