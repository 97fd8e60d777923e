#pragma once

#include <cstddef>
#include <span>

namespace velmora::model {

// The number of non-empty selections of positions whose numbers add up to
// `target`; equal numbers at different positions count separately. Both the
// rules and the bot count captures by sum with it.
inline int CalculateCombinations(std::span<const int> numbers, int target) {
    int count = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == target) ++count;
        count += CalculateCombinations(numbers.subspan(i + 1), target - numbers[i]);
    }
    return count;
}

}  // namespace velmora::model
