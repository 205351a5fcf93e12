// What the savings calculators share besides their tables: the term, rate and compounding
// turned into periods, the input check, the result lines and the lines of their printed
// plan summaries.
#pragma once

#include "calc/calc_pattern.h"
#include "calc/deposit_schedule.h"
#include "finance/dates.h"
#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/model.h"
#include "tui/menu.h"

namespace calc {

// "[ Savings Menu ]": the output menu of the savings planner and the graded savings planner.
extern const tui::MenuDef kSavingsMenu;

// A plan's periods (termPeriods): the shared compounding selection is both the deposit and
// the compounding frequency.
PlanPeriods planPeriods(double years, double months, double rate);

// The common part of the savings compute steps after the model: the table frequency set
// to the plan's, the busy notice, and a rejection shown. True when the plan was accepted.
bool acceptPlan(model::Rejection why, const model::Periods& periods);
// The deposit table of an accepted plan.
DepositPlan depositPlanOf(const model::Periods& periods, finance::Money deposit, double grade,
                          const finance::PlanDate& start);

// The first line of the results on row 5 from column 1; with depositsLabel, the
// frequency's name followed by " Deposits " in place of its first words (24 cells
// from column 2 are blanked first), so that it reads "Weekly Deposits".
void showResultLabels(const char* labels);
void showDepositsLabel(int frequency);
// Row 6, columns 1 to 77, blanked in Output Background colour; then amounts with
// showResultAmount, in Output Values colour, each ending in the given column.
void blankResultRow();
void showResultAmount(finance::Money x, int lastColumn);
// Rows 4 and 5, columns 1 to 78, blanked in Output Background colour: the undated forms'
// result lines go before their inputs are changed.
void blankResultLines();

// The result row's last amount (columns 56 to 70) replaced by x: a level deposit table
// that ran to its end shows its own total interest there.
void replaceInterestResult(finance::Money x);

// Start values of a visit: the start date becomes today.
void startDateToday(finance::PlanDate& date);

// ---- Plan summaries (report only) -------------------------------------------------------

// The deposits line: the label and the deposit (printSummaryMoney with extra 5), then the
// indent and the frequency's name, then the line end.
void printDepositsLine(const char* label, finance::Money deposit, int frequency);
// "Interest Rate : " and a rate in percent with two decimals and "%", one more blank
// before rates below 10; then the line end.
void printRateLine(double percent);
// A term line: the format takes the whole years and months as entered; then the line end.
void printPlanTermLine(const char* format, double years, double months);

}  // namespace calc
