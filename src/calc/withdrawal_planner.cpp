/*
 * Describes the withdrawal planner as data for the generic calculator driver. It gives the form's
 * fields, the plain and dated label sets, and a model step that hands the inputs to
 * model::withdrawalPlanner. It also gives the two screen result lines, the printed summary and the
 * shared withdrawal table. With dates hidden, only the first five fields are used, so the date
 * field must stay last.
 */
#include "calc/withdrawal_planner.h"

#include "calc/table_views.h"
#include "calc/withdrawal_common.h"

namespace calc {

namespace {

// Entries follow WithdrawalPlannerField order, since the index is also the value slot. The date
// field sits on row 5, beside the first withdrawal date label.
constexpr tui::FormField kFields[kWithdrawalPlannerFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 2, tui::FT_PERCENT},  {3, 48, 9, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 65, 10, 0, tui::FT_DATE},
};

constexpr const char* kLabelsPlain[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months: ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months:      ",
    " ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

constexpr Placement kResults[] = {withdrawalResult(5, "Withdrawal Amount: ", FIG_PAYMENT),
                                  withdrawalResult(6, "Total withdrawals: ", FIG_TOTAL)};

// Unlike the present value calculator, this summary prints the count line before the rate line.
constexpr SummaryLine kSummary[] = {
    withdrawalAmount("Beginning account balance       : ", FIG_PRESENT_VALUE),
    kWithdrawalTerm,
    kWithdrawalCount,
    kBalanceRate,
    withdrawalAmount("Total of withdrawals            : ", FIG_TOTAL),
    withdrawalAmount("Amount of each withdrawal       : ", FIG_PAYMENT),
    {SUM_NEWLINE},
};

}  // namespace

// A term shorter than one withdrawal period (6 months with Annual withdrawals) has no
// withdrawal to spread the balance over; the model refuses it like a zero term.
const Calculator kWithdrawalPlanner{
    .title = "[ Withdrawal Planner ]",
    .outputMenu = &kWithdrawalPlannerMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 5},
    .slots = {.frequency = WL_FREQUENCY, .date = WL_FIRST_DATE},
    .labels = {.plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) { return computeWith(model::withdrawalPlanner, in); },
    .results = kResults,
    .beforeEditPlain = kBlankWithdrawalResults,
    .beforeEditDated = kRewriteDateLabels,
    .banner = "----------------------------[ Withdrawal Planner ]-----------------------------\n",
    .summary = kSummary,
    .table = &withdrawalView(),
};

}  // namespace calc
