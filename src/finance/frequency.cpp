/*
 * Looks up periods per year and names by frequency index, turns a term and an annual percentage
 * into a period count and a period rate, and steps a schedule's working date by one period. Each
 * lookup goes through checked, so an index outside 0 to 6 acts as Monthly. advancePlanDate expects
 * a date whose dayOfYear already agrees with its day and month, and it ends in dateFromDayMonth or
 * dateFromDayOfYear so the derived fields agree again.
 */
#include "finance/frequency.h"

#include <cmath>

namespace finance {

namespace {

struct FrequencyInfo {
    int periodsPerYear;
    const char* shortName;
};

// Rows must stay in the order of the Frequency enum and kFrequencyNames, since all three are
// indexed by the same number.
constexpr FrequencyInfo kFrequencies[kFrequencyCount] = {
    {1, "Annual"},        {2, "Semi-Annual"}, {4, "Quarterly"}, {12, "Monthly"},
    {24, "Semi-Monthly"}, {26, "Bi-Weekly"},  {52, "Weekly"},
};

int checked(int frequency) {
    return isValidFrequency(frequency) ? frequency : FREQ_MONTHLY;
}

}  // namespace

bool isValidFrequency(int frequency) {
    return frequency >= 0 && frequency < kFrequencyCount;
}

int periodsPerYear(int frequency) {
    return kFrequencies[checked(frequency)].periodsPerYear;
}

const char* frequencyName(int frequency) {
    return kFrequencyNames[checked(frequency)];
}

const char* frequencyShortName(int frequency) {
    return kFrequencies[checked(frequency)].shortName;
}

PeriodCount periodCount(const Term& term, int periodsPerYear) {
    const double p = periodsPerYear;
    // In this order: months / 12 × P first, then years × P added.
    const double n = term.months / 12.0 * p + term.years * p;
    // NaN and negative terms give no periods; a count beyond 16 bits is held at the
    // largest one rather than left to an undefined conversion.
    if (!(n > 0.0)) return 0;
    if (n >= 65535.0) return 65535;
    return static_cast<PeriodCount>(std::trunc(n));
}

Rate periodRate(Percent rate, int periodsPerYear) {
    // A NaN rate fails the test and gives 0, like a zero or negative one.
    if (rate > 0.0) return rate / (100.0 * periodsPerYear);
    return 0.0;
}

void advancePlanDate(int frequency, PlanDate& date, PeriodCount k, int firstDay) {
    const int year = date.year;  // month lengths are those of the year before the step
    const int leap = isLeapYear(year) ? 1 : 0;
    auto days = [year](int m) { return daysInMonth(m, year); };
    int day = date.day;
    int month = date.month;

    const int f = checked(frequency);
    switch (f) {
        case FREQ_ANNUAL:
            date.year = static_cast<int16_t>(date.year + 1);
            break;
        case FREQ_SEMI_ANNUAL:
            month += 6;
            break;
        case FREQ_QUARTERLY:
            month += 3;
            break;
        case FREQ_MONTHLY:
            month += 1;
            break;
        case FREQ_SEMI_MONTHLY:
            // Example with firstDay 10: from January 25, month + 1 gives February 10; with
            // firstDay 20 the month is already the right one, so January 5 becomes January 20.
            if (k % 2 == 1) {
                // The first payment of a month's pair.
                if (firstDay <= 15) month += 1;
                day = firstDay < days(month) ? firstDay : days(month);
            } else if (firstDay == 1) {
                day = 15;
            } else if (firstDay == 14 && month == 2) {
                day = days(2);
            } else if (firstDay == 15) {
                day = days(month);
            } else if (firstDay == 16) {
                day = 1;
                month += 1;
            } else if (days(month) < firstDay) {
                // After a month too short for the first day the pair moves to the 15th.
                day = 15;
                month += 1;
            } else {
                // Example with firstDay 20 in January: 20 + 15 = 35 passes 31, so 35 − 30 gives
                // February 5; a firstDay of 31 gives 46 − 30, the 16th.
                day += 15;
                if (day > days(month)) {
                    if (day > 31) {
                        day -= 30;
                    } else {
                        day = 1;
                    }
                    month += 1;
                }
            }
            break;
        case FREQ_BI_WEEKLY:
        case FREQ_WEEKLY: {
            // Reads the stored dayOfYear, so the date must already be complete; day and month are
            // rebuilt from it below.
            int dayOfYear = date.dayOfYear + (f == FREQ_WEEKLY ? 7 : 14);
            // Example in a common year: day 360 + 14 = 374 passes 365, giving day 9 of the next
            // year.
            if (dayOfYear > 365 + leap) {
                dayOfYear -= 365 + leap;
                date.year = static_cast<int16_t>(date.year + 1);
            }
            date.dayOfYear = static_cast<int16_t>(dayOfYear);
            dateFromDayOfYear(date);
            return;
        }
    }

    // Example: Semi-Annual from August gives 14, so February of the next year; the day is kept as
    // it is.
    if (month > 12) {
        month -= 12;
        date.year = static_cast<int16_t>(date.year + 1);
    }
    date.day = static_cast<int16_t>(day);
    date.month = static_cast<int16_t>(month);
    dateFromDayMonth(date);
}

}  // namespace finance
