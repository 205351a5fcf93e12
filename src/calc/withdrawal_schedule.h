// What the three withdrawal calculators share: the withdrawal table (WithdrawalSchedule),
// the term and rate of their forms turned into periods, the rejection message, the
// screen-only result lines, the output menu and the lines of their printed summaries.
//
// The withdrawal table is the amortization table's walk with other columns: each period
// the unused balance earns its interest (rounded to cents) and one withdrawal is taken
// out of it; a row shows the withdrawal, that period's interest, the balance left and the
// interest earned so far.
#pragma once

#include "calc/calc_pattern.h"
#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/withdrawals.h"
#include "report/tables.h"
#include "tui/menu.h"

namespace calc {

// The withdrawal table's column heading and year subtotal template.
inline constexpr const char* kWithdrawalHeading =
    "Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest";
inline constexpr const char* kWithdrawalSubtotalTemplate =
    "1981 Interest:                       Withdrawals:                ";

// The output menus: "[ Present Value Installments Menu ]" of the present value and graded
// withdrawals, and "[ Withdrawal Planner ]", with the same entries.
extern const tui::MenuDef kPresentValueInstallmentsMenu;
extern const tui::MenuDef kWithdrawalPlannerMenu;

// The term and rate of a withdrawal form in periods; the values of the last accepted
// computation are kept for the tables and the printed summary.
struct WithdrawalTerms {
    int frequency = finance::FREQ_MONTHLY;
    int periodsPerYear = 12;     // P
    finance::PeriodCount n = 0;  // number of withdrawals N
    finance::Rate i = 0.0;       // period rate, 0 when the rate is 0
    double years = 0.0;          // the term as entered
    double months = 0.0;
};

// A withdrawal calculator's model.
using WithdrawalModel =
    model::Outcome<model::WithdrawalsResult> (*)(const model::WithdrawalsInput&);

// The compute step's common part: the model's answer for the inputs, the table frequency
// set to the withdrawals', and the busy notice; a rejection is shown (rejectInputs). The
// inputs are the form's term, rate, amount, inflation and frequency list value, dated by
// firstWithdrawal when tables show dates.
model::Outcome<model::WithdrawalsResult> computeWithdrawals(
    WithdrawalModel compute, double years, double months, double rate, double amount,
    double inflation, double frequencyValue, const finance::PlanDate& firstWithdrawal);

// The terms of an accepted result.
WithdrawalTerms termsOf(const model::WithdrawalsResult& r);

// A result line (screen only) from column 3 of row: the label in Output Text colour, 20
// blank cells after it, and the amount in Output Values colour ending in column
// label length + money width estimate + 2.
void showWithdrawalResult(int row, const char* label, finance::Money amount);

// The last two label lines of the dated forms, from row 5, column 3: the first
// withdrawal date's label and its "(mm-dd-yy)".
inline constexpr const char* kWithdrawalDateLabel =
    "                                         1st Withdrawal Date: ";
inline constexpr const char* kWithdrawalDateFormatLabel =
    "                                                             (mm-dd-yy)";
// Before "Change Input Values": the result lines go. Without dates rows 5 and 6 are
// blanked; with dates the date's label lines are written again over them.
void clearWithdrawalResults();

// Summary lines, each from 5 blanks and ending with a newline (the amount lines are
// printSummaryAmount): the term line; a label and a rate in percent ("%2.2f" and "%"); the
// number of withdrawals with the frequency's 13-character name.
void printWithdrawalTerm(const WithdrawalTerms& t);
void printSummaryRate(const char* label, double percent);
void printWithdrawalCount(const WithdrawalTerms& t);

// The withdrawal table of a result dated from firstWithdrawal: a row per withdrawal or
// yearly samples, each showing the withdrawal then in force, its interest, the balance left
// and the interest so far. Calendar-year subtotals with dates (a first date in January
// first closes the year before), pauses after every 12 rows on the screen, no total lines.
TableEnd WithdrawalSchedule(const model::WithdrawalsResult& r,
                            const finance::PlanDate& firstWithdrawal, const TableRun& run);

}  // namespace calc
