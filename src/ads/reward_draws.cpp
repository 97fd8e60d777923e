/*
 * Parses stored id lists and draws a random id that the player does not own yet.
 */
#include "ads/reward_draws.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/random.h"

namespace velmora::ads {

std::vector<int> readIds(const std::string& text, char separator) {
    std::vector<int> ids;
    std::size_t start = 0;
    // The <= admits the empty piece after a trailing separator. After the last piece end is the
    // text's size, so start passes it and the loop stops.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (first != last && error == std::errc() && ptr == last) ids.push_back(value);
        start = end + 1;
    }
    return ids;
}

std::optional<int> drawUnowned(const std::vector<int>& candidates, const std::vector<int>& owned,
                               engine::Random& random) {
    std::vector<int> unowned;
    for (int id : candidates) {
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) unowned.push_back(id);
    }
    if (unowned.empty()) return std::nullopt;
    // The result is used as an index, so range has to leave out its upper bound: three ids need 0,
    // 1 or 2.
    return unowned[static_cast<std::size_t>(
        random.range(0, static_cast<std::int32_t>(unowned.size())))];
}

}  // namespace velmora::ads
