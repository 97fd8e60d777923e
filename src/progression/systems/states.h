#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core_state/enums.h"

namespace velmora::progression {

// The provinces by member name, as they are stored and sent.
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

inline std::string_view stateName(core_state::StatesEnum state) {
    const auto index = static_cast<std::size_t>(state);
    return index < kStateNames.size() ? kStateNames[index] : kStateNames[0];
}

// The member of a name, or its number; letter case is ignored.
inline std::optional<core_state::StatesEnum> stateFromName(std::string_view text) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (same(text, kStateNames[i])) return static_cast<core_state::StatesEnum>(i);
    }
    return std::nullopt;
}

}  // namespace velmora::progression
