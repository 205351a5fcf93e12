// The calculators' output menus: tables on the screen or printed, a row per period or
// yearly, "Change Input Values" and the way back to the main menu.
#pragma once

#include "tui/menu.h"

namespace calc {

extern const tui::MenuDef kLoanOutputMenu;                // "[ Loan Output Menu ]"
extern const tui::MenuDef kSavingsMenu;                   // savings and graded savings
extern const tui::MenuDef kRegularDepositsMenu;           // "[ Regular Deposits Menu ]"
extern const tui::MenuDef kSingleSumMenu;                 // "[ Output Menu ]"
extern const tui::MenuDef kPresentValueInstallmentsMenu;  // present value, graded withdrawals
extern const tui::MenuDef kWithdrawalPlannerMenu;         // "[ Withdrawal Planner ]"

}  // namespace calc
