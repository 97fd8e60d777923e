#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core_state/date_time.h"

namespace velmora::progression {

// The device's local date and time of a moment, in whole seconds.
core_state::TwDateTime localTime(std::chrono::system_clock::time_point at);
// Day of the year from fixed month lengths (February always 28 days), 1 to 365.
int dayOfYear(const core_state::TwDateTime& date);
// year-month-day hour:minute:second, each part of two digits at least.
std::string toNewString(const core_state::TwDateTime& date);
std::optional<core_state::TwDateTime> parseDateTime(std::string_view text);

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
