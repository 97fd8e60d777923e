/*
 * Gives the bot code the model's card constants and rules under its own namespace, and adapts the
 * card tests to BotOptionCard.
 */
#pragma once

#include <span>

#include "model/card_rules.h"
#include "model/card_sums.h"
#include "model/card_type.h"

namespace velmora::bot {

using model::BotOptionCard;
using model::CardType;

using model::isPicture;
using model::kAce;
using model::kCaptureSum;
using model::kJack;
using model::kKing;
using model::kQueen;

inline bool isClub(const BotOptionCard& card) {
    return card.CardType == CardType::Clubs;
}
// Only the number and the suit are passed on, so the model keeps the one definition of this card.
inline bool isTenOfDiamonds(const BotOptionCard& card) {
    return model::isTenOfDiamonds({card.CardNumber, card.CardType});
}
inline bool isTwoOfClubs(const BotOptionCard& card) {
    return model::isTwoOfClubs({card.CardNumber, card.CardType});
}

using model::CalculateCombinations;

}  // namespace velmora::bot
