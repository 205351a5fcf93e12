// The savings planner: the level deposit, made at the start of every period, that reaches
// a savings goal in a given time.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum SavingsField : int {
    SF_YEARS = 0,
    SF_MONTHS = 1,
    SF_RATE = 2,         // annual interest rate in percent
    SF_GOAL = 3,         // the savings goal
    SF_COMPOUNDING = 4,  // the shared compounding selection holds it; the slot is unused
    SF_START_DATE = 5,   // kept in the state's date; the slot is unused
    kSavingsFieldCount = 6,
};

// Main-menu entry 3.
extern const Calculator kSavingsPlanner;

}  // namespace calc
