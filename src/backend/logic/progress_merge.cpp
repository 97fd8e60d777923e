/*
 * Joins backend values with local ones without storing or sending anything; the caller applies the
 * result. Statistics become optional fields, where an unset one tells the caller to keep its own
 * value. Id lists from both sides pass through one filter into one vector, so the order of first
 * appearance survives the join.
 */
#include "backend/logic/progress_merge.h"

#include <algorithm>

namespace velmora::backend {

namespace {
const core_state::StatisticValue* find(const std::vector<core_state::StatisticValue>& list,
                                       std::string_view name) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& s) { return s.StatisticName == name; });
    return found == list.end() ? nullptr : &*found;
}

// At most nine digits keep the value below 1,000,000,000, so it fits a 32-bit int. An empty piece,
// a sign or a blank is refused.
bool decimalId(std::string_view id) {
    return !id.empty() && id.size() <= 9 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void addIds(std::string_view list, char separator, std::vector<std::string>& ids) {
    std::size_t start = 0;
    // With "1,2," the last round starts at the list's end and yields an empty piece, which
    // decimalId refuses; start then passes the size and the loop ends.
    while (start <= list.size()) {
        const auto end = std::min(list.find(separator, start), list.size());
        std::string id(list.substr(start, end - start));
        if (decimalId(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
        start = end + 1;
    }
}
}  // namespace

StatisticsMerge mergeStatistics(const std::vector<core_state::StatisticValue>& server,
                                int localWins, int localCredit) {
    StatisticsMerge merge;
    const auto* forced = find(server, "ForceWins");
    if (forced != nullptr) {
        // Taken even when lower: a forced 3 replaces a local 50.
        merge.wins = forced->Value;
    } else if (const auto* wins = find(server, "WinKey");
               wins != nullptr && wins->Value >= localWins) {
        merge.wins = wins->Value;
    }
    if (const auto* coins = find(server, "Coins"); coins != nullptr && coins->Value > localCredit) {
        merge.credit = coins->Value;
    }
    for (const char* name : {"TotalGamesAfterCoin", "TotalWinsAfterCoin", "CoinVid"}) {
        // A counter the server lacks is not listed, so the local one stays untouched.
        if (const auto* counter = find(server, name))
            merge.preferences.emplace_back(name, counter->Value);
    }
    return merge;
}

std::string uniteIds(std::string_view local, std::string_view server, char separator) {
    std::vector<std::string> ids;
    addIds(local, separator, ids);
    addIds(server, separator, ids);
    std::string joined;
    for (const auto& id : ids) {
        if (!joined.empty()) joined += separator;
        joined += id;
    }
    return joined;
}

}  // namespace velmora::backend
