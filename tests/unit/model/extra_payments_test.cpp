// Extra loan payments against an independent walk of the schedule: payment count, last
// payment, total interest and interest saved; and the rows of the shortened table.
#include "model/extra_payments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace model;

namespace {

// The amortization table worked out plainly: interest on the amount owed rounded to
// cents each period (none below half a cent), the rest of the payment and the extra
// repays principal, and a last payment of only what is owed.
struct Walked {
    int payments = 0;
    double lastPayment = 0;
    double totalInterest = 0;
};

Walked walk(double amount, double i, double payment, double extra, int n) {
    Walked w;
    double owed = amount;
    for (int k = 1; k <= n && owed >= 0.005; ++k) {
        double interest = i * owed;
        interest = interest < 0.005 ? 0 : std::round(interest * 100) / 100;
        w.totalInterest += interest;
        w.payments = k;
        if (owed + interest <= payment + extra + 0.005) {
            w.lastPayment = owed + interest;
            owed = 0;
        } else {
            owed -= payment + extra - interest;
        }
    }
    return w;
}

LoanInput loanInput(double years, double rate, double amount,
                    int frequency = finance::FREQ_MONTHLY) {
    LoanInput in;
    in.years = years;
    in.rate = rate;
    in.amount = amount;
    in.frequency = frequency;
    return in;
}

struct ExtraCase {
    std::string name;
    LoanInput input;
    double extra;
};

TEST(ExtraPayments, AgreeWithAnIndependentWalk) {
    const std::vector<ExtraCase> cases = {
        {"car loan, 50 a month", loanInput(4, 10.5, 12500), 50},
        {"mortgage, 100 a month", loanInput(30, 6.5, 200000), 100},
        {"bi-weekly, 25 each", loanInput(15, 7.25, 90000, finance::FREQ_BI_WEEKLY), 25},
        {"no interest", loanInput(2, 0, 2400), 30},
        {"extra repays at once", loanInput(1, 12, 1000), 5000},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome<LoanResult> loan = loanPayment(c.input);
        ASSERT_TRUE(loan.accepted());
        const LoanResult& r = loan.result;
        const Walked with = walk(r.amount, r.periods.i, r.payment, c.extra, r.periods.n);
        const Walked without = walk(r.amount, r.periods.i, r.payment, 0, r.periods.n);
        const ExtraPaymentPlan plan = extraPaymentPlan(r, c.extra);
        EXPECT_EQ(plan.payments, with.payments);
        EXPECT_NEAR(plan.lastPayment, with.lastPayment, 0.005);
        EXPECT_NEAR(plan.totalInterest, with.totalInterest, 0.005);
        EXPECT_NEAR(plan.interestSaved, without.totalInterest - with.totalInterest, 0.005);
        EXPECT_LT(plan.payments, r.periods.n);
    }
}

TEST(ExtraPayments, WorkedCarLoan) {
    // 12,500 at 10.5 % over 4 years pays 320.04 a month and 2,862.09 of interest in all
    // (the printed table's last row); 50 more a month ends it after 41 payments.
    const LoanResult r = loanPayment(loanInput(4, 10.5, 12500)).result;
    const ExtraPaymentPlan plan = extraPaymentPlan(r, 50);
    EXPECT_EQ(plan.payments, 41);
    EXPECT_NEAR(plan.interestWithout, 2862.09, 0.005);
    EXPECT_NEAR(plan.totalInterest + plan.interestSaved, 2862.09, 0.005);
}

TEST(ExtraPayments, LastRowsShowOnlyWhatWasOwed) {
    const LoanResult r = loanPayment(loanInput(4, 10.5, 12500)).result;
    const ExtraPaymentPlan plan = extraPaymentPlan(r, 50);
    finance::PlanDate first{.day = 15, .month = 3, .year = 2024};
    finance::dateFromDayMonth(first);
    const TableContext ctx = tableContextOf(plan.schedule, first);
    const std::vector<Row> rows = extraPaymentRows(plan, ctx, EVERY_PERIOD);
    // The first payment's principal includes the extra: 320.04 + 50 − 109.38 interest.
    ASSERT_EQ(rows.front().kind, ROW_PERIOD);
    EXPECT_NEAR(rows.front().values[0], 260.66, 1e-9);
    double principal = 0, subtotalPrincipal = 0;
    const Row* lastPeriod = nullptr;
    for (const Row& row : rows) {
        if (row.kind == ROW_PERIOD) {
            principal += row.values[0];
            lastPeriod = &row;
        } else if (row.kind == ROW_SUBTOTAL) {
            subtotalPrincipal += row.values[1];
        }
    }
    ASSERT_NE(lastPeriod, nullptr);
    EXPECT_EQ(lastPeriod->count, plan.payments);
    EXPECT_EQ(lastPeriod->values[2], 0.0);
    EXPECT_NEAR(lastPeriod->values[0] + lastPeriod->values[1], plan.lastPayment, 1e-9);
    // Exactly the loan is repaid, in the rows and in the calendar years' subtotals.
    EXPECT_NEAR(principal, 12500, 1e-6);
    EXPECT_NEAR(subtotalPrincipal, 12500, 1e-6);
    EXPECT_EQ(rows.back().kind, ROW_SUBTOTAL);
    EXPECT_TRUE(rows.back().last);
}

}  // namespace
