#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::progression {

// Lists of ids as they are stored and held in components: decimal ids joined
// by one separator ("," for owned avatars and card backs, "-" for avatars won
// from videos). A part that is not a decimal id is skipped and the rest kept.

// A whole decimal number, optionally signed; nothing else (no spaces, no sign alone).
std::optional<int> parseInt(std::string_view text);

std::vector<int> parseIds(std::string_view text, char separator);
bool hasId(std::string_view text, char separator, int id);
// The list with `id` at its end; an empty list becomes the id alone.
std::string appendId(std::string_view text, char separator, int id);
// The number of different ids in the list.
std::size_t distinctIds(std::string_view text, char separator);

}  // namespace velmora::progression
