// The registry of main-menu functions: one row per line of the main menu, in the order the
// menu shows them. The main menu's lines, the shell's dispatch, the reset of the program's
// records and the F1 help of a running function are all read from here; a new function is
// one new row.
#pragma once

#include <array>
#include <cstddef>

#include "calc/graded_savings.h"
#include "calc/graded_withdrawals.h"
#include "calc/loan_compare.h"
#include "calc/loans.h"
#include "calc/regular_deposits.h"
#include "calc/savings.h"
#include "calc/single_sum.h"
#include "calc/withdrawal_planner.h"
#include "calc/withdrawals.h"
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

// clang-format off
inline constexpr std::array kMainFunctions = {
    MainFunction{"LOANS       - Compute Loan Payments & interest tables", 0,
                 calc::runLoanPayment, calc::resetLoanState, help::kLoanPaymentHelp},
    MainFunction{"            - Compute Loan Amount & interest tables", 27,
                 calc::runLoanAmount, calc::resetLoanState, help::kLoanAmountHelp},
    MainFunction{"            - Compare Loans", 14,
                 calc::runLoanComparison, calc::resetLoanComparisonState,
                 help::kLoanComparisonHelp},
    MainFunction{"SAVINGS     - Plan deposits to reach a future goal", 0,
                 calc::runSavingsPlanner, calc::resetSavingsPlanState,
                 help::kSavingsPlannerHelp},
    MainFunction{"            - Future value of regular deposits", 38,
                 calc::runRegularDeposits, calc::resetRegularDepositState,
                 help::kRegularDepositsHelp},
    MainFunction{"            - Present value of future amount", 14,
                 calc::runPresentValue, calc::resetSingleSumState, help::kPresentValueHelp},
    MainFunction{"            - Future value of single deposit", 14,
                 calc::runFutureValue, calc::resetSingleSumState, help::kFutureValueHelp},
    MainFunction{"WITHDRAWALS - Present value of withdrawals", 0,
                 calc::runPresentValueOfWithdrawals, calc::resetWithdrawalPlanState,
                 help::kWithdrawalsHelp},
    MainFunction{"            - Withdrawal planner", 15,
                 calc::runWithdrawalPlanner, calc::resetWithdrawalPlannerState,
                 help::kWithdrawalPlannerHelp},
    MainFunction{"INFLATION-BASED PLANS - Graded savings", 24,
                 calc::runGradedSavings, calc::resetGradedSavingsState,
                 help::kGradedSavingsHelp},
    MainFunction{"                      - Graded withdrawals", 33,
                 calc::runGradedWithdrawals, calc::resetGradedWithdrawalState,
                 help::kGradedWithdrawalsHelp},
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
