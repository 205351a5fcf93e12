/*
 * Works out a single sum both ways through one shared routine: presentValueOfSum and
 * futureValueOfSum pass a flag to singleSum, which copies the term into the result, runs the input
 * and date checks, then derives the other value and the interest from the amount. scheduleOf turns
 * an accepted result into a single-sum table that opens at the present value, with no payment and
 * no grade.
 */
#include "model/single_sum.h"

namespace model {

namespace {

// Both modes: the checks, then the other value from the amount.
Outcome<SingleSumResult> singleSum(const SingleSumInput& in, bool present) {
    Outcome<SingleSumResult> out;
    SingleSumResult& r = out.result;
    // The term fields are filled before the checks, so a rejected outcome still carries its
    // periods and inputs.
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.rate = in.rate;
    r.years = in.years;
    r.months = in.months;
    r.start = in.start;
    // Each check returns at its first failure, so at most one rejection is set.
    if (termAmountRateRejected(in.years, in.months, in.rate, in.amount)) {
        out.rejection = REJ_INPUTS;
        return out;
    }
    if (datesTooLate(SCHED_SINGLE_SUM, r.periods.frequency, in.start, r.periods.n)) {
        out.rejection = REJ_DATES_TOO_LATE;
        return out;
    }
    const Periods& p = r.periods;
    if (present) {
        r.futureValue = in.amount;
        r.presentValue = finance::presentValueOfSum(in.amount, p.i, p.n);
        // Unrounded: amount 1000 at i 0.01 over n 2 gives 1000 / 1.0201 ≈ 980.30, interest ≈
        // 19.70.
        r.interest = in.amount - r.presentValue;
    } else {
        r.presentValue = in.amount;
        r.futureValue = finance::futureValueOfSum(in.amount, p.i, p.n);
        r.interest = r.futureValue - in.amount;
    }
    return out;
}

}  // namespace

Outcome<SingleSumResult> presentValueOfSum(const SingleSumInput& in) {
    return singleSum(in, true);
}

Outcome<SingleSumResult> futureValueOfSum(const SingleSumInput& in) {
    return singleSum(in, false);
}

Schedule scheduleOf(const SingleSumResult& r) {
    return Schedule{.kind = SCHED_SINGLE_SUM,
                    .frequency = r.periods.frequency,
                    .n = r.periods.n,
                    .i = r.periods.i,
                    .opening = r.presentValue,
                    .payment = 0.0,
                    .grade = 0.0};
}

}  // namespace model
