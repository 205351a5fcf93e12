#include "model/loan.h"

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
    if (termAmountRateRejected(in.years, in.months, in.rate, given))
        out.rejection = REJ_INPUTS;
    else if (r.periods.n == 0)
        out.rejection = REJ_NO_PERIOD;
    else if (datesTooLate(SCHED_AMORTIZATION, r.periods.frequency, in.firstPayment, r.periods.n))
        out.rejection = REJ_DATES_TOO_LATE;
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
    return out;
}

Outcome<LoanResult> loanAmount(const LoanInput& in) {
    Outcome<LoanResult> out = checkLoan(in, in.payment);
    if (!out.accepted()) return out;
    const Periods& p = out.result.periods;
    out.result.amount =
        p.i == 0 ? p.n * in.payment : finance::annuityPresentValue(in.payment, p.i, p.n);
    return out;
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
