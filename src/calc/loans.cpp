#include "calc/loans.h"
#include "calc/table_views.h"

#include <cmath>
#include <cstring>

#include "calc/frequency_menus.h"
#include "calc/schedule.h"
#include "config/color_scheme.h"
#include "model/loan.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;
using setup::color;

LoanState g_loan;

constexpr tui::MenuEntry kLoanOutputEntries[] = {
    {15, " Screen:  Show Every Payment"},
    {15, "          Show Yearly Payment Samples"},
    {1, " Printer: Show Every Payment"},
    {30, "          Show Yearly Payment Samples"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// Form fields (row, column, width, decimals, type) of the two modes.
constexpr tui::FormField kPaymentModeFields[kLoanFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 3, tui::FT_PERCENT},  {3, 48, 9, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 13, 10, 2, tui::FT_RESULT},
    {5, 65, 10, 0, tui::FT_DATE},
};
constexpr tui::FormField kAmountModeFields[kLoanFieldCount] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 3, tui::FT_PERCENT},  {3, 48, 10, 2, tui::FT_RESULT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 13, 8, 2, tui::FT_AMOUNT},
    {5, 65, 10, 0, tui::FT_DATE},
};
constexpr int kFieldsWithoutDates = 6;

// The results are shown at their fields: the payment (both modes' LF_PAYMENT row and
// column) after blanking 18 cells, ending in column col + W − 1 (W its money width); the
// loan amount (LF_AMOUNT of loan-amount mode) after blanking 16 cells, ending in col + 11.
constexpr int kPaymentResultCells = 18;
constexpr int kAmountResultCells = 16;
constexpr int kAmountResultLast = 11;

// Form labels from row 2, column 3; the result lines start at the fourth entry, on the
// payment's row.
constexpr int kLabelRow = 2;
constexpr int kLabelCol = 3;
constexpr const char* kLabelsPlain[] = {
    "Duration of Loan          Interest Rate        Loan Amount    Payments",
    "  Years:    + Months: ",
    "",
    "Payments:                                                                ",
    "                                                                       ",
    "*",
};
constexpr const char* kLabelsDated[] = {
    "Duration of Loan          Interest Rate        Loan Amount    Payments",
    "  Years:    + Months:      ",
    " ",
    "Payments:                                   1st Payment Date: ",
    "                                                             (mm-dd-yy)",
    "*",
};
constexpr int kResultLabelIndex = 3;
static_assert(kLabelRow + kResultLabelIndex == kPaymentModeFields[LF_PAYMENT].row);

constexpr const char* kBanner =
    "----------------------------[ Installment Loans ]------------------------------\n";

// The amortization table: principal, interest, amount owed and total interest; the year
// subtotal of interest and principal.
const TableView kAmortizationView{.layout = {.heading = kAmortizationHeading,
                                             .ends = {26, 40, 58, 76},
                                             .subtotalTemplate = kLoanSubtotalTemplate,
                                             .subtotalScreenEnds = {32, 65},
                                             .subtotalLineEnds = {32, 65}},
                                  .paging = {}};

bool paymentMode() {
    return g_loan.mode == LOAN_COMPUTE_PAYMENT;
}

const tui::FormField* modeFields() {
    return paymentMode() ? kPaymentModeFields : kAmountModeFields;
}

// Extras of the form: the frequency's pick list and the first payment date.
tui::FieldExtra g_extras[kLoanFieldCount];

void enterLoans() {
    g_loan.input.values[LF_FREQUENCY] = finance::FREQ_MONTHLY;
}

void rewriteResultLabels() {
    writeLabels(kLabelRow + kResultLabelIndex, kLabelCol,
                (report::showsDates() ? kLabelsDated : kLabelsPlain) + kResultLabelIndex);
}

TableEnd runLoanTable(const TableRun& run) {
    return runAmortizationTable(run);
}

CalculatorDef makeDefinition(const char* title) {
    CalculatorDef def;
    def.title = title;
    def.outputMenu = &kLoanOutputMenu;
    def.enter = enterLoans;
    def.drawLabels = drawLoanLabels;
    def.form = loanForm;
    def.compute = computeLoan;
    def.beforeEdit = rewriteResultLabels;
    def.printSummary = printLoanSummary;
    def.runTable = runLoanTable;
    return def;
}

const CalculatorDef kPaymentCalculator = makeDefinition("[ Loan Amortization (compute payments) ]");
const CalculatorDef kAmountCalculator =
    makeDefinition("[ Loan Amortization (compute loan amount) ]");

// A payment line of the plan summary: the label, then the money text placed so that it
// normally ends in column 25 + its width estimate.
void summaryMoneyLine(const char* label, Money x) {
    report::reportText(label);
    const int width = report::moneyWidth(x);
    const int length = static_cast<int>(report::moneyText(x).size());
    reportMoneyAt(x, 26 + width - length);
}

}  // namespace

const tui::MenuDef kLoanOutputMenu = {"[ Loan Output Menu ]", kLoanOutputEntries};

LoanState& loanState() {
    return g_loan;
}

void resetLoanState() {
    g_loan = LoanState{};
    finance::todayDate(g_loan.input.firstPaymentDate);
}

void setLoanStartValues() {
    g_loan.input = LoanInput{};
    finance::todayDate(g_loan.input.firstPaymentDate);
}

