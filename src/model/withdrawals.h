// Withdrawals from a balance that earns interest: what a series of withdrawals is worth
// today (level or graded), and the level withdrawal that a starting balance allows.
// Withdrawals are taken at the end of every period; the rate compounds at their frequency.
#pragma once

#include "model/model.h"
#include "model/walk.h"

namespace model {

struct WithdrawalsInput {
    double years = 0.0;
    double months = 0.0;
    Percent rate = 0.0;       // interest on the unused balance
    Money amount = 0.0;       // the withdrawal, or the starting balance (planner)
    Percent inflation = 0.0;  // graded withdrawals: their yearly raise in percent
    int frequency = finance::FREQ_MONTHLY;
    FirstDate firstWithdrawal;
};

struct WithdrawalsResult {
    Periods periods;
    Money withdrawal = 0.0;    // the (first) withdrawal
    Money presentValue = 0.0;  // the balance the withdrawals start from, rounded to cents
    Money total = 0.0;         // n × withdrawal (level withdrawals)
    Percent inflation = 0.0;   // as entered (graded withdrawals)
    double years = 0.0;
    double months = 0.0;
    FirstDate firstWithdrawal;
};

// The present value of level withdrawals. Refused (REJ_WITHDRAWAL_INPUTS) with an empty
// term, a zero withdrawal or a rate above 99, and a dated table past the year 9999
// (REJ_WITHDRAWAL_DATES_TOO_LATE). A term shorter than one period has no withdrawal and a
// present value of 0.
Outcome<WithdrawalsResult> presentValueOfWithdrawals(const WithdrawalsInput& in);

// The present value of withdrawals raised by the inflation rate once a year (any rate, 0
// included). Refused as presentValueOfWithdrawals.
Outcome<WithdrawalsResult> gradedWithdrawals(const WithdrawalsInput& in);

// The level withdrawal, rounded to cents, that uses up the starting balance (amount).
// Refused as presentValueOfWithdrawals, and a term shorter than one period
// (REJ_WITHDRAWAL_NO_PERIOD) likewise.
Outcome<WithdrawalsResult> withdrawalPlanner(const WithdrawalsInput& in);

// The interest of one period on a balance as loan and withdrawal tables take it: 0 below
// half a cent, otherwise rounded to cents.
inline Money roundedInterest(Money balance, Rate i) {
    const Money interest = i * balance;
    return interest < 0.005 ? 0.0 : finance::roundToCents(interest);
}

// One period of the withdrawal table: the interest on the balance (0 below half a cent,
// otherwise rounded to cents) and the balance after it and the withdrawal.
struct WithdrawalPeriod {
    Money interest = 0.0;
    Money balance = 0.0;
};
WithdrawalPeriod withdrawalPeriod(Money balance, Rate i, Money withdrawal);

// The withdrawal table: each period the interest on the balance (rounded to cents, 0
// below half a cent) is added and one withdrawal taken out; the grade raises it yearly.
Schedule scheduleOf(const WithdrawalsResult& r);

}  // namespace model
