// Graded withdrawals: the balance needed now to support withdrawals that grow every year
// by an inflation (grading) rate, while the unused balance earns interest.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum GradedWithdrawalField : int {
    GW_YEARS = 0,
    GW_MONTHS = 1,
    GW_BALANCE_RATE = 2,    // annual interest on the unused balance, percent
    GW_INFLATION_RATE = 3,  // annual growth of the withdrawals, percent
    GW_WITHDRAWAL = 4,      // the first year's withdrawal
    GW_FREQUENCY = 5,       // a Frequency index held as a real, from the "[SELECT]" list
    GW_FIRST_DATE = 6,      // kept in the state's date; its value slot is unused
    kGradedWithdrawalFieldCount = 7,
};

// Main-menu entry 10.
extern const Calculator kGradedWithdrawals;

}  // namespace calc
