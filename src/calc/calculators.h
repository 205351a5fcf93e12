// The program's form calculators and the one record of their states. Each calculator is a
// description (calc/driver.h); the states are kept here, one per calculator (the two modes
// of a loan and of a single sum share theirs), and handed to the driver explicitly.
#pragma once

#include "calc/driver.h"
#include "calc/graded_savings.h"
#include "calc/graded_withdrawals.h"
#include "calc/loans.h"
#include "calc/regular_deposits.h"
#include "calc/savings.h"
#include "calc/single_sum.h"
#include "calc/withdrawal_planner.h"
#include "calc/withdrawals.h"

namespace calc {

struct CalculatorStates {
    CalculatorState loan;
    CalculatorState savings;
    CalculatorState regularDeposits;
    CalculatorState singleSum;
    CalculatorState withdrawals;
    CalculatorState withdrawalPlanner;
    CalculatorState gradedSavings;
    CalculatorState gradedWithdrawals;
};

// The program's record.
CalculatorStates& calculatorStates();

// A main-menu function that runs calculator C on the state S of the program's record, and
// the one that puts that state back to its program-start values.
template <const Calculator& C, CalculatorState CalculatorStates::*S>
void runOnProgramState() {
    runCalculator(C, calculatorStates().*S);
}
template <const Calculator& C, CalculatorState CalculatorStates::*S>
void resetProgramState() {
    resetCalculator(C, calculatorStates().*S);
}

}  // namespace calc
