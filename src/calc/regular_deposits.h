// Future value of regular deposits: what equal deposits made at the start of every period
// grow to.
#pragma once

#include <array>

#include "calc/calc_pattern.h"
#include "calc/deposit_schedule.h"
#include "finance/dates.h"
#include "finance/kernel.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot.
enum RegularDepositField : int {
    RF_YEARS = 0,
    RF_MONTHS = 1,
    RF_RATE = 2,        // annual interest rate in percent
    RF_DEPOSIT = 3,     // the amount of each deposit
    RF_FREQUENCY = 4,   // the shared compounding selection holds it; the slot is unused
    RF_START_DATE = 5,  // kept in startDate; the slot is unused
    kRegularDepositFieldCount = 6,
};

// The inputs, kept from one use to the next (all zero at start-up); the start date
// becomes today at each entry.
struct RegularDepositInput {
    std::array<double, kRegularDepositFieldCount> values{};
    finance::PlanDate startDate{};
};

// What the last accepted computation derived.
struct RegularDepositResults {
    DepositPlan plan;  // the deposit, i, N, frequency, start date
    int perYear = 12;
    finance::Money futureValue = 0;    // rounded to cents
    finance::Money totalDeposits = 0;  // N × deposit
    finance::Money interest = 0;       // FV − N × deposit, 0 when the rate is 0
    double years = 0;
    double months = 0;
};

struct RegularDepositState {
    RegularDepositInput input;
    RegularDepositResults results;
};

RegularDepositState& regularDepositState();
void resetRegularDepositState();

// Main-menu entry 4.
void runRegularDeposits();

// The pieces of the calculator, for tests.
extern const tui::MenuDef kRegularDepositsMenu;
const CalculatorDef& regularDepositsCalculator();
tui::Form regularDepositsForm();
int computeRegularDeposits(int field);
void printRegularDepositsSummary();

}  // namespace calc
