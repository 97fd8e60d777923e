// The features of a match with a person: its start on the shared seed, the
// moves kept in step, the turn clock's forfeit, the rematch and the search.

#include <algorithm>

#include "core_state/core_components.h"
#include "core_state/core_matcher.h"
#include "model/card_positions.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/game_config_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "model/turn_clock.h"
#include "online/online_features.h"
#include "online/online_play.h"
#include "online/peer_moves.h"
#include "online/peer_protocol.h"
#include "online/peer_turn_clock.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

using core_state::CoreEntity;
using core_state::CoreMatcher;
using model::GameEntity;
using model::GameMatcher;
using Play = PlayRef;

// The service accessors below return null while their component is absent from the meta context.
// Nothing here waits for a service to appear, so a caller must test the pointer on every use and
// choose what happens without it.
model::IGameConfigService* config(model::Contexts& contexts) {
    return contexts.meta.hasGameConfigService() ? contexts.meta.gameConfigService().Service
                                                : nullptr;
}
model::ISoundService* sound(model::Contexts& contexts) {
    return contexts.meta.hasSoundService() ? contexts.meta.soundService().Service : nullptr;
}
model::IMorrowViewService* view(model::Contexts& contexts) {
    return contexts.meta.hasMorrowViewService() ? contexts.meta.morrowViewService().instance
                                                : nullptr;
}

// Gives 1 or 2 once the seat is known and 0 before that. Since 0 equals neither seat, code that
// tests for 1 and 2 one by one does nothing then, while code that tests for "not my seat" treats
// both seats as the other one.
int selfSeat(model::Contexts& contexts) {
    return contexts.core.hasSelf() ? contexts.core.self().playerID : 0;
}

// A linear search through the entities that carry a card. Both number and type must match, since
// the number alone is shared by cards of different types. The result is null when no entity
// matches, and the callers handle that themselves.
GameEntity* findCard(model::Contexts& contexts, int number, model::CardType type) {
    for (GameEntity* card : contexts.game.getGroup(GameMatcher::Card).entities()) {
        if (card->card().cardNumber == number && card->card().type == type) return card;
    }
    return nullptr;
}

// Added first in PhotonMultiPlayerFeature, ahead of ApplyPeerMovesSystem, so a half-received
// capture of the old match is gone before moves of the new one are taken up.
ecs::SystemPtr ForgetPeerMovesWithNewMatchSystem(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("ForgetPeerMovesWithNewMatchSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([play](std::span<CoreEntity* const>) {
            // A new seed begins a new match: what is left belongs to the old one,
            // but the moves of the new match may already be waiting for its deal.
            play->dropCaptureInProgress();
        });
}

// Added last in PhotonMultiPlayerFeature, behind the systems that put the peer's moves on the
// table and those that send this phone's own, so the closing moves of a match pass through them
// before the play is told that the match is decided.
ecs::SystemPtr ForgetPeerMovesWithMatchFinishSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::MatchFinish)
        .named("ForgetPeerMovesWithMatchFinishSystem")
        .where([](GameEntity& e) { return e.isMatchFinish(); })
        .all([play](std::span<GameEntity* const>) {
            play->matchDecided();
            play->matchMaking().peerMatchEnded();
        });
}

// Before the peer's moves of this frame: the table has taken those of the last.
ecs::SystemPtr SettleOpponentLeaveSystem(const Play& play) {
    // An execute system is not tied to a component being added: it is called on each pass and
    // hands over the time since the last frame, which lets a pending leave be settled by elapsed
    // time even when no message comes.
    return ecs::executeSystem("SettleOpponentLeaveSystem", [play] {
        play->matchMaking().settleOpponentLeave(play->engine().clock().deltaTime());
    });
}

// Must stay ahead of StartGameWithOnlineRandomSeedSystem in the feature: the seed has to be in the
// config service before the match start is raised, or the deal could draw from another seed and
// the two phones would hold different cards.
ecs::SystemPtr SetMyRandomSeedSystemWithOnlineRandomSeed(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("SetMyRandomSeedSystemWithOnlineRandomSeed")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .each([&contexts](CoreEntity& e) {
            // Without a config service the seed is not stored, yet the other reactions to
            // OnlineRandomSeed still run, among them the one that starts the match.
            if (auto* c = config(contexts)) c->SetRandomSeed(e.onlineRandomSeed().seed);
        });
}

ecs::SystemPtr StartGameWithOnlineRandomSeedSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("StartGameWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // The flag is lowered before it is raised so that the raise counts as an addition even
            // when the last match left it set. A rematch depends on this: the systems below react
            // to GameStart being added, not to its standing value.
            contexts.game.isGameStart(false);
            contexts.game.isGameStart(true);
            if (auto* s = sound(contexts)) s->PlaySound(model::SoundClip::gameStart);
        });
}

