/*
 * Decides captures and sweeps from card numbers alone, with no suits and no stored state.
 * canCapture asks whether some capture exists, while mayTake judges one exact choice.
 */
#include "model/card_rules.h"

#include <algorithm>
#include <numeric>

#include "model/card_sums.h"

namespace velmora::model {

bool canCapture(int number, std::span<const int> table) {
    if (number == kJack) {
        return std::any_of(table.begin(), table.end(), [](int n) { return n < kQueen; });
    }
    if (isPicture(number)) return std::find(table.begin(), table.end(), number) != table.end();
    // A played 4 needs 7 from the table: 3, 4 and 7 offer it twice, as 3 + 4 and as 7.
    return CalculateCombinations(table, kCaptureSum - number) > 0;
}

bool mayTake(int played, std::span<const int> taken, std::span<const int> left) {
    if (taken.empty()) return false;
    if (played == kJack) {
        auto takes = [](int n) { return n <= kJack; };
        // A jack must take all it can at once, so one takeable card left behind refuses the move.
        return std::all_of(taken.begin(), taken.end(), takes) &&
               std::none_of(left.begin(), left.end(), takes);
    }
    if (isPicture(played)) {
        return std::all_of(taken.begin(), taken.end(), [played](int n) { return n == played; });
    }
    const bool small = std::all_of(taken.begin(), taken.end(), [](int n) { return n < kJack; });
    // The sum starts at the played card: 4 taking 2 and 5 makes 11.
    return small && std::accumulate(taken.begin(), taken.end(), played) == kCaptureSum;
}

int sweepWorth(int played, std::span<const int> taken, int left, int stock, bool doubleSweeps) {
    if (left > 0 || stock < kSweepNeedsStock || taken.empty()) return 0;
    if (played != kJack) return kSweepWorth;
    const bool onlyJacks =
        std::all_of(taken.begin(), taken.end(), [](int n) { return n == kJack; });
    return onlyJacks && doubleSweeps ? kDoubleSweepWorth : 0;
}

bool emptyTableHoldsBackJacks(bool tableEmpty, std::span<const int> moverHand) {
    if (!tableEmpty || moverHand.size() == 1) return false;
    // std::all_of is true for an empty range, so an empty hand has to be excluded explicitly.
    const bool onlyJacks = !moverHand.empty() && std::all_of(moverHand.begin(), moverHand.end(),
                                                             [](int n) { return n == kJack; });
    return !onlyJacks;
}

}  // namespace velmora::model
