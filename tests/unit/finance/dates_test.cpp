// Calendar tables, the two date conversions, today's date and the short date text.
#include "finance/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/locale.h"

using namespace finance;

namespace {

// This helper builds a record from year, month and day and lets dateFromDayMonth fill in the day
// of the year and the abbreviation. The casts to int16_t let tests pass extreme values such as
// 32767 and 200.
PlanDate dayMonth(int year, int month, int day) {
    PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    dateFromDayMonth(d);
    return d;
}

// This helper works in the opposite direction: dateFromDayOfYear derives the month, day and
// abbreviation from the year and the day of the year.
PlanDate dayOfYear(int year, int doy) {
    PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.dayOfYear = static_cast<int16_t>(doy);
    dateFromDayOfYear(d);
    return d;
}

TEST(Calendar, LeapYearRules) {
    struct Case {
        int year;
        bool leap;
    };
    // The cases cover the century rule: 1900 and 2100 are not leap years, while 1600, 2000 and
    // 2400 are. Year 0 is divisible by 400, so it counts as leap.
    const Case cases[] = {{1988, true},  {1989, false}, {1900, false}, {2000, true},
                          {2100, false}, {2400, true},  {1600, true},  {2024, true},
                          {1992, true},  {1990, false}, {0, true},     {4, true}};
    for (const Case& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
}

TEST(Calendar, MonthLengthsAndAbbreviations) {
    // The table has a thirteenth entry of 31 days, which the day-of-year conversion runs into past
    // the year's end.
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
    const char* names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 13; ++m) {
        EXPECT_EQ(daysInMonth(m, 1989), common[m - 1]) << m;
        EXPECT_EQ(daysInMonth(m, 1988), m == 2 ? 29 : common[m - 1]) << m;
    }
    for (int m = 1; m <= 12; ++m) EXPECT_STREQ(kMonthAbbrev[m], names[m - 1]);
    // Index 0 and index 13 hold error texts, so out-of-range month numbers still find a string.
    EXPECT_STREQ(kMonthAbbrev[0], "err");
    EXPECT_STREQ(kMonthAbbrev[13], "error");
    EXPECT_EQ(daysInMonth(0, 1989), 31);  // outside the table: a defined length
    EXPECT_EQ(daysInMonth(99, 1989), 31);
}

TEST(DateFromDayMonth, DayOfYearAndAbbreviation) {
    struct Case {
        int year, month, day, doy;
        const char* abbrev;
    };
    // The day is counted as given and not clamped. For example, 1989-02-31 gives 31 + 31 = 62, and
    // 1988-03-01 gives 31 + 29 + 1 = 61.
    const Case cases[] = {
        {1989, 4, 15, 105, "APR"}, {1988, 12, 31, 366, "DEC"}, {1989, 12, 31, 365, "DEC"},
        {1989, 1, 1, 1, "JAN"},    {1988, 3, 1, 61, "MAR"},    {1989, 3, 1, 60, "MAR"},
        {2000, 2, 29, 60, "FEB"},  {1989, 2, 31, 62, "FEB"},  // a kept day past the month's end
    };
    for (const Case& c : cases) {
        const PlanDate d = dayMonth(c.year, c.month, c.day);
        EXPECT_EQ(d.dayOfYear, c.doy) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_STREQ(d.monthAbbrev, c.abbrev);
    }
}

TEST(DateFromDayOfYear, MonthAndDay) {
    struct Case {
        int year, doy, month, day;
        const char* abbrev;
    };
    // For 1989, which has 365 days, day 500 leaves 500 − 365 = 135 as the day of month 13.
    const Case cases[] = {
        {1989, 60, 3, 1, "MAR"},
        {1988, 60, 2, 29, "FEB"},
        {1989, 1, 1, 1, "JAN"},
        {1989, 365, 12, 31, "DEC"},
        {1988, 366, 12, 31, "DEC"},
        {1989, 105, 4, 15, "APR"},
        // Past the year's end the day runs on into the 13th entry ("error" cut to "err").
        {1989, 366, 13, 1, "err"},
        {1989, 396, 13, 31, "err"},
        // And stops there rather than reading past the table.
        {1989, 500, 13, 135, "err"},
    };
    for (const Case& c : cases) {
        const PlanDate d = dayOfYear(c.year, c.doy);
        EXPECT_EQ(d.month, c.month) << c.year << " day " << c.doy;
        EXPECT_EQ(d.day, c.day) << c.year << " day " << c.doy;
        EXPECT_STREQ(d.monthAbbrev, c.abbrev);
        // The record's abbreviation always ends after three characters.
        EXPECT_EQ(d.monthAbbrev[3], '\0');
    }
}

// Every day of a leap year and a common year goes to month and day and back. ASSERT stops at the
// first mismatch instead of reporting hundreds.
TEST(DateConversions, RoundTripEveryDayOfTwoYears) {
    for (int year : {1988, 1989}) {
        const int days = isLeapYear(year) ? 366 : 365;
        for (int doy = 1; doy <= days; ++doy) {
            const PlanDate a = dayOfYear(year, doy);
            const PlanDate b = dayMonth(year, a.month, a.day);
            ASSERT_EQ(b.dayOfYear, doy) << year;
            ASSERT_LE(a.day, daysInMonth(a.month, year));
        }
    }
}

TEST(DateConversions, DamagedRecordsStayWithinTheTables) {
    // Month numbers a damaged file could hold.
    for (int month : {0, -3, 14, 200, 32767}) {
        PlanDate d = dayMonth(1989, month, 10);
        // Negative and oversized months both give "err" rather than indexing outside kMonthAbbrev.
        EXPECT_STREQ(d.monthAbbrev, "err") << month;
    }
    // A negative day of the year stays in January as a negative day, with nothing clamped.
    PlanDate d = dayOfYear(1989, -5);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, -5);
}

