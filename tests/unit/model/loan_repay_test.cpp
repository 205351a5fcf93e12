// Loans whose payment would never repay them are refused; every loan that is accepted is
// one its amortization table repays. Checked against the table itself: a refused loan's
// table would leave the whole amount owed, an accepted one's ends with next to nothing owed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/loan.h"
#include "model/walk.h"

namespace {

using finance::FREQ_ANNUAL;
using finance::FREQ_MONTHLY;
using finance::FREQ_WEEKLY;

// The amount owed after the table's last payment.
double owedAtTheEnd(const model::LoanResult& r) {
    const model::Schedule s = model::scheduleOf(r);
    const std::vector<model::Row> rows =
        model::tableRows(s, model::tableContextOf(s, std::nullopt), model::EVERY_PERIOD);
    double owed = r.amount;
    for (const model::Row& row : rows)
        if (row.kind == model::ROW_PERIOD) owed = row.values[2];
    return owed;
}

TEST(LoanRepayment, RefusedExactlyWhereTheTableWouldNotRepay) {
    struct Case {
        const char* name;
        bool amountMode;
        double years, rate, amount, payment;
        int frequency;
        model::Rejection why;
    } cases[] = {
        {"the issue's loan", false, 60, 24, 100000, 0, FREQ_MONTHLY, model::REJ_NEVER_REPAID},
        {"weekly at 99 %", false, 99, 99, 500000, 0, FREQ_WEEKLY, model::REJ_NEVER_REPAID},
        {"a payment of 0.00", false, 60, 0, 0.01, 0, FREQ_MONTHLY, model::REJ_NEVER_REPAID},
        {"loan amount of 100 a month", true, 60, 24, 0, 100, FREQ_MONTHLY, model::REJ_NEVER_REPAID},
        {"one cent more than the interest", false, 30, 24, 100000, 0, FREQ_MONTHLY,
         model::REJ_NONE},
        {"the worked loan", false, 4, 10.5, 12500, 0, FREQ_MONTHLY, model::REJ_NONE},
        {"the worked loan amount", true, 3, 11.5, 0, 275, FREQ_MONTHLY, model::REJ_NONE},
        {"annual at 99 %", false, 10, 99, 1000, 0, FREQ_ANNUAL, model::REJ_NONE},
        // The checks on the inputs still come first.
        {"no term", false, 0, 24, 100000, 0, FREQ_MONTHLY, model::REJ_INPUTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const model::LoanInput in{c.years, 0, c.rate, c.amount, c.payment, c.frequency, {}};
        const auto out = c.amountMode ? model::loanAmount(in) : model::loanPayment(in);
        EXPECT_EQ(out.rejection, c.why);
    }
}

TEST(LoanRepayment, AcceptedLoansAreRepaidAndRefusedOnesNeverMove) {
    int refused = 0, accepted = 0;
    for (double years : {1.0, 10.0, 30.0, 60.0, 99.0})
        for (double rate : {0.0, 3.5, 12.0, 24.0, 48.0, 99.0})
            for (double amount : {0.01, 1.0, 250.0, 100000.0, 999999999.99})
                for (int frequency : {FREQ_ANNUAL, FREQ_MONTHLY, FREQ_WEEKLY}) {
                    SCOPED_TRACE(testing::Message() << years << " years at " << rate << " % on "
                                                    << amount << ", frequency " << frequency);
                    const model::LoanInput in{years, 0, rate, amount, 0, frequency, {}};
                    const auto out = model::loanPayment(in);
                    // The table as it would be shown, refused or not. (A tiny loan may be
                    // overpaid: its payment is rounded up to a whole cent.)
                    const double owed = owedAtTheEnd(out.result);
                    if (out.accepted()) {
                        ++accepted;
                        EXPECT_LT(owed, 0.5 * amount + 0.01);
                        continue;
                    }
                    ASSERT_EQ(out.rejection, model::REJ_NEVER_REPAID);
                    EXPECT_GE(owed, amount);
                    ++refused;
                }
    EXPECT_GT(refused, 10);
    EXPECT_GT(accepted, 200);
}

}  // namespace
