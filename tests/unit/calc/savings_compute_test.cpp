// The compute steps of the savings calculators on the memory console: the periods, the
// results on the result row and in the derived values, and the rejected inputs; and the
// figures that a whole deposit table comes to.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/savings_fixture.h"
#include "model/walk.h"
#include "report/numtext.h"

namespace {

using calctest::SINGLE_SUM_FUTURE_VALUE;
using calctest::SINGLE_SUM_PRESENT_VALUE;
using finance::FREQ_ANNUAL;
using finance::FREQ_BI_WEEKLY;
using finance::FREQ_MONTHLY;
using finance::FREQ_SEMI_MONTHLY;
using finance::FREQ_WEEKLY;
using Words = std::vector<std::string>;

enum Calculator { SAVINGS, GRADED, REGULAR, PRESENT, FUTURE };

struct Case {
    const char* name;
    Calculator calc;
    double years, months, rate, amount;
    int frequency;
    double inflation;  // graded savings only
    int n;             // the periods, or -1 when the inputs are rejected
    Words result;      // the result row
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    // The savings planner: the deposit, the total of deposits, the interest earned.
    {"SavingsWorkedExample",
     SAVINGS,
     10,
     0,
     6,
     20000,
     FREQ_MONTHLY,
     0,
     120,
     {"$121.43", "$14,571.60", "$5,428.40"}},
    {"SavingsRateZeroEarnsNothing",
     SAVINGS,
     1,
     0,
     0,
     1000,
     FREQ_MONTHLY,
     0,
     12,
     {"$83.33", "$999.96", "$0.00"}},
    {"SavingsRate99IsAccepted",
     SAVINGS,
     1,
     0,
     99,
     1000,
     FREQ_ANNUAL,
     0,
     1,
     {"$502.51", "$502.51", "$497.49"}},
    {"SavingsThreeMonths",
     SAVINGS,
     0,
     3,
     0,
     300,
     FREQ_MONTHLY,
     0,
     3,
     {"$100.00", "$300.00", "$0.00"}},
    {"SavingsTenYearsWeekly",
     SAVINGS,
     10,
     0,
     0,
     5200,
     FREQ_WEEKLY,
     0,
     520,
     {"$10.00", "$5,200.00", "$0.00"}},
    {"SavingsBiWeeklyYearAndAHalf",
     SAVINGS,
     1,
     6,
     0,
     390,
     FREQ_BI_WEEKLY,
     0,
     39,
     {"$10.00", "$390.00", "$0.00"}},
    {"SavingsSemiMonthlySevenMonths",
     SAVINGS,
     0,
     7,
     0,
     140,
     FREQ_SEMI_MONTHLY,
     0,
     14,
     {"$10.00", "$140.00", "$0.00"}},
    {"SavingsEmptyTerm", SAVINGS, 0, 0, 6, 20000, FREQ_MONTHLY, 0, -1, {}},
    {"SavingsZeroGoal", SAVINGS, 10, 0, 6, 0, FREQ_MONTHLY, 0, -1, {}},
    {"SavingsRateAbove99", SAVINGS, 10, 0, 99.01, 20000, FREQ_MONTHLY, 0, -1, {}},
    {"SavingsTermShorterThanAPeriod", SAVINGS, 0, 6, 6, 20000, FREQ_ANNUAL, 0, -1, {}},
    // Graded savings: the first deposit only.
    {"GradedWorkedExample", GRADED, 25, 0, 8.5, 150000, FREQ_MONTHLY, 5, 300, {"$93.06"}},
    {"GradedWithoutInflationIsTheLevelDeposit",
     GRADED,
     10,
     0,
     6,
     20000,
     FREQ_MONTHLY,
     0,
     120,
     {"$121.43"}},
    {"GradedAtRateZeroDividesByTheGradedCount",
     GRADED,
     2,
     0,
     0,
     1200,
     FREQ_MONTHLY,
     5,
     24,
     {"$48.78"}},
    {"GradedZeroGoal", GRADED, 25, 0, 8.5, 0, FREQ_MONTHLY, 5, -1, {}},
    {"GradedTermShorterThanAPeriod", GRADED, 0, 6, 8.5, 1000, FREQ_ANNUAL, 5, -1, {}},
    // Regular deposits: the future value, the total of deposits, the interest earned.
    {"RegularWorkedExample",
     REGULAR,
     15,
     0,
     5.75,
     100,
     FREQ_MONTHLY,
     0,
     180,
     {"$28,606.70", "$18,000.00", "$10,606.70"}},
    {"RegularRateZero",
     REGULAR,
     1,
     0,
     0,
     100,
     FREQ_MONTHLY,
     0,
     12,
     {"$1,200.00", "$1,200.00", "$0.00"}},
    {"RegularTermShorterThanAPeriodIsWorthNothing",
     REGULAR,
     0,
     6,
     5,
     100,
     FREQ_ANNUAL,
     0,
     0,
     {"$0.00", "$0.00", "$0.00"}},
    {"RegularZeroDeposit", REGULAR, 15, 0, 5.75, 0, FREQ_MONTHLY, 0, -1, {}},
    // Single sums: the result and the total interest.
    {"PresentValueWorkedExample",
     PRESENT,
     15,
     0,
     8,
     32000,
     FREQ_MONTHLY,
     0,
     180,
     {"$9,676.67", "$22,323.33"}},
    {"PresentValueRateZero", PRESENT, 5, 0, 0, 1000, FREQ_MONTHLY, 0, 60, {"$1,000.00", "$0.00"}},
    {"PresentValueOfNoPeriod", PRESENT, 0, 6, 8, 1000, FREQ_ANNUAL, 0, 0, {"$1,000.00", "$0.00"}},
    {"FutureValueWorkedExample",
     FUTURE,
     23,
     0,
     8.25,
     2000,
     FREQ_MONTHLY,
     0,
     276,
     {"$13,252.08", "$11,252.08"}},
    {"FutureValueOfNoPeriod", FUTURE, 0, 6, 8, 1000, FREQ_ANNUAL, 0, 0, {"$1,000.00", "$0.00"}},
    {"FutureValueZeroAmount", FUTURE, 23, 0, 8.25, 0, FREQ_MONTHLY, 0, -1, {}},
};

class SavingsCompute : public calctest::SavingsTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Sets the inputs and runs the compute step; returns N of the accepted computation.
    int compute(const Case& c) {
        int result = 0;
        switch (c.calc) {
            case SAVINGS:
                setSavings(c.years, c.months, c.rate, c.amount, c.frequency);
                result = savings().compute();
                return result == 0 ? states().savings.last.periods.n : -1;
            case GRADED:
                setGraded(c.years, c.months, c.rate, c.inflation, c.amount, c.frequency);
                result = gradedSavings().compute();
                return result == 0 ? states().gradedSavings.last.periods.n : -1;
            case REGULAR:
                setRegular(c.years, c.months, c.rate, c.amount, c.frequency);
                result = regularDeposits().compute();
                return result == 0 ? states().regularDeposits.last.periods.n : -1;
            case PRESENT:
            case FUTURE:
                setSingleSum(c.calc == PRESENT ? SINGLE_SUM_PRESENT_VALUE : SINGLE_SUM_FUTURE_VALUE,
                             c.years, c.months, c.rate, c.amount, c.frequency);
                result = singleSum().compute();
                return result == 0 ? states().singleSum.last.periods.n : -1;
        }
        return -2;
    }
};