void runLoanPayment() {
    g_loan.mode = LOAN_COMPUTE_PAYMENT;
    runCalculator(kPaymentCalculator);
}

void runLoanAmount() {
    g_loan.mode = LOAN_COMPUTE_AMOUNT;
    runCalculator(kAmountCalculator);
}

const CalculatorDef& loanCalculator() {
    return paymentMode() ? kPaymentCalculator : kAmountCalculator;
}

tui::Form loanForm() {
    g_extras[LF_FREQUENCY] = tui::FieldExtra{.list = &kSelectFrequencyMenu};
    g_extras[LF_FIRST_DATE] = tui::FieldExtra{.date = &g_loan.input.firstPaymentDate};
    const int count = report::showsDates() ? kLoanFieldCount : kFieldsWithoutDates;
    return makeForm(modeFields(), count, g_loan.input.values.data(), g_extras, computeLoan);
}

void drawLoanLabels() {
    writeLabels(kLabelRow, kLabelCol, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

// The model's input from the form.
model::LoanInput loanInput() {
    const auto& v = g_loan.input.values;
    return model::LoanInput{.years = v[LF_YEARS],
                            .months = v[LF_MONTHS],
                            .rate = v[LF_RATE],
                            .amount = v[LF_AMOUNT],
                            .payment = v[LF_PAYMENT],
                            .frequency = static_cast<int>(v[LF_FREQUENCY]),
                            .firstPayment = firstDateFor(g_loan.input.firstPaymentDate)};
}

int computeLoan(int) {
    auto& v = g_loan.input.values;
    const uint8_t values = color(setup::CLR_OUTPUT_VALUES);
    const uint8_t titleColour = color(setup::CLR_OUTPUT_TITLE);

    // The term as whole numbers, the wait notice, then the model; the table frequency
    // follows the payments.
    const tui::FormField* fields = modeFields();
    showTwoDigits(fields[LF_YEARS], v[LF_YEARS], values);
    showTwoDigits(fields[LF_MONTHS], v[LF_MONTHS], values);
    const bool payment = paymentMode();
    const auto out = payment ? model::loanPayment(loanInput()) : model::loanAmount(loanInput());
    const model::Periods& p = out.result.periods;
    finance::setTableFrequency(p.frequency);
    showComputing();
    if (!out.accepted()) return rejectInputs(model::rejectionLines(out.rejection));
    v[LF_PAYMENT] = out.result.payment;
    v[LF_AMOUNT] = out.result.amount;

    // The payment, and in payment mode the frequency's name after it.
    const tui::FormField& paymentField = fields[LF_PAYMENT];
    const int width = report::moneyWidth(v[LF_PAYMENT]);
    tui::ClearValueCells(paymentField.row, paymentField.col, kPaymentResultCells, titleColour);
    moneyEndingAt(paymentField.row, paymentField.col + width - 1, v[LF_PAYMENT], values);
    if (payment)
        tui::PutText(paymentField.row, paymentField.col + width + 2, color(setup::CLR_OUTPUT_TEXT),
                     finance::frequencyName(p.frequency));

    // In loan-amount mode the amount.
    if (!payment) {
        const tui::FormField& amountField = fields[LF_AMOUNT];
        tui::ClearValueCells(amountField.row, amountField.col, kAmountResultCells, titleColour);
        moneyEndingAt(amountField.row, amountField.col + kAmountResultLast, v[LF_AMOUNT], values);
    }

    g_loan.results = LoanResults{
        .frequency = p.frequency,
        .periodsPerYear = p.perYear,
        .n = p.n,
        .i = p.i,
        .amount = v[LF_AMOUNT],
        .payment = v[LF_PAYMENT],
        .years = v[LF_YEARS],
        .months = v[LF_MONTHS],
    };

    // The table area ready for a table.
    clearTableArea();
    return 0;
}

void printTermOfLoan(const char* indent, int frequency, double years, double months,
                     PeriodCount n) {
    report::reportText(indent);
    printTermLine("Term of Loan       : ", frequency, years, months, n);
}

void printAprLine(const char* indent, double percent) {
    report::reportText(indent);
    report::reportPrintf("Interest Rate (APR):  %2.3f ", percent);
    report::reportText("%%");
    report::reportNewline();
}

void printLoanSummary() {
    const LoanResults& r = g_loan.results;
    printBanner(kBanner);
    summaryMoneyLine("      Loan Amount        : ", r.amount);
    report::reportNewline();
    printTermOfLoan("      ", r.frequency, r.years, r.months, r.n);
    printAprLine("      ", r.periodsPerYear * r.i * 100);
    summaryMoneyLine("      Payments are       : ", r.payment);
    report::reportText("      ");
    report::reportText(finance::frequencyName(r.frequency));
    report::reportNewline();
    report::reportNewline();
    report::reportNewline();
}

TableEnd runAmortizationTable(const TableRun& run) {
    const LoanResults& r = g_loan.results;
    const model::Schedule schedule{.kind = model::SCHED_AMORTIZATION,
                                   .frequency = r.frequency,
                                   .n = r.n,
                                   .i = r.i,
                                   .opening = r.amount,
                                   .payment = r.payment};
    return runSchedule(kAmortizationView, schedule,
                       tableContextFor(r.frequency, g_loan.input.firstPaymentDate), run);
}

const TableView& amortizationView() {
    return kAmortizationView;
}

}  // namespace calc
