/*
 * Describes the graded savings calculator as data for the driver to run, with no code of its own.
 * The driver runs the form, its label lines for the plain and dated formats, the result placements
 * and the plan summary lines. The model is model::gradedSavings, reached through computeWith, and
 * the deposit table view shows its schedule.
 */
#include "calc/graded_savings.h"

#include "calc/savings_common.h"
#include "calc/table_views.h"

namespace calc {

namespace {

// Each field gives row, column, digits, decimals and type. The date field comes last, so
// fieldsWithoutDates = 6 drops only that field from the plain form.
constexpr tui::FormField kFields[kGradedSavingsFieldCount] = {
    {2, 9, 2, 0, tui::FT_UNSIGNED}, {3, 9, 2, 0, tui::FT_UNSIGNED},
    {2, 22, 2, 2, tui::FT_PERCENT}, {3, 22, 2, 2, tui::FT_PERCENT},
    {2, 33, 10, 2, tui::FT_AMOUNT}, {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE},
};

// The labels start at row 1, column 1, so " Years :" fills columns 1 to 8 and its field starts in
// column 9.
constexpr const char* kLabelsPlain[] = {
    "  Term         Rates           Savings  Goal     Compounding                  ",
    " Years :   Interest :       ",
    "+Months:   Inflation:       ",
    "*",
};
// The dated list puts "(mm-dd-yy)" on row 2, above the date field on row 3, and adds a blank
// fourth line.
constexpr const char* kLabelsDated[] = {
    "  Term         Rates           Savings  Goal     Compounding   Start Date",
    " Years :   Interest :                                          (mm-dd-yy)",
    "+Months:   Inflation:        ",
    " ",
    "*",
};

// The fixed " Monthly Deposits" heading is written first, and then the selected frequency's name
// and " Deposits " are written from column 2 over 24 cells. The first year's deposit ends in
// column 14 of row 6.
constexpr Placement kResults[] = {
    {PL_TEXT, 5, 1, " Monthly Deposits"},
    {.kind = PL_DEPOSITS_LABEL, .row = 5, .col = 2},
    kBlankResultRow,
    {.kind = PL_MONEY_END, .row = 6, .col = 14, .figure = FIG_PAYMENT},
};
// Before editing, the dated format writes only a blank at row 4, column 1.
constexpr Placement kBeforeEditDated[] = {{PL_TEXT, 4, 1, " "}};

// The summary prints the goal, the term as entered, the shared rate line, the starting deposit
// with its frequency, and the yearly growth with two decimals.
constexpr SummaryLine kSummary[] = {
    {SUM_MONEY, "Savings Goal  : ", FIG_FUTURE_VALUE, 6},
    {SUM_NEWLINE},
    {.kind = SUM_TERM_AS_ENTERED, .format = "     Term of Plan  : %u   Years &  %u Months"},
    kRateLine,
    {SUM_MONEY, "Begin Deposits: ", FIG_PAYMENT, 5},
    kFrequencyAfterIndent,
    {SUM_PERCENT, "     Deposits will increase annually by : ", FIG_GRADE, 0, "%.2f"},
    {SUM_NEWLINE},
};

}  // namespace

// The inflation rate is not checked.
const Calculator kGradedSavings{
    .title = "[ Graded Savings Planner ]",
    .outputMenu = &kSavingsMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 6},
    .slots = {.amount = GF_GOAL, .inflation = GF_INFLATION, .date = GF_START_DATE},
    .labels = {.row = 1, .col = 1, .plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) { return computeWith(model::gradedSavings, in); },
    .results = kResults,
    .beforeEditPlain = kBlankResultLines,
    .beforeEditDated = kBeforeEditDated,
    .banner = "------------------------------[ Graded Savings Plan ]--------------------------\n",
    .summary = kSummary,
    .table = &depositView(),
    .tableShowsInterest = true,
    .printFailureLeaves = true,
    .recomputeAfterEdit = false,
};

}  // namespace calc
