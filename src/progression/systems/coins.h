#pragma once

#include "progression/systems/features.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::progression {

// The daily coin videos, as the coin view's controls run them.
void CheckDailyCreditAvailableTimes(Contexts& contexts, engine::Engine& engine);
void WatchVideoToEarnCredit(Contexts& contexts);
// The amount the next coin video pays, with `remaining` videos left today.
inline int nextVideoCoins(int remaining) {
    return 20 - 5 * remaining;
}

inline constexpr int kWinCoins = 18;
inline constexpr int kEntryFee = 10;
inline constexpr int kStartingCoins = 10;

}  // namespace velmora::progression
