/*
 * Computes the deposit plans. Each entry point fills the term with fillTerm and runs the shared
 * checkInputs, and computes the deposit or future value only when the input is accepted. The
 * savings goal and graded plans share checkGoal. scheduleOf turns a result into a deposit Schedule
 * that opens at zero, with the result's deposit and grade.
 */
#include "model/deposits.h"

namespace model {

namespace {

// The term of a plan: its periods, the years and months as entered, the first date.
template <class Input, class Result>
void fillTerm(const Input& in, Result& r) {
    // These periods feed both the input checks and the deposit formulas.
    r.periods = periodsOf(in.frequency, in.years, in.months, in.rate);
    r.years = in.years;
    r.months = in.months;
    r.start = in.start;
}

// A deposit table of a plan's periods.
Schedule depositSchedule(const Periods& p, Money deposit, double grade) {
    return Schedule{.kind = SCHED_DEPOSITS,
                    .frequency = p.frequency,
                    .n = p.n,
                    .i = p.i,
                    .opening = 0.0,
                    .payment = deposit,
                    .grade = grade};
}

// The checks of the savings goal plans: a term shorter than one period has no deposit at
// all and the deposit formulas would divide by zero.
Outcome<SavingsGoalResult> checkGoal(const SavingsGoalInput& in) {
    Outcome<SavingsGoalResult> out;
    SavingsGoalResult& r = out.result;
    fillTerm(in, r);
    r.goal = in.goal;
    out.rejection =
        checkInputs({in.years, in.months, in.rate, in.goal}, r.periods, SCHED_DEPOSITS, in.start);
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
    // Uses the rounded deposit, so the total can miss the goal by the rounding.
    r.totalDeposits = r.periods.n * r.deposit;
    // Without interest, interest is 0 instead of the rounding remainder. A goal of 1000 over 3
    // periods gives deposits of 333.33 and a total of 999.99, which would otherwise show 0.01 of
    // interest.
    r.interest = r.periods.i == 0 ? 0.0 : in.goal - r.totalDeposits;
    return out;
}

Outcome<SavingsGoalResult> gradedSavings(const SavingsGoalInput& in) {
    Outcome<SavingsGoalResult> out = checkGoal(in);
    if (!out.accepted()) return out;
    SavingsGoalResult& r = out.result;
    const auto perYear = static_cast<PeriodCount>(r.periods.perYear);
    const PeriodCount n = r.periods.n;
    // Inflation at or below zero falls back to the level deposit.
    const Money first =
        in.inflation > 0
            ? finance::gradedSinkingFundDeposit(in.goal, in.inflation, in.rate, n, perYear)
            : finance::sinkingFundDeposit(in.goal, in.rate, n, perYear);
    r.deposit = finance::roundToCents(first);
    // The percent becomes a fraction: 3 becomes 0.03. Graded plans leave totalDeposits and
    // interest at 0.
    r.grade = in.inflation / 100;
    return out;
}

Outcome<RegularDepositsResult> regularDeposits(const RegularDepositsInput& in) {
    Outcome<RegularDepositsResult> out;
    RegularDepositsResult& r = out.result;
    fillTerm(in, r);
    r.deposit = in.deposit;
    out.rejection = checkInputs({in.years, in.months, in.rate, in.deposit, false}, r.periods,
                                SCHED_DEPOSITS, in.start);
    if (!out.accepted()) return out;
    const Periods& p = r.periods;
    // Deposits fall at the start of each period. The value is rounded before the interest is
    // derived from it.
    r.futureValue = finance::roundToCents(finance::annuityDueFutureValue(in.deposit, p.i, p.n));
    r.totalDeposits = p.n * in.deposit;
    r.interest = p.i == 0 ? 0.0 : r.futureValue - r.totalDeposits;
    return out;
}

Schedule scheduleOf(const SavingsGoalResult& r) {
    return depositSchedule(r.periods, r.deposit, r.grade);
}

Schedule scheduleOf(const RegularDepositsResult& r) {
    return depositSchedule(r.periods, r.deposit, 0.0);
}

}  // namespace model
