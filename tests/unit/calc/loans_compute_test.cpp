// The loan compute step: the payment or the loan amount, where the results stand on the
// screen, and which inputs it rejects.
#include <gtest/gtest.h>

#include "calc/calc_fixture.h"
#include "calc/loans.h"
#include "finance/dates.h"
#include "report/numtext.h"

namespace {

using namespace calctest;

using calc::LF_AMOUNT;
using calc::LF_FREQUENCY;
using calc::LF_MONTHS;
using calc::LF_PAYMENT;
using calc::LF_RATE;
using calc::LF_YEARS;

// Each test starts from a screen cleared in the output background colour, so the row() and attr()
// checks see only what compute() draws; results() reads the computation kept in the loan state.
class LoanCompute : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    }
    // The computation stored by the last accepted compute(); the rejection test expects it to stay
    // unchanged when compute() returns -1.
    const calc::Computation& results() { return states().loan.last; }
};

TEST_F(LoanCompute, PaymentModeShowsThePaymentAndTheFrequency) {
    // Four years monthly gives n = 4 × 12 = 48 periods at i = 0.105 / 12; 12500 over 48 periods
    // gives the payment 320.04, held rounded to cents.
    setLoan(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    ASSERT_EQ(loan().compute(), 0);
    EXPECT_NEAR(states().loan.values[LF_PAYMENT], 320.04, 1e-9);
    EXPECT_EQ(results().periods.n, 48);
    EXPECT_DOUBLE_EQ(results().periods.i, 0.105 / 12);
    EXPECT_EQ(results()[calc::FIG_PRESENT_VALUE], 12500);
    EXPECT_EQ(calc::frequencyChoice().tableFrequency, finance::FREQ_MONTHLY);

    // The money text ends in column 13 + W − 1 (W = 9 for 320.04), the name two cells on.
    EXPECT_EQ(row(5, 13, 24), "  $320.04  Monthly      ");
    // Cells 13 and 14 keep the title colour, the figure from column 15 takes the value colour, and
    // the name at column 24 (13 + 9 + 2) takes the plain text colour.
    EXPECT_EQ(attr(5, 13), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(attr(5, 15), config::color(config::CLR_OUTPUT_VALUES));
    EXPECT_EQ(attr(5, 24), config::color(config::CLR_OUTPUT_TEXT));
    // The term redrawn as whole numbers; the wait notice gone again.
    EXPECT_EQ(row(3, 12, 2), " 4");
    EXPECT_EQ(row(3, 25, 2), " 0");
    EXPECT_EQ(attr(3, 13), config::color(config::CLR_OUTPUT_VALUES));
    // Row 12 must no longer hold a Computing notice after the call returns.
    EXPECT_EQ(row(12).find("Computing"), std::string::npos);
}

TEST_F(LoanCompute, LoanAmountModeShowsTheUnroundedAmount) {
    // Amount mode: 36 monthly payments of 275 at 0.115 / 12 give a present value of about
    // 8339.3967, which is stored unrounded in both the result and LF_AMOUNT.
    setLoan(LOAN_COMPUTE_AMOUNT, 3, 0, 11.5, 0, finance::FREQ_MONTHLY, 275);
    ASSERT_EQ(loan().compute(), 0);
    EXPECT_NEAR(results()[calc::FIG_PRESENT_VALUE], 8339.3967, 5e-5);
    EXPECT_NE(results()[calc::FIG_PRESENT_VALUE],
              8339.40);  // the table starts from the unrounded amount
    EXPECT_EQ(states().loan.values[LF_AMOUNT], results()[calc::FIG_PRESENT_VALUE]);
    // The amount field starts in the title colour and switches to the value colour inside the
    // figure, which is right-aligned in its 16 cells.
    EXPECT_EQ(row(3, 48, 16), "   $8,339.40    ");
    EXPECT_EQ(attr(3, 48), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(attr(3, 59), config::color(config::CLR_OUTPUT_VALUES));
    // The payment is shown in this mode too, without the frequency's name.
    EXPECT_EQ(row(5, 13, 24), "  $275.00               ");
}

// Every case fits n = (12 × years + months) × perYear / 12; for example, 1 year 6 months weekly
// gives 18 × 52 / 12 = 78 and 99 years weekly gives 5148.
TEST_F(LoanCompute, PeriodsAndRatesByFrequency) {
    struct Case {
        double years, months;
        int frequency;
        int n;
        int perYear;
    } cases[] = {
        {1, 6, finance::FREQ_WEEKLY, 78, 52},       {1, 6, finance::FREQ_BI_WEEKLY, 39, 26},
        {0, 7, finance::FREQ_SEMI_MONTHLY, 14, 24}, {0, 3, finance::FREQ_MONTHLY, 3, 12},
        {10, 0, finance::FREQ_QUARTERLY, 40, 4},    {99, 0, finance::FREQ_WEEKLY, 5148, 52},
        {1, 0, finance::FREQ_ANNUAL, 1, 1},
    };
    for (const Case& c : cases) {
        setLoan(LOAN_COMPUTE_PAYMENT, c.years, c.months, 8, 10000, c.frequency);
        ASSERT_EQ(loan().compute(), 0);
        EXPECT_EQ(results().periods.n, c.n) << c.frequency;
        EXPECT_EQ(results().periods.perYear, c.perYear);
        // The rate is 8 % in every case, so each period rate is 0.08 divided by the periods per
        // year.
        EXPECT_DOUBLE_EQ(results().periods.i, 8.0 / (100.0 * c.perYear));
        // The name's column follows the printed width of the payment: the money text starts at
        // column 13 and the name stands two cells after it.
        const int w = report::moneyWidth(results()[calc::FIG_PAYMENT]);
        EXPECT_EQ(row(5, 13 + w + 2, 13), finance::frequencyName(c.frequency));
    }
}

TEST_F(LoanCompute, ZeroRateDividesTheAmountEvenly) {
    // With no interest the amount is split evenly, so 1000 / 7 = 142.857... is held as 142.86;
    // below, 8 quarterly payments of 250 give exactly 2000.
    setLoan(LOAN_COMPUTE_PAYMENT, 0, 7, 0, 1000, finance::FREQ_MONTHLY);
    ASSERT_EQ(loan().compute(), 0);
    EXPECT_EQ(results().periods.i, 0);
    EXPECT_NEAR(results()[calc::FIG_PAYMENT], 142.86, 1e-9);

    setLoan(LOAN_COMPUTE_AMOUNT, 2, 0, 0, 0, finance::FREQ_QUARTERLY, 250);
    ASSERT_EQ(loan().compute(), 0);
    EXPECT_EQ(results()[calc::FIG_PRESENT_VALUE], 2000);
}

TEST_F(LoanCompute, RejectedInputsShowTheErrorAndKeepTheLastResults) {
    setLoan(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    ASSERT_EQ(loan().compute(), 0);
    // A copy of the accepted results, compared after each rejected input.
    const calc::Computation accepted = results();

    // Rates above 99, a zero term, and a zero amount or payment where the mode needs one are all
    // rejected; 6 months annual and 1 month quarterly are shorter than one period.
    struct Case {
        LoanMode mode;
        double years, months, rate, amount;
        int frequency;
        double payment;
        const char* why;
    } cases[] = {
        {LOAN_COMPUTE_PAYMENT, 0, 0, 10, 1000, finance::FREQ_MONTHLY, 0, "no term"},
        {LOAN_COMPUTE_PAYMENT, 2, 0, 10, 0, finance::FREQ_MONTHLY, 100, "no amount"},
        {LOAN_COMPUTE_AMOUNT, 2, 0, 10, 1000, finance::FREQ_MONTHLY, 0, "no payment"},
        {LOAN_COMPUTE_PAYMENT, 2, 0, 99.5, 1000, finance::FREQ_MONTHLY, 0, "rate above 99"},
        {LOAN_COMPUTE_PAYMENT, 0, 6, 10, 1000, finance::FREQ_ANNUAL, 0, "no payment period"},
        {LOAN_COMPUTE_AMOUNT, 0, 1, 0, 0, finance::FREQ_QUARTERLY, 50, "no payment period"},
    };
    for (const Case& c : cases) {
        setLoan(c.mode, c.years, c.months, c.rate, c.amount, c.frequency, c.payment);
        // With the record cleared, exactly one screen, the error box, should be captured for each
        // rejection.
        shown.screens.clear();
        // The key is queued before compute() because the box waits for a key during that call.
        mc.key('x');  // closes the message box
        EXPECT_EQ(loan().compute(), -1) << c.why;
        ASSERT_EQ(shown.screens.size(), 1u) << c.why;
        EXPECT_NE(shown.screens[0].find(" ERROR "), std::string::npos);
        EXPECT_NE(shown.screens[0].find("Input values not appropriate!"), std::string::npos);
        // Zero inputs are told apart from a term with no payment period.
        const bool noPeriod = std::string(c.why) == "no payment period";
        EXPECT_EQ(shown.screens[0].find("All values must be non-zero.") != std::string::npos,
                  !noPeriod)
            << c.why;
        EXPECT_EQ(
            shown.screens[0].find("The term is shorter than one period.") != std::string::npos,
            noPeriod)
            << c.why;
        // The box is gone and the table area blank again.
        EXPECT_EQ(trim(row(12, 1, 78)), "") << c.why;
        // The stored results still match the first accepted run.
        EXPECT_EQ(results().periods.n, accepted.periods.n) << c.why;
        EXPECT_EQ(results()[calc::FIG_PAYMENT], accepted[calc::FIG_PAYMENT]) << c.why;
    }
}

// Limits that compute() accepts: a rate of exactly 99, a zero rate, and a zero in the field the
// mode computes; no bell may ring for any of them.
TEST_F(LoanCompute, BoundaryInputsThatAreAccepted) {
    struct Case {
        LoanMode mode;
        double rate, amount, payment;
    } cases[] = {
        {LOAN_COMPUTE_PAYMENT, 99, 1000, 0},  // 99 % itself
        {LOAN_COMPUTE_PAYMENT, 0, 1000, 0},   // no interest
        {LOAN_COMPUTE_AMOUNT, 12, 0, 80},     // the amount is the result
        {LOAN_COMPUTE_PAYMENT, 12, 1000, 0},  // the payment is the result
    };
    for (const Case& c : cases) {
        setLoan(c.mode, 1, 0, c.rate, c.amount, finance::FREQ_MONTHLY, c.payment);
        EXPECT_EQ(loan().compute(), 0) << c.rate;
    }
    EXPECT_EQ(mc.bells(), 0);
}

TEST_F(LoanCompute, StartValuesAndTodaysFirstPaymentDate) {
    // Resetting gives the loan state its start values, and the first payment date is set to today,
    // which is compared field by field against todayDate.
    calc::resetCalculator(calc::kLoanAmount, states().loan);
    const calc::CalculatorState& in = states().loan;
    EXPECT_EQ(in.values[LF_YEARS], 1);
    EXPECT_EQ(in.values[LF_MONTHS], 0);
    EXPECT_EQ(in.values[LF_RATE], 12.0);
    EXPECT_EQ(in.values[LF_AMOUNT], 1000.0);
    EXPECT_EQ(in.values[LF_FREQUENCY], finance::FREQ_MONTHLY);
    EXPECT_EQ(in.values[LF_PAYMENT], 100.0);
    finance::PlanDate today;
    finance::todayDate(today);
    EXPECT_EQ(in.date.year, today.year);
    EXPECT_EQ(in.date.month, today.month);
    EXPECT_EQ(in.date.day, today.day);
    EXPECT_EQ(in.date.dayOfYear, today.dayOfYear);
}

}  // namespace
