#include "model/deposits.h"

namespace model {

namespace {

// The checks of the savings goal plans: a term shorter than one period has no deposit at
// all and the deposit formulas would divide by zero.
Outcome<SavingsGoalResult> checkGoal(const SavingsGoalInput& in) {
    Outcome<SavingsGoalResult> out;
    SavingsGoalResult& r = out.result;
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.goal = in.goal;
    r.years = in.years;
    r.months = in.months;
    r.start = in.start;
    if (termAmountRateRejected(in.years, in.months, in.rate, in.goal))
        out.rejection = REJ_INPUTS;
    else if (r.periods.n == 0)
        out.rejection = REJ_NO_PERIOD;
    else if (datesTooLate(SCHED_DEPOSITS, r.periods.frequency, in.start, r.periods.n))
        out.rejection = REJ_DATES_TOO_LATE;
    return out;
}

}  // namespace

Outcome<SavingsGoalResult> savingsGoal(const SavingsGoalInput& in) {
    Outcome<SavingsGoalResult> out = checkGoal(in);
    if (!out.accepted()) return out;
    SavingsGoalResult& r = out.result;
    const auto perYear = static_cast<PeriodCount>(r.periods.perYear);
    r.deposit =
        finance::roundToCents(finance::sinkingFundDeposit(in.goal, in.rate, r.periods.n, perYear));
    r.totalDeposits = r.periods.n * r.deposit;
    r.interest = r.periods.i == 0 ? 0.0 : in.goal - r.totalDeposits;
    return out;
}

Outcome<SavingsGoalResult> gradedSavings(const SavingsGoalInput& in) {
    Outcome<SavingsGoalResult> out = checkGoal(in);
    if (!out.accepted()) return out;
    SavingsGoalResult& r = out.result;
    const auto perYear = static_cast<PeriodCount>(r.periods.perYear);
    const PeriodCount n = r.periods.n;
    const Money first =
        in.inflation > 0
            ? finance::gradedSinkingFundDeposit(in.goal, in.inflation, in.rate, n, perYear)
            : finance::sinkingFundDeposit(in.goal, in.rate, n, perYear);
    r.deposit = finance::roundToCents(first);
    r.grade = in.inflation / 100;
    return out;
}

Outcome<RegularDepositsResult> regularDeposits(const RegularDepositsInput& in) {
    Outcome<RegularDepositsResult> out;
    RegularDepositsResult& r = out.result;
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.deposit = in.deposit;
    r.years = in.years;
    r.months = in.months;
    r.start = in.start;
    if (termAmountRateRejected(in.years, in.months, in.rate, in.deposit)) {
        out.rejection = REJ_INPUTS;
        return out;
    }
    if (datesTooLate(SCHED_DEPOSITS, r.periods.frequency, in.start, r.periods.n)) {
        out.rejection = REJ_DATES_TOO_LATE;
        return out;
    }
    const Periods& p = r.periods;
    r.futureValue = finance::roundToCents(finance::annuityDueFutureValue(in.deposit, p.i, p.n));
    r.totalDeposits = p.n * in.deposit;
    r.interest = p.i == 0 ? 0.0 : r.futureValue - r.totalDeposits;
    return out;
}

Schedule scheduleOf(const SavingsGoalResult& r) {
    return Schedule{.kind = SCHED_DEPOSITS,
                    .frequency = r.periods.frequency,
                    .n = r.periods.n,
                    .i = r.periods.i,
                    .opening = 0.0,
                    .payment = r.deposit,
                    .grade = r.grade};
}

Schedule scheduleOf(const RegularDepositsResult& r) {
    return Schedule{.kind = SCHED_DEPOSITS,
                    .frequency = r.periods.frequency,
                    .n = r.periods.n,
                    .i = r.periods.i,
                    .opening = 0.0,
                    .payment = r.deposit,
                    .grade = 0.0};
}

}  // namespace model
