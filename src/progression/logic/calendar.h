#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::progression {

// A daily count stored as the day of the year, "-", and the count (45-2).
struct DailyCount {
    int day = 0;
    int count = 0;
};
std::optional<DailyCount> parseDailyCount(std::string_view text);
std::string dailyCountText(DailyCount count);

// Delays of the reminders, in seconds, from the hour and minute of leaving.
int beforeSleepDelay(int hour, int minute);
int cardBackDelay(int hour, int minute);
inline constexpr int kLongAbsenceDelay = 604800;

}  // namespace velmora::progression
