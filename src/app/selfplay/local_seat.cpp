/*
 * Plays one seat by sending card and button taps to the phone's input service. Before a frame it
 * waits out a random delay, then takes one step: it picks a hand card, passes, or changes one mark
 * on the table. The game state is read afresh at each step; what carries over is the tap deadline,
 * the time of the last pick and the planned capture. After the frame it compares the turn with the
 * last one seen and confirms a change to the views, and without that confirmation no tap falls
 * due.
 */
#include "app/selfplay/local_seat.h"

#include <algorithm>
#include <stdexcept>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_components.h"
#include "model/game_entity.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"
#include "rules/logic/capture.h"
#include "rules/logic/cards.h"
#include "shell/services/input_service.h"

namespace velmora::selfplay {

namespace {

using model::GameEntity;
using model::GameMatcher;

constexpr double kTrustAutoCollectSeconds = 1.0;
constexpr int kMisTapPercent = 20;

std::string nameOf(const GameEntity& card) {
    return cardName(card.card().cardNumber, card.card().type);
}

}  // namespace

shell::InputService& inputOf(model::Contexts& contexts) {
    // The cast gives null both for an absent service and for one of another type, so either ends
    // in the exception.
    auto* input = dynamic_cast<shell::InputService*>(contexts.meta.inputService().instance);
    if (input == nullptr) throw std::runtime_error("the phone has no input service");
    return *input;
}

LocalSeat::LocalSeat(model::Contexts& contexts, PlayStyle style, std::uint64_t seed)
    : contexts_(contexts), input_(inputOf(contexts)), style_(style), dice_(seed) {}

void LocalSeat::beforeFrame(double now) {
    model::GameContext& game = contexts_.game;
    // 0 stands for an unknown player here and is tested by itself below, since a turn ID of 0
    // would otherwise match it.
    const int self = contexts_.core.hasSelf() ? contexts_.core.self().playerID : 0;
    if (!game.isGameStart() || !game.hasTurn() || self == 0 || game.turn().turnID != self ||
        !game.isMyTurnConfirmed()) {
        // -1 means that no tap is scheduled. Losing the turn drops a pending delay, so the next
        // turn draws a new one.
        tapAt_ = -1;
        return;
    }
    // The delay is drawn once and then kept: at 10.0 with a draw of 0.5, the tap falls in the
    // first frame at 10.5 or later.
    if (tapAt_ < 0) tapAt_ = now + dice_.uniform(style_.tapDelayMin, style_.tapDelayMax);
    if (now < tapAt_) return;
    tapAt_ = -1;
    act(self, now);
}

void LocalSeat::afterFrame() {
    model::GameContext& game = contexts_.game;
    const int turn = game.hasTurn() ? game.turn().turnID : 0;
    if (turn == lastTurn_) return;
    // Stored ahead of the checks below, so a change of turn is looked at once even when nothing
    // gets confirmed.
    lastTurn_ = turn;
    const int self = contexts_.core.hasSelf() ? contexts_.core.self().playerID : 0;
    if (turn == 0 || self == 0 || game.hasWiner()) return;
    const bool mine = turn == self;
    if (game.isMyTurnConfirmed() == mine) return;
    if (auto* view = contexts_.meta.morrowViewService().instance) {
        view->MyTurnConfirmedActionInvoke(mine);
    }
}

void LocalSeat::act(int self, double now) {
    model::GameContext& game = contexts_.game;
    GameEntity* selected = game.selectedCardEntity();
    // The other seat's card stays selected until the change of turn has
    // been cleared, a frame after the turn came; it is not this seat's choice.
    if (selected == nullptr || !selected->hasPlayer() || selected->player().playerID != self) {
        pickCard(self, now);
        return;
    }
    // Until the card is on the table there is nothing to mark, and a card already won needs no
    // more taps.
    if (!selected->hasMid() || selected->hasWonByPlayer()) return;
    if (game.isNoMoreMove()) {
        // Its card takes nothing: the button, shown after such a move when
        // passes are by hand, passes the turn.
        if (contexts_.core.isManualChangeTurn()) {
            input_.OnChangeTurnButtonClickedActionInvoke();
            if (style_.doublePass) input_.OnChangeTurnButtonClickedActionInvoke();
        }
        return;
    }
    const int number = selected->card().cardNumber;
    if (number == rules::kJack) return;  // the jack takes by itself
    mark(*selected, number, now);
}

void LocalSeat::pickCard(int self, double now) {
    model::GameContext& game = contexts_.game;
    std::vector<GameEntity*> hand;
    for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
        if (card->player().playerID != self || card->hasMid() || card->hasWonByPlayer()) {
            continue;
        }
        // If jacks are all that is left, the hand list stays empty and no tap is sent; the next
        // try comes after a new delay.
        if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
        hand.push_back(card);
    }
    if (hand.empty()) return;
    GameEntity* card = hand[dice_.below(hand.size())];
    // An empty plan makes the marking step choose afresh, even if the new card has the same name
    // as the last.
    plan_.clear();
    planFor_ = nameOf(*card);
    selectedAt_ = now;
    input_.OnCardClickedActionInvoke(card->card().cardNumber, card->card().type);
}

