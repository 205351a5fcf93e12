/*
 * Describes the future-value-of-regular-deposits calculator as data and gathers it into
 * kRegularDeposits with the deposit table. The description covers the form fields, the plain and
 * dated labels, the results on rows 5 and 6 and the printed summary. Only the date slot is named;
 * the frequency is a compounding field. recomputeAfterEdit is false.
 */
#include "calc/regular_deposits.h"

#include "calc/savings_common.h"
#include "calc/table_views.h"

namespace calc {

namespace {

// The menu's own entries, with the same text and keys as the period entries in output_menus.cpp.
constexpr tui::MenuEntry kEntries[] = {
    {15, " Screen:  Show Every Period"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Period"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// Years sit over months in column 13 on rows 2 and 3. The start date is on row 3 below the
// frequency, which is an FT_COMPFREQ pick.
constexpr tui::FormField kFields[kRegularDepositFieldCount] = {
    {2, 13, 2, 0, tui::FT_UNSIGNED},  {3, 13, 2, 0, tui::FT_UNSIGNED},
    {2, 20, 2, 2, tui::FT_PERCENT},   {2, 32, 9, 2, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ}, {3, 64, 10, 0, tui::FT_DATE},
};

constexpr const char* kLabelsPlain[] = {
    "Accumulation      Rate      Deposit Amount       Frequency                  ",
    "  Years :       ",
    " +Months:       ",
    "*",
};
// Labels begin on row 1, so the "(mm-dd-yy)" hint lands on row 2, between the Start Date heading
// and the date field on row 3.
constexpr const char* kLabelsDated[] = {
    "Accumulation      Rate      Deposit Amount       Frequency   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ",
    "*",
};

// A term shorter than one period gives no deposit: the future value is $0.00 and the table
// has no rows.
constexpr Placement kResults[] = {
    {PL_TEXT, 5, 1, "     Future Value            Total of Deposits           Interest Earned"},
    kBlankResultRow,
    {.kind = PL_MONEY_END, .row = 6, .col = 17, .figure = FIG_FUTURE_VALUE},
    {.kind = PL_MONEY_END, .row = 6, .col = 44, .figure = FIG_TOTAL},
    {.kind = PL_MONEY_END, .row = 6, .col = 70, .figure = FIG_INTEREST},
};

// The term prints as entered, years then months, each through a %u.
constexpr SummaryLine kSummary[] = {
    {SUM_MONEY, "Future Balance: ", FIG_FUTURE_VALUE, 6},
    {SUM_NEWLINE},
    {.kind = SUM_TERM_AS_ENTERED, .format = "     Term of Plan  : %u   Years  &  %u Months"},
    kRateLine,
    {SUM_MONEY, "Deposits are  : ", FIG_PAYMENT, 5},
    kFrequencyAfterIndent,
    {SUM_NEWLINE},
};

}  // namespace

const tui::MenuDef kRegularDepositsMenu = {"[ Regular Deposits Menu ]", kEntries};

// Before an edit only the plain form's rows 4 and 5 are blanked; no dated step is set.
const Calculator kRegularDeposits{
    .title = "[ Future Value of Regular Deposits ]",
    .outputMenu = &kRegularDepositsMenu,
    .form = {.fields = kFields, .fieldsWithoutDates = 5},
    .slots = {.date = RF_START_DATE},
    .labels = {.row = 1, .col = 3, .plain = kLabelsPlain, .dated = kLabelsDated},
    .model = [](const CalculatorInputs& in) { return computeWith(model::regularDeposits, in); },
    .results = kResults,
    .beforeEditPlain = kBlankResultLines,
    .banner = "---------------------[ Future Value of Regular Deposits ]----------------------\n",
    .summary = kSummary,
    .table = &depositView(),
    .tableShowsInterest = true,
    .recomputeAfterEdit = false,
};

}  // namespace calc
