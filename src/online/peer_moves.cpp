/*
 * Feeds the peer's waiting moves to the table. For the move at the front of the queue, viewOf
 * takes a fresh snapshot of the cards, judge picks the check for the opcode, and the verdict
 * decides whether the move is applied, held, dropped, kept waiting or refused. An applied move is
 * written as entities and components for the table to take up, so at most one is applied in a
 * pass. Captured cards gather in play until the played card's message completes them.
 */
#include "online/peer_moves.h"

#include <vector>

#include "core_state/core_components.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/seat_sweeps.h"
#include "online/logic/peer_checks.h"
#include "online/online_play.h"
#include "online/peer_protocol.h"

namespace velmora::online {
namespace {

using model::GameEntity;
using model::GameMatcher;

// A seat other than 1 or 2 has no opposite and gives 0; judge then ignores every move but a
// rematch.
int otherSeat(int seat) {
    return seat == 1 ? 2 : (seat == 2 ? 1 : 0);
}

// Where every card of this phone's table is, as the checks read it.
PeerView viewOf(model::Contexts& contexts) {
    model::GameContext& game = contexts.game;
    PeerView view;
    view.self = contexts.core.hasSelf() ? contexts.core.self().playerID : 0;
    view.peer = otherSeat(view.self);
    view.turn = game.hasTurn() ? game.turn().turnID : 0;
    view.jacksHeldBack = game.isEmptyTable();
    view.lastCapturer = game.hasLastWinerPlayer() ? game.lastWinerPlayer().playerID : 0;
    for (GameEntity* card : game.getGroup(GameMatcher::Card).entities()) {
        const std::size_t index = deckIndex({card->card().cardNumber, card->card().type});
        if (index == kNoCard) continue;
        Spot& spot = view.cards.at(index);
        view.dealt = true;
        spot.holder = card->hasPlayer() ? card->player().playerID : 0;
        // The order settles cards with several marks: won comes before table, and table before
        // hand. A played card may thus lie on the table and still name its player, which is how
        // PeerView::played finds it.
        if (card->hasWonByPlayer()) {
            spot.place = Place::Won;
            spot.winner = card->wonByPlayer().playerID;
        } else if (card->hasMid()) {
            spot.place = Place::Table;
        } else if (card->isDeck()) {
            spot.place = Place::Stock;
        } else if (card->hasPlayer()) {
            spot.place = Place::Hand;
        }
    }
    // Once the result is shown the table is reset; a new deal is a new match.
    view.resultShown = game.hasWiner() || (!view.dealt && contexts.core.isOnWinnerPanel());
    view.over = game.isMatchFinish() || view.resultShown;
    return view;
}

Judgement judge(OnlinePlay& play, const PeerView& view, const PeerMove& move) {
    model::Contexts& contexts = play.contexts();
    const CardFace card{move.number, move.type};
    // A rematch is judged before the tests for a seat and a deal, because the table may already be
    // reset when it comes. Its number is a seat, not a card.
    if (move.opcode == PhotonOpCodes::Rematch) {
        const bool matchOn = view.dealt || contexts.core.hasOnlineRandomSeed();
        return judgeRematch(view, move.number, matchOn);
    }
    if (view.peer == 0) return {Verdict::Ignore, "no seat here"};
    if (!view.dealt) {
        // A match on its way: its seed is here and the deal comes.
        if (contexts.core.hasOnlineRandomSeed()) return {Verdict::Wait, "before the deal"};
        return {Verdict::Ignore, "no match here"};
    }
    switch (move.opcode) {
        case PhotonOpCodes::Mid:
            return judgePlayed(view, card);
        case PhotonOpCodes::WonByPlayer:
            return judgeWon(view, card, play.captureInProgress());
        case PhotonOpCodes::ChangeTurn:
            return judgeChangeTurn(view, move.number);
        case PhotonOpCodes::Soor:
            return judgeSweeps(view, move.number, move.seat,
                               model::sweepsOf(contexts.game, view.peer), play.peerSweeps());
        default:
            return {Verdict::Ignore, "not a move"};
    }
}

// The peer's capture is whole: its cards go to the peer's seat. An ordinary
// sweep counts here at once, as on every phone; a jack on jacks counts as the
// peer's own count tells, which depends on its settings.
void applyCapture(OnlinePlay& play, const PeerView& view, const PeerMove& played) {
    model::Contexts& contexts = play.contexts();
    model::GameContext& game = contexts.game;
    std::vector<int> taken;
    for (const CardFace& won : play.captureInProgress()) {
        game.createEntity().AddOnlineWonByPlayer(won.type, won.number);
        taken.push_back(won.number);
    }
    game.createEntity().AddOnlineWonByPlayer(played.type, played.number);
    int onTable = 0;
    // The view was taken before this capture, so the count still includes the taken cards and the
    // played one. With five cards on the table and a 4 taking 5 and 2, left is 5 - 2 - 1 = 2, and
    // no sweep is counted.
    for (const Spot& spot : view.cards) onTable += spot.place == Place::Table ? 1 : 0;
    const int left = onTable - static_cast<int>(taken.size()) - 1;
    const int stock = view.stockCount();
    const int ordinary = model::sweepWorth(played.number, taken, left, stock, false);
    // The two calls differ only for a jack that took nothing but jacks and left the table empty: 0
    // against 2. For any other capture they agree and doubled is false.
    const bool doubled = model::sweepWorth(played.number, taken, left, stock, true) > ordinary;
    play.peerCaptureApplied(ordinary, doubled);
    // What is written is the new total, not the increase. Once the table shows it, a message from
    // the peer with that same total is ignored by judgeSweeps.
    if (ordinary > 0)
        game.ReplaceOnlineRandomSoor(model::sweepsOf(game, view.peer) + ordinary, view.peer);
}

void apply(OnlinePlay& play, const PeerView& view, const PeerMove& move) {
    model::Contexts& contexts = play.contexts();
    model::GameContext& game = contexts.game;
    switch (move.opcode) {
        case PhotonOpCodes::Mid:
            // Cards held for an earlier capture must not count towards one by the new card.
            play.dropCaptureInProgress();
            game.createEntity().AddOnlineMid(move.type, move.number);
            return;
        case PhotonOpCodes::WonByPlayer:
            applyCapture(play, view, move);
            return;
        case PhotonOpCodes::ChangeTurn:
            play.dropCaptureInProgress();
            game.ReplaceOnlineChangeTurn(move.number);
            return;
        case PhotonOpCodes::Soor:
            game.ReplaceOnlineRandomSoor(move.number, view.peer);
            return;
        case PhotonOpCodes::Rematch:
            contexts.core.createEntity().isRematchRequestRecieved(true);
            if (move.number == 1) {
                contexts.core.isRematchAcceptedByPlayer1(true);
            } else {
                contexts.core.isRematchAcceptedByPlayer2(true);
            }
            return;
        default:
            return;
    }
}

}  // namespace

ecs::SystemPtr ApplyPeerMovesSystem(model::Contexts& contexts, const PlayRef& play) {
    return ecs::executeSystem("ApplyPeerMovesSystem", [&contexts, play] {
        const auto& pending = play->pendingMoves();
        while (!pending.empty()) {
            // A copy, because popPendingMove takes the front away before apply or holdCaptureCard
            // uses the move.
            const PeerMove move = pending.front();
            const PeerView view = viewOf(contexts);
            const Judgement judgement = judge(*play, view, move);
            switch (judgement.verdict) {
                case Verdict::Wait:
                    // The move stays at the front, so it is judged again in a later pass and the
                    // moves behind it keep their order.
                    return;
                case Verdict::Breach:
                    play->refuse(peerMoveText(move), judgement.why);
                    return;
                case Verdict::Ignore:
                    play->popPendingMove();
                    break;
                case Verdict::Hold:
                    play->popPendingMove();
                    // Holding leaves the table as it is, so the loop may go on at once; the next
                    // card's check sees this one through captureInProgress.
                    play->holdCaptureCard({move.number, move.type});
                    break;
                case Verdict::Apply:
                    play->popPendingMove();
                    apply(*play, view, move);
                    // The table takes the move in this pass; what comes after
                    // it is judged against the table as the move leaves it.
                    return;
            }
        }
    });
}

}  // namespace velmora::online
