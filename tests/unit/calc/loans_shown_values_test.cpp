// What the loan form shows is what is computed with: the form filled again after a
// rejection keeps the values it shows when Enter is pressed, and no character of a wider
// previous value stays on the screen.
#include <gtest/gtest.h>

#include <string>

#include "calc/calc_fixture.h"
#include "calc/loans.h"

namespace {

using namespace calctest;

class LoanShownValues : public calctest::CalcTest {
  protected:
    int rejections() const {
        int n = 0;
        for (const std::string& s : shown.screens)
            if (s.find("Input values not appropriate!") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LoanShownValues, EnterThroughTheRefilledFormComputesWithTheShownValues) {
    mc.text("0").key('\r').text("0").key('\r').text("8").key('\r');  // no term
    mc.text("10000").key('\r').key('\r');
    mc.key('x');                       // the error box
    mc.text("5").key('\r');            // only the years typed again
    mc.key('\r').key('\r').key('\r');  // months, rate and amount as shown
    mc.key('\r');                      // the frequency
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(rejections(), 1);
    const calc::Computation& r = states().loan.last;
    EXPECT_EQ(r.years, 5);
    EXPECT_EQ(r[calc::FIG_PRESENT_VALUE], 10000);
    EXPECT_NEAR(r.periods.i * 12 * 100, 8, 1e-9);
    EXPECT_EQ(r.periods.n, 60u);
    EXPECT_EQ(row(3, 12, 2), " 5");
    EXPECT_EQ(row(3, 48, 12), "  $10,000.00");
}

// Values held from before but not shown (a fresh screen) do not count: Enter on a blank
// field of a first fill stores 0.
TEST_F(LoanShownValues, FirstFillOfBlankFieldsStillStoresZero) {
    setLoan(LOAN_COMPUTE_PAYMENT, 7, 0, 10, 5000, finance::FREQ_MONTHLY);
    mc.key('\r').key('\r').text("10").key('\r').key('\r').key('\r');
    mc.key('x');  // years 0, months 0 and amount 0: rejected
    mc.text("1").key('\r').key('\r').key('\r').text("600").key('\r').key('\r');
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(rejections(), 1);
    EXPECT_EQ(states().loan.last.periods.n, 12u);
    EXPECT_EQ(states().loan.last[calc::FIG_PRESENT_VALUE], 600);
}

TEST_F(LoanShownValues, ANarrowerValueLeavesNothingOfAWiderOne) {
    // $1,000,000.00 reaches left of the amount field; the rejection refills the form and a
    // smaller amount is typed.
    mc.text("0").key('\r').text("0").key('\r').text("8").key('\r');
    mc.text("1000000").key('\r').key('\r');
    mc.key('x');
    mc.text("5").key('\r').key('\r').key('\r').text("5000").key('\r').key('\r');
    mc.key('m');
    runLoanPayment();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(row(3, 40, 20), "           $5,000.00");
}

// In loan-amount mode a payment of eight digits shown by the form reaches over its label;
// the computed payment written in its place gives the label back.
TEST_F(LoanShownValues, AResultWrittenOverAWideFormValueLeavesNoStaleText) {
    mc.text("30").key('\r').text("0").key('\r').text("5").key('\r');
    mc.key('\r').text("99999999.99").key('\r');
    mc.key('m');
    runLoanAmount();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(row(5, 3, 30), "Payments:   $99,999,999.99    ");
}

}  // namespace

namespace {

// A dated table whose last payment would fall after the year 9999 is refused like any
// other inappropriate input; one that ends in 9999 is computed.
using LoanLastYear = calctest::LoanScreenTest;

TEST_F(LoanLastYear, ATableRunningPastTheYear9999IsRefused) {
    struct Case {
        double years;
        int frequency;
        bool accepted;
    };
    const Case cases[] = {
        {10, finance::FREQ_MONTHLY, true},   // the last payment in December 9999
        {11, finance::FREQ_MONTHLY, false},  // ... December 10000
        {10, finance::FREQ_WEEKLY, true},
        {11, finance::FREQ_ANNUAL, false},
    };
    setFormat(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.years << " years, frequency " << c.frequency);
        shown.screens.clear();
        setLoan(LOAN_COMPUTE_PAYMENT, c.years, 0, 8, 10000, c.frequency);
        setFirstDate(9990, 1, 15);
        if (!c.accepted) mc.key('x');
        EXPECT_EQ(loan().compute(), c.accepted ? 0 : -1);
        EXPECT_EQ(shown.showed("Input values not appropriate!"), !c.accepted);
        EXPECT_EQ(shown.showed("The table would end after the year 9999."), !c.accepted);
        EXPECT_FALSE(shown.showed("All values must be non-zero."));
        mc.clearScript();
    }
    // Without dates the first date does not matter.
    setFormat(0);
    setLoan(LOAN_COMPUTE_PAYMENT, 11, 0, 8, 10000, finance::FREQ_MONTHLY);
    EXPECT_EQ(loan().compute(), 0);
}

}  // namespace
