/*
 * Counts sweeps and passes the turn after a capture. All three reactive systems start from the
 * same batch of newly won cards: the first handles ordinary sweeps, the second sweeps made by
 * jacks alone, the third the turn. Both sweep systems ask sweepPossible first and write through
 * addSweeps, so a seat's total lives only in the Game context.
 */
#include "rules/systems/soor_feature.h"

#include "model/card_rules.h"
#include "model/seat_sweeps.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;

// Whether the capture of `batch` left the table empty while the stock can still
// deal. A capture collected late (the bot's) is counted a frame after it was
// made; a card the other seat has chosen since lies on the table but came after.
bool sweepPossible(Contexts& contexts, std::span<GameEntity* const> batch) {
    // A sweep needs cards for a later deal: none counts in the last deal.
    const auto needed = static_cast<std::size_t>(model::kSweepNeedsStock);
    // The empty batch is turned away first, because the capturer is read from its front card.
    if (batch.empty() || contexts.game.getGroup(GameMatcher::Deck).count() < needed) {
        return false;
    }
    // The first card speaks for the whole batch, which is taken to be one seat's capture.
    const int capturer = batch.front()->wonByPlayer().playerID;
    for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
        // Say seat 1 captured, the turn is now 2 and seat 2 has chosen a card: that card does not
        // spoil the sweep. Anything else still on the table does, including a won card that has
        // not left Mid.
        const bool later = isMoversChoice(contexts, *card) && card->player().playerID != capturer;
        if (!later) return false;
    }
    return true;
}

// Adds to what the seat already has: 2 before and a count of 1 gives 3. Every seat other than 1 is
// booked as seat 2.
void addSweeps(Contexts& contexts, int seat, int count) {
    const int after = model::sweepsOf(contexts.game, seat) + count;
    if (seat == 1) {
        contexts.game.ReplacePlayer1Soors(after);
    } else {
        contexts.game.ReplacePlayer2Soors(after);
    }
}

// Switches on the flag that CreateSarbazSoorsWithWonByPlayerSystem checks before it counts
// anything.
ecs::SystemPtr SetSarbazSoorAvailabilityOnInitializeSystem(Contexts& contexts) {
    return ecs::initializeSystem("SetSarbazSoorAvailabilityOnInitializeSystem",
                                 [&contexts] { contexts.core.isSarbazSoorAvailable(true); });
}

// Credits one sweep per batch at most: the first card that decides the seat ends the loop, however
// many cards were taken.
ecs::SystemPtr CreateSoorsWithWonByPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("CreateSoorsWithWonByPlayerSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .all([&contexts](std::span<GameEntity* const> batch) {
            if (!sweepPossible(contexts, batch)) return;
            const int self = localSeat(contexts);
            for (GameEntity* card : batch) {
                if (card->card().cardNumber == kJack) return;
                // Cards taken by a jack earn no ordinary sweep, so they are passed over.
                if (card->isWonByJack()) continue;
                const int seat = card->wonByPlayer().playerID;
                // Seat 0 means the local seat is not known yet and must not match. An online
                // opponent's sweep is not counted by this system.
                if (self != 0 && seat == self) {
                    addSweeps(contexts, seat, model::kSweepWorth);
                    return;
                }
                // In a bot match seat 1 is the bot, and its sweeps are counted here as well.
                if (contexts.game.isVsBotGame() && seat == 1) {
                    addSweeps(contexts, 1, model::kSweepWorth);
                    return;
                }
            }
        });
}

// Counts a table of jacks taken by a jack, at the double worth. The ordinary system stops at the
// first jack, so such a batch is never counted by both.
ecs::SystemPtr CreateSarbazSoorsWithWonByPlayerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("CreateSarbazSoorsWithWonByPlayerSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .all([&contexts, env](std::span<GameEntity* const> batch) {
            if (!contexts.core.isSarbazSoorAvailable() || !sweepPossible(contexts, batch)) return;
            // One card of another rank in the batch is enough to rule this sweep out.
            const bool onlyJacks = std::all_of(batch.begin(), batch.end(), [](GameEntity* card) {
                return card->card().cardNumber == kJack;
            });
            if (!onlyJacks) return;
            const int self = localSeat(contexts);
            for (GameEntity* card : batch) {
                env->engine.analytics().logEvent("SarbazSoor");
                env->engine.log().info("sarbaz soor");
                const int seat = card->wonByPlayer().playerID;
                if (self != 0 && seat == self) {
                    addSweeps(contexts, seat, model::kDoubleSweepWorth);
                    return;
                }
                // Against a stand-in for an online opponent the bot's jack-on-jacks
                // sweep goes uncounted, as an opponent's would.
                if (contexts.game.isOfflineGame()) {
                    // Offline, both seats are counted on this device, so the other seat is booked
                    // too.
                    addSweeps(contexts, seat == 1 ? 1 : 2, model::kDoubleSweepWorth);
                    return;
                }
            }
        });
}

ecs::SystemPtr ChangeTurnWithWonSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("ChangeTurnWithWonSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .all([&contexts](std::span<GameEntity* const> batch) {
            // The bot's capture passes the turn once all of it is collected.
            if (!contexts.game.getGroup(GameMatcher::WonByBot).empty()) return;
            for (GameEntity* card : batch) {
                const int seat = card->wonByPlayer().playerID;
                // The turn is written only when it really changes: a capture by seat 1 during turn
                // 1 gives turn 2, while with turn 2 already set nothing is replaced.
                if (seat == 1 && turnOf(contexts) != 2) {
                    contexts.game.ReplaceTurn(2);
                    return;
                }
                if (seat != 1 && turnOf(contexts) != 1) {
                    contexts.game.ReplaceTurn(1);
                    return;
                }
            }
        });
}

}  // namespace

std::unique_ptr<ecs::Feature> SoorFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("SoorFeature");
    feature->add(SetSarbazSoorAvailabilityOnInitializeSystem(contexts));
    feature->add(CreateSoorsWithWonByPlayerSystem(contexts));
    feature->add(CreateSarbazSoorsWithWonByPlayerSystem(contexts, env));
    // Added after the sweep systems, because sweepPossible depends on whose turn it is.
    feature->add(ChangeTurnWithWonSystem(contexts));
    return feature;
}

}  // namespace velmora::rules
