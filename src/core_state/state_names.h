/*
 * Translates province values to their stored names and back through one table whose index is the
 * enum value. nameOfState indexes the table and stateNamed searches it, so they undo each other
 * only while the table and the enum keep the same order. A new member has to go into both at the
 * same position, and the array size has to grow with it: too many names do not compile, but too
 * few leave empty names at the end.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core_state/enums.h"

namespace velmora::core_state {

// The provinces by member name, as they are stored, sent to the backend and
// passed between phones; the position is the member's value.
inline constexpr std::array<std::string_view, 30> kStateNames = {"Tehran",
                                                                 "Alborz",
                                                                 "Ardabil",
                                                                 "EasternAzerbaijan",
                                                                 "WesternAzerbaijan",
                                                                 "Bushehr",
                                                                 "ChaharMahaal",
                                                                 "Fars",
                                                                 "Gilan",
                                                                 "Golestan",
                                                                 "Hamadan",
                                                                 "Hormozgan",
                                                                 "Ilam",
                                                                 "Isfahan",
                                                                 "Kerman",
                                                                 "Kermanshah",
                                                                 "Khorasan",
                                                                 "Khuzestan",
                                                                 "Kohkilooyeh",
                                                                 "Kurdestan",
                                                                 "Lorestan",
                                                                 "Markazi",
                                                                 "Mazandaran",
                                                                 "Qazvin",
                                                                 "Qom",
                                                                 "Semnan",
                                                                 "SistanAndBaloochestan",
                                                                 "Yazd",
                                                                 "Zanjan",
                                                                 "NotIran"};

// The member's name; none for a value out of range.
inline std::optional<std::string_view> nameOfState(StatesEnum state) {
    // A negative value turns into a very large unsigned index, so the one comparison below refuses
    // both ends of the range: 29 still has a name, while 30 and -1 have none.
    const auto index = static_cast<std::size_t>(state);
    if (index >= kStateNames.size()) return std::nullopt;
    return kStateNames[index];
}

// The member of exactly this name.
inline std::optional<StatesEnum> stateNamed(std::string_view name) {
    // The position of the match is the value itself, so "Fars", found at index 7, gives
    // StatesEnum::Fars. The comparison is exact, and "fars" finds nothing.
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (kStateNames[i] == name) return static_cast<StatesEnum>(i);
    }
    // An unknown name is not mapped to NotIran, so callers can tell bad text from a player outside
    // the country.
    return std::nullopt;
}

}  // namespace velmora::core_state
