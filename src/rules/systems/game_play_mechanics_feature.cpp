/*
 * Carries a match from the selection of a card to the change of turn, as a chain of reactive
 * systems that pass work on through components. A selected card gets a table place; then a capture
 * or a jack's sweep puts WonByPlayer on cards, or NoMoreMove is raised when nothing can be taken.
 * WonByPlayer strips selection, marks and table place, while a new Turn clears what the last move
 * left and may deal new hands. The turn passes by the turn clock or by a short automatic timer.
 * The systems run in the order they are added, and several rely on it.
 */
#include "rules/systems/game_play_mechanics_feature.h"

#include "model/card_positions.h"
#include "model/game_manager.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/logic/capture.h"
#include "rules/logic/deal.h"
#include "rules/systems/services.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;
// The largest stock that still allows a later deal. A stock of kDeckSize means that no card has
// left the deck yet, so that case belongs to the first deal.
constexpr int kFullStock = kDeckSize - 1;

float frameTime(const Env& env) {
    return env->engine.clock().deltaTime();
}

// Sets the turn locally first, then reports the new seat to the other side, and only in an online
// match whose hook is wired.
void passTurn(Contexts& contexts, const Env& env) {
    const int next = otherSeat(turnOf(contexts));
    contexts.game.ReplaceTurn(next);
    if (contexts.core.isPhotonOnlineGameStarting() && env->sendOnlineChangeTurn) {
        env->sendOnlineChangeTurn(next);
    }
}

ecs::SystemPtr AddMidToSelectedCardSystem(Contexts& contexts, const Env& env) {
    // Made once and kept alive by the lambda's copy, so each played card asks the same object for
    // its place.
    auto slots = std::make_shared<model::CardPositions>(contexts.game);
    return contexts.game.onAdded(GameMatcher::SelectedCard)
        .named("AddMidToSelectedCardSystem")
        .where([](GameEntity& e) { return e.isSelectedCard() && !e.hasMid() && e.hasCard(); })
        .each([&contexts, env, slots](GameEntity& card) {
            env->engine.log().info("AddMidToSelectedCardSystem1");
            card.AddMid(slots->GetMidPos("AddMidToSelectedCardSystem"));
            // A card without an owner counts as not local and takes the top animation.
            const bool local = card.hasPlayer() && card.player().playerID == localSeat(contexts);
            env->engine.log().info(local ? "AddMidToSelectedCardSystem2"
                                         : "AddMidToSelectedCardSystem3");
            card.ReplaceCardAnimation(local ? "Card_View_Draw_Bot" : "Card_View_Draw_Top");
        });
}

// Reacts to marks being set and taken away alike, and judges the whole set of marks anew each
// time, so the order in which cards were marked does not matter.
ecs::SystemPtr CalculateMidAndAddReplaceWonByPlayerToCardsSystem(Contexts& contexts) {
    return contexts.game.onAddedOrRemoved(GameMatcher::SelectedForFishing)
        .named("CalculateMidAndAddReplaceWonByPlayerToCardsSystem")
        .all([&contexts](std::span<GameEntity* const>) {
            GameEntity* played = contexts.game.selectedCardEntity();
            const std::vector<GameEntity*> marked =
                cardsWith(contexts, GameMatcher::SelectedForFishing);
            // Stays empty when there is no selected card or it lacks a face or an owner. The code
            // after the decision reads played without another check, so decideCapture must not
            // report a capture for an empty number.
            std::optional<int> number;
            if (played != nullptr && played->hasCard() && played->hasPlayer()) {
                number = played->card().cardNumber;
            }
            const CaptureDecision decision = decideCapture(number, numbersOf(marked));
            if (!decision.capture) return;
            const int seat = played->player().playerID;
            // The entries of taken are positions in marked, because the numbers were handed over
            // in the same order. With taken holding 0 and 2, the first and third marked cards go
            // to the seat. Reordering marked between the decision and this loop would award the
            // wrong cards.
            for (std::size_t i : decision.taken) marked[i]->ReplaceWonByPlayer(seat);
            played->ReplaceWonByPlayer(seat);
        });
}

