#include "model/extra_payments.h"

namespace model {

namespace {

// Amortization row values: principal, interest, amount owed, total interest.
constexpr int kPrincipal = 0;
constexpr int kInterest = 1;
constexpr int kOwed = 2;
constexpr int kTotalInterest = 3;
// Subtotal row values: interest, principal.
constexpr int kSubtotalPrincipal = 1;

// Less than this owed (half a cent) counts as repaid: the tables show it as $0.00.
constexpr Money kRepaid = 0.005;

// The last row of an undated table walked until the amount owed is repaid (or its end).
Row repaidRow(const Schedule& s) {
    Row last;
    walkTable(s, tableContextOf(s, std::nullopt), EVERY_PERIOD, [&](const Row& row) {
        last = row;
        return row.values[kOwed] >= kRepaid;
    });
    return last;
}

}  // namespace

LoanTotals loanTotals(const LoanResult& loan) {
    const Schedule s = scheduleOf(loan);
    const std::vector<Row> rows = tableRows(s, tableContextOf(s, std::nullopt), EVERY_PERIOD);
    LoanTotals totals;
    totals.payments = s.n;
    if (!rows.empty()) totals.totalInterest = rows.back().values[kTotalInterest];
    totals.totalPaid =
        finance::roundToCents(finance::roundToCents(loan.amount) + totals.totalInterest);
    return totals;
}

ExtraPaymentPlan extraPaymentPlan(const LoanResult& loan, Money extra) {
    ExtraPaymentPlan plan;
    plan.extra = extra;
    const Schedule without = scheduleOf(loan);
    plan.interestWithout = loanTotals(loan).totalInterest;
    plan.schedule = without;
    plan.schedule.payment = without.payment + extra;
    const Row last = repaidRow(plan.schedule);
    plan.payments = last.count;
    plan.schedule.n = last.count;
    plan.lastResidual = last.values[kOwed];
    plan.lastPayment = last.values[kPrincipal] + last.values[kInterest] + plan.lastResidual;
    plan.totalInterest = last.values[kTotalInterest];
    plan.interestSaved = plan.interestWithout - plan.totalInterest;
    return plan;
}

std::vector<Row> extraPaymentRows(const ExtraPaymentPlan& plan, const TableContext& ctx,
                                  Sampling sampling) {
    std::vector<Row> rows = tableRows(plan.schedule, ctx, sampling);
    for (Row& row : rows) {
        if (!row.last) continue;
        if (row.kind == ROW_SUBTOTAL) {
            row.values[kSubtotalPrincipal] += plan.lastResidual;
        } else if (row.kind == ROW_PERIOD || row.kind == ROW_SAMPLE) {
            row.values[kPrincipal] += plan.lastResidual;
            row.values[kOwed] = 0.0;
        }
    }
    return rows;
}

}  // namespace model
