#pragma once

#include <span>

#include "model/card_sums.h"
#include "model/card_type.h"

namespace velmora::bot {

using model::BotOptionCard;
using model::CardType;

inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
inline constexpr int kCaptureSum = 11;

inline bool isPicture(int number) {
    return number == kQueen || number == kKing;
}
inline bool isClub(const BotOptionCard& card) {
    return card.CardType == CardType::Clubs;
}
inline bool isTenOfDiamonds(const BotOptionCard& card) {
    return card.CardNumber == 10 && card.CardType == CardType::Diamonds;
}
inline bool isTwoOfClubs(const BotOptionCard& card) {
    return card.CardNumber == 2 && card.CardType == CardType::Clubs;
}

using model::CalculateCombinations;

}  // namespace velmora::bot
