#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class Random;
}

namespace velmora::ads {

// Ids of a stored list ("1,2,5" or "10001-10002"); pieces that are not whole
// numbers are left out.
std::vector<int> readIds(const std::string& text, char separator);

// One of `candidates` that `owned` does not list, drawn evenly among those; none
// when every candidate is owned. Duplicates and unknown ids in `owned` change
// nothing, so the draw always ends.
std::optional<int> drawUnowned(const std::vector<int>& candidates, const std::vector<int>& owned,
                               engine::Random& random);

}  // namespace velmora::ads
