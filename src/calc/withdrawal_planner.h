// The withdrawal planner: the equal withdrawal that uses up a starting balance over a
// given time while the unused balance earns interest.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/withdrawal_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlannerField : int {
    WL_YEARS = 0,
    WL_MONTHS = 1,
    WL_RATE = 2,             // annual interest on the unused balance, percent
    WL_STARTING_AMOUNT = 3,  // the balance at the start
    WL_FREQUENCY = 4,        // a Frequency index held as a real, from the "[SELECT]" list
    WL_FIRST_DATE = 5,       // kept in firstWithdrawalDate; its value slot is unused
    kWithdrawalPlannerFieldCount = 6,
};

using WithdrawalPlannerState = WithdrawalState;

WithdrawalPlannerState& withdrawalPlannerState();
// Everything back to the program-start state.
void resetWithdrawalPlannerState();

// Main-menu entry 8.
void runWithdrawalPlanner();

// The calculator as the pattern runs it (form, compute step, summary, table), for tests.
const CalculatorDef& withdrawalPlannerCalculator();

}  // namespace calc