TEST_P(SavingsCompute, ResultRowOrRejection) {
    const Case& c = GetParam();
    if (c.n < 0) mc.key('x');  // the error box
    const int n = compute(c);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(n, c.n);
    if (c.n < 0) {
        // A term with no period is not a zero input: the box says why instead.
        const bool noPeriod = std::string(c.name).ends_with("ShorterThanAPeriod");
        EXPECT_TRUE(shown.showed("Input values not appropriate!"));
        EXPECT_EQ(shown.showed("All values must be non-zero."), !noPeriod);
        EXPECT_EQ(shown.showed("The term is shorter than one period."), noPeriod);
        EXPECT_EQ(trim(row(6, 1, 77)), "") << "no result shown";
    } else {
        EXPECT_TRUE(shown.screens.empty()) << "nothing waits for a key";
        EXPECT_EQ(resultWords(), c.result);
    }
    // The busy notice is gone either way.
    EXPECT_EQ(trim(row(12, 1, 78)), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingsCompute, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

class SavingsResultRow : public calctest::SavingsTest {};

// The result labels: the frequency's name before " Deposits ", the amounts under their
// labels, ending in the columns of each calculator.
TEST_F(SavingsResultRow, LabelsAndColumns) {
    struct Expect {
        int frequency;
        const char* label;
    } deposits[] = {{FREQ_MONTHLY, " Monthly Deposits            Total of Deposits"},
                    {FREQ_SEMI_MONTHLY, " Semi-Monthly Deposits       Total of Deposits"},
                    {FREQ_WEEKLY, " Weekly Deposits             Total of Deposits"}};
    for (const Expect& e : deposits) {
        setSavings(10, 0, 6, 20000, e.frequency);
        ASSERT_EQ(savings().compute(), 0);
        EXPECT_EQ(row(5, 1, 46), e.label);
        EXPECT_EQ(row(5, 58, 15), "Interest Earned");
    }
    setSavings(10, 0, 6, 20000, FREQ_MONTHLY);
    ASSERT_EQ(savings().compute(), 0);
    EXPECT_EQ(row(6, 10, 7), "$121.43");
    EXPECT_EQ(row(6, 35, 10), "$14,571.60");
    EXPECT_EQ(row(6, 62, 9), "$5,428.40");
    EXPECT_EQ(attr(6, 16), config::color(config::CLR_OUTPUT_VALUES));

    // Graded savings: its label is the deposits label alone, its deposit ends in column 14.
    tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    setGraded(25, 0, 8.5, 5, 150000, finance::FREQ_QUARTERLY);
    ASSERT_EQ(gradedSavings().compute(), 0);
    EXPECT_EQ(trim(row(5, 1, 78)), "Quarterly Deposits");
    setGraded(25, 0, 8.5, 5, 150000, FREQ_MONTHLY);
    ASSERT_EQ(gradedSavings().compute(), 0);
    EXPECT_EQ(row(6, 1, 15), "        $93.06 ");

    setRegular(15, 0, 5.75, 100, FREQ_MONTHLY);
    ASSERT_EQ(regularDeposits().compute(), 0);
    EXPECT_EQ(row(5, 1, 72),
              "     Future Value            Total of Deposits           Interest Earned");
    EXPECT_EQ(row(6, 8, 10), "$28,606.70");

    setSingleSum(SINGLE_SUM_PRESENT_VALUE, 15, 0, 8, 32000, FREQ_MONTHLY);
    ASSERT_EQ(singleSum().compute(), 0);
    EXPECT_EQ(row(5, 1, 44), "    Present Value            Total Interest ");
    EXPECT_EQ(row(6, 9, 9), "$9,676.67");
    EXPECT_EQ(row(6, 33, 10), "$22,323.33");
    setSingleSum(SINGLE_SUM_FUTURE_VALUE, 23, 0, 8.25, 2000, FREQ_MONTHLY);
    ASSERT_EQ(singleSum().compute(), 0);
    EXPECT_EQ(row(5, 1, 44), "     Future Value            Total Interest ");
}

// The single sum's result is kept unrounded, and the table's opening and closing balance
// follow the mode: the present value is the result in one mode, the amount in the other.
TEST_F(SavingsResultRow, SingleSumKeepsItsResultUnrounded) {
    setSingleSum(SINGLE_SUM_PRESENT_VALUE, 15, 0, 8, 32000, FREQ_MONTHLY);
    ASSERT_EQ(singleSum().compute(), 0);
    const calc::Computation& r = states().singleSum.last;
    EXPECT_NEAR(r[calc::FIG_PRESENT_VALUE], 9676.6737, 5e-5);
    EXPECT_EQ(r[calc::FIG_FUTURE_VALUE], 32000);
    setSingleSum(SINGLE_SUM_FUTURE_VALUE, 23, 0, 8.25, 2000, FREQ_MONTHLY);
    ASSERT_EQ(singleSum().compute(), 0);
    EXPECT_EQ(r[calc::FIG_PRESENT_VALUE], 2000);
    EXPECT_NEAR(r[calc::FIG_FUTURE_VALUE], 13252.0766, 5e-5);
}

// A rejected computation leaves the results of the last accepted one.
TEST_F(SavingsResultRow, ARejectionKeepsTheLastAcceptedResults) {
    setSavings(10, 0, 6, 20000, FREQ_MONTHLY);
    ASSERT_EQ(savings().compute(), 0);
    states().savings.values[calc::kDepositSlots.amount] = 0;
    mc.key('x');
    EXPECT_EQ(savings().compute(), -1);
    const calc::Computation& r = states().savings.last;
    EXPECT_EQ(r[calc::FIG_FUTURE_VALUE], 20000);
    EXPECT_EQ(r.periods.n, 120);
    EXPECT_DOUBLE_EQ(r[calc::FIG_PAYMENT], 121.43);
}

// What whole deposit tables come to (balance, total interest, total deposits).
TEST(DepositTotals, WholeTables) {
    // The deposit D, the period rate i, the yearly grade g, N deposits and their frequency.
    struct DepositPlan {
        finance::Money deposit;
        finance::Rate rate;
        double grade;
        finance::PeriodCount n;
        int frequency;
    };
    struct TotalsCase {
        const char* name;
        DepositPlan plan;
        const char* balance;
        const char* interest;
        const char* deposits;
    } cases[] = {
        {"savings planner",
         {121.43, 0.06 / 12, 0, 120, FREQ_MONTHLY},
         "$19,999.37",
         "$5,427.77",
         "$14,571.60"},
        {"graded savings",
         {93.06, 0.085 / 12, 0.05, 300, FREQ_MONTHLY},
         "$150,019.52",
         "$96,712.64",
         "$53,306.88"},
        {"regular deposits",
         {100, 0.0575 / 12, 0, 180, FREQ_MONTHLY},
         "$28,606.70",
         "$10,606.70",
         "$18,000.00"},
        // Annual grading: the first raise follows the second deposit (100, 100, 110).
        {"annual grading", {100, 0, 0.10, 3, FREQ_ANNUAL}, "$310.00", "$0.00", "$310.00"},
        // Monthly grading raises after every twelfth deposit: 12 × 100 and 3 × 105.
        {"monthly grading", {100, 0, 0.05, 15, FREQ_MONTHLY}, "$1,515.00", "$0.00", "$1,515.00"},
        // A raise is rounded to cents before it is used: 33.33 × 1.07 = 35.6631 → 35.66.
        {"rounded raise", {33.33, 0, 0.07, 2, FREQ_ANNUAL}, "$66.66", "$0.00", "$66.66"},
        {"rounded raise, third", {33.33, 0, 0.07, 3, FREQ_ANNUAL}, "$102.32", "$0.00", "$102.32"},
        {"no period", {100, 0.01, 0, 0, FREQ_ANNUAL}, "$0.00", "$0.00", "$0.00"},
    };
    for (const TotalsCase& c : cases) {
        const model::DepositTotals t =
            model::depositTotals(model::Schedule{.kind = model::SCHED_DEPOSITS,
                                                 .frequency = c.plan.frequency,
                                                 .n = c.plan.n,
                                                 .i = c.plan.rate,
                                                 .payment = c.plan.deposit,
                                                 .grade = c.plan.grade});
        EXPECT_EQ(report::moneyText(t.balance), c.balance) << c.name;
        EXPECT_EQ(report::moneyText(t.interest), c.interest) << c.name;
        EXPECT_EQ(report::moneyText(t.deposits), c.deposits) << c.name;
    }
}

}  // namespace

namespace {

// With dates, a table whose last period would end after the year 9999 is refused like any
// other inappropriate input (its dates have four-digit years); one that ends in 9999 is
// computed. Without dates the start date does not matter.
TEST_F(SavingsResultRow, DatedTablesEndByTheYear9999) {
    struct Case {
        int startYear, startMonth;
        int format;
        bool accepted;
    } cases[] = {
        {9989, 12, 1, true},  // the 120th period ends in December 9999
        {9990, 1, 1, false},  // ... in January 10000
        {9990, 1, 0, true},   // period numbers
    };
    const calctest::Bound computes[] = {savings(), gradedSavings(), regularDeposits(), singleSum()};
    for (const Case& c : cases) {
        setFormat(c.format);
        const finance::PlanDate start = date(c.startYear, c.startMonth, 15);
        setSavings(10, 0, 6, 20000, FREQ_MONTHLY, start);
        setGraded(10, 0, 6, 3, 20000, FREQ_MONTHLY, start);
        setRegular(10, 0, 6, 100, FREQ_MONTHLY, start);
        setSingleSum(SINGLE_SUM_FUTURE_VALUE, 10, 0, 6, 100, FREQ_MONTHLY, start);
        for (size_t i = 0; i < std::size(computes); ++i) {
            if (!c.accepted) mc.key('x');
            shown.screens.clear();
            EXPECT_EQ(computes[i].compute(), c.accepted ? 0 : -1) << c.startYear << " " << i;
            EXPECT_EQ(mc.keysLeft(), 0u);
            EXPECT_EQ(shown.showed("The table would end after the year 9999."), !c.accepted);
            EXPECT_FALSE(shown.showed("All values must be non-zero."));
        }
    }
}

}  // namespace
