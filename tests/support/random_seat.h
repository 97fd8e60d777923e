#pragma once

// A seat that plays random legal moves through the play input handlers, as a
// player's taps would: a card from its hand, then one capture of it. Its
// choices come from a state that the caller keeps, so a state plays the same
// moves every time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "rules/logic/capture.h"
#include "rules/play_input.h"

namespace velmora::testing {

class RandomSeat {
  public:
    // The next choice of `count`.
    static std::size_t pick(std::uint64_t& state, std::size_t count) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % count);
    }

    // After every frame. Like the turn marker's confirmation: a turn is the
    // seat's to play once a whole frame has seen it, so its clearing has run.
    void sawFrame(model::GameContext& game) {
        const int turn = game.hasTurn() ? game.turn().turnID : 0;
        turnConfirmed_ = turn == lastTurn_;
        lastTurn_ = turn;
    }

    bool hasTurn(model::GameContext& game, int seat) const {
        return game.isGameStart() && game.hasTurn() && game.turn().turnID == seat && turnConfirmed_;
    }

    // The seat's part while it has the turn: pick a card, then mark one capture
    // of it once it lies on the table.
    void move(model::Contexts& contexts, int seat, std::uint64_t& state) {
        model::GameContext& game = contexts.game;
        if (!hasTurn(game, seat)) return;
        model::GameEntity* selected = game.selectedCardEntity();
        if (selected == nullptr) {
            std::vector<model::GameEntity*> hand;
            for (model::GameEntity* card : game.getGroup(model::GameMatcher::Player).entities()) {
                if (card->player().playerID != seat || card->hasMid() || card->hasWonByPlayer())
                    continue;
                // The card view refuses a jack while the table holds jacks back.
                if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
                hand.push_back(card);
            }
            if (hand.empty()) return;
            model::GameEntity* card = hand[pick(state, hand.size())];
            rules::onCardClicked(contexts, card->card().cardNumber, card->card().type);
            marked_ = nullptr;
            return;
        }
        if (!selected->hasMid() || selected->hasWonByPlayer() || marked_ == selected) return;
        const int number = selected->card().cardNumber;
        if (number == rules::kJack) return;
        std::vector<model::GameEntity*> table;
        for (model::GameEntity* card : game.getGroup(model::GameMatcher::Mid).entities()) {
            if (card != selected && !card->hasWonByPlayer()) table.push_back(card);
        }
        std::vector<int> numbers;
        for (model::GameEntity* card : table) numbers.push_back(card->card().cardNumber);
        const auto choices = rules::captureChoices(number, numbers);
        marked_ = selected;
        if (choices.empty()) return;
        for (std::size_t i : choices[pick(state, choices.size())]) {
            rules::onMidCardClickedForFishing(contexts, table[i]->card().cardNumber,
                                              table[i]->card().type);
        }
    }

  private:
    model::GameEntity* marked_ = nullptr;
    int lastTurn_ = 0;
    bool turnConfirmed_ = false;
};

// The cards not yet won, as "number/suit" with p<seat> in a hand, m on the
// table, s selected and b won by the bot; for a failure message.
inline std::string describeCards(model::GameContext& game) {
    std::string text;
    for (model::GameEntity* card : game.getGroup(model::GameMatcher::Card).entities()) {
        if (card->hasWonByPlayer() || card->isDeck()) continue;
        text += " " + std::to_string(card->card().cardNumber) + "/" +
                std::to_string(static_cast<int>(card->card().type)) +
                (card->hasPlayer() ? "p" + std::to_string(card->player().playerID) : "") +
                (card->hasMid() ? "m" : "") + (card->isSelectedCard() ? "s" : "") +
                (card->hasWonByBot() ? "b" : "");
    }
    return text;
}

}  // namespace velmora::testing
