#pragma once

// The rules of the cards themselves, as values: what a card is, what it may
// take, what a sweep is worth and when a jack may lead. The table rules, the
// bot and the checks of the other phone's moves all decide by these, so two
// phones can never hold different rules.

#include <span>

#include "model/card_type.h"

namespace velmora::model {

inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
// What a card from ace to ten makes with the table cards it takes.
inline constexpr int kCaptureSum = 11;
inline constexpr int kDeckSize = 52;
inline constexpr int kHandSize = 4;
// A capture that clears the table is a sweep only while the stock holds at
// least this many cards, so not in the last deal.
inline constexpr int kSweepNeedsStock = 8;
inline constexpr int kSweepWorth = 1;
// A jack that takes only jacks, where the title's settings let it count.
inline constexpr int kDoubleSweepWorth = 2;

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

// Whether a card of `number` played onto `table` can capture anything.
bool canCapture(int number, std::span<const int> table);

// Whether `played` may take exactly `taken` from a table that then keeps
// `left`: a jack takes every card but queens and kings, a queen or a king
// cards of its rank, any other card a set making eleven with it.
bool mayTake(int played, std::span<const int> taken, std::span<const int> left);

// What a capture of `taken` by `played` that leaves `left` table cards, with
// `stock` cards still to deal, is worth in sweeps.
int sweepWorth(int played, std::span<const int> taken, int left, int stock, bool doubleSweeps);

// Empty table at a change of turn: no card on the table and the mover does not
// hold exactly one card; then a jack may not lead. A hand of jacks only is not
// held back either, so that it can lead.
bool emptyTableHoldsBackJacks(bool tableEmpty, std::span<const int> moverHand);

}  // namespace velmora::model
