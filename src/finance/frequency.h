// Payment and compounding frequencies: periods per year and names;
// the conversion of a term and an annual rate into periods and a period rate; the
// stepping of a table's working date by one period; and the two program-wide frequency
// selections (the table frequency and the shared compounding selection).
#pragma once

#include "finance/dates.h"
#include "finance/kernel.h"

namespace finance {

// A frequency index; the entry number chosen in either pick list is this index.
enum Frequency : int {
    FREQ_ANNUAL = 0,
    FREQ_SEMI_ANNUAL = 1,
    FREQ_QUARTERLY = 2,
    FREQ_MONTHLY = 3,
    FREQ_SEMI_MONTHLY = 4,
    FREQ_BI_WEEKLY = 5,
    FREQ_WEEKLY = 6,
};
inline constexpr int kFrequencyCount = 7;

// The 13-character frequency names that results show and the "[SELECT]" pick list lists,
// indexed by Frequency.
inline constexpr const char* kFrequencyNames[kFrequencyCount] = {
    "Annual       ", "Semi-Annual  ", "Quarterly    ", "Monthly      ",
    "Semi-Monthly ", "Bi-Weekly    ", "Weekly       ",
};

// True for an index 0 to 6.
bool isValidFrequency(int frequency);

// Periods per year P: 1, 2, 4, 12, 24, 26, 52. An index outside 0 to 6 (only a damaged
// file could hold one) counts as Monthly.
int periodsPerYear(int frequency);

// The 13-character name of the "[SELECT]" list, e.g. "Semi-Monthly " or "Monthly      ".
const char* frequencyName(int frequency);
// The name without padding, e.g. "Semi-Monthly".
const char* frequencyShortName(int frequency);

// A term of whole years and further months (reals with no decimals on the forms; the
// months count months for every frequency, the weekly ones included).
struct Term {
    double years = 0.0;
    double months = 0.0;
};

// n = trunc(m / 12 × P + y × P), computed in reals and truncated: a term that is not a
// whole number of periods is shortened (7 months Semi-Monthly gives 14, 6 months Annual
// 0). A result below 0 or NaN gives 0; one above 65535 gives 65535.
PeriodCount periodCount(const Term& term, int periodsPerYear);

// rate / (100 × P) when rate > 0, else 0: the annual percentage is nominal, divided by P.
Rate periodRate(Percent rate, int periodsPerYear);

// Moves a table's working date by one period of the given frequency, to the date of
// payment (or deposit) number k. firstDay is the day of month of the table's first date.
// Expects to be called once per period in order, each time on the date the previous
// call produced.
//  - Annual: year + 1; Semi-Annual: month + 6; Quarterly: month + 3; Monthly: month + 1.
//  - Semi-Monthly, k odd (first payment of a month's pair): month + 1 if firstDay ≤ 15;
//    day := firstDay, or the resulting month's length when that is shorter.
//  - Semi-Monthly, k even (second of the pair), by firstDay: 1 → the 15th; 14 in
//    February → February's last day; 15 → the month's last day; 16 → the 1st of the next
//    month; otherwise, if the month is shorter than firstDay, the 15th of the next month,
//    else day + 15, and past the month's end: day − 30 of the next month when above 31,
//    else the 1st of the next month.
//  - Bi-Weekly: day of year + 14; Weekly: day of year + 7.
// Month lengths are those of the year before the step (month 13 has 31 days). Then a
// month past 12 moves into the next year and dateFromDayMonth completes the date; the day
// is not clamped to the new month (a day 31 comes back in 31-day months). For the weekly
// frequencies a day of year past 365 (366) moves into the next year, then
// dateFromDayOfYear.
// Resulting semi-monthly pairs: 1st/15th, 10th/25th, 14th/29th (14th/last in February),
// 15th/last, 16th/1st of the next month, 20th/5th of the next month, 31st (or last)/16th
// of the next month, but the 15th after a month shorter than 31 days.
void advancePlanDate(int frequency, PlanDate& date, PeriodCount k, int firstDay);

}  // namespace finance
