// Present value of withdrawals: the balance needed now to support equal withdrawals at a
// chosen frequency for a given time, while the unused balance earns interest.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/withdrawal_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlanField : int {
    WP_YEARS = 0,
    WP_MONTHS = 1,
    WP_RATE = 2,        // annual interest on the unused balance, percent
    WP_WITHDRAWAL = 3,  // the amount of each withdrawal
    WP_FREQUENCY = 4,   // a Frequency index held as a real, from the "[SELECT]" list
    WP_FIRST_DATE = 5,  // kept in firstWithdrawalDate; its value slot is unused
    kWithdrawalPlanFieldCount = 6,
};

using WithdrawalPlanState = WithdrawalState;

WithdrawalPlanState& withdrawalPlanState();
// Everything back to the program-start state.
void resetWithdrawalPlanState();

// Main-menu entry 7.
void runPresentValueOfWithdrawals();

// The calculator as the pattern runs it (form, compute step, summary, table), for tests.
const CalculatorDef& presentValueOfWithdrawalsCalculator();

}  // namespace calc