void LocalSeat::mark(GameEntity& selected, int number, double now) {
    model::GameContext& game = contexts_.game;
    std::vector<GameEntity*> table;
    for (GameEntity* card : game.getGroup(GameMatcher::Mid).entities()) {
        if (card != &selected && !card->hasWonByPlayer() && !card->hasWonByBot()) {
            table.push_back(card);
        }
    }
    // The plan outlives this call because marks go out one per step; drawing again each time could
    // mix cards of two different captures.
    if (planFor_ != nameOf(selected) || plan_.empty()) {
        planFor_ = nameOf(selected);
        std::vector<int> numbers;
        numbers.reserve(table.size());
        for (GameEntity* card : table) numbers.push_back(card->card().cardNumber);
        // The choices hold positions in `numbers`, which runs parallel to `table`: a choice of 0
        // and 2 means table[0] and table[2].
        const auto choices = rules::captureChoices(number, numbers);
        if (choices.empty()) return;
        // With one way to take, auto-collect marks it by itself.
        if (style_.autoCollect && choices.size() == 1 &&
            now - selectedAt_ < kTrustAutoCollectSeconds) {
            // The plan stays empty, so the next step looks again. For a card picked at 5.0, steps
            // before 6.0 end here; from 6.0 on the seat marks the cards itself.
            return;
        }
        plan_.clear();
        for (std::size_t i : choices[dice_.below(choices.size())]) {
            plan_.push_back(nameOf(*table[i]));
        }
    }
    const auto planned = [this](const GameEntity& card) {
        return std::find(plan_.begin(), plan_.end(), nameOf(card)) != plan_.end();
    };
    // A wrong mark is taken back before anything else.
    for (GameEntity* card : table) {
        // This also undoes the deliberate mis-taps made below, one per step.
        if (card->isSelectedForFishing() && !planned(*card)) {
            input_.OnSelectedForFishingCardClickedActionInvoke(card->card().cardNumber,
                                                               card->card().type);
            return;
        }
    }
    if (style_.misTaps && dice_.chance(kMisTapPercent)) {
        std::vector<GameEntity*> wrong;
        for (GameEntity* card : table) {
            if (!card->isSelectedForFishing() && !planned(*card)) wrong.push_back(card);
        }
        if (!wrong.empty()) {
            GameEntity* card = wrong[dice_.below(wrong.size())];
            input_.OnMidCardClickedForFishingActionInvoke(card->card().cardNumber,
                                                          card->card().type);
            return;
        }
    }
    // Marks the first planned card still unmarked, so a plan of three cards takes at least three
    // steps. Once all are marked, no tap is sent.
    for (GameEntity* card : table) {
        if (planned(*card) && !card->isSelectedForFishing()) {
            input_.OnMidCardClickedForFishingActionInvoke(card->card().cardNumber,
                                                          card->card().type);
            return;
        }
    }
}

}  // namespace velmora::selfplay
