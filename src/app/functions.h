// The registry of main-menu functions: one row per line of the main menu, in the order the
// menu shows them. The main menu's lines, the shell's dispatch, the reset of the program's
// records and the F1 help of a running function are all read from here; a new function is
// one new row.
#pragma once

#include <array>
#include <cstddef>

#include "calc/calculators.h"
#include "calc/loan_compare.h"
#include "help/help.h"
#include "retire/plan.h"
#include "retire/planner.h"
#include "tui/menu.h"

namespace app {

struct MainFunction {
    const char* text;  // the main menu's line
    int hotKeyPos;     // the position of the hot letter in text
    void (*run)();     // runs the function; none ends the program
    void (*reset)();   // puts the function's own record back to its start; may be none
    int helpTopic;     // the F1 help while it runs (help::FunctionHelp)
};

// A form calculator's row: it runs on, and resets, its state in the program's record.
template <const calc::Calculator& C, calc::CalculatorState calc::CalculatorStates::*S>
constexpr MainFunction calculatorRow(const char* text, int hotKeyPos, int helpTopic) {
    return MainFunction{text, hotKeyPos, calc::runOnProgramState<C, S>,
                        calc::resetProgramState<C, S>, helpTopic};
}

// clang-format off
inline constexpr std::array kMainFunctions = {
    calculatorRow<calc::kLoanPayment, &calc::CalculatorStates::loan>(
        "LOANS       - Compute Loan Payments & interest tables", 0, help::kLoanPaymentHelp),
    calculatorRow<calc::kLoanAmount, &calc::CalculatorStates::loan>(
        "            - Compute Loan Amount & interest tables", 27, help::kLoanAmountHelp),
    MainFunction{"            - Compare Loans", 14,
                 [] { calc::runLoanComparison(calc::calculatorStates().comparison); },
                 [] { calc::resetLoanComparison(calc::calculatorStates().comparison); },
                 help::kLoanComparisonHelp},
    calculatorRow<calc::kSavingsPlanner, &calc::CalculatorStates::savings>(
        "SAVINGS     - Plan deposits to reach a future goal", 0, help::kSavingsPlannerHelp),
    calculatorRow<calc::kRegularDeposits, &calc::CalculatorStates::regularDeposits>(
        "            - Future value of regular deposits", 38, help::kRegularDepositsHelp),
    calculatorRow<calc::kPresentValue, &calc::CalculatorStates::singleSum>(
        "            - Present value of future amount", 14, help::kPresentValueHelp),
    calculatorRow<calc::kFutureValue, &calc::CalculatorStates::singleSum>(
        "            - Future value of single deposit", 14, help::kFutureValueHelp),
    calculatorRow<calc::kPresentValueOfWithdrawals, &calc::CalculatorStates::withdrawals>(
        "WITHDRAWALS - Present value of withdrawals", 0, help::kWithdrawalsHelp),
    calculatorRow<calc::kWithdrawalPlanner, &calc::CalculatorStates::withdrawalPlanner>(
        "            - Withdrawal planner", 15, help::kWithdrawalPlannerHelp),
    calculatorRow<calc::kGradedSavings, &calc::CalculatorStates::gradedSavings>(
        "INFLATION-BASED PLANS - Graded savings", 24, help::kGradedSavingsHelp),
    calculatorRow<calc::kGradedWithdrawals, &calc::CalculatorStates::gradedWithdrawals>(
        "                      - Graded withdrawals", 33, help::kGradedWithdrawalsHelp),
    MainFunction{"RETIREMENT  - Plan accumulation & withdrawals", 0,
                 retire::runRetirementPlanner, retire::resetPlannerState, help::kRetirementHelp},
    MainFunction{"QUIT        - exit to DOS", 0, nullptr, nullptr, help::kNoFunctionHelp},
};
// clang-format on

// The main menu's entries, read from the registry and ended the way a menu ends.
template <std::size_t N>
constexpr std::array<tui::MenuEntry, N + 1> menuEntriesOf(const std::array<MainFunction, N>& rows) {
    std::array<tui::MenuEntry, N + 1> entries{};
    for (std::size_t i = 0; i < N; ++i) entries[i] = {rows[i].hotKeyPos, rows[i].text};
    entries[N] = {0, "*"};
    return entries;
}
inline constexpr auto kMainMenuEntries = menuEntriesOf(kMainFunctions);

// The entry that ends the program: QUIT, the last row, the one that runs nothing.
inline constexpr int kQuitEntry = static_cast<int>(kMainFunctions.size()) - 1;

// The help of main-menu entry `entry`; none for the menu itself (-1) and for QUIT.
constexpr int helpTopicOf(int entry) {
    if (entry < 0 || entry >= static_cast<int>(kMainFunctions.size())) return help::kNoFunctionHelp;
    return kMainFunctions[static_cast<std::size_t>(entry)].helpTopic;
}

}  // namespace app
