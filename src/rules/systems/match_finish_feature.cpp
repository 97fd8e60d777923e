/*
 * Turns won cards into points and carries the match from its last capture to a winner. Each system
 * reacts to a component change in the Game context, and the components are the only state they
 * share. WonByPlayer marks feed the tallies, and when the hands and the stock run out the
 * leftovers are marked too. Once the whole deck is won, MatchFinish is raised with a timer. That
 * timer feeds itself until the pause is over, and then the tallies are scored. The main-menu click
 * is handled apart from this chain.
 */
#include "rules/systems/match_finish_feature.h"

#include <string>

#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"
#include "rules/systems/table.h"

namespace velmora::rules {
namespace {

using Env = std::shared_ptr<RulesEnv>;

// The ace and jack systems read the old value without asking whether it exists, so these
// components have to be in place before the first card is won.
ecs::SystemPtr SetDefaultValuesOfPointComponentsWithGameStartSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("SetDefaultValuesOfPointComponentsWithGameStartSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            model::GameContext& game = contexts.game;
            game.ReplacePlayer1Aces(0);
            game.ReplacePlayer2Aces(0);
            game.ReplacePlayer1Jacks(0);
            game.ReplacePlayer2Jacks(0);
            game.ReplacePlayer1Soors(0);
            game.ReplacePlayer2Soors(0);
            game.ReplacePlayer1Clubs(0);
            game.ReplacePlayer2Clubs(0);
        });
}

// Recounts both seats from all won cards instead of adding the new ones, so running it again for
// the same cards cannot inflate the result. With 3 clubs at seat 1 and 2 at seat 2 it writes 3 and
// 2, whatever stood there before.
ecs::SystemPtr AddPlayersClubsSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddPlayersClubsSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer(); })
        .all([&contexts](std::span<GameEntity* const>) {
            int clubs[2] = {0, 0};
            for (GameEntity* card : cardsWith(contexts, GameMatcher::WonByPlayer)) {
                // Cards without a face are passed over before the suit is read.
                if (!card->hasCard() || card->card().type != CardType::Clubs) continue;
                const int seat = card->wonByPlayer().playerID;
                // The seat doubles as the array index, so anything but 1 or 2 must be kept out.
                if (seat == 1 || seat == 2) ++clubs[seat - 1];
            }
            contexts.game.ReplacePlayer1Clubs(clubs[0]);
            contexts.game.ReplacePlayer2Clubs(clubs[1]);
        });
}

// Unlike the clubs, aces are added up one trigger at a time: seat 1 holding 1 ace and winning
// another goes to 2. This relies on a card being marked as won only once.
ecs::SystemPtr AddAcesScoreSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddAcesScoreSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer() && e.card().cardNumber == kAce; })
        .each([&contexts](GameEntity& card) {
            model::GameContext& game = contexts.game;
            const int seat = card.wonByPlayer().playerID;
            if (seat == 1) game.ReplacePlayer1Aces(game.player1Aces().value + 1);
            if (seat == 2) game.ReplacePlayer2Aces(game.player2Aces().value + 1);
        });
}

// Counts like the aces: one step up for the jack's winner, on top of the value set at the game
// start.
ecs::SystemPtr AddJacksScoreSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddJacksScoreSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer() && e.card().cardNumber == kJack; })
        .each([&contexts](GameEntity& card) {
            model::GameContext& game = contexts.game;
            const int seat = card.wonByPlayer().playerID;
            if (seat == 1) game.ReplacePlayer1Jacks(game.player1Jacks().value + 1);
            if (seat == 2) game.ReplacePlayer2Jacks(game.player2Jacks().value + 1);
        });
}

// Stores the seat that took the card, not a count. Until the component exists, talliesOf reports 0
// for it.
ecs::SystemPtr AddDahLooScoreSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddDahLooScoreSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer() && isTenOfDiamonds(faceOf(e)); })
        .each([&contexts](GameEntity& card) {
            contexts.game.ReplaceDahLoo(card.wonByPlayer().playerID);
        });
}

// This card is a club as well, so it also counts in AddPlayersClubsSystem; here only its owner is
// kept.
ecs::SystemPtr AddDoLooScoreSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("AddDoLooScoreSystem")
        .where([](GameEntity& e) { return e.hasWonByPlayer() && isTwoOfClubs(faceOf(e)); })
        .each([&contexts](GameEntity& card) {
            contexts.game.ReplaceDoLoo(card.wonByPlayer().playerID);
        });
}

