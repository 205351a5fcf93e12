/*
 * Describes the present-value and future-value calculators as data: an output menu, a six-field
 * form, plain and dated label sets, result placements and summary lines. singleSum joins these
 * into one Calculator per mode, so both share the menu, form, summary and table view. The modes
 * differ in title, label text, the model function handed to computeWith, and which figure the
 * first result amount shows. Both point at singleSumView(), so their tables have the same layout
 * and the deposit-style paging.
 */
#include "calc/single_sum.h"

#include "calc/savings_common.h"
#include "calc/table_views.h"

namespace calc {

namespace {

// Screen and printer each offer an every-period or a yearly-total table, followed by input editing
// and the return to the main menu. Like the label lists, the entries end with a "*" entry.
constexpr tui::MenuEntry kEntries[] = {
    {15, " Screen:  Show Every Period"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Period"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// Entries follow SingleSumField order, so the start date (SSF_START_DATE, 5) is last;
// fieldsWithoutDates = 5 in singleSum leaves it off the form when dates are not shown. Years and
// months sit on rows 2 and 3, under the "Years :" and "+Months:" labels.
constexpr tui::FormField kFields[kSingleSumFieldCount] = {
    {2, 13, 2, 0, tui::FT_UNSIGNED},  {3, 13, 2, 0, tui::FT_UNSIGNED},
    {2, 20, 2, 2, tui::FT_PERCENT},   {2, 32, 10, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};

// The dated sets add the "Start Date" heading and a "(mm-dd-yy)" hint where the date field sits.
// The plain sets leave that part blank.
constexpr const char* kPresentLabelsPlain[] = {
    "Accumulation      Rate       Future Value      Compounding                  ",
    "  Years :      ",
    " +Months:      ",
    "*",
};
constexpr const char* kPresentLabelsDated[] = {
    "Accumulation      Rate        Future Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ",
    "*",
};
constexpr const char* kFutureLabelsPlain[] = {
    "Accumulation      Rate      Present Value      Compounding                  ",
    "  Years :     ",
    " +Months:      ",
    "*",
};
constexpr const char* kFutureLabelsDated[] = {
    "Accumulation      Rate       Present Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ",
    "*",
};

// Row 5 holds the headings and kBlankResultRow follows. On row 6 the result figure and the total
// interest are placed by their end columns, 17 and 42, so amounts of any width line up under their
// headings.
constexpr Placement kPresentResults[] = {
    {PL_TEXT, 5, 1, "    Present Value            Total Interest "},
    kBlankResultRow,
    {.kind = PL_MONEY_END, .row = 6, .col = 17, .figure = FIG_PRESENT_VALUE},
    {.kind = PL_MONEY_END, .row = 6, .col = 42, .figure = FIG_INTEREST},
};
constexpr Placement kFutureResults[] = {
    {PL_TEXT, 5, 1, "     Future Value            Total Interest "},
    kBlankResultRow,
    {.kind = PL_MONEY_END, .row = 6, .col = 17, .figure = FIG_FUTURE_VALUE},
    {.kind = PL_MONEY_END, .row = 6, .col = 42, .figure = FIG_INTEREST},
};

// The summary shows the rate as entered.
constexpr SummaryLine kSummary[] = {
    {SUM_MONEY, "Present Value : ", FIG_PRESENT_VALUE, 6},
    {SUM_NEWLINE},
    {SUM_MONEY, "Future Value  : ", FIG_FUTURE_VALUE, 6},
    {SUM_NEWLINE},
    {.kind = SUM_TERM_AS_ENTERED, .format = "     Term of Plan  : %u  Years  &  %u Months"},
    kRateLine,
    {SUM_FREQUENCY, "     Compounding is: "},
    {SUM_NEWLINE},
};

// What the two modes share.
Calculator singleSum(const char* title, const char* const* plain,
                               const char* const* dated, CalculatorModel model,
                               Placements results, const char* banner) {
    // Labels start at row 1, column 3, and dates go to the start-date slot. With
    // recomputeAfterEdit false, editing does not rerun the model on its own.
    return Calculator{
        .title = title,
        .outputMenu = &kSingleSumMenu,
        .form = {.fields = kFields, .fieldsWithoutDates = 5},
        .slots = {.date = SSF_START_DATE},
        .labels = {.row = 1, .col = 3, .plain = plain, .dated = dated},
        .model = model,
        .results = results,
        .beforeEditPlain = kBlankResultLines,
        .banner = banner,
        .summary = kSummary,
        .table = &singleSumView(),
        .recomputeAfterEdit = false,
    };
}

}  // namespace

const tui::MenuDef kSingleSumMenu = {"[ Output Menu ]", kEntries};

// Present-value mode: SSF_AMOUNT is the future amount, and the result is the sum needed now.
const Calculator kPresentValue = singleSum(
    "[ Present Value ]", kPresentLabelsPlain, kPresentLabelsDated,
    [](const CalculatorInputs& in) { return computeWith(model::presentValueOfSum, in); },
    kPresentResults,
    "---------------------------------[ Present Value ]-----------------------------\n");

// Future-value mode: SSF_AMOUNT is the sum deposited, and the result is what it grows to.
const Calculator kFutureValue = singleSum(
    "[ Future Value ]", kFutureLabelsPlain, kFutureLabelsDated,
    [](const CalculatorInputs& in) { return computeWith(model::futureValueOfSum, in); },
    kFutureResults,
    "---------------------------------[ Future Value ]------------------------------\n");

}  // namespace calc