ecs::SystemPtr CreateLastWinerPlayerWithWonByPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("CreateLastWinerPlayerWithWonByPlayerSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .each([&contexts](GameEntity& card) {
            // Each won card overwrites the value, so the seat of the latest capture remains. Cards
            // of one capture carry the same seat, so their order makes no difference.
            contexts.game.ReplaceLastWinerPlayer(card.wonByPlayer().playerID);
        });
}

ecs::SystemPtr CleareMidWithJackSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::JackDelayTimer)
        .named("CleareMidWithJackSystem")
        .where([](GameEntity& e) {
            // The clock is advanced by a system added further down, so the value seen here is from
            // the run before. With frames of 0.25 s it reads 0.25, 0.5 and then 0.75, the first
            // value above 0.7, and the sweep happens then.
            return e.hasJackDelayTimer() && e.jackDelayTimer().timer > kJackPauseSeconds;
        })
        .each([&contexts, env](GameEntity& jack) {
            engine::Log& log = env->engine.log();
            log.info("jack trace: CleareMidWithJackSystem");
            log.error("CleareMidWithJackSystem 1");
            // Removed before anything else, whichever way the sweep ends. A timer left in place
            // would keep counting and start the sweep again on the next run.
            jack.RemoveJackDelayTimer();
            std::vector<GameEntity*> table;
            for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
                // The jack itself has a Mid too and must not count as a card to take; cards
                // already won are on their way out.
                if (!card->isSelectedCard() && !card->hasWonByPlayer()) table.push_back(card);
            }
            // Looks for at least one card below the queen. An empty table, or one with only queens
            // and kings, gives nothing to take, so the move ends as NoMoreMove and the jack stays
            // where it is.
            const bool takes = std::any_of(table.begin(), table.end(), [](GameEntity* card) {
                return card->card().cardNumber < kQueen;
            });
            if (!takes || !jack.hasPlayer()) {
                log.error("CleareMidWithJackSystem 4");
                raiseNoMoreMove(contexts);
                log.info("from jack");
                return;
            }
            log.error("CleareMidWithJackSystem 2");
            const int seat = jack.player().playerID;
            for (GameEntity* card : table) {
                // Higher cards survive the sweep: from a table of 4, 11 and 13, the 4 and the 11
                // are won and the 13 remains.
                if (card->card().cardNumber > kJack) continue;
                log.error("CleareMidWithJackSystem 3");
                card->ReplaceWonByPlayer(seat);
                card->isWonByJack(true);
            }
            // The jack goes to the same seat as its catch. WonByPlayer also makes the clean-up
            // systems take it off the table and end its selection.
            jack.ReplaceWonByPlayer(seat);
            jack.isWonByJack(true);
            playSound(contexts, model::SoundClip::jack);
        });
}

ecs::SystemPtr RemoveSelectedFromCardsWithWonSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("RemoveSelectedFromCardsWithWonSystem")
        .where([](GameEntity& e) { return e.isSelectedCard(); })
        .each([](GameEntity& card) { card.isSelectedCard(false); });
}

ecs::SystemPtr RemoveSelectedForFishingWithWonSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("RemoveSelectedForFishingWithWonSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .each([](GameEntity& card) { card.isSelectedForFishing(false); });
}

ecs::SystemPtr RemoveSelectedForFishingWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemoveSelectedForFishingWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts](std::span<GameEntity* const>) {
            // Clears marks the last mover set without completing a capture; otherwise they would
            // count towards the next player's move.
            for (GameEntity* card : cardsWith(contexts, GameMatcher::SelectedForFishing)) {
                card->isSelectedForFishing(false);
            }
        });
}