// Hands out what still lies on the table once no card can be played any more. The marks it sets go
// through the same tally systems as a normal capture, and they bring the won cards up to the full
// deck.
ecs::SystemPtr ClearTheBoardWithLastMoveSystem(Contexts& contexts) {
    return contexts.game.onRemoved(GameMatcher::Player)
        .named("ClearTheBoardWithLastMoveSystem")
        .where([&contexts](GameEntity&) {
            // Both tests are needed: hands also run empty between two deals, and the stock is
            // already empty while the last hands are played. The groups are asked, not the entity,
            // because the entity has just lost its Player component.
            return contexts.game.getGroup(GameMatcher::Deck).empty() &&
                   contexts.game.getGroup(GameMatcher::Player).empty();
        })
        .all([&contexts](std::span<GameEntity* const>) {
            // Without any capture in the whole match the leftovers go to the last
            // mover: the turn has just passed from that seat.
            const int seat = contexts.game.hasLastWinerPlayer()
                                 ? contexts.game.lastWinerPlayer().playerID
                                 : otherSeat(turnOf(contexts));
            for (GameEntity* card : cardsWith(contexts, GameMatcher::Mid)) {
                // A card that already has a winner keeps it; marking it again could credit its ace
                // or jack a second time. If seat 1 captured last and 4 unclaimed cards remain, all
                // 4 go to seat 1.
                if (!card->hasWonByPlayer()) card->ReplaceWonByPlayer(seat);
            }
        });
}

// The end of the match is read from the number of won cards, so it also waits for the leftovers to
// be handed out.
ecs::SystemPtr CreateMatchFinishWithWonByPlayerSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("CreateMatchFinishWithWonByPlayerSystem")
        .where([&contexts](GameEntity&) {
            return contexts.game.getGroup(GameMatcher::WonByPlayer).count() ==
                   static_cast<std::size_t>(kDeckSize);
        })
        .all([&contexts](std::span<GameEntity* const>) {
            // The flag comes first because the timer is put on the entity that carries it.
            contexts.game.isMatchFinish(true);
            contexts.game.matchFinishEntity()->ReplaceMatchFinishDelayTimer(0.0F);
        });
}

ecs::SystemPtr CreateWinerWithMatchFinishDelayTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::MatchFinishDelayTimer)
        .named("CreateWinerWithMatchFinishDelayTimerSystem")
        .where([](GameEntity& e) {
            return e.hasMatchFinishDelayTimer() &&
                   e.matchFinishDelayTimer().delay > kResultPauseSeconds;
        })
        .each([&contexts, env](GameEntity& finish) {
            // Taking the timer away ends the counting in AddDeltaTimeToMatchFinishDelayTimerSystem
            // and keeps the match from being scored again on the next frame.
            finish.RemoveMatchFinishDelayTimer();
            model::GameContext& game = contexts.game;
            // One snapshot serves both the scoring and the log, so the ace correction written
            // below does not change the numbers in use here.
            const Tallies tallies = talliesOf(contexts);
            const MatchScore score = scoreMatch(tallies, localSeat(contexts));
            game.ReplaceHaftKhaj(score.clubsSeat, score.clubsCount);
            // The scoring may return another ace count for seat 1 than the one tallied. The
            // component is rewritten only in that case, so that it agrees with the score.
            if (score.correctedSeatOneAces != tallies.aces[0]) {
                game.ReplacePlayer1Aces(score.correctedSeatOneAces);
            }
            engine::Log& log = env->engine.log();
            // The texts are built only when somebody will read them.
            if (log.enabled()) {
                log.info("p1 ace + Jack = " + std::to_string(score.correctedSeatOneAces) + " + " +
                         std::to_string(tallies.jacks[0]));
                log.info("p2 ace + Jack = " + std::to_string(tallies.aces[1]) + " + " +
                         std::to_string(tallies.jacks[1]));
                log.info("p1 soor point = " + std::to_string(kSweepPoints * tallies.sweeps[0]));
                log.info("p2 soor point = " + std::to_string(kSweepPoints * tallies.sweeps[1]));
                log.info("p1 score = " + std::to_string(score.score[0]));
                log.info("p2 score = " + std::to_string(score.score[1]));
            }
            game.ReplacePlayer1Score(score.score[0]);
            game.ReplacePlayer2Score(score.score[1]);
            // The winner is set last, so a system that reacts to it finds both scores in place.
            game.ReplaceWiner(score.winner);
        });
}

// On the usual path RemoveGameStartWithMatchFinishSysten has already cleared the flag before the
// pause; this one covers a winner that is set without MatchFinish.
ecs::SystemPtr RemoveGameStartWithWinerSysten(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Winer)
        .named("RemoveGameStartWithWinerSysten")
        .where([](GameEntity& e) { return e.hasWiner(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.game.isGameStart(false); });
}

// Ends the running game as soon as the last card is won, so GameStart is already off while the
// result pause runs.
ecs::SystemPtr RemoveGameStartWithMatchFinishSysten(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::MatchFinish)
        .named("RemoveGameStartWithMatchFinishSysten")
        .where([](GameEntity& e) { return e.isMatchFinish(); })
        .all([&contexts](std::span<GameEntity* const>) { contexts.game.isGameStart(false); });
}

