#pragma once

#include "progression/systems/features.h"

namespace velmora::progression {

// The daily coin videos, as the coin view's controls run them.
void CheckDailyCreditAvailableTimes(Contexts& contexts, ProgressionEnv& env);
void WatchVideoToEarnCredit(Contexts& contexts, ProgressionEnv& env);
// The amount the next coin video pays, with `remaining` videos left today.
inline int nextVideoCoins(int remaining) { return 20 - 5 * remaining; }

inline constexpr int kWinCoins = 18;
inline constexpr int kEntryFee = 10;
inline constexpr int kStartingCoins = 10;

}  // namespace velmora::progression
