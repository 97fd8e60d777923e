/*
 * Keeps dates as six plain integers and does the studio's arithmetic on them. Adding seconds,
 * minutes or hours carries upward through addDays and addMonths to the year, changing the caller's
 * record and returning it. Records made from parts or texts pass through settle first, while those
 * from the local clock are filled in directly.
 */
#include "core_state/date_time_ops.h"

#include <array>
#include <charconv>
#include <ctime>
#include <stdexcept>

namespace velmora::core_state {

namespace {
constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// from_chars takes no leading plus, so it is stepped over here. The whole text must be used up:
// "+7" reads as 7, while "7a" and an empty text fail.
bool readInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, fault] = std::from_chars(first, last, out);
    return fault == std::errc{} && end == last && first != last;
}

void settle(TwDateTime& time, TimeFormat format) {
    // Month 25 with day 3 becomes month 3, day 25; month 4 with day 5 is kept as given.
    if (time.month > 12) std::swap(time.month, time.day);
    // 9 becomes 21, but 12 stays, as 24 would pass 23.
    if (format == TimeFormat::F12 && time.hour + 12 <= 23) time.hour += 12;
}

// Adds `n` to a field that counts up to `base`, and returns what passes on to
// the next larger field.
int addWithCarry(int& field, int n, int base) {
    // With the field in range the sum stays below twice the base, so one subtraction is enough: 50
    // plus 75 in base 60 gives 65, then 5, and returns 1 + 1 = 2.
    field += n % base;
    int carry = 0;
    if (field >= base) {
        field -= base;
        carry = 1;
    }
    return n / base + carry;
}
}  // namespace

int monthDays(int month) {
    // A month outside 1 to 12 (only a record that was never settled holds one)
    // counts as the month it names modulo the year.
    const int index = ((month - 1) % 12 + 12) % 12;
    // Adding 12 before the second remainder keeps the index from going negative: month 0 reads
    // December, month 13 January.
    return kMonthDays[static_cast<std::size_t>(index)];
}

TwDateTime makeDateTime(int year, int month, int day, int hour, int minute, int second,
                        TimeFormat format) {
    TwDateTime time{year, month, day, hour, minute, second};
    settle(time, format);
    return time;
}

bool makeDateTime(const std::string& year, const std::string& month, const std::string& day,
                  const std::string& hour, const std::string& minute, std::string second,
                  TimeFormat format, TwDateTime& out) {
    if (!second.empty() && (second.back() == 'Z' || second.back() == 'z')) second.pop_back();
    // readInt can write a number before it refuses the text, so parsing fills a local record and
    // `out` changes only on success.
    TwDateTime time;
    if (!readInt(year, time.year) || !readInt(month, time.month) || !readInt(day, time.day) ||
        !readInt(hour, time.hour) || !readInt(minute, time.minute) ||
        !readInt(second, time.second)) {
        return false;
    }
    settle(time, format);
    out = time;
    return true;
}

TwDateTime localDateTime(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // std::tm counts years from 1900 and months from 0.
    return TwDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                      parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string twoDigit(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string toNewString(const TwDateTime& t) {
    return twoDigit(t.year) + "-" + twoDigit(t.month) + "-" + twoDigit(t.day) + " " +
           twoDigit(t.hour) + ":" + twoDigit(t.minute) + ":" + twoDigit(t.second);
}

std::string timeOfDay(const TwDateTime& t) {
    return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

// 23:59:50 plus 20 seconds becomes 00:00:10, with a carry of 1 through minute and hour into
// addDays.
TwDateTime& addSeconds(TwDateTime& t, int n) {
    return addMinutes(t, addWithCarry(t.second, n, 60));
}

TwDateTime& addMinutes(TwDateTime& t, int n) {
    return addHours(t, addWithCarry(t.minute, n, 60));
}

TwDateTime& addHours(TwDateTime& t, int n) {
    return addDays(t, addWithCarry(t.hour, n, 24));
}

TwDateTime& addDays(TwDateTime& t, int n) {
    // The whole amount is cut into months of the starting month's length.
    const int cap = monthDays(t.month);
    int months = n / cap;
    t.day += n % cap;
    // Days count from 1, so a day equal to the cap still fits. 15 January plus 60 gives one month
    // and day 44, then a second month and day 13: 13 March.
    if (t.day > cap) {
        t.day -= cap;
        ++months;
    }
    return addMonths(t, months);
}

TwDateTime& addMonths(TwDateTime& t, int n) {
    // November plus 14 gives m = 13, which is January, and the year rises by 1 + 1.
    const int m = t.month + n % 12;
    t.year += n / 12 + (m > 12 ? 1 : 0);
    t.month = m > 12 ? m - 12 : m;
    return t;
}

TwDateTime& addYears(TwDateTime& t, int n) {
    t.year += n;
    return t;
}

int dayOfYear(const TwDateTime& t) {
    int day = t.day;
    // 1 March is 1 + 31 + 28 = 60.
    for (int month = 1; month < t.month && month <= 12; ++month) day += monthDays(month);
    return day;
}

bool biggerThan(const TwDateTime& a, const TwDateTime& b) {
    // Arrays compare at the first differing element, so the largest unit must stand first.
    const std::array<int, 6> left{a.year, a.month, a.day, a.hour, a.minute, a.second};
    const std::array<int, 6> right{b.year, b.month, b.day, b.hour, b.minute, b.second};
    return left > right;
}

int daysBetween(const TwDateTime& t, const TwDateTime& from) {
    if (t.year < from.year) return 0;
    if (t.year == from.year &&
        (t.month < from.month || (t.month == from.month && t.day < from.day))) {
        return 0;
    }
    // The time of day plays no part. 1 March to 5 April counts 30 + 4 = 34.
    return (t.year - from.year) * 365 + (t.month - from.month) * 30 + (t.day - from.day);
}

TwTimeSpan subtract(const TwDateTime& a, const TwDateTime& b) {
    // Borrows are decided on the raw differences, before the corrections below. 10:00:05 minus
    // 9:59:50 gives s = -45, m = -60 and h = 0, hence 15 seconds.
    const int s = a.second - b.second;
    const int m = a.minute - b.minute - (s < 0 ? 1 : 0);
    const int h = a.hour - b.hour - (m < 0 ? 1 : 0);
    const int d = a.day - b.day - (h < 0 ? 1 : 0);
    const int mo = a.month - b.month - (d < 0 ? 1 : 0);
    const int y = a.year - b.year - (mo < 0 ? 1 : 0);
    // A year still negative after all borrows means that b is the later one.
    if (y < 0) throw std::runtime_error("The DateTime is Minus!");
    return TwTimeSpan{y,
                      mo < 0 ? mo + 12 : mo,
                      d < 0 ? d + 30 : d,
                      h < 0 ? h + 24 : h,
                      m < 0 ? m + 60 : m,
                      s < 0 ? s + 60 : s};
}

}  // namespace velmora::core_state
