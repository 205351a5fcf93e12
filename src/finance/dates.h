// Calendar dates of schedules: the PlanDate record, the calendar tables, conversions
// between the day-of-month and day-of-year forms, today's date and the short numeric date
// text in the country's order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace finance {

// A calendar date with its derived parts. After every operation here dayOfYear and
// monthAbbrev agree with day, month and year. The day may be larger than its month's
// length (date stepping keeps the day of the first payment); texts then show the month's
// last day.
struct PlanDate {
    int16_t day = 0;           // 1 to 31
    int16_t month = 0;         // 1 to 12
    int16_t year = 0;          // full year, e.g. 1989
    int16_t dayOfYear = 0;     // 1 to 365, or 366 in a leap year
    char monthAbbrev[4] = {};  // "JAN" ... "DEC" and a NUL
};

// Divisible by 4 and not by 100, or divisible by 400.
bool isLeapYear(int year);

// Month lengths indexed 1 to 13 for a common [0] and a leap [1] year; entry 13 (31 days)
// stands for the January after December. Index 0 is unused (0).
inline constexpr int16_t kDaysInMonth[2][14] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31},
};

// Month abbreviations indexed by month; 0 is "err" and 13 "error".
inline constexpr const char* kMonthAbbrev[14] = {"err", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "error"};

// The length of a month (1 to 13) in a year; any other month counts as 31 days.
int daysInMonth(int month, int year);

// Sets monthAbbrev from month: the first three letters of its table entry and a NUL
// ("err" for a month outside 1 to 13).
void setMonthAbbrev(PlanDate& date);

// Day, month and year from the system clock (local calendar date), then dateFromDayMonth.
void todayDate(PlanDate& date);

// dayOfYear := day + the lengths of the months before month in the date's year;
// monthAbbrev from month.
void dateFromDayMonth(PlanDate& date);

// Month and day from dayOfYear: start at month 1 with day := dayOfYear and subtract month
// lengths while the day exceeds the current month's length. There is no upper bound
// within the table: a day of the year past the year's end runs on into entry 13; the
// stepping stops there.
void dateFromDayOfYear(PlanDate& date);

// Length of a short date text, without its terminating NUL.
inline constexpr size_t kShortDateLength = 10;

// The ten-character numeric date in the country's order and separator, two-digit day and
// month and four-digit year, zero-filled: 04-15-1989 (order 0), 15.04.1989 (order 1 with
// "."), 1989-04-15 (order 2). A day past its month's end shows the month's last day.
// Writes ten characters and a NUL into target (at least 11 characters); a date whose
// numbers have more digits than that is cut at ten characters.
void shortDateText(const PlanDate& date, char* target);

}  // namespace finance
