// The withdrawal planner: the equal withdrawal that uses up a starting balance over a
// given time while the unused balance earns interest.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlannerField : int {
    WL_YEARS = 0,
    WL_MONTHS = 1,
    WL_RATE = 2,             // annual interest on the unused balance, percent
    WL_STARTING_AMOUNT = 3,  // the balance at the start
    WL_FREQUENCY = 4,        // a Frequency index held as a real, from the "[SELECT]" list
    WL_FIRST_DATE = 5,       // kept in the state's date; its value slot is unused
    kWithdrawalPlannerFieldCount = 6,
};

// Main-menu entry 8.
extern const Calculator kWithdrawalPlanner;

}  // namespace calc