// Follows from the flag that StartGameWithOnlineRandomSeedSystem raises. The filter looks at
// GameStart alone and not at the kind of match, so any start that happens while this feature runs
// turns the menu off.
ecs::SystemPtr TurnOffMenuWithStartGameForOnlineModeSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("TurnOffMenuWithStartGameForOnlineModeSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            if (auto* v = view(contexts)) v->SetMenuOff();
        });
}

ecs::SystemPtr TurnOnGameCanvasWithStartGameForOnlineModeSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::GameStart)
        .named("TurnOnGameCanvasWithStartGameForOnlineModeSystem")
        .where([](GameEntity& e) { return e.isGameStart(); })
        .all([&contexts](std::span<GameEntity* const>) {
            if (auto* v = view(contexts)) v->SetGameCanvas(true);
        });
}

ecs::SystemPtr TurnOffLoadingWithOnlineRandomSeedSystem(model::Contexts& contexts,
                                                        const Play& play) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("TurnOffLoadingWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([play](std::span<CoreEntity* const>) {
            // The hook is optional. An unset one is passed over, and the match starts all the
            // same.
            if (play->hooks().turnOffLoading) play->hooks().turnOffLoading();
        });
}

ecs::SystemPtr AddMidToCardWithOnlineMidSystem(model::Contexts& contexts, const Play& play) {
    // One CardPositions is made when the system is built and shared by all later calls of the
    // lambda. The shared pointer keeps it alive as long as the reaction exists and lets copies of
    // the lambda go on using the same object.
    auto slots = std::make_shared<model::CardPositions>(contexts.game);
    return contexts.game.onAdded(GameMatcher::OnlineMid)
        .named("AddMidToCardWithOnlineMidSystem")
        .where([](GameEntity& e) { return e.hasOnlineMid(); })
        .each([&contexts, play, slots](GameEntity& request) {
            GameEntity* card =
                findCard(contexts, request.onlineMid().cardNo, request.onlineMid().type);
            if (card != nullptr) {
                card->ReplaceCardAnimation("Card_View_Draw_Top");
                // Adding Mid also wakes SendMidMessageSystem and RemoveHiddenWithMidSystem. The
                // second turns the card face up; the first must not send it back, which its turn
                // check sees to.
                card->ReplaceMid(slots->GetMidPos("AddMidToCardWithOnlineMidSystem"));
            } else {
                // A request that names no card in play changes nothing on the table. It is only
                // logged, so a mismatch between the two phones can be noticed.
                play->engine().analytics().logEvent("OnlineMidCardIsNull");
            }
            if (auto* s = sound(contexts)) s->PlayCardDropSFX();
        });
}

ecs::SystemPtr AddWonByPlayerToCardWithOnlineWonByPlayerSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::OnlineWonByPlayer)
        .named("AddWonByPlayerToCardWithOnlineWonByPlayerSystem")
        .where([](GameEntity& e) { return e.hasOnlineWonByPlayer(); })
        .each([&contexts](GameEntity& request) {
            GameEntity* card = findCard(contexts, request.onlineWonByPlayer().cardNo,
                                        request.onlineWonByPlayer().type);
            const int self = selfSeat(contexts);
            // A card that already has a winner keeps it, so a repeated request for the same card
            // has no effect.
            if (card == nullptr || card->hasWonByPlayer()) return;
            // The request carries no winner, because it stands for a capture by the other seat.
            // With self 1 the card goes to 2, and with self 2 it goes to 1. With self 0 neither
            // line applies and the card stays unwon.
            if (self == 1) card->ReplaceWonByPlayer(2);
            if (self == 2) card->ReplaceWonByPlayer(1);
        });
}

// Tells the peer which card this phone's player has put down. Only selected cards count, so a card
// that gains a Mid without having been selected is not sent.
ecs::SystemPtr SendMidMessageSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("SendMidMessageSystem")
        .where([&contexts](GameEntity& e) {
            return contexts.core.isPhotonOnlineGameStarting() && e.isSelectedCard() && e.hasCard();
        })
        .each([&contexts, play](GameEntity& card) {
            // Mid is added for the peer's cards as well, by AddMidToCardWithOnlineMidSystem.
            // Comparing the turn with this phone's seat keeps those from being echoed: with self 1
            // and turn 2, nothing goes out. Without a turn nothing is sent either.
            if (!contexts.game.hasTurn() || contexts.game.turn().turnID != selfSeat(contexts)) {
                return;
            }
            // The move is noted before it is sent. SendWonByPlayerMessageSystem, which is added
            // after this system, reads localPlayed() to find out which of the won cards was the
            // one played.
            play->playedLocally(
                PeerMove{PhotonOpCodes::Mid, card.card().cardNumber, card.card().type, 0});
            play->multiPlayer().SendOnlineMidMessage(card.card().cardNumber, card.card().type);
        });
}

