// The compute steps of the three withdrawal calculators: their results and where they
// stand on the screen, the periods and rates they derive, and the inputs they reject.
#include <gtest/gtest.h>

#include <string>

#include "calc/schedule.h"
#include "calc/withdraw_fixture.h"
#include "finance/frequency.h"

namespace {

using finance::FREQ_ANNUAL;
using finance::FREQ_BI_WEEKLY;
using finance::FREQ_MONTHLY;
using finance::FREQ_QUARTERLY;
using finance::FREQ_WEEKLY;

enum Which { PRESENT_VALUE, GRADED, PLANNER };
const char* const kNames[] = {"present value", "graded", "planner"};

class WithdrawCompute : public calctest::WithdrawTest {
  protected:
    // The inputs of a calculator: the amount is the withdrawal (the starting amount for
    // the planner); the inflation rate is used by the graded calculator only.
    struct Inputs {
        double years, months, rate, amount;
        int frequency;
        double inflation = 0;
    };
    static int compute(Which which, const Inputs& in) {
        switch (which) {
            case PRESENT_VALUE:
                setPlan(in.years, in.months, in.rate, in.amount, in.frequency);
                return withdrawals().compute();
            case GRADED:
                setGraded(in.years, in.months, in.rate, in.inflation, in.amount, in.frequency);
                return gradedWithdrawals().compute();
            case PLANNER:
                setPlanner(in.years, in.months, in.rate, in.amount, in.frequency);
                return withdrawalPlanner().compute();
        }
        return -2;
    }
    static const calc::Computation& terms(Which which) {
        switch (which) {
            case PRESENT_VALUE:
                return states().withdrawals.last;
            case GRADED:
                return states().gradedWithdrawals.last;
            case PLANNER:
                break;
        }
        return states().withdrawalPlanner.last;
    }
    // A result line as it stands from column 3: the label, then the amount ending in
    // column label length + money width + 2.
    static std::string resultLine(const std::string& label, double amount) {
        const std::string text = report::moneyText(amount);
        const size_t end = label.size() + static_cast<size_t>(report::moneyWidth(amount)) + 2;
        return label + std::string(end + 1 - 3 - label.size() - text.size(), ' ') + text;
    }
};

TEST_F(WithdrawCompute, PresentValueAndTotalOfWithdrawals) {
    struct Case {
        Inputs in;
        double presentValue, total;
        int n;
    } cases[] = {
        {{20, 0, 8, 500, FREQ_MONTHLY}, 59777.15, 120000, 240},
        {{1, 0, 0, 100, FREQ_MONTHLY}, 1200, 1200, 12},           // no interest: N × W
        {{1, 6, 6, 250, FREQ_BI_WEEKLY}, 9313.86, 9750, 39},      // 18 months in 2 weeks
        {{0, 6, 8, 500, FREQ_ANNUAL}, 0, 0, 0},                   // no withdrawal at all
        {{10, 0, 99, 1000, FREQ_QUARTERLY}, 4039.82, 40000, 40},  // 99 % itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ASSERT_EQ(compute(PRESENT_VALUE, c.in), 0);
        const calc::Computation& s = states().withdrawals.last;
        EXPECT_EQ(s.periods.n, c.n);
        EXPECT_EQ(s[calc::FIG_PRESENT_VALUE], finance::roundToCents(c.presentValue));
        EXPECT_NEAR(s[calc::FIG_PRESENT_VALUE], c.presentValue, 1e-9);
        EXPECT_EQ(s[calc::FIG_PAYMENT], c.in.amount);
        const std::string pv = resultLine("Present Value is : ", c.presentValue);
        const std::string total = resultLine("Total withdrawals: ", c.total);
        EXPECT_EQ(row(5, 3, static_cast<int>(pv.size())), pv);
        EXPECT_EQ(row(6, 3, static_cast<int>(total.size())), total);
        EXPECT_EQ(calc::frequencyChoice().tableFrequency, c.in.frequency);
    }
    // Colours: the label in Output Text, the blanks and the amount in Output Values.
    ASSERT_EQ(compute(PRESENT_VALUE, {20, 0, 8, 500, FREQ_MONTHLY}), 0);
    EXPECT_EQ(row(5, 3, 31), "Present Value is :   $59,777.15");
    EXPECT_EQ(row(6, 3, 32), "Total withdrawals:   $120,000.00");
    EXPECT_EQ(attr(5, 3), config::color(config::CLR_OUTPUT_TEXT));
    EXPECT_EQ(attr(5, 22), config::color(config::CLR_OUTPUT_VALUES));
    EXPECT_EQ(attr(5, 33), config::color(config::CLR_OUTPUT_VALUES));
    EXPECT_EQ(trim(row(12, 1, 78)), "");  // the busy notice is gone
}

TEST_F(WithdrawCompute, GradedPresentValueStandsOnRowSix) {
    struct Case {
        Inputs in;
        double presentValue;
    } cases[] = {
        {{25, 0, 8, 650, FREQ_MONTHLY, 5}, 132094.04},
        {{20, 0, 8, 500, FREQ_MONTHLY, 0}, 59777.15},  // no grading: the level present value
        // A short last year: 12 withdrawals of 100, then 6 of 110.
        {{1, 6, 12, 100, FREQ_MONTHLY, 10}, 1691.26},
        {{0, 6, 8, 500, FREQ_ANNUAL, 5}, 0},
        {{2, 0, 8, 1000, FREQ_ANNUAL, 150}, 1000 / 1.08 + 2500 / (1.08 * 1.08)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presentValue);
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
        ASSERT_EQ(compute(GRADED, c.in), 0);
        const calc::Computation& s = states().gradedWithdrawals.last;
        EXPECT_NEAR(s[calc::FIG_PRESENT_VALUE], c.presentValue, 0.005);
        EXPECT_EQ(s[calc::FIG_PRESENT_VALUE], finance::roundToCents(s[calc::FIG_PRESENT_VALUE]));
        EXPECT_EQ(s[calc::FIG_GRADE], c.in.inflation);
        const std::string pv = resultLine("Present Value is : ", s[calc::FIG_PRESENT_VALUE]);
        EXPECT_EQ(row(6, 3, static_cast<int>(pv.size())), pv);
        EXPECT_EQ(trim(row(5, 1, 78)), "");  // no total line
    }
}

TEST_F(WithdrawCompute, PlannerWithdrawalAndTotal) {
    struct Case {
        Inputs in;
        double withdrawal, total;
    } cases[] = {
        {{6, 0, 7.5, 20000, FREQ_MONTHLY}, 345.80, 24897.60},
        {{1, 0, 0, 1000, FREQ_MONTHLY}, 83.33, 999.96},  // no interest: the amount / N
        {{2, 0, 10, 5000, FREQ_ANNUAL}, 2880.95, 5761.90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withdrawal);
        ASSERT_EQ(compute(PLANNER, c.in), 0);
        const calc::Computation& s = states().withdrawalPlanner.last;
        EXPECT_NEAR(s[calc::FIG_PAYMENT], c.withdrawal, 1e-9);
        EXPECT_EQ(s[calc::FIG_PRESENT_VALUE], c.in.amount);
        const std::string w = resultLine("Withdrawal Amount: ", c.withdrawal);
        const std::string total = resultLine("Total withdrawals: ", c.total);
        EXPECT_EQ(row(5, 3, static_cast<int>(w.size())), w);
        EXPECT_EQ(row(6, 3, static_cast<int>(total.size())), total);
    }
}

TEST_F(WithdrawCompute, PeriodsAndRatesByFrequency) {
    struct Case {
        double years, months;
        int frequency;
        int n, perYear;
    } cases[] = {
        {1, 6, FREQ_WEEKLY, 78, 52},    {1, 6, FREQ_BI_WEEKLY, 39, 26}, {0, 7, 4, 14, 24},
        {10, 0, FREQ_QUARTERLY, 40, 4}, {0, 3, FREQ_MONTHLY, 3, 12},
    };
    for (Which which : {PRESENT_VALUE, GRADED, PLANNER}) {
        for (const Case& c : cases) {
            ASSERT_EQ(compute(which, {c.years, c.months, 8, 1000, c.frequency, 3}), 0);
            const calc::Computation& t = terms(which);
            EXPECT_EQ(t.periods.n, c.n) << kNames[which] << " " << c.frequency;
            EXPECT_EQ(t.periods.perYear, c.perYear);
            EXPECT_EQ(t.periods.frequency, c.frequency);
            EXPECT_DOUBLE_EQ(t.periods.i, 8.0 / (100.0 * c.perYear));
            EXPECT_EQ(t.years, c.years);
            EXPECT_EQ(t.months, c.months);
        }
    }
}

TEST_F(WithdrawCompute, RejectedInputsShowTheThreeLinesAndKeepTheLastResults) {
    struct Case {
        Which which;
        Inputs in;
        const char* why;
    } cases[] = {
        {PRESENT_VALUE, {0, 0, 8, 500, FREQ_MONTHLY}, "no term"},
        {PRESENT_VALUE, {2, 0, 8, 0, FREQ_MONTHLY}, "no withdrawal"},
        {PRESENT_VALUE, {2, 0, 99.01, 500, FREQ_MONTHLY}, "rate above 99"},
        {GRADED, {0, 0, 8, 500, FREQ_MONTHLY, 5}, "no term"},
        {GRADED, {2, 0, 8, 0, FREQ_MONTHLY, 5}, "no withdrawal"},
        {GRADED, {2, 0, 99.5, 500, FREQ_MONTHLY, 5}, "balance rate above 99"},
        {PLANNER, {0, 0, 8, 500, FREQ_MONTHLY}, "no term"},
        {PLANNER, {2, 0, 8, 0, FREQ_MONTHLY}, "no starting amount"},
        {PLANNER, {2, 0, 100, 500, FREQ_MONTHLY}, "rate above 99"},
        // A term shorter than one period leaves nothing to spread the balance over.
        {PLANNER, {0, 6, 8, 500, FREQ_ANNUAL}, "no withdrawal period"},
        {PLANNER, {0, 1, 0, 500, FREQ_QUARTERLY}, "no withdrawal period, no interest"},
    };
    for (Which which : {PRESENT_VALUE, GRADED, PLANNER})
        ASSERT_EQ(compute(which, {3, 0, 6, 700, FREQ_MONTHLY, 2}), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kNames[c.which]) + ": " + c.why);
        shown.screens.clear();
        mc.key('x');  // closes the message box
        EXPECT_EQ(compute(c.which, c.in), -1);
        ASSERT_EQ(shown.screens.size(), 1u);
        const std::string& box = shown.screens[0];
        EXPECT_NE(box.find(" ERROR "), std::string::npos);
        EXPECT_NE(box.find("Input values not appropriate!"), std::string::npos);
        // A term with no period is not a zero input: the box says so instead.
        const bool noPeriod = std::string(c.why).starts_with("no withdrawal period");
        EXPECT_EQ(box.find("Duration of withdrawals and/or amount") != std::string::npos,
                  !noPeriod);
        EXPECT_EQ(box.find("of withdrawals may not be zero.") != std::string::npos, !noPeriod);
        EXPECT_EQ(box.find("The term is shorter than one period.") != std::string::npos, noPeriod);
        EXPECT_EQ(trim(row(12, 1, 78)), "");
        EXPECT_EQ(terms(c.which).periods.n, 36);  // the last accepted computation stays
    }
    EXPECT_EQ(states().withdrawalPlanner.last[calc::FIG_PAYMENT],
              finance::roundToCents(finance::amortizingPayment(700, 0.005, 36)));
}

