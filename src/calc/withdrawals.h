// Present value of withdrawals: the balance needed now to support equal withdrawals at a
// chosen frequency for a given time, while the unused balance earns interest.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum WithdrawalPlanField : int {
    WP_YEARS = 0,
    WP_MONTHS = 1,
    WP_RATE = 2,        // annual interest on the unused balance, percent
    WP_WITHDRAWAL = 3,  // the amount of each withdrawal
    WP_FREQUENCY = 4,   // a Frequency index held as a real, from the "[SELECT]" list
    WP_FIRST_DATE = 5,  // kept in the state's date; its value slot is unused
    kWithdrawalPlanFieldCount = 6,
};

// Main-menu entry 7.
extern const Calculator kPresentValueOfWithdrawals;

}  // namespace calc