ecs::SystemPtr SendWonByPlayerMessageSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::WonByPlayer)
        .named("SendWonByPlayerMessageSystem")
        .where([&contexts](GameEntity& e) {
            return contexts.core.isPhotonOnlineGameStarting() && e.hasWonByPlayer() && e.hasCard();
        })
        .all([&contexts, play](std::span<GameEntity* const> won) {
            const int self = selfSeat(contexts);
            std::vector<GameEntity*> mine;
            for (GameEntity* card : won) {
                // Leaves out captures by the other seat, which
                // AddWonByPlayerToCardWithOnlineWonByPlayerSystem marks on this phone. They came
                // from the peer and must not go back to it.
                if (card->wonByPlayer().playerID == self) mine.push_back(card);
            }
            // The played card goes last: its message tells the peer that the
            // capture is whole.
            const auto& played = play->localPlayed();
            // The predicate is true for every card but the played one, so that one moves to the
            // end and the rest keep their order. If 7 was played and the batch is 7, 3, 4, the
            // messages go out as 3, 4, 7. Type is compared too, so a captured 7 of another type
            // stays in front. With no local play noted the predicate holds for all and the order
            // is unchanged.
            std::stable_partition(mine.begin(), mine.end(), [&played](GameEntity* card) {
                return !(played && played->number == card->card().cardNumber &&
                         played->type == card->card().type);
            });
            for (GameEntity* card : mine) {
                play->multiPlayer().SendOnlineWonByPlayerMessage(card->card().cardNumber,
                                                                 card->card().type);
            }
        });
}

// Decides on which side a card faces when it is given to a player. It runs for a match with a
// person only, and it reads the seat at that moment, so Self must be set before the cards are
// dealt: with seat 0 every dealt card would be hidden.
ecs::SystemPtr AddHiddenToCardWithPlayerSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Player)
        .named("AddHiddenToCardWithPlayerSystem")
        .where([&contexts](GameEntity& e) {
            return e.hasCard() && e.hasPlayer() && contexts.core.isPhotonOnlineGameStarting();
        })
        .each([&contexts](GameEntity& card) {
            if (card.player().playerID != selfSeat(contexts)) {
                // Only the hidden mark is set. RemoveHiddenWithMidSystem lifts it once the card
                // lies on the table.
                card.isHiddenCard(true);
            } else if (card.isHiddenCard()) {
                // A card that still carries the mark from before is uncovered when it comes to
                // this phone's own seat. The test spares cards that are already open a needless
                // change.
                card.isHiddenCard(false);
            }
        });
}

// A card of the other seat, the peer's or the bot's, shows its face once it is
// on the table; a card in a won pile stays face down.
ecs::SystemPtr RemoveHiddenWithMidSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::Mid)
        .named("RemoveHiddenWithMidSystem")
        .where([](GameEntity& e) { return e.isHiddenCard() && e.hasMid() && !e.hasWonByPlayer(); })
        .each([](GameEntity& card) { card.isHiddenCard(false); });
}

// Replaces the single turn of the game context with the seat the request names.
// SendMidMessageSystem and the turn clock both compare that turn with this phone's seat, so from
// here on they follow the new mover.
ecs::SystemPtr ChangeTurnWithOnlineChangeTurnSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::OnlineChangeTurn)
        .named("ChangeTurnWithOnlineChangeTurnSystem")
        .where([](GameEntity& e) { return e.hasOnlineChangeTurn(); })
        .each(
            [&contexts](GameEntity& e) { contexts.game.ReplaceTurn(e.onlineChangeTurn().TurnID); });
}

// Opens the match on the matchmaking side first and then introduces the player. A phone without a
// stored name sends no name message at all, so the peer cannot count on getting one.
ecs::SystemPtr SendPlayerNameWithPhotonOnlineGameStartingSystem(model::Contexts& contexts,
                                                                const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PhotonOnlineGameStarting)
        .named("SendPlayerNameWithPhotonOnlineGameStartingSystem")
        .where([](CoreEntity& e) { return e.isPhotonOnlineGameStarting(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            play->matchMaking().peerMatchStarted();
            if (contexts.core.hasPlayerName()) {
                play->multiPlayer().SendPlayerNameMessage(contexts.core.playerName().value);
            }
        });
}

