#pragma once

#include <chrono>
#include <string>

#include "core_state/date_time.h"

// The studio's calendar, on which stored dates and daily counters rely: every
// February has 28 days, a span counts 30-day months and 365-day years, and a
// record has no time zone. Several features read and write these records, so
// the arithmetic lives beside the record itself.
namespace velmora::core_state {

enum class TimeFormat { F24 = 0, F12 = 1 };

struct TwTimeSpan {
    int Years = 0;
    int Months = 0;
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    int AsDays() const { return Years * 365 + Months * 30 + Days; }
    int AsHours() const { return AsDays() * 24 + Hours; }
    int AsMinutes() const { return AsHours() * 60 + Minutes; }
    int AsSeconds() const { return AsMinutes() * 60 + Seconds; }
    bool operator==(const TwTimeSpan&) const = default;
};

// Days of each month, January first.
int monthDays(int month);

// A record from its parts: a month above 12 is exchanged with the day, and an
// afternoon hour of the 12-hour clock is moved onto the 24-hour one.
TwDateTime makeDateTime(int year, int month, int day, int hour, int minute, int second,
                        TimeFormat format = TimeFormat::F24);
// The same from decimal texts; a trailing "Z" of the second is dropped. False
// when a text is not a decimal number.
bool makeDateTime(const std::string& year, const std::string& month, const std::string& day,
                  const std::string& hour, const std::string& minute, std::string second,
                  TimeFormat format, TwDateTime& out);

// The device's local clock at `at`, to the second.
TwDateTime localDateTime(std::chrono::system_clock::time_point at);

std::string twoDigit(int value);
// "2024-03-07 09:05:00".
std::string toNewString(const TwDateTime& time);
// "9:5:0".
std::string timeOfDay(const TwDateTime& time);

TwDateTime& addSeconds(TwDateTime& time, int n);
TwDateTime& addMinutes(TwDateTime& time, int n);
TwDateTime& addHours(TwDateTime& time, int n);
TwDateTime& addDays(TwDateTime& time, int n);
TwDateTime& addMonths(TwDateTime& time, int n);
TwDateTime& addYears(TwDateTime& time, int n);

int dayOfYear(const TwDateTime& time);
// Strictly later, compared from the year down to the second.
bool biggerThan(const TwDateTime& time, const TwDateTime& other);
// Days from `from` to `time` on the studio's calendar; 0 when `from` is later.
int daysBetween(const TwDateTime& time, const TwDateTime& from);
// `time` minus `other`, with borrows; throws std::runtime_error("The DateTime is
// Minus!") when `other` is the later one.
TwTimeSpan subtract(const TwDateTime& time, const TwDateTime& other);

}  // namespace velmora::core_state
