/*
 * Works out which table cards a played card takes. `decideCapture` judges marks already made and
 * returns positions within the marked list; `captureChoices` searches the table itself and returns
 * table positions, which `findSingleCapture` keeps only when there is exactly one set.
 */
#include "rules/logic/capture.h"

#include <algorithm>
#include <utility>

#include "model/card_sums.h"

namespace velmora::rules {

int countCombinations(std::span<const int> numbers, int target) {
    return model::CalculateCombinations(numbers, target);
}

CaptureDecision decideCapture(std::optional<int> played, std::span<const int> marked) {
    CaptureDecision decision;
    // Marks can outlive the played card (it was just captured by rank while
    // other marks stayed): without a played card nothing is taken.
    if (!played || *played == kJack) return decision;
    int sum = *played;
    for (int number : marked) sum += number;
    // The sum is tested before the rank rule: a 5 with marks 4 and 2 makes 11 and takes positions
    // 0 and 1.
    if (sum == kCaptureSum) {
        decision.capture = true;
        for (std::size_t i = 0; i < marked.size(); ++i) decision.taken.push_back(i);
        return decision;
    }
    if (isPicture(*played)) {
        for (std::size_t i = 0; i < marked.size(); ++i) {
            if (marked[i] == *played) decision.taken.push_back(i);
        }
        decision.capture = !decision.taken.empty();
    }
    return decision;
}

std::vector<std::vector<std::size_t>> subsetsSummingTo(std::span<const int> table, int target) {
    std::vector<std::vector<std::size_t>> found;
    // The shift below needs a size under 32, the width of the counter.
    if (table.empty() || table.size() >= 32 || target <= 0) return found;
    // A counter with one bit per table card, stepped like the smart bot's wheel.
    const std::uint32_t end = 1U << table.size();
    // Starting at 1 leaves out the empty set. With table 4, 2, 6 and target 6, mask 3 gives {0, 1}
    // and mask 4 gives {2}.
    for (std::uint32_t mask = 1; mask < end; ++mask) {
        int sum = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if ((mask >> i) & 1U) sum += table[i];
        }
        if (sum != target) continue;
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if ((mask >> i) & 1U) positions.push_back(i);
        }
        found.push_back(std::move(positions));
    }
    return found;
}

std::vector<std::vector<std::size_t>> captureChoices(int number, std::span<const int> table,
                                                     int markedSum) {
    if (number == kJack) return {};
    // A 5 with 2 already marked looks for 4; marks that use up the total leave no choices.
    if (!isPicture(number)) return subsetsSummingTo(table, kCaptureSum - number - markedSum);
    std::vector<std::vector<std::size_t>> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == number) found.push_back({i});
    }
    return found;
}

SingleCapture findSingleCapture(int number, std::span<const int> table) {
    std::vector<std::vector<std::size_t>> choices = captureChoices(number, table);
    SingleCapture result;
    result.count = static_cast<int>(choices.size());
    // Positions stay empty for several choices as well as for none, so `count` tells them apart.
    if (result.count == 1) result.positions = std::move(choices.front());
    return result;
}

}  // namespace velmora::rules