TEST_F(WithdrawCompute, BoundaryInputsThatAreAccepted) {
    // 99 % itself, no interest, and for the graded withdrawals any inflation rate.
    for (Which which : {PRESENT_VALUE, GRADED, PLANNER}) {
        EXPECT_EQ(compute(which, {1, 0, 99, 100, FREQ_MONTHLY}), 0) << kNames[which];
        EXPECT_EQ(compute(which, {1, 0, 0, 100, FREQ_MONTHLY}), 0) << kNames[which];
    }
    EXPECT_EQ(compute(GRADED, {1, 0, 8, 100, FREQ_MONTHLY, 250}), 0);
    EXPECT_EQ(compute(GRADED, {1, 0, 8, 100, FREQ_MONTHLY, -20}), 0);
    EXPECT_TRUE(shown.screens.empty());
}

// A dated table whose last withdrawal would fall after the year 9999 is refused like any
// other inappropriate input; one that ends in 9999 is computed. Without dates the first
// date does not matter.
TEST_F(WithdrawCompute, ADatedTableRunningPastTheYear9999IsRefused) {
    struct Case {
        Which which;
        double years;
        int frequency;
        bool accepted;
    } cases[] = {
        {PRESENT_VALUE, 10, FREQ_MONTHLY, true},  // the last withdrawal in December 9999
        {PRESENT_VALUE, 11, FREQ_MONTHLY, false}, {GRADED, 10, FREQ_WEEKLY, true},
        {GRADED, 11, FREQ_ANNUAL, false},         {PLANNER, 10, FREQ_QUARTERLY, true},
        {PLANNER, 11, FREQ_MONTHLY, false},
    };
    setFormat(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kNames[c.which] << ", " << c.years << " years");
        setDate(states().withdrawals.date, 9990, 1, 15);
        setDate(states().gradedWithdrawals.date, 9990, 1, 15);
        setDate(states().withdrawalPlanner.date, 9990, 1, 15);
        shown.screens.clear();
        if (!c.accepted) mc.key('x');
        EXPECT_EQ(compute(c.which, {c.years, 0, 8, 1000, c.frequency, 3}), c.accepted ? 0 : -1);
        EXPECT_EQ(shown.showed("The table would end after the year 9999."), !c.accepted);
        EXPECT_FALSE(shown.showed("Duration of withdrawals and/or amount"));
        mc.clearScript();
    }
    setFormat(0);
    for (Which which : {PRESENT_VALUE, GRADED, PLANNER})
        EXPECT_EQ(compute(which, {11, 0, 8, 1000, FREQ_MONTHLY, 3}), 0) << kNames[which];
}

