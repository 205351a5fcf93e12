// Loan comparison: a chart of loan payments in which one input (the duration, the rate or
// the amount) steps by a chosen increment from row to row while the others stay fixed,
// twelve rows a screen, extended twelve increments at a time or printed for any number of
// increments. It has no period schedule; it borrows the calculator screen, forms, the
// rejection box and the printing pieces of the calculator pattern.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/calc_pattern.h"
#include "finance/frequency.h"
#include "finance/kernel.h"
#include "model/compare.h"
#include "report/tables.h"

namespace calc {

// The form's fields, in form order; the index is also the value slot. The first three are
// also the inputs a comparison can vary (ComparedItem).
enum CompareField : int {
    CF_YEARS = 0,     // duration in whole years
    CF_RATE = 1,      // annual percentage rate
    CF_AMOUNT = 2,    // loan amount
    CF_PAYMENTS = 3,  // payment frequency, a Frequency index held as a real
    kCompareFieldCount = 4,
};

// Which input the chart varies; the value is the field it varies.
enum ComparedItem : int {
    CMP_DURATION = CF_YEARS,
    CMP_RATE = CF_RATE,
    CMP_AMOUNT = CF_AMOUNT,
};

// The comparison inputs, kept for the whole run, zero at start.
struct LoanComparisonInput {
    std::array<double, kCompareFieldCount> values{};
    finance::Money payment = 0.0;  // the payment of the last chart row computed
};

// The comparison, one record for the run (in the program's record, calc/calculators.h),
// handed to every step explicitly.
struct LoanComparisonState {
    LoanComparisonInput input;
    int item = CMP_DURATION;     // remembered between uses
    double increment = 0.0;      // the step of the compared input; 0 after a change of item
    uint16_t screen = 0;         // "Display Another 12 Increments" steps since the start
    uint16_t rowCount = 12;      // rows of a chart run: 12 on screen, the count asked in print
    bool chartInEditor = false;  // during "Change Input Values": a chart shows one row
};

// Everything back to the program-start state (zero inputs, duration compared).
void resetLoanComparison(LoanComparisonState& cmp);

// Main-menu entry 2.
void runLoanComparison(LoanComparisonState& cmp);

// How a chart runs: from the inputs (extend 0) or from screen × 12 increments further on;
// on the screen only, or printed as well.
struct ChartRun {
    int extend = 0;
    bool printing = false;
};

// The chart: the heading on row 9 and a row per increment from row 11, twelve to a screen,
// each also in the report when printing. A printed chart: with no printer selected the
// refusal comes at once; otherwise the number of increments is asked first (its box gone
// again), then the print job starts with its paper prompt and the summary precedes the
// chart. The compared input is always left as it was. Returns 0, or −1 when the inputs were
// rejected, the print job did not start or the count was cancelled.
int LoanComparisonChart(LoanComparisonState& cmp, ChartRun run);

// The pieces, for tests.
extern const tui::MenuDef kComparedItemMenu;
extern const tui::MenuDef kLoanComparisonMenu;
inline constexpr const char* kComparisonHeading =
    "Years       Rate          Loan Amount          Payment       Total Interest";
inline constexpr int kHeadingRow = 9;
inline constexpr int kFirstChartRow = 11;

// The screen: frame, title, the explanation, the field labels and the divider on row 8.
void drawLoanComparisonScreen();
// The form over the four fields, with the chart (one row) as the recompute action.
tui::Form loanComparisonForm(LoanComparisonState& cmp);

// The item choice menu; a different item than before sets the increment to 0 and shows
// it as a plain "0". Returns whether the item changed.
bool chooseComparedItem(LoanComparisonState& cmp);
// The increment prompt and editor on row 7; the increment in force is shown first unless
// the item has just changed. Returns 0, or −1 when ESC ended the entry.
int enterIncrement(LoanComparisonState& cmp, bool itemChanged);
// "Change Input Values": the form edited with the chart's first row redrawn after every
// key. The item choice and the increment follow it in the caller.
void editComparisonInputs(LoanComparisonState& cmp);

// A row record of the chart as its line, 76 characters: the years from position 2, the
// rate with 2 decimals from position 11 (12 below 10, so the points line up) and "%" at
// 17, the amount, the payment and the total interest ending at positions 36, 53 and 74.
void comparisonLine(const model::ComparisonRow& r, report::TableLine& line);
// The chart's input record: the inputs, the compared item and its increment.
model::ComparisonInput comparisonInputOf(const LoanComparisonState& state);
// The summary at the head of a printed chart (report only).
void printComparisonSummary(const LoanComparisonState& cmp);

}  // namespace calc
