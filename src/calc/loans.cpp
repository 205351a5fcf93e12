#include "calc/loans.h"

#include <cmath>
#include <cstring>

#include "calc/frequency_menus.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "report/tables.h"
#include "setup/color_scheme.h"
#include "tui/screen.h"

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

// Form labels from row 2, column 3; the result lines start at the fourth entry (row 5).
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

constexpr const char* kBanner =
    "----------------------------[ Installment Loans ]------------------------------\n";

// Columns of the amounts in an amortization row (last character), and of the subtotals.
constexpr int kPrincipalEnd = 26;
constexpr int kInterestEnd = 40;
constexpr int kOwedEnd = 58;
constexpr int kTotalInterestEnd = 76;
constexpr int kSubtotalInterestEnd = 32;
constexpr int kSubtotalPrincipalEnd = 65;

bool paymentMode() {
    return g_loan.mode == LOAN_COMPUTE_PAYMENT;
}

int frequencyIndex(double value) {
    const int f = static_cast<int>(value);
    return finance::isValidFrequency(f) ? f : finance::FREQ_MONTHLY;
}

// Extras of the form: the frequency's pick list and the first payment date.
tui::FieldExtra g_extras[kLoanFieldCount];

void enterLoans() {
    g_loan.input.values[LF_FREQUENCY] = finance::FREQ_MONTHLY;
}

void rewriteResultLabels() {
    writeLabels(5, 3, (report::showsDates() ? kLabelsDated : kLabelsPlain) + kResultLabelIndex);
}

TableEnd runLoanTable(bool yearly) {
    return runAmortizationTable(yearly ? static_cast<PeriodCount>(g_loan.results.periodsPerYear)
                                       : PeriodCount{1});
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
    return makeForm(paymentMode() ? kPaymentModeFields : kAmountModeFields, count,
                    g_loan.input.values.data(), g_extras, computeLoan);
}

void drawLoanLabels() {
    writeLabels(2, 3, report::showsDates() ? kLabelsDated : kLabelsPlain);
}

