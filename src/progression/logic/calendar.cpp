/*
 * Converts daily counts to and from their stored text, and works out how many seconds remain until
 * the next occurrence of a fixed clock time.
 */
#include "progression/logic/calendar.h"

#include "progression/logic/id_list.h"

namespace velmora::progression {

std::optional<DailyCount> parseDailyCount(std::string_view text) {
    // The first dash splits the text, so one that starts with "-" has an empty day and is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto day = parseInt(text.substr(0, dash));
    const auto count = parseInt(text.substr(dash + 1));
    if (!day || !count) return std::nullopt;
    return DailyCount{*day, *count};
}

std::string dailyCountText(DailyCount count) {
    return std::to_string(count.day) + "-" + std::to_string(count.count);
}

int beforeSleepDelay(int hour, int minute) {
    // The minutes part finishes the current hour, so the target is 22:00: 20:15 gives 3600 + 2700
    // = 6300 seconds.
    if (hour <= 21) return (21 - hour) * 3600 + (60 - minute) * 60;
    return (23 - hour) * 3600 + (60 - minute) * 60 + 79200;
}

int cardBackDelay(int hour, int minute) {
    if (hour <= 13) return (13 - hour) * 3600 + (60 - minute) * 60;
    if (hour == 14 && minute <= 30) return (30 - minute) * 60;
    // From 14:31 on: 14:00 tomorrow.
    return (23 - hour) * 3600 + (60 - minute) * 60 + 50400;
}

}  // namespace velmora::progression
