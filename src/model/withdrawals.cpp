/*
 * Runs three withdrawal calculators through one shared check. checkWithdrawals copies the term,
 * inflation and first date into the result, then records the first of the input, no-period and
 * late-date checks that fails. Each calculator returns a rejected outcome unchanged; otherwise it
 * fills the withdrawal, the present value rounded to cents and the total. withdrawalPeriod works
 * out one table row's interest and balance, and scheduleOf hands a result to the table walk with
 * the inflation percent turned into a fraction.
 */
#include "model/withdrawals.h"

namespace model {

namespace {

// The checks of all three; with needsPeriod a term shorter than one period is refused.
Outcome<WithdrawalsResult> checkWithdrawals(const WithdrawalsInput& in, bool needsPeriod) {
    Outcome<WithdrawalsResult> out;
    WithdrawalsResult& r = out.result;
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.inflation = in.inflation;
    r.years = in.years;
    r.months = in.months;
    r.firstWithdrawal = in.firstWithdrawal;
    // The else-if chain keeps only the first failing check; the present-value calculators pass
    // needsPeriod false, so a term of zero periods gets through to them.
    if (termAmountRateRejected(in.years, in.months, in.rate, in.amount))
        out.rejection = REJ_WITHDRAWAL_INPUTS;
    else if (needsPeriod && r.periods.n == 0)
        out.rejection = REJ_WITHDRAWAL_NO_PERIOD;
    else if (datesTooLate(SCHED_WITHDRAWALS, r.periods.frequency, in.firstWithdrawal, r.periods.n))
        out.rejection = REJ_WITHDRAWAL_DATES_TOO_LATE;
    return out;
}

}  // namespace

Outcome<WithdrawalsResult> presentValueOfWithdrawals(const WithdrawalsInput& in) {
    Outcome<WithdrawalsResult> out = checkWithdrawals(in, false);
    if (!out.accepted()) return out;
    WithdrawalsResult& r = out.result;
    const Periods& p = r.periods;
    r.withdrawal = in.amount;
    r.presentValue = finance::roundToCents(finance::annuityPresentValue(in.amount, p.i, p.n));
    // The first withdrawal times n, with no yearly raises counted.
    r.total = p.n * in.amount;
    return out;
}

Outcome<WithdrawalsResult> gradedWithdrawals(const WithdrawalsInput& in) {
    Outcome<WithdrawalsResult> out = checkWithdrawals(in, false);
    if (!out.accepted()) return out;
    WithdrawalsResult& r = out.result;
    const Periods& p = r.periods;
    r.withdrawal = in.amount;
    // Takes the yearly rate and inflation in percent and the periods per year, not the period
    // rate.
    r.presentValue = finance::roundToCents(finance::gradedAnnuityPresentValue(
        in.amount, in.inflation, in.rate, p.n, static_cast<PeriodCount>(p.perYear)));
    r.total = p.n * in.amount;
    return out;
}

Outcome<WithdrawalsResult> withdrawalPlanner(const WithdrawalsInput& in) {
    Outcome<WithdrawalsResult> out = checkWithdrawals(in, true);
    if (!out.accepted()) return out;
    WithdrawalsResult& r = out.result;
    const Periods& p = r.periods;
    r.presentValue = in.amount;
    r.withdrawal = finance::roundToCents(finance::amortizingPayment(in.amount, p.i, p.n));
    // Built from the rounded withdrawal, so it can differ from the balance plus interest by a few
    // cents.
    r.total = p.n * r.withdrawal;
    return out;
}

WithdrawalPeriod withdrawalPeriod(Money balance, Rate i, Money withdrawal) {
    WithdrawalPeriod p;
    p.interest = roundedInterest(balance, i);
    // Balance 1000 at i 0.005 with withdrawal 100: interest 5.00, new balance 905.00.
    p.balance = balance + p.interest - withdrawal;
    return p;
}

Schedule scheduleOf(const WithdrawalsResult& r) {
    // The inflation percent becomes the grade as a fraction: 3 becomes 0.03, the raise the table
    // applies once a year.
    return Schedule{.kind = SCHED_WITHDRAWALS,
                    .frequency = r.periods.frequency,
                    .n = r.periods.n,
                    .i = r.periods.i,
                    .opening = r.presentValue,
                    .payment = r.withdrawal,
                    .grade = r.inflation / 100};
}

}  // namespace model
