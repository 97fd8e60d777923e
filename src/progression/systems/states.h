#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core_state/enums.h"
#include "core_state/state_names.h"

namespace velmora::progression {

using core_state::kStateNames;

// The member's name; Tehran, the first, for a value out of range.
inline std::string_view stateName(core_state::StatesEnum state) {
    return core_state::nameOfState(state).value_or(kStateNames[0]);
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