// Builds the sending system for one seat; the feature adds it once for seat 1 and once for seat 2.
// This phone's seat is read only when the count changes, so the pair works whichever seat the
// phone is given later.
ecs::SystemPtr sendSoorsOf(model::Contexts& contexts, const Play& play, int seat) {
    const ecs::Matcher matcher = seat == 1 ? GameMatcher::Player1Soors : GameMatcher::Player2Soors;
    return contexts.game.onAdded(matcher)
        .named(seat == 1 ? "SendPlayer1OnlilneSoorWithSoorSystem"
                         : "SendPlayer2OnlilneSoorWithSoorSystem")
        .where(
            [seat](GameEntity& e) { return seat == 1 ? e.hasPlayer1Soors() : e.hasPlayer2Soors(); })
        .each([&contexts, play, seat](GameEntity& e) {
            const int count = seat == 1 ? e.player1Soors().value : e.player2Soors().value;
            // A count of 0 is a reset and not a sweep, so it is not sent. The seat test also
            // breaks a loop: SyncSoorsWithOnlineRandomSoorSystem writes the other seat's count
            // into the same components, and that write must not be sent back.
            if (contexts.game.isOfflineGame() || count == 0 || selfSeat(contexts) != seat) return;
            // Sends the whole count and not the step. After a second sweep by seat 1 the message
            // says 2 for seat 1, and the receiver puts it in place of the 1 it had.
            play->multiPlayer().SendOnlineSoorMessage(count, seat);
        });
}

ecs::SystemPtr SyncSoorsWithOnlineRandomSoorSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::OnlineRandomSoor)
        .named("SyncSoorsWithOnlineRandomSoorSystem")
        .where([](GameEntity& e) { return e.hasOnlineRandomSoor(); })
        .each([&contexts](GameEntity& e) {
            const int seat = e.onlineRandomSoor().playerID;
            const int amount = e.onlineRandomSoor().soorAmount;
            // This phone counts its own seat itself, so a count that names it is dropped and
            // cannot overwrite the local one.
            if (seat == selfSeat(contexts)) return;
            // Every seat but 1 ends in the second branch, so the request has to carry 1 or 2. On a
            // phone with self 2, a request for seat 1 with amount 3 sets player 1's count to 3.
            if (seat == 1) {
                contexts.game.ReplacePlayer1Soors(amount);
            } else {
                contexts.game.ReplacePlayer2Soors(amount);
            }
        });
}

// -- the turn clock --------------------------------------------------------

ecs::SystemPtr DisconnectMeWithTimerSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::GameTimer)
        .named("DisconnectMeWithTimerSystem")
        .where([&contexts](GameEntity& e) {
            const auto* c = config(contexts);
            // The clock has to go past the limit, not just reach it: with a turn time of 30, a
            // value of 30 still waits and 30.1 expires. Turn and timer must sit on the same
            // entity, and without a config service there is no limit, so the clock never expires
            // here.
            return e.hasGameTimer() && e.hasTurn() && c != nullptr &&
                   e.gameTimer().Value > static_cast<float>(c->turnTime());
        })
        .each([&contexts, play](GameEntity& turn) {
            // Taking the timer off first makes each expiry count once. Left on, it would still be
            // over the limit at its next update, and the player could forfeit or leave repeatedly.
            turn.RemoveGameTimer();
            // This system only gathers the facts; model::afterClockExpiry makes the choice from
            // plain values. A new rule for the clock therefore belongs there, with a further field
            // here if it needs one.
            model::ClockExpiry facts;
            facts.offline = contexts.game.isOfflineGame();
            facts.localMoves = turn.turn().turnID == selfSeat(contexts);
            facts.passUnderWay = model::passUnderWay(contexts);
            facts.vsBot = contexts.game.isVsBotGame();
            facts.bluetooth = contexts.core.isBluetoothGame();
            switch (model::afterClockExpiry(facts)) {
                case model::ClockOutcome::Stop:
                    // Nothing more happens, but the timer is already off, so the clock stays
                    // stopped until something puts a new one on the turn.
                    break;
                case model::ClockOutcome::Forfeit:
                    // The forfeit is raised as a core entity and not carried out here.
                    // ForfeitEndsSearchWithYouLeftOnlineMatchSystem is one of the systems that
                    // react to it.
                    contexts.core.createEntity().isYouLeftOnlineMatch(true);
                    break;
                case model::ClockOutcome::LeaveRoom:
                    play->matchMaking().LeaveRoom();
                    break;
            }
        });
}

// -- rematch ---------------------------------------------------------------

void setAcceptedBySelf(model::Contexts& contexts) {
    const int self = selfSeat(contexts);
    if (self == 1) contexts.core.isRematchAcceptedByPlayer1(true);
    if (self == 2) contexts.core.isRematchAcceptedByPlayer2(true);
}

