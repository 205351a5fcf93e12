#include "model/loan.h"

#include "model/withdrawals.h"

namespace model {

namespace {

// The checks both modes share; `given` is the amount or the payment.
Outcome<LoanResult> checkLoan(const LoanInput& in, Money given) {
    Outcome<LoanResult> out;
    LoanResult& r = out.result;
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.amount = in.amount;
    r.payment = in.payment;
    r.years = in.years;
    r.months = in.months;
    // A term shorter than one payment period (6 months with Annual payments) gives no
    // payment at all and would divide by zero.
    out.rejection = checkInputs({in.years, in.months, in.rate, given}, r.periods,
                                SCHED_AMORTIZATION, in.firstPayment);
    return out;
}

// Whether the table brings the amount owed down: the first payment leaves principal after
// its interest (rounded as the table rounds it). A payment no larger than that interest
// leaves the same amount owed, and the same interest due, period after period.
bool repays(const LoanResult& r) {
    const Money principal = r.payment - roundedInterest(r.amount, r.periods.i);
    return r.amount > 0 ? principal > 0 : principal < 0;
}

Outcome<LoanResult> refusedUnlessRepaid(Outcome<LoanResult> out) {
    if (!repays(out.result)) out.rejection = REJ_NEVER_REPAID;
    return out;
}

}  // namespace

Outcome<LoanResult> loanPayment(const LoanInput& in) {
    Outcome<LoanResult> out = checkLoan(in, in.amount);
    if (!out.accepted()) return out;
    const Periods& p = out.result.periods;
    const Money payment =
        p.i == 0 ? in.amount / p.n : in.amount / finance::annuityPresentValueFactor(p.n, p.i);
    out.result.payment = finance::roundToCents(payment);
    return refusedUnlessRepaid(out);
}

Outcome<LoanResult> loanAmount(const LoanInput& in) {
    Outcome<LoanResult> out = checkLoan(in, in.payment);
    if (!out.accepted()) return out;
    const Periods& p = out.result.periods;
    out.result.amount =
        p.i == 0 ? p.n * in.payment : finance::annuityPresentValue(in.payment, p.i, p.n);
    return refusedUnlessRepaid(out);
}

Schedule scheduleOf(const LoanResult& r) {
    return Schedule{.kind = SCHED_AMORTIZATION,
                    .frequency = r.periods.frequency,
                    .n = r.periods.n,
                    .i = r.periods.i,
                    .opening = r.amount,
                    .payment = r.payment,
                    .grade = 0.0};
}

}  // namespace model
