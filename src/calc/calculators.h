// The program's form calculators and the one record of their states. Each calculator is a
// description run by the driver (calc/driver.h): the loans (calc/loans.cpp), the deposit
// calculators (calc/deposit_calculators.cpp) and the withdrawal calculators
// (calc/withdrawal_calculators.cpp). The states are kept here, one per calculator (the two
// modes of a loan and of a single sum share theirs), and handed to the driver explicitly;
// the loan comparison (calc/loan_compare.h) keeps its record here too.
#pragma once

#include "calc/driver.h"
#include "calc/loan_compare.h"
#include "calc/loans.h"

namespace calc {

// Main-menu entries 3 to 6 and 9. A savings goal is reached by level deposits at the start
// of every period (savings planner) or by deposits raised every year by a grading rate
// (graded savings); regular deposits grow to a future value; a single sum is the present
// value of a future amount, or the future value of a sum deposited now.
extern const Calculator kSavingsPlanner;
extern const Calculator kGradedSavings;
extern const Calculator kRegularDeposits;
extern const Calculator kPresentValue;
extern const Calculator kFutureValue;

// Main-menu entries 7, 8 and 10: the balance needed now for equal withdrawals (present value
// of withdrawals) or for withdrawals raised every year (graded withdrawals), and the equal
// withdrawal that uses up a starting balance (withdrawal planner), while the unused balance
// earns interest.
extern const Calculator kPresentValueOfWithdrawals;
extern const Calculator kWithdrawalPlanner;
extern const Calculator kGradedWithdrawals;

// Where their forms keep the inputs: years, months and rate first; the compounding
// selection of the deposit calculators is the program's, not a form value.
inline constexpr InputSlots kDepositSlots{.date = 5};  // savings, regular deposits, single sums
inline constexpr InputSlots kGradedSavingsSlots{.amount = 4, .inflation = 3, .date = 6};
inline constexpr InputSlots kWithdrawalSlots{.frequency = 4, .date = 5};  // and the planner
inline constexpr InputSlots kGradedWithdrawalSlots{
    .amount = 4, .inflation = 3, .frequency = 5, .date = 6};

struct CalculatorStates {
    CalculatorState loan;
    CalculatorState savings;
    CalculatorState regularDeposits;
    CalculatorState singleSum;
    CalculatorState withdrawals;
    CalculatorState withdrawalPlanner;
    CalculatorState gradedSavings;
    CalculatorState gradedWithdrawals;
    LoanComparisonState comparison;
    FrequencyChoice frequencies;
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