ecs::SystemPtr LeaveRoomWithRematchDelineClickedSystem(model::Contexts& contexts,
                                                       const Play& play) {
    return contexts.core.onAdded(CoreMatcher::RematchDeclinedClicked)
        .named("LeaveRoomWithRematchDelineClickedSystem")
        .where([](CoreEntity& e) { return e.isRematchDeclinedClicked(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            if (contexts.core.isBluetoothGame()) {
                // Over the link the other phone hears of it from the leave message.
                contexts.core.isILeftBluetoothGame(true);
                // A Bluetooth match has no online room to leave, so the call below is for the
                // other matches only.
                return;
            }
            play->matchMaking().LeaveRoom();
        });
}

ecs::SystemPtr CreateRematchAcceptedWithRematchRequestClickedSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::RematchRequestClicked)
        .named("CreateRematchAcceptedWithRematchRequestClickedSystem")
        .where([](CoreEntity& e) { return e.isRematchRequestClicked(); })
        .all([&contexts](std::span<CoreEntity* const>) { setAcceptedBySelf(contexts); });
}

ecs::SystemPtr CreateRematchAcceptedWithRematchAcceptClickedSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::RematchAcceptClicked)
        .named("CreateRematchAcceptedWithRematchAcceptClickedSystem")
        .where([](CoreEntity& e) { return e.isRematchAcceptClicked(); })
        .all([&contexts](std::span<CoreEntity* const>) { setAcceptedBySelf(contexts); });
}

// Like sendSoorsOf, built once per seat with the phone's own seat read at the time of the
// reaction.
ecs::SystemPtr sendRematchOf(model::Contexts& contexts, const Play& play, int seat) {
    const ecs::Matcher matcher =
        seat == 1 ? CoreMatcher::RematchAcceptedByPlayer1 : CoreMatcher::RematchAcceptedByPlayer2;
    return contexts.core.onAdded(matcher)
        .named(seat == 1 ? "SendRematchRequestFroPlayer1System"
                         : "SendRematchRequestFroPlayer2System")
        .all([&contexts, play, seat](std::span<CoreEntity* const>) {
            // The flags stand for either player's consent, so the peer's flag can be raised on
            // this phone too. Only the flag of this phone's seat is sent; otherwise each consent
            // would bounce between the phones.
            if (selfSeat(contexts) == seat) play->multiPlayer().SendRematchMessage(seat);
        });
}

// Reacts to either flag and then reads both, so it does not matter who agrees first. The first
// consent finds the other flag down and does nothing; the second one completes the pair.
ecs::SystemPtr CreateRematchAcceptedByBothPlayersWithRematchAcceptedSystem(
    model::Contexts& contexts) {
    return contexts.core
        .onAdded(ecs::Matcher::anyOf(
            {CoreMatcher::RematchAcceptedByPlayer1, CoreMatcher::RematchAcceptedByPlayer2}))
        .named("CreateRematchAcceptedByBothPlayersWithRematchAcceptedSystem")
        .all([&contexts](std::span<CoreEntity* const>) {
            auto& core = contexts.core;
            if (core.isRematchAcceptedByPlayer1() && core.isRematchAcceptedByPlayer2()) {
                core.isRematchAcceptedByBothPlayers(true);
            }
        });
}

ecs::SystemPtr CreatePhotonOnlineRandomSeedWithRematchAcceptedByBothPlayersSystem(
    model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::RematchAcceptedByBothPlayers)
        .named("CreatePhotonOnlineRandomSeedWithRematchAcceptedByBothPlayersSystem")
        .where([](CoreEntity& e) { return e.isRematchAcceptedByBothPlayers(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // The reset after the last match cleared the mark; a rematch in a
            // friend's room is a friend match too.
            if (play->matchMaking().inFriendRoom()) contexts.core.isOnFriendGame(true);
            play->matchMaking().peerMatchStarted();
            // Both phones come to this point, but only seat 1 asks for a seed. If both did, each
            // would draw its own and the deals would differ. Seat 2 gets its seed by the message
            // that seat 1 sends.
            if (selfSeat(contexts) == 1)
                contexts.core.createEntity().isPhotonSendOnlineRandomSeed(true);
        });
}

// Lowers the three flags at the end of a match so that the next consent is a fresh one. A flag
// left up would let a single click complete the pair, or would leave nothing new to react to.
ecs::SystemPtr SetDefaultsOfRematchWithMatchFinishSystem(model::Contexts& contexts) {
    return contexts.game.onAdded(GameMatcher::MatchFinish)
        .named("SetDefaultsOfRematchWithMatchFinishSystem")
        .where([](GameEntity& e) { return e.isMatchFinish(); })
        .all([&contexts](std::span<GameEntity* const>) {
            contexts.core.isRematchAcceptedByBothPlayers(false);
            contexts.core.isRematchAcceptedByPlayer1(false);
            contexts.core.isRematchAcceptedByPlayer2(false);
        });
}

