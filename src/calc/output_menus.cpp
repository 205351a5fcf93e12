/*
 * Builds the calculators' output menus from one pattern. outputEntries fills seven entries (six
 * lines and the closing "*") from the screen and printer wording, the yearly wording and the
 * printed yearly key. Each MenuDef points into one of four constexpr arrays with static storage,
 * so those pointers stay valid for the whole run.
 */
#include "calc/output_menus.h"

#include <array>

namespace calc {

namespace {

// The six entries of an output menu: the screen and printer lines name what a row is; the
// yearly lines read the same on both, the printer's with its own hot key.
constexpr std::array<tui::MenuEntry, 7> outputEntries(const char* screenEvery,
                                                      const char* printerEvery, const char* yearly,
                                                      int printedYearlyKey) {
    // The two yearly lines carry the same text, so only their keys tell them apart. The screen's
    // key is fixed at 15; the printer's key is passed in.
    return {{{15, screenEvery},
             {15, yearly},
             {1, printerEvery},
             {printedYearlyKey, yearly},
             {1, " Input:   Change Input Values"},
             {12, " <Return to Main Menu>"},
             {0, "*"}}};
}

constexpr auto kPaymentEntries =
    outputEntries(" Screen:  Show Every Payment", " Printer: Show Every Payment",
                  "          Show Yearly Payment Samples", 30);
constexpr auto kDepositEntries =
    outputEntries(" Screen:  Show Every Deposit", " Printer: Show Every Deposit",
                  "          Show Yearly Totals", 22);
constexpr auto kPeriodEntries =
    outputEntries(" Screen:  Show Every Period", " Printer: Show Every Period",
                  "          Show Yearly Totals", 22);
constexpr auto kWithdrawalEntries =
    outputEntries(" Screen:  Show Every Withdrawal", " Printer: Show Every Withdrawal",
                  "          Show Yearly Withdrawal Totals", 33);

}  // namespace

const tui::MenuDef kLoanOutputMenu = {"[ Loan Output Menu ]", kPaymentEntries.data()};
const tui::MenuDef kSavingsMenu = {"[ Savings Menu ]", kDepositEntries.data()};
const tui::MenuDef kRegularDepositsMenu = {"[ Regular Deposits Menu ]", kPeriodEntries.data()};
// Same period entries as the regular deposits menu, under another title. The two withdrawal menus
// below also share one array.
const tui::MenuDef kSingleSumMenu = {"[ Output Menu ]", kPeriodEntries.data()};
const tui::MenuDef kPresentValueInstallmentsMenu = {"[ Present Value Installments Menu ]",
                                                    kWithdrawalEntries.data()};
const tui::MenuDef kWithdrawalPlannerMenu = {"[ Withdrawal Planner ]", kWithdrawalEntries.data()};

}  // namespace calc