ecs::SystemPtr RemoveSelectedCardWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemoveSelectedCardWithTurnSystem")
        .where([&contexts](GameEntity&) { return contexts.game.isSelectedCard(); })
        .all([&contexts](std::span<GameEntity* const>) {
            GameEntity* card = contexts.game.selectedCardEntity();
            // A card tapped as soon as the turn came is already the new move.
            if (card != nullptr && !isMoversChoice(contexts, *card)) card->isSelectedCard(false);
        });
}

ecs::SystemPtr RemoveMidWithWonByPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("RemoveMidWithWonByPlayerSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .each([](GameEntity& card) {
            // The check lets a card be won without having a table place.
            if (card.hasMid()) card.RemoveMid();
        });
}

// A played card keeps its owner until the turn changes, because the capture and the sweep read the
// winning seat from it. Dropping the owner here leaves just the cards still in hand in the Player
// group, which is what the later deal looks at.
ecs::SystemPtr RemovePlayerFromEligibleCardWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemovePlayerFromEligibleCardWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts](std::span<GameEntity* const>) {
            for (GameEntity* card : cardsWith(contexts, GameMatcher::Player)) {
                // The new mover may already have put a card down; its owner is still needed for
                // that capture.
                if (isMoversChoice(contexts, *card)) continue;
                if (card->hasMid() || card->hasWonByPlayer()) card->RemovePlayer();
            }
        });
}

ecs::SystemPtr RemoveNoMoreMoveWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemoveNoMoreMoveWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.game.isNoMoreMove(false); });
}

// Deals again when a turn starts with no owned card left and a stock that is neither empty nor
// whole. It must run after the system that takes owners off played cards, or the last card played
// would still count as held and the deal would not happen on this turn.
ecs::SystemPtr GiveNewHandsWithPlayerRemovedSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("GiveNewHandsWithPlayerRemovedSystem")
        .where([&contexts](GameEntity&) {
            const std::size_t stock = contexts.game.getGroup(GameMatcher::Deck).count();
            return stock >= 1 && stock <= static_cast<std::size_t>(kFullStock) &&
                   contexts.game.getGroup(GameMatcher::Player).empty();
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            // Seeding again before each later deal makes the shuffle independent of what either
            // phone drew since the last one. It gives equal hands only if both sides also start
            // from the same card order. A match against the bot skips this even if a seed is
            // present.
            if (!contexts.game.isVsBotGame() && contexts.core.hasOnlineRandomSeed()) {
                if (auto* config = configService(contexts)) {
                    config->SetRandomSeed(contexts.core.onlineRandomSeed().seed);
                }
            }
            std::vector<GameEntity*> stock = cardsWith(contexts, GameMatcher::Deck);
            shuffle(stock, env->engine.random());
            const std::vector<int> seats = laterDealSeats(stock.size());
            // Gives the front of the shuffled stock to the listed seats, one card per entry, so
            // laterDealSeats must not return more entries than the stock it was told of. Cards
            // beyond the list stay in the deck.
            for (std::size_t i = 0; i < seats.size(); ++i) stock[i]->ReplacePlayer(seats[i]);
            playSound(contexts, model::SoundClip::shuffle);
            // The new hands decide whether the mover may lead a jack.
            refreshEmptyTable(contexts);
        });
}

// Checks a card as soon as it lands whether it can capture at all, before the player marks
// anything. Cards laid out by the first deal are not selected and so are passed over.
ecs::SystemPtr CreateNoMoreMoveWithBadFilMethodSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("CreateNoMoreMoveWithBadFilMethodSystem")
        .where([](GameEntity& e) { return e.isSelectedCard() && e.hasMid(); })
        .each([&contexts](GameEntity& played) {
            std::vector<int> table;
            for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
                // The played card is already on the table at this point and has to be left out, or
                // it could count towards its own capture.
                if (!card->isSelectedCard() && !card->hasWonByPlayer()) {
                    table.push_back(card->card().cardNumber);
                }
            }
            if (!canCapture(played.card().cardNumber, table)) raiseNoMoreMove(contexts);
        });
}

ecs::SystemPtr SetChangeTurnButtonOffWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("SetChangeTurnButtonOffWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts](std::span<GameEntity* const>) {
            if (auto* view = viewService(contexts)) view->SetTurnButtonsIntractable(false);
        });
}