// The year of a table's last date, stepped as the table steps: from the second period on
// (withdrawals, loans), or before every period (deposit tables).
TEST(LastPeriodYear, StepsAsTheTableDoes) {
    calc::ScheduleDef fromSecond;
    calc::ScheduleDef beforeEach;
    beforeEach.advanceBeforeFirst = true;
    finance::PlanDate first{};
    first.year = 1989;
    first.month = 1;
    first.day = 15;
    finance::dateFromDayMonth(first);
    struct Case {
        const calc::ScheduleDef* def;
        int frequency;
        finance::PeriodCount n;
        int year;
    } cases[] = {
        {&fromSecond, FREQ_MONTHLY, 12, 1989},  {&beforeEach, FREQ_MONTHLY, 12, 1990},
        {&fromSecond, FREQ_MONTHLY, 13, 1990},  {&fromSecond, FREQ_ANNUAL, 1, 1989},
        {&fromSecond, FREQ_ANNUAL, 0, 1989},    {&fromSecond, FREQ_WEEKLY, 53, 1990},
        {&beforeEach, FREQ_QUARTERLY, 4, 1990},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc::lastPeriodYear(*c.def, c.frequency, first, c.n), c.year)
            << c.frequency << " " << c.n << (c.def == &beforeEach ? " before each" : "");
}

}  // namespace
