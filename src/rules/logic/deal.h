#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/random.h"
#include "rules/logic/cards.h"

namespace velmora::rules {

// Both phones of a match deal from one seed, so the order and number of draws is
// part of the protocol: one draw per card, each from i up to the list's length.
template <class T>
void shuffle(std::vector<T>& cards, engine::Random& random) {
    const auto count = static_cast<std::int32_t>(cards.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t j = random.range(i, count);
        std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
    }
}

// Positions 0-3 go to seat 1 and 4-7 to seat 2 in the first deal.
inline constexpr std::size_t kFirstTablePosition = static_cast<std::size_t>(2) * kHandSize;
inline constexpr int kTableCardsAtStart = 4;

// The positions of the shuffled deck that go to the table: walking from 8, no jack,
// at most one queen and one king, four cards.
std::vector<std::size_t> firstTablePositions(std::span<const CardFace> shuffled);

// True when positions 4-7 (seat 2's first hand) hold a jack: the test deal
// shuffles again until they do.
bool seatTwoHoldsJack(std::span<const CardFace> shuffled);

// The seat each stock card goes to in a later deal, in shuffled order: four and
// four; a stock of fewer than eight cards (only in the test deal) goes half and half.
std::vector<int> laterDealSeats(std::size_t stockCount);

}  // namespace velmora::rules
