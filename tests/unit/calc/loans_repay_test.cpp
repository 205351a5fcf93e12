// A loan whose payment would never repay it is refused on the screen with the error box
// saying so, in both modes; loans that repay are computed as before.
#include <gtest/gtest.h>

#include <string>

#include "calc/calc_fixture.h"
#include "calc/loans.h"

namespace {

using namespace calctest;

using LoanRepayment = calctest::LoanScreenTest;

TEST_F(LoanRepayment, APaymentThatWouldNotRepayIsRefusedInTheErrorBox) {
    struct Case {
        const char* name;
        LoanMode mode;
        double years, rate, amount, payment;
        bool repaid;
        double shown;  // the payment or the loan amount, when repaid
    };
    const Case cases[] = {
        // $2,000.00 a month is the interest of $100,000 at 24 % to the cent.
        {"60 years at 24 %", LOAN_COMPUTE_PAYMENT, 60, 24, 100000, 0, false, 0},
        // The amount 100 a month repays has an interest of $100.00 in its first month.
        {"the amount of 100 for 60 years at 24 %", LOAN_COMPUTE_AMOUNT, 60, 24, 0, 100, false, 0},
        // One cent over 720 months rounds to a payment of $0.00.
        {"a payment rounded to nothing", LOAN_COMPUTE_PAYMENT, 60, 0, 0.01, 0, false, 0},
        {"30 years at 24 %", LOAN_COMPUTE_PAYMENT, 30, 24, 100000, 0, true, 2001.60},
        {"4 years at 10.5 %", LOAN_COMPUTE_PAYMENT, 4, 10.5, 12500, 0, true, 320.04},
        {"the amount of 275 for 3 years", LOAN_COMPUTE_AMOUNT, 3, 11.5, 0, 275, true, 8339.3967},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.screens.clear();
        setLoan(c.mode, c.years, 0, c.rate, c.amount, finance::FREQ_MONTHLY, c.payment);
        if (!c.repaid) mc.key('x');
        EXPECT_EQ(loan().compute(), c.repaid ? 0 : -1);
        EXPECT_EQ(mc.keysLeft(), 0u);
        EXPECT_EQ(shown.showed("The payment would not repay the loan."), !c.repaid);
        if (c.repaid) {
            const calc::Computation& r = states().loan.last;
            const double result =
                c.mode == LOAN_COMPUTE_PAYMENT ? r[calc::FIG_PAYMENT] : r[calc::FIG_PRESENT_VALUE];
            EXPECT_NEAR(result, c.shown, 5e-5);
        }
        mc.clearScript();
    }
}

TEST_F(LoanRepayment, BothLinesStandInsideTheBox) {
    setLoan(LOAN_COMPUTE_PAYMENT, 60, 0, 24, 100000, finance::FREQ_MONTHLY);
    mc.key('x');
    ASSERT_EQ(loan().compute(), -1);
    ASSERT_EQ(shown.screens.size(), 1u);
    const std::string& screen = shown.screens[0];
    int first = -1, second = -1;
    for (int r = 0; r < 25; ++r) {
        if (screenRow(screen, r).find("Input values not appropriate!") != std::string::npos)
            first = r;
        if (screenRow(screen, r).find("The payment would not repay the loan.") != std::string::npos)
            second = r;
    }
    ASSERT_GE(first, 0);
    ASSERT_EQ(second, first + 1);
    // The box is as wide as its first line, which is padded to hold the second.
    EXPECT_EQ(screenRow(screen, first).find("Input"), screenRow(screen, second).find("The"));
    const char* const* lines = model::rejectionLines(model::REJ_NEVER_REPAID);
    EXPECT_GT(std::string(lines[0]).size(), std::string(lines[1]).size());
    // The key closed the box: the form is back and nothing of the box is left.
    EXPECT_EQ(trim(row(first)), "");
}

}  // namespace
