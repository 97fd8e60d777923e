/*
 * Builds the unshuffled deck and derives a card's weight and its text names from its number and
 * suit, keeping no state between calls.
 */
#include "rules/logic/cards.h"

namespace velmora::rules {
namespace {

constexpr float kAceWeight = 1.0F;
constexpr float kJackWeight = 3.5F;
constexpr float kTwoOfClubsWeight = 2.0F;
constexpr float kTenOfDiamondsWeight = 3.0F;
constexpr float kClubWeight = 1.0F;

}  // namespace

std::vector<CardFace> creationOrder() {
    std::vector<CardFace> cards;
    cards.reserve(kDeckSize);
    for (CardType suit : kCreationSuits) {
        // The suit is the outer loop, so each suit's cards lie together. A seeded shuffle swaps by
        // position, so a change of this order changes the deal a seed gives.
        for (int number = kAce; number <= kKing; ++number) cards.push_back({number, suit});
    }
    return cards;
}

float cardWeight(const CardFace& card) {
    // The weights add up rather than exclude each other: the two of clubs gets 2 + 1 = 3, the jack
    // of clubs 3.5 + 1 = 4.5.
    float weight = 0.0F;
    if (card.number == kAce) weight += kAceWeight;
    if (card.number == kJack) weight += kJackWeight;
    if (isTwoOfClubs(card)) weight += kTwoOfClubsWeight;
    if (isTenOfDiamonds(card)) weight += kTenOfDiamondsWeight;
    if (card.type == CardType::Clubs) weight += kClubWeight;
    return weight;
}

std::string suitName(CardType type) {
    return std::string(model::cardTypeName(type));
}

std::string shortName(const CardFace& card) {
    std::string rank;
    switch (card.number) {
        case kAce:
            rank = "A";
            break;
        case kJack:
            rank = "J";
            break;
        case kQueen:
            rank = "Q";
            break;
        case kKing:
            rank = "K";
            break;
        default:
            rank = std::to_string(card.number);
    }
    return rank + suitName(card.type).substr(0, 1);
}

}  // namespace velmora::rules
