/*
 * Describes the two installment-loan calculators as data. loans() fills a Calculator with what
 * both modes share: start values, labels, summary, output menu, amortization table, the term made
 * whole before the model and the result labels rewritten before an edit. Each mode passes only its
 * title, field table, model call and result placements.
 */
#include "calc/loans.h"

#include "calc/table_views.h"
#include "catalog/fields.h"

namespace calc {

namespace {

// Form fields (row, column, width, decimals, type) of the two modes.
constexpr tui::FormField kPaymentModeFields[kLoanFieldCount] = {
    {3, 12, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 25, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {3, 32, catalog::kLoanRateField.digits, catalog::kLoanRateField.decimals, tui::FT_PERCENT},
    {3, 48, catalog::kLoanAmountField.digits, catalog::kLoanAmountField.decimals, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},
    {5, 13, 10, 2, tui::FT_RESULT},
    {5, 65, 10, 0, tui::FT_DATE},
};
// Compared with payment mode, slots 3 and 5 trade roles: the amount becomes a 10-wide result with
// 2 decimals and the payment an input sized from the catalog. The other five entries are the same.
constexpr tui::FormField kAmountModeFields[kLoanFieldCount] = {
    {3, 12, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {3, 25, catalog::kMonthsField.digits, catalog::kMonthsField.decimals, tui::FT_UNSIGNED},
    {3, 32, catalog::kLoanRateField.digits, catalog::kLoanRateField.decimals, tui::FT_PERCENT},
    {3, 48, 10, 2, tui::FT_RESULT},
    {3, 65, 13, 0, tui::FT_PICK},
    {5, 13, catalog::kLoanPaymentField.digits, catalog::kLoanPaymentField.decimals, tui::FT_AMOUNT},
    {5, 65, 10, 0, tui::FT_DATE},
};

// In slot order: 1 year, 0 months, 12 %, 1,000.00, the monthly frequency index, a 100.00 payment
// and 0 in the first-date slot. Both modes start from these.
constexpr double kStartValues[kLoanFieldCount] = {1.0,   0.0, 12.0, 1000.0, finance::FREQ_MONTHLY,
                                                  100.0, 0.0};

// Labels from row 2, column 3; the result lines start at the fourth entry, on the
// payment's row.
constexpr const char* kLabelsPlain[] = {
    "Duration of Loan          Interest Rate        Loan Amount    Payments",
    "  Years:    + Months: ",
    "",
    "Payments:                                                                ",
    "                                                                       ",
    "*",
};
// Both lists have six entries ending in "*", so the result lines begin at the same index either
// way. The dated list adds the first-payment-date label and its "(mm-dd-yy)" hint on rows 5 and 6.
constexpr const char* kLabelsDated[] = {
    "Duration of Loan          Interest Rate        Loan Amount    Payments",
    "  Years:    + Months:      ",
    " ",
    "Payments:                                   1st Payment Date: ",
    "                                                             (mm-dd-yy)",
    "*",
};
// Labels start on row 2, so entry 3 lands on row 2 + 3 = 5. The assertion fails the build if the
// payment field leaves that row while the labels stay.
constexpr int kResultLabelIndex = 3;
static_assert(2 + kResultLabelIndex == kPaymentModeFields[LF_PAYMENT].row);

// The term as whole numbers before the model runs.
constexpr Placement kTermAsWholeNumbers[] = {{.kind = PL_TWO_DIGITS, .cells = LF_YEARS},
                                             {.kind = PL_TWO_DIGITS, .cells = LF_MONTHS}};
// The results at their fields: the payment after blanking 18 cells, ending in column
// col + W − 1 (W its money width estimate), in payment mode followed by the frequency's
// name; the loan amount after blanking 16 cells, ending in col + 11.
constexpr Placement kPayment = {
    .kind = PL_FIELD_MONEY, .row = 5, .col = 13, .figure = FIG_PAYMENT, .cells = 18};
// Both placements name FIG_PAYMENT at row 5, column 13, so the frequency name is placed by the
// payment figure.
constexpr Placement kPaymentResults[] = {
    kPayment, {.kind = PL_FREQUENCY_AFTER, .row = 5, .col = 13, .figure = FIG_PAYMENT}};
// The payment, an input in this mode, is still written back in money form. The computed amount
// ends at column 48 + 11 = 59, with no frequency name after it.
constexpr Placement kAmountResults[] = {kPayment,
                                        {.kind = PL_FIELD_MONEY,
                                         .row = 3,
                                         .col = 48,
                                         .figure = FIG_PRESENT_VALUE,
                                         .cells = 16,
                                         .last = 11}};
// Before "Change Input Values" the result lines' labels are written again.
constexpr Placement kRewriteResultLabels[] = {{.kind = PL_LABELS_FROM, .cells = kResultLabelIndex}};

// Order in print: amount, blank line, term, rate with three decimals (12 prints as "12.000 "),
// payment, frequency name, then two blank lines.
constexpr SummaryLine kSummary[] = {
    {SUM_LOAN_MONEY, "      Loan Amount        : ", FIG_PRESENT_VALUE},
    {SUM_NEWLINE},
    {SUM_TERM, "      Term of Loan       : "},
    {SUM_PERCENT, "      Interest Rate (APR):  ", FIG_RATE, 0, "%2.3f "},
    {SUM_LOAN_MONEY, "      Payments are       : ", FIG_PAYMENT},
    {SUM_FREQUENCY, "      "},
    {SUM_NEWLINE},
    {SUM_NEWLINE},
};

// fieldsWithoutDates is 6, the count of fields before LF_FIRST_DATE, the only FT_DATE field. The
// plain and dated forms get the same label rewrite before an edit.
Calculator loans(const char* title, std::span<const tui::FormField> fields, CalculatorModel model,
                 Placements results) {
    return Calculator{
        .title = title,
        .outputMenu = &kLoanOutputMenu,
        .form = {.fields = fields, .fieldsWithoutDates = 6},
        .slots = {.payment = LF_PAYMENT, .frequency = LF_FREQUENCY, .date = LF_FIRST_DATE},
        .startValues = kStartValues,
        .labels = {.row = 2, .col = 3, .plain = kLabelsPlain, .dated = kLabelsDated},
        .model = model,
        .beforeCompute = kTermAsWholeNumbers,
        .results = results,
        .beforeEditPlain = kRewriteResultLabels,
        .beforeEditDated = kRewriteResultLabels,
        .banner =
            "----------------------------[ Installment Loans ]------------------------------\n",
        .summary = kSummary,
        .table = &amortizationView(),
        .dateTodayOnEntry = false,
    };
}

}  // namespace

// Payment mode: model::loanPayment run through computeWith, and the payment placed with its
// frequency name.
const Calculator kLoanPayment = loans(
    "[ Loan Amortization (compute payments) ]", kPaymentModeFields,
    [](const CalculatorInputs& in) { return computeWith(model::loanPayment, in); },
    kPaymentResults);

// Amount mode: model::loanAmount, with the result also placed at the loan-amount field.
const Calculator kLoanAmount = loans(
    "[ Loan Amortization (compute loan amount) ]", kAmountModeFields,
    [](const CalculatorInputs& in) { return computeWith(model::loanAmount, in); }, kAmountResults);

}  // namespace calc
