// Frequencies and their names, the term and rate conversions, the program-wide
// selections and the stepping of a table's working date.
#include "finance/frequency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace finance;

namespace {

TEST(Frequency, PeriodsPerYearAndNames) {
    struct Case {
        int frequency;
        int periods;
        const char* name;
        const char* shortName;
    };
    const Case cases[] = {
        {FREQ_ANNUAL, 1, "Annual       ", "Annual"},
        {FREQ_SEMI_ANNUAL, 2, "Semi-Annual  ", "Semi-Annual"},
        {FREQ_QUARTERLY, 4, "Quarterly    ", "Quarterly"},
        {FREQ_MONTHLY, 12, "Monthly      ", "Monthly"},
        {FREQ_SEMI_MONTHLY, 24, "Semi-Monthly ", "Semi-Monthly"},
        {FREQ_BI_WEEKLY, 26, "Bi-Weekly    ", "Bi-Weekly"},
        {FREQ_WEEKLY, 52, "Weekly       ", "Weekly"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(periodsPerYear(c.frequency), c.periods) << c.frequency;
        EXPECT_STREQ(frequencyName(c.frequency), c.name);
        EXPECT_STREQ(frequencyShortName(c.frequency), c.shortName);
        EXPECT_TRUE(isValidFrequency(c.frequency));
    }
}

TEST(Frequency, DamagedIndexCountsAsMonthly) {
    for (int bad : {-1, 7, 1000}) {
        EXPECT_FALSE(isValidFrequency(bad));
        EXPECT_EQ(periodsPerYear(bad), 12);
        EXPECT_STREQ(frequencyName(bad), "Monthly      ");
    }
}

// The entries of a pick list up to its "*" end marker.
TEST(PeriodCount, TermsBecomeTruncatedCounts) {
    struct Case {
        double years, months;
        int frequency;
        PeriodCount n;
    };
    const Case cases[] = {
        {4, 0, FREQ_MONTHLY, 48},      {3, 0, FREQ_MONTHLY, 36},  {0, 3, FREQ_MONTHLY, 3},
        {25, 0, FREQ_MONTHLY, 300},    {0, 6, FREQ_ANNUAL, 0},    {1, 6, FREQ_BI_WEEKLY, 39},
        {0, 7, FREQ_SEMI_MONTHLY, 14}, {10, 0, FREQ_WEEKLY, 520}, {0, 11, FREQ_QUARTERLY, 3},
        {99, 99, FREQ_WEEKLY, 5577},   {0, 0, FREQ_MONTHLY, 0},   {2, 5, FREQ_SEMI_ANNUAL, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(periodCount({c.years, c.months}, periodsPerYear(c.frequency)), c.n)
            << c.years << "y " << c.months << "m freq " << c.frequency;
}

TEST(PeriodCount, MatchesTheWholeNumberFormulaForEveryFormTerm) {
    // Years and months of two digits each, every frequency: the real computation never
    // loses a period to floating-point error.
    for (int f = 0; f < kFrequencyCount; ++f) {
        const int p = periodsPerYear(f);
        for (int y = 0; y < 100; ++y)
            for (int m = 0; m < 100; ++m)
                ASSERT_EQ(periodCount({double(y), double(m)}, p), (p * (12 * y + m)) / 12)
                    << y << "y " << m << "m P=" << p;
    }
}

TEST(PeriodCount, OutOfRangeTermsAreHeldWithinSixteenBits) {
    EXPECT_EQ(periodCount({2000, 0}, 52), 65535);
    EXPECT_EQ(periodCount({1e300, 0}, 52), 65535);
    EXPECT_EQ(periodCount({std::numeric_limits<double>::infinity(), 0}, 12), 65535);
    EXPECT_EQ(periodCount({std::numeric_limits<double>::quiet_NaN(), 0}, 12), 0);
    EXPECT_EQ(periodCount({-3, 0}, 12), 0);
    EXPECT_EQ(periodCount({1260, 2}, 52), 65528);  // still below the limit
}

TEST(PeriodRate, NominalRateDividedByThePeriods) {
    EXPECT_DOUBLE_EQ(periodRate(10.5, 12), 0.00875);
    EXPECT_DOUBLE_EQ(periodRate(8, 4), 0.02);
    EXPECT_DOUBLE_EQ(periodRate(26, 52), 0.005);
    EXPECT_EQ(periodRate(0, 12), 0.0);
    EXPECT_EQ(periodRate(-5, 12), 0.0);
    EXPECT_EQ(periodRate(std::numeric_limits<double>::quiet_NaN(), 12), 0.0);
}

// ---- Date stepping ------------------------------------------------------------------

PlanDate makeDate(int year, int month, int day) {
    PlanDate d;
    d.year = static_cast<int16_t>(year);
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    dateFromDayMonth(d);
    return d;
}

struct Ymd {
    int year, month, day;
};

// Steps from a first date with k = 2, 3, ... and checks every date reached, its derived
// day of the year and abbreviation included.
void expectSequence(int frequency, Ymd first, const std::vector<Ymd>& expected) {
    PlanDate d = makeDate(first.year, first.month, first.day);
    PeriodCount k = 2;
    for (const Ymd& e : expected) {
        advancePlanDate(frequency, d, k, first.day);
        SCOPED_TRACE("payment " + std::to_string(k));
        EXPECT_EQ(d.year, e.year);
        EXPECT_EQ(d.month, e.month);
        EXPECT_EQ(d.day, e.day);
        const PlanDate fresh = makeDate(e.year, e.month, e.day);
        EXPECT_EQ(d.dayOfYear, fresh.dayOfYear);
        EXPECT_STREQ(d.monthAbbrev, fresh.monthAbbrev);
        ++k;
    }
}

TEST(AdvancePlanDate, MonthlyKeepsTheDayOfTheFirstPayment) {
    // February 31 and April 31 stay in the record; labels show the month's last day.
    expectSequence(FREQ_MONTHLY, {1989, 1, 31},
                   {{1989, 2, 31}, {1989, 3, 31}, {1989, 4, 31}, {1989, 5, 31}});
    expectSequence(FREQ_MONTHLY, {1989, 11, 30}, {{1989, 12, 30}, {1990, 1, 30}, {1990, 2, 30}});
    PlanDate feb = makeDate(1989, 1, 31);
    advancePlanDate(FREQ_MONTHLY, feb, 2, 31);
    EXPECT_EQ(feb.dayOfYear, 31 + 31);
    EXPECT_STREQ(feb.monthAbbrev, "FEB");
}

TEST(AdvancePlanDate, QuarterlySemiAnnualAndAnnual) {
    expectSequence(FREQ_QUARTERLY, {1989, 11, 15}, {{1990, 2, 15}, {1990, 5, 15}});
    expectSequence(FREQ_SEMI_ANNUAL, {1989, 9, 30}, {{1990, 3, 30}, {1990, 9, 30}});
    // February 29 stays 29 in every later year's record.
    expectSequence(FREQ_ANNUAL, {1988, 2, 29},
                   {{1989, 2, 29}, {1990, 2, 29}, {1991, 2, 29}, {1992, 2, 29}});
}

TEST(AdvancePlanDate, SemiMonthlyPairs) {
    struct Case {
        Ymd first;
        std::vector<Ymd> dates;
    };
    const Case cases[] = {
        // 1st and 15th.
        {{1989, 1, 1}, {{1989, 1, 15}, {1989, 2, 1}, {1989, 2, 15}, {1989, 3, 1}}},
        // 15th and the month's last day.
        {{1989, 1, 15},
         {{1989, 1, 31}, {1989, 2, 15}, {1989, 2, 28}, {1989, 3, 15}, {1989, 3, 31}}},
        {{1988, 2, 15}, {{1988, 2, 29}, {1988, 3, 15}, {1988, 3, 31}, {1988, 4, 15}}},
        // 20th and the 5th of the next month, across the year end.
        {{1989, 12, 20}, {{1990, 1, 5}, {1990, 1, 20}, {1990, 2, 5}, {1990, 2, 20}}},
        // 31st (or the last day) and the 16th, but the 15th after a shorter month.
        {{1989, 1, 31},
         {{1989, 2, 16},
          {1989, 2, 28},
          {1989, 3, 15},
          {1989, 3, 31},
          {1989, 4, 16},
          {1989, 4, 30},
          {1989, 5, 15}}},
        // 10th and 25th.
        {{1989, 1, 10}, {{1989, 1, 25}, {1989, 2, 10}, {1989, 2, 25}}},
        // 14th and 29th, but the last day in February.
        {{1989, 1, 14},
         {{1989, 1, 29}, {1989, 2, 14}, {1989, 2, 28}, {1989, 3, 14}, {1989, 3, 29}}},
        {{1988, 2, 14}, {{1988, 2, 29}, {1988, 3, 14}, {1988, 3, 29}}},
        // 16th and the 1st of the next month.
        {{1989, 11, 16}, {{1989, 12, 1}, {1989, 12, 16}, {1990, 1, 1}, {1990, 1, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first day " + std::to_string(c.first.day) + "/" +
                     std::to_string(c.first.month));
        expectSequence(FREQ_SEMI_MONTHLY, c.first, c.dates);
    }
}

TEST(AdvancePlanDate, SemiMonthlyFirstOfPairForDepositTables) {
    // Deposit tables step for k = 1 too: an odd k is the first payment of a pair, so a
    // first day of 1 moves on a month while a first day of 20 stays in its month.
    PlanDate d = makeDate(1989, 3, 1);
    advancePlanDate(FREQ_SEMI_MONTHLY, d, 1, 1);
    EXPECT_EQ(d.month, 4);
    EXPECT_EQ(d.day, 1);
    d = makeDate(1989, 3, 20);
    advancePlanDate(FREQ_SEMI_MONTHLY, d, 1, 20);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 20);
}

TEST(AdvancePlanDate, WeeklyAndBiWeeklyCrossTheYearEnd) {
    // 362 + 7 = 369 − 365 = 4.
    expectSequence(FREQ_WEEKLY, {1989, 12, 28}, {{1990, 1, 4}, {1990, 1, 11}});
    // 360 + 14 = 374 − 366 = 8 in the leap year.
    expectSequence(FREQ_BI_WEEKLY, {1988, 12, 25}, {{1989, 1, 8}, {1989, 1, 22}});
    // Day 366 exists only in a leap year.
    expectSequence(FREQ_BI_WEEKLY, {1988, 12, 17}, {{1988, 12, 31}, {1989, 1, 14}});
    expectSequence(FREQ_WEEKLY, {1989, 12, 24}, {{1989, 12, 31}, {1990, 1, 7}});
    expectSequence(FREQ_WEEKLY, {1988, 2, 22}, {{1988, 2, 29}, {1988, 3, 7}});
}

TEST(AdvancePlanDate, WeeklyYearOfFiftyTwoSteps) {
    PlanDate d = makeDate(1989, 1, 1);
    for (PeriodCount k = 2; k <= 53; ++k) advancePlanDate(FREQ_WEEKLY, d, k, 1);
    EXPECT_EQ(d.year, 1989);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.dayOfYear, 365);
    advancePlanDate(FREQ_WEEKLY, d, 54, 1);
    EXPECT_EQ(d.year, 1990);
    EXPECT_EQ(d.dayOfYear, 7);
    EXPECT_STREQ(d.monthAbbrev, "JAN");
}

TEST(AdvancePlanDate, StepsByTheGivenFrequency) {
    PlanDate d = makeDate(1989, 4, 15);
    advancePlanDate(FREQ_QUARTERLY, d, 2, 15);
    EXPECT_EQ(d.month, 7);
    advancePlanDate(FREQ_WEEKLY, d, 3, 15);
    EXPECT_EQ(d.month, 7);
    EXPECT_EQ(d.day, 22);
    advancePlanDate(FREQ_ANNUAL, d, 4, 15);
    EXPECT_EQ(d.year, 1990);
}

TEST(AdvancePlanDate, LongRunsStayConsistent) {
    // A long schedule in each frequency keeps the record's derived parts in agreement
    // with its day, month and year, and days within the month (or the kept first day).
    for (int f = 0; f < kFrequencyCount; ++f) {
        for (int firstDay : {1, 14, 15, 16, 28, 29, 30, 31}) {
            PlanDate d = makeDate(1987, 1, firstDay);
            for (PeriodCount k = 2; k < 1200; ++k) {
                advancePlanDate(f, d, k, firstDay);
                ASSERT_GE(d.month, 1);
                ASSERT_LE(d.month, 12);
                ASSERT_GE(d.day, 1);
                ASSERT_LE(d.day, 31);
                const PlanDate fresh = makeDate(d.year, d.month, d.day);
                ASSERT_EQ(d.dayOfYear, fresh.dayOfYear) << f << " " << firstDay << " " << k;
                ASSERT_STREQ(d.monthAbbrev, fresh.monthAbbrev);
            }
        }
    }
}

}  // namespace