ecs::SystemPtr MakeCurrentRoomNotJoinableWithPlayerLeftScoreScreenSystem(model::Contexts& contexts,
                                                                         const Play& play) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftScoreScreen)
        .named("MakeCurrentRoomNotJoinableWithPlayerLeftScoreScreenSystem")
        .where([](CoreEntity& e) { return e.isOpponentLeftScoreScreen(); })
        .all([play](std::span<CoreEntity* const>) { play->matchMaking().MakeMyRoomNotJoinable(); });
}

ecs::SystemPtr CreateOpponentLeftScoreScreenWithVsBotGameSystem(model::Contexts& contexts,
                                                                const Play& play) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("CreateOpponentLeftScoreScreenWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([&contexts, play](std::span<GameEntity* const>) {
            // The bot that stood in for a person offers no rematch; a match
            // against the computer the player chose has its own way back.
            if (contexts.game.isOfflineGame()) return;
            // The panel's callback may be unset, in which case there is nothing to close.
            if (play->rematchPanel.off) play->rematchPanel.off();
        });
}

// -- the search --------------------------------------------------------------

ecs::SystemPtr StartMatchMakingWithPhotonMatchMakingClickedSystem(model::Contexts& contexts,
                                                                  const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PhotonMatchmakingClicked)
        .named("StartMatchMakingWithPhotonMatchMakingClickedSystem")
        .where([](CoreEntity& e) { return e.isPhotonMatchmakingClicked(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // An unset hook means that funds are limited, and a missing credit component counts as
            // 0. A player without either is therefore refused whenever the lowest credit is above
            // 0.
            const bool unlimited = play->hooks().unlimitedFunds && play->hooks().unlimitedFunds();
            const int credit = contexts.core.hasCredit() ? contexts.core.credit().Value : 0;
            // For whole numbers this is the same as credit below kLowestCreditToSearch: if that
            // were 100, a player with 99 would be stopped and one with 100 could search.
            if (credit <= kLowestCreditToSearch - 1 && !unlimited) {
                contexts.core.createEntity().isNotEnoughCredit(true);
                // Returns before the bot is allowed, so a refused search leaves no bot in reserve.
                return;
            }
            // The bot is in reserve for this search only.
            contexts.game.isBotMatchAllowed(true);
            // With a welcome already received, the search can join at once. Otherwise it signs in
            // first, and StartMatchMakingWithPhotonPhotonConnectedToMasterSystem takes it up again
            // when PhotonConnectedToMaster is added.
            if (play->mirror().IsWelcomed()) {
                play->matchMaking().JoinRandomRoom();
            } else {
                play->matchMaking().AuthenticateToPhotonMasterServer();
            }
        });
}

ecs::SystemPtr StartMatchMakingWithPhotonPhotonConnectedToMasterSystem(model::Contexts& contexts,
                                                                       const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PhotonConnectedToMaster)
        .named("StartMatchMakingWithPhotonPhotonConnectedToMasterSystem")
        .where([](CoreEntity& e) { return e.isPhotonConnectedToMaster(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            // A fake connection has no server to ask for a room, so the callback for a created
            // room is called directly in place of a join.
            if (contexts.core.isPhotonFakeConnect()) {
                play->matchMaking().OnTwCreatedRoom();
            } else {
                play->matchMaking().JoinRandomRoom();
            }
        });
}

ecs::SystemPtr CancelPhotonMatchMakingWithPhotonCancelMatchMakingClickedSystem(
    model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PhotonCancelMatchmakingClicked)
        .named("CancelPhotonMatchMakingWithPhotonCancelMatchMakingClickedSystem")
        .where([](CoreEntity& e) { return e.isPhotonCancelMatchmakingClicked(); })
        .all([play](std::span<CoreEntity* const>) { play->matchMaking().LeaveRoom(); });
}

ecs::SystemPtr RemovePhotonSearchingForOpponentWithPhotonInRoomSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PhotonInRoom)
        .named("RemovePhotonSearchingForOpponentWithPhotonInRoomSystem")
        .where([](CoreEntity& e) { return e.isPhotonInRoom(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // On a fake connection, being in a room does not mean that an opponent is being met,
            // so the searching mark stays up.
            if (!contexts.core.isPhotonFakeConnect()) {
                contexts.core.isPhotonSearchingForOpponent(false);
            }
        });
}

