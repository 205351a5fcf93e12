/*
 * Turns each model's outcome into the one Computation record the driver reads, and fills each
 * model's input record from the form's inputs; computeWith in the header chains the two. A shared
 * template copies what every result has (rejection, periods, table, term) and works back the
 * annual rate. Each computationOf overload then writes its own result fields into the named figure
 * slots and leaves the others at zero. The fromInputs overloads likewise share the copying of term
 * and rate, then map the form's one amount and first date onto whatever the model calls them.
 */
#include "calc/computation.h"

namespace calc {

namespace {

// What every result shares: the rejection, the periods, the term, the table, and the
// annual rate worked back from the period rate (P × i × 100).
template <class Result>
Computation common(const model::Outcome<Result>& out) {
    const Result& r = out.result;
    Computation c;
    c.rejection = out.rejection;
    c.periods = r.periods;
    c.schedule = model::scheduleOf(r);
    c.years = r.years;
    c.months = r.months;
    // The annual rate in percent from the period rate, e.g. 12 periods a year × 0.005 × 100 = 6.
    // It comes from periods, so it is filled even when the outcome is rejected.
    c.figures[FIG_RATE] = r.periods.perYear * r.periods.i * 100;
    return c;
}

// Works on any input record with years, months and rate members.
template <class Input>
void termOf(const CalculatorInputs& in, Input& out) {
    out.years = in.years;
    out.months = in.months;
    out.rate = in.rate;
}

}  // namespace

Computation computationOf(const model::Outcome<model::LoanResult>& out) {
    Computation c = common(out);
    // A loan has no future value, total or interest figure; those slots stay 0.
    c.figures[FIG_PAYMENT] = out.result.payment;
    c.figures[FIG_PRESENT_VALUE] = out.result.amount;
    return c;
}

Computation computationOf(const model::Outcome<model::SavingsGoalResult>& out) {
    Computation c = common(out);
    c.figures[FIG_PAYMENT] = out.result.deposit;
    c.figures[FIG_FUTURE_VALUE] = out.result.goal;
    c.figures[FIG_TOTAL] = out.result.totalDeposits;
    c.figures[FIG_INTEREST] = out.result.interest;
    return c;
}

Computation computationOf(const model::Outcome<model::RegularDepositsResult>& out) {
    Computation c = common(out);
    c.figures[FIG_PAYMENT] = out.result.deposit;
    c.figures[FIG_FUTURE_VALUE] = out.result.futureValue;
    c.figures[FIG_TOTAL] = out.result.totalDeposits;
    c.figures[FIG_INTEREST] = out.result.interest;
    return c;
}

Computation computationOf(const model::Outcome<model::SingleSumResult>& out) {
    Computation c = common(out);
    c.figures[FIG_PRESENT_VALUE] = out.result.presentValue;
    c.figures[FIG_FUTURE_VALUE] = out.result.futureValue;
    c.figures[FIG_INTEREST] = out.result.interest;
    // Overwrites the rate that common worked back from the periods, so a single sum shows the
    // entered rate instead.
    c.figures[FIG_RATE] = out.result.rate;  // the summary shows the rate as entered
    return c;
}

Computation computationOf(const model::Outcome<model::WithdrawalsResult>& out) {
    Computation c = common(out);
    c.figures[FIG_PAYMENT] = out.result.withdrawal;
    c.figures[FIG_PRESENT_VALUE] = out.result.presentValue;
    c.figures[FIG_TOTAL] = out.result.total;
    return c;
}

void fromInputs(const CalculatorInputs& in, model::LoanInput& out) {
    termOf(in, out);
    out.amount = in.amount;
    // Only the loan takes the payment input; the other models ignore it.
    out.payment = in.payment;
    out.frequency = in.frequency;
    out.firstPayment = in.first;
}

void fromInputs(const CalculatorInputs& in, model::SavingsGoalInput& out) {
    termOf(in, out);
    // The form's single amount field is the goal here, the deposit for regular deposits and the
    // amount for loans, single sums and withdrawals.
    out.goal = in.amount;
    out.inflation = in.inflation;
    out.frequency = in.frequency;
    out.start = in.first;
}

void fromInputs(const CalculatorInputs& in, model::RegularDepositsInput& out) {
    termOf(in, out);
    out.deposit = in.amount;
    out.frequency = in.frequency;
    out.start = in.first;
}

void fromInputs(const CalculatorInputs& in, model::SingleSumInput& out) {
    termOf(in, out);
    out.amount = in.amount;
    out.frequency = in.frequency;
    out.start = in.first;
}

void fromInputs(const CalculatorInputs& in, model::WithdrawalsInput& out) {
    termOf(in, out);
    out.amount = in.amount;
    out.inflation = in.inflation;
    out.frequency = in.frequency;
    out.firstWithdrawal = in.first;
}

}  // namespace calc
