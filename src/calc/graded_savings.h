// Graded savings: the first year's deposit toward a savings goal when the deposits grow
// every year by an inflation (grading) rate.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum GradedSavingsField : int {
    GF_YEARS = 0,
    GF_MONTHS = 1,
    GF_RATE = 2,         // annual interest rate in percent
    GF_INFLATION = 3,    // yearly growth of the deposits in percent
    GF_GOAL = 4,         // the savings goal
    GF_COMPOUNDING = 5,  // the shared compounding selection holds it; the slot is unused
    GF_START_DATE = 6,   // kept in the state's date; the slot is unused
    kGradedSavingsFieldCount = 7,
};

// Main-menu entry 9.
extern const Calculator kGradedSavings;

}  // namespace calc
