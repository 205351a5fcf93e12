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

// ---- The withdrawal calculators as data ---------------------------------------------------
//
// The present value of withdrawals, the graded withdrawals and the withdrawal planner differ
// only in their form, their model, and the result and summary lines they show: each is a
// WithdrawalCalculator, run by the pieces below on a WithdrawalState of its own.

inline constexpr int kMaxWithdrawalFields = 7;

// The value slots of a withdrawal form; a form without an inflation rate has -1 there.
struct WithdrawalFieldSlots {
    int years = 0;
    int months = 1;
    int rate = 2;
    int amount = 3;  // the withdrawal, or the starting balance (planner)
    int inflation = -1;
    int frequency = 4;
    int date = 5;  // kept in firstWithdrawalDate; its value slot is unused
};

// A figure of the last accepted computation.
enum WithdrawalFigure : int {
    WF_WITHDRAWAL = 0,      // the (first) withdrawal
    WF_PRESENT_VALUE = 1,   // the present value, or the starting balance (planner)
    WF_TOTAL = 2,           // N × withdrawal
    WF_BALANCE_RATE = 3,    // the annual interest rate on the unused balance, percent
    WF_INFLATION_RATE = 4,  // the grading rate, percent
};

// A line of the plan summary (report only).
enum WithdrawalSummaryKind : int {
    WS_AMOUNT = 0,  // printSummaryAmount(label, figure)
    WS_RATE = 1,    // printSummaryRate(label, figure)
    WS_TERM = 2,    // printWithdrawalTerm
    WS_COUNT = 3,   // printWithdrawalCount
};
struct WithdrawalSummaryLine {
    WithdrawalSummaryKind kind = WS_AMOUNT;
    const char* label = "";
    WithdrawalFigure figure = WF_WITHDRAWAL;
};

// A result line on the screen (showWithdrawalResult).
struct WithdrawalResultLine {
    int row = 0;  // 0: none
    const char* label = "";
    WithdrawalFigure figure = WF_WITHDRAWAL;
};

struct WithdrawalCalculator {
    const char* title = "";
    const tui::MenuDef* outputMenu = nullptr;
    const char* banner = "";
    const tui::FormField* fields = nullptr;
    int fieldCount = 0;                        // with the date field
    int fieldsWithoutDates = 0;                // without it
    const char* const* labelsPlain = nullptr;  // from row 2, column 3
    const char* const* labelsDated = nullptr;
    WithdrawalFieldSlots slots;
    WithdrawalModel model = nullptr;
    std::array<WithdrawalResultLine, 2> results{};
    std::array<WithdrawalSummaryLine, 6> summary{};
    int summaryCount = 0;
};

// The inputs (zero at start; the frequency set back to Monthly and the first withdrawal
// date to today at each entry) and the last accepted computation.
struct WithdrawalInput {
    std::array<double, kMaxWithdrawalFields> values{};
    finance::PlanDate firstWithdrawalDate{};
};
struct WithdrawalState {
    WithdrawalInput input;
    WithdrawalTerms terms;
    model::WithdrawalsResult result;
    finance::Money withdrawal = 0.0;      // the (first) withdrawal
    finance::Money presentValue = 0.0;    // rounded to cents
    finance::Money startingAmount = 0.0;  // the planner's starting balance
    finance::Percent inflation = 0.0;     // the grading rate, percent
    std::array<tui::FieldExtra, kMaxWithdrawalFields> extras{};
};

// The pieces of a withdrawal calculator, each given its description and its state.
void enterWithdrawals(const WithdrawalCalculator& calc, WithdrawalState& state);
void drawWithdrawalLabels(const WithdrawalCalculator& calc);
tui::Form withdrawalForm(const WithdrawalCalculator& calc, WithdrawalState& state,
                         tui::FieldChanged compute);
int computeWithdrawalCalculator(const WithdrawalCalculator& calc, WithdrawalState& state);
void printWithdrawalSummary(const WithdrawalCalculator& calc, const WithdrawalState& state);

// The calculator pattern's definition of a withdrawal calculator whose description and
// state are C and S.
template <const WithdrawalCalculator& C, WithdrawalState& S>
CalculatorDef withdrawalDefinition() {
    CalculatorDef def;
    def.title = C.title;
    def.outputMenu = C.outputMenu;
    def.enter = [] { enterWithdrawals(C, S); };
    def.drawLabels = [] { drawWithdrawalLabels(C); };
    def.compute = [](int) { return computeWithdrawalCalculator(C, S); };
    def.form = [] {
        return withdrawalForm(C, S, [](int) { return computeWithdrawalCalculator(C, S); });
    };
    def.beforeEdit = clearWithdrawalResults;
    def.printSummary = [] { printWithdrawalSummary(C, S); };
    def.runTable = [](const TableRun& run) {
        return WithdrawalSchedule(S.result, S.input.firstWithdrawalDate, run);
    };
    return def;
}

}  // namespace calc
