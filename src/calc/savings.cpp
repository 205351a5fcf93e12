/*
 * Describes the savings planner as data in kSavingsPlanner. It uses the regular deposits layout
 * and deposit table, but the money input is the goal and the deposit is the result. It uses the
 * shared "[ Savings Menu ]", gives the dated form its own step before an edit and sets
 * printFailureLeaves.
 */
#include "calc/savings.h"

#include "calc/savings_common.h"
#include "calc/table_views.h"

namespace calc {

namespace {

// Years and months sit in column 12, the rate at column 21 and a 10-digit goal at column 32. The
// rest matches regular deposits.
constexpr tui::FormField kFields[kSavingsFieldCount] = {
    {2, 12, 2, 0, tui::FT_UNSIGNED},  {3, 12, 2, 0, tui::FT_UNSIGNED},
    {2, 21, 2, 2, tui::FT_PERCENT},   {2, 32, 10, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};

constexpr const char* kLabelsPlain[] = {
    "Accumulation      Rate       Savings  Goal     Compounding                  ",
    "  Years :       ",
    " +Months:       ",
    "*",
};
// Five entries against the plain list's four: a blank fourth line, on row 4, comes before the "*".
constexpr const char* kLabelsDated[] = {
    "Accumulation      Rate       Savings  Goal     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ",
    " ",
    "*",
};

// The deposit, the total of deposits and the interest on row 6.
constexpr Placement kResults[] = {
    {PL_TEXT, 5, 1, " Monthly Deposits            Total of Deposits           Interest Earned"},
    {.kind = PL_DEPOSITS_LABEL, .row = 5, .col = 2},
    kBlankResultRow,
    {.kind = PL_MONEY_END, .row = 6, .col = 16, .figure = FIG_PAYMENT},
    {.kind = PL_MONEY_END, .row = 6, .col = 44, .figure = FIG_TOTAL},
    {.kind = PL_MONEY_END, .row = 6, .col = 70, .figure = FIG_INTEREST},
};
// Before "Change Input Values" the dated labels keep their result lines.
constexpr Placement kBeforeEditDated[] = {{PL_TEXT, 4, 3, " "}};

// The same lines as the regular deposits summary except the "Savings Goal" heading and one fewer
// blank before "&".
constexpr SummaryLine kSummary[] = {
    {SUM_MONEY, "Savings Goal  : ", FIG_FUTURE_VALUE, 6},
    {SUM_NEWLINE},
    {.kind = SUM_TERM_AS_ENTERED, .format = "     Term of Plan  : %u   Years &  %u Months"},
    kRateLine,
    {SUM_MONEY, "Deposits are  : ", FIG_PAYMENT, 5},
    kFrequencyAfterIndent,
    {SUM_NEWLINE},
};

}  // namespace

// The dated form's pre-edit step writes one blank at row 4, column 3, not the plain form's two
// blanked rows.
const Calculator kSavingsPlanner{
    .title = "[ Savings Planner ]",
    .outputMenu = &kSavingsMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 5},
    .slots = {.date = SF_START_DATE},
    .labels = {.row = 1, .col = 3, .plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) { return computeWith(model::savingsGoal, in); },
    .results = kResults,
    .beforeEditPlain = kBlankResultLines,
    .beforeEditDated = kBeforeEditDated,
    .banner = "---------------------------------[ Savings Plan ]------------------------------\n",
    .summary = kSummary,
    .table = &depositView(),
    .tableShowsInterest = true,
    .printFailureLeaves = true,
    .recomputeAfterEdit = false,
};

}  // namespace calc
