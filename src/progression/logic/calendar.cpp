#include "progression/logic/calendar.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "progression/logic/id_list.h"

namespace velmora::progression {

core_state::TwDateTime localTime(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

int dayOfYear(const core_state::TwDateTime& date) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = date.day;
    for (int month = 1; month < date.month && month <= 12; ++month)
        day += kDays[static_cast<std::size_t>(month - 1)];
    return day;
}

std::string toNewString(const core_state::TwDateTime& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, date.hour, date.minute, date.second);
    return text;
}

std::optional<core_state::TwDateTime> parseDateTime(std::string_view text) {
    // year-month-day hour:minute:second
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    auto split3 = [](std::string_view part, char separator) -> std::optional<std::array<int, 3>> {
        std::array<int, 3> values{};
        for (int i = 0; i < 3; ++i) {
            const std::size_t end = i < 2 ? part.find(separator) : part.size();
            if (end == std::string_view::npos) return std::nullopt;
            const auto value = parseInt(part.substr(0, end));
            if (!value || *value < 0) return std::nullopt;
            values[static_cast<std::size_t>(i)] = *value;
            part.remove_prefix(i < 2 ? end + 1 : end);
        }
        return values;
    };
    const auto date = split3(text.substr(0, space), '-');
    const auto time = split3(text.substr(space + 1), ':');
    if (!date || !time) return std::nullopt;
    const auto& [year, month, day] = *date;
    const auto& [hour, minute, second] = *time;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    return core_state::TwDateTime{year, month, day, hour, minute, second};
}

std::optional<DailyCount> parseDailyCount(std::string_view text) {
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
