#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/card_type.h"

namespace velmora::rules {

using model::CardType;

inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
inline constexpr int kCaptureSum = 11;
inline constexpr int kDeckSize = 52;
inline constexpr int kHandSize = 4;

// A card by value: what the rules decide on.
struct CardFace {
    int number = 0;  // ace 1 ... king 13
    CardType type = CardType::Clubs;
    bool operator==(const CardFace&) const = default;
};

inline bool isPicture(int number) {
    return number == kQueen || number == kKing;
}
inline bool isTenOfDiamonds(const CardFace& card) {
    return card.number == 10 && card.type == CardType::Diamonds;
}
inline bool isTwoOfClubs(const CardFace& card) {
    return card.number == 2 && card.type == CardType::Clubs;
}

// The suits in the order the deck is made: not the order of the enum's values.
inline constexpr std::array<CardType, 4> kCreationSuits = {CardType::Clubs, CardType::Spades,
                                                           CardType::Hearts, CardType::Diamonds};

// The 52 cards in creation order: ace to king of clubs, spades, hearts, diamonds.
std::vector<CardFace> creationOrder();

// The weight the smart bot reads: 1 for an ace, 3.5 for a jack, 2 for the two of
// clubs, 3 for the ten of diamonds, plus 1 for any club.
float cardWeight(const CardFace& card);

// "5C", "KH", "10D", "AS": ranks A, 2 to 10, J, Q, K and the suit's initial.
std::string shortName(const CardFace& card);
std::string suitName(CardType type);

}  // namespace velmora::rules
