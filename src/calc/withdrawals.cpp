/*
 * Describes the present value of withdrawals as data for the generic driver. It gives six form
 * fields with the date last, so fieldsWithoutDates = 5 drops only the date. It also gives plain
 * and dated labels, a model step through model::presentValueOfWithdrawals, the present value and
 * total as screen results, the printed summary lines and the shared withdrawal table.
 */
#include "calc/withdrawals.h"

#include "calc/table_views.h"
#include "calc/withdrawal_common.h"

namespace calc {

namespace {

// Matches the planner's fields apart from the amount entry, which starts under the "Withdrawals"
// heading of the labels below.
constexpr tui::FormField kFields[kWithdrawalPlanFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 2, tui::FT_PERCENT},  {3, 50, 8, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 65, 10, 0, tui::FT_DATE},
};

constexpr const char* kLabelsPlain[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months: ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months:      ",
    " ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

constexpr Placement kResults[] = {withdrawalResult(5, "Present Value is : ", FIG_PRESENT_VALUE),
                                  withdrawalResult(6, "Total withdrawals: ", FIG_TOTAL)};

// Prints the rate before the count and ends with the present value of the installments.
constexpr SummaryLine kSummary[] = {
    withdrawalAmount("Amount of each withdrawal       : ", FIG_PAYMENT),
    kWithdrawalTerm,
    kBalanceRate,
    kWithdrawalCount,
    withdrawalAmount("Total amount withdrawn          : ", FIG_TOTAL),
    withdrawalAmount("Present value of installments   : ", FIG_PRESENT_VALUE),
    {SUM_NEWLINE},
};

}  // namespace

const Calculator kPresentValueOfWithdrawals{
    .title = "[ Present Value of Withdrawals ]",
    .outputMenu = &kPresentValueInstallmentsMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 5},
    .slots = {.frequency = WP_FREQUENCY, .date = WP_FIRST_DATE},
    .labels = {.plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) {
        return computeWith(model::presentValueOfWithdrawals, in);
    },
    .results = kResults,
    .beforeEditPlain = kBlankWithdrawalResults,
    .beforeEditDated = kRewriteDateLabels,
    .banner = "-------------------[ Present Value of Regular Withdrawals ]--------------------\n",
    .summary = kSummary,
    .table = &withdrawalView(),
};

}  // namespace calc
