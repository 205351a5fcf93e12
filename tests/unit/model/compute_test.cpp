// The calculators' computations without any console: worked figures, and which inputs
// each refuses and why.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/compare.h"
#include "model/deposits.h"
#include "model/loan.h"
#include "model/model_fixture.h"
#include "model/single_sum.h"
#include "model/withdrawals.h"

namespace {

using finance::FREQ_ANNUAL;
using finance::FREQ_BI_WEEKLY;
using finance::FREQ_MONTHLY;
using finance::FREQ_QUARTERLY;
using finance::FREQ_WEEKLY;
using model::FirstDate;

using modeltest::dateOf;

// Copies a rejection's message lines, reading rejectionLines as an array of C strings that ends at
// the first entry starting with '*'. That end marker is not copied, so a rejection with no message
// gives an empty vector.
std::vector<std::string> linesOf(model::Rejection why) {
    std::vector<std::string> lines;
    for (const char* const* l = model::rejectionLines(why); (*l)[0] != '*'; ++l)
        lines.emplace_back(*l);
    return lines;
}

// Each case runs loanPayment, or loanAmount when amountMode is set, on the same input layout. It
// then checks the period count and the one derived figure. For example, 4 years monthly gives n =
// 48, and 99 years weekly gives 99 × 52 = 5148.
TEST(LoanModel, PaymentAndAmount) {
    struct Case {
        double years, months, rate, amount, payment;
        int frequency;
        bool amountMode;
        double expected;  // the payment (rounded) or the loan amount (unrounded)
        // This is 1e-9 where the expected figure is a whole number of cents, and 5e-5 where it is
        // an unrounded amount given to four decimals.
        double tolerance;
        int n;
    } cases[] = {
        {4, 0, 10.5, 12500, 0, FREQ_MONTHLY, false, 320.04, 1e-9, 48},
        {1, 0, 0, 1200, 0, FREQ_MONTHLY, false, 100.00, 1e-9, 12},  // no interest: amount / n
        {99, 0, 8, 10000, 0, FREQ_WEEKLY, false, 15.39, 1e-9, 5148},
        {3, 0, 11.5, 0, 275, FREQ_MONTHLY, true, 8339.3967, 5e-5, 36},
        {2, 0, 0, 0, 50, FREQ_MONTHLY, true, 1200, 1e-9, 24},  // no interest: n × payment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The trailing {} leaves the first date empty, so no calendar limit applies.
        const model::LoanInput in{c.years, c.months, c.rate, c.amount, c.payment, c.frequency, {}};
        const auto out = c.amountMode ? model::loanAmount(in) : model::loanPayment(in);
        ASSERT_TRUE(out.accepted());
        EXPECT_EQ(out.result.periods.n, c.n);
        EXPECT_NEAR(c.amountMode ? out.result.amount : out.result.payment, c.expected, c.tolerance);
        // A computed payment must already be whole cents, so rounding it again must change
        // nothing.
        if (!c.amountMode) {
            EXPECT_EQ(out.result.payment, finance::roundToCents(out.result.payment));
        }
    }
}

// Each case changes one input of an otherwise valid loan. The cases cover a zero term or amount, a
// rate above 99, a term shorter than one payment (six months with annual payments), and a dated
// table running past 9999. Starting in 9995, ten years would end in 10004; starting in 9990, they
// end in December 9999.
TEST(LoanModel, Rejections) {
    struct Case {
        double years, months, rate, amount;
        int frequency;
        FirstDate first;
        model::Rejection why;
    } cases[] = {
        {0, 0, 10, 1000, FREQ_MONTHLY, {}, model::REJ_INPUTS},
        {1, 0, 10, 0, FREQ_MONTHLY, {}, model::REJ_INPUTS},
        {1, 0, 99.5, 1000, FREQ_MONTHLY, {}, model::REJ_INPUTS},
        {1, 0, 99, 1000, FREQ_MONTHLY, {}, model::REJ_NONE},  // 99 itself is accepted
        {0, 6, 10, 1000, FREQ_ANNUAL, {}, model::REJ_NO_PERIOD},
        {10, 0, 10, 1000, FREQ_MONTHLY, dateOf(9995, 1, 1), model::REJ_DATES_TOO_LATE},
        {10, 0, 10, 1000, FREQ_MONTHLY, dateOf(9990, 1, 1), model::REJ_NONE},  // ends 9999
        {10, 0, 10, 1000, FREQ_MONTHLY, {}, model::REJ_NONE},  // no dates, no year limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.years << "/" << c.months << " " << c.rate);
        const model::LoanInput in{c.years, c.months, c.rate, c.amount, 0, c.frequency, c.first};
        // Only the rejection code is compared; the payment field of the input is 0 because
        // loanPayment derives it.
        EXPECT_EQ(model::loanPayment(in).rejection, c.why);
    }
}

TEST(DepositModels, WorkedFigures) {
    // Savings goal: 20,000 in 10 years at 6 %, monthly.
    auto goal = model::savingsGoal({10, 0, 6, 20000, 0, FREQ_MONTHLY, {}});
    ASSERT_TRUE(goal.accepted());
    // The rounded deposit fixes the other two figures: 121.43 × 120 = 14571.60 deposited, and
    // 20000 − 14571.60 = 5428.40 of interest.
    EXPECT_NEAR(goal.result.deposit, 121.43, 1e-9);
    EXPECT_NEAR(goal.result.totalDeposits, 14571.60, 1e-6);
    EXPECT_NEAR(goal.result.interest, 5428.40, 1e-6);

    // Graded: the first deposit, raised 5 % a year, for 150,000 in 25 years at 8.5 %.
    auto graded = model::gradedSavings({25, 0, 8.5, 150000, 5, FREQ_MONTHLY, {}});
    ASSERT_TRUE(graded.accepted());
    EXPECT_NEAR(graded.result.deposit, 93.06, 1e-9);
    // The inflation input of 5 comes back as the fraction 0.05.
    EXPECT_DOUBLE_EQ(graded.result.grade, 0.05);
    // Without inflation the graded plan is the level one.
    auto level = model::gradedSavings({10, 0, 6, 20000, 0, FREQ_MONTHLY, {}});
    // Exact equality: with a grade of 0, gradedSavings must reproduce savingsGoal's deposit to the
    // last bit.
    EXPECT_EQ(level.result.deposit, goal.result.deposit);
    EXPECT_EQ(level.result.grade, 0.0);

    // This input has no second amount field; the total is 100 × 15 × 12 = 18000.
    auto regular = model::regularDeposits({15, 0, 5.75, 100, FREQ_MONTHLY, {}});
    ASSERT_TRUE(regular.accepted());
    EXPECT_NEAR(regular.result.futureValue, 28606.70, 1e-9);
    EXPECT_NEAR(regular.result.totalDeposits, 18000, 1e-9);

    // A term shorter than one period: refused for a goal, a future value of 0 for deposits.
    EXPECT_EQ(model::savingsGoal({0, 6, 6, 1000, 0, FREQ_ANNUAL, {}}).rejection,
              model::REJ_NO_PERIOD);
    // regularDeposits accepts a term under one period and reports a future value of 0, where
    // savingsGoal refuses the same term.
    auto none = model::regularDeposits({0, 6, 6, 100, FREQ_ANNUAL, {}});
    ASSERT_TRUE(none.accepted());
    EXPECT_EQ(none.result.futureValue, 0);
    EXPECT_EQ(model::regularDeposits({1, 0, 6, 0, FREQ_MONTHLY, {}}).rejection, model::REJ_INPUTS);
}

// Each mode echoes the given sum unchanged on one side and leaves the computed side unrounded.
// Interest is the difference: 32000 − 9676.6737 ≈ 22323.33.
TEST(SingleSumModel, BothModesKeepTheResultUnrounded) {
    auto pv = model::presentValueOfSum({15, 0, 8, 32000, FREQ_MONTHLY, {}});
    ASSERT_TRUE(pv.accepted());
    EXPECT_NEAR(pv.result.presentValue, 9676.6737, 5e-5);
    EXPECT_EQ(pv.result.futureValue, 32000);
    EXPECT_NEAR(pv.result.interest, 22323.33, 0.005);

    auto fv = model::futureValueOfSum({23, 0, 8.25, 2000, FREQ_MONTHLY, {}});
    ASSERT_TRUE(fv.accepted());
    EXPECT_NEAR(fv.result.futureValue, 13252.0766, 5e-5);
    EXPECT_EQ(fv.result.presentValue, 2000);

    // A zero term is refused as a bad input before any compounding.
    EXPECT_EQ(model::futureValueOfSum({0, 0, 8, 2000, FREQ_MONTHLY, {}}).rejection,
              model::REJ_INPUTS);
}

// For pv and graded, the withdrawal is the input and the present value is computed. For planner,
// the input amount is the present value and the withdrawal is computed. For example, 345.80 × 72 =
// 24897.60 in total. The bi-weekly case has 1.5 × 26 = 39 withdrawals, so the total is 9750.
TEST(WithdrawalModels, WorkedFigures) {
    struct Case {
        const char* which;
        model::WithdrawalsInput in;
        double withdrawal, presentValue, total;
    } cases[] = {
        {"pv", {20, 0, 8, 500, 0, FREQ_MONTHLY, {}}, 500, 59777.15, 120000},
        {"pv", {1, 0, 0, 100, 0, FREQ_MONTHLY, {}}, 100, 1200, 1200},
        {"pv", {1, 6, 6, 250, 0, FREQ_BI_WEEKLY, {}}, 250, 9313.86, 9750},
        {"pv", {10, 0, 99, 1000, 0, FREQ_QUARTERLY, {}}, 1000, 4039.82, 40000},
        {"graded", {25, 0, 8, 650, 5, FREQ_MONTHLY, {}}, 650, 132094.04, 195000},
        {"graded", {1, 6, 12, 100, 10, FREQ_MONTHLY, {}}, 100, 1691.26, 1800},
        {"planner", {6, 0, 7.5, 20000, 0, FREQ_MONTHLY, {}}, 345.80, 20000, 24897.60},
        {"planner", {2, 0, 10, 5000, 0, FREQ_ANNUAL, {}}, 2880.95, 5000, 5761.90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " " << c.presentValue);
        const std::string which = c.which;
        // All three calculators return the same outcome type, so one ternary chain can pick among
        // them by name.
        const auto out = which == "pv"       ? model::presentValueOfWithdrawals(c.in)
                         : which == "graded" ? model::gradedWithdrawals(c.in)
                                             : model::withdrawalPlanner(c.in);
        ASSERT_TRUE(out.accepted());
        // Withdrawals and present values are expected to be exact cents, hence the 1e-9 tolerance.
        EXPECT_NEAR(out.result.withdrawal, c.withdrawal, 1e-9);
        EXPECT_NEAR(out.result.presentValue, c.presentValue, 1e-9);
        EXPECT_NEAR(out.result.total, c.total, 1e-6);
    }
}

TEST(WithdrawalModels, RejectionsInTheirOwnWords) {
    const model::WithdrawalsInput zero{1, 0, 8, 0, 0, FREQ_MONTHLY, {}};
    // A zero withdrawal amount gets the withdrawal-specific wording rather than REJ_INPUTS.
    EXPECT_EQ(model::presentValueOfWithdrawals(zero).rejection, model::REJ_WITHDRAWAL_INPUTS);
    const model::WithdrawalsInput shortTerm{0, 6, 8, 500, 0, FREQ_ANNUAL, {}};
    // Only the planner needs a withdrawal to spread the balance over.
    EXPECT_TRUE(model::presentValueOfWithdrawals(shortTerm).accepted());
    // Six months with annual withdrawals gives no whole period.
    EXPECT_EQ(model::withdrawalPlanner(shortTerm).rejection, model::REJ_WITHDRAWAL_NO_PERIOD);
    // Eleven years of monthly withdrawals from January 9990 would run into the year 10000.
    const model::WithdrawalsInput late{11, 0, 8, 500, 0, FREQ_MONTHLY, dateOf(9990, 1, 15)};
    EXPECT_EQ(model::gradedWithdrawals(late).rejection, model::REJ_WITHDRAWAL_DATES_TOO_LATE);
    model::WithdrawalsInput lastYear = late;  // the last withdrawal in December 9999
    lastYear.years = 10;
    EXPECT_TRUE(model::gradedWithdrawals(lastYear).accepted());

    // The expected strings include their trailing spaces, which are compared exactly.
    EXPECT_EQ(linesOf(model::REJ_WITHDRAWAL_INPUTS),
              (std::vector<std::string>{"Input values not appropriate!          ",
                                        "Duration of withdrawals and/or amount",
                                        "of withdrawals may not be zero."}));
    EXPECT_EQ(linesOf(model::REJ_INPUTS),
              (std::vector<std::string>{"Input values not appropriate!   ",
                                        "All values must be non-zero."}));
    // Inputs that are not zero are refused saying why, in every calculator's words alike.
    for (model::Rejection why : {model::REJ_NO_PERIOD, model::REJ_WITHDRAWAL_NO_PERIOD})
        EXPECT_EQ(linesOf(why)[1], "The term is shorter than one period.");
    for (model::Rejection why : {model::REJ_DATES_TOO_LATE, model::REJ_WITHDRAWAL_DATES_TOO_LATE})
        EXPECT_EQ(linesOf(why)[1], "The table would end after the year 9999.");
    // REJ_NONE has an end marker as its first entry.
    EXPECT_TRUE(linesOf(model::REJ_NONE).empty());
}

// A rate step of 0.5 from 8 gives rows at 8, 8.5 and 9 %, while the term stays at 10 years.
TEST(ComparisonModel, ChartStepsTheVariedInput) {
    model::ComparisonInput in{10, 8, 10000, FREQ_MONTHLY, model::VARY_RATE, 0.5};
    EXPECT_EQ(model::comparisonRejection(in), model::REJ_NONE);
    const auto rows = model::comparisonChart(in, 0, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0].payment, 121.33, 0.005);
    EXPECT_DOUBLE_EQ(rows[2].rate, 9.0);
    EXPECT_EQ(rows[2].years, 10);
    // Total interest is the payment times 10 × 12 = 120 periods, minus the amount.
    EXPECT_NEAR(rows[0].totalInterest, rows[0].payment * 120 - 10000, 1e-9);
    // The next screen starts twelve increments on.
    const auto next = model::comparisonChart(in, 1, 1);
    // Screen 1 starts at 8 + 12 × 0.5 = 14.
    EXPECT_DOUBLE_EQ(next[0].rate, 14.0);

