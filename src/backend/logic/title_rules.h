#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core_state/date_time_ops.h"

// Decisions on the operator's texts: the update prompt, admin messages and bans.
namespace velmora::backend {

// "1.0.10" as its numbers; nullopt when a part is not a number.
std::optional<std::vector<int>> versionParts(std::string_view version);
// Whether `offered` is a later version than `running`, part by part (1.1.0 is
// later than 1.0.10); a missing part counts as 0.
bool isLaterVersion(const std::vector<int>& offered, const std::vector<int>& running);

// The version read as one number, with every "." removed (1.0.10 gives 1010),
// as the update check logs it; nullopt when that is not a decimal number.
std::optional<long long> versionNumber(std::string_view version);

struct UpdateOffer {
    std::vector<int> version;
    bool forced = false;
};
// "ForceUpdate": a dotted version, one blank, "true" or "false" (any case).
std::optional<UpdateOffer> readUpdateOffer(std::string_view value);

// "<id>-<text>": the id (0 when it is not a number) and the text, which may
// itself hold "-". Nullopt without a "-".
std::optional<std::pair<int, std::string>> readAdminMessage(std::string_view value);

// "<end>-<description>", the end written with "/" so that the first "-" ends
// it. Nullopt without a "-".
std::optional<std::pair<std::string, std::string>> splitBan(std::string_view value);
// The whole days from `now` to the ban's `end` on the game's calendar (the month
// table, no leap years); 0 once less than a day is left. A span's borrow counts
// every month as 30 days, which before the end of a longer month goes below 0.
int banDaysLeft(const core_state::TwDateTime& end, const core_state::TwDateTime& now);

// A message text counts as English when it holds one of these vowels.
bool looksEnglish(std::string_view text);
// U+06CC (Persian yeh) as U+064A (Arabic yeh), as the shaping routine wants it.
std::string withArabicYeh(std::string text);

}  // namespace velmora::backend
