// The withdrawal calculators: present value of withdrawals, withdrawal planner and graded
// withdrawals. They share the form's layout of the term, rate, amount and frequency, the
// first withdrawal date's labels, the result lines, the withdrawal table and the lines of
// their plan summaries.
#include "calc/calculators.h"
#include "calc/output_menus.h"
#include "calc/table_views.h"
#include "catalog/fields.h"

namespace calc {

namespace {

// The last two label lines of the dated forms, from row 5, column 3: the first withdrawal
// date's label and its "(mm-dd-yy)".
constexpr const char* kDateLabel = "                                         1st Withdrawal Date: ";
constexpr const char* kDateFormat =
    "                                                             (mm-dd-yy)";

// A result line (screen only) from column 3 of row: the label in Output Text colour, 20
// blank cells after it, and the amount ending in column label length + money width + 2.
constexpr Placement result(int row, const char* label, Figure figure) {
    return {.kind = PL_LABELLED_MONEY,
            .row = row,
            .col = 3,
            .text = label,
            .figure = figure,
            .cells = 20};
}
// Before "Change Input Values" the result lines go: without dates rows 5 and 6 are blanked,
// with dates the date's label lines are written again over them.
constexpr Placement kBlankResults[] = {blanks(5, 1, 78), blanks(6, 1, 78)};
constexpr Placement kRewriteDateLabels[] = {{.kind = PL_LABELS_FROM, .cells = 3}};

// Summary lines: amounts, the term, rates and the number of withdrawals.
constexpr SummaryLine amount(const char* label, Figure figure) {
    return amountLine(label, figure);
}
constexpr SummaryLine rate(const char* label, Figure figure) {
    return percentLine(label, figure, " %2.2f");
}
constexpr SummaryLine kTerm = {SUM_TERM, "     Term of withdrawals             : "};
constexpr SummaryLine kBalanceRate = rate("     Interest rate on unused balance : ", FIG_RATE);
constexpr SummaryLine kCount = {.kind = SUM_COUNT,
                                .format = "     Total number of withdrawals     :  %u "};
constexpr SummaryLine kNewline = kSummaryNewline;

// ---- Present value of withdrawals -----------------------------------------------------------

constexpr tui::FormField kPresentValueFields[] = {
    {3, 12, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 25, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {3, 32, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {3, 50, catalog::kWithdrawalField.digits, catalog::kWithdrawalField.decimals, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},
    {5, 65, 10, 0, tui::FT_DATE}};
constexpr const char* kPresentValuePlain[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months: ", "*"};
constexpr const char* kPresentValueDated[] = {
    "Duration of Plan          Interest Rate        Withdrawals   Frequency",
    "  Years:    + Months:      ",
    " ",
    kDateLabel,
    kDateFormat,
    "*"};
constexpr Placement kPresentValueResults[] = {result(5, "Present Value is : ", FIG_PRESENT_VALUE),
                                              result(6, "Total withdrawals: ", FIG_TOTAL)};
constexpr SummaryLine kPresentValueSummary[] = {
    amount("Amount of each withdrawal       : ", FIG_PAYMENT),
    kTerm,
    kBalanceRate,
    kCount,
    amount("Total amount withdrawn          : ", FIG_TOTAL),
    amount("Present value of installments   : ", FIG_PRESENT_VALUE),
    kNewline};

// ---- Withdrawal planner ---------------------------------------------------------------------

constexpr tui::FormField kPlannerFields[] = {
    {3, 12, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 25, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {3, 32, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {3, 48, catalog::kBalanceField.digits, catalog::kBalanceField.decimals, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},
    {5, 65, 10, 0, tui::FT_DATE}};
constexpr const char* kPlannerPlain[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months: ", "*"};
constexpr const char* kPlannerDated[] = {
    "Withdrawal Duration       Interest Rate    Starting Amount   Frequency",
    "  Years:    + Months:      ",
    " ",
    kDateLabel,
    kDateFormat,
    "*"};
constexpr Placement kPlannerResults[] = {result(5, "Withdrawal Amount: ", FIG_PAYMENT),
                                         result(6, "Total withdrawals: ", FIG_TOTAL)};
constexpr SummaryLine kPlannerSummary[] = {
    amount("Beginning account balance       : ", FIG_PRESENT_VALUE),
    kTerm,
    kCount,
    kBalanceRate,
    amount("Total of withdrawals            : ", FIG_TOTAL),
    amount("Amount of each withdrawal       : ", FIG_PAYMENT),
    kNewline};

// ---- Graded withdrawals (the inflation rate may be anything, 0 included) ------------------

constexpr tui::FormField kGradedFields[] = {
    {3, 13, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {4, 13, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {3, 39, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {4, 39, catalog::kInflationField.digits, catalog::kInflationField.decimals, tui::FT_PERCENT},
    {3, 50, catalog::kGradedWithdrawalField.digits, catalog::kGradedWithdrawalField.decimals,
     tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},
    {5, 65, 10, 0, tui::FT_DATE}};
constexpr const char* kGradedPlain[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ", " +Months:           Inflation Rate:       ",
    "*"};
constexpr const char* kGradedDated[] = {
    "Duration of Plan       Interest Rates          Withdrawals   Frequency",
    "  Years :           Balance Rate  :       ",
    " +Months:           Inflation Rate:       ",
    kDateLabel,
    kDateFormat,
    "*"};
constexpr Placement kGradedResults[] = {result(6, "Present Value is : ", FIG_PRESENT_VALUE)};
constexpr SummaryLine kGradedSummary[] = {
    amount("Amount of each withdrawal       : ", FIG_PAYMENT),
    kTerm,
    kBalanceRate,
    kCount,
    rate("     Inflation (grading) rate        : ", FIG_GRADE),
    amount("Present Value of Graded Withdrawals : ", FIG_PRESENT_VALUE),
    kNewline};

// What every withdrawal calculator's description starts from.
Calculator withdrawalCalculator(const char* title, const tui::MenuDef& menu,
                                std::span<const tui::FormField> fields) {
    Calculator c;
    c.title = title;
    c.outputMenu = &menu;
    c.form = {.fields = fields, .fieldsWithoutDates = static_cast<int>(fields.size()) - 1};
    c.slots = kWithdrawalSlots;
    c.beforeEditPlain = kBlankResults;
    c.beforeEditDated = kRewriteDateLabels;
    c.table = &withdrawalView();
    return c;
}

}  // namespace

const Calculator kPresentValueOfWithdrawals = [] {
    Calculator c = withdrawalCalculator("[ Present Value of Withdrawals ]",
                                        kPresentValueInstallmentsMenu, kPresentValueFields);
    c.labels = {.plain = kPresentValuePlain, .dated = kPresentValueDated};
    c.model = [](const CalculatorInputs& in) {
        return computeWith(model::presentValueOfWithdrawals, in);
    };
    c.results = kPresentValueResults;
    c.banner = "-------------------[ Present Value of Regular Withdrawals ]--------------------\n";
    c.summary = kPresentValueSummary;
    return c;
}();

// A term shorter than one withdrawal period (6 months with Annual withdrawals) has no
// withdrawal to spread the balance over; the model refuses it like a zero term.
const Calculator kWithdrawalPlanner = [] {
    Calculator c =
        withdrawalCalculator("[ Withdrawal Planner ]", kWithdrawalPlannerMenu, kPlannerFields);
    c.labels = {.plain = kPlannerPlain, .dated = kPlannerDated};
    c.model = [](const CalculatorInputs& in) { return computeWith(model::withdrawalPlanner, in); };
    c.results = kPlannerResults;
    c.banner = "----------------------------[ Withdrawal Planner ]-----------------------------\n";
    c.summary = kPlannerSummary;
    return c;
}();

const Calculator kGradedWithdrawals = [] {
    Calculator c = withdrawalCalculator("[ Present Value of Graded Withdrawals ]",
                                        kPresentValueInstallmentsMenu, kGradedFields);
    c.slots = kGradedWithdrawalSlots;
    c.labels = {.plain = kGradedPlain, .dated = kGradedDated};
    c.model = [](const CalculatorInputs& in) { return computeWith(model::gradedWithdrawals, in); };
    c.results = kGradedResults;
    c.banner = "-------------------[ Present Value of Graded Withdrawals ]---------------------\n";
    c.summary = kGradedSummary;
    return c;
}();

}  // namespace calc