    in.rate = 0;
    // At a zero rate, the payment is the amount shared equally over the 120 periods.
    EXPECT_NEAR(model::comparisonRow(in).payment, 10000.0 / 120, 1e-9);
    in.amount = 0;
    // A zero amount is refused even though the zero rate before it was accepted.
    EXPECT_EQ(model::comparisonRejection(in), model::REJ_INPUTS);
}

// Charts by their first and last rows: worked payments and total interest for each varied
// input, a later screen, an interest-free loan and a chart of no rows.
TEST(ComparisonModel, ChartRowsTable) {
    // Expected figures for one chart row. Payment and total interest are unrounded and given to
    // six decimals.
    struct Row {
        double years;
        double rate;
        double amount;
        double payment;
        double totalInterest;
    };
    struct Case {
        const char* name;
        model::ComparisonInput in;
        // The screen number and row count are passed straight to comparisonChart, where they
        // select the window of rows.
        unsigned screen;
        unsigned count;
        Row first;
        Row last;
    };
    using model::VARY_AMOUNT, model::VARY_DURATION, model::VARY_RATE;
    // The second duration screen starts 12 steps on: 2 + 12 × 1 = 14 years, then 15. A negative
    // step walks the amount down, 130000 to 100000 over four rows. In the zero-rate case, 1200 is
    // shared over 12 and then 24 months, with no interest.
    const Case cases[] = {
        {"duration by 1 year",
         {1, 12, 10000, FREQ_MONTHLY, VARY_DURATION, 1},
         0,
         3,
         {1, 12, 10000, 888.487887, 661.854641},
         {3, 12, 10000, 332.143098, 1957.151533}},
        {"duration, second screen",
         {2, 12, 10000, FREQ_MONTHLY, VARY_DURATION, 1},
         1,
         2,
         {14, 12, 10000, 123.142953, 10688.016049},
         {15, 12, 10000, 120.016806, 11603.025118}},
        {"amount by 10000",
         {30, 6, 120000, FREQ_MONTHLY, VARY_AMOUNT, 10000},
         0,
         2,
         {30, 6, 120000, 719.460630, 139005.826866},
         {30, 6, 130000, 779.415683, 150589.645771}},
        {"amount stepping down",
         {30, 6, 130000, FREQ_MONTHLY, VARY_AMOUNT, -10000},
         0,
         4,
         {30, 6, 130000, 779.415683, 150589.645771},
         {30, 6, 100000, 599.550525, 115838.189055}},
        {"rate by 0.5, annual payments",
         {5, 10, 5000, finance::FREQ_ANNUAL, VARY_RATE, 0.5},
         0,
         2,
         {5, 10, 5000, 1318.987404, 1594.937020},
         {5, 10.5, 5000, 1335.877477, 1679.387385}},
        {"rate from 0: the amount shared",
         {1, 0, 1200, FREQ_MONTHLY, VARY_DURATION, 1},
         0,
         2,
         {1, 0, 1200, 100, 0},
         {2, 0, 1200, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = model::comparisonChart(c.in, c.screen, c.count);
        ASSERT_EQ(rows.size(), c.count);
        // Only the first and last rows of each chart are checked, by pairing each with its
        // expected Row.
        for (auto [got, want] : {std::pair{rows.front(), c.first}, {rows.back(), c.last}}) {
            EXPECT_DOUBLE_EQ(got.years, want.years);
            EXPECT_DOUBLE_EQ(got.rate, want.rate);
            EXPECT_DOUBLE_EQ(got.amount, want.amount);
            // These tolerances are half a unit in the sixth decimal of the expected payment and in
            // the fifth of the expected interest.
            EXPECT_NEAR(got.payment, want.payment, 5e-7);
            EXPECT_NEAR(got.totalInterest, want.totalInterest, 5e-6);
        }
    }
    // No rows asked, none made; the input record itself is never changed.
    const model::ComparisonInput in{1, 12, 10000, FREQ_MONTHLY, VARY_RATE, 1};
    // A count of 0 yields no rows, even for a later screen.
    EXPECT_TRUE(model::comparisonChart(in, 3, 0).empty());
    // Row 0 of screen 0 carries the input's own rate, unstepped.
    EXPECT_DOUBLE_EQ(model::comparisonChart(in, 0, 1)[0].rate, 12);
}

}  // namespace
