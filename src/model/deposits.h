// Deposit plans: the level deposit that reaches a savings goal, the graded deposit (raised
// once a year) that reaches it, and the future value of a level deposit. Deposits are made
// at the start of every period; compounding is at the deposit frequency.
#pragma once

#include "model/model.h"
#include "model/walk.h"

namespace model {

struct SavingsGoalInput {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;
    Money goal = 0.0;
    Percent inflation = 0.0;  // graded plans: the yearly raise of the deposit in percent
    int frequency = finance::FREQ_MONTHLY;
    FirstDate start;  // dated tables only
};

struct SavingsGoalResult {
    Periods periods;
    Money deposit = 0.0;        // the (first) deposit, rounded to cents
    Money totalDeposits = 0.0;  // level plans: n × deposit
    Money interest = 0.0;       // level plans: goal − total deposits (0 without interest)
    Money goal = 0.0;
    double grade = 0.0;  // the yearly raise as a fraction; 0 for a level plan
    double years = 0.0;
    double months = 0.0;
    FirstDate start;
};

// The level deposit that grows to the goal (sinking fund), rounded to cents. Refused
// (REJ_INPUTS) with an empty term, a zero goal or a rate above 99; a term shorter than one
// period (REJ_NO_PERIOD) and a dated table past the year 9999 (REJ_DATES_TOO_LATE)
// likewise. The inflation is ignored.
Outcome<SavingsGoalResult> savingsGoal(const SavingsGoalInput& in);

// The first deposit, raised by the inflation rate once a year, that grows to the goal;
// a level plan when the inflation is not above 0. Refused as savingsGoal (the inflation
// is not checked).
Outcome<SavingsGoalResult> gradedSavings(const SavingsGoalInput& in);

struct RegularDepositsInput {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;
    Money deposit = 0.0;
    int frequency = finance::FREQ_MONTHLY;
    FirstDate start;
};

struct RegularDepositsResult {
    Periods periods;
    Money deposit = 0.0;
    Money futureValue = 0.0;  // rounded to cents
    Money totalDeposits = 0.0;
    Money interest = 0.0;  // future value − total deposits (0 without interest)
    double years = 0.0;
    double months = 0.0;
    FirstDate start;
};

// The future value of deposits made at the start of every period. Refused (REJ_INPUTS)
// with an empty term, a zero deposit or a rate above 99, and a dated table past the year
// 9999 (REJ_DATES_TOO_LATE). A term shorter than one period has no deposit: the future
// value is 0 and the table has no rows.
Outcome<RegularDepositsResult> regularDeposits(const RegularDepositsInput& in);

// The deposit table: each period B := B + D, I := B × i, B := B + I.
Schedule scheduleOf(const SavingsGoalResult& r);
Schedule scheduleOf(const RegularDepositsResult& r);

}  // namespace model