ecs::SystemPtr LeaveRoomWithMainMenuClickedSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::MainMenuClicked)
        .named("LeaveRoomWithMainMenuClickedSystem")
        .where([](GameEntity& e) { return e.isMainMenuClicked(); })
        .all([&contexts, env](std::span<GameEntity* const>) {
            // Offline and Bluetooth matches have no online room to leave. The callback is
            // optional, hence the test before the call.
            if (contexts.game.isOfflineGame() || contexts.core.isBluetoothGame()) return;
            if (env->leaveRoom) env->leaveRoom();
        });
}

ecs::SystemPtr ResetContextWithMenuClickedSystem(Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::MainMenuClicked)
        .named("ResetContextWithMenuClickedSystem")
        .where([](GameEntity& e) { return e.isMainMenuClicked(); })
        .all([&contexts](std::span<GameEntity* const>) {
            // Only a request is left here, on a new Core entity; the table itself is not touched
            // by this system.
            contexts.core.createEntity().isResetGameContext(true);
        });
}

// Keeps itself going: replacing the timer triggers this system again, until the component is
// removed. The first trigger is the 0.0 set together with MatchFinish.
ecs::SystemPtr AddDeltaTimeToMatchFinishDelayTimerSystem(Contexts& contexts, const Env& env) {
    return contexts.game.onAdded(GameMatcher::MatchFinishDelayTimer)
        .named("AddDeltaTimeToMatchFinishDelayTimerSystem")
        .where([](GameEntity& e) { return e.hasMatchFinishDelayTimer(); })
        .each([env](GameEntity& finish) {
            // The lambda holds its own copy of the shared pointer, since it outlives the call that
            // created the system.
            finish.ReplaceMatchFinishDelayTimer(finish.matchFinishDelayTimer().delay +
                                                env->engine.clock().deltaTime());
        });
}

}  // namespace

// A missing component reads as 0, so this can be called before the first game start.
Tallies talliesOf(Contexts& contexts) {
    model::GameContext& game = contexts.game;
    Tallies t;
    t.clubs[0] = game.hasPlayer1Clubs() ? game.player1Clubs().value : 0;
    t.clubs[1] = game.hasPlayer2Clubs() ? game.player2Clubs().value : 0;
    t.aces[0] = game.hasPlayer1Aces() ? game.player1Aces().value : 0;
    t.aces[1] = game.hasPlayer2Aces() ? game.player2Aces().value : 0;
    t.jacks[0] = game.hasPlayer1Jacks() ? game.player1Jacks().value : 0;
    t.jacks[1] = game.hasPlayer2Jacks() ? game.player2Jacks().value : 0;
    t.sweeps[0] = game.hasPlayer1Soors() ? game.player1Soors().value : 0;
    t.sweeps[1] = game.hasPlayer2Soors() ? game.player2Soors().value : 0;
    // 0 means nobody has taken the card. Any stored seat other than 1 is reported as 2; the next
    // line does the same.
    t.tenOfDiamonds = game.hasDahLoo() ? (game.dahLoo().playerID == 1 ? 1 : 2) : 0;
    t.twoOfClubs = game.hasDoLoo() ? (game.doLoo().playerID == 1 ? 1 : 2) : 0;
    return t;
}

// The order follows the match: the zeroing stands before the tallies, the leftovers before the
// full-deck test, and leaving the room before the reset request, while the mode flags can still be
// read.
std::unique_ptr<ecs::Feature> MatchFinishFeature(Contexts& contexts, const Env& env) {
    auto feature = std::make_unique<ecs::Feature>("MatchFinishFeature");
    feature->add(SetDefaultValuesOfPointComponentsWithGameStartSystem(contexts));
    feature->add(AddPlayersClubsSystem(contexts));
    feature->add(AddAcesScoreSystem(contexts));
    feature->add(AddJacksScoreSystem(contexts));
    feature->add(AddDahLooScoreSystem(contexts));
    feature->add(AddDoLooScoreSystem(contexts));
    feature->add(ClearTheBoardWithLastMoveSystem(contexts));
    feature->add(CreateMatchFinishWithWonByPlayerSystem(contexts));
    feature->add(CreateWinerWithMatchFinishDelayTimerSystem(contexts, env));
    feature->add(RemoveGameStartWithWinerSysten(contexts));
    feature->add(RemoveGameStartWithMatchFinishSysten(contexts));
    feature->add(LeaveRoomWithMainMenuClickedSystem(contexts, env));
    feature->add(ResetContextWithMenuClickedSystem(contexts));
    feature->add(AddDeltaTimeToMatchFinishDelayTimerSystem(contexts, env));
    return feature;
}

}  // namespace velmora::rules
