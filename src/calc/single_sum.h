// Present and future value of a single sum: the sum that, deposited now, grows to a given
// future amount (present-value mode), or what a sum deposited now grows to (future-value
// mode). Both modes share one state, one screen and one period table; they differ in their
// model, their labels and which value is the result.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum SingleSumField : int {
    SSF_YEARS = 0,
    SSF_MONTHS = 1,
    SSF_RATE = 2,         // annual interest rate in percent
    SSF_AMOUNT = 3,       // the future amount (present value), the sum deposited (future value)
    SSF_COMPOUNDING = 4,  // the shared compounding selection holds it; the slot is unused
    SSF_START_DATE = 5,   // kept in the state's date; the slot is unused
    kSingleSumFieldCount = 6,
};

extern const tui::MenuDef kSingleSumMenu;
// Main-menu entries 5 (present value of a future amount) and 6 (future value of a single
// deposit). A term shorter than one period leaves the amount as it is: the result is the
// amount itself and the table has no rows.
extern const Calculator kPresentValue;
extern const Calculator kFutureValue;

}  // namespace calc