// The one place here where a seed is drawn, for a first match as for a rematch. The request flag
// leads to it, and the OnlineRandomSeed it sets then starts the match on this phone.
ecs::SystemPtr CreateOnlineRandomSeedWithPhotonSendOnlineRandomSeedSystem(model::Contexts& contexts,
                                                                          const Play& play) {
    return contexts.core.onAdded(CoreMatcher::PhotonSendOnlineRandomSeed)
        .named("CreateOnlineRandomSeedWithPhotonSendOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.isPhotonSendOnlineRandomSeed(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            auto* c = config(contexts);
            // Without a config service there is no seed, so nothing is set and nothing is sent:
            // neither phone is started alone.
            if (c == nullptr) return;
            // Drawn once and kept in a local, since the same number must go into this phone's
            // component and into the message. A second draw would give the phones different deals.
            const int seed = c->GiveRandom();
            // The play learns of the deal before the seed is set, so it is already up to date when
            // the systems that react to the seed run.
            play->dealt();
            contexts.core.ReplaceOnlineRandomSeed(seed);
            play->multiPlayer().SendRandomSeedMessage(seed);
        });
}

// The cancel click has two reactions: another system leaves the room, and this one withdraws the
// reserve. The permission given when a search starts is also taken back by the seed and by a
// forfeit.
ecs::SystemPtr RemoveBotMatchAllowedWithPhotonMatchmakingCancelClickedSystem(
    model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::PhotonCancelMatchmakingClicked)
        .named("RemoveBotMatchAllowedWithPhotonMatchmakingCancelClickedSystem")
        .where([](CoreEntity& e) { return e.isPhotonCancelMatchmakingClicked(); })
        .all([&contexts](std::span<CoreEntity* const>) { contexts.game.isBotMatchAllowed(false); });
}

ecs::SystemPtr RemoveBotMatchAllowedWithOnlineRandomSeedSystem(model::Contexts& contexts) {
    return contexts.core.onAdded(CoreMatcher::OnlineRandomSeed)
        .named("RemoveBotMatchAllowedWithOnlineRandomSeedSystem")
        .where([](CoreEntity& e) { return e.hasOnlineRandomSeed(); })
        .all([&contexts](std::span<CoreEntity* const>) {
            // The match is on: the bot waits in reserve only until its seed,
            // so a seed that never comes still ends in a match.
            if (contexts.game.isBotMatchAllowed()) contexts.game.isBotMatchAllowed(false);
        });
}

ecs::SystemPtr LeaveRoomWithOpponentLeftOnlineMatch(model::Contexts& contexts, const Play& play) {
    return contexts.core.onAdded(CoreMatcher::OpponentLeftOnlineMatch)
        .named("LeaveRoomWithOpponentLeftOnlineMatch")
        .where([](CoreEntity& e) { return e.isOpponentLeftOnlineMatch(); })
        .all([play](std::span<CoreEntity* const>) {
            // Moves still waiting belong to a peer that is gone. They are cleared before the room
            // is left, so none is applied to the table afterwards.
            play->clearMoves();
            play->matchMaking().LeaveRoom();
        });
}

// Any match against the bot gives up the room. Unlike the system that closes the rematch panel,
// this one makes no exception for an offline game.
ecs::SystemPtr DisconnectPhotonWithVsBotGameSystem(model::Contexts& contexts, const Play& play) {
    return contexts.game.onAdded(GameMatcher::VsBotGame)
        .named("DisconnectPhotonWithVsBotGameSystem")
        .where([](GameEntity& e) { return e.isVsBotGame(); })
        .all([play](std::span<GameEntity* const>) { play->matchMaking().LeaveRoom(); });
}

// A forfeit drops the waiting moves and the reserve, so that no bot match follows from a search
// the player has given up. It does not leave the room itself.
ecs::SystemPtr ForfeitEndsSearchWithYouLeftOnlineMatchSystem(model::Contexts& contexts,
                                                             const Play& play) {
    return contexts.core.onAdded(CoreMatcher::YouLeftOnlineMatch)
        .named("ForfeitEndsSearchWithYouLeftOnlineMatchSystem")
        .where([](CoreEntity& e) { return e.isYouLeftOnlineMatch(); })
        .all([&contexts, play](std::span<CoreEntity* const>) {
            play->clearMoves();
            contexts.game.isBotMatchAllowed(false);
        });
}

}  // namespace

