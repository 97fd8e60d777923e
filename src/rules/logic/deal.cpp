/*
 * Chooses positions and seats for dealing without moving any card; callers get indexes into the
 * shuffled deck, or one seat number per card to deal.
 */
#include "rules/logic/deal.h"

#include <algorithm>

namespace velmora::rules {

std::vector<std::size_t> firstTablePositions(std::span<const CardFace> shuffled) {
    std::vector<std::size_t> positions;
    bool queen = false;
    bool king = false;
    for (std::size_t i = kFirstTablePosition; i < shuffled.size(); ++i) {
        const int number = shuffled[i].number;
        // A card passed over is only left out of the result; its position is not reported. Fewer
        // than four positions come back if the deck ends first.
        if (number == kJack) continue;
        if (number == kQueen && queen) continue;
        if (number == kKing && king) continue;
        queen = queen || number == kQueen;
        king = king || number == kKing;
        positions.push_back(i);
        if (positions.size() == static_cast<std::size_t>(kTableCardsAtStart)) break;
    }
    return positions;
}

bool seatTwoHoldsJack(std::span<const CardFace> shuffled) {
    for (std::size_t i = kHandSize; i < kFirstTablePosition && i < shuffled.size(); ++i) {
        if (shuffled[i].number == kJack) return true;
    }
    return false;
}

std::vector<int> laterDealSeats(std::size_t stockCount) {
    // A stock of 6 gives min(4, 3) = 3 cards each, so 1, 1, 1, 2, 2, 2; an odd card gets no seat.
    const std::size_t perSeat = std::min(static_cast<std::size_t>(kHandSize), stockCount / 2);
    std::vector<int> seats(perSeat, 1);
    seats.insert(seats.end(), perSeat, 2);
    return seats;
}

}  // namespace velmora::rules