// Decides how a move without a capture ends: in a bot match at seat 1 nothing is done here, with
// manual passing the button is enabled, and otherwise the automatic timer starts from zero.
ecs::SystemPtr SetChangeTurnButtonOnWithNoMoreMoveSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::NoMoreMove)
        .named("SetChangeTurnButtonOnWithNoMoreMoveSystem")
        .where([](GameEntity& e) { return e.isNoMoreMove(); })
        .all([&contexts](std::span<GameEntity* const>) {
            const bool botMoves = contexts.game.isVsBotGame() && turnOf(contexts) == 1;
            if (botMoves) return;  // the bot hands the turn back itself
            if (contexts.core.isManualChangeTurn()) {
                if (auto* view = viewService(contexts)) view->SetTurnButtonsIntractable(true);
            } else {
                contexts.game.ReplaceChangeTurnTimer(0.0F);
            }
        });
}

ecs::SystemPtr ChangeTurnWithTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::GameTimer)
        .named("ChangeTurnWithTimerSystem")
        .where([&contexts](GameEntity& e) {
            // The turn clock only: the bot in reserve counts its wait on a clock
            // of its own, which may still run in a match against a person.
            const auto* config = configService(contexts);
            // The turn clock must exceed turnTime, not just reach it: with a limit of 30, a value
            // of 30.0 does not pass and 30.1 does.
            return e.hasTurn() && e.hasGameTimer() && config != nullptr &&
                   e.gameTimer().Value > static_cast<float>(config->turnTime());
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            // Running out of time is not enough; the move must also have been found to capture
            // nothing. Until then each tick past the limit ends here without effect.
            if (!contexts.game.isGameStart() || !contexts.game.isNoMoreMove()) return;
            // The clock has passed the turn: an automatic pass still waiting for
            // the same move would hand it straight back.
            if (contexts.game.hasChangeTurnTimer()) contexts.game.RemoveChangeTurnTimer();
            const int next = otherSeat(turnOf(contexts));
            contexts.game.ReplaceTurn(next);
            if (env->sendOnlineChangeTurn) env->sendOnlineChangeTurn(next);
        });
}

ecs::SystemPtr AddDeltaTimeToJackDelayTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::JackDelayTimer)
        .named("AddDeltaTimeToJackDelayTimerSystem")
        .where([](GameEntity& e) { return e.hasJackDelayTimer(); })
        .each([env](GameEntity& jack) {
            // Replacing the component triggers this system again for the next run, which is what
            // keeps the clock going frame after frame until the timer is removed.
            jack.ReplaceJackDelayTimer(jack.jackDelayTimer().timer + frameTime(env));
        });
}

ecs::SystemPtr AddDeltaTimeToChangeTurnTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::ChangeTurnTimer)
        .named("AddDeltaTimeToChangeTurnTimerSystem")
        .where([](GameEntity& e) { return e.hasChangeTurnTimer(); })
        .each([env](GameEntity& timer) {
            // Counts by the same self-triggering replacement as the jack's clock. It is added
            // before the system that reads the limit, so that one sees the value of the same run.
            timer.ReplaceChangeTurnTimer(timer.changeTurnTimer().value + frameTime(env));
        });
}

ecs::SystemPtr AddDelayTimerToJackSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("AddDelayTimerToJackSystem")
        .where([](GameEntity& e) { return e.hasMid() && e.hasCard(); })
        .each([env](GameEntity& card) {
            engine::Log& log = env->engine.log();
            const bool jack = card.card().cardNumber == kJack;
            const auto text = [](bool value) { return value ? "True" : "False"; };
            log.info(std::string("entity.card.cardNumber == 11: ") + text(jack) +
                     "/entity.isSelectedCard: " + text(card.isSelectedCard()));
            // Jacks that the first deal lays on the table are not selected, so they never start a
            // sweep.
            if (!jack || !card.isSelectedCard()) return;
            log.info("AddDelayTimerToJackSystem");
            card.ReplaceJackDelayTimer(0.0F);
        });
}

