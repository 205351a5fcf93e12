/*
 * Describes the graded withdrawals calculator as data for the driver to run. It has seven form
 * fields, among them a "[SELECT]" frequency pick and the first withdrawal date. The model is
 * model::gradedWithdrawals, reached through computeWith, and the withdrawal table view shows its
 * schedule. Labels, results and summary lines mostly reuse the shared withdrawal pieces.
 */
#include "calc/graded_withdrawals.h"

#include "calc/table_views.h"
#include "calc/withdrawal_common.h"

namespace calc {

namespace {

// The frequency field is 13 wide, the width of the pick list's names, and the date field sits
// alone on row 5.
constexpr tui::FormField kFields[kGradedWithdrawalFieldCount] = {
    {3, 13, 2, 0, tui::FT_UNSIGNED}, {4, 13, 2, 0, tui::FT_UNSIGNED},
    {3, 39, 2, 2, tui::FT_PERCENT},  {4, 39, 2, 2, tui::FT_PERCENT},
    {3, 50, 7, 2, tui::FT_AMOUNT},   {3, 65, 13, 0, tui::FT_PICK},
    {5, 65, 10, 0, tui::FT_DATE},
};

// The labels use the driver's default origin, row 2, column 3, so the Years and +Months lines fall
// on rows 3 and 4 beside their fields.
constexpr const char* kLabelsPlain[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ",
    " +Months:           Inflation Rate:       ",
    "*",
};
// The dated list adds the shared date label on row 5, beside the date field, and its format line
// on row 6.
constexpr const char* kLabelsDated[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ",
    " +Months:           Inflation Rate:       ",
    kWithdrawalDateLabel,
    kWithdrawalDateFormatLabel,
    "*",
};

// The single result is the present value on row 6, built by the shared withdrawalResult helper.
constexpr Placement kResults[] = {withdrawalResult(6, "Present Value is : ", FIG_PRESENT_VALUE)};

// The summary mixes shared lines for the term, balance rate and withdrawal count with this plan's
// withdrawal, grading rate and present value.
constexpr SummaryLine kSummary[] = {
    withdrawalAmount("Amount of each withdrawal       : ", FIG_PAYMENT),
    kWithdrawalTerm,
    kBalanceRate,
    kWithdrawalCount,
    withdrawalRate("     Inflation (grading) rate        : ", FIG_GRADE),
    withdrawalAmount("Present Value of Graded Withdrawals : ", FIG_PRESENT_VALUE),
    {SUM_NEWLINE},
};

}  // namespace

// The inflation rate may be anything, 0 included (level withdrawals).
const Calculator kGradedWithdrawals{
    .title = "[ Present Value of Graded Withdrawals ]",
    .outputMenu = &kPresentValueInstallmentsMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 6},
    .slots = {.amount = GW_WITHDRAWAL,
              .inflation = GW_INFLATION_RATE,
              .frequency = GW_FREQUENCY,
              .date = GW_FIRST_DATE},
    .labels = {.plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) { return computeWith(model::gradedWithdrawals, in); },
    .results = kResults,
    .beforeEditPlain = kBlankWithdrawalResults,
    .beforeEditDated = kRewriteDateLabels,
    .banner = "-------------------[ Present Value of Graded Withdrawals ]---------------------\n",
    .summary = kSummary,
    .table = &withdrawalView(),
};

}  // namespace calc