// The order of the calls matters. The seed is stored before the match starts, and the peer's moves
// are taken up before the systems that turn OnlineMid, OnlineWonByPlayer and OnlineChangeTurn into
// changes of the table, so these can act in the same pass.
std::unique_ptr<ecs::Feature> PhotonMultiPlayerFeature(model::Contexts& contexts,
                                                       const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("PhotonMultiPlayerFeature");
    feature->add(ForgetPeerMovesWithNewMatchSystem(contexts, play));
    feature->add(SetMyRandomSeedSystemWithOnlineRandomSeed(contexts));
    feature->add(StartGameWithOnlineRandomSeedSystem(contexts));
    feature->add(TurnOffMenuWithStartGameForOnlineModeSystem(contexts));
    feature->add(TurnOnGameCanvasWithStartGameForOnlineModeSystem(contexts));
    feature->add(TurnOffLoadingWithOnlineRandomSeedSystem(contexts, play));
    feature->add(SettleOpponentLeaveSystem(play));
    feature->add(ApplyPeerMovesSystem(contexts, play));
    // Before the reactions to the opponent's leave, as a refused message is.
    feature->add(EndMatchWithStalledPeerTurnSystem(contexts, play));
    feature->add(AddMidToCardWithOnlineMidSystem(contexts, play));
    feature->add(AddWonByPlayerToCardWithOnlineWonByPlayerSystem(contexts));
    // Has to come before the sender of won cards: the peer should hear of the played card before
    // the capture made with it, and the local play must be noted by then.
    feature->add(SendMidMessageSystem(contexts, play));
    feature->add(SendWonByPlayerMessageSystem(contexts, play));
    feature->add(AddHiddenToCardWithPlayerSystem(contexts));
    feature->add(RemoveHiddenWithMidSystem(contexts));
    feature->add(ChangeTurnWithOnlineChangeTurnSystem(contexts));
    feature->add(SendPlayerNameWithPhotonOnlineGameStartingSystem(contexts, play));
    feature->add(sendSoorsOf(contexts, play, 1));
    feature->add(sendSoorsOf(contexts, play, 2));
    feature->add(SyncSoorsWithOnlineRandomSoorSystem(contexts));
    feature->add(ForgetPeerMovesWithMatchFinishSystem(contexts, play));
    return feature;
}

std::unique_ptr<ecs::Feature> PhotonDisconnectFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("PhotonDisconnectFeature");
    feature->add(DisconnectMeWithTimerSystem(contexts, play));
    return feature;
}

// The calls follow the course of a rematch: clicks raise the own flag, the flag is sent, the pair
// is checked, and the agreed rematch asks for a seed. In this order one pass can carry a click
// through all the steps. The seed itself is drawn in PhotonMatchMakingFeature.
std::unique_ptr<ecs::Feature> RematchFeature(model::Contexts& contexts, const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("RematchFeature");
    feature->add(LeaveRoomWithRematchDelineClickedSystem(contexts, play));
    feature->add(CreateRematchAcceptedWithRematchRequestClickedSystem(contexts));
    feature->add(CreateRematchAcceptedWithRematchAcceptClickedSystem(contexts));
    feature->add(sendRematchOf(contexts, play, 1));
    feature->add(sendRematchOf(contexts, play, 2));
    feature->add(CreateRematchAcceptedByBothPlayersWithRematchAcceptedSystem(contexts));
    feature->add(
        CreatePhotonOnlineRandomSeedWithRematchAcceptedByBothPlayersSystem(contexts, play));
    feature->add(SetDefaultsOfRematchWithMatchFinishSystem(contexts));
    feature->add(MakeCurrentRoomNotJoinableWithPlayerLeftScoreScreenSystem(contexts, play));
    feature->add(CreateOpponentLeftScoreScreenWithVsBotGameSystem(contexts, play));
    return feature;
}

std::unique_ptr<ecs::Feature> PhotonMatchMakingFeature(model::Contexts& contexts,
                                                       const Play& play) {
    auto feature = std::make_unique<ecs::Feature>("PhotonMatchMakingFeature");
    feature->add(StartMatchMakingWithPhotonMatchMakingClickedSystem(contexts, play));
    feature->add(StartMatchMakingWithPhotonPhotonConnectedToMasterSystem(contexts, play));
    feature->add(CancelPhotonMatchMakingWithPhotonCancelMatchMakingClickedSystem(contexts, play));
    feature->add(RemovePhotonSearchingForOpponentWithPhotonInRoomSystem(contexts));
    // Stands before RemoveBotMatchAllowedWithOnlineRandomSeedSystem, so a seed drawn on this phone
    // can end the bot's reserve in the same pass.
    feature->add(CreateOnlineRandomSeedWithPhotonSendOnlineRandomSeedSystem(contexts, play));
    feature->add(RemoveBotMatchAllowedWithPhotonMatchmakingCancelClickedSystem(contexts));
    feature->add(RemoveBotMatchAllowedWithOnlineRandomSeedSystem(contexts));
    feature->add(LeaveRoomWithOpponentLeftOnlineMatch(contexts, play));
    feature->add(DisconnectPhotonWithVsBotGameSystem(contexts, play));
    feature->add(ForfeitEndsSearchWithYouLeftOnlineMatchSystem(contexts, play));
    return feature;
}

}  // namespace velmora::online
