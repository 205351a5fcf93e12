// Future value of regular deposits: what equal deposits made at the start of every period
// grow to.
#pragma once

#include "calc/driver.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum RegularDepositField : int {
    RF_YEARS = 0,
    RF_MONTHS = 1,
    RF_RATE = 2,        // annual interest rate in percent
    RF_DEPOSIT = 3,     // the amount of each deposit
    RF_FREQUENCY = 4,   // the shared compounding selection holds it; the slot is unused
    RF_START_DATE = 5,  // kept in the state's date; the slot is unused
    kRegularDepositFieldCount = 6,
};

extern const tui::MenuDef kRegularDepositsMenu;
// Main-menu entry 4.
extern const Calculator kRegularDeposits;

}  // namespace calc
