/*
 * Fixes how dates are written, built, calculated with and read from text. The plain functions are
 * tested on literal values, while the parser tests share a fixture whose clock stands still. That
 * clock matters because the parser fills whatever it cannot read from the current time, so the
 * expected results mix parts of the text with parts of the fixture's date.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core_state/date_time_ops.h"
#include "core_state/date_time_parser.h"

namespace velmora::core_state {
namespace {

// Fills the fields as given, without the corrections of makeDateTime, so a test can also state a
// date such as month 14.
TwDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TwDateTime{y, mo, d, h, mi, s};
}

TEST(DateTimeTest, TextForms) {
    EXPECT_EQ(toNewString(at(2024, 3, 7, 9, 5, 0)), "2024-03-07 09:05:00");
    EXPECT_EQ(toNewString(at(2024, 12, 31, 23, 59, 59)), "2024-12-31 23:59:59");
    // Unlike toNewString, the time of day is not padded with zeros.
    EXPECT_EQ(timeOfDay(at(2024, 3, 7, 9, 5, 0)), "9:5:0");
}

TEST(DateTimeTest, ConstructorsSettleMonthsAndAfternoons) {
    // The 12-hour form adds 12 to hours below 12: 3 becomes 15, 11 becomes 23 and 0 becomes 12,
    // while 12 stays as it is.
    EXPECT_EQ(makeDateTime(2024, 1, 1, 3, 0, 0, TimeFormat::F12).hour, 15);
    EXPECT_EQ(makeDateTime(2024, 1, 1, 11, 0, 0, TimeFormat::F12).hour, 23);
    EXPECT_EQ(makeDateTime(2024, 1, 1, 12, 0, 0, TimeFormat::F12).hour, 12);
    EXPECT_EQ(makeDateTime(2024, 1, 1, 0, 0, 0, TimeFormat::F12).hour, 12);
    // 25 cannot be a month, so month and day change places.
    EXPECT_EQ(makeDateTime(2024, 25, 3, 0, 0, 0), at(2024, 3, 25));
    TwDateTime t;
    // Neither 13 nor 14 can be a month; they are swapped once and not checked again. "30Z" gives
    // its leading digits, 30. The result arrives through the last argument and the return value
    // only tells success.
    ASSERT_TRUE(makeDateTime("2024", "13", "14", "1", "2", "30Z", TimeFormat::F24, t));
    EXPECT_EQ(t, at(2024, 14, 13, 1, 2, 30));
    EXPECT_FALSE(makeDateTime("2024", "", "14", "1", "2", "3", TimeFormat::F24, t));
}

TEST(DateTimeTest, ArithmeticOnTheStudiosCalendar) {
    auto t = at(2024, 1, 1, 10, 59, 50);
    // 50 + 75 seconds make 125, which is two minutes and 5 seconds; the minutes then carry from 59
    // into the next hour.
    EXPECT_EQ(addSeconds(t, 75), at(2024, 1, 1, 11, 1, 5));
    t = at(2024, 1, 1, 20);
    // 20 + 30 = 50 hours, which is two days and 2 hours.
    EXPECT_EQ(addHours(t, 30), at(2024, 1, 3, 2));
    struct Case {
        TwDateTime from;
        int days;
        TwDateTime to;
    };
    for (Case c :
         {Case{at(2023, 2, 28), 1, at(2023, 3, 1)}, Case{at(2024, 2, 28), 1, at(2024, 3, 1)},
          Case{at(2023, 12, 31), 1, at(2024, 1, 1)}, Case{at(2024, 1, 10), 40, at(2024, 2, 19)},
          Case{at(2024, 1, 31), 31, at(2024, 2, 31)}}) {
        EXPECT_EQ(addDays(c.from, c.days), c.to);
    }
    t = at(2023, 11, 5);
    // 11 + 14 = 25 months, less two years of 12, leaves January 2025.
    EXPECT_EQ(addMonths(t, 14), at(2025, 1, 5));
    // 31 + 28 + 1 = 60: February has 28 days even in 2024, which is why 31 December below is day
    // 365.
    EXPECT_EQ(dayOfYear(at(2024, 3, 1)), 60);
    EXPECT_EQ(dayOfYear(at(2024, 12, 31)), 365);
    EXPECT_EQ(dayOfYear(at(2024, 1, 1)), 1);
    EXPECT_FALSE(biggerThan(at(2024, 1, 1), at(2024, 1, 1)));
    EXPECT_TRUE(biggerThan(at(2024, 1, 1), at(2023, 12, 31, 23, 59, 59)));
    EXPECT_EQ(daysBetween(at(2024, 3, 5), at(2024, 3, 1)), 4);
    // With the earlier date first the answer is 0, not a negative count; subtract below throws in
    // that situation.
    EXPECT_EQ(daysBetween(at(2024, 3, 1), at(2024, 3, 5)), 0);
    EXPECT_EQ(daysBetween(at(2025, 1, 1), at(2024, 12, 31)), 5);
    const auto span = subtract(at(2024, 3, 1), at(2024, 2, 28, 12));
    EXPECT_EQ(span, (TwTimeSpan{0, 0, 2, 12, 0, 0}));
    // Only whole days count, so the 12 hours are dropped.
    EXPECT_EQ(span.AsDays(), 2);
    EXPECT_THROW(subtract(at(2023, 1, 1), at(2024, 1, 1)), std::runtime_error);
}

class ParserTest : public ::testing::Test {
  protected:
    // The parser asks for this value through its lambda at each reading instead of storing a copy,
    // so a test that changes it also moves the fallback.
    TwDateTime now = at(2026, 5, 17, 8, 30, 45);
    TwTimeParser parser{[this] { return now; }, {"PM", "ب.ظ"}};
};

TEST_F(ParserTest, ReadsTheFormsItKnows) {
    struct Case {
        const char* text;
        TwDateTime read;
    };
    // Missing minutes and seconds come from the clock, 30 and 45. Slashed dates with the year last
    // are day first, so 3/7/2024 is 3 July. A 13 in the month's place is swapped with the day; in
    // 2024-13-14 that leaves 14 as month, so the clock's May replaces it.
    for (const Case& c : {
             Case{"2024-03-07 09:05:00", at(2024, 3, 7, 9, 5, 0)},
             Case{"2024-03-07 09:05:00 ", at(2024, 3, 7, 9, 5, 0)},
             Case{"07/03/2024 09:05:00", at(2024, 3, 7, 9, 5, 0)},
             Case{"3/7/2024 9:05:00", at(2024, 7, 3, 9, 5, 0)},
             Case{"24-03-07 10:00:00", at(7, 3, 24, 10, 0, 0)},
             Case{"2024/03/07 21:05", at(2024, 3, 7, 21, 5, 45)},
             Case{"2024-03-07 9", at(2024, 3, 7, 9, 30, 45)},
             Case{"2024-03-07 9:00:00 PM", at(2024, 3, 7, 21, 0, 0)},
             Case{"2024-03-07 12:00:00 PM", at(2024, 3, 7, 12, 0, 0)},
             Case{"2024-13-05 10:00:00", at(2024, 5, 13, 10, 0, 0)},
             Case{"2024-13-14 10:00:00", at(2024, 5, 13, 10, 0, 0)},
         }) {
        EXPECT_EQ(parser.Parse(c.text), c.read) << c.text;
    }
}

TEST_F(ParserTest, ACorrect31stStaysThe31st) {
    EXPECT_EQ(parser.Parse("2024-01-31 10:00:00"), at(2024, 1, 31, 10, 0, 0));
    EXPECT_EQ(parser.Parse("2024-01-30 10:00:00").day, 30);
    // Only a day no month has is today's day.
    EXPECT_EQ(parser.Parse("2024-01-45 10:00:00"), at(2024, 1, 17, 10, 0, 0));
}

TEST_F(ParserTest, WhatItCannotReadFallsBack) {
    const TwDateTime today = at(2026, 5, 17, 8, 30, 45);
    struct Case {
        const char* text;
        TwDateTime read;
    };
    // Fallback works piece by piece: 2024-xx-07 keeps its year and day and borrows May. A time
    // with four numbers, a doubled space or a time written before the date loses only the time,
    // which then comes from the clock. A date with no separate time gives the whole current
    // moment.
    for (const Case& c :
         {Case{"2024-03-07", today}, Case{"2024-03-07T09:05:00Z", today},
          Case{"09:05:00 2024-03-07", at(2024, 3, 7, 8, 30, 45)},
          Case{"10:00:00 2024-13-05", at(2024, 5, 13, 8, 30, 45)},
          Case{"2024.03.07 09:05:00", today}, Case{"2024/03 09:05:00", at(2026, 3, 17, 8, 30, 45)},
          Case{"2024-03-07 1:2:3:4", at(2024, 3, 7, 8, 30, 45)}, Case{"", today},
          Case{"2024-xx-07 09:05:00", at(2024, 5, 7, 8, 30, 45)},
          Case{"2024-03-07  09:05:00", at(2024, 3, 7, 8, 30, 45)}}) {
        EXPECT_EQ(parser.Parse(c.text), c.read) << '"' << c.text << '"';
    }
    // Parse returns a usable date either way; TryParse is how a caller learns that part of it was
    // filled in.
    EXPECT_FALSE(parser.TryParse("2024-03-07 1:2:3:4").Parsable);

    // Each reading tells its debug line whether the text was readable.
    std::vector<std::string> told;
    // This parser gets no afternoon marks, and its third argument receives one line for each
    // reading. The callback writes to the list by reference, so the list is declared first and
    // outlives the parser.
    const TwTimeParser telling{
        [this] { return now; }, {}, [&told](std::string_view line) { told.emplace_back(line); }};
    telling.Parse("2024-03-07 09:05:00");
    telling.Parse("2024-03-07");
    EXPECT_EQ(told, (std::vector<std::string>{"True", "False"}));
}

}  // namespace
}  // namespace velmora::core_state
