#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/card_rules.h"

namespace velmora::rules {

using model::CardFace;
using model::CardType;
using model::isPicture;
using model::isTenOfDiamonds;
using model::isTwoOfClubs;
using model::kAce;
using model::kCaptureSum;
using model::kDeckSize;
using model::kHandSize;
using model::kJack;
using model::kKing;
using model::kQueen;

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