int computeLoan(int) {
    auto& v = g_loan.input.values;
    const uint8_t values = color(setup::CLR_OUTPUT_VALUES);
    const uint8_t titleColour = color(setup::CLR_OUTPUT_TITLE);

    // The term as whole numbers; the table frequency follows the form.
    showTwoDigits(3, 12, v[LF_YEARS], values);
    showTwoDigits(3, 25, v[LF_MONTHS], values);
    const int frequency = frequencyIndex(v[LF_FREQUENCY]);
    finance::setTableFrequency(frequency);

    // The wait notice.
    showComputing();

    // Rejection. A term shorter than one payment period (6 months with Annual payments)
    // gives no payment at all and would divide by zero; it is rejected like a zero term.
    const int perYear = finance::periodsPerYear(frequency);
    const finance::Term term{v[LF_YEARS], v[LF_MONTHS]};
    const PeriodCount n = finance::periodCount(term, perYear);
    const bool payment = paymentMode();
    if ((v[LF_YEARS] == 0 && v[LF_MONTHS] == 0) || (payment && v[LF_AMOUNT] == 0) ||
        (!payment && v[LF_PAYMENT] == 0) || v[LF_RATE] > 99 || n == 0)
        return rejectInputs();

    // Periods and the period rate.
    const finance::Rate i = finance::periodRate(v[LF_RATE], perYear);

    // The payment (rounded to cents) or the loan amount (kept unrounded for the table).
    if (payment) {
        const Money p =
            i == 0 ? v[LF_AMOUNT] / n : v[LF_AMOUNT] / finance::annuityPresentValueFactor(n, i);
        v[LF_PAYMENT] = finance::roundToCents(p);
    } else {
        v[LF_AMOUNT] =
            i == 0 ? n * v[LF_PAYMENT] : finance::annuityPresentValue(v[LF_PAYMENT], i, n);
    }

    // The payment, and in payment mode the frequency's name after it.
    const int width = report::moneyWidth(v[LF_PAYMENT]);
    tui::PutRun(5, 13, ' ', titleColour, 18);
    moneyEndingAt(5, 13 + width - 1, v[LF_PAYMENT], values);
    if (payment)
        tui::PutText(5, 13 + width + 2, color(setup::CLR_OUTPUT_TEXT),
                     finance::frequencyName(frequency));

    // In loan-amount mode the amount.
    if (!payment) {
        tui::PutRun(3, 48, ' ', titleColour, 16);
        moneyEndingAt(3, 59, v[LF_AMOUNT], values);
    }

    g_loan.results = LoanResults{
        .frequency = frequency,
        .periodsPerYear = perYear,
        .n = n,
        .i = i,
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
    if (frequency == finance::FREQ_BI_WEEKLY || frequency == finance::FREQ_WEEKLY) {
        // The payments in whole years and weeks: a Bi-Weekly payment covers two weeks, and
        // the years come from the payments too, so that a term entered as 18 months is
        // printed as 1 year and 26 weeks, as the table's labels count it.
        const unsigned perYear = static_cast<unsigned>(finance::periodsPerYear(frequency));
        const unsigned weeksPerPayment = 52u / perYear;
        report::reportPrintf("Term of Loan       : %3u Years,  %u Weeks", n / perYear,
                             (n % perYear) * weeksPerPayment);
    } else {
        report::reportPrintf("Term of Loan       : %3u Years,  %u Months",
                             static_cast<unsigned>(static_cast<long>(years)),
                             static_cast<unsigned>(static_cast<long>(months)));
    }
    report::reportNewline();
}

void printLoanSummary() {
    const LoanResults& r = g_loan.results;
    printBanner(kBanner);
    summaryMoneyLine("      Loan Amount        : ", r.amount);
    report::reportNewline();
    printTermOfLoan("      ", r.frequency, r.years, r.months, r.n);
    report::reportPrintf("      Interest Rate (APR):  %2.3f ", r.periodsPerYear * r.i * 100);
    report::reportText("%%");
    report::reportNewline();
    summaryMoneyLine("      Payments are       : ", r.payment);
    report::reportText("      ");
    report::reportText(finance::frequencyName(r.frequency));
    report::reportNewline();
    report::reportNewline();
    report::reportNewline();
}

TableEnd runAmortizationTable(PeriodCount step) {
    const LoanResults& r = g_loan.results;
    const bool dates = report::showsDates();
    if (step == 0) step = 1;
    finance::setTableFrequency(r.frequency);

    // The working date from the first payment date; the first subtotal year is the
    // year before when the first payment falls in January.
    finance::PlanDate& date = report::workingDate();
    date = g_loan.input.firstPaymentDate;
    const int firstDay = date.day;
    int subtotalYear = date.year - (date.month == 1 ? 1 : 0);
    TablePager pager;
    beginTable(pager);
    Money totalInterest = 0, yearInterest = 0, yearPrincipal = 0;

    // The heading.
    report::writeTableHeading(kAmortizationHeading);
    report::nextLine();

    // One payment at a time.
    Money balance = r.amount;
    for (unsigned k = 1; k <= r.n; ++k) {
        if (outputFormatChanged(pager)) return TABLE_FORMAT_CHANGED;
        if (dates && k > 1) finance::advancePlanDate(date, static_cast<PeriodCount>(k), firstDay);

        Money interest = r.i * balance;
        interest = interest < 0.005 ? 0.0 : finance::roundToCents(interest);
        const Money principal = r.payment - interest;
        balance -= principal;
        totalInterest += interest;
        yearInterest += interest;
        yearPrincipal += principal;

        const bool last = k == r.n;
        if (k % step == 0 || last) {
            report::TableLine line;
            report::clearTableLine(line);
            const std::span<char> text(line.data(), report::kTableLineSize);
            report::writePeriodLabel(text, static_cast<PeriodCount>(k - 1));
            report::moneyIntoLine(principal, text, kPrincipalEnd + 1);
            report::moneyIntoLine(interest, text, kInterestEnd + 1);
            report::moneyIntoLine(balance, text, kOwedEnd + 1);
            report::moneyIntoLine(totalInterest, text, kTotalInterestEnd + 1);
            writeTableRow(pager, line);
        }

        // A new calendar year closes the old one; this payment belongs to the new year.
        if (dates && date.year != subtotalYear) {
            report::writeYearSubtotal(
                subtotalLine(kLoanSubtotalTemplate, subtotalYear, yearInterest - interest,
                             kSubtotalInterestEnd, yearPrincipal - principal,
                             kSubtotalPrincipalEnd),
                2);
            yearInterest = interest;
            yearPrincipal = principal;
            subtotalYear = date.year;
        }

        if (!pauseIfPageFull(pager, last)) return TABLE_CANCELLED;
    }

    // The last year's subtotal below the one before.
    if (dates) {
        scrollSubtotalRows(pager);
        report::writeYearSubtotal(
            subtotalLine(kLoanSubtotalTemplate, subtotalYear, yearInterest, kSubtotalInterestEnd,
                         yearPrincipal, kSubtotalPrincipalEnd),
            1);
    }
    return TABLE_COMPLETE;
}

}  // namespace calc
