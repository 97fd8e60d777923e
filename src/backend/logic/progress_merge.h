#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_state/backend_records.h"

// How the server's copy of the player's progress joins the phone's: nothing the
// player has is lost on either side.
namespace velmora::backend {

struct StatisticsMerge {
    std::optional<int> wins;    // the new win count, when it changes hands
    std::optional<int> credit;  // the new coin count, when the server's is greater
    std::vector<std::pair<std::string, int>> preferences;  // counters taken as they stand
};

// "ForceWins" is the operator's and wins; otherwise the server's "WinKey" is
// taken when it is not below the local count, and "Coins" when greater.
StatisticsMerge mergeStatistics(const std::vector<core_state::StatisticValue>& server,
                                int localWins, int localCredit);

// The ids of `local` followed by those of `server` it lacks, each once, and
// only those written in decimal digits; joined by `separator`.
std::string uniteIds(std::string_view local, std::string_view server, char separator);

}  // namespace velmora::backend