ecs::SystemPtr RemoveJackDelayTimerWithTurnSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Turn)
        .named("RemoveJackDelayTimerWithTurnSystem")
        .where([](GameEntity& e) { return e.hasTurn(); })
        .all([&contexts](std::span<GameEntity* const>) {
            for (GameEntity* jack : cardsWith(contexts, GameMatcher::JackDelayTimer)) {
                // Stops a sweep still pending from the last move, but keeps the clock of a jack
                // the new mover has just played.
                if (!isMoversChoice(contexts, *jack)) jack->RemoveJackDelayTimer();
            }
        });
}

ecs::SystemPtr ChangeTurnWithChangeTurnTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::ChangeTurnTimer)
        .named("ChangeTurnWithChangeTurnTimerSystem")
        .where([](GameEntity& e) {
            // With frames of 0.25 s, the value 1.0 does not pass yet; the run that brings it to
            // 1.25 does.
            return e.hasChangeTurnTimer() && e.changeTurnTimer().value > kAutomaticPassSeconds;
        })
        .all([&contexts, env](std::span<GameEntity* const>) {
            env->engine.log().info("jack trace: ChangeTurnWithChangeTurnTimerSystem");
            // Without this the timer would go on counting and pass the turn again on the next run.
            contexts.game.RemoveChangeTurnTimer();
            if (!contexts.game.isVsBotGame()) {
                passTurn(contexts, env);
            } else if (turnOf(contexts) != 1) {
                // Against the bot the turn can only go to seat 1 from here; if it is already
                // there, nothing changes and nothing is sent.
                contexts.game.ReplaceTurn(1);
            }
        });
}

}  // namespace

std::unique_ptr<ecs::Feature> GamePlayMechanicsFeature(Contexts& contexts, const Env& env) {
    // The order below is part of the rules. Cards are awarded before the clean-up of won cards,
    // and owners come off played cards before the deal checks for empty hands. A system that
    // reacts to something set further down the list sees it on the next run.
    auto feature = std::make_unique<ecs::Feature>("GamePlayMechanicsFeature");
    feature->add(AddMidToSelectedCardSystem(contexts, env));
    feature->add(CalculateMidAndAddReplaceWonByPlayerToCardsSystem(contexts));
    feature->add(CreateLastWinerPlayerWithWonByPlayerSystem(contexts));
    feature->add(CleareMidWithJackSystem(contexts, env));
    feature->add(RemoveSelectedFromCardsWithWonSystem(contexts));
    feature->add(RemoveSelectedForFishingWithWonSystem(contexts));
    feature->add(RemoveSelectedForFishingWithTurnSystem(contexts));
    feature->add(RemoveSelectedCardWithTurnSystem(contexts));
    feature->add(RemoveMidWithWonByPlayerSystem(contexts));
    feature->add(RemovePlayerFromEligibleCardWithTurnSystem(contexts));
    feature->add(RemoveNoMoreMoveWithTurnSystem(contexts));
    feature->add(GiveNewHandsWithPlayerRemovedSystem(contexts, env));
    feature->add(CreateNoMoreMoveWithBadFilMethodSystem(contexts));
    feature->add(SetChangeTurnButtonOffWithTurnSystem(contexts));
    feature->add(SetChangeTurnButtonOnWithNoMoreMoveSystem(contexts));
    feature->add(ChangeTurnWithTimerSystem(contexts, env));
    feature->add(AddDeltaTimeToJackDelayTimerSystem(contexts, env));
    feature->add(AddDeltaTimeToChangeTurnTimerSystem(contexts, env));
    feature->add(AddDelayTimerToJackSystem(contexts, env));
    feature->add(RemoveJackDelayTimerWithTurnSystem(contexts));
    feature->add(ChangeTurnWithChangeTurnTimerSystem(contexts, env));
    return feature;
}

}  // namespace velmora::rules
