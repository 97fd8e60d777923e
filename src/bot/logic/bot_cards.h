#pragma once

#include <span>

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

// The number of non-empty selections of positions whose numbers add up to
// `target`; equal numbers at different positions count separately.
inline int CalculateCombinations(std::span<const int> numbers, int target) {
    int count = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == target) ++count;
        count += CalculateCombinations(numbers.subspan(i + 1), target - numbers[i]);
    }
    return count;
}

}  // namespace velmora::bot