// The date may change between the two clock readings, so a match with either one passes. The
// fields of tm count years from 1900 and count months and year days from 0, which is why the
// offsets are added.
TEST(TodayDate, IsTheLocalCalendarDate) {
    std::time_t before = std::time(nullptr);
    PlanDate d;
    todayDate(d);
    std::time_t after = std::time(nullptr);
    auto matches = [&](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return d.year == local.tm_year + 1900 && d.month == local.tm_mon + 1 &&
               d.day == local.tm_mday && d.dayOfYear == local.tm_yday + 1;
    };
    EXPECT_TRUE(matches(before) || matches(after));
    EXPECT_STREQ(d.monthAbbrev, kMonthAbbrev[d.month]);
}

class ShortDateTest : public ::testing::Test {
  protected:
    // These tests set the country settings directly, so the settings are cleared afterwards.
    void TearDown() override { platform::resetCountrySettings(); }
    static std::string text(const PlanDate& d) {
        char buffer[16];
        // The buffer is filled with '#' so that any byte written past the terminator can be
        // detected.
        std::memset(buffer, '#', sizeof buffer);
        shortDateText(d, buffer);
        // Ten characters and a NUL, nothing written beyond.
        EXPECT_EQ(buffer[kShortDateLength], '\0');
        for (size_t i = kShortDateLength + 1; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
        return buffer;
    }
};

TEST_F(ShortDateTest, EveryOrderAndSeparator) {
    struct Case {
        int order;
        char separator;
        int year, month, day;
        const char* text;
    };
    // The cases show that month and day are padded to two digits and the year to four, as in
    // "0999".
    const Case cases[] = {
        {0, '-', 1989, 4, 15, "04-15-1989"}, {1, '.', 1989, 4, 15, "15.04.1989"},
        {2, '-', 1989, 4, 15, "1989-04-15"}, {1, '-', 1989, 4, 15, "15-04-1989"},
        {0, '/', 1992, 3, 15, "03/15/1992"}, {2, '/', 2001, 1, 5, "2001/01/05"},
        {0, '-', 999, 1, 2, "01-02-0999"},   {1, '.', 2000, 12, 31, "31.12.2000"},
    };
    for (const Case& c : cases) {
        platform::setCountrySettings({c.order, c.separator});
        EXPECT_EQ(text(dayMonth(c.year, c.month, c.day)), c.text);
    }
}

TEST_F(ShortDateTest, DayPastTheMonthEndShowsTheLastDay) {
    platform::setCountrySettings({0, '-'});
    // The record keeps day 31, but the text shows the month's last day: 28, or 29 in leap 1988,
    // and 30 for April.
    EXPECT_EQ(text(dayMonth(1989, 2, 31)), "02-28-1989");
    EXPECT_EQ(text(dayMonth(1988, 2, 31)), "02-29-1988");
    EXPECT_EQ(text(dayMonth(1989, 4, 31)), "04-30-1989");
    platform::setCountrySettings({2, '-'});
    EXPECT_EQ(text(dayMonth(1989, 2, 29)), "1989-02-28");
}

TEST_F(ShortDateTest, OversizedNumbersAreCutAtTenCharacters) {
    platform::setCountrySettings({0, '-'});
    // Year 32767 would make eleven characters, so the text keeps ten and drops the year's last
    // digit.
    EXPECT_EQ(text(dayMonth(32767, 12, 31)), "12-31-3276");
    PlanDate odd;
    odd.day = -1;
    odd.month = 0;
    odd.year = -1;
    // Negative values and month 0 still give exactly kShortDateLength characters.
    EXPECT_EQ(text(odd).size(), kShortDateLength);
}

}  // namespace
