// The deposit calculators: savings planner, graded savings, regular deposits and the two
// single-sum calculators. They share the result row (labels on row 5, amounts on row 6),
// the deposit or single-sum table and the lines of their plan summaries.
#include "calc/calculators.h"
#include "calc/output_menus.h"
#include "calc/table_views.h"
#include "catalog/fields.h"

namespace calc {

namespace {

// ---- What they share ------------------------------------------------------------------------

// The result row: row 6, columns 1 to 77, blanked before the amounts are written on it.
constexpr Placement kBlankResultRow = blanks(6, 1, 77);
// A figure's amount on result row 6, placed so that it ends at lastColumn; e.g. money(44,
// FIG_TOTAL) ends the total at column 44.
constexpr Placement money(int lastColumn, Figure figure) {
    return moneyEndingIn(6, lastColumn, figure);
}
// The frequency's name and " Deposits " in place of the first words of the label on row 5.
constexpr Placement kDepositsLabel = {.kind = PL_DEPOSITS_LABEL, .row = 5, .col = 2};
// Rows 4 and 5, columns 1 to 78: the undated forms' result lines go before their inputs are
// changed.
constexpr Placement kBlankResultLines[] = {blanks(4, 1, 78), blanks(5, 1, 78)};

// The summaries' rate line: the annual rate with two decimals, one more blank before rates
// below 10.
constexpr SummaryLine kRateLine = percentLine("     Interest Rate : ", FIG_RATE, "%2.2f", true);
// Closes every summary below with an empty line.
constexpr SummaryLine kNewline = kSummaryNewline;

// The labels and compounding field of the three forms laid out alike (savings, regular
// deposits, single sums): years and months at column 12 or 13, the rate, the amount, the
// compounding at (2, 50) and the start date at (3, 64).
constexpr tui::FormField kSavingsFields[] = {
    {2, 12, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 12, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {2, 21, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {2, 32, catalog::kGoalField.digits, catalog::kGoalField.decimals, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE}};
// Laid out like the savings fields, but with years and months at column 13 and the rate at 20. In
// each of these arrays the date is the last field, which depositCalculator relies on when it drops
// one field for the undated form.
constexpr tui::FormField kRegularFields[] = {
    {2, 13, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 13, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {2, 20, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {2, 32, catalog::kDepositField.digits, catalog::kDepositField.decimals, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE}};
// The same positions as the regular-deposits form, with the single sum as the amount field.
constexpr tui::FormField kSingleSumFields[] = {
    {2, 13, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 13, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {2, 20, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {2, 32, catalog::kSingleSumField.digits, catalog::kSingleSumField.decimals, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE}};
// Seven fields: the inflation rate sits at (3, 22) under the interest rate, and the goal moves to
// column 33. The date is still last, but the slot numbers differ, which is why kGradedSavings sets
// its own slots.
constexpr tui::FormField kGradedFields[] = {
    {2, 9, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 9, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {2, 22, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {3, 22, catalog::kInflationField.digits, catalog::kInflationField.decimals, tui::FT_PERCENT},
    {2, 33, catalog::kGoalField.digits, catalog::kGoalField.decimals, tui::FT_AMOUNT},
    {2, 50, 13, 0, tui::FT_COMPFREQ},
    {3, 64, 10, 0, tui::FT_DATE}};

// ---- Savings planner ------------------------------------------------------------------------

constexpr const char* kSavingsPlain[] = {
    "Accumulation      Rate       Savings  Goal     Compounding                  ",
    "  Years :       ", " +Months:       ", "*"};
// The dated labels add the "Start Date" heading and its "(mm-dd-yy)" hint on the years line.
constexpr const char* kSavingsDated[] = {
    "Accumulation      Rate       Savings  Goal     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ", " ", "*"};
// The order matters. The fixed row-5 text is written first, then kDepositsLabel overwrites its
// first words with the frequency's name. Row 6 is blanked, and then the payment, total and
// interest are written ending at 16, 44 and 70. Column 70 is the same end the driver uses when it
// replaces this interest amount with a complete level table's total.
constexpr Placement kSavingsResults[] = {
    textAt(5, 1, " Monthly Deposits            Total of Deposits           Interest Earned"),
    kDepositsLabel,
    kBlankResultRow,
    money(16, FIG_PAYMENT),
    money(44, FIG_TOTAL),
    money(70, FIG_INTEREST)};
// In dated mode, an edit first blanks only this one cell; undated edits blank rows 4 and 5 through
// kBlankResultLines.
constexpr Placement kSavingsBeforeEditDated[] = {textAt(4, 3, " ")};
// Goal, term as entered, rate, the deposit followed by its frequency's name, and an empty line.
constexpr SummaryLine kSavingsSummary[] = {
    amountLine("Savings Goal  : ", FIG_FUTURE_VALUE, 6),
    termAsEntered("     Term of Plan  : %u   Years &  %u Months"), kRateLine,
    depositsLine("Deposits are  : "), kNewline};

// ---- Graded savings (the inflation rate is not checked) ----------------------------------

constexpr const char* kGradedPlain[] = {
    "  Term         Rates           Savings  Goal     Compounding                  ",
    " Years :   Interest :       ", "+Months:   Inflation:       ", "*"};
// The dated graded labels put both years and interest on the hint line.
constexpr const char* kGradedDated[] = {
    "  Term         Rates           Savings  Goal     Compounding   Start Date",
    " Years :   Interest :                                          (mm-dd-yy)",
    "+Months:   Inflation:        ", " ", "*"};
// Graded results show only the first deposit, ending at column 14; no total or interest amount is
// placed.
constexpr Placement kGradedResults[] = {textAt(5, 1, " Monthly Deposits"), kDepositsLabel,
                                        kBlankResultRow, money(14, FIG_PAYMENT)};
// The same one-cell blank as the savings planner, but at column 1 to match the graded labels.
constexpr Placement kGradedBeforeEditDated[] = {textAt(4, 1, " ")};
// Adds the grading rate line from FIG_GRADE, which computeWith fills with the inflation rate as
// entered.
constexpr SummaryLine kGradedSummary[] = {
    amountLine("Savings Goal  : ", FIG_FUTURE_VALUE, 6),
    termAsEntered("     Term of Plan  : %u   Years &  %u Months"),
    kRateLine,
    depositsLine("Begin Deposits: "),
    percentLine("     Deposits will increase annually by : ", FIG_GRADE, "%.2f"),
    kNewline};

// ---- Regular deposits (a term shorter than one period: no deposit, no rows) ---------------

constexpr const char* kRegularPlain[] = {
    "Accumulation      Rate      Deposit Amount       Frequency                  ",
    "  Years :       ", " +Months:       ", "*"};
// Unlike the savings planner's dated labels, these have no separate " " entry after the months
// label.
constexpr const char* kRegularDated[] = {
    "Accumulation      Rate      Deposit Amount       Frequency   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:       ", "*"};
// No kDepositsLabel here, so the row-5 text stays fixed; the future value ends at column 17.
constexpr Placement kRegularResults[] = {
    textAt(5, 1, "     Future Value            Total of Deposits           Interest Earned"),
    kBlankResultRow, money(17, FIG_FUTURE_VALUE), money(44, FIG_TOTAL), money(70, FIG_INTEREST)};
// The term format has two blanks before "&", where the savings summaries have one.
constexpr SummaryLine kRegularSummary[] = {
    amountLine("Future Balance: ", FIG_FUTURE_VALUE, 6),
    termAsEntered("     Term of Plan  : %u   Years  &  %u Months"), kRateLine,
    depositsLine("Deposits are  : "), kNewline};

// ---- Single sums (a term shorter than one period leaves the amount as it is) -------------

constexpr const char* kPresentPlain[] = {
    "Accumulation      Rate       Future Value      Compounding                  ",
    "  Years :      ", " +Months:      ", "*"};
// The present value calculator's input amount is labelled Future Value, and its result row shows
// the present value.
constexpr const char* kPresentDated[] = {
    "Accumulation      Rate        Future Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ", "*"};
// The future value calculator takes the present value as its input amount.
constexpr const char* kFuturePlain[] = {
    "Accumulation      Rate      Present Value      Compounding                  ",
    "  Years :     ", " +Months:      ", "*"};
constexpr const char* kFutureDated[] = {
    "Accumulation      Rate       Present Value     Compounding   Start Date",
    "  Years :                                                    (mm-dd-yy)",
    " +Months:      ", "*"};
// The present value ends at column 17 and the total interest at column 42.
constexpr Placement kPresentResults[] = {
    textAt(5, 1, "    Present Value            Total Interest "), kBlankResultRow,
    money(17, FIG_PRESENT_VALUE), money(42, FIG_INTEREST)};
// The same layout as kPresentResults, with the future value in place of the present value.
constexpr Placement kFutureResults[] = {
    textAt(5, 1, "     Future Value            Total Interest "), kBlankResultRow,
    money(17, FIG_FUTURE_VALUE), money(42, FIG_INTEREST)};
// Both modes print the same summary, the rate as entered.
constexpr SummaryLine kSingleSumSummary[] = {
    amountLine("Present Value : ", FIG_PRESENT_VALUE, 6),
    amountLine("Future Value  : ", FIG_FUTURE_VALUE, 6),
    termAsEntered("     Term of Plan  : %u  Years  &  %u Months"),
    kRateLine,
    frequencyLine("     Compounding is: "),
    kNewline};

// What every deposit calculator's description starts from.
Calculator depositCalculator(const tui::MenuDef& menu, std::span<const tui::FormField> fields,
                             const TableView& table) {
    // Every deposit calculator starts from these settings; each one below then sets its title,
    // labels, model, results, banner and summary.
    Calculator c;
    c.outputMenu = &menu;
    // Dropping one field leaves out the trailing date when dates are not shown, e.g. kGradedFields
    // 7 → 6 fields.
    c.form = {.fields = fields, .fieldsWithoutDates = static_cast<int>(fields.size()) - 1};
    // The default deposit slots; the graded planner replaces them because its form has the extra
    // inflation field.
    c.slots = kDepositSlots;
    c.labels = {.row = 1, .col = 3};
    c.beforeEditPlain = kBlankResultLines;
    c.table = &table;
    // An identity check on the view: only depositView (never singleSumView) lets
    // runCalculatorTable put a complete level table's total interest on the result row.
    c.tableShowsInterest = &table == &depositView();
    // With this false, changeInputValues returns MENU_LEAVE after editing, and runOutputMenu then
    // stays in its menu instead of refilling the form.
    c.recomputeAfterEdit = false;
    return c;
}

}  // namespace

// Each description is a const built once by an immediately invoked lambda; the menus and views are
// stored only by address.
const Calculator kSavingsPlanner = [] {
    Calculator c = depositCalculator(kSavingsMenu, kSavingsFields, depositView());
    c.title = "[ Savings Planner ]";
    c.labels.plain = kSavingsPlain;
    c.labels.dated = kSavingsDated;
    // A lambda without captures converts to the CalculatorModel function pointer; computeWith
    // deduces the input and result types from model::savingsGoal.
    c.model = [](const CalculatorInputs& in) { return computeWith(model::savingsGoal, in); };
    c.results = kSavingsResults;
    c.beforeEditDated = kSavingsBeforeEditDated;
    c.banner = "---------------------------------[ Savings Plan ]------------------------------\n";
    c.summary = kSavingsSummary;
    // When a print job cannot be started, runOutputMenu leaves the menu; only the two savings
    // planners set this.
    c.printFailureLeaves = true;
    return c;
}();

const Calculator kGradedSavings = [] {
    Calculator c = depositCalculator(kSavingsMenu, kGradedFields, depositView());
    c.title = "[ Graded Savings Planner ]";
    c.slots = kGradedSavingsSlots;
    // Assigning the whole labels record moves the labels to column 1, restates row 1 and sets both
    // label sets.
    c.labels = {.row = 1, .col = 1, .plain = kGradedPlain, .dated = kGradedDated};
    c.model = [](const CalculatorInputs& in) { return computeWith(model::gradedSavings, in); };
    c.results = kGradedResults;
    c.beforeEditDated = kGradedBeforeEditDated;
    c.banner = "------------------------------[ Graded Savings Plan ]--------------------------\n";
    c.summary = kGradedSummary;
    c.printFailureLeaves = true;
    return c;
}();

const Calculator kRegularDeposits = [] {
    Calculator c = depositCalculator(kRegularDepositsMenu, kRegularFields, depositView());
    c.title = "[ Future Value of Regular Deposits ]";
    c.labels.plain = kRegularPlain;
    c.labels.dated = kRegularDated;
    c.model = [](const CalculatorInputs& in) { return computeWith(model::regularDeposits, in); };
    c.results = kRegularResults;
    c.banner = "---------------------[ Future Value of Regular Deposits ]----------------------\n";
    c.summary = kRegularSummary;
    return c;
}();

const Calculator kPresentValue = [] {
    // Single sums use singleSumView, so tableShowsInterest comes out false and the result row's
    // interest is never replaced.
    Calculator c = depositCalculator(kSingleSumMenu, kSingleSumFields, singleSumView());
    c.title = "[ Present Value ]";
    c.labels.plain = kPresentPlain;
    c.labels.dated = kPresentDated;
    c.model = [](const CalculatorInputs& in) { return computeWith(model::presentValueOfSum, in); };
    c.results = kPresentResults;
    c.banner = "---------------------------------[ Present Value ]-----------------------------\n";
    c.summary = kSingleSumSummary;
    return c;
}();

const Calculator kFutureValue = [] {
    // Copies the present value's whole description (menu, fields, slots, table, summary) and
    // changes only what differs. Because both are in this file, kPresentValue is already
    // initialized when this copy is made.
    Calculator c = kPresentValue;
    c.title = "[ Future Value ]";
    c.labels.plain = kFuturePlain;
    c.labels.dated = kFutureDated;
    c.model = [](const CalculatorInputs& in) { return computeWith(model::futureValueOfSum, in); };
    c.results = kFutureResults;
    c.banner = "---------------------------------[ Future Value ]------------------------------\n";
    return c;
}();

}  // namespace calc
